// Every window the program opens besides the main window tells the window
// manager, before it is mapped, that it is a dialog of the window it was
// opened from: modal where it is, of one size where it cannot be resized.
// Tiling window managers read exactly that to float a window at its own size
// above the window it belongs to; without it they tiled the dialogs behind
// the floating main window. A dialog that a window manager hides, unmaps or
// moves for a moment goes on until its own buttons end it: the framework
// used to end the modal loop of a window it found iconic.

#include "ScanTestSupport.h"
#include "app/NameDialog.h"
#include "app/OrvaneApplication.h"
#include "app/buttonPopupHandler.h"
#include "firmware/ProgressBar.h"
#include "platform/WindowTestSupport.h"
#include "support/TestNames.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace
{
using orvane::DialogHints;
using scantest::ScanBench;
using scantest::spec;
using shelltest::ModalResponder;
using vrack::UnitType;
using windowtest::DesktopMainWindow;
using windowtest::handleOf;
using windowtest::ManagerView;
using windowtest::roundTrip;

/** The scan bench's main component in a main window, every dialog answered
    by its close button. */
struct MainWindowBench : ScanBench
{
    MainWindowBench ()
        : ScanBench (ModalResponder::Answer::closeButton)
    {
    }

    DesktopMainWindow main { &o };
    // Signalled once the test has looked at the window that opened.
    juce::WaitableEvent windowSeen;
};

struct WindowCase
{
    const char* name;
    DialogHints expected;
    std::function<void (MainWindowBench&)> open; // opens the window modally; returns once it is closed
};

class EveryWindow : public ::testing::TestWithParam<WindowCase>
{
};

TEST_P (EveryWindow, SaysWhatItIsBeforeItIsMapped)
{
    const auto& c = GetParam ();
    ManagerView x;
    ASSERT_NE (x.display, nullptr) << "no X display";
    MainWindowBench bench;
    const auto owner = handleOf (bench.main.window);
    ASSERT_NE (owner, 0u);

    bool opened = false;
    DialogHints seen;
    bench.responder.onOpen = [&] (juce::Component& modal)
    {
        const auto window = handleOf (modal);
        ASSERT_NE (window, 0u);
        ASSERT_NE (window, owner);
        ASSERT_TRUE (testwait::waitUntil ([&] { return x.viewable (window); }, "the window was mapped"));
        opened = true;
        seen = x.hintsOf (window, owner);
        bench.windowSeen.signal ();
    };
    c.open (bench);

    ASSERT_TRUE (opened) << "no window opened";
    EXPECT_EQ (seen, c.expected);
    // The main window says nothing of the kind.
    ::Window transientFor = 0;
    EXPECT_EQ (XGetTransientForHint (x.display, owner, &transientFor), 0);
    const auto types = x.atoms (owner, "_NET_WM_WINDOW_TYPE");
    EXPECT_EQ (std::count (types.begin (), types.end (), x.atom ("_NET_WM_WINDOW_TYPE_DIALOG")), 0);
    EXPECT_TRUE (x.atoms (owner, "_NET_WM_STATE").empty ());
}

constexpr DialogHints modalOfOneSize { true, true, true };

void runProgressWindow (MainWindowBench& b)
{
    // Its work lasts until the test has looked at the window.
    VorlProgressBar bar ("Firmware Update", [&b] (firmware::Progress&) { b.windowSeen.wait (testwait::generousMs); });
    bar.runModal ();
}

const WindowCase windowCases[] = {
    { "message dialog", modalOfOneSize,
      [] (MainWindowBench& b) { b.o.handleInformationScreen ("Warning", "No Racks Found", {}); } },
    { "question OK Cancel", modalOfOneSize,
      [] (MainWindowBench& b) { b.o.handleOkCancelScreen ("Warning", "Overwrite?", {}); } },
    { "unit rename", modalOfOneSize,
      [] (MainWindowBench&)
      {
          juce::String name;
          const juce::String none;
          NameDialog::launch ("Unit Rename", &name, &none, NameDialog::nameEntryMode, -1);
      } },
    { "USB scan info", modalOfOneSize,
      [] (MainWindowBench&)
      {
          juce::String text = "scan";
          const juce::String none;
          NameDialog::launch ("USB HID Scan Info", &text, &none, NameDialog::textViewMode, -1);
      } },
    { "firmware question", modalOfOneSize,
      [] (MainWindowBench&)
      {
          juce::String text = "Update?";
          const juce::String none;
          NameDialog::launch ("Firmware Update", &text, &none, NameDialog::firmwareQuestionMode, 4);
      } },
    { "firmware progress window", modalOfOneSize, runProgressWindow },
    { "framework alert window", modalOfOneSize,
      [] (MainWindowBench& b) { b.o.openUserManual (b.home.folder.getChildFile ("missing.pdf")); } },
    // The framework's own chooser is resized by its own corner, not by the
    // window manager: to the manager it has one size at a time.
    { "framework file chooser", modalOfOneSize,
      [] (MainWindowBench& b)
      {
          juce::FileChooser chooser ("Load - browse to load a file (.xml or old .txt format)", b.home.folder,
                                     "*.xml; *.txt", false);
          chooser.browseForFileToOpen ();
      } },
    { "Tosk audio router", modalOfOneSize,
      [] (MainWindowBench& b)
      {
          vrack::addRack (spec (UnitType::Tosk, "VOX", 6));
          b.scan ();
          scantest::chooseFromRackMenu (b.o, 0, ButtonPopupHandler::audioRouter);
      } },
    { "Mavn direct out controls", modalOfOneSize,
      [] (MainWindowBench& b)
      {
          vrack::addRack (spec (UnitType::Mavn, "CUTS", 5));
          b.scan ();
          scantest::chooseFromRackMenu (b.o, 0, ButtonPopupHandler::directOutCtrls);
      } },
    { "store match dialog", modalOfOneSize,
      [] (MainWindowBench& b)
      {
          // Two units of one model: which snapshot is whose is asked.
          vrack::addRack (spec (UnitType::Pilo, "A"));
          vrack::addRack (spec (UnitType::Pilo, "B"));
          b.scan ();
          const auto store = b.home.folder.getChildFile ("two.xml");
          b.o.handleSaveChoice (store);
          b.o.handleLoadChoice (true, store);
      } },
    // A pop-up menu is no window manager's: it says nothing.
    { "rack pop-up menu",
      {},
      [] (MainWindowBench& b)
      {
          vrack::addRack (spec (UnitType::Pilo, "EQ2", 3));
          b.scan ();
          ASSERT_EQ (b.o.rackList ().size (), 1u);
          shelltest::clickRackButton (b.o, 0, true); // the menu opens without blocking
          ASSERT_TRUE (shelltest::waitUntil ([&b] { return !b.responder.seen.empty (); }, "the menu opened"));
      } },
};

INSTANTIATE_TEST_SUITE_P (Windows, EveryWindow, ::testing::ValuesIn (windowCases),
                          [] (const auto& info) { return testnames::word (info.param.name); });

TEST (DialogWindows, TheApplicationsMainWindowOwnsEveryDialog)
{
    ManagerView x;
    ASSERT_NE (x.display, nullptr) << "no X display";
    shelltest::ScratchHome home;
    scantest::FreshRacks racks;
    auto window = OrvaneApplication::createMainWindow ("Orvane");
    auto* o = dynamic_cast<Orvane*> (window->getContentComponent ());
    ASSERT_NE (o, nullptr);
    o->stopTimer (orvane::scanStartTimer);
    ModalResponder responder (ModalResponder::Answer::ok, o);
    DialogHints seen;
    responder.onOpen = [&] (juce::Component& modal)
    {
        ASSERT_TRUE (testwait::waitUntil ([&] { return x.viewable (handleOf (modal)); }, "the dialog was mapped"));
        seen = x.hintsOf (handleOf (modal), handleOf (*window));
    };
    o->handleInformationScreen ("Warning", "No Racks Found", {});
    ASSERT_EQ (responder.seen.size (), 1u);
    EXPECT_EQ (seen, modalOfOneSize);
}

TEST (TopLevelWindows, AQuestionAskedFromAPanelBelongsToItAndStaysAboveIt)
{
    ManagerView x;
    ASSERT_NE (x.display, nullptr) << "no X display";
    shelltest::ScratchHome home;
    DesktopMainWindow main;

    // A modal panel, as the rack panels are.
    juce::DialogWindow::LaunchOptions options;
    auto* body = new juce::Component;
    body->setSize (420, 240);
    options.content.setOwned (body);
    options.dialogTitle = "Panel";
    options.useNativeTitleBar = true;
    options.resizable = false;
    juce::Component::SafePointer<juce::DialogWindow> panel (options.launchAsync ());
    ASSERT_NE (panel, nullptr);
    const auto panelWindow = handleOf (*panel);
    ASSERT_TRUE (testwait::waitUntil ([&] { return x.viewable (panelWindow); }, "the panel was mapped"));

    // The panel's question, once it is open.
    ::Window owner = 0;
    bool above = false;
    juce::MessageManager::callAsync (
        [&]
        {
            auto* question = dynamic_cast<juce::DialogWindow*> (juce::Component::getCurrentlyModalComponent ());
            ASSERT_NE (question, nullptr);
            const auto window = handleOf (*question);
            ASSERT_TRUE (testwait::waitUntil ([&] { return x.viewable (window); }, "the question was mapped"));
            XGetTransientForHint (x.display, window, &owner);
            // What the framework does at a click on the main window below
            // them (without the keyboard focus, which is the desktop's).
            juce::ModalComponentManager::getInstance ()->bringModalComponentsToFront (false);
            roundTrip ();
            above = x.above (window, panelWindow);
            auto* answer = dynamic_cast<NameDialog*> (question->getContentComponent ());
            ASSERT_NE (answer, nullptr);
            answer->buttonClicked (answer->okButton.get ());
        });
    juce::String text = "There are changes that have not been set, exit anyway ?";
    const juce::String none;
    EXPECT_EQ (NameDialog::launch ("Orvane Info", &text, &none, NameDialog::okCancelMode, -1), NameDialog::resultOk);
    if (panel != nullptr)
        panel->exitModalState (0);

    EXPECT_EQ (owner, panelWindow) << "the question is not the panel's";
    EXPECT_TRUE (above) << "the question went below the panel";
}

//==============================================================================
// A window manager hides, unmaps or moves a dialog for a moment.

struct MomentCase
{
    const char* name;
    bool iconic; // WM_STATE iconic meanwhile
    bool unmapped;
};

class DialogOfAMoment : public ::testing::TestWithParam<MomentCase>
{
};

TEST_P (DialogOfAMoment, EndsOnlyByItsButton)
{
    const auto& c = GetParam ();
    ManagerView x;
    ASSERT_NE (x.display, nullptr) << "no X display";
    shelltest::ScratchHome home;
    const DesktopMainWindow main;

    // What the manager does, once the dialog is open; then OK, if the dialog
    // is still open.
    bool stillOpen = false;
    juce::MessageManager::callAsync (
        [&]
        {
            juce::Component::SafePointer<juce::Component> dialog (juce::Component::getCurrentlyModalComponent ());
            ASSERT_NE (dialog, nullptr);
            const auto window = handleOf (*dialog);
            // The framework sends a window's bounds again at its first
            // drawing; a place given from outside before that is undone.
            ASSERT_TRUE (testwait::waitUntil ([&] { return x.viewable (window) && x.drawn (window); },
                                              "the dialog was mapped and drawn"));
            const auto place = dialog->getScreenPosition ();

            // As xmonad marks a new window before it shows it, or hides one.
            if (c.iconic)
                x.setState (window, orvane::iconicState);
            if (c.unmapped)
                XUnmapWindow (x.display, window);
            // The framework handles the configure event, looking at the
            // window's state then. (It sends the window's bounds again when
            // it makes a new drawing buffer, which can put the window back
            // where it was: it is moved again then.)
            const juce::Point<int> moved { place.x + 16, place.y + 8 };
            const auto moveThere = [&]
            {
                if (x.position (window) == moved)
                    return;
                XMoveWindow (x.display, window, moved.x, moved.y);
                XSync (x.display, False);
            };
            moveThere ();
            EXPECT_TRUE (testwait::waitUntil (
                [&]
                {
                    moveThere ();
                    return dialog == nullptr || dialog->getScreenPosition () == moved;
                },
                "the dialog was moved"));
            EXPECT_TRUE (shelltest::deliverPosted ());
            if (c.unmapped)
                XMapWindow (x.display, window);
            if (c.iconic)
                x.setState (window, orvane::normalState);
            XSync (x.display, False);
            EXPECT_TRUE (shelltest::deliverPosted ());

            stillOpen = dialog != nullptr && dialog->isCurrentlyModal ();
            if (!stillOpen)
                return;
            auto* body = dynamic_cast<NameDialog*> (
                static_cast<juce::DialogWindow*> (dialog.getComponent ())->getContentComponent ());
            ASSERT_NE (body, nullptr);
            body->buttonClicked (body->okButton.get ());
        });

    juce::String text = "Settings file damaged";
    const juce::String none;
    const int result = NameDialog::launch ("Warning", &text, &none, NameDialog::infoMode, -1);

    EXPECT_TRUE (stillOpen) << "the dialog ended by itself";
    EXPECT_EQ (result, NameDialog::resultOk);
}

const MomentCase momentCases[] = {
    { "iconic and moved, as xmonad shows a new window", true, false },
    { "hidden and shown again", true, true },
    { "unmapped and mapped again", false, true },
    { "moved", false, false },
};

INSTANTIATE_TEST_SUITE_P (Managers, DialogOfAMoment, ::testing::ValuesIn (momentCases),
                          [] (const auto& info) { return testnames::word (info.param.name); });
} // namespace
