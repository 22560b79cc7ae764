// What the end-to-end tests read off a window through an X connection of
// their own, beside the program under test.
//
//   orvane_xwatch wm-running
//       exits 0 when a window manager runs on the display (a client holds
//       the root window's substructure redirection), 1 otherwise
//   orvane_xwatch limits <window>
//       prints the window's minimum and maximum size from WM_NORMAL_HINTS,
//       "1334x666 1334x666", or "none" when either is missing
//   orvane_xwatch count <window> <seconds>
//       watches the window for that long and prints what it saw:
//       "configure 2 synthetic 1 normal-hints 0 motif-hints 0 other 3"
//       (configure events the server sent, synthetic ones a window manager
//       sent with the StructureNotify mask, rewrites of WM_NORMAL_HINTS and
//       of _MOTIF_WM_HINTS, other property changes)
//   orvane_xwatch above <window> <other>
//       exits 0 when the window is stacked above the other (its frame, or
//       the window itself where the manager gives it none, comes later
//       among the root window's children), 1 otherwise
//   orvane_xwatch same-frame <window> <other>
//       exits 0 when both lie in one child of the root window (one frame
//       a window manager made, or one window), 1 otherwise
//
// A window is given as a number in any base strtoul reads (xdotool's decimal
// ids, xprop's 0x...).

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>

namespace
{
bool accessRefused = false;

int noteError (Display*, XErrorEvent* error)
{
    if (error->error_code == BadAccess)
        accessRefused = true;
    return 0;
}

int wmRunning (Display* display)
{
    // Only one client may select the redirection; asking for it fails while
    // a window manager holds it. Given up again at once otherwise.
    const Window root = DefaultRootWindow (display);
    XSelectInput (display, root, SubstructureRedirectMask);
    XSync (display, False);
    if (!accessRefused)
    {
        XSelectInput (display, root, NoEventMask);
        XSync (display, False);
    }
    return accessRefused ? 0 : 1;
}

int limits (Display* display, Window window)
{
    XSizeHints hints {};
    long supplied = 0;
    if (XGetWMNormalHints (display, window, &hints, &supplied) == 0
        || (hints.flags & (PMinSize | PMaxSize)) != (PMinSize | PMaxSize))
        std::printf ("none\n");
    else
        std::printf ("%dx%d %dx%d\n", hints.min_width, hints.min_height, hints.max_width, hints.max_height);
    return 0;
}

int count (Display* display, Window window, double seconds)
{
    const Atom motif = XInternAtom (display, "_MOTIF_WM_HINTS", False);
    XSelectInput (display, window, StructureNotifyMask | PropertyChangeMask);
    XSync (display, False);

    long configure = 0, synthetic = 0, normalHints = 0, motifHints = 0, other = 0;
    const auto end = std::chrono::steady_clock::now () + std::chrono::duration<double> (seconds);
    for (;;)
    {
        while (XPending (display) > 0)
        {
            XEvent event;
            XNextEvent (display, &event);
            if (event.type == ConfigureNotify && event.xconfigure.window == window)
                ++(event.xany.send_event ? synthetic : configure);
            else if (event.type == PropertyNotify && event.xproperty.window == window)
            {
                if (event.xproperty.atom == XA_WM_NORMAL_HINTS)
                    ++normalHints;
                else if (event.xproperty.atom == motif)
                    ++motifHints;
                else
                    ++other;
            }
        }
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds> (end - std::chrono::steady_clock::now ());
        if (left.count () <= 0)
            break;
        pollfd connection { ConnectionNumber (display), POLLIN, 0 };
        poll (&connection, 1, (int)left.count ());
    }
    std::printf ("configure %ld synthetic %ld normal-hints %ld motif-hints %ld other %ld\n", configure, synthetic,
                 normalHints, motifHints, other);
    return 0;
}

/** The child of the root window that holds `window`: the frame a window
    manager put it in, or the window itself. */
Window topLevel (Display* display, Window window)
{
    for (;;)
    {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (XQueryTree (display, window, &root, &parent, &children, &count) == 0)
            return 0;
        if (children != nullptr)
            XFree (children);
        if (parent == root || parent == 0)
            return window;
        window = parent;
    }
}

int above (Display* display, Window window, Window other)
{
    const Window top = topLevel (display, window), otherTop = topLevel (display, other);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (top == 0 || otherTop == 0 || top == otherTop
        || XQueryTree (display, DefaultRootWindow (display), &root, &parent, &children, &count) == 0)
        return 1;
    int at = -1, otherAt = -1; // bottom to top
    for (unsigned int i = 0; i < count; ++i)
    {
        if (children[i] == top)
            at = (int)i;
        if (children[i] == otherTop)
            otherAt = (int)i;
    }
    if (children != nullptr)
        XFree (children);
    return at >= 0 && otherAt >= 0 && at > otherAt ? 0 : 1;
}

int sameFrame (Display* display, Window window, Window other)
{
    const Window top = topLevel (display, window);
    return top != 0 && top == topLevel (display, other) ? 0 : 1;
}

int usage ()
{
    std::fprintf (stderr,
                  "usage: orvane_xwatch wm-running | limits <window> | count <window> <seconds> | above <window> "
                  "<other> | same-frame <window> <other>\n");
    return 2;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc < 2)
        return usage ();
    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
    {
        std::fprintf (stderr, "orvane_xwatch: no X display\n");
        return 2;
    }
    XSetErrorHandler (noteError);
    const char* command = argv[1];
    int result = 2;
    if (std::strcmp (command, "wm-running") == 0 && argc == 2)
        result = wmRunning (display);
    else if (std::strcmp (command, "limits") == 0 && argc == 3)
        result = limits (display, (Window)std::strtoul (argv[2], nullptr, 0));
    else if (std::strcmp (command, "count") == 0 && argc == 4)
        result = count (display, (Window)std::strtoul (argv[2], nullptr, 0), std::atof (argv[3]));
    else if (std::strcmp (command, "above") == 0 && argc == 4)
        result
            = above (display, (Window)std::strtoul (argv[2], nullptr, 0), (Window)std::strtoul (argv[3], nullptr, 0));
    else if (std::strcmp (command, "same-frame") == 0 && argc == 4)
        result = sameFrame (display, (Window)std::strtoul (argv[2], nullptr, 0),
                            (Window)std::strtoul (argv[3], nullptr, 0));
    else
        usage ();
    XCloseDisplay (display);
    return result;
}
