// The main window's size follows the main component alone. Under a window
// manager a resize takes effect only once the manager has carried it out, and
// until then the server still reports the old size; the framework reads that
// back at any configure event (one of an OpenGL overlay's child window, say)
// and hands it to the window. The old size must neither reach the main
// component nor become the window's size limits.

#include "ShellTestSupport.h"
#include "app/Modes.h"
#include "app/Orvane.h"
#include "app/OrvaneApplication.h"
#include "platform/FixedWindowSize.h"
#include "platform/Platform.h"
#include "platform/WindowPrinting.h"
#include "platform/XTestDisplay.h"
#include "support/Waits.h"

#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

namespace
{
using orvane::WindowSize;
using shelltest::ScratchHome;

constexpr WindowSize small { 1334, 666 }, large { 2001, 999 }, other { 1500, 800 };

/** A connection of the test's own to the display the windows are on. */
struct TestDisplay : xtest::Connection
{
    /** Resizes the window behind the program's back: what the server tells
        the program of its window while a window manager has yet to carry out
        a resize, or what a window manager decides on its own. */
    void resize (Window window, WindowSize size)
    {
        XResizeWindow (display, window, (unsigned)size.width, (unsigned)size.height);
        XSync (display, False);
    }

    /** The minimum and maximum size the window manager is told, or nothing
        when either is missing. */
    std::optional<std::pair<WindowSize, WindowSize>> limits (Window window)
    {
        XSizeHints hints {};
        long supplied = 0;
        if (XGetWMNormalHints (display, window, &hints, &supplied) == 0
            || (hints.flags & (PMinSize | PMaxSize)) != (PMinSize | PMaxSize))
            return std::nullopt;
        return std::make_pair (WindowSize { hints.min_width, hints.min_height },
                               WindowSize { hints.max_width, hints.max_height });
    }
};

class MainWindowSize : public ::testing::Test
{
protected:
    void SetUp () override
    {
        ASSERT_NE (x.display, nullptr) << "no X display";
        window = OrvaneApplication::createMainWindow ("Orvane");
        o = dynamic_cast<Orvane*> (window->getContentComponent ());
        ASSERT_NE (o, nullptr);
        o->stopTimer (orvane::scanStartTimer);
        ASSERT_NE (window->getPeer (), nullptr);
        handle = (Window)(juce::pointer_sized_uint)window->getPeer ()->getNativeHandle ();
        // The framework sends the window's bounds once more at its first
        // drawing; a size set from outside before that would be undone.
        ASSERT_TRUE (testwait::waitUntil ([&] { return x.drawn (handle); }, "the main window was drawn"));
    }

    WindowSize content () const { return { o->getWidth (), o->getHeight () }; }

    /** The size the server told the window at its latest configure event,
        once the framework has read it. */
    ::testing::AssertionResult serverReported (WindowSize size)
    {
        return testwait::waitUntil (
            [&]
            {
                const auto bounds = window->getPeer ()->getBounds ();
                return bounds.getWidth () == size.width && bounds.getHeight () == size.height;
            },
            "the framework read the window's size back from the server");
    }

    /** The size limits the window manager is told, once everything the
        program asked of the server has been carried out (a pointer query is
        a round trip on the program's own connection). */
    std::optional<std::pair<WindowSize, WindowSize>> limits ()
    {
        juce::Desktop::getInstance ().getMainMouseSource ().getScreenPosition ();
        return x.limits (handle);
    }

    ScratchHome home;
    TestDisplay x;
    // As the application has it: the configure events that Xlib reads while
    // the program waits for a reply reach the window too.
    const orvane::platform::QueuedWindowEvents windowEvents;
    std::unique_ptr<OrvaneApplication::MainWindow> window;
    Orvane* o = nullptr;
    Window handle = 0;
};

TEST_F (MainWindowSize, TheSizeTheWindowHadBeforeGivenBackFromOutsideBringsItsLayoutBack)
{
    // On this display without a window manager the server carries each
    // resize out at once and tells the window. Another client then gives the
    // window the size it had before, as a window manager that keeps a window
    // as it is does: the click has no effect, whichever way it went.
    o->handleSizeChange (); // small to large
    ASSERT_EQ (content (), large);
    x.resize (handle, small);
    ASSERT_TRUE (serverReported (small));
    EXPECT_EQ (content (), small);
    EXPECT_FALSE (o->largeLayout ());
    EXPECT_EQ (limits (), std::make_pair (small, small));

    o->handleSizeChange (); // small to large
    ASSERT_TRUE (serverReported (large));
    o->handleSizeChange (); // large to small
    ASSERT_EQ (content (), small);
    x.resize (handle, large);
    ASSERT_TRUE (serverReported (large));
    EXPECT_EQ (content (), large);
    EXPECT_TRUE (o->largeLayout ());
    EXPECT_EQ (limits (), std::make_pair (large, large));
}

TEST_F (MainWindowSize, AnyOtherSizeFromOutsideReachesTheMainComponent)
{
    // A size no request of the program's left behind: a window manager's own.
    o->handleSizeChange ();
    ASSERT_EQ (content (), large);
    x.resize (handle, other);
    ASSERT_TRUE (serverReported (other));
    EXPECT_EQ (content (), other);
    EXPECT_TRUE (o->largeLayout ()); // a size up to the large one changes no layout
    EXPECT_EQ (limits (), std::make_pair (other, other));
}

TEST (MainWindowStart, TheSizeLimitsAreOnTheWindowBeforeItIsFirstShown)
{
    // Window managers that tile decide when they first map a window whether
    // it floats, and float one whose limits give it a single size.
    ScratchHome home;
    TestDisplay x;
    ASSERT_NE (x.display, nullptr) << "no X display";
    auto window = OrvaneApplication::buildMainWindow ("Orvane");
    auto* o = dynamic_cast<Orvane*> (window->getContentComponent ());
    ASSERT_NE (o, nullptr);
    o->stopTimer (orvane::scanStartTimer);
    ASSERT_NE (window->getPeer (), nullptr);
    EXPECT_FALSE (window->isVisible ());
    const auto handle = (Window)(juce::pointer_sized_uint)window->getPeer ()->getNativeHandle ();
    XWindowAttributes attributes {};
    ASSERT_NE (XGetWindowAttributes (x.display, handle, &attributes), 0);
    EXPECT_EQ (attributes.map_state, IsUnmapped);
    juce::Desktop::getInstance ().getMainMouseSource ().getScreenPosition (); // a round trip: all sent is handled
    EXPECT_EQ (x.limits (handle), std::make_pair (small, small));
}
} // namespace
