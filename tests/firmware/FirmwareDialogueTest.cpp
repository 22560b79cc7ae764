// The firmware update as the user meets it: the home screen's button, the
// real dialogs and progress windows on a virtual display, answered the way a
// user would, against a scanned virtual rack.

#include "SequenceTestSupport.h"
#include "firmware/ProgressBar.h"
#include "link/PacketReader.h"
#include "platform/Platform.h"
#include "resources/ColourScheme.h"
#include "resources/Fonts.h"
#include "support/FastTime.h"
#include "tests/app/ShellTestSupport.h"

using hextest::join;
using hextest::program;

namespace
{

// One modal window as the responder met it. Dialogs fill the texts and mode; progress windows fill
// only kind, title and darkRedWithoutButtons, so their text1 stays empty.
struct Seen
{
    std::string kind; // "dialog" (NameDialog) or "progress"
    std::string title;
    std::string text1;
    std::string text2;
    // Stays -1 for progress windows; for dialogs it is copied from the NameDialog's mode, which
    // the flashing test compares with okCancelMode, firmwareQuestionMode and infoMode.
    int mode = -1;
    bool darkRedWithoutButtons = false; // progress windows only
};

// Answers the NameDialogs that open (OK / Yes unless scripted otherwise) and
// records every modal window; progress windows are only recorded: they close
// by themselves when their thread is done. On the test's clock a timed bar
// takes no real time, so a progress window is recorded as it is shown (the
// default look, which every alert window is made by, is one that tells),
// not found by looking now and then.
class DialogueResponder : private juce::Timer, private juce::ComponentListener
{
public:
    // The watching look is made the default before any window opens, so every alert window created
    // afterwards is watched from its creation. NameDialogs are found instead by polling the top
    // modal component every 5 ms.
    DialogueResponder ()
    {
        juce::LookAndFeel::setDefaultLookAndFeel (&look);
        startTimer (5);
    }
    // Polling stops first, so no timer callback runs during teardown. Windows already deleted have
    // a null SafePointer and are skipped, so detaching the listener only touches windows that
    // still exist.
    ~DialogueResponder () override
    {
        stopTimer ();
        for (auto& w : watched)
            if (w != nullptr)
                w->removeComponentListener (this);
        orvane::installFontMapping ();
    }

    // Keyed by a dialog's first text. A text with no entry is answered OK / Yes, and false answers
    // Cancel / No. An entry that no dialog shows changes nothing.
    std::map<std::string, bool> answers;
    // Holds the windows in the order they appeared, whether they came in through the timer
    // (dialogs) or through the visibility listener (progress windows).
    std::vector<Seen> seen;

    // Each entry becomes "kind|title|text1", with "|text2" added only when text2 is not empty. A
    // progress window therefore ends in a bare "|", for example "progress|Erasing Flash|".
    std::vector<std::string> summary () const
    {
        std::vector<std::string> s;
        for (const auto& d : seen)
            s.push_back (d.kind + "|" + d.title + "|" + d.text1 + (d.text2.empty () ? "" : "|" + d.text2));
        return s;
    }

private:
    // Setting `last` before checking the window's type means any modal window is looked at once
    // only. A dialog that is not a NameDialog is then ignored on every later tick, instead of
    // being tested again every 5 ms.
    void timerCallback () override
    {
        auto* modal = juce::ModalComponentManager::getInstance ()->getModalComponent (0);
        if (modal == nullptr || modal == last.getComponent ())
            return;
        last = modal;

        Seen d;
        if (auto* window = dynamic_cast<juce::DialogWindow*> (modal))
        {
            // Only NameDialog content is read and answered. Any other dialog window is left open
            // for whatever normally closes it.
            auto* body = dynamic_cast<NameDialog*> (window->getContentComponent ());
            if (body == nullptr)
                return;
            d.kind = "dialog";
            d.title = window->getName ().toStdString ();
            d.text1 = body->label1->getText ().toStdString ();
            // A hidden second label gives an empty text2, so summary leaves out the last field, as
            // in the final "Power Off…" info dialog.
            d.text2 = body->label2->isVisible () ? body->label2->getText ().toStdString () : std::string ();
            d.mode = body->mode;
            seen.push_back (d);
            // The answer is given by calling the dialog's own buttonClicked with its OK or Cancel
            // button, the same handler a click reaches. The window closes through its normal path
            // and the update continues.
            auto it = answers.find (d.text1);
            const bool yes = it == answers.end () || it->second;
            body->buttonClicked (yes ? body->okButton.get () : body->cancelButton.get ());
            return;
        }
    }

