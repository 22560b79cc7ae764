/*
 * Finds the pixels that can change between two frames of quads. Quads are matched in order by a
 * longest common subsequence over their raw vertex bytes, and every quad of either frame left
 * unmatched is turned into a pixel rectangle. Overlapping rectangles are united until none
 * overlap. If their total area reaches half the viewport, the whole viewport is returned instead.
 */
#include "editors/overlay/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace overlay
{
namespace
{
constexpr std::size_t quadVertices = 4;

bool overlap (const PixelRect& a, const PixelRect& b) noexcept
{
    // The comparisons are strict, so rectangles that only touch at an edge do not count as
    // overlapping and stay separate.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

/** Marks the quads of each list that are not in a longest run of quads the
    two lists share in the same order. */
void markUnshared (const std::vector<Vertex>& a, const std::vector<Vertex>& b, std::vector<bool>& aChanged,
                   std::vector<bool>& bChanged)
{
    const std::size_t n = a.size () / quadVertices, m = b.size () / quadVertices;
    aChanged.assign (n, true);
    bChanged.assign (m, true);
    // Longest common subsequence; a frame holds a few dozen quads.
    std::vector<std::uint16_t> table ((n + 1) * (m + 1), 0);
    auto cell = [&] (std::size_t i, std::size_t j) -> std::uint16_t& { return table[i * (m + 1) + j]; };
    // cell(i, j) is the longest shared run of a[i..] and b[j..]. It is filled from the end so that
    // row n and column m, left at 0, are read first.
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            cell (i, j) = sameQuad (a, i, b, j) ? (std::uint16_t) (cell (i + 1, j + 1) + 1)
                                                : std::max (cell (i + 1, j), cell (i, j + 1));
    // A match is taken only when it lies on a longest run. Otherwise the walk steps the side that
    // keeps the longer remainder, and ties advance a. For a = P, X, Q and b = P, Q, only X stays
    // marked.
    std::size_t i = 0, j = 0;
    while (i < n && j < m)
    {
        if (sameQuad (a, i, b, j) && cell (i, j) == cell (i + 1, j + 1) + 1)
        {
            aChanged[i++] = false;
            bChanged[j++] = false;
        }
        else if (cell (i + 1, j) >= cell (i, j + 1))
            ++i;
        else
            ++j;
    }
}
} // namespace

bool sameQuad (const std::vector<Vertex>& a, std::size_t qa, const std::vector<Vertex>& b, std::size_t qb) noexcept
{
    // Compared as bytes, so values equal as floats but different in bits (0.0 and −0.0) count as
    // different quads. Both quads must lie inside their lists.
    return std::memcmp (&a[qa * quadVertices], &b[qb * quadVertices], quadVertices * sizeof (Vertex)) == 0;
}

PixelRect unite (const PixelRect& a, const PixelRect& b) noexcept
{
    const int x0 = std::min (a.x, b.x), y0 = std::min (a.y, b.y);
    const int x1 = std::max (a.x + a.width, b.x + b.width), y1 = std::max (a.y + a.height, b.y + b.height);
    // An empty rectangle still stretches the result to reach its corner.
    return { x0, y0, x1 - x0, y1 - y0 };
}

PixelRect intersection (const PixelRect& a, const PixelRect& b) noexcept
{
    const int x0 = std::max (a.x, b.x), y0 = std::max (a.y, b.y);
    const int x1 = std::min (a.x + a.width, b.x + b.width), y1 = std::min (a.y + a.height, b.y + b.height);
    // Returns the all-zero rectangle when the two do not meet.
    if (x1 <= x0 || y1 <= y0)
        return {};
    return { x0, y0, x1 - x0, y1 - y0 };
}

PixelRect quadPixels (const std::vector<Vertex>& vertices, std::size_t q, int width, int height) noexcept
{
    float x0 = vertices[q * quadVertices].x, x1 = x0;
    float y0 = vertices[q * quadVertices].y, y1 = y0;
    for (std::size_t k = 1; k < quadVertices; ++k)
    {
        const auto& v = vertices[q * quadVertices + k];
        x0 = std::min (x0, v.x);
        x1 = std::max (x1, v.x);
        y0 = std::min (y0, v.y);
        y1 = std::max (y1, v.y);
    }
    // A non-finite corner gives no usable bounds, so the quad may touch anything and the whole
    // viewport is taken.
    if (!(std::isfinite (x0) && std::isfinite (x1) && std::isfinite (y0) && std::isfinite (y1)))
        return { 0, 0, width, height };
    // Normalised device coordinates to pixels, a pixel to spare on each side.
    auto toPixels = [] (float ndc, int size) { return (ndc + 1.0f) * 0.5f * (float)size; };
    // With a width of 800 and x from −0.5 to 0.25, the pixels run from 200 − 1 = 199 to 500 + 1 =
    // 501, a width of 302, clamped to 0..800.
    const float px0 = std::clamp (std::floor (toPixels (x0, width)) - 1.0f, 0.0f, (float)width);
    const float px1 = std::clamp (std::ceil (toPixels (x1, width)) + 1.0f, 0.0f, (float)width);
    const float py0 = std::clamp (std::floor (toPixels (y0, height)) - 1.0f, 0.0f, (float)height);
    const float py1 = std::clamp (std::ceil (toPixels (y1, height)) + 1.0f, 0.0f, (float)height);
    return { (int)px0, (int)py0, (int)(px1 - px0), (int)(py1 - py0) };
}

std::vector<PixelRect> damageBetween (const std::vector<Vertex>& before, const std::vector<Vertex>& after, int width,
                                      int height)
{
    const PixelRect whole { 0, 0, width, height };
    // An empty viewport has nothing to draw again.
    if (whole.isEmpty ())
        return {};
    // A list with a partial quad cannot be matched quad by quad, so everything is redrawn.
    if (before.size () % quadVertices != 0 || after.size () % quadVertices != 0)
        return { whole };

    std::vector<bool> beforeChanged, afterChanged;
    markUnshared (before, after, beforeChanged, afterChanged);

    std::vector<PixelRect> rects;
    auto add = [&] (const std::vector<Vertex>& list, const std::vector<bool>& changed)
    {
        for (std::size_t q = 0; q < changed.size (); ++q)
            if (changed[q])
                if (const auto r = quadPixels (list, q, width, height); !r.isEmpty ())
                    rects.push_back (r);
    };
    // The quads that went must be drawn over to clear them, and the quads that came must be drawn,
    // so both frames' unmatched quads count.
    add (before, beforeChanged);
    add (after, afterChanged);

    // Overlapping rectangles become one, until none overlap.
    for (bool merged = true; merged;)
    {
        merged = false;
        for (std::size_t i = 0; i < rects.size () && !merged; ++i)
            for (std::size_t j = i + 1; j < rects.size (); ++j)
                if (overlap (rects[i], rects[j]))
                {
                    rects[i] = unite (rects[i], rects[j]);
                    rects.erase (rects.begin () + (std::ptrdiff_t)j);
                    merged = true;
                    break;
                }
    }

    // The merged rectangles do not overlap, so summing their areas counts no pixel twice.
    int area = 0;
    for (const auto& r : rects)
        area += r.area ();
    // For example, in an 800 × 600 viewport, changes covering 240000 pixels or more return the
    // whole viewport.
    if (2 * area >= whole.area ())
        return { whole };
    return rects;
}
} // namespace overlay
