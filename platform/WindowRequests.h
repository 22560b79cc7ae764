#pragma once

// What the program asks of the window manager for its top-level windows once
// they are on the screen, as plain code; platform/X11TopLevelWindows.cpp
// applies it.
//
// A window's place is the window manager's and the user's. The framework
// sends a window's place with every change of its bounds, and sends its
// bounds again when nothing asked for a move (whenever it makes a new drawing
// buffer for the window, at its first drawing and after 3 s without one):
// the place it last read, turned into the corner of the manager's frame.
// Managers that put the window itself at that corner (herbstluftwm), or that
// add their frame to it again (twm), moved the window by their frame each
// time; a click that followed a redraw landed beside the button it aimed at.
//
// A dialog opened from another dialog belongs to that one: window managers
// keep a window above the window it is transient for.

#include "platform/DialogHints.h"

#include <vector>

namespace orvane
{
/** How a request of the framework to move and resize a window goes out. */
enum class MoveResizeSent
{
    asAsked, // place and size
    sizeAlone
};

/** A top-level window that the program has shown keeps its place: every
    request for it goes out as a change of its size alone, unless a person
    moves it through the program (`draggedElsewhere`: a mouse button held on
    it since it moved, and the request puts it elsewhere than it is, as a
    window dragged by its body asks). Before it is first shown, the
    program's place for it goes out (where a dialog first opens); pop-up
    menus and child windows, which no window manager places, go as asked. */
MoveResizeSent moveResizeSent (const NativeWindow& window, bool draggedElsewhere);

/** The window that the dialog `window` belongs to, as it is mapped: the
    window of the program's topmost modal component other than itself
    (`modalFromTop`, topmost first, only windows a window manager sees),
    or the main window when there is none. */
unsigned long dialogOwner (unsigned long window, const std::vector<unsigned long>& modalFromTop,
                           unsigned long mainWindow);
} // namespace orvane
