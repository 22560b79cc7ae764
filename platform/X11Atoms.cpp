// Window-manager atoms for desktops without a window manager.
//
// The framework looks its window-manager atoms up once, when it connects to
// the X server, asking only for atoms that already exist, and later reads
// window properties with them without checking. On an X server where no
// window manager runs (a bare Xvfb, a kiosk session) "WM_STATE" has never
// been created, so the first dialog ends the process with a BadAtom error.
// Creating the atoms first makes such a server behave like any desktop. The
// connection stays open so the server does not reset (and forget the atoms)
// between this and the framework's own connection.
//
// Kept apart from framework headers: Xlib's macros collide with its names.

#include <X11/Xlib.h>

namespace orvane::platform
{
void ensureWindowManagerAtoms ()
{
    static Display* keepAlive = nullptr;
    if (keepAlive != nullptr)
        return;
    keepAlive = XOpenDisplay (nullptr);
    if (keepAlive == nullptr)
        return; // no X server: nothing to prepare

    const char* names[] = { "WM_STATE", "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "WM_CHANGE_STATE" };
    for (const char* name : names)
        XInternAtom (keepAlive, name, False);
    XSync (keepAlive, False);
}

namespace
{
// Runs before main, so before the framework opens its connection.
struct Prepare
{
    Prepare () { ensureWindowManagerAtoms (); }
} prepareAtStart;
} // namespace
} // namespace orvane::platform
