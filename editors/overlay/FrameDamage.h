#pragma once

// Where two frames of the accelerated display can differ. A frame is a list
// of quads drawn in order, each over what lies below it, so a pixel's colour
// depends only on the quads that cover it and their order. Between the last
// frame and the next, the quads both frames share in the same order draw the
// same pixels; only the pixels under the others (the quads that went, moved
// or came) can change. The renderer keeps the last frame and draws again only
// there.

#include "editors/overlay/OverlayGeometry.h"

#include <vector>

namespace overlay
{
/** A rectangle of pixels in the viewport, counted from its bottom-left
    corner (the way OpenGL counts scissor boxes). */
struct PixelRect
{
    int x = 0, y = 0, width = 0, height = 0;

    bool isEmpty () const noexcept { return width <= 0 || height <= 0; }
    int area () const noexcept { return isEmpty () ? 0 : width * height; }
    bool operator== (const PixelRect& o) const noexcept
    {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

/** The pixels two rectangles share (empty when they do not meet). */
PixelRect intersection (const PixelRect& a, const PixelRect& b) noexcept;

/** The smallest rectangle holding both. */
PixelRect unite (const PixelRect& a, const PixelRect& b) noexcept;

/** Whether quad qa of `a` and quad qb of `b` (four vertices each) are the
    same quad: the same corners, showing the same texture. */
bool sameQuad (const std::vector<Vertex>& a, std::size_t qa, const std::vector<Vertex>& b, std::size_t qb) noexcept;

/** The pixels quad q (vertices 4q .. 4q+3) can touch in a viewport of
    width x height pixels: its bounding box with a pixel to spare on every
    side, clipped to the viewport. */
PixelRect quadPixels (const std::vector<Vertex>& vertices, std::size_t q, int width, int height) noexcept;

/** The rectangles to draw again so that a viewport showing `before` shows
    `after`: none when the frames are the same; the whole viewport when the
    changes cover half of it or more (one big draw is cheaper than many). The
    rectangles do not overlap. Both lists hold whole quads (four vertices
    each), as the frame builders make them. */
std::vector<PixelRect> damageBetween (const std::vector<Vertex>& before, const std::vector<Vertex>& after, int width,
                                      int height);
} // namespace overlay