    // Runs for every watched alert window whenever its visibility changes. Only a change to
    // visible is recorded, so a window closing adds no second entry.
    void componentVisibilityChanged (juce::Component& c) override
    {
        auto* alert = dynamic_cast<juce::AlertWindow*> (&c);
        if (alert == nullptr || !alert->isVisible ())
            return;
        Seen d;
        d.kind = "progress";
        d.title = alert->getName ().toStdString ();
        // This records the look of a progress window: no buttons at all and a dark red background.
        // The flashing test expects exactly this for each of its three bars.
        d.darkRedWithoutButtons = alert->getNumButtons () == 0
            && alert->findColour (juce::AlertWindow::backgroundColourId) == juce::Colours::darkred;
        seen.push_back (d);
    }

    // The application's default look (mapped fonts, light scheme), which
    // also watches every alert window it makes.
    struct WatchingLook : juce::LookAndFeel_V4
    {
        // The light scheme is applied here, so dialogs under test are drawn with the application's
        // colours rather than plain V4 defaults.
        explicit WatchingLook (DialogueResponder& r)
            : responder (r)
        {
            orvane::applyLightScheme (*this);
        }

        // Fonts asked for by the name Arial are served from the mapped typeface; every other font
        // falls through to the V4 lookup.
        juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override
        {
            if (font.getTypefaceName ().equalsIgnoreCase ("Arial"))
                return orvane::mappedTypeface (font);
            return juce::LookAndFeel_V4::getTypefaceForFont (font);
        }

        // The window is built exactly as LookAndFeel_V4 builds it. Only then does the responder
        // start listening to it and remember it, so its destructor can detach.
        juce::AlertWindow* createAlertWindow (const juce::String& title, const juce::String& message,
                                              const juce::String& button1, const juce::String& button2,
                                              const juce::String& button3, juce::MessageBoxIconType icon,
                                              int numButtons, juce::Component* associated) override
        {
            auto* w = juce::LookAndFeel_V4::createAlertWindow (title, message, button1, button2, button3, icon,
                                                               numButtons, associated);
            w->addComponentListener (&responder);
            responder.watched.push_back (w);
            return w;
        }

        // Set once from the owning responder. The look is one of that responder's members, so the
        // reference is valid for the look's whole life.
        DialogueResponder& responder;
    };

    // A SafePointer becomes null once its window is deleted. A later modal window created at the
    // same address therefore still compares unequal and is handled.
    juce::Component::SafePointer<juce::Component> last;
    std::vector<juce::Component::SafePointer<juce::Component>> watched;
    // Declared after `last` and `watched`, so it is constructed after them. It is also destroyed
    // before them, and alert windows it creates can push into `watched` from the start.
    WatchingLook look { *this };
};

} // namespace

