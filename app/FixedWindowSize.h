#pragma once

// The size of the main window, which only its content sets (Size), as plain
// code.
//
// Under a window manager a resize request is not carried out at once: the
// window manager receives it and resizes the window when it has handled it.
// Until then the X server still holds the old size. The framework reads the
// window's geometry back from the server at every configure event of the
// window or of a child window of it, and the OpenGL overlays are such child
// windows, resized by the layout right after the request. So the framework
// can report the old size as the window's new one while the request is still
// on its way. Handed to the content, that size would undo the layout just
// chosen, or, from large to small, leave the small layout in a large window;
// written as the window's size limits, it would make the window manager keep
// the old size for good.
//
// A window that only its content sizes therefore never goes back to the size
// it had before its content's latest request by a size read back from the
// server: only its content can take it back there. Every other size it is
// given (a window manager's own decision, say) it takes, and its content
// follows. Its size limits always hold the size its content asked for.

#include <optional>

namespace orvane
{
struct WindowSize
{
    int width = 0, height = 0;

    friend bool operator== (WindowSize a, WindowSize b) { return a.width == b.width && a.height == b.height; }
    friend bool operator!= (WindowSize a, WindowSize b) { return !(a == b); }
};

class FixedWindowSize
{
public:
    /** The content asks for a window of `size` while the window has
        `current`; a resize request goes out unless the two are the same. */
    void ask (WindowSize size, WindowSize current);

    /** Whether the window takes `reported`, a size it was given from outside
        (read back from the server). False for the size it had before its
        content's latest request: the content keeps its size. */
    bool takes (WindowSize reported) const;

    /** The size the window's limits hold: the one its content asked for
        last (nothing before the first request). */
    WindowSize held () const { return wanted; }

private:
    WindowSize wanted;
    std::optional<WindowSize> before; // the size left by the latest request, if it was a change
};
} // namespace orvane
