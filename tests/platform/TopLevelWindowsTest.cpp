// Once a window is on the screen, the program never asks for another place
// for it: the framework sent the place it had last read with every change of
// bounds and every new drawing buffer, which window managers that take it as
// the window's own place (or add their frame to it) turned into a move. Here
// no window manager runs: the server carries out every request of the
// program at once, so a request with a place would move the window.

#include "WindowTestSupport.h"
#include "support/TestNames.h"
#include "support/Waits.h"

#include <gtest/gtest.h>

namespace
{
using windowtest::DesktopMainWindow;
using windowtest::handleOf;
using windowtest::ManagerView;
using windowtest::roundTrip;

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
} // namespace
