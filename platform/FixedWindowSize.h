#pragma once

// The size of the main window, which only its content sets (Size), as plain
// code.
//
// Under a window manager a resize request is not carried out at once: the
// request goes to the window manager, which answers it when it has handled
// it. Either it resizes the window (the server then tells the window its new
// size in a configure event), or it keeps the window as it is, refusing the
// request or holding the window in a tile, and says so in a synthetic
// configure event (ICCCM 4.1.5). Until then the X server still holds the old
// size.
//
// The framework reads the window's geometry back from the server at every
// configure event of the window or of a child window of it, and the OpenGL
// overlays are such child windows, resized by the layout right after the
// request. So the framework can report the old size as the window's new one
// while the request is still on its way. Handed to the content, that size
// would undo the layout just chosen, or, from large to small, leave the small
// layout in a large window; written as the window's size limits, it would
// make the window manager keep the old size for good.
//
// So:
// - Until the window manager has answered the latest request, the size the
//   window had before it is a late read and is passed over. Only a configure
//   event of the window itself is an answer, and only one sent after the
//   request.
// - Once answered, the window takes the size its latest configure event gave
//   it: the one asked for, or the one the window manager chose or kept. The
//   content follows. A size read back before that event came (the framework
//   asks the server more between reading a size and reporting it) is out of
//   date and passed over; the framework reads the size again when it handles
//   the event.
// - A size the window manager kept after the program asked for another is
//   not asked for again: while the window hands such a size to its content,
//   the content's asks make no request, and the content keeps the size it
//   asked for inside the window (a tile, say) until the window's size
//   changes.
// - The size limits hold the content's size: the one it asked for last, or
//   the one it was handed.
//
// Requests are numbered as the connection to the display numbers them: a
// later request has a larger number, and an event carries the number of the
// last request the server had handled when it sent it.

#include <cstdint>
#include <optional>

namespace orvane
{
struct WindowSize
{
    int width = 0, height = 0;

    friend bool operator== (WindowSize a, WindowSize b) { return a.width == b.width && a.height == b.height; }
    friend bool operator!= (WindowSize a, WindowSize b) { return !(a == b); }
};

using RequestNumber = std::uint64_t;

/** The size a configure event of the window itself gives it: `given`, the
    size it names, or for a synthetic one (sent by the window manager, not
    the server) the window's size as the server last reported it in a real
    one (`lastReal`), where there was one. A manager sends a synthetic event
    when it keeps the window as it is (ICCCM 4.1.5), and the server's own
    events alone tell a change of size; spectrwm answers a resize of a window
    it holds in a tile with the size asked for, which the window never got. */
WindowSize answeredSize (WindowSize given, bool synthetic, std::optional<WindowSize> lastReal);

class FixedWindowSize
{
public:
    /** The content asks for a window of `size` while the window has
        `current`; the resize request, if one goes out, will have the number
        `request` (nothing: the window is not on the desktop, and no request
        can go out). Returns false when no request may go out: the window is
        handing its content a size the window manager kept, and the content
        keeps its own size inside the window. */
    bool ask (WindowSize size, WindowSize current, std::optional<RequestNumber> request);

    /** The latest configure event of the window itself, sent when the
        server had handled every request up to `after`, giving the window
        `size`: the window manager's answer to every request up to `after`. */
    void answer (RequestNumber after, WindowSize size);

    /** Whether the window hands `reported`, a size it was given from outside
        (read back from the server), to its content. False for the size the
        window had before the latest request while that request is not
        answered yet; once it is, for any size but the latest answer's; and
        for the window's size while the content keeps a size of its own in
        it. */
    bool takes (WindowSize reported) const;

    /** Whether the window, now `window` with its content `content` (both
        with the window's border), hands its size to the content after the
        latest answer: the framework may have read the answered size before
        the answer arrived (it was then passed over) and will not report it
        again. Only the size the latest answer gave counts: a size read before
        it may be out of date. */
    bool handsOverAfterAnswer (WindowSize window, WindowSize content) const;

    /** The window hands `size` to its content now, until handedOver. */
    void handOver (WindowSize size);
    void handedOver () { handingKept = false; }

    /** The size the window's limits hold: the content's (nothing before the
        content's first request). */
    WindowSize held () const { return wanted; }

private:
    struct Request
    {
        RequestNumber number;
        WindowSize before, size;
    };

    WindowSize wanted;
    std::optional<Request> latest; // the latest request that went out
    bool answered = true; // whether the window manager has answered `latest`
    std::optional<WindowSize> lastAnswer; // the size the latest answer gave
    std::optional<WindowSize> keptIn; // the window's size that the content keeps a size of its own in
    bool handingKept = false; // handing over a size the window manager kept
};
} // namespace orvane
