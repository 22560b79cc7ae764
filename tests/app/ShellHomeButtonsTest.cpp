// The home screen's buttons: dispatch, the store checks, Rescan against
// virtual racks, and the user manual.

#include "ScanTestSupport.h"
#include "app/OrvaneApplication.h"
#include "controls/VorlButton.h"
#include "link/PacketReader.h"
#include "link/juce_hid.h"
#include "platform/Platform.h"
#include "support/FastTime.h"
#include "virtualracks/VirtualRacks.h"

namespace
{
using Answer = shelltest::ModalResponder::Answer;
using shelltest::ModalResponder;
using shelltest::ScratchHome;

// Empty fixture. The shell component `o`, the `shell` and `home` objects and `scan ()` used by
// every test below come from scantest::ShellOnFreshRacks.
class HomeButtons : public scantest::ShellOnFreshRacks
{
};

// One parameter row for the Save/Load checks: which racks exist, which get excluded, and which
// warning the store action must show.
struct StoreCheckCase
{
    const char* name;
    // The vector's length is the number of racks created. An empty vector creates no rack and
    // skips the scan, so the rack list stays empty.
    std::vector<bool> excluded; // one rack per entry
    const char* warning; // nullptr: the store action goes on to its chooser
};

// Parameterized fixture. Each StoreCheckCase is run against both the Save and the Load button.
class StoreChecks : public HomeButtons, public ::testing::WithParamInterface<StoreCheckCase>
{
};

// Save and Load refuse when no rack is included, and both use the same warning texts. A single
// included rack is enough to reach the chooser.
TEST_P (StoreChecks, SaveAndLoadRefuseWithoutAnIncludedRack)
{
    const auto& c = GetParam ();
    // Racks are named by index: i = 0 gives "A" and i = 2 gives "C". The names only have to differ
    // from each other.
    for (size_t i = 0; i < c.excluded.size (); ++i)
        vrack::addRack (scantest::spec (vrack::UnitType::Tosk, std::string (1, (char)('A' + i))));
    // No scan runs with no rack, so the assertion below sees zero racks, as the "noRack" case
    // needs.
    if (!c.excluded.empty ())
        scan ();
    // Confirms every added rack was listed, so the click indices below match rackList positions
    // one to one.
    ASSERT_EQ (o.rackList ().size (), c.excluded.size ());
    for (size_t i = 0; i < c.excluded.size (); ++i)
        if (c.excluded[i])
            shelltest::clickRackButton (o, (int)i, false); // a plain click excludes the rack

    // Both buttons are cast to juce::Button* so the initializer list has a single element type.
    for (auto* button : { (juce::Button*)o.saveButton ().get (), (juce::Button*)o.loadButton ().get () })
    {
        // Names the button in failure output, because one case checks two buttons.
        SCOPED_TRACE (button->getName ());
        // Ends whatever opens: a warning, or the store's file chooser.
        ModalResponder responder (Answer::closeButton);
        o.buttonClicked (button);
        // Each click must open exactly one modal: either the warning or the chooser, never both
        // and never none.
        ASSERT_EQ (responder.seen.size (), 1u);
        if (c.warning != nullptr)
        {
            // The title, text and mode together pin down the warning's exact form.
            EXPECT_EQ (responder.seen[0].title, "Warning");
            EXPECT_EQ (responder.seen[0].text1, c.warning);
            EXPECT_EQ (responder.seen[0].mode, NameDialog::infoMode);
        }
        else
        {
            // A recorded mode of -1 is what this test expects for the store's file chooser. The
            // text is printed to show what opened instead.
            EXPECT_EQ (responder.seen[0].mode, -1) << "expected the file chooser, got " << responder.seen[0].text1;
        }
    }
}

// Cases are named from their name field, giving test names such as
// Racks/StoreChecks.SaveAndLoadRefuseWithoutAnIncludedRack/oneExcluded. Excluding one of one rack
// and three of three racks give the same warning.
INSTANTIATE_TEST_SUITE_P (
    Racks, StoreChecks,
    ::testing::Values (StoreCheckCase { "noRack", {}, "No Racks Found" },
                       StoreCheckCase { "oneExcluded", { true }, "All Racks Excluded From Recall" },
                       StoreCheckCase { "threeExcluded", { true, true, true }, "All Racks Excluded From Recall" },
                       StoreCheckCase { "oneOfThreeIncluded", { true, false, true }, nullptr }),
    [] (const ::testing::TestParamInfo<StoreCheckCase>& info) { return std::string (info.param.name); });

// Each Size click toggles largeLayout. Exit raises shell.quitRequests by one.
TEST_F (HomeButtons, SizeAndExitButtons)
{
    o.buttonClicked (o.sizeButton ().get ());
    EXPECT_TRUE (o.largeLayout ());
    o.buttonClicked (o.sizeButton ().get ());
    EXPECT_FALSE (o.largeLayout ());
    // Checks that no quit was requested before Exit, so the later count of 1 is caused by Exit
    // alone.
    EXPECT_EQ (shell.quitRequests, 0);
    o.buttonClicked (o.exitButton ().get ());
    EXPECT_EQ (shell.quitRequests, 1);
}

// A button that o does not own must cause nothing: no modal, no queued warning, no layout change
// and no quit.
TEST_F (HomeButtons, UnknownButtonIsIgnored)
{
    VorlTextButton stranger ("Show USB Scan Info");
    ModalResponder responder (Answer::ok);
    o.buttonClicked (&stranger);
    // Delivers posted messages first, so an action deferred by the click would still show up in
    // the checks below.
    ASSERT_TRUE (shelltest::deliverPosted ()); // whatever the click posted
    // Counting modal components also catches a dialog that the responder would not record.
    EXPECT_EQ (juce::ModalComponentManager::getInstance ()->getNumModalComponents (), 0);
    EXPECT_TRUE (o.pendingWarning ().isEmpty ()) << "no warning queued for warningTimer either";
    EXPECT_TRUE (responder.seen.empty ());
    EXPECT_FALSE (o.largeLayout ());
    EXPECT_EQ (shell.quitRequests, 0);
}

// The scan info text lists every HID device from the last scan, racks and other devices alike, and
// the button shows it unchanged.
TEST_F (HomeButtons, ScanInfoShowsTheLastEnumerationReadOnly)
{
    vrack::addRack (scantest::spec (vrack::UnitType::Tosk, "T"));
    // A device that is not a rack, added so the listing must include it as well.
    vrack::OtherDevice keyboard;
    keyboard.vendorId = 1452;
    keyboard.productId = 610;
    keyboard.manufacturer = "Apple";
    keyboard.product = "Keyboard";
    vrack::addDevice (keyboard);
    scan ();
    // The rack is entry 0 and the other device is entry 1. Each entry starts with its bracketed
    // index followed by IDs and names.
    ASSERT_TRUE (o.scanInfo ().startsWith ("[ 0]  1240 (4) Tosk "));
    ASSERT_TRUE (o.scanInfo ().contains ("\n[ 1]  1452 610 Apple Keyboard\n"));
    ModalResponder responder (Answer::ok);
    o.buttonClicked (o.scanInfoButton ().get ());
    ASSERT_EQ (responder.seen.size (), 1u);
    EXPECT_EQ (responder.seen[0].title, "USB HID Scan Info");
    // Text view mode is checked along with the text, which must equal scanInfo () exactly.
    EXPECT_EQ (responder.seen[0].mode, NameDialog::textViewMode);
    EXPECT_EQ (responder.seen[0].text1, o.scanInfo ());
}

// The Firmware button stops the scan-start and editor-update timers and sets the home mode before
// it asks anything, so cancelling still leaves things reset.
TEST_F (HomeButtons, FirmwareButtonStopsTheTimersAndReturnsHome)
{
    // Starts both timers and leaves the home mode so the test can see the button undo each of
    // them.
    o.startTimer (orvane::scanStartTimer, 300);
    o.startTimer (orvane::editorUpdateTimer, 20);
    shelltest::setMode (o, orvane::modeRecallStopped);
    // Cancel answers the update's first confirmation, which ends the flow after one dialog.
    ModalResponder responder (Answer::cancel);
    o.buttonClicked (o.firmwareButton ().get ());
    ASSERT_EQ (responder.seen.size (), 1u) << "the update's first question, cancelled";
    EXPECT_EQ (responder.seen[0].text1, "Are you sure you want to update rack firmware?");
    EXPECT_FALSE (o.isTimerRunning (orvane::scanStartTimer));
    EXPECT_FALSE (o.isTimerRunning (orvane::editorUpdateTimer));
    EXPECT_EQ (o.appMode (), orvane::modeHome);
}

// One case for opening the manual: what lies at the manual's path, and what the fake document
// opener returns.
struct ManualCase
{
    const char* name;
    enum
    {
        file,
        missing,
        directory
    } kind;
    // Return value of the fake opener; false stands for a desktop that fails to open the file.
    bool openerWorks;
};

class UserManual : public HomeButtons, public ::testing::WithParamInterface<ManualCase>
{
};

// openUserManual hands an existing regular file to the document opener. Anything else at the path
// gets a "does not exist" alert, and an opener failure gets a "could not be opened" alert.
TEST_P (UserManual, OpensAnExistingFileElseWarns)
{
    const auto& c = GetParam ();
    // The manual's path sits under the scratch home folder, so each case starts with nothing
    // there.
    const auto manual = home.folder.getChildFile ("OrvaneSupport/Orvane User Manual.pdf");
    if (c.kind == ManualCase::file)
    {
        ASSERT_TRUE (manual.getParentDirectory ().createDirectory ());
        // Any content will do; the file only has to exist.
        ASSERT_TRUE (manual.replaceWithText ("%PDF-1.4"));
    }
    if (c.kind == ManualCase::directory)
    {
        // A directory at the manual's path must count as no manual at all.
        ASSERT_TRUE (manual.createDirectory ());
    }

    std::vector<juce::File> opened;
    // The fake opener records each file it is given and returns openerWorks, so no real desktop
    // application is launched.
    o.setDocumentOpener (
        [&] (const juce::File& f)
        {
            opened.push_back (f);
            return c.openerWorks;
        });
    ModalResponder responder (Answer::ok);
    const bool result = o.openUserManual (manual);

    if (c.kind == ManualCase::file)
    {
        ASSERT_EQ (opened.size (), 1u);
        EXPECT_EQ (opened[0], manual);
    }
    else
    {
        // A missing path or a directory never reaches the opener.
        EXPECT_TRUE (opened.empty ());
    }
    // The call reports true only when a present file was opened successfully.
    const bool shown = c.kind == ManualCase::file && c.openerWorks;
    EXPECT_EQ (result, shown);
    if (shown)
    {
        // A successful open shows no dialog at all.
        EXPECT_TRUE (responder.seen.empty ());
        return;
    }
    ASSERT_EQ (responder.seen.size (), 1u);
    EXPECT_TRUE (responder.seen[0].isAlert);
    EXPECT_EQ (responder.seen[0].title, "Warning");
    // A present file that fails to open gets the "could not be opened" text; the missing and
    // directory cases share the "does not exist" text.
    EXPECT_EQ (responder.seen[0].text1,
               c.kind == ManualCase::file ? "User Manual Document could not be opened!"
                                          : "User Manual Document does not exist!");
}

// Four cases: a working opener, a failing opener, a missing file and a directory in the file's
// place.
INSTANTIATE_TEST_SUITE_P (Paths, UserManual,
                          ::testing::Values (ManualCase { "present", ManualCase::file, true },
                                             ManualCase { "presentNoOpener", ManualCase::file, false },
                                             ManualCase { "missing", ManualCase::missing, true },
                                             ManualCase { "directory", ManualCase::directory, true }),
                          [] (const ::testing::TestParamInfo<ManualCase>& info)
                          { return std::string (info.param.name); });

TEST (Platform, SupportFolderAndSettingsLocation)
{
    // Scratch home, so the settings file can be compared with the one it provides.
    ScratchHome home;
    EXPECT_EQ (orvane::platform::userManualFile ().getFileName (), "Orvane User Manual.pdf");
    // The manual lies directly in the support folder.
    EXPECT_EQ (orvane::platform::userManualFile ().getParentDirectory (), orvane::platform::supportFolder ());
    EXPECT_TRUE (orvane::platform::supportFolder ().getFullPathName ().endsWith ("/share/OrvaneSupport"));

    const auto options = orvane::platform::settingsOptions ();
    EXPECT_EQ (options.getDefaultFile (), home.settingsFile ());
    EXPECT_EQ (options.storageFormat, juce::PropertiesFile::storeAsXML);
    // Settings are stored as XML, and a save happens 3000 ms after a change.
    EXPECT_EQ (options.millisecondsBeforeSaving, 3000);
}

// openWithDesktop fails when xdg-open cannot be found on PATH.
TEST (Platform, OpeningWithoutXdgOpenOnThePathFails)
{
    // The old PATH is saved so it can be restored. EXPECT does not abort the test, so the restore
    // always runs.
    const auto oldPath = juce::SystemStats::getEnvironmentVariable ("PATH", {});
    const auto empty = juce::File::createTempFile ("emptybin");
    empty.createDirectory ();
    // PATH is pointed only at an empty directory, so no helper program can be found.
    setenv ("PATH", empty.getFullPathName ().toRawUTF8 (), 1);
    EXPECT_FALSE (orvane::platform::openWithDesktop (empty));
    setenv ("PATH", oldPath.toRawUTF8 (), 1);
    // Removes the temporary directory used as the empty PATH entry.
    empty.deleteRecursively ();
}

// A window's repaints are flushed at its display's refresh rate. A virtual or
// remote X server reports none, and the framework's own fallback (100 Hz)
// would wake an idle window more often than any monitor refreshes.
TEST (Platform, DisplaysReportingNoRefreshRateAreDrawnAtACommonMonitorsRate)
{
    using orvane::platform::assumedRefreshRateHz;
    using orvane::platform::refreshRateFor;
    // No value, zero, and values too small to count (0.4 here) all fall back to
    // assumedRefreshRateHz. Real rates such as 59.94 and 144 pass through unchanged.
    EXPECT_EQ (refreshRateFor (std::nullopt), assumedRefreshRateHz);
    EXPECT_EQ (refreshRateFor (0.0), assumedRefreshRateHz);
    EXPECT_EQ (refreshRateFor (0.4), assumedRefreshRateHz); // the framework rounds it to none
    EXPECT_EQ (refreshRateFor (59.94), 59.94);
    EXPECT_EQ (refreshRateFor (144.0), 144.0);

    // Applies the same rule to the desktop's actual displays.
    orvane::platform::fillInUnknownRefreshRates ();
    const auto& displays = juce::Desktop::getInstance ().getDisplays ().displays;
    ASSERT_FALSE (displays.isEmpty ());
    // value_or (0.0) makes a display that still reports no rate fail the check, along with any
    // rate below 1 Hz.
    for (const auto& display : displays)
        EXPECT_GE (display.verticalFrequencyHz.value_or (0.0), 1.0);
}

// Starts each test with two racks scanned, both excluded, and the Tosk and Mavn readers running
// with nothing received yet.
class Rescan : public HomeButtons
{
protected:
    /** A scanned Tosk and Mavn, both excluded by a plain click on their
        buttons, the Tosk with its reader on the default slot (as its pop-up
        menu makes one). */
    void SetUp () override
    {
        // The rack handles are kept so the tests can read what each virtual rack received and
        // whether it is open.
        toskRack = vrack::addRack (scantest::spec (vrack::UnitType::Tosk, "T"));
        mavnRack = vrack::addRack (scantest::spec (vrack::UnitType::Mavn, "M"));
        scan ();
        ASSERT_EQ (o.rackList ().size (), 2u);
        // A plain click on each of the two slots excludes both racks.
        for (int slot : { 0, 1 })
            shelltest::clickRackButton (o, slot, false);
        // Picks the slot where the Tosk was listed: if slot 1 holds the Tosk, the reader goes on
        // slot 1, otherwise on slot 0. The scan's order is therefore never assumed.
        o.createReaderThread (o.rackList ()[1].type == units::code (units::UnitType::tosk) ? 1 : 0);
        // Both readers must exist first, so the Rescan test can show that they are deleted.
        ASSERT_NE (o.currentReader (), nullptr);
        ASSERT_NE (o.mavnPrimaryReader (), nullptr);
        FastTime::settle (); // past the readers' start-up discard
        // Clears the start-up traffic so the tests see only what Rescan sends.
        toskRack.clearReceived ();
        mavnRack.clearReceived ();
    }

