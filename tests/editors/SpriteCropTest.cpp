// Cutting the overlay's quads down to what their sprites show, as pure
// functions: the visible part of a texture rectangle, the cropped quad's
// corners, and a frame's lists after cropping.

#include "editors/overlay/SpriteCrop.h"

#include "editors/layout/AtlasLayout.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>

namespace
{
using overlay::Indexes;
using overlay::SpriteCoverage;
using overlay::TextureRect;
using overlay::Vertex;

constexpr int texels = 64; // a 64 x 64 texture of four 32-texel cells

/** A texture whose only visible texels form the box x0..x1, y0..y1
    (inclusive, counted from the bottom-left). */
SpriteCoverage coverageWith (int x0, int x1, int y0, int y1)
{
    std::vector<std::uint8_t> alpha ((size_t)(texels * texels), 0);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            alpha[(size_t)(y * texels + x)] = 1;
    return SpriteCoverage (texels, texels, std::move (alpha));
}

constexpr TextureRect bottomLeftCell { 0.0f, 0.5f, 0.0f, 0.5f };

TEST (SpriteCoverage, KeepsTheVisibleTexelsWithTwoTexelsToSpare)
{
    const auto part = coverageWith (10, 13, 20, 21).visiblePart (bottomLeftCell);
    ASSERT_TRUE (part.has_value ());
    EXPECT_FLOAT_EQ (part->u0 * texels, 8.0f);
    EXPECT_FLOAT_EQ (part->u1 * texels, 16.0f);
    EXPECT_FLOAT_EQ (part->v0 * texels, 18.0f);
    EXPECT_FLOAT_EQ (part->v1 * texels, 24.0f);
}

TEST (SpriteCoverage, NeverReachesOutsideTheAreaAndKeepsItsEdgesExact)
{
    // Visible texels on the cell's left and bottom edges: those sides stay.
    const auto part = coverageWith (0, 3, 0, 30).visiblePart (bottomLeftCell);
    ASSERT_TRUE (part.has_value ());
    EXPECT_EQ (part->u0, bottomLeftCell.u0);
    EXPECT_EQ (part->v0, bottomLeftCell.v0);
    EXPECT_EQ (part->v1, bottomLeftCell.v1);
    EXPECT_FLOAT_EQ (part->u1 * texels, 6.0f);
}

TEST (SpriteCoverage, AnAreaOfTransparentTexelsShowsNothing)
{
    // The only visible texels lie in another cell, two texels away.
    EXPECT_FALSE (coverageWith (34, 40, 0, 10).visiblePart (bottomLeftCell).has_value ());
}

TEST (SpriteCoverage, CountsTheNeighbouringTexelsFilteringReadsAtTheEdge)
{
    // A texel just outside the cell is blended into samples at its edge, so
    // the part kept reaches that edge.
    const auto part = coverageWith (32, 32, 5, 5).visiblePart (bottomLeftCell);
    ASSERT_TRUE (part.has_value ());
    EXPECT_EQ (part->u1, bottomLeftCell.u1);
    EXPECT_FLOAT_EQ (part->u0 * texels, 30.0f);
}

TEST (SpriteCoverage, AFullCellIsKeptWhole)
{
    const auto part = coverageWith (0, 31, 0, 31).visiblePart (bottomLeftCell);
    ASSERT_TRUE (part.has_value ());
    EXPECT_EQ (*part, bottomLeftCell);
}

struct CropCase
{
    const char* name;
    int style, value;
    float width, height;
};

class CroppedKnobLayer : public ::testing::TestWithParam<CropCase>
{
};

/** Where quad `q` draws texture coordinate (u, v), by its own corners. */
std::pair<double, double> positionOf (const Vertex* q, float u, float v)
{
    const Vertex* a = nullptr;
    const Vertex* b = nullptr;
    const Vertex* d = nullptr;
    const auto r = *overlay::quadTextureRect (q);
    for (int k = 0; k < 4; ++k)
    {
        if (q[k].u == r.u0 && q[k].v == r.v0)
            a = q + k;
        if (q[k].u == r.u1 && q[k].v == r.v0)
            b = q + k;
        if (q[k].u == r.u0 && q[k].v == r.v1)
            d = q + k;
    }
    const double s = (u - r.u0) / (double)(r.u1 - r.u0), t = (v - r.v0) / (double)(r.v1 - r.v0);
    return { a->x + s * (b->x - a->x) + t * (d->x - a->x), a->y + s * (b->y - a->y) + t * (d->y - a->y) };
}

TEST_P (CroppedKnobLayer, CornersLieOnTheOriginalQuadWhereItDrawsTheirTextureCoordinates)
{
    const auto& c = GetParam ();
    overlay::KnobFrame f;
    f.style = c.style;
    f.liveValue = c.value;
    f.storedValue = 100 - c.value;
    f.width = c.width;
    f.height = c.height;
    std::vector<Vertex> vertices;
    std::vector<Indexes> indices;
    ASSERT_TRUE (overlay::buildBigKnob (f, vertices, indices));

    // Keep the middle half of every layer's cell, shifted off centre.
    for (size_t q = 0; q < indices.size (); ++q)
    {
        SCOPED_TRACE ("layer " + std::to_string (q));
        const Vertex* quad = vertices.data () + q * 4;
        const auto cell = overlay::quadTextureRect (quad);
        ASSERT_TRUE (cell.has_value ());
        const float du = cell->u1 - cell->u0, dv = cell->v1 - cell->v0;
        const TextureRect keep { cell->u0 + 0.1f * du, cell->u0 + 0.6f * du, cell->v0 + 0.3f * dv,
                                 cell->v0 + 0.95f * dv };
        const auto cropped = overlay::cropQuad (quad, keep);
        for (int k = 0; k < 4; ++k)
        {
            const auto& v = cropped[(size_t)k];
            // The same corner of the kept rectangle as the original vertex had of the cell.
            EXPECT_EQ (v.u, quad[k].u == cell->u0 ? keep.u0 : keep.u1);
            EXPECT_EQ (v.v, quad[k].v == cell->v0 ? keep.v0 : keep.v1);
            const auto at = positionOf (quad, v.u, v.v);
            EXPECT_NEAR (v.x, at.first, 1e-5);
            EXPECT_NEAR (v.y, at.second, 1e-5);
        }
        // Same winding: the cropped quad turns the way the original does.
        auto cross = [] (const Vertex* p)
        { return (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x); };
        EXPECT_GT (cross (cropped.data ()) * cross (quad), 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P (Layers, CroppedKnobLayer,
                          ::testing::Values (CropCase { "pointerKnobUpright", 1, 50, 400.0f, 400.0f },
                                             CropCase { "pointerKnobTurnedWide", 1, 7, 500.0f, 300.0f },
                                             CropCase { "bluePotAtItsEnd", 2, 100, 600.0f, 600.0f },
                                             CropCase { "greyPotTallOverlay", 4, 33, 250.0f, 410.0f }),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST (QuadCropper, DropsQuadsThatShowNothingAndRenumbersTheRest)
{
    // Visible texels only in the bottom-left cell.
    overlay::QuadCropper cropper (coverageWith (4, 9, 4, 9));
    std::vector<Vertex> vertices;
    std::vector<Indexes> indices;
    overlay::commitQuad ({ -1.0f, 0.0f, 1.0f, 0.0f, 0.5f, 1.0f, 1.0f, 0.5f }, vertices, indices); // empty cell
    overlay::commitQuad ({ -1.0f, 1.0f, 1.0f, -1.0f, 0.0f, 0.5f, 0.5f, 0.0f }, vertices, indices);
    cropper.crop (vertices, indices);

    ASSERT_EQ (indices.size (), 1u);
    ASSERT_EQ (vertices.size (), 4u);
    const std::uint32_t pattern[6] = { 0, 1, 2, 0, 2, 3 };
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ (indices[0].i[k], pattern[k]);
    // Texels 2..12 of the cell's 32, drawn over the matching share of the quad.
    EXPECT_FLOAT_EQ (vertices[0].u * texels, 2.0f);
    EXPECT_FLOAT_EQ (vertices[2].u * texels, 12.0f);
    EXPECT_FLOAT_EQ (vertices[0].v * texels, 12.0f); // top
    EXPECT_FLOAT_EQ (vertices[2].v * texels, 2.0f);
    EXPECT_FLOAT_EQ (vertices[0].x, -1.0f + 2.0f * 2.0f / 32.0f);
    EXPECT_FLOAT_EQ (vertices[2].x, -1.0f + 2.0f * 12.0f / 32.0f);
    EXPECT_FLOAT_EQ (vertices[0].y, 1.0f - 2.0f * 20.0f / 32.0f);
    EXPECT_FLOAT_EQ (vertices[2].y, -1.0f + 2.0f * 2.0f / 32.0f);
}

TEST (QuadCropper, WithoutAnAtlasLeavesTheFrameAsBuilt)
{
    overlay::QuadCropper cropper;
    std::vector<Vertex> vertices;
    std::vector<Indexes> indices;
    overlay::commitQuad ({ -1.0f, 0.0f, 1.0f, 0.0f, 0.5f, 1.0f, 1.0f, 0.5f }, vertices, indices);
    const auto before = vertices;
    cropper.crop (vertices, indices);
    ASSERT_EQ (vertices.size (), before.size ());
    EXPECT_EQ (vertices[2].x, before[2].x);
    EXPECT_EQ (indices.size (), 1u);
}
} // namespace

namespace
{
/** A texture of side `n` whose visible texels form a ring in the middle of
    its bottom-left quarter, from 7/32 to 12/32 of the quarter's side out. */
bool inRing (int x, int y, int n = texels)
{
    const float unit = (float)n / 64.0f; // texels per 1/32 of the quarter
    const float r = std::hypot ((float)x + 0.5f - 16.0f * unit, (float)y + 0.5f - 16.0f * unit) / unit;
    return r <= 12.0f && r >= 7.0f;
}

SpriteCoverage coverageWithRing (int n = texels)
{
    std::vector<std::uint8_t> alpha ((size_t)(n * n), 0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (inRing (x, y, n))
                alpha[(size_t)(y * n + x)] = 255;
    return SpriteCoverage (n, n, std::move (alpha));
}

/** Bilinear sampling as the renderer does it, for a quad drawn over a
    viewport: which texels each pixel's sample reads. */
struct SampledQuad
{
    Vertex quad[4];
    TextureRect rect;
    int viewport;

    /** A square quad over most of a square viewport, turned by `degrees`,
        showing `rect`, its bottom-left corner of the texture at the quad's
        bottom-left corner before the turn. */
    SampledQuad (TextureRect r, float degrees, float halfSide, int viewportPixels)
        : rect (r)
        , viewport (viewportPixels)
    {
        const float a = degrees * 3.14159265f / 180.0f;
        const float c = std::cos (a) * halfSide, s = std::sin (a) * halfSide;
        quad[0] = { -c + s, c + s, r.u0, r.v1 };
        quad[1] = { c + s, c - s, r.u1, r.v1 };
        quad[2] = { c - s, -c - s, r.u1, r.v0 };
        quad[3] = { -c - s, -c + s, r.u0, r.v0 };
    }

    /** The texture coordinates (in texels of an n x n texture) of pixel (x, y)'s
        centre; nothing when the centre lies outside the quad. */
    std::optional<std::pair<double, double>> texelsAt (int x, int y, int n) const
    {
        const double ex = quad[2].x - quad[3].x, ey = quad[2].y - quad[3].y; // u direction
        const double fx = quad[0].x - quad[3].x, fy = quad[0].y - quad[3].y; // v direction
        const double det = ex * fy - ey * fx;
        const double half = viewport / 2.0;
        const double px = (x + 0.5) / half - 1.0 - quad[3].x, py = (y + 0.5) / half - 1.0 - quad[3].y;
        const double s = (px * fy - py * fx) / det, t = (ex * py - ey * px) / det;
        if (s < 0.0 || s > 1.0 || t < 0.0 || t > 1.0)
            return std::nullopt;
        return std::make_pair ((rect.u0 + s * (rect.u1 - rect.u0)) * n, (rect.v0 + t * (rect.v1 - rect.v0)) * n);
    }

    /** Whether every texel pixel (x, y)'s sample reads (the two nearest
        each way, clamped to the texture) passes `test`; false outside the quad. */
    template <typename Test> bool everyTexelRead (int x, int y, int n, Test test) const
    {
        const auto at = texelsAt (x, y, n);
        if (!at)
            return false;
        const int x0 = (int)std::floor (at->first - 0.5), y0 = (int)std::floor (at->second - 0.5);
        for (int ty : { y0, y0 + 1 })
            for (int tx : { x0, x0 + 1 })
                if (!test (std::clamp (tx, 0, n - 1), std::clamp (ty, 0, n - 1)))
                    return false;
        return true;
    }
};

bool within (const std::vector<overlay::PixelRect>& rects, int x, int y)
{
    for (const auto& b : rects)
        if (x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height)
            return true;
    return false;
}

TEST (TexelCounts, CountTheShownAndOpaqueTexelsOfAnyBoxAsTheSamplerReadsThem)
{
    // Alpha 0, 255 or in between, in a pattern no box can sum by accident.
    constexpr int n = 64;
    std::vector<std::uint8_t> alpha ((size_t)(n * n));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            alpha[(size_t)(y * n + x)] = (std::uint8_t) ((x * 7 + y * 13) % 5 == 0 ? 0 : (x + y) % 3 == 0 ? 255 : 40);
    const SpriteCoverage coverage (n, n, alpha);
    const overlay::TexelCounts counts (coverage, bottomLeftCell);
    struct Box
    {
        int x0, x1, y0, y1;
    };
    // Inside, at the texture's edge and past it (read at the edge), and one
    // reaching beyond what the cell's samples can read.
    for (const auto b : { Box { 3, 17, 5, 9 }, Box { 0, 0, 0, 0 }, Box { -4, 2, -1, 31 }, Box { 10, 33, 12, 20 },
                          Box { 20, 40, 0, 3 } })
    {
        long shown = 0, opaque = 0, texels = 0;
        for (int y = std::max (0, b.y0); y <= b.y1; ++y)
            for (int x = std::max (0, b.x0); x <= b.x1; ++x)
            {
                ++texels;
                shown += alpha[(size_t)(y * n + x)] != 0;
                opaque += alpha[(size_t)(y * n + x)] == 255;
            }
        const auto t = counts.tally (b.x0, b.x1, b.y0, b.y1);
        const auto name = std::to_string (b.x0) + ".." + std::to_string (b.x1) + " x " + std::to_string (b.y0) + ".."
            + std::to_string (b.y1);
        EXPECT_EQ (t.texels, texels) << name;
        if (b.x1 <= 34 && b.y1 <= 34) // what the cell's samples can read, and two to spare
        {
            EXPECT_EQ (t.shown, shown) << name;
            EXPECT_EQ (t.opaque, opaque) << name;
        }
        else
        {
            EXPECT_GE (t.shown, shown) << name << ": uncounted texels may show";
            EXPECT_LT (t.opaque, t.texels) << name << ": uncounted texels cannot be called opaque";
        }
    }
    const auto unknown = overlay::TexelCounts ().tally (0, 3, 0, 1);
    EXPECT_EQ (unknown.shown, 8);
    EXPECT_EQ (unknown.opaque, 0);
}

TEST (QuadCells, CoverEveryPixelTheSpriteCanChangeAndLittleMore)
{
    // A square quad over most of a 200 x 200 viewport, turned by 30 degrees,
    // showing the bottom-left cell (128 texels a side) with a ring in its
    // middle. Cells joined where that saves a draw must still cover it all,
    // without overlapping (a pixel drawn twice would be blended twice).
    constexpr int n = 256, side = 200;
    const auto coverage = coverageWithRing (n);
    const SampledQuad turned (bottomLeftCell, 30.0f, 0.9f, side);
    const overlay::CellGrid grid { side, side, 16, 8 };
    const auto cells = overlay::cellsOfQuad (turned.quad, overlay::TexelCounts (coverage, bottomLeftCell), grid);
    std::size_t separateCount = 0;
    int separateArea = 0;
    for (const int spare : { 0, 400 })
    {
        SCOPED_TRACE ("spare pixels " + std::to_string (spare));
        const auto rects = overlay::drawingCells ({ cells }, grid, spare)[0];
        ASSERT_FALSE (rects.empty ());
        int area = 0;
        for (size_t i = 0; i < rects.size (); ++i)
        {
            area += rects[i].area ();
            for (size_t j = i + 1; j < rects.size (); ++j)
                EXPECT_TRUE (overlay::intersection (rects[i], rects[j]).isEmpty ()) << "rectangles overlap";
        }
        int needed = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
            {
                const bool transparent
                    = turned.everyTexelRead (x, y, n, [&] (int tx, int ty) { return !inRing (tx, ty, n); });
                if (!turned.texelsAt (x, y, n) || transparent)
                    continue;
                ++needed;
                EXPECT_TRUE (within (rects, x, y)) << "pixel " << x << "," << y;
            }
        EXPECT_GT (needed, 1000);
        EXPECT_FALSE (within (rects, 2, 2));
        EXPECT_FALSE (within (rects, 197, 197));
        if (spare == 0)
        {
            EXPECT_FALSE (within (rects, 100, 100)) << "the ring's hollow middle is drawn";
            EXPECT_LT (area, needed * 2) << "the cells reach far beyond the ring";
            separateCount = rects.size ();
            separateArea = area;
        }
        else
        {
            // Each join draws at most `spare` pixels more.
            EXPECT_LT (rects.size () * 3, separateCount * 2) << "joining saves few draws";
            EXPECT_LE (area, separateArea + (int)(separateCount - rects.size ()) * spare);
        }
    }
}

TEST (QuadCells, AQuadBelowIsLeftOutOnlyWhereALaterOneIsOpaque)
{
    // Texture of 256 texels: the bottom-left cell holds a disc of alpha 90
    // (radius 56 texels), the top-right cell an opaque disc (radius 40).
    // Both are drawn over most of a 240 x 240 viewport, the opaque one turned
    // by 30 degrees above the other.
    constexpr int n = 256, side = 240;
    std::vector<std::uint8_t> alpha ((size_t)(n * n), 0);
    auto disc = [] (int x, int y, int cx, int cy, double r) { return std::hypot (x + 0.5 - cx, y + 0.5 - cy) <= r; };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (disc (x, y, 64, 64, 56.0))
                alpha[(size_t)(y * n + x)] = 90;
            else if (disc (x, y, 192, 192, 40.0))
                alpha[(size_t)(y * n + x)] = 255;
    const SpriteCoverage coverage (n, n, alpha);
    constexpr TextureRect topRightCell { 0.5f, 1.0f, 0.5f, 1.0f };
    const SampledQuad below (bottomLeftCell, 0.0f, 0.9f, side), above (topRightCell, 30.0f, 0.9f, side);
    const overlay::CellGrid grid { side, side, 16, 16 };
    const auto rects = overlay::drawingCells (
        { overlay::cellsOfQuad (below.quad, overlay::TexelCounts (coverage, bottomLeftCell), grid),
          overlay::cellsOfQuad (above.quad, overlay::TexelCounts (coverage, topRightCell), grid) },
        grid);
    ASSERT_EQ (rects.size (), 2u);

    int leftOut = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
        {
            const bool belowChanges = below.texelsAt (x, y, n)
                && !below.everyTexelRead (x, y, n, [&] (int tx, int ty) { return alpha[(size_t)(ty * n + tx)] == 0; });
            if (!belowChanges || within (rects[0], x, y))
                continue;
            ++leftOut;
            // Left out below: so the quad above paints it, opaquely.
            EXPECT_TRUE (within (rects[1], x, y)) << "pixel " << x << "," << y;
            EXPECT_TRUE (
                above.everyTexelRead (x, y, n, [&] (int tx, int ty) { return alpha[(size_t)(ty * n + tx)] == 255; }))
                << "pixel " << x << "," << y << " is left out below a quad that does not hide it";
        }
    EXPECT_GT (leftOut, 3000) << "the opaque disc hides most of its own area";
    EXPECT_FALSE (within (rects[0], side / 2, side / 2));
    EXPECT_TRUE (within (rects[1], side / 2, side / 2));
}
} // namespace
