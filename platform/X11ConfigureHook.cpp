#include "platform/X11ConfigureHook.h"

#include <X11/Xlib.h>
#include <X11/Xlibint.h>
#include <mutex>

namespace orvane::platform::x11
{
namespace
{
using WireToEvent = Bool (*) (Display*, XEvent*, xEvent*);

// Touched under the display's lock (installing, removing, Xlib's calls of
// the hook) and under its own lock as well, so a reader of `followed` never
// sees half of a change.
struct Follower
{
    std::mutex lock;
    Display* display = nullptr;
    WireToEvent previous = nullptr; // Xlib's own conversion
    ::Window window = 0;
    std::function<void (const ConfigureSeen&)> seen;
};

Follower& follower ()
{
    static Follower f; // lives as long as the process: Xlib may call the hook at any time until it is removed
    return f;
}

Bool convertConfigure (Display* display, XEvent* event, xEvent* wire)
{
    auto& f = follower ();
    const WireToEvent previous = f.previous; // set before this was installed, kept until after it was removed
    const Bool queued = previous != nullptr ? previous (display, event, wire) : False;
    if (queued && event->type == ConfigureNotify)
    {
        const std::lock_guard<std::mutex> guard (f.lock);
        if (f.seen && event->xconfigure.window == f.window)
            f.seen ({ event->xconfigure.serial, event->xconfigure.width, event->xconfigure.height,
                      event->xconfigure.send_event != False });
    }
    return queued;
}
} // namespace

void followConfigures (_XDisplay* display, unsigned long window, std::function<void (const ConfigureSeen&)> seen)
{
    auto& f = follower ();
    {
        const std::lock_guard<std::mutex> guard (f.lock);
        f.window = window;
        f.seen = std::move (seen);
    }
    if (f.display != display)
    {
        if (f.display != nullptr)
            XESetWireToEvent (f.display, ConfigureNotify, f.previous);
        f.previous = XESetWireToEvent (display, ConfigureNotify, convertConfigure);
        f.display = display;
    }
}

void stopFollowingConfigures (_XDisplay* display, unsigned long window)
{
    auto& f = follower ();
    if (f.display != display || display == nullptr || f.window != window)
        return;
    XESetWireToEvent (display, ConfigureNotify, f.previous);
    f.display = nullptr;
    const std::lock_guard<std::mutex> guard (f.lock);
    f.seen = nullptr;
    f.window = 0;
}

unsigned long nextRequest (_XDisplay* display) { return XNextRequest (display); }
} // namespace orvane::platform::x11
