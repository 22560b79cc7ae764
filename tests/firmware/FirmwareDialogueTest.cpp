// The firmware update as the user meets it: the home screen's button, the
// real dialogs and progress windows on a virtual display, answered the way a
// user would, against a scanned virtual rack.

#include "SequenceTestSupport.h"
#include "app/Platform.h"
#include "firmware/ProgressBar.h"
#include "link/PacketReader.h"
#include "tests/app/ShellTestSupport.h"

using hextest::join;
using hextest::program;

namespace
{

struct Seen
{
    std::string kind; // "dialog" (NameDialog) or "progress"
    std::string title;
    std::string text1;
    std::string text2;
    int mode = -1;
    bool darkRedWithoutButtons = false; // progress windows only
};

// Answers the NameDialogs that open (OK / Yes unless scripted otherwise) and
// records every modal window; progress windows are only recorded: they close
// by themselves when their thread is done.
class DialogueResponder : private juce::Timer
{
public:
    DialogueResponder () { startTimer (5); }
    ~DialogueResponder () override { stopTimer (); }

    std::map<std::string, bool> answers;
    std::vector<Seen> seen;

    std::vector<std::string> summary () const
    {
        std::vector<std::string> s;
        for (const auto& d : seen)
            s.push_back (d.kind + "|" + d.title + "|" + d.text1 + (d.text2.empty () ? "" : "|" + d.text2));
        return s;
    }

private:
    void timerCallback () override
    {
        auto* modal = juce::ModalComponentManager::getInstance ()->getModalComponent (0);
        if (modal == nullptr || modal == last.getComponent ())
            return;
        last = modal;

        Seen d;
        if (auto* window = dynamic_cast<juce::DialogWindow*> (modal))
        {
            auto* body = dynamic_cast<NameDialog*> (window->getContentComponent ());
            if (body == nullptr)
                return;
            d.kind = "dialog";
            d.title = window->getName ().toStdString ();
            d.text1 = body->label1->getText ().toStdString ();
            d.text2 = body->label2->isVisible () ? body->label2->getText ().toStdString () : std::string ();
            d.mode = body->mode;
            seen.push_back (d);
            auto it = answers.find (d.text1);
            const bool yes = it == answers.end () || it->second;
            body->buttonClicked (yes ? body->okButton.get () : body->cancelButton.get ());
            return;
        }
        if (auto* alert = dynamic_cast<juce::AlertWindow*> (modal))
        {
            d.kind = "progress";
            d.title = alert->getName ().toStdString ();
            d.darkRedWithoutButtons = alert->getNumButtons () == 0
                && alert->findColour (juce::AlertWindow::backgroundColourId) == juce::Colours::darkred;
            seen.push_back (d);
        }
    }

    juce::Component::SafePointer<juce::Component> last;
};

} // namespace

