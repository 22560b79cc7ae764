// Every top-level window besides the main window is a dialog of it, as the
// window manager sees it.
//
// The framework makes every top-level window the same way: of type
// _NET_WM_WINDOW_TYPE_NORMAL, transient for no window, its size hints
// giving a position and a size alone. A tiling window manager tiles such a
// window, below the floating main window (herbstluftwm hides it entirely).
// Just before the framework maps one of its windows, this writes what a
// dialog of the main window says of itself (app/DialogHints.h), and keeps
// the limits of a window of one size in every size hints the framework
// writes afterwards. Both go through the framework's own table of Xlib
// functions, so the framework's own windows (alert windows, its file
// chooser) get them as ours do.
//
// The framework also ends the modal loop of a window that it finds iconic
// (WM_STATE) when it handles a configure event of it, as if the window had
// been closed. xmonad marks every new window iconic before it shows it: a
// configure event handled in between ended the settings warning before
// anybody saw it. The framework reads WM_STATE for that alone; for a dialog
// it reads a normal window.

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "app/DialogHints.h"
#include "app/Platform.h"

#include <algorithm>
#include <cstring>
#include <juce_gui_basics/juce_gui_basics.h>
#include <utility>
#include <vector>

static_assert (orvane::SizeHints::userSize == USSize && orvane::SizeHints::programSize == PSize
               && orvane::SizeHints::minSize == PMinSize && orvane::SizeHints::maxSize == PMaxSize);
static_assert (orvane::normalState == NormalState && orvane::iconicState == IconicState);

namespace orvane::platform
{
namespace
{
using juce::X11Symbols;

/** The framework's own functions, which the ones put in their place below
    hand every call on to (set before those are put in, on the message
    thread), and what the message thread alone reads and writes: whether
    the dialogs are looked after, the main window, the WM_STATE atom. */
struct Dialogs
{
    X11Symbols::XMapWindow frameworkMap = nullptr;
    X11Symbols::XSetWMNormalHints frameworkNormalHints = nullptr;
    X11Symbols::XGetWindowProperty frameworkGetProperty = nullptr;
    bool active = false;
    juce::Component::SafePointer<juce::Component> mainWindow;

