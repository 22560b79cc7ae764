// A GUI test process handles X errors as the application does: a request on
// a window that no longer exists (another client's, or one of ours just
// destroyed) is passed over; it never ends the process.

#include <X11/Xlib.h>
#include <gtest/gtest.h>

TEST (XErrors, ARequestOnAWindowThatIsGoneDoesNotEndTheProcess)
{
    Display* const display = XOpenDisplay (nullptr);
    ASSERT_NE (display, nullptr) << "no X display";
    const Window gone = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow (display, gone);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    EXPECT_EQ (XQueryTree (display, gone, &root, &parent, &children, &count), 0);
    XSync (display, False); // the error has been handled by now
    if (children != nullptr)
        XFree (children);
    XCloseDisplay (display);
    SUCCEED () << "still running";
}