// Drives the whole update from the firmware button, against one scanned Zund, through the real
// dialogs.
TEST (FirmwareDialogue, UserFlashesTheScannedZundFromTheHomeScreen)
{
    shelltest::ScratchHome home;
    vrack::reset ();
    vrack::Options options;
    // A short update-mode delay keeps the virtual rack's restart into update mode brief on the
    // test's clock.
    options.updateModeDelayMs = 5;
    vrack::setOptions (options);
    auto rack = vrack::addRack ({ vrack::UnitType::Zund });
    seqtest::FirmwareFolder folder;
    // Lines end in "\r\n", so the file reader must cope with Windows line ends. The name
    // "down_Zund_8.hex" is what produces the "Zund Version 8" question expected below.
    const std::string text = join (program (50), "\r\n");
    const auto file = folder.write ("down_Zund_8.hex", text);

    {
        shelltest::Shell shell;
        Orvane& o = *shell.orvane;
        o.stopTimer (orvane::postScanHoldTimer);
        o.handleScan ();
        ASSERT_TRUE (shelltest::deliverPosted ()); // what the scan posted
        FastTime::settle (); // and what it queued has gone out
        // Before the update there must be one listed rack, a Zund reader and a visible rack
        // button, so the checks after the update can show each of them gone.
        ASSERT_EQ (o.rackList ().size (), 1u);
        ASSERT_NE (o.zundPrimaryReader (), nullptr);
        ASSERT_TRUE (o.rackButtons ()[0]->isVisible ());

        juce::File chooserStart;
        // The chooser returns the written file without opening a window, and records the folder it
        // was asked to start in.
        o.setFirmwareFileChooser (
            [&] (const juce::String&, const juce::File& start, const juce::String&)
            {
                chooserStart = start;
                return file;
            });
        // Received bytes are cleared after the scan, so the first command recorded is the one the
        // update makes: the stop (0x08) checked below.
        rack.clearReceived ();

        // With FastTime the timed progress bars take no real time.
        const FastTime time;
        // Made just before the click, so only the update's windows are recorded. The expectations
        // that follow show the whole update has run by the time buttonClicked returns.
        DialogueResponder responder;
        o.buttonClicked (o.firmwareButton ().get ());

        // Three questions, three progress bars in the order the update runs them, then the closing
        // info dialog whose hidden second label leaves no fourth field.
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
        // Asserting the count first keeps the indexed checks below, up to seen[6], inside the
        // vector.
        ASSERT_EQ (responder.seen.size (), expected.size ());
        EXPECT_EQ (responder.seen[0].mode, NameDialog::okCancelMode);
        EXPECT_EQ (responder.seen[1].mode, NameDialog::firmwareQuestionMode);
        EXPECT_EQ (responder.seen[2].mode, NameDialog::okCancelMode);
        EXPECT_EQ (responder.seen[6].mode, NameDialog::infoMode);
        // Indices 3 to 5 are the three progress windows.
        for (size_t i = 3; i < 6; ++i)
            EXPECT_TRUE (responder.seen[i].darkRedWithoutButtons) << responder.seen[i].title;
        EXPECT_EQ (chooserStart, orvane::platform::supportFolder ());

        // The streaming Zund got its stop before its reader went; then the update.
        const auto received = seqtest::commands (rack);
        ASSERT_FALSE (received.empty ());
        // Commands in order: the reader's stop (0x08), then two 0x0B packets (the DFU request and
        // the erase), the 50 rows (0x0C) and the finish (0x0E) last.
        EXPECT_EQ (received.front (), 0x08);
        EXPECT_EQ (std::vector<int> (received.begin () + 1, received.begin () + 3), (std::vector<int> { 0x0B, 0x0B }));
        EXPECT_EQ (seqtest::countOf (received, 0x0C), 50);
        EXPECT_EQ (received.back (), 0x0E);
        // The flash must hold exactly the bytes the hex text describes, as expectedFlash works
        // them out from the same text.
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
        // The parsed file stays loaded after the update, one entry per line of the 50-line
        // program.
        ASSERT_NE (o.hexFile (), nullptr);
        EXPECT_EQ (o.hexFile ()->lines.size (), 50u);
        EXPECT_FALSE (hid::connectionStatus ());
    }
    vrack::reset ();
}

// Updates that end before a packet reached the rack: Cancel at the first
// question changes nothing; any later end (the user's Cancel or No, a refused
// file, a rack of another type, more than one rack) has stopped the readers,
// and the home screen comes back as it was through a rescan, unasked.
namespace
{
// Used by pointer as well as by text: readersKept in the test compares addresses, so only a case
// built with this very constant keeps the readers.
const char* const intro = "Are you sure you want to update rack firmware?";
const char* const unitNoQuestion = "Filename Indicates Mavn Version 4 Firmware Selected";

// The name is given so each rack button shows a known title, which lets the before/after
// comparison of the buttons detect a changed rack.
vrack::RackSpec named (vrack::UnitType type, const char* name)
{
    vrack::RackSpec s (type);
    s.name = name;
    return s;
}
} // namespace

// One way the update can end before any firmware packet reaches the rack.
struct UntouchedCase
{
    const char* name;
    const char* answeredNo; // first text of the question answered Cancel / No, or null
    const char* file; // the chosen file's name; null: the chooser is cancelled
    std::string content; // empty: a sound program
    bool secondRack; // a Tosk beside the Mavn
    const char* lastText; // what the update said last
};

// Names the case in test listings.
inline void PrintTo (const UntouchedCase& c, std::ostream* os) { *os << c.name; }

class FirmwareDialogueUntouched : public ::testing::TestWithParam<UntouchedCase>
{
};

