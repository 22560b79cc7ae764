#pragma once

// A connection of a test's own to the display the program's windows are on,
// which sees them as a window manager or another client does. Includes
// Xlib, whose macros (None, Status, Bool ...) reach every file after it: a
// test file that includes this is compiled on its own (tests/CMakeLists.txt).

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace xtest
{
struct Connection
{
    Connection () { display = XOpenDisplay (nullptr); }
    ~Connection ()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    Connection (const Connection&) = delete;
    Connection& operator= (const Connection&) = delete;

    /** The window is mapped and viewable: everything the program asked of
        the server before it mapped the window has been carried out. */
    bool viewable (Window window)
    {
        XWindowAttributes attributes {};
        return XGetWindowAttributes (display, window, &attributes) != 0 && attributes.map_state == IsViewable;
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
} // namespace xtest
