// The exit path, the close request and the destructor, against virtual racks:
// every reader's rack must have received the stop command before its reader
// was deleted, and the exit must wait while a dialog or an exchange runs.

#include "ShellTestSupport.h"
#include "controls/VorlButton.h"
#include "editors/VorlDrovEdit.h"
#include "editors/VorlMavnEdit.h"
#include "link/PacketReader.h"
#include "link/Readers.h"
#include "link/juce_hid.h"
#include "support/FastTime.h"
#include "virtualracks/VirtualRacks.h"

namespace
{
using shelltest::ModalResponder;
using shelltest::pump;
using shelltest::ScratchHome;
using shelltest::Shell;

constexpr std::uint8_t streamStop = 0x08;

vrack::RackSpec spec (vrack::UnitType type, bool primary, const char* name)
{
    vrack::RackSpec s;
    s.type = type;
    s.primary = primary;
    s.name = name;
    return s;
}

/** Five racks, one for each reader member of the main component. */
struct RackSet
{
    RackSet ()
    {
        vrack::reset ();
        tosk = vrack::addRack (spec (vrack::UnitType::Tosk, false, "T1"));
        zundP = vrack::addRack (spec (vrack::UnitType::Zund, true, "ZP"));
        zundS = vrack::addRack (spec (vrack::UnitType::Zund, false, "ZS"));
        mavnP = vrack::addRack (spec (vrack::UnitType::Mavn, true, "MP"));
        mavnS = vrack::addRack (spec (vrack::UnitType::Mavn, false, "MS"));
        devices = hid::getAllDevicesAvailable ();
    }

    ~RackSet () { vrack::reset (); }

    /** Gives the shell a started reader for every rack. */
    void attach (Orvane& o)
    {
        o.currentReader () = start (std::make_unique<ReaderTosk> (path (tosk), devices, "ReaderTosk"));
        o.zundPrimaryReader () = start (std::make_unique<ReaderZund> (path (zundP), devices, "ReaderZund"));
        o.zundSecondaryReader () = start (std::make_unique<ReaderZundSlave> (path (zundS), devices, "ReaderZundS"));
        o.mavnPrimaryReader () = start (std::make_unique<ReaderMavn> (path (mavnP), devices, "ReaderMavn"));
        o.mavnSecondaryReader () = start (std::make_unique<ReaderMavnSlave> (path (mavnS), devices, "ReaderMavnS"));
        // A fresh reader drops what is queued before its loop runs; let the
        // loops start so that every later packet goes out.
        FastTime::settle ();
        for (auto* r : all ())
        {
            ASSERT_TRUE (r->open ()) << r->name ();
            r->clearReceived ();
        }
    }

    static std::unique_ptr<PacketReader> start (std::unique_ptr<PacketReader> reader)
    {
        reader->startThread ();
        return reader;
    }

    static juce::String path (const vrack::Rack& r) { return juce::String (r.path ()); }

    std::vector<vrack::Rack*> all () { return { &tosk, &zundP, &zundS, &mavnP, &mavnS }; }

