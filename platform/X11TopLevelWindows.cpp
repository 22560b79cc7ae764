// What the window manager reads of the program's top-level windows, and what
// it is asked: every window besides the main window is a dialog, of the
// window it was opened from; once a window is on the screen, the program
// never asks for another place for it.
//
// The framework makes every top-level window the same way: of type
// _NET_WM_WINDOW_TYPE_NORMAL, transient for no window, its size hints
// giving a position and a size alone. A tiling window manager tiles such a
// window, below the floating main window (herbstluftwm hides it entirely).
// Just before the framework maps one of its windows, this writes what a
// dialog says of itself (platform/DialogHints.h): transient for the window
// it was opened from (platform/WindowRequests.h), and keeps the limits of a
// window of one size in every size hints the framework writes afterwards. All of it
// goes through the framework's own table of Xlib functions, so the
// framework's own windows (alert windows, its file chooser, the progress
// window) get it as ours do.
//
// The framework asks for a window's place with every change of its bounds,
// and sends its bounds again, as it last read them, whenever it makes a new
// drawing buffer (at the first drawing, and after 3 s without drawing). Once
// the program has mapped a window, its requests go out as changes of its
// size alone, unless a person drags it elsewhere through the program.
//
// When a click reaches a window below a modal one, the framework brings the
// modal windows to the front: it asks the manager to activate the topmost,
// then restacks the others' frames itself, each in the opposite order to
// the one it means (XRestackWindows stacks the second window below the
// first). That put the question a panel had asked below the panel. The
// frames are the manager's, which keeps a dialog above the window it
// belongs to; the restack is left out.
//
// The framework also ends the modal loop of a window that it finds iconic
// (WM_STATE) when it handles a configure event of it, as if the window had
// been closed. xmonad marks every new window iconic before it shows it: a
// configure event handled in between ended the settings warning before
// anybody saw it. The framework reads WM_STATE for that alone; for a dialog
// it reads a normal window.

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "platform/DialogHints.h"
#include "platform/Platform.h"
#include "platform/WindowRequests.h"

#include <algorithm>
#include <cstring>
#include <juce_gui_basics/juce_gui_basics.h>
#include <set>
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
    the windows are looked after, the main window, the windows the program
    has mapped, the WM_STATE atom. */
struct TopLevel
{
    X11Symbols::XMapWindow frameworkMap = nullptr;
    X11Symbols::XUnmapWindow frameworkUnmap = nullptr;
    X11Symbols::XDestroyWindow frameworkDestroy = nullptr;
    X11Symbols::XMoveResizeWindow frameworkMoveResize = nullptr;
    X11Symbols::XRestackWindows frameworkRestack = nullptr;
    X11Symbols::XSetWMNormalHints frameworkNormalHints = nullptr;
    X11Symbols::XGetWindowProperty frameworkGetProperty = nullptr;
    bool active = false;
    juce::Component::SafePointer<juce::Component> mainWindow;
    std::set<::Window> shown; // top-level windows of components, mapped by the program

    ::Display* atomsOf = nullptr; // the display the atom below belongs to
    Atom wmState = None;
};

TopLevel& topLevel ()
{
    static TopLevel state; // the framework's table may call in until the process ends
    return state;
}

bool onMessageThread () { return juce::MessageManager::existsAndIsCurrentThread (); }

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
    auto& state = topLevel ();
    if (!onMessageThread () || !state.active)
        return {};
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
    seen.shown = state.shown.count (window) != 0;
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

/** The window a dialog being mapped belongs to: the window of the topmost
    modal component that a window manager sees on the screen, or the main
    window. */
::Window ownerOf (::Window window)
{
    auto& state = topLevel ();
    std::vector<unsigned long> modalFromTop;
    for (int i = 0; i < juce::Component::getNumCurrentlyModalComponents (); ++i)
        if (auto* modal = juce::Component::getCurrentlyModalComponent (i))
            if (auto* peer = modal->getPeer ())
            {
                const auto handle = nativeHandle (*peer);
                if (state.shown.count (handle) != 0 && !windowOf (handle).unmanaged)
                    modalFromTop.push_back (handle);
            }
    auto* mainPeer = state.mainWindow != nullptr ? state.mainWindow->getPeer () : nullptr;
    return dialogOwner (window, modalFromTop, mainPeer != nullptr ? nativeHandle (*mainPeer) : 0);
}

/** Writes what the window says of itself as a dialog. The window is
    unmapped, so no window manager is watching it yet, and its properties
    are its own to write (EWMH lets a client set _NET_WM_STATE itself before
    it maps the window). */
void writeDialogHints (::Display* display, ::Window window, const DialogHints& hints)
{
    if (const auto owner = ownerOf (window); owner != 0)
        XSetTransientForHint (display, window, owner);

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
    const auto seen = windowOf (window);
    const auto hints = dialogHintsFor (seen);
    if (hints.dialog)
        writeDialogHints (display, window, hints);
    // The framework also maps the window of a component not yet visible,
    // when it makes it again for a native title bar; it is shown once its
    // component is.
    if (seen.ofComponent && peerOf (window)->getComponent ().isVisible ())
        topLevel ().shown.insert (window);
    topLevel ().frameworkMap (display, window);
}