    ::Display* atomsOf = nullptr; // the display the atom below belongs to
    Atom wmState = None;
};

Dialogs& dialogs ()
{
    static Dialogs state; // the framework's table may call in until the process ends
    return state;
}

::Window nativeHandle (const juce::ComponentPeer& peer)
{
    return (::Window) (juce::pointer_sized_uint)peer.getNativeHandle ();
}

juce::ComponentPeer* peerOf (::Window window)
{
    for (int i = juce::ComponentPeer::getNumPeers (); --i >= 0;)
        if (auto* peer = juce::ComponentPeer::getPeer (i); peer != nullptr && nativeHandle (*peer) == window)
            return peer;
    return nullptr;
}

/** The window as the decisions see it; nothing for a window that is no
    component's (an OpenGL child window, the framework's key proxy) or for a
    call off the message thread, where the framework's components may not be
    looked at. */
NativeWindow windowOf (::Window window)
{
    if (!juce::MessageManager::existsAndIsCurrentThread () || !dialogs ().active)
        return {};
    auto& state = dialogs ();
    auto* peer = peerOf (window);
    if (peer == nullptr)
        return {};
    auto& component = peer->getComponent ();
    const auto flags = peer->getStyleFlags ();
    NativeWindow seen;
    seen.ofComponent = component.getParentComponent () == nullptr;
    seen.mainWindow = &component == state.mainWindow.getComponent ();
    seen.unmanaged = (flags & juce::ComponentPeer::windowIsTemporary) != 0;
    seen.resizable = (flags & juce::ComponentPeer::windowIsResizable) != 0;
    seen.modal = component.isCurrentlyModal (false);
    return seen;
}

/** The window's size on the server, in its own pixels. */
std::pair<int, int> nativeSize (::Window window)
{
    auto* peer = peerOf (window);
    if (peer == nullptr)
        return { 0, 0 };
    const auto scale = peer->getPlatformScaleFactor ();
    const auto bounds = peer->getBounds ();
    return { juce::roundToInt (bounds.getWidth () * scale), juce::roundToInt (bounds.getHeight () * scale) };
}

SizeHints fromX (const XSizeHints& hints)
{
    SizeHints h;
    h.flags = hints.flags;
    h.width = hints.width;
    h.height = hints.height;
    h.minWidth = hints.min_width;
    h.minHeight = hints.min_height;
    h.maxWidth = hints.max_width;
    h.maxHeight = hints.max_height;
    return h;
}

void toX (const SizeHints& h, XSizeHints& hints)
{
    hints.flags = h.flags;
    hints.min_width = h.minWidth;
    hints.min_height = h.minHeight;
    hints.max_width = h.maxWidth;
    hints.max_height = h.maxHeight;
}

std::vector<Atom> atomList (::Display* display, ::Window window, Atom property)
{
    std::vector<Atom> atoms;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty (display, window, property, 0, 64, False, XA_ATOM, &type, &format, &count, &after, &data)
            == Success
        && data != nullptr && type == XA_ATOM && format == 32)
    {
        const auto* first = reinterpret_cast<const Atom*> (data); // format 32 arrives as longs
        atoms.assign (first, first + count);
    }
    if (data != nullptr)
        XFree (data);
    return atoms;
}

void writeAtomList (::Display* display, ::Window window, Atom property, const std::vector<Atom>& atoms)
{
    XChangeProperty (display, window, property, XA_ATOM, 32, PropModeReplace,
                     reinterpret_cast<const unsigned char*> (atoms.data ()), (int)atoms.size ());
}

/** Writes what the window says of itself as a dialog. The window is
    unmapped, so no window manager is watching it yet, and its properties
    are its own to write (EWMH lets a client set _NET_WM_STATE itself before
    it maps the window). */
void writeDialogHints (::Display* display, ::Window window, const DialogHints& hints)
{
    const auto& state = dialogs ();
    if (auto* mainPeer = state.mainWindow != nullptr ? state.mainWindow->getPeer () : nullptr)
        XSetTransientForHint (display, window, nativeHandle (*mainPeer));

    writeAtomList (display, window, XInternAtom (display, "_NET_WM_WINDOW_TYPE", False),
                   { XInternAtom (display, "_NET_WM_WINDOW_TYPE_DIALOG", False) });

    if (hints.modal)
    {
        const Atom netState = XInternAtom (display, "_NET_WM_STATE", False);
        const Atom modal = XInternAtom (display, "_NET_WM_STATE_MODAL", False);
        auto states = atomList (display, window, netState); // the framework's own, kept
        if (std::find (states.begin (), states.end (), modal) == states.end ())
        {
            states.push_back (modal);
            writeAtomList (display, window, netState, states);
        }
    }

    // The framework's size hints have the limits already (setNormalHints,
    // below), unless they were written before the window could be told
    // apart as a dialog.
    if (hints.fixedSize)
    {
        XSizeHints* current = XAllocSizeHints ();
        if (current == nullptr)
            return;
        long supplied = 0;
        if (XGetWMNormalHints (display, window, current, &supplied) == 0)
            current->flags = 0;
        const auto [width, height] = nativeSize (window);
        toX (withFixedSize (fromX (*current), width, height), *current);
        XSetWMNormalHints (display, window, current);
        XFree (current);
    }
}

void mapWindow (::Display* display, ::Window window)
{
    const auto hints = dialogHintsFor (windowOf (window));
    if (hints.dialog)
        writeDialogHints (display, window, hints);
    dialogs ().frameworkMap (display, window);
}

void setNormalHints (::Display* display, ::Window window, XSizeHints* hints)
{
    auto& state = dialogs ();
    if (hints == nullptr || !dialogHintsFor (windowOf (window)).fixedSize)
    {
        state.frameworkNormalHints (display, window, hints);
        return;
    }
    XSizeHints fixed = *hints; // the caller's stay as they are
    const auto [width, height] = nativeSize (window);
    toX (withFixedSize (fromX (*hints), width, height), fixed);
    state.frameworkNormalHints (display, window, &fixed);
}

int getWindowProperty (::Display* display, ::Window window, Atom property, long offset, long length, Bool remove,
                       Atom type, Atom* actualType, int* actualFormat, unsigned long* count, unsigned long* after,
                       unsigned char** data)
{
    auto& state = dialogs ();
    const int status = state.frameworkGetProperty (display, window, property, offset, length, remove, type, actualType,
                                                   actualFormat, count, after, data);
    if (status != Success || data == nullptr || *data == nullptr || *actualFormat != 32 || *count == 0
        || !juce::MessageManager::existsAndIsCurrentThread () || !state.active)
        return status;
    if (state.atomsOf != display)
    {
        state.wmState = XInternAtom (display, "WM_STATE", False);
        state.atomsOf = display;
    }
    if (property != state.wmState || offset != 0)
        return status;
    long value = 0;
    std::memcpy (&value, *data, sizeof (value)); // format 32 arrives as longs
    const long read = stateAsRead (windowOf (window), value);
    if (read != value)
        std::memcpy (*data, &read, sizeof (read));
    return status;
}
} // namespace

DialogWindows::DialogWindows (juce::Component& mainWindowIn)
    : mainWindow (mainWindowIn)
{
    JUCE_ASSERT_MESSAGE_THREAD
    juce::XWindowSystem::getInstance (); // the framework's connection and its table of functions
    auto* symbols = X11Symbols::getInstanceWithoutCreating ();
    if (symbols == nullptr)
        return;
    auto& state = dialogs ();
    // Put in the framework's table once per table (it is made again with a
    // new desktop); every call that concerns no dialog passes through.
    if (symbols->xMapWindow != mapWindow)
    {
        state.frameworkMap = symbols->xMapWindow;
        symbols->xMapWindow = mapWindow;
    }
    if (symbols->xSetWMNormalHints != setNormalHints)
    {
        state.frameworkNormalHints = symbols->xSetWMNormalHints;
        symbols->xSetWMNormalHints = setNormalHints;
    }
    if (symbols->xGetWindowProperty != getWindowProperty)
    {
        state.frameworkGetProperty = symbols->xGetWindowProperty;
        symbols->xGetWindowProperty = getWindowProperty;
    }
    state.mainWindow = &mainWindow;
    state.active = true;
}

DialogWindows::~DialogWindows ()
{
    auto& state = dialogs ();
    if (state.mainWindow.getComponent () != &mainWindow && state.mainWindow != nullptr)
        return; // another main window's now
    state.active = false;
    state.mainWindow = nullptr;
}
} // namespace orvane::platform