    vrack::Rack toskRack, mavnRack;
};

TEST_F (Rescan, StopsAndDeletesEveryReaderClearsTheRacksAndScansLater)
{
    // Checks the state that Rescan must clear: both buttons visible, toggled and their racks
    // excluded.
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_TRUE (o.rackButtons ()[(size_t)i]->isVisible ());
        ASSERT_TRUE (o.rackButtons ()[(size_t)i]->getToggleState ());
        ASSERT_TRUE (o.rackList ()[(size_t)i].excluded);
    }
    ASSERT_EQ (o.rescanButton ()->buttonMode, VorlButtonWithImage::modeNormal); // the scan is over

    o.buttonClicked (o.rescanButton ().get ());

    // Rescan switches to active mode while the new scan is pending.
    EXPECT_EQ (o.rescanButton ()->buttonMode, VorlButtonWithImage::modeActive);
    EXPECT_EQ (o.currentReader (), nullptr);
    EXPECT_EQ (o.mavnPrimaryReader (), nullptr);
    for (auto* r : { &toskRack, &mavnRack })
    {
        // Each rack receives exactly one packet with 0x08 as its second byte and is then closed.
        const auto got = r->receivedBytes ();
        ASSERT_EQ (got.size (), 1u) << r->name ();
        EXPECT_EQ (got[0][1], 0x08);
        EXPECT_FALSE (r->open ());
    }
    // The rack list is emptied, and the buttons are hidden and untoggled, so exclusions do not
    // carry over to the next scan.
    EXPECT_TRUE (o.rackList ().empty ());
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_FALSE (o.rackButtons ()[(size_t)i]->isVisible ());
        EXPECT_FALSE (o.rackButtons ()[(size_t)i]->getToggleState ());
    }
    // The scan is not run on the spot: scanStartTimer is started with its 300 ms delay.
    EXPECT_TRUE (o.isTimerRunning (orvane::scanStartTimer));
    EXPECT_EQ (o.getTimerInterval (orvane::scanStartTimer), 300);
}

