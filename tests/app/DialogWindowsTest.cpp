// Every window the program opens besides the main window tells the window
// manager, before it is mapped, that it is a dialog of the main window:
// modal where it is, of one size where it cannot be resized. Tiling window
// managers read exactly that to float a window at its own size above the
// window it belongs to; without it they tiled the dialogs behind the
// floating main window. And a dialog that a window manager hides, unmaps or
// moves for a moment goes on until its own buttons end it: the framework
// used to end the modal loop of a window it found iconic.

#include "ScanTestSupport.h"
#include "XTestDisplay.h"
#include "app/DialogHints.h"
#include "app/NameDialog.h"
#include "app/OrvaneApplication.h"
#include "app/Platform.h"
#include "app/buttonPopupHandler.h"
#include "firmware/ProgressBar.h"
#include "support/TestNames.h"

#include <X11/Xatom.h>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace orvane
{
void PrintTo (const DialogHints& h, std::ostream* out)
{
    *out << (h.dialog ? "dialog" : "no dialog") << (h.modal ? ", modal" : "") << (h.fixedSize ? ", one size" : "");
}
} // namespace orvane

namespace
{
using orvane::DialogHints;
using orvane::NativeWindow;
using orvane::SizeHints;
using scantest::ScanBench;
using scantest::spec;
using shelltest::ModalResponder;
using vrack::UnitType;

//==============================================================================
// The rules, without a window.

struct HintCase
{
    const char* name;
    NativeWindow window;
    DialogHints hints;
    long iconicReadAs; // WM_STATE iconic, as the framework reads it
};

class DialogHintsRule : public ::testing::TestWithParam<HintCase>
{
};

TEST_P (DialogHintsRule, Case)
{
    const auto& c = GetParam ();
    EXPECT_EQ (orvane::dialogHintsFor (c.window), c.hints);
    EXPECT_EQ (orvane::stateAsRead (c.window, orvane::iconicState), c.iconicReadAs);
    EXPECT_EQ (orvane::stateAsRead (c.window, orvane::normalState), orvane::normalState);
}

NativeWindow window (bool ofComponent, bool mainWindow, bool unmanaged, bool resizable, bool modal)
{
    return { ofComponent, mainWindow, unmanaged, resizable, modal };
}

constexpr auto iconic = orvane::iconicState, normal = orvane::normalState;

const HintCase hintCases[] = {
    { "modal dialog of one size", window (true, false, false, false, true), { true, true, true }, normal },
    { "modal resizable dialog (the framework's file chooser)",
      window (true, false, false, true, true),
      { true, true, false },
      normal },
    { "dialog not modal", window (true, false, false, false, false), { true, false, true }, normal },
    // The main window keeps what it says of itself, and can be minimised.
    { "main window", window (true, true, false, false, false), {}, iconic },
    { "pop-up menu, which no window manager sees", window (true, false, true, false, true), {}, iconic },
    { "child window of a component (OpenGL)", window (false, false, false, false, false), {}, iconic },
};

INSTANTIATE_TEST_SUITE_P (Windows, DialogHintsRule, ::testing::ValuesIn (hintCases),
                          [] (const auto& info) { return testnames::word (info.param.name); });

struct SizeCase
{
    const char* name;
    SizeHints written;
    SizeHints sent;
};

class FixedSizeHints : public ::testing::TestWithParam<SizeCase>
{
};

TEST_P (FixedSizeHints, Case)
{
    const auto& c = GetParam ();
    const auto sent = orvane::withFixedSize (c.written, 350, 180); // the window's size now
    EXPECT_EQ (sent.flags, c.sent.flags);
    EXPECT_EQ (sent.width, c.sent.width);
    EXPECT_EQ (sent.height, c.sent.height);
    EXPECT_EQ (std::vector<int> ({ sent.minWidth, sent.minHeight, sent.maxWidth, sent.maxHeight }),
               std::vector<int> ({ c.sent.minWidth, c.sent.minHeight, c.sent.maxWidth, c.sent.maxHeight }));
}

constexpr long userPosition = 1L << 0; // USPosition, passed on as it is
constexpr long sizes = SizeHints::minSize | SizeHints::maxSize;

const SizeCase sizeCases[] = {
    // What the framework writes at every move or resize.
    { "position and size, as the framework writes them",
      { userPosition | SizeHints::userSize, 352, 208 },
      { userPosition | SizeHints::userSize | sizes, 352, 208, 352, 208, 352, 208 } },
    { "a size the program gives",
      { SizeHints::programSize, 200, 156 },
      { SizeHints::programSize | sizes, 200, 156, 200, 156, 200, 156 } },
    { "no size: the window's own", { userPosition }, { userPosition | sizes, 0, 0, 350, 180, 350, 180 } },
    { "the framework's own limits are kept", { sizes, 0, 0, 836, 428, 836, 428 }, { sizes, 0, 0, 836, 428, 836, 428 } },
};

INSTANTIATE_TEST_SUITE_P (Hints, FixedSizeHints, ::testing::ValuesIn (sizeCases),
                          [] (const auto& info) { return testnames::word (info.param.name); });

//==============================================================================
// On the X server, as a window manager reads it.

::Window handleOf (juce::Component& window)
{
    auto* peer = window.getPeer ();
    return peer != nullptr ? (::Window) (juce::pointer_sized_uint)peer->getNativeHandle () : 0;
}

/** A connection of the test's own, which sees the windows as a window
    manager does. */
struct ManagerView : xtest::Connection
{
    Atom atom (const char* name) { return XInternAtom (display, name, False); }

