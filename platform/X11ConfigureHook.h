#pragma once

// The configure events of one window, as Xlib reads them off the program's
// connection to the X server: each with the number of the last request of
// that connection the server had handled when it sent the event, and the size
// it gives the window. Xlib reads events whenever anything waits on the
// connection (the framework's event loop, a reply to any request, the OpenGL
// driver), so an event is seen here before the framework handles it, and
// before any geometry that the framework reads back after it.
//
// Kept apart from framework headers: Xlib's extension interface, which this
// uses, defines macros that collide with the framework's names.

#include <functional>

struct _XDisplay;

namespace orvane::platform::x11
{
struct ConfigureSeen
{
    unsigned long after = 0; // the last request handled when the event was sent
    int width = 0, height = 0;
    bool synthetic = false; // sent by another client (a window manager)
};

/** From now on `seen` runs for every configure event of `window` (not of its
    child windows) that Xlib reads on `display`, on the thread that reads it,
    with Xlib's lock held: it must not call Xlib. One window at a time;
    following another replaces it. Call with the display locked. */
void followConfigures (_XDisplay* display, unsigned long window, std::function<void (const ConfigureSeen&)> seen);

/** Stops following `window` (nothing when another window is followed now);
    `seen` is not called after this returns. Call with the display locked. */
void stopFollowingConfigures (_XDisplay* display, unsigned long window);

/** The number the next request on `display` will have. */
unsigned long nextRequest (_XDisplay* display);
} // namespace orvane::platform::x11