TEST (FirmwareDialogue, UserFlashesTheScannedZundFromTheHomeScreen)
{
    shelltest::ScratchHome home;
    vrack::reset ();
    vrack::Options options;
    options.updateModeDelayMs = 5;
    vrack::setOptions (options);
    auto rack = vrack::addRack ({ vrack::UnitType::Zund });
    seqtest::FirmwareFolder folder;
    const std::string text = join (program (50), "\r\n");
    const auto file = folder.write ("down_Zund_8.hex", text);

    {
        shelltest::Shell shell;
        Orvane& o = *shell.orvane;
        o.stopTimer (orvane::postScanHoldTimer);
        o.handleScan ();
        shelltest::pump (100);
        ASSERT_EQ (o.rackList ().size (), 1u);
        ASSERT_NE (o.zundPrimaryReader (), nullptr);
        ASSERT_TRUE (o.rackButtons ()[0]->isVisible ());

        juce::File chooserStart;
        o.setFirmwareFileChooser (
            [&] (const juce::String&, const juce::File& start, const juce::String&)
            {
                chooserStart = start;
                return file;
            });
        rack.clearReceived ();

        orvane::FastClock clock (50);
        orvane::ScopedClock scoped (clock);
        DialogueResponder responder;
        o.buttonClicked (o.firmwareButton ().get ());

        const std::vector<std::string> expected {
            "dialog|Firmware Update|Are you sure you want to update rack firmware?|Only connect one Vorl outboard rack "
            "to your computer and click OK to select the firmware .hex file, the file name will start with 'down' and "
            "include the rack name eg 'down_Zund_7.hex' for the Zund rack.",
            "dialog|Firmware Update|Filename Indicates Zund Version 8 Firmware Selected|IS THE ATTACHED RACK AN Zund?",
            "dialog|Firmware Update|INSTALLING THE WRONG FIRMWARE CAN BRICK YOUR HARDWARE|ARE YOU ABSOLUTELY SURE YOU "
            "HAVE SELECTED THE CORRECT FIRMWARE AND WANT TO REFLASH THE ATTACHED RACK?",
            "progress|Putting Unit Into DFU Mode|",
            "progress|Erasing Flash|",
            "progress|Updating Firmware|",
            "dialog|Firmware Update|Power Off and Disconnect/ Reconnect The Unit",
        };
        EXPECT_EQ (responder.summary (), expected);
        ASSERT_EQ (responder.seen.size (), expected.size ());
        EXPECT_EQ (responder.seen[0].mode, NameDialog::okCancelMode);
        EXPECT_EQ (responder.seen[1].mode, NameDialog::firmwareQuestionMode);
        EXPECT_EQ (responder.seen[2].mode, NameDialog::okCancelMode);
        EXPECT_EQ (responder.seen[6].mode, NameDialog::infoMode);
        for (size_t i = 3; i < 6; ++i)
            EXPECT_TRUE (responder.seen[i].darkRedWithoutButtons) << responder.seen[i].title;
        EXPECT_EQ (chooserStart, orvane::platform::supportFolder ());

        // The streaming Zund got its stop before its reader went; then the update.
        const auto received = seqtest::commands (rack);
        ASSERT_FALSE (received.empty ());
        EXPECT_EQ (received.front (), 0x08);
        EXPECT_EQ (std::vector<int> (received.begin () + 1, received.begin () + 3), (std::vector<int> { 0x0B, 0x0B }));
        EXPECT_EQ (seqtest::countOf (received, 0x0C), 50);
        EXPECT_EQ (received.back (), 0x0E);
        EXPECT_EQ (rack.flash (), seqtest::expectedFlash (text));

        // No reader, no rack list, no rack button until Rescan; home mode.
        EXPECT_EQ (o.zundPrimaryReader (), nullptr);
        EXPECT_EQ (o.currentReader (), nullptr);
        EXPECT_TRUE (o.rackList ().empty ());
        for (const auto& button : o.rackButtons ())
            EXPECT_FALSE (button->isVisible ());
        EXPECT_EQ (o.appMode (), orvane::modeHome);
        EXPECT_FALSE (o.isTimerRunning (orvane::scanStartTimer));
        EXPECT_FALSE (o.isTimerRunning (orvane::editorUpdateTimer));
        EXPECT_EQ (o.progressWindow (), nullptr);
        ASSERT_NE (o.hexFile (), nullptr);
        EXPECT_EQ (o.hexFile ()->lines.size (), 50u);
        EXPECT_FALSE (hid::connectionStatus ());
    }
    vrack::reset ();
}

// Cancelled updates: before the readers are stopped nothing changes; after,
// the rack list and its buttons go with the readers until Rescan.
struct CancelCase
{
    const char* name;
    const char* cancelAt; // first text of the question answered Cancel / No
    bool racksKept;
    int dialogs;
};

inline void PrintTo (const CancelCase& c, std::ostream* os) { *os << c.name; }

class FirmwareDialogueCancel : public ::testing::TestWithParam<CancelCase>
{
};

TEST_P (FirmwareDialogueCancel, RacksStayOnlyWhileTheReadersDo)
{
    const auto& c = GetParam ();
    shelltest::ScratchHome home;
    vrack::reset ();
    auto rack = vrack::addRack ({ vrack::UnitType::Mavn });
    seqtest::FirmwareFolder folder;
    const auto file = folder.write ("down_Mavn_4.hex", join (program (4)));
    {
        shelltest::Shell shell;
        Orvane& o = *shell.orvane;
        o.stopTimer (orvane::postScanHoldTimer);
        o.handleScan ();
        shelltest::pump (100);
        ASSERT_EQ (o.rackList ().size (), 1u);
        ASSERT_NE (o.mavnPrimaryReader (), nullptr);
        o.setFirmwareFileChooser ([&] (const juce::String&, const juce::File&, const juce::String&) { return file; });
        rack.clearReceived ();

        DialogueResponder responder;
        responder.answers[c.cancelAt] = false;
        o.buttonClicked (o.firmwareButton ().get ());

        EXPECT_EQ ((int)responder.seen.size (), c.dialogs);
        EXPECT_EQ (o.rackList ().size (), c.racksKept ? 1u : 0u);
        EXPECT_EQ (o.rackButtons ()[0]->isVisible (), c.racksKept);
        EXPECT_EQ (o.mavnPrimaryReader () != nullptr, c.racksKept);
        const auto received = seqtest::commands (rack);
        EXPECT_EQ (seqtest::countOf (received, 0x0B), 0) << "no firmware packet";
        EXPECT_EQ (seqtest::countOf (received, 0x08), c.racksKept ? 0 : 1) << "the reader's stop, once";
        EXPECT_EQ (o.appMode (), orvane::modeHome);
        EXPECT_FALSE (hid::connectionStatus ());
    }
    vrack::reset ();
}

INSTANTIATE_TEST_SUITE_P (Answers, FirmwareDialogueCancel,
                          ::testing::Values (CancelCase { "FirstQuestionKeepsEverything",
                                                          "Are you sure you want to update rack firmware?", true, 1 },
                                             CancelCase { "UnitQuestionForgetsTheRacks",
                                                          "Filename Indicates Mavn Version 4 Firmware Selected", false,
                                                          3 }),
                          [] (const auto& info) { return std::string (info.param.name); });
