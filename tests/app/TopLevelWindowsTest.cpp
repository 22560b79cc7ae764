// Every window the program opens besides the main window tells the window
// manager, before it is mapped, that it is a dialog of the window it was
// opened from: modal where it is, of one size where it cannot be resized.
// Tiling window managers read exactly that to float a window at its own size
// above the window it belongs to; without it they tiled the dialogs behind
// the floating main window. A dialog that a window manager hides, unmaps or
// moves for a moment goes on until its own buttons end it: the framework
// used to end the modal loop of a window it found iconic. And once a window
// is on the screen, the program never asks for another place for it: the
// framework sent the place it had last read with every change of bounds and
// every new drawing buffer, which window managers that take it as the
// window's own place (or add their frame to it) turned into a move.

#include "ScanTestSupport.h"
#include "XTestDisplay.h"
#include "app/NameDialog.h"
#include "app/OrvaneApplication.h"
#include "app/buttonPopupHandler.h"
#include "firmware/ProgressBar.h"
#include "platform/DialogHints.h"
#include "platform/Platform.h"
#include "platform/WindowRequests.h"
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

void PrintTo (MoveResizeSent sent, std::ostream* out)
{
    *out << (sent == MoveResizeSent::sizeAlone ? "size alone" : "as asked");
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

struct MoveResizeCase
{
    const char* name;
    NativeWindow window;
    bool draggedElsewhere;
    orvane::MoveResizeSent sent;
};

class MoveResizeRule : public ::testing::TestWithParam<MoveResizeCase>
{
};

TEST_P (MoveResizeRule, Case)
{
    const auto& c = GetParam ();
    EXPECT_EQ (orvane::moveResizeSent (c.window, c.draggedElsewhere), c.sent);
}

NativeWindow shown (NativeWindow w)
{
    w.shown = true;
    return w;
}

constexpr auto sizeAlone = orvane::MoveResizeSent::sizeAlone, asAsked = orvane::MoveResizeSent::asAsked;

const MoveResizeCase moveResizeCases[] = {
    { "dialog on the screen", shown (window (true, false, false, false, true)), false, sizeAlone },
    { "resizable dialog on the screen (the framework's file chooser)", shown (window (true, false, false, true, true)),
      false, sizeAlone },
    { "main window on the screen", shown (window (true, true, false, false, false)), false, sizeAlone },
    // Where a dialog first opens is the program's to say.
    { "dialog not shown yet", window (true, false, false, false, true), false, asAsked },
    { "main window not shown yet", window (true, true, false, false, false), false, asAsked },
    { "dialog a person drags elsewhere by its body", shown (window (true, false, false, false, true)), true, asAsked },
    // No window manager places these.
    { "pop-up menu", shown (window (true, false, true, false, true)), false, asAsked },
    { "child window of a component (OpenGL)", shown (window (false, false, false, false, false)), false, asAsked },
};

INSTANTIATE_TEST_SUITE_P (Windows, MoveResizeRule, ::testing::ValuesIn (moveResizeCases),
                          [] (const auto& info) { return testnames::word (info.param.name); });

struct OwnerCase
{
    const char* name;
    std::vector<unsigned long> modalFromTop; // the dialog itself is window 7; the main window 1
    unsigned long owner;
};

class DialogOwnerRule : public ::testing::TestWithParam<OwnerCase>
{
};

TEST_P (DialogOwnerRule, Case)
{
    const auto& c = GetParam ();
    EXPECT_EQ (orvane::dialogOwner (7, c.modalFromTop, 1), c.owner);
}

const OwnerCase ownerCases[] = {
    { "no modal window: the main window", {}, 1 },
    { "itself alone modal (it enters its modal state first): the main window", { 7 }, 1 },
    { "opened from a panel: the panel", { 7, 5 }, 5 },
    { "opened from a panel's question: the question", { 7, 6, 5 }, 6 },
    { "not yet modal, opened from a panel: the panel", { 5 }, 5 },
};

INSTANTIATE_TEST_SUITE_P (Dialogs, DialogOwnerRule, ::testing::ValuesIn (ownerCases),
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

    /** The window's size as the server has it. */
    std::pair<int, int> size (::Window window)
    {
        ::Window root = 0;
        int x = 0, y = 0;
        unsigned width = 0, height = 0, border = 0, depth = 0;
        XGetGeometry (display, window, &root, &x, &y, &width, &height, &border, &depth);
        return { (int)width, (int)height };
    }

    /** Whether `window` is stacked above `other` (both children of the root
        window: no window manager frames them here). */
    bool above (::Window window, ::Window other)
    {
        ::Window root = 0, parent = 0;
        ::Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree (display, DefaultRootWindow (display), &root, &parent, &children, &count) == 0)
            return false;
        int windowAt = -1, otherAt = -1; // bottom first
        for (unsigned i = 0; i < count; ++i)
        {
            if (children[i] == window)
                windowAt = (int)i;
            if (children[i] == other)
                otherAt = (int)i;
        }
        if (children != nullptr)
            XFree (children);
        return windowAt >= 0 && otherAt >= 0 && windowAt > otherAt;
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
    const orvane::platform::TopLevelWindows windows { window };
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
// Once on the screen, a window stays where the window manager or the user
// puts it. Here no window manager runs: the server carries out every request
// of the program at once, so a request with a place would move the window.

/** Everything the program asked of the server so far has been carried out:
    a round trip on the framework's connection. */
void roundTrip () { juce::Desktop::getInstance ().getMainMouseSource ().getScreenPosition (); }

/** A window of the program's other than the main window, as a rack panel is. */
struct OtherWindow : juce::DocumentWindow
{
    OtherWindow ()
        : DocumentWindow ("Panel", juce::Colours::lightgrey, 0)
    {
        setUsingNativeTitleBar (true);
        setSize (420, 240);
    }
};

/** Shows the window, waits until it is mapped and drawn (the framework sends
    its bounds again at its first drawing) and moves it from outside, as a
    window manager or a person does, until the framework has read it there.
    Returns the place it was moved to. */
juce::Point<int> shownAndMoved (ManagerView& x, juce::Component& window)
{
    window.setVisible (true);
    const auto handle = handleOf (window);
    EXPECT_TRUE (testwait::waitUntil ([&] { return x.viewable (handle); }, "the window was mapped"));
    window.repaint ();
    window.getPeer ()->performAnyPendingRepaintsNow ();
    const auto place = x.position (handle);
    const juce::Point<int> moved { place.x + 37, place.y + 23 };
    XMoveWindow (x.display, handle, moved.x, moved.y);
    XSync (x.display, False);
    EXPECT_TRUE (testwait::waitUntil ([&] { return window.getScreenPosition () == moved; },
                                      "the framework read the window's new place"));
    return moved;
}

struct PlaceCase
{
    const char* name;
    bool mainWindow;
    bool newSize; // a new size with the place the framework read before the move; else only that place
};

class WindowOnTheScreen : public ::testing::TestWithParam<PlaceCase>
{
};

TEST_P (WindowOnTheScreen, StaysWhereItWasMoved)
{
    const auto& c = GetParam ();
    ManagerView x;
    ASSERT_NE (x.display, nullptr) << "no X display";
    DesktopMainWindow main;
    OtherWindow other;
    juce::Component& window = c.mainWindow ? static_cast<juce::Component&> (main.window) : other;
    const auto placeBefore = window.getScreenPosition ();
    const auto moved = shownAndMoved (x, window);
    const auto handle = handleOf (window);
    const auto sizeBefore = x.size (handle);

    if (c.newSize)
        window.setBounds (placeBefore.x, placeBefore.y, window.getWidth () + 40, window.getHeight () + 20);
    else
        window.setTopLeftPosition (placeBefore);
    roundTrip ();

    EXPECT_EQ (x.position (handle), moved);
    const std::pair<int, int> sizeAfter { sizeBefore.first + 40, sizeBefore.second + 20 };
    EXPECT_EQ (x.size (handle), c.newSize ? sizeAfter : sizeBefore);
}

const PlaceCase placeCases[] = {
    { "panel asked for a place", false, false },
    { "panel resized with the place read before", false, true },
    { "main window asked for a place", true, false },
    { "main window resized with the place read before (Size)", true, true },
};

INSTANTIATE_TEST_SUITE_P (Requests, WindowOnTheScreen, ::testing::ValuesIn (placeCases),
                          [] (const auto& info) { return testnames::word (info.param.name); });

TEST (TopLevelWindows, AWindowGoesWhereTheProgramPutsItUntilItIsShown)
{
    ManagerView x;
    ASSERT_NE (x.display, nullptr) << "no X display";
    DesktopMainWindow main;
    OtherWindow other;
    other.addToDesktop ();
    other.setTopLeftPosition (120, 140);
    other.setVisible (true);
    const auto handle = handleOf (other);
    ASSERT_TRUE (testwait::waitUntil ([&] { return x.viewable (handle) && x.drawn (handle); },
                                      "the window was mapped and drawn"));
    EXPECT_EQ (x.position (handle), juce::Point<int> (120, 140));

    other.setTopLeftPosition (300, 320);
    roundTrip ();
    EXPECT_EQ (x.position (handle), juce::Point<int> (120, 140));

    // Hidden, it goes where the program puts it again.
    other.setVisible (false);
    other.setTopLeftPosition (500, 420);
    other.setVisible (true);
    ASSERT_TRUE (testwait::waitUntil ([&] { return x.viewable (handle); }, "the window was mapped again"));
    EXPECT_EQ (x.position (handle), juce::Point<int> (500, 420));
}

TEST (TopLevelWindows, AWindowAPersonDragsThroughTheProgramMoves)
{
    // A window of the framework's without the window manager's title bar
    // (its file chooser, an alert window) moves with a drag on its own title
    // bar or body: the person moves it through the program.
    ManagerView x;
    ASSERT_NE (x.display, nullptr) << "no X display";
    DesktopMainWindow main;
    juce::DocumentWindow window ("Load", juce::Colours::lightgrey, 0);
    window.setSize (420, 240);
    const auto moved = shownAndMoved (x, window);
    const auto handle = handleOf (window);
    auto* peer = window.getPeer ();
    ASSERT_NE (peer, nullptr);

    // Its title bar pressed, dragged and let go.
    const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    const auto mouse = juce::MouseInputSource::InputSourceType::mouse;
    const auto time = juce::Time::currentTimeMillis ();
    peer->handleMouseEvent (mouse, { 100.0f, 10.0f }, left, 1.0f, 0.0f, time);
    peer->handleMouseEvent (mouse, { 160.0f, 50.0f }, left, 1.0f, 0.0f, time + 50);
    peer->handleMouseEvent (mouse, { 160.0f, 50.0f }, juce::ModifierKeys (), 1.0f, 0.0f, time + 100);
    roundTrip ();

    // Where the drag took it (the framework reckons a drag from the pointer's
    // place on the screen, which a test leaves alone: not exactly 60, 40).
    EXPECT_NE (window.getScreenPosition (), moved);
    EXPECT_EQ (x.position (handle), window.getScreenPosition ());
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
