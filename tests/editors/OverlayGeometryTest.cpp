// The accelerated display's geometry as pure functions: layer angles, the
// corners and texture corners of every big-knob layer, the quads' index
// pattern, and the atlas cells the layers sample.

#include "editors/overlay/OverlayGeometry.h"

#include "editors/layout/AtlasLayout.h"
#include "resources/Pictures.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace
{
using overlay::Indexes;
using overlay::Vertex;

struct AngleCase
{
    const char* name;
    int value, rangeMin, rangeMax, angleMin, angleMax;
    // Worked from the cases: 130 in 23..238 maps to 20 + 107/215 × 320 ≈ 179.256 degrees. That is
    // 0.744 short of the 180 that the midpoint cases, such as the meter's 1 in 0..2, show as
    // upright.
    float turn; // degrees clockwise from upright (θ - 45)
};

class LayerAngle : public ::testing::TestWithParam<AngleCase>
{
};

TEST_P (LayerAngle, TurnsClockwiseFromUprightByTheMappedAngle)
{
    const auto& c = GetParam ();
    const auto theta = overlay::turningAngle (c.value, c.rangeMin, c.rangeMax, c.angleMin, c.angleMax);
    ASSERT_TRUE (theta.has_value ());
    EXPECT_NEAR (*theta - overlay::uprightAngle, c.turn, 0.01f);
}

INSTANTIATE_TEST_SUITE_P (
    Knobs, LayerAngle,
    ::testing::Values (AngleCase { "roundPotAtItsStart", 23, 23, 238, 20, 340, -160.0f },
                       AngleCase { "roundPotAtItsEnd", 238, 23, 238, 20, 340, 160.0f },
                       AngleCase { "roundPot130JustLeftOfUpright", 130, 23, 238, 20, 340, -0.744f },
                       AngleCase { "roundPot131JustRightOfUpright", 131, 23, 238, 20, 340, 0.744f },
                       AngleCase { "limitLevelFirstStep", 0, 0, 16, 50, 310, -130.0f },
                       AngleCase { "limitLevelLastStep", 16, 0, 16, 50, 310, 130.0f },
                       AngleCase { "meterMiddleIsUpright", 1, 0, 2, 143, 217, 0.0f },
                       AngleCase { "recoveryFirstStep", 0, 0, 3, 135, 225, -45.0f }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (LayerAngle, AnEmptyRangeHasNoAngleAndDrawsNothing)
{
    // A range of zero width has no angle. buildBigKnob then returns false and leaves both vectors
    // empty.
    EXPECT_FALSE (overlay::turningAngle (5, 7, 7, 20, 340).has_value ());

    overlay::KnobFrame f;
    f.rangeMin = f.rangeMax = 40;
    std::vector<Vertex> v;
    std::vector<Indexes> i;
    EXPECT_FALSE (overlay::buildBigKnob (f, v, i));
    EXPECT_TRUE (v.empty ());
    EXPECT_TRUE (i.empty ());
}

TEST (Quads, FourVerticesInOrderAndTheTwoTrianglesOfEachQuad)
{
    std::vector<Vertex> v;
    std::vector<Indexes> i;
    // The checks below read the arguments as left x, right x, top y, bottom y, then u0, u1, top v
    // and bottom v.
    overlay::commitQuad ({ -1, 1, 1, -1, 0, 1, 0.36669921875f, 0 }, v, i);
    overlay::commitQuad ({ -0.5f, 0.5f, 0.25f, -0.25f, 0.1f, 0.2f, 0.9f, 0.8f }, v, i);
    ASSERT_EQ (v.size (), 8u);
    ASSERT_EQ (i.size (), 2u);
    // Top-left, top-right, bottom-right, bottom-left.
    EXPECT_EQ (v[4].x, -0.5f);
    EXPECT_EQ (v[4].y, 0.25f);
    EXPECT_EQ (v[5].x, 0.5f);
    EXPECT_EQ (v[6].y, -0.25f);
    EXPECT_EQ (v[7].x, -0.5f);
    EXPECT_EQ (v[0].v, 0.36669921875f);
    EXPECT_EQ (v[2].v, 0.0f);
    // Each quad appends its own four vertices, so the second quad's two triangles, (0,1,2) and
    // (0,2,3), are offset by 4.
    const std::uint32_t second[6] = { 4, 5, 6, 4, 6, 7 };
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ (i[1].i[k], second[k]);
}

struct StyleCase
{
    const char* name;
    int style;
    int layers;
};

class KnobLayers : public ::testing::TestWithParam<StyleCase>
{
};

TEST_P (KnobLayers, EachLayerSamplesItsCellAndOnlyTheLastFollowsTheStoredValue)
{
    const auto& c = GetParam ();
    overlay::KnobFrame f;
    f.style = c.style;
    f.rangeMin = 0;
    f.rangeMax = 100;
    f.angleMin = 20;
    f.angleMax = 340;
    // Value 50 is the middle of 0..100, so it is upright; 100 is the end of the range, turned +160
    // degrees.
    f.liveValue = 50; // upright
    f.storedValue = 100; // +160 degrees
    f.width = f.height = 400.0f;
    std::vector<Vertex> v;
    std::vector<Indexes> idx;
    ASSERT_TRUE (overlay::buildBigKnob (f, v, idx));
    ASSERT_EQ ((int)idx.size (), c.layers);
    ASSERT_EQ ((int)v.size (), 4 * c.layers);

    for (int layer = 0; layer < c.layers; ++layer)
    {
        const auto* q = &v[(size_t)(4 * layer)];
        // Texture corners: top-left, top-right, bottom-right, bottom-left of one cell.
        EXPECT_NEAR (q[1].u - q[0].u, atlas::cell, 1e-6f);
        // Top v minus bottom v is positive, so v rises upward within the texture.
        EXPECT_NEAR (q[0].v - q[3].v, atlas::cell, 1e-6f);
        const bool last = layer == c.layers - 1;
        // Only layer 1 of the pointer knob, its skirt, is centred off the middle, by 0.07 right
        // and 0.07 down in clip space.
        const bool skirt = c.style == 1 && layer == 1;
        const float cx = (q[0].x + q[2].x) * 0.5f, cy = (q[0].y + q[2].y) * 0.5f;
        EXPECT_NEAR (cx, skirt ? 0.07f : 0.0f, 1e-5f) << "layer " << layer;
        EXPECT_NEAR (cy, skirt ? -0.07f : 0.0f, 1e-5f) << "layer " << layer;
        // Upright layers have a level top edge; the stored layer is turned.
        const bool level = std::abs (q[0].y - q[1].y) < 1e-5f;
        EXPECT_EQ (level, !last) << "layer " << layer;
    }
    // The body is layer 2 of the pointer knob and layer 1 of a pot, and its bottom-left texture
    // corner must equal its table cell's origin.
    const auto body = c.style == 1 ? atlas::pointerKnobLayers[2] : atlas::roundPotBodies[c.style - 2];
    const auto* bodyQuad = &v[(size_t)(4 * (c.style == 1 ? 2 : 1))];
    EXPECT_FLOAT_EQ (bodyQuad[3].u, body.u);
    EXPECT_FLOAT_EQ (bodyQuad[3].v, body.v);
}

INSTANTIATE_TEST_SUITE_P (Styles, KnobLayers,
                          ::testing::Values (StyleCase { "greyPointerKnob", 1, 6 }, StyleCase { "bluePot", 2, 4 },
                                             StyleCase { "redPot", 3, 4 }, StyleCase { "greyPot", 4, 4 }),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST (KnobLayers, AnUprightLayerFillsNearlyTheWholeSquareOverlay)
{
    overlay::KnobFrame f;
    f.style = 4;
    f.liveValue = f.storedValue = 50;
    f.width = f.height = 600.0f;
    std::vector<Vertex> v;
    std::vector<Indexes> i;
    ASSERT_TRUE (overlay::buildBigKnob (f, v, i));
    // An upright layer's corners sit at ±0.99 in clip space.
    EXPECT_NEAR (v[0].x, -0.99f, 0.001f);
    EXPECT_NEAR (v[0].y, 0.99f, 0.001f);
    EXPECT_NEAR (v[2].x, 0.99f, 0.001f);
    EXPECT_NEAR (v[2].y, -0.99f, 0.001f);
}

TEST (KnobLayers, AWideOverlayKeepsTheSpritesSquareInPixels)
{
    overlay::KnobFrame f;
    f.style = 4;
    f.width = 800.0f;
    f.height = 400.0f;
    std::vector<Vertex> v;
    std::vector<Indexes> i;
    ASSERT_TRUE (overlay::buildBigKnob (f, v, i));
    // Half the clip-space span times the size in pixels gives pixels. At 800 × 400, equal results
    // mean the quad's x span is half its y span.
    const float widthPx = (v[1].x - v[0].x) * 0.5f * f.width;
    const float heightPx = (v[0].y - v[3].y) * 0.5f * f.height;
    EXPECT_NEAR (widthPx, heightPx, 0.01f);
}

TEST (KnobLayers, AStyleOutsideOneToFourDrawsNothing)
{
    for (int style : { 0, 5, -1 })
    {
        overlay::KnobFrame f;
        f.style = style;
        std::vector<Vertex> v;
        std::vector<Indexes> i;
        EXPECT_FALSE (overlay::buildBigKnob (f, v, i)) << style;
        EXPECT_TRUE (v.empty ());
    }
}

// ---- The atlas: every sprite where the tables put it ---------------------------------

TEST (Atlas, IsTwoThousandFortyEightSquare)
{
    const auto picture = orvane::pictures::image (atlas::pictureName);
    ASSERT_TRUE (picture.isValid ());
    EXPECT_EQ (picture.getWidth (), atlas::side);
    EXPECT_EQ (picture.getHeight (), atlas::side);
}

struct CellCase
{
    const char* name;
    float u, v;
};

class AtlasKnobCell : public ::testing::TestWithParam<CellCase>
{
};

TEST_P (AtlasKnobCell, HoldsItsSpriteAndLeavesItsCornersClear)
{
    const auto& c = GetParam ();
    const auto picture = orvane::pictures::image (atlas::pictureName);
    ASSERT_TRUE (picture.isValid ());
    const auto r = atlas::pixelsOf (c.u, c.u + atlas::cell, c.v, c.v + atlas::cell);
    int painted = 0;
    // Samples every fourth pixel in each direction, and needs more than 20 of them to be
    // non-transparent.
    for (int y = (int)r.y; y < (int)(r.y + r.h); y += 4)
        for (int x = (int)r.x; x < (int)(r.x + r.w); x += 4)
            painted += picture.getPixelAt (x, y).getAlpha () > 0 ? 1 : 0;
    EXPECT_GT (painted, 20) << "the cell is empty";
    // A turning cell's corners must be clear, or they would sweep into view.
    for (auto [dx, dy] :
         { std::pair { 3, 3 }, { (int)r.w - 4, 3 }, { 3, (int)r.h - 4 }, { (int)r.w - 4, (int)r.h - 4 } })
        EXPECT_EQ (picture.getPixelAt ((int)r.x + dx, (int)r.y + dy).getAlpha (), 0) << dx << "," << dy;
}

INSTANTIATE_TEST_SUITE_P (
    Cells, AtlasKnobCell,
    ::testing::Values (CellCase { "pointerKnobBody", 0.0f, 0.75f }, CellCase { "pointerKnobSkirt", 0.135f, 0.75f },
                       CellCase { "pointerKnobCap", 0.25f, 0.75f }, CellCase { "pointerLine", 0.375f, 0.75f },
                       CellCase { "pointerKnobShade", 0.5f, 0.75f }, CellCase { "pointerTargetTick", 0.625f, 0.75f },
                       CellCase { "flutedBlue", 0.0f, 0.625f }, CellCase { "flutedRed", 0.125f, 0.625f },
                       CellCase { "flutedGrey", 0.25f, 0.625f }, CellCase { "roundShade", 0.375f, 0.625f },
                       CellCase { "roundTargetTick", 0.5f, 0.625f }, CellCase { "shadowDisc", 0.625f, 0.625f }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (Atlas, TargetTicksArePinkAtTheTopOfTheirCells)
{
    const auto picture = orvane::pictures::image (atlas::pictureName);
    ASSERT_TRUE (picture.isValid ());
    for (const auto& cell : { atlas::pointerKnobLayers[5], atlas::roundPotTarget })
    {
        const auto r = atlas::pixelsOf (cell.u, cell.u + atlas::cell, cell.v, cell.v + atlas::cell);
        // Probed at the cell's horizontal middle, 13% of its height below r.y, and compared to the
        // exact pink.
        const auto tick = picture.getPixelAt ((int)(r.x + r.w / 2), (int)(r.y + r.h * 0.13f));
        EXPECT_EQ (tick.getARGB (), atlas::targetPink) << cell.u;
    }
}

TEST (Atlas, FaderSpritesSitInTheirRectangles)
{
    const auto picture = orvane::pictures::image (atlas::pictureName);
    ASSERT_TRUE (picture.isValid ());
    auto centreAlpha = [&] (const atlas::UvRect& u)
    {
        const auto r = atlas::pixelsOf (u.u0, u.u1, u.v0, u.v1);
        return picture.getPixelAt ((int)(r.x + r.w / 2), (int)(r.y + r.h / 2)).getAlpha ();
    };
    EXPECT_EQ (centreAlpha (atlas::faderPanel), 255);
    EXPECT_EQ (centreAlpha (atlas::channelCap), 255);
    EXPECT_EQ (centreAlpha (atlas::mainCap), 255);
    EXPECT_EQ (centreAlpha (atlas::targetMarker), 255);
    for (const auto& face : atlas::indicatorFaces)
        EXPECT_EQ (centreAlpha (face), 255);
    // 0.36669921875 × 2048 = 751 pixels high, and 2048 − 751 = 1297, so v = 0 is the picture's
    // bottom row and v rises upward.
    const auto panel = atlas::pixelsOf (0, 1, 0, 0.36669921875f);
    EXPECT_NEAR (panel.y, 1297.0f, 0.01f);
    EXPECT_NEAR (panel.h, 751.0f, 0.01f);
}
} // namespace
