// Cutting the overlay's quads down to what their sprites show, as pure
// functions: the visible part of a texture rectangle, the cropped quad's
// corners, and a frame's lists after cropping.

#include "editors/SpriteCrop.h"

#include "editors/AtlasLayout.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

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

/** Whether (u, v) lies inside (or on) one of the regions. */
bool inside (const std::vector<TextureRect>& regions, float u, float v)
{
    for (const auto& r : regions)
        if (u >= r.u0 && u <= r.u1 && v >= r.v0 && v <= r.v1)
            return true;
    return false;
}

TEST (SpriteRegions, FollowARingButKeepEverySampleThatCanShow)
{
    // A ring: its hollow middle shows nothing.
    const auto coverage = coverageWithRing ();
    const auto regions = coverage.visibleRegions (bottomLeftCell);
    ASSERT_FALSE (regions.empty ());
    EXPECT_FALSE (inside (regions, 16.0f / texels, 16.0f / texels)) << "the hollow is kept";
    EXPECT_FALSE (inside (regions, 1.0f / texels, 1.0f / texels)) << "a corner is kept";
    // Every sample point whose bilinear footprint reaches a visible texel.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
        {
            if (!inRing (x, y))
                continue;
            for (float dx : { -1.49f, 0.5f, 2.49f })
                for (float dy : { -1.49f, 0.5f, 2.49f })
                {
                    const float u = ((float)x + dx) / texels, v = ((float)y + dy) / texels;
                    if (u < 0.0f || v < 0.0f)
                        continue;
                    EXPECT_TRUE (inside (regions, u, v)) << "texel " << x << "," << y;
                }
        }
    EXPECT_TRUE (coverageWith (34, 40, 0, 10).visibleRegions (bottomLeftCell).empty ());
}

TEST (SpriteRegions, BandsCoverEveryPixelTheSpriteCanChangeAndLittleMore)
{
    // A square quad over most of a 200 x 200 viewport, turned by 30 degrees,
    // showing the bottom-left cell (128 texels a side) with a ring in its
    // middle.
    constexpr int n = 256;
    const auto coverage = coverageWithRing (n);
    const float c = std::cos (0.5236f) * 0.9f, s = std::sin (0.5236f) * 0.9f;
    const Vertex quad[4] = { { -c + s, c + s, 0.0f, 0.5f }, // top-left of the cell ...
                             { c + s, c - s, 0.5f, 0.5f },
                             { c - s, -c - s, 0.5f, 0.0f },
                             { -c - s, -c + s, 0.0f, 0.0f } };
    const auto bands = overlay::spriteBands (quad, coverage.visibleRegions (bottomLeftCell), 200, 200, 16, 8);
    ASSERT_FALSE (bands.empty ());

    int area = 0;
    for (size_t i = 0; i < bands.size (); ++i)
    {
        area += bands[i].area ();
        EXPECT_LE (bands[i].height, 16);
        for (size_t j = i + 1; j < bands.size (); ++j)
            EXPECT_TRUE (overlay::intersection (bands[i], bands[j]).isEmpty ()) << "bands overlap";
    }
    auto covered = [&] (int x, int y)
    {
        for (const auto& b : bands)
            if (x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height)
                return true;
        return false;
    };
    // Every pixel whose centre samples the cell where a visible texel is
    // blended in lies in a band. The quad maps position to texture linearly:
    // from its bottom-left corner (u, v) = (0, 0), u along one edge, v along
    // the other.
    const double ex = quad[2].x - quad[3].x, ey = quad[2].y - quad[3].y; // u direction
    const double fx = quad[0].x - quad[3].x, fy = quad[0].y - quad[3].y; // v direction
    const double det = ex * fy - ey * fx;
    int needed = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
        {
            const double px = (x + 0.5) / 100.0 - 1.0 - quad[3].x, py = (y + 0.5) / 100.0 - 1.0 - quad[3].y;
            const double u = (px * fy - py * fx) / det * 0.5, v = (ex * py - ey * px) / det * 0.5;
            if (u < 0.0 || u > 0.5 || v < 0.0 || v > 0.5)
                continue;
            // Texel coordinates of the sample; the texels it blends lie within
            // half a texel plus one.
            const double tx = u * n, ty = v * n, unit = n / 64.0;
            const double fromCentre = std::hypot (tx - 16.0 * unit, ty - 16.0 * unit);
            if (fromCentre > 12.0 * unit + 1.5 * 1.4143 || fromCentre < 7.0 * unit - 1.5 * 1.4143 - 1.0)
                continue;
            ++needed;
            EXPECT_TRUE (covered (x, y)) << "pixel " << x << "," << y;
        }
    EXPECT_GT (needed, 100);
    EXPECT_FALSE (covered (2, 2));
    EXPECT_FALSE (covered (197, 197));
    // The ring's hollow middle is left out.
    EXPECT_FALSE (covered (100, 100));
    EXPECT_LT (area, 200 * 200);
}
} // namespace
