// The main window's size follows the main component alone. Under a window
// manager a resize takes effect only once the manager has carried it out, and
// until then the server still reports the old size; the framework reads that
// back at any configure event (one of an OpenGL overlay's child window, say)
// and hands it to the window. The old size must neither reach the main
// component nor become the window's size limits.

#include "ShellTestSupport.h"
#include "app/FixedWindowSize.h"
#include "app/Modes.h"
#include "app/Orvane.h"
#include "app/OrvaneApplication.h"
#include "app/Platform.h"
#include "support/TestNames.h"
#include "support/Waits.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

namespace orvane
{
void PrintTo (const WindowSize& size, std::ostream* out) { *out << size.width << "x" << size.height; }
} // namespace orvane

namespace
{
using orvane::FixedWindowSize;
using orvane::WindowSize;
using shelltest::ScratchHome;

constexpr WindowSize small { 1334, 666 }, large { 2001, 999 }, other { 1500, 800 };

struct Ask
{
    WindowSize size, current;
};

struct TakesCase
{
    const char* name;
    std::vector<Ask> asks;
    WindowSize reported;
    bool taken;
    WindowSize held;
};

class FixedWindowSizeTakes : public ::testing::TestWithParam<TakesCase>
{
};

TEST_P (FixedWindowSizeTakes, Case)
{
    const auto& c = GetParam ();
    FixedWindowSize size;
    for (const auto& ask : c.asks)
        size.ask (ask.size, ask.current);
    EXPECT_EQ (size.takes (c.reported), c.taken);
    EXPECT_EQ (size.held (), c.held);
}

const TakesCase takesCases[] = {
    { "before any request any size", {}, small, true, {} },
    { "small to large, the old size read back", { { large, small } }, small, false, large },
    { "small to large, the new size", { { large, small } }, large, true, large },
    { "small to large, a size the window manager chose", { { large, small } }, other, true, large },
    { "large to small, the old size read back", { { small, large } }, large, false, small },
    { "the latest request counts", { { large, small }, { small, large } }, large, false, small },
    { "back to the size before, asked for", { { large, small }, { small, large } }, small, true, small },
    // The window took a size of its own and the content followed it: no
    // request went out, so no old size can come back late.
    { "the content followed the window", { { large, small }, { other, other } }, small, true, other },
};

INSTANTIATE_TEST_SUITE_P (Sizes, FixedWindowSizeTakes, ::testing::ValuesIn (takesCases),
                          [] (const auto& info) { return testnames::word (info.param.name); });

/** A connection of the test's own to the display the windows are on. */
struct TestDisplay
{
    TestDisplay () { display = XOpenDisplay (nullptr); }
    ~TestDisplay ()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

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

    /** Whether the window shows anything drawn: its top-left pixel is no
        longer the black of a window never drawn. */
    bool drawn (Window window)
    {
        XImage* image = XGetImage (display, window, 4, 4, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr)
            return false;
        const bool any = XGetPixel (image, 0, 0) != 0;
        XDestroyImage (image);
        return any;
    }

    Display* display = nullptr;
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

TEST_F (MainWindowSize, TheOldSizeReadBackBeforeTheWindowManagerResizedChangesNothing)
{
    // Small to large; on this display without a window manager the server
    // resizes the window at once. Then it reports the old size, as it does
    // under a window manager until the manager has carried out the resize.
    o->handleSizeChange ();
    ASSERT_EQ (content (), large);
    x.resize (handle, small);
    ASSERT_TRUE (serverReported (small));
    EXPECT_EQ (content (), large);
    EXPECT_TRUE (o->largeLayout ());
    EXPECT_EQ (limits (), std::make_pair (large, large));

    // The manager's resize arrives: the window has the main component's size.
    x.resize (handle, large);
    ASSERT_TRUE (serverReported (large));
    EXPECT_EQ (content (), large);
    EXPECT_TRUE (o->largeLayout ());

    // Large to small, and the old, large size read back.
    o->handleSizeChange ();
    ASSERT_EQ (content (), small);
    x.resize (handle, large);
    ASSERT_TRUE (serverReported (large));
    EXPECT_EQ (content (), small);
    EXPECT_FALSE (o->largeLayout ());
    EXPECT_EQ (limits (), std::make_pair (small, small));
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
} // namespace