void unmapWindow (::Display* display, ::Window window)
{
    if (onMessageThread ())
        topLevel ().shown.erase (window);
    topLevel ().frameworkUnmap (display, window);
}

void destroyWindow (::Display* display, ::Window window)
{
    if (onMessageThread ())
        topLevel ().shown.erase (window);
    topLevel ().frameworkDestroy (display, window);
}

/** Whether a person drags the window through the program (a window the
    framework lets be dragged by its body) and the request (x, y: the
    corner of the manager's frame, worked out as the framework works it out)
    puts it elsewhere than it is. Reads the window's place from the server
    only while a mouse button is held on the window after a move. */
bool draggedElsewhere (::Display* display, ::Window window, int x, int y)
{
    auto* peer = peerOf (window);
    if (peer == nullptr)
        return false;
    bool dragged = false;
    for (const auto& source : juce::Desktop::getInstance ().getMouseSources ())
        if (auto* under = source.getComponentUnderMouse (); under != nullptr && under->getPeer () == peer
            && source.isDragging () && source.hasMovedSignificantlySincePressed ())
            dragged = true;
    if (!dragged)
        return false;

    const auto scale = peer->getPlatformScaleFactor ();
    const auto frameIfAny = peer->getFrameSizeIfPresent ();
    const auto frame = frameIfAny ? (*frameIfAny).multipliedBy (scale) : juce::BorderSize<int> ();
    int nowX = 0, nowY = 0;
    ::Window child = 0;
    if (XTranslateCoordinates (display, window, DefaultRootWindow (display), 0, 0, &nowX, &nowY, &child) == False)
        return false;
    return x + frame.getLeft () != nowX || y + frame.getTop () != nowY;
}

void moveResizeWindow (::Display* display, ::Window window, int x, int y, unsigned int width, unsigned int height)
{
    auto& state = topLevel ();
    const auto seen = windowOf (window);
    if (moveResizeSent (seen, seen.shown && draggedElsewhere (display, window, x, y)) == MoveResizeSent::sizeAlone)
        XResizeWindow (display, window, width, height);
    else
        state.frameworkMoveResize (display, window, x, y, width, height);
}

void restackWindows (::Display* display, ::Window* windows, int count)
{
    // The framework asks for this only to put a modal window just behind the
    // one above it, once it has asked the manager to activate the topmost.
    // The windows it names are the manager's frames, which are not the
    // program's to stack; a window manager keeps each dialog above the
    // window it belongs to (its transient-for owner) by itself.
    if (onMessageThread () && topLevel ().active)
        return;
    topLevel ().frameworkRestack (display, windows, count);
}

void setNormalHints (::Display* display, ::Window window, XSizeHints* hints)
{
    auto& state = topLevel ();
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
    auto& state = topLevel ();
    const int status = state.frameworkGetProperty (display, window, property, offset, length, remove, type, actualType,
                                                   actualFormat, count, after, data);
    if (status != Success || data == nullptr || *data == nullptr || *actualFormat != 32 || *count == 0
        || !onMessageThread () || !state.active)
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

/** Puts `ours` in the framework's table in place of its own function, once
    per table (the table is made again with a new desktop). */
template <typename Function> void putIn (Function& entry, Function& framework, Function ours)
{
    if (entry == ours)
        return;
    framework = entry;
    entry = ours;
}
} // namespace

TopLevelWindows::TopLevelWindows (juce::Component& mainWindowIn)
    : mainWindow (mainWindowIn)
{
    JUCE_ASSERT_MESSAGE_THREAD
    juce::XWindowSystem::getInstance (); // the framework's connection and its table of functions
    auto* symbols = X11Symbols::getInstanceWithoutCreating ();
    if (symbols == nullptr)
        return;
    auto& state = topLevel ();
    // Every call that concerns no window of a component on the desktop
    // passes through.
    putIn (symbols->xMapWindow, state.frameworkMap, mapWindow);
    putIn (symbols->xUnmapWindow, state.frameworkUnmap, unmapWindow);
    putIn (symbols->xDestroyWindow, state.frameworkDestroy, destroyWindow);
    putIn (symbols->xMoveResizeWindow, state.frameworkMoveResize, moveResizeWindow);
    putIn (symbols->xRestackWindows, state.frameworkRestack, restackWindows);
    putIn (symbols->xSetWMNormalHints, state.frameworkNormalHints, setNormalHints);
    putIn (symbols->xGetWindowProperty, state.frameworkGetProperty, getWindowProperty);
    state.mainWindow = &mainWindow;
    state.active = true;
}

TopLevelWindows::~TopLevelWindows ()
{
    auto& state = topLevel ();
    if (state.mainWindow.getComponent () != &mainWindow && state.mainWindow != nullptr)
        return; // another main window's now
    state.active = false;
    state.mainWindow = nullptr;
}
} // namespace orvane::platform