    std::vector<Atom> atoms (::Window window, const char* property)
    {
        std::vector<Atom> list;
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty (display, window, atom (property), 0, 64, False, XA_ATOM, &type, &format, &count, &after,
                                &data)
                == Success
            && data != nullptr && format == 32)
            for (unsigned long i = 0; i < count; ++i)
                list.push_back (reinterpret_cast<const Atom*> (data)[i]);
        if (data != nullptr)
            XFree (data);
        return list;
    }

    /** What the window says of itself, read as a window manager reads it:
        a dialog when it is transient for `owner` and of the dialog type. */
    DialogHints hintsOf (::Window window, ::Window owner)
    {
        DialogHints seen;
        ::Window transientFor = 0;
        const auto types = atoms (window, "_NET_WM_WINDOW_TYPE");
        seen.dialog = XGetTransientForHint (display, window, &transientFor) != 0 && transientFor == owner
            && types == std::vector<Atom> { atom ("_NET_WM_WINDOW_TYPE_DIALOG") };
        const auto states = atoms (window, "_NET_WM_STATE");
        seen.modal = std::find (states.begin (), states.end (), atom ("_NET_WM_STATE_MODAL")) != states.end ();

        XSizeHints hints {};
        long supplied = 0;
        ::Window root = 0;
        int x = 0, y = 0;
        unsigned width = 0, height = 0, border = 0, depth = 0;
        seen.fixedSize = XGetWMNormalHints (display, window, &hints, &supplied) != 0
            && (hints.flags & (PMinSize | PMaxSize)) == (PMinSize | PMaxSize)
            && XGetGeometry (display, window, &root, &x, &y, &width, &height, &border, &depth) != 0
            && hints.min_width == (int)width && hints.max_width == (int)width && hints.min_height == (int)height
            && hints.max_height == (int)height;
        return seen;
    }

    /** The window's top-left corner on the screen, as the server has it. */
    juce::Point<int> position (::Window window)
    {
        ::Window child = 0;
        int x = 0, y = 0;
        XTranslateCoordinates (display, window, DefaultRootWindow (display), 0, 0, &x, &y, &child);
        return { x, y };
    }

    /** What a window manager does to a window: sets its WM_STATE. */
    void setState (::Window window, long state)
    {
        const long value[2] = { state, None };
        XChangeProperty (display, window, atom ("WM_STATE"), atom ("WM_STATE"), 32, PropModeReplace,
                         reinterpret_cast<const unsigned char*> (value), 2);
        XSync (display, False);
    }
};

/** A main window on the desktop (holding `content`, when given), whose
    dialogs are its dialogs, as the application has it. */
struct DesktopMainWindow
{
    explicit DesktopMainWindow (juce::Component* content = nullptr)
    {
        if (content != nullptr)
            window.setContentNonOwned (content, true);
        else
            window.setSize (1334, 666);
        window.setVisible (true);
    }

    ~DesktopMainWindow () { window.clearContentComponent (); }

    // As the application has it: the events that Xlib reads while the
    // program waits for a reply reach their windows too.
    const orvane::platform::QueuedWindowEvents windowEvents;
    juce::DocumentWindow window { "Orvane", juce::Colours::lightgrey, 0 };
    // Made before the window is first shown, as the application's main
    // window makes it.
    const orvane::platform::DialogWindows dialogs { window };
};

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
