#pragma once

// The program's top-level windows seen from outside: a connection of the
// test's own, which reads them as a window manager does, and a main window
// on the desktop with the program's window rules, as the application has
// one. Includes Xlib (XTestDisplay.h): a test file that includes this is
// compiled on its own (tests/CMakeLists.txt).

#include "WindowPrinting.h"
#include "XTestDisplay.h"
#include "platform/DialogHints.h"
#include "platform/Platform.h"

#include <X11/Xatom.h>
#include <algorithm>
#include <juce_gui_basics/juce_gui_basics.h>
#include <utility>
#include <vector>

namespace windowtest
{
using orvane::DialogHints;

// The window-manager atoms exist before the framework connects, as in the
// application: on a bare X server the framework would otherwise have none.
inline const bool atomsReady = (orvane::platform::ensureWindowManagerAtoms (), true);

inline ::Window handleOf (juce::Component& window)
{
    auto* peer = window.getPeer ();
    return peer != nullptr ? (::Window) (juce::pointer_sized_uint)peer->getNativeHandle () : 0;
}

/** A connection of the test's own, which sees the windows as a window
    manager does. */
struct ManagerView : xtest::Connection
{
    Atom atom (const char* name) { return XInternAtom (display, name, False); }

    std::vector<Atom> atoms (::Window window, const char* property)
    {
        std::vector<Atom> list;
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty (display, window, atom (property), 0, 64, False, XA_ATOM, &type, &format, &count, &after,
                                &data)
                == Success
            && data != nullptr && format == 32)
            for (unsigned long i = 0; i < count; ++i)
                list.push_back (reinterpret_cast<const Atom*> (data)[i]);
        if (data != nullptr)
            XFree (data);
        return list;
    }

    /** What the window says of itself, read as a window manager reads it:
        a dialog when it is transient for `owner` and of the dialog type. */
    DialogHints hintsOf (::Window window, ::Window owner)
    {
        DialogHints seen;
        ::Window transientFor = 0;
        const auto types = atoms (window, "_NET_WM_WINDOW_TYPE");
        seen.dialog = XGetTransientForHint (display, window, &transientFor) != 0 && transientFor == owner
            && types == std::vector<Atom> { atom ("_NET_WM_WINDOW_TYPE_DIALOG") };
        const auto states = atoms (window, "_NET_WM_STATE");
        seen.modal = std::find (states.begin (), states.end (), atom ("_NET_WM_STATE_MODAL")) != states.end ();

        XSizeHints hints {};
        long supplied = 0;
        ::Window root = 0;
        int x = 0, y = 0;
        unsigned width = 0, height = 0, border = 0, depth = 0;
        seen.fixedSize = XGetWMNormalHints (display, window, &hints, &supplied) != 0
            && (hints.flags & (PMinSize | PMaxSize)) == (PMinSize | PMaxSize)
            && XGetGeometry (display, window, &root, &x, &y, &width, &height, &border, &depth) != 0
            && hints.min_width == (int)width && hints.max_width == (int)width && hints.min_height == (int)height
            && hints.max_height == (int)height;
        return seen;
    }

    /** The window's top-left corner on the screen, as the server has it. */
    juce::Point<int> position (::Window window)
    {
        ::Window child = 0;
        int x = 0, y = 0;
        XTranslateCoordinates (display, window, DefaultRootWindow (display), 0, 0, &x, &y, &child);
        return { x, y };
    }

    /** The window's size as the server has it. */
    std::pair<int, int> size (::Window window)
    {
        ::Window root = 0;
        int x = 0, y = 0;
        unsigned width = 0, height = 0, border = 0, depth = 0;
        XGetGeometry (display, window, &root, &x, &y, &width, &height, &border, &depth);
        return { (int)width, (int)height };
    }

    /** Whether `window` is stacked above `other` (both children of the root
        window: no window manager frames them here). */
    bool above (::Window window, ::Window other)
    {
        ::Window root = 0, parent = 0;
        ::Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree (display, DefaultRootWindow (display), &root, &parent, &children, &count) == 0)
            return false;
        int windowAt = -1, otherAt = -1; // bottom first
        for (unsigned i = 0; i < count; ++i)
        {
            if (children[i] == window)
                windowAt = (int)i;
            if (children[i] == other)
                otherAt = (int)i;
        }
        if (children != nullptr)
            XFree (children);
        return windowAt >= 0 && otherAt >= 0 && windowAt > otherAt;
    }

    /** What a window manager does to a window: sets its WM_STATE. */
    void setState (::Window window, long state)
    {
        const long value[2] = { state, None };
        XChangeProperty (display, window, atom ("WM_STATE"), atom ("WM_STATE"), 32, PropModeReplace,
                         reinterpret_cast<const unsigned char*> (value), 2);
        XSync (display, False);
    }
};

/** A main window on the desktop (holding `content`, when given), whose
    dialogs are its dialogs, as the application has it. */
struct DesktopMainWindow
{
    explicit DesktopMainWindow (juce::Component* content = nullptr)
    {
        if (content != nullptr)
            window.setContentNonOwned (content, true);
        else
            window.setSize (1334, 666);
        window.setVisible (true);
    }

    ~DesktopMainWindow () { window.clearContentComponent (); }

    // As the application has it: the events that Xlib reads while the
    // program waits for a reply reach their windows too.
    const orvane::platform::QueuedWindowEvents windowEvents;
    juce::DocumentWindow window { "Orvane", juce::Colours::lightgrey, 0 };
    // Made before the window is first shown, as the application's main
    // window makes it.
    const orvane::platform::TopLevelWindows windows { window };
};

/** Everything the program asked of the server so far has been carried out:
    a round trip on the framework's connection. */
inline void roundTrip () { juce::Desktop::getInstance ().getMainMouseSource ().getScreenPosition (); }
} // namespace windowtest
