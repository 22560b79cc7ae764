#pragma once

// Drawing each quad of the accelerated display only where its sprite shows.
//
// The atlas cells are mostly transparent: a pointer bar, a tick, the corners
// around a disc. A quad drawn over a whole cell makes the renderer shade
// every pixel under it, although where it reads only transparent texels it
// leaves the frame as it was (the overlay blends by source alpha). So each
// quad is cut down, before it is drawn, to the part of its texture
// rectangle whose filtered samples can be other than fully transparent,
// with a margin: the pixels it keeps are drawn from the same texture
// coordinates as before, the ones it drops would have been left unchanged.

#include "editors/FrameDamage.h"
#include "editors/OverlayGeometry.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace overlay
{
/** A rectangle of texture coordinates (u across, v upward). */
struct TextureRect
{
    float u0 = 0.0f, u1 = 0.0f, v0 = 0.0f, v1 = 0.0f;

    bool operator== (const TextureRect& o) const noexcept
    {
        return u0 == o.u0 && u1 == o.u1 && v0 == o.v0 && v1 == o.v1;
    }
};

/** The alpha channel of the atlas texture as the renderer samples it:
    `width` x `height` texels, bottom row first (v = 0 at the bottom), read
    with bilinear filtering and clamped at the edges. */
class SpriteCoverage
{
public:
    SpriteCoverage () = default;
    SpriteCoverage (int width, int height, std::vector<std::uint8_t> alphaBottomRowFirst);

    bool isEmpty () const noexcept { return width <= 0 || height <= 0; }

    /** The part of `area` that a quad showing `area` has to draw: every
        sample taken inside `area` but outside it is fully transparent, and
        it reaches at least `marginTexels` beyond the last texel that is not.
        Nothing when every sample inside `area` is transparent; `area` itself
        when nothing can be cut. */
    std::optional<TextureRect> visiblePart (const TextureRect& area, int marginTexels = 2) const;

    /** Rectangles inside `area` outside which every sample taken in `area`
        is fully transparent: one for each run of small blocks of texels that
        hold a texel that is not, reaching as far as a sample that blends
        it in, with a texel to spare. Empty when nothing shows. */
    std::vector<TextureRect> visibleRegions (const TextureRect& area) const;

private:
    int width = 0, height = 0;
    std::vector<std::uint8_t> alpha;
};

/** The texture rectangle a quad (four vertices) spans, for a quad whose
    texture coordinates take each corner of an axis-aligned rectangle once;
    nothing for any other quad (it cannot be cropped by texture). */
std::optional<TextureRect> quadTextureRect (const Vertex* quad) noexcept;

/** The part of `quad` that shows `keep` (a part of its texture rectangle):
    four vertices in the same order, each taking the corner of `keep` that
    the original vertex had of the quad's rectangle, placed where the quad
    draws that texture coordinate (the quad is a parallelogram whose texture
    coordinates follow its position linearly). */
std::array<Vertex, 4> cropQuad (const Vertex* quad, const TextureRect& keep) noexcept;

/** The pixels a quad can change where it shows only the texture inside
    `regions`, in a viewport of width x height pixels (from the bottom-left):
    rectangles on a grid of cells `bandPixels` high and `columnPixels` wide,
    covering every cell that holds a pixel of a region's picture on screen
    (with a pixel to spare), one rectangle for each run of such cells in a
    band. They do not overlap. */
std::vector<PixelRect> spriteBands (const Vertex* quad, const std::vector<TextureRect>& regions, int width, int height,
                                    int bandPixels, int columnPixels);

/** Crops every quad of a frame to what it shows, dropping quads that show
    nothing. Remembers the visible part of every texture rectangle it has
    met. */
class QuadCropper
{
public:
    explicit QuadCropper (SpriteCoverage coverage = {})
        : coverage (std::move (coverage))
    {
    }

    /** Rewrites the lists (four vertices and one index record per quad).
        With `sources`, also lists for every quad kept the position of the
        quad it was cut from. */
    void crop (std::vector<Vertex>& vertices, std::vector<Indexes>& indices,
               std::vector<std::size_t>* sources = nullptr);

    /** The visible regions of a texture rectangle (see SpriteCoverage);
        nothing when no atlas is known. */
    const std::vector<TextureRect>* regionsOf (const TextureRect& area);

private:
    std::optional<TextureRect> visiblePart (const TextureRect& area);

    struct Visible
    {
        std::optional<TextureRect> part;
        std::vector<TextureRect> regions;
    };
    const Visible& visible (const TextureRect& area);

    SpriteCoverage coverage;
    std::map<std::tuple<float, float, float, float>, Visible> known;
    std::vector<Vertex> scratchVertices;
    std::vector<Indexes> scratchIndices;
};
} // namespace overlay
