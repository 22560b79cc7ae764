// A window manager that refuses every resize, for the end-to-end tests.
//
// It maps every window that asks to be mapped, as it asked, and lets a
// window that is not mapped yet configure itself freely. Once a window is
// mapped, it refuses every change of its size or position: the window keeps
// its geometry, and, as ICCCM 4.1.5 asks of a window manager that does not
// carry out a configure request, the window receives a synthetic
// ConfigureNotify that tells it where it is and how large. It neither
// reparents nor decorates.
//
//   orvane_refusing_wm
//
// Runs until the X server goes away. Says that it runs the way EWMH window
// managers do (_NET_SUPPORTING_WM_CHECK on the root window), so a script can
// wait for it as for any other.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdio>
#include <initializer_list>

namespace
{
bool anotherManager = false;

int noteRedirectRefused (Display*, XErrorEvent* error)
{
    if (error->error_code == BadAccess)
        anotherManager = true;
    return 0;
}

// Windows go away all the time (menus, dialogs): an error about one that is
// gone is no reason to stop.
int passOver (Display*, XErrorEvent*) { return 0; }

void announce (Display* display, Window root)
{
    const Window check = XCreateSimpleWindow (display, root, -10, -10, 1, 1, 0, 0, 0);
    const Atom supporting = XInternAtom (display, "_NET_SUPPORTING_WM_CHECK", False);
    const Atom name = XInternAtom (display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom (display, "UTF8_STRING", False);
    for (Window w : { root, check })
        XChangeProperty (display, w, supporting, XA_WINDOW, 32, PropModeReplace,
                         reinterpret_cast<const unsigned char*> (&check), 1);
    const char title[] = "refusing";
    XChangeProperty (display, check, name, utf8, 8, PropModeReplace, reinterpret_cast<const unsigned char*> (title),
                     sizeof (title) - 1);
}

void refuse (Display* display, const XConfigureRequestEvent& request)
{
    XWindowAttributes now;
    if (XGetWindowAttributes (display, request.window, &now) == 0)
        return;
    if (now.map_state == IsUnmapped)
    {
        // Not managed yet: the window sets its own first geometry.
        XWindowChanges changes {};
        changes.x = request.x;
        changes.y = request.y;
        changes.width = request.width;
        changes.height = request.height;
        changes.border_width = request.border_width;
        changes.sibling = request.above;
        changes.stack_mode = request.detail;
        XConfigureWindow (display, request.window, (unsigned)request.value_mask, &changes);
        return;
    }
    // Mapped: nothing changes, and the window is told so. Coordinates are
    // the root window's (the window is a child of the root: no frame).
    XEvent reply {};
    reply.xconfigure.type = ConfigureNotify;
    reply.xconfigure.display = display;
    reply.xconfigure.event = request.window;
    reply.xconfigure.window = request.window;
    reply.xconfigure.x = now.x;
    reply.xconfigure.y = now.y;
    reply.xconfigure.width = now.width;
    reply.xconfigure.height = now.height;
    reply.xconfigure.border_width = now.border_width;
    reply.xconfigure.above = None;
    reply.xconfigure.override_redirect = False;
    XSendEvent (display, request.window, False, StructureNotifyMask, &reply);
}
} // namespace

int main ()
{
    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
    {
        std::fprintf (stderr, "refusing_wm: no X display\n");
        return 1;
    }
    const Window root = DefaultRootWindow (display);

    XSetErrorHandler (noteRedirectRefused);
    XSelectInput (display, root, SubstructureRedirectMask | SubstructureNotifyMask);
    XSync (display, False);
    if (anotherManager)
    {
        std::fprintf (stderr, "refusing_wm: another window manager runs on this display\n");
        return 1;
    }
    XSetErrorHandler (passOver);
    announce (display, root);
    XSync (display, False);

    for (;;)
    {
        XEvent event;
        XNextEvent (display, &event);
        switch (event.type)
        {
            case MapRequest:
                XMapWindow (display, event.xmaprequest.window);
                XSetInputFocus (display, event.xmaprequest.window, RevertToPointerRoot, CurrentTime);
                break;
            case ConfigureRequest:
                refuse (display, event.xconfigurerequest);
                break;
            default:
                break;
        }
        XFlush (display);
    }
}
