// The exit path, the close request and the destructor, against virtual racks:
// every reader's rack must have received the stop command before its reader
// was deleted, and the exit must wait while a dialog or an exchange runs.

#include "ShellTestSupport.h"
#include "app/buttonPopupHandler.h"
#include "controls/VorlButton.h"
#include "editors/VorlDrovEdit.h"
#include "editors/VorlMavnEdit.h"
#include "link/PacketReader.h"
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

    /** The shell scans the racks, which gives every Zund and Mavn its
        reader, and makes the Tosk's reader on the default slot (as its
        pop-up menu does); then what the racks received is forgotten. */
    void attach (Orvane& o)
    {
        {
            const FastTime fast;
            o.handleScan ();
        }
        ASSERT_EQ (o.rackList ().size (), 5u);
        o.createReaderThread (indexOf (o, tosk));
        // A fresh reader drops what is queued before its loop runs; let the
        // loops start so that every later packet goes out.
        FastTime::settle ();
        for (auto* r : all ())
        {
            ASSERT_TRUE (r->open ()) << r->name ();
            r->clearReceived ();
        }
    }

    static int indexOf (const Orvane& o, const vrack::Rack& r)
    {
        for (size_t i = 0; i < o.rackList ().size (); ++i)
            if (o.rackList ()[i].hidPath == juce::String (r.path ()))
                return (int)i;
        return -1;
    }

    std::vector<vrack::Rack*> all () { return { &tosk, &zundP, &zundS, &mavnP, &mavnS }; }

    vrack::Rack tosk, zundP, zundS, mavnP, mavnS;
    juce::Array<hid::DeviceInfo> devices;
};

/** The reader of each rack's slot, in the order of RackSet::all. */
std::vector<const PacketReader*> readersOf (const Orvane& o)
{
    return { o.currentReader (), o.zundPrimaryReader (), o.zundSecondaryReader (), o.mavnPrimaryReader (),
             o.mavnSecondaryReader () };
}

bool readersGone (const Orvane& o)
{
    const auto readers = readersOf (o);
    return std::all_of (readers.begin (), readers.end (), [] (const PacketReader* r) { return r == nullptr; });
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
    shelltest::readerIn (o, hid::Slot::defaultSlot)->writePacket[2] = 255; // the counter wraps to 0
    shelltest::readerIn (o, hid::Slot::zundPrimary)->writePacket[2] = 41;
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
    shelltest::setMode (o, orvane::modeRecallStopped);
    o.handleGoInitialExit ();
    EXPECT_FALSE (o.drovEditor ()->isVisible ());
    EXPECT_EQ (o.appMode (), orvane::modeRecallStopped);
    EXPECT_FALSE (o.exitButton ()->isVisible ()); // the home screen is not brought back
    EXPECT_EQ (shell.quitRequests, 1);
}

TEST_F (ShellExit, ReaderWhoseSlotNeverOpenedDoesNotHoldUpTheExit)
{
    // The Tosk is unplugged after the scan: its new reader's slot stays
    // closed and its thread sends nothing, so its queue never empties.
    {
        const FastTime fast;
        o.handleScan ();
    }
    racks.tosk.unplug ();
    o.createReaderThread (RackSet::indexOf (o, racks.tosk));
    ASSERT_NE (o.currentReader (), nullptr);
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

/** A way the main component is busy, so that an exit must wait: `run`
    calls `whileBusy` while it is busy and returns once it is done. */
struct Busy
{
    const char* what;
    std::function<void (Orvane&, const std::function<void ()>& whileBusy)> run;
};

class ShellExitDeferred : public ShellExit, public ::testing::WithParamInterface<Busy>
{
};

TEST_P (ShellExitDeferred, ExitWaitsUntilTheBusyCallerIsDone)
{
    racks.attach (o);
    bool ranWhileBusy = false;
    GetParam ().run (o,
                     [&]
                     {
                         ranWhileBusy = true;
                         const auto held = readersOf (o);
                         for (auto* r : racks.all ())
                             r->clearReceived (); // what the busy caller sent so far
                         o.handleGoInitialExit (); // an Exit button, or the close poll, while busy
                         pump (300);
                         EXPECT_EQ (shell.quitRequests, 0);
                         EXPECT_EQ (readersOf (o), held); // not one deleted
                         for (auto* r : racks.all ())
                             EXPECT_EQ (stopsReceived (*r), 0) << r->name ();
                     });
    ASSERT_TRUE (ranWhileBusy);

    // The readers the busy caller left are the ones the exit stops.
    const auto held = readersOf (o);
    for (auto* r : racks.all ())
        r->clearReceived ();
    pump (300);
    EXPECT_EQ (shell.quitRequests, 1);
    EXPECT_TRUE (readersGone (o));
    const auto all = racks.all ();
    for (size_t i = 0; i < all.size (); ++i)
        EXPECT_EQ (stopsReceived (*all[i]), held[i] != nullptr ? 1 : 0) << all[i]->name ();
}

// The scan that Rescan asks for: busy from its first pause to its end.
void duringScan (Orvane& o, const std::function<void ()>& whileBusy)
{
    o.buttonClicked (o.rescanButton ().get ());
    const FastTime time; // the scan's pauses on the test's clock
    shelltest::DuringFirstPause firstPause (whileBusy);
    ASSERT_TRUE (shelltest::pumpUntil ([&] { return firstPause.ran () && !o.scanning (); }, 10000));
    ASSERT_EQ (o.rackList ().size (), 5u);
}

// A rack exchange: the store save asking its first rack for its state.
void duringSave (Orvane& o, const std::function<void ()>& whileBusy)
{
    const auto store = juce::File::createTempFile (".xml");
    {
        const FastTime time; // the save's pauses and polls on the test's clock
        shelltest::DuringFirstPause firstPause (whileBusy);
        o.handleSaveChoice (store);
    }
    store.deleteFile ();
}

// A rack pop-up menu that is open, then dismissed with "Back...".
void duringRackMenu (Orvane& o, const std::function<void ()>& whileBusy)
{
    std::unique_ptr<juce::ModalComponentManager::Callback> menu;
    o.setRackMenuShower (
        [&] (juce::PopupMenu&, juce::Rectangle<int>, std::unique_ptr<juce::ModalComponentManager::Callback> whenDone)
        { menu = std::move (whenDone); });
    shelltest::clickRackButton (o, 0, true);
    o.setRackMenuShower (nullptr);
    ASSERT_NE (menu, nullptr);
    whileBusy ();
    menu->modalStateFinished (ButtonPopupHandler::back);
}

INSTANTIATE_TEST_SUITE_P (Busy, ShellExitDeferred,
                          ::testing::Values (Busy { "scan", duringScan }, Busy { "exchange", duringSave },
                                             Busy { "rackMenu", duringRackMenu }),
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
        // A Load chooser confirmed in that folder (the file is not there).
        shell.orvane->handleLoadChoice (true, stores.getChildFile ("none.xml"));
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