TEST_F (Rescan, WhileAScanRunsOnlyTheLookChanges)
{
    // Rescan: the scan it asks for runs 300 ms later, and Rescan is clicked
    // again while that scan runs (at its first pause).
    o.buttonClicked (o.rescanButton ().get ());
    // Clears the bytes from the first Rescan so that anything sent by the second click would show
    // up.
    toskRack.clearReceived ();
    mavnRack.clearReceived ();
    bool clicked = false;
    // Puts the scan's pauses on the test's clock so the test does not wait in real time.
    const FastTime time; // the scan's pauses on the test's clock
    // The callback runs at the scan's first pause, while o.scanning () is still true.
    shelltest::DuringFirstPause duringScan (
        [&]
        {
            ASSERT_TRUE (o.scanning ());
            // By then the start timer has fired and stopped.
            ASSERT_FALSE (o.isTimerRunning (orvane::scanStartTimer));
            const auto* reader = o.currentReader ();
            // Resets the look so the test can see the click set active mode again.
            o.rescanButton ()->buttonMode = VorlButtonWithImage::modeNormal;
            o.buttonClicked (o.rescanButton ().get ());
            clicked = true;
            EXPECT_EQ (o.rescanButton ()->buttonMode, VorlButtonWithImage::modeActive);
            // Apart from the button's mode, the click changes nothing: the reader stays, nothing
            // is sent and no new scan is scheduled.
            EXPECT_EQ (o.currentReader (), reader); // the scan's reader is left alone
            EXPECT_TRUE (toskRack.receivedBytes ().empty ());
            EXPECT_TRUE (mavnRack.receivedBytes ().empty ());
            EXPECT_FALSE (o.isTimerRunning (orvane::scanStartTimer));
        });
    // Waits until the callback has run and the scan has finished on its own.
    ASSERT_TRUE (shelltest::waitUntil ([&] { return duringScan.ran () && !o.scanning (); }, "the scan ran and ended"));
    ASSERT_TRUE (clicked);
    EXPECT_FALSE (o.isTimerRunning (orvane::scanStartTimer));
    // The second click did not stop the scan, so it finished listing both racks and opened a Mavn
    // reader.
    EXPECT_EQ (o.rackList ().size (), 2u); // the running scan went on to list the racks
    EXPECT_NE (o.mavnPrimaryReader (), nullptr);
}

