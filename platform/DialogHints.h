#pragma once

// What the window manager is told about each top-level window of the
// program, as plain code; platform/X11TopLevelWindows.cpp writes it on the
// window.
//
// The main window has one fixed size, so window managers that tile float it.
// A window they tile goes below the floating ones, so every other window the
// program opens (its dialogs, the rack panels, the framework's alert windows
// and file chooser) must float too, at its own size, above the main window:
// it says it is a dialog of the main window (WM_TRANSIENT_FOR,
// _NET_WM_WINDOW_TYPE_DIALOG), a modal one where it is modal
// (_NET_WM_STATE_MODAL), and one of one size where it cannot be resized
// (minimum and maximum size in WM_NORMAL_HINTS, ICCCM 4.1.2.3). Those are
// the hints tiling managers read when they first map a window.

namespace orvane
{
/** One native window of the program, as the framework maps it or writes its
    size hints. */
struct NativeWindow
{
    bool ofComponent = false; // the window of a component on the desktop, not a child window (OpenGL, key proxy)
    bool mainWindow = false;
    bool unmanaged = false; // override-redirect (pop-up menus, tooltips): no window manager sees it
    bool resizable = false;
    bool modal = false;
    bool shown = false; // mapped by the program, and not unmapped or destroyed since
};

/** What a window tells the window manager. */
struct DialogHints
{
    bool dialog = false; // a dialog of the main window: WM_TRANSIENT_FOR and _NET_WM_WINDOW_TYPE_DIALOG
    bool modal = false; // _NET_WM_STATE_MODAL
    bool fixedSize = false; // minimum and maximum size both its size

    bool operator== (const DialogHints& other) const
    {
        return dialog == other.dialog && modal == other.modal && fixedSize == other.fixedSize;
    }
};

/** Every window of a component but the main window and those no window
    manager sees is a dialog; the main window keeps what it says of itself. */
DialogHints dialogHintsFor (const NativeWindow& window);

/** The fields of WM_NORMAL_HINTS used here, with Xlib's flags. */
struct SizeHints
{
    static constexpr long userSize = 1L << 1, programSize = 1L << 3; // USSize, PSize
    static constexpr long minSize = 1L << 4, maxSize = 1L << 5; // PMinSize, PMaxSize

    long flags = 0;
    int width = 0, height = 0;
    int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
};

/** The size hints `written` of a window of one size, as they go to the
    server: minimum and maximum both the size they give the window, or its
    size now (`width` x `height`) when they give none. The framework writes a
    window's position and size alone whenever it moves or resizes it, which
    would drop the limits; limits it writes itself are kept. */
SizeHints withFixedSize (SizeHints written, int width, int height);

/** The ICCCM window states (WM_STATE). */
constexpr long normalState = 1, iconicState = 3;

/** The WM_STATE the framework reads for `window`, whose state is `state`.
    The framework ends the modal loop of a window it finds iconic at its next
    configure event, as if it had been closed. Window managers make a window
    iconic for a moment without anybody asking (xmonad marks every new
    window so before it shows it) or when they hide it (another workspace),
    and nothing in the program minimises a dialog: to the framework a dialog
    is never iconic, so it ends only by its own buttons, Escape or its close
    button. */
long stateAsRead (const NativeWindow& window, long state);
} // namespace orvane