TEST_P (FirmwareDialogueUntouched, HomeScreenComesBackAsItWas)
{
    const auto& c = GetParam ();
    // Cancel at the intro is the only end that comes before the readers stop, so it is the one
    // case where no stop and no rescan are expected.
    const bool readersKept = c.answeredNo == intro;
    shelltest::ScratchHome home;
    vrack::reset ();
    auto mavn = vrack::addRack (named (vrack::UnitType::Mavn, "CUT"));
    std::vector<vrack::Rack> racks { mavn };
    if (c.secondRack)
        racks.push_back (vrack::addRack (named (vrack::UnitType::Tosk, "VOX")));
    seqtest::FirmwareFolder folder;
    // A null name gives a default juce::File, which the chooser below returns to stand for a
    // cancelled chooser.
    const auto file = c.file == nullptr ? juce::File ()
                                        : folder.write (c.file, c.content.empty () ? join (program (4)) : c.content);
    {
        shelltest::Shell shell;
        Orvane& o = *shell.orvane;
        o.stopTimer (orvane::postScanHoldTimer);
        // Snapshot of the visible rack buttons as "title:line2", taken before the update and
        // compared after the rescan to show the screen came back the same.
        const auto buttons = [&o]
        {
            std::vector<std::string> b;
            for (const auto& button : o.rackButtons ())
                if (button->isVisible ())
                    b.push_back ((button->rackTitle + ":" + button->rackLine2).toStdString ());
            return b;
        };
        o.handleScan ();
        // The scan is waited for until every virtual rack is listed, one or two depending on the
        // case.
        ASSERT_TRUE (
            shelltest::waitUntil ([&] { return o.rackList ().size () == racks.size (); }, "the scan listed the racks"));
        const auto before = buttons ();
        ASSERT_EQ (before.size (), racks.size ());
        ASSERT_NE (o.mavnPrimaryReader (), nullptr);
        o.setFirmwareFileChooser ([&] (const juce::String&, const juce::File&, const juce::String&) { return file; });
        for (auto& r : racks)
            r.clearReceived ();

        DialogueResponder responder;
        // Only the named question is answered No / Cancel; every other dialog gets OK / Yes.
        if (c.answeredNo != nullptr)
            responder.answers[c.answeredNo] = false;
        o.buttonClicked (o.firmwareButton ().get ());

        ASSERT_FALSE (responder.seen.empty ());
        // The case's lastText is checked against the last recorded window's first text. A progress
        // window would give an empty text here.
        EXPECT_EQ (responder.seen.back ().text1, c.lastText);
        for (auto& r : racks)
        {
            const auto received = seqtest::commands (r);
            // No request or erase (0x0B), no row (0x0C) and no finish (0x0E) on any rack.
            for (int command : { 0x0B, 0x0C, 0x0E })
                EXPECT_EQ (seqtest::countOf (received, command), 0) << "no firmware packet";
        }
        // The Mavn's stop arrives exactly once whenever the readers were stopped, and never when
        // the intro was cancelled.
        EXPECT_EQ (seqtest::countOf (seqtest::commands (mavn), 0x08), readersKept ? 0 : 1) << "the reader's stop, once";
        EXPECT_EQ (o.appMode (), orvane::modeHome);
        EXPECT_FALSE (hid::connectionStatus ());

        // Readers kept means no scan was started, so the scan start timer must be idle and the
        // Mavn reader still present.
        if (readersKept)
        {
            EXPECT_FALSE (o.isTimerRunning (orvane::scanStartTimer)) << "nothing to bring back";
            EXPECT_NE (o.mavnPrimaryReader (), nullptr);
        }
        else
        {
            // Otherwise the racks come back by an automatic scan, without a Rescan. The wait ends
            // when both the list is full again and the Mavn reader exists.
            EXPECT_TRUE (shelltest::waitUntil (
                [&] { return o.rackList ().size () == racks.size () && o.mavnPrimaryReader () != nullptr; },
                "the racks are scanned again without a Rescan"));
        }
        EXPECT_EQ (o.rackList ().size (), racks.size ());
        EXPECT_EQ (buttons (), before);
    }
    vrack::reset ();
}

// MalformedFileRefused writes two records at 0x1100, so the same address is written twice. In
// MultipleRacksCancelled the Tosk beside the Mavn triggers the racks question, which is answered
// No, so that question is the last text.
INSTANTIATE_TEST_SUITE_P (
    Ends, FirmwareDialogueUntouched,
    ::testing::Values (
        UntouchedCase { "FirstQuestionKeepsEverything", intro, "down_Mavn_4.hex", {}, false, intro },
        UntouchedCase { "ChooserCancelled", nullptr, nullptr, {}, false, "Update Cancelled" },
        UntouchedCase { "NameWithoutDownRefused", nullptr, "update.hex", {}, false, "Update Cancelled" },
        UntouchedCase { "FileForAnotherUnitRefused",
                        nullptr,
                        "down_Zund_7.hex",
                        {},
                        false,
                        "Firmware file is for a Zund, the attached rack is a Mavn" },
        UntouchedCase { "MalformedFileRefused", nullptr, "down_Mavn_4.hex",
                        join ({ hextest::dataRecord (0x1100, hextest::pattern (1)),
                                hextest::dataRecord (0x1100, hextest::pattern (2)), hextest::endRecord () }),
                        false, "Not A Firmware File" },
        UntouchedCase { "UnitQuestionAnsweredNo", unitNoQuestion, "down_Mavn_4.hex", {}, false, "Update Cancelled" },
        UntouchedCase {
            "MultipleRacksCancelled", "Multiple racks found", "down_Mavn_4.hex", {}, true, "Multiple racks found" }),
    [] (const auto& info) { return std::string (info.param.name); });