TEST (MainWindow, FixedSizeTitleAndCloseGoesThroughTheExitPath)
{
    ScratchHome home;
    auto window = OrvaneApplication::createMainWindow ("Orvane");
    auto* o = dynamic_cast<Orvane*> (window->getContentComponent ());
    ASSERT_NE (o, nullptr);
    // Stops the first scan so that no scan runs during the window checks.
    o->stopTimer (orvane::scanStartTimer);
    int quits = 0;
    // Counts quits through the handler instead of quitting the application.
    o->setQuitHandler ([&] { ++quits; });

    EXPECT_EQ (window->getName (), "Orvane");
    EXPECT_FALSE (window->isResizable ());
    // The window's content starts at the small size of 1334 by 666 and cannot be resized by the
    // user.
    EXPECT_EQ (window->getContentComponent ()->getWidth (), 1334);
    EXPECT_EQ (window->getContentComponent ()->getHeight (), 666);
    EXPECT_TRUE (window->isVisible ());

    // The window follows the main component's size, keeping its corner.
    const auto corner = window->getPosition ();
    // Going large resizes the window to a 2001-wide content while its top-left stays in place. The
    // second call restores the small size.
    o->handleSizeChange ();
    EXPECT_EQ (window->getContentComponent ()->getWidth (), 2001);
    EXPECT_EQ (window->getPosition (), corner);
    o->handleSizeChange ();

    // A loaded store names itself in the title.
    const auto live = home.folder.getChildFile ("live.xml");
    ASSERT_TRUE (live.replaceWithText ("<OrvaneData/>"));
    // After a confirmed load of live.xml, the title reads "Orvane - live.xml".
    o->handleLoadChoice (true, live);
    EXPECT_EQ (window->getName (), "Orvane - live.xml");

    window->closeButtonPressed ();
    // Closing is deferred: the button only sets closeRequested. The request is served later,
    // clears the flag and calls the quit handler once.
    EXPECT_TRUE (window->closeRequested);
    EXPECT_EQ (quits, 0); // the button itself only raises the flag
    EXPECT_TRUE (shelltest::waitUntil ([&] { return !window->closeRequested; }, "the close request was served"));
    EXPECT_EQ (quits, 1);
}
} // namespace