    vrack::Rack tosk, zundP, zundS, mavnP, mavnS;
    juce::Array<hid::DeviceInfo> devices;
};

bool readersGone (const Orvane& o)
{
    return o.currentReader () == nullptr && o.zundPrimaryReader () == nullptr && o.zundSecondaryReader () == nullptr
        && o.mavnPrimaryReader () == nullptr && o.mavnSecondaryReader () == nullptr;
}

int stopsReceived (const vrack::Rack& r)
{
    int n = 0;
    for (const auto& bytes : r.receivedBytes ())
        if (bytes.size () > 1 && bytes[1] == streamStop)
            ++n;
    return n;
}

class ShellExit : public ::testing::Test
{
protected:
    ScratchHome home;
    RackSet racks;
    Shell shell;
    Orvane& o = *shell.orvane;
};

TEST_F (ShellExit, EveryRackReceivesTheStopBeforeItsReaderIsDeleted)
{
    racks.attach (o);
    o.startTimer (orvane::editorUpdateTimer, 20);
    o.startTimer (orvane::postScanHoldTimer, 300);
    o.startTimer (orvane::scanStartTimer, 300);
    o.startTimer (orvane::cutSoloLinkTimer, 100);

    o.handleGoInitialExit ();

    EXPECT_TRUE (readersGone (o));
    EXPECT_EQ (shell.quitRequests, 1);
    for (auto* r : racks.all ())
    {
        SCOPED_TRACE (r->name ());
        const auto received = r->receivedBytes ();
        ASSERT_FALSE (received.empty ());
        EXPECT_EQ (received.back ()[1], streamStop);
        EXPECT_EQ (stopsReceived (*r), 1);
        EXPECT_FALSE (r->open ()); // the reader closed its slot when it was deleted
    }
    EXPECT_FALSE (o.isTimerRunning (orvane::editorUpdateTimer));
    EXPECT_FALSE (o.isTimerRunning (orvane::scanStartTimer));
    EXPECT_FALSE (o.isTimerRunning (orvane::cutSoloLinkTimer));
    EXPECT_FALSE (o.isTimerRunning (orvane::postScanHoldTimer));
    EXPECT_TRUE (o.isTimerRunning (orvane::warningTimer));
    EXPECT_TRUE (o.isTimerRunning (orvane::closePollTimer));
}

TEST_F (ShellExit, StopCarriesTheNextSequenceNumberOfItsReader)
{
    racks.attach (o);
    o.currentReader ()->writePacket[2] = 255; // the counter wraps to 0
    o.zundPrimaryReader ()->writePacket[2] = 41;
    o.handleGoInitialExit ();
    const auto tosk = racks.tosk.receivedBytes ();
    const auto zund = racks.zundP.receivedBytes ();
    ASSERT_FALSE (tosk.empty ());
    ASSERT_FALSE (zund.empty ());
    EXPECT_EQ (tosk.back ()[1], streamStop);
    EXPECT_EQ (tosk.back ()[2], 0);
    EXPECT_EQ (zund.back ()[1], streamStop);
    EXPECT_EQ (zund.back ()[2], 42);
}

TEST_F (ShellExit, ExitFromAnEditorHidesItAndLeavesTheModeAlone)
{
    o.drovEditor ()->setVisible (true);
    o.hide ();
    *o.appMode () = orvane::modeRecallStopped;
    o.handleGoInitialExit ();
    EXPECT_FALSE (o.drovEditor ()->isVisible ());
    EXPECT_EQ (*o.appMode (), orvane::modeRecallStopped);
    EXPECT_FALSE (o.exitButton ()->isVisible ()); // the home screen is not brought back
    EXPECT_EQ (shell.quitRequests, 1);
}

TEST_F (ShellExit, ReaderWhoseSlotNeverOpenedDoesNotHoldUpTheExit)
{
    // A reader on a path that no device has: its slot stays closed and its
    // thread sends nothing, so its queue never empties.
    o.currentReader ()
        = RackSet::start (std::make_unique<ReaderTosk> ("/dev/hidraw-gone", racks.devices, "ReaderTosk"));
    o.handleGoInitialExit ();
    EXPECT_TRUE (readersGone (o));
    EXPECT_EQ (shell.quitRequests, 1);
}

TEST_F (ShellExit, CloseRequestRunsTheExitOnceOnTheNextPoll)
{
    racks.attach (o);
    shell.closeRequested = true;
    pump (350);
    EXPECT_FALSE (shell.closeRequested);
    EXPECT_EQ (shell.quitRequests, 1);
    EXPECT_TRUE (readersGone (o));
    for (auto* r : racks.all ())
        EXPECT_EQ (stopsReceived (*r), 1) << r->name ();
}

TEST_F (ShellExit, CloseRequestWaitsWhileADialogIsOpen)
{
    racks.attach (o);
    int quitsWhileOpen = -1;
    bool readersWhileOpen = false;
    ModalResponder responder (ModalResponder::Answer::ok);
    responder.onOpen = [&] (juce::Component&)
    {
        // The user clicks the window's close button while the dialog is up,
        // and closePollTimer ticks inside the dialog's loop; an Exit button
        // behind the dialog would take the same path.
        shell.closeRequested = true;
        o.timerCallback (orvane::closePollTimer);
        o.handleGoInitialExit ();
        pump (250);
        quitsWhileOpen = shell.quitRequests;
        readersWhileOpen = o.currentReader () != nullptr && o.mavnSecondaryReader () != nullptr;
    };
    o.handleInformationScreen ("Orvane Info", "busy", {});
    EXPECT_EQ (quitsWhileOpen, 0);
    EXPECT_TRUE (readersWhileOpen);

    pump (350);
    EXPECT_EQ (shell.quitRequests, 1);
    EXPECT_TRUE (readersGone (o));
    for (auto* r : racks.all ())
        EXPECT_EQ (stopsReceived (*r), 1) << r->name ();
}

struct Busy
{
    const char* what;
    std::function<void (Orvane&)> set;
    std::function<void (Orvane&)> clear;
};

class ShellExitDeferred : public ShellExit, public ::testing::WithParamInterface<Busy>
{
};

TEST_P (ShellExitDeferred, ExitWaitsUntilTheBusyCallerIsDone)
{
    racks.attach (o);
    GetParam ().set (o);
    o.handleGoInitialExit (); // an Exit button, or the close poll, while busy
    pump (300);
    EXPECT_EQ (shell.quitRequests, 0);
    EXPECT_NE (o.currentReader (), nullptr);
    for (auto* r : racks.all ())
        EXPECT_EQ (stopsReceived (*r), 0) << r->name ();

    GetParam ().clear (o);
    pump (300);
    EXPECT_EQ (shell.quitRequests, 1);
    EXPECT_TRUE (readersGone (o));
    for (auto* r : racks.all ())
        EXPECT_EQ (stopsReceived (*r), 1) << r->name ();
}

std::unique_ptr<Orvane::RackExchange> exchange;

INSTANTIATE_TEST_SUITE_P (
    Busy, ShellExitDeferred,
    ::testing::Values (Busy { "scan", [] (Orvane& o) { o.scanning () = true; },
                              [] (Orvane& o) { o.scanning () = false; } },
                       Busy { "exchange", [] (Orvane& o) { exchange = std::make_unique<Orvane::RackExchange> (o); },
                              [] (Orvane&) { exchange.reset (); } },
                       Busy { "rackMenu", [] (Orvane& o) { *o.appMode () = orvane::modeRackMenu; },
                              [] (Orvane& o) { *o.appMode () = orvane::modeHome; } }),
    [] (const ::testing::TestParamInfo<Busy>& info) { return std::string (info.param.what); });

TEST (ShellSettings, NoSettingsFileGivesTheDefaults)
{
    ScratchHome home;
    Shell shell;
    auto& o = *shell.orvane;
    EXPECT_EQ (o.lastFolder (), juce::File::getSpecialLocation (juce::File::userDocumentsDirectory));
    EXPECT_TRUE (o.lastFolder ().getFullPathName ().startsWith (home.folder.getFullPathName ()));
    EXPECT_TRUE (o.prefScale ());
    EXPECT_TRUE (o.mavnEditor ()->v2Fader);
    EXPECT_TRUE (o.mavnEditor ()->v2FaderToggle->getToggleState ());
    EXPECT_TRUE (o.mavnEditor ()->overlay->faderScaleLaw.load ());
}

TEST (ShellSettings, PathAndPrefScaleReachTheFileAndComeBack)
{
    ScratchHome home;
    const auto stores = home.folder.getChildFile ("stores");
    {
        Shell shell;
        shell.orvane->rememberFolder (stores);
        shell.orvane->mavnEditor ()->v2Fader = false;
    } // the destructor writes "PrefScale" and saves the file

    const auto file = home.settingsFile ();
    ASSERT_TRUE (file.existsAsFile ()) << file.getFullPathName ();
    auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    juce::String path, pref;
    for (auto* value : xml->getChildIterator ())
    {
        if (value->getStringAttribute ("name") == "Path")
            path = value->getStringAttribute ("val");
        if (value->getStringAttribute ("name") == "PrefScale")
            pref = value->getStringAttribute ("val");
    }
    EXPECT_EQ (path, stores.getFullPathName ());
    EXPECT_EQ (pref, "0");

    Shell again;
    EXPECT_EQ (again.orvane->lastFolder (), stores);
    EXPECT_FALSE (again.orvane->prefScale ());
    EXPECT_FALSE (again.orvane->mavnEditor ()->v2Fader);
    EXPECT_FALSE (again.orvane->mavnEditor ()->v2FaderToggle->getToggleState ());
    EXPECT_FALSE (again.orvane->mavnEditor ()->overlay->faderScaleLaw.load ());
}

TEST (ShellSettings, DestructorWithoutTheExitPathStillWritesPrefScaleAndSendsNoStop)
{
    ScratchHome home;
    RackSet racks;
    {
        Shell shell;
        racks.attach (*shell.orvane);
        shell.orvane->mavnEditor ()->v2Fader = true;
    }
    for (auto* r : racks.all ())
    {
        EXPECT_EQ (stopsReceived (*r), 0) << r->name ();
        EXPECT_FALSE (r->open ()) << r->name ();
    }
    auto xml = juce::parseXML (home.settingsFile ());
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->toString ().contains ("name=\"PrefScale\" val=\"1\""));
}
} // namespace
