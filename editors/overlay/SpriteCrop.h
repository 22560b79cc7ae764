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
//
// Within that, each quad is drawn only over the cells of a pixel grid where
// its samples can read a texel that is not transparent, and not over those
// a later quad paints with opaque texels only (a knob's cap hides the body
// under it): what it would draw there cannot show in the finished frame.

#include "editors/overlay/FrameDamage.h"
#include "editors/overlay/OverlayGeometry.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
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

    /** The texture's size in texels. */
    int textureWidth () const noexcept { return width; }
    int textureHeight () const noexcept { return height; }

    /** The alpha of texel (x, y), counted from the bottom-left; inside the texture. */
    std::uint8_t alphaAt (int x, int y) const noexcept
    {
        return alpha[(std::size_t)y * (std::size_t)width + (std::size_t)x];
    }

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

/** How many of the texels a texture rectangle's samples can read are not
    fully transparent, and how many are fully opaque, over any box of them,
    each count in constant time. Empty (made without a texture), it knows
    nothing: every box may show something and none is opaque. */
class TexelCounts
{
public:
    TexelCounts () = default;
    TexelCounts (const SpriteCoverage& coverage, const TextureRect& area);

    struct Tally
    {
        long shown = 0; // texels not fully transparent
        long opaque = 0; // fully opaque texels
        long texels = 0; // texels in the box
    };

    /** The texels x0..x1, y0..y1 (inclusive, from the bottom-left) that a
        sample reads, with coordinates past the texture's edges read at the
        edge (as the sampler clamps them). Texels outside what the area's
        samples can read count as shown and not opaque. */
    Tally tally (int x0, int x1, int y0, int y1) const noexcept;

    bool isEmpty () const noexcept { return textureWidth <= 0; }
    int width () const noexcept { return textureWidth; }
    int height () const noexcept { return textureHeight; }

private:
    struct Sums
    {
        std::uint32_t shown = 0, opaque = 0;
    };

    int textureWidth = 0, textureHeight = 0;
    int keptX = 0, keptY = 0, keptWidth = 0, keptHeight = 0; // the texels counted
    std::vector<Sums> sums; // summed-area table, (keptWidth + 1) x (keptHeight + 1)
};

/** A grid of cells over a viewport of width x height pixels, from its
    bottom-left corner (the edge cells are cut short by the viewport): the
    unit in which the overlay decides where each quad is drawn. */
struct CellGrid
{
    int width = 0, height = 0;
    int cellWidth = 16, cellHeight = 16;

    int columns () const noexcept { return cellWidth > 0 ? (width + cellWidth - 1) / cellWidth : 0; }
    int rows () const noexcept { return cellHeight > 0 ? (height + cellHeight - 1) / cellHeight : 0; }
    std::size_t cellCount () const noexcept { return (std::size_t)columns () * (std::size_t)rows (); }
    PixelRect cell (int column, int row) const noexcept;
};

/** What a quad does to one cell of a grid. */
enum CellUse : std::uint8_t
{
    cellUntouched = 0, // it leaves every pixel of the cell as it was
    cellChanged = 1, // it may change some
    cellCovered = 3 // it gives every pixel an opaque colour: what lies below cannot show
};

/** What `quad` does to each cell of `grid` (row by row from the bottom), from
    the texels its pixels' samples can read (`counts`, made for the quad's
    texture rectangle). A quad that does not show an axis-aligned texture
    rectangle may change every cell under it and covers none. With `within`,
    cells outside it are left untouched (the caller knows the quad changes
    nothing there). */
std::vector<std::uint8_t> cellsOfQuad (const Vertex* quad, const TexelCounts& counts, const CellGrid& grid,
                                       std::optional<PixelRect> within = std::nullopt);

/** For every quad of a frame (in drawing order, each with its cellsOfQuad),
    the pixel rectangles to draw it within: the cells it may change, less
    those a later quad covers, as one rectangle for each run of such cells
    along a row. Where drawing `sparePixels` more pixels saves a rectangle
    (a draw), runs are joined, along a row and to the one below. A quad's
    rectangles never overlap (no pixel is blended twice). What a quad draws
    outside its cells either leaves the pixel as it was or is drawn over
    opaquely by a later quad, so drawing each quad within its rectangles
    gives exactly the frame of the whole quads. */
std::vector<std::vector<PixelRect>> drawingCells (const std::vector<std::vector<std::uint8_t>>& cellsByQuad,
                                                  const CellGrid& grid, int sparePixels = 0);

/** Crops every quad of a frame to what it shows, dropping quads that show
    nothing. Remembers the visible part of every texture rectangle it has
    met. */
class QuadCropper
{
public:
    /** A cropper that knows no atlas: it leaves every frame as built. */
    QuadCropper ();

    explicit QuadCropper (SpriteCoverage coverage);

    /** A cropper reading a coverage it shares (the atlas's, held once). */
    explicit QuadCropper (std::shared_ptr<const SpriteCoverage> coverage);

    /** Rewrites the lists (four vertices and one index record per quad).
        With `sources`, also lists for every quad kept the position of the
        quad it was cut from. */
    void crop (std::vector<Vertex>& vertices, std::vector<Indexes>& indices,
               std::vector<std::size_t>* sources = nullptr);

    /** The texel counts of a texture rectangle (empty when no atlas is known). */
    const TexelCounts& countsOf (const TextureRect& area);

private:
    std::optional<TextureRect> visiblePart (const TextureRect& area);

    struct Visible
    {
        std::optional<TextureRect> part;
        TexelCounts counts;
    };
    const Visible& visible (const TextureRect& area);

    std::shared_ptr<const SpriteCoverage> coverage; // never null
    std::map<std::tuple<float, float, float, float>, Visible> known;
    std::vector<Vertex> scratchVertices;
    std::vector<Indexes> scratchIndices;
};
} // namespace overlay
