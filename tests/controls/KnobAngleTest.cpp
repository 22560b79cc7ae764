// Angle rules and geometry: the numbers the looks turn their pictures by and
// place their layers and fader parts with.

#include "controls/KnobLooks.h"
#include "controls/KnobTables.h"

#include <cmath>
#include <gtest/gtest.h>

namespace knobs = orvane::knobs;

// Each step is 300/214, about 1.40187 degrees. Value 0 wraps to 232 steps past 24: 232 × 1.40187 =
// 325.23, minus 150 gives 175.23.
TEST (RoundPotAngle, WorkedValuesAtThreeHundredDegrees)
{
    struct Case
    {
        int value;
        float degrees;
    };
    // The sweep is centred on 12 o'clock from 24 (-150) to 238 (+150); values
    // below 24 wrap through the 8-bit difference to just before the start.
    const Case cases[] = {
        { 24, 210.0f },      { 25, 211.40187f },  { 130, 358.59814f }, { 131, 360.0f },
        { 132, 1.4018707f }, { 236, 147.19626f }, { 238, 150.0f },     { 239, 151.40189f },
        { 255, 173.83179f }, { 0, 175.23364f },   { 22, 206.07477f },  { 23, 207.47665f },
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (knobs::sweepAngle ((std::uint8_t)c.value, 300.0f), c.degrees) << "value " << c.value;
}

// The exact comparison requires 12 o'clock to come out as 360 itself, the same value the zero-span
// case gives for every byte.
TEST (RoundPotAngle, HalfSpanExactlyIsTwelveOClockOnTheSecondBranch)
{
    // p equals half exactly for value 131: the angle is 360, not 0.
    EXPECT_EQ (knobs::sweepAngle (131, 300.0f), 360.0f);
}

TEST (RoundPotAngle, ZeroSpanDrawsEveryValueAtTwelveOClock)
{
    // With no span, every one of the 256 bytes gives exactly 360.
    for (int v = 0; v < 256; ++v)
        EXPECT_EQ (knobs::sweepAngle ((std::uint8_t)v, 0.0f), 360.0f) << v;
}

TEST (RoundPotAngle, StepsAreEvenExceptAcrossTheWrap)
{
    // 214 steps cover the 300 degrees from value 24 to value 238.
    const float step = 300.0f / 214.0f;
    for (int v = 25; v < 256; ++v)
    {
        float delta = knobs::sweepAngle ((std::uint8_t)v, 300.0f) - knobs::sweepAngle ((std::uint8_t) (v - 1), 300.0f);
        // Between 131 (360) and 132 (1.40) the raw difference is -358.6; adding 360 leaves one
        // step.
        if (delta < 0.0f)
            delta += 360.0f;
        EXPECT_NEAR (delta, step, 1.0e-3f) << v;
    }
    // 23 to 24 jumps 2.52 degrees: 256 steps cover 358.88 degrees, not 360.
    EXPECT_NEAR (knobs::sweepAngle (24, 300.0f) - knobs::sweepAngle (23, 300.0f), 2.52335f, 1.0e-3f);
}

// The rows fit (179 + value × 10/7) mod 360: byte 0 gives 179, 126 gives 359, 255 gives 179 +
// 364.29 = 543.29, so 183.29.
TEST (AttackTimeAngle, WorkedValues)
{
    struct Case
    {
        int value;
        float degrees;
        float tolerance;
    };
    // Bytes 126 and 0 are checked with zero tolerance, so their angles must be exact.
    const Case cases[] = {
        { 126, 359.0f, 0.0f },    { 127, 0.42858f, 1.0e-4f }, { 22, 210.42857f, 1.0e-4f },
        { 231, 149.0f, 1.0e-4f }, { 0, 179.0f, 0.0f },        { 255, 183.28571f, 1.0e-4f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (knobs::attackAngle ((std::uint8_t)c.value), c.degrees, c.tolerance) << "byte " << c.value;
}

TEST (AttackTimeAngle, RunsClockwiseOverTheSweepWithoutClamping)
{
    // Every byte has an angle; across the sweep each byte turns 10/7 degrees.
    for (int v = 1; v < 256; ++v)
    {
        // Starting at 1, the loop also covers the wrap from 126 (359) to 127 (0.43) and the turn
        // past the sweep's end: no byte stops at a limit.
        float delta = knobs::attackAngle ((std::uint8_t)v) - knobs::attackAngle ((std::uint8_t) (v - 1));
        if (delta < 0.0f)
            delta += 360.0f;
        EXPECT_NEAR (delta, 10.0f / 7.0f, 1.0e-3f) << v;
    }
}

// Each row gives a table's step count, its first angle and its clockwise step in degrees.
TEST (StepTables, LengthsAndRules)
{
    struct Case
    {
        const char* name;
        knobs::StepTable table;
        int steps;
        float first;
        float stepDegrees;
    };
    const Case cases[] = {
        { "limit level", knobs::stepTable (knobs::LookupDeg::limitLevel), 17, 240.0f, 15.0f },
        { "recovery", knobs::stepTable (knobs::LookupDeg::recovery), 4, 315.0f, 30.0f },
        { "ratio", knobs::stepTable (knobs::LookupDeg::ratio), 5, 300.0f, 30.0f },
        { "threshold", knobs::stepTable (knobs::LookupDeg::threshold), 16, 240.0f, 15.0f },
        { "gain", knobs::stepTable (knobs::LookupDeg::gain), 11, 210.0f, 30.0f },
        { "meter", knobs::stepTable (knobs::LookupDeg::meter), 3, 330.0f, 30.0f },
    };
    for (const auto& c : cases)
    {
        // ASSERT stops the row before the loop could read past a table whose length is wrong.
        ASSERT_EQ (c.table.steps, c.steps) << c.name;
        for (int i = 0; i < c.steps; ++i)
        {
            // Whole degrees, 0 (never 360) at 12 o'clock, clockwise steps.
            const float expected = std::fmod (c.first + c.stepDegrees * (float)i, 360.0f);
            // Exact comparison, because the tables hold whole degrees: limit level step 8 is 240 +
            // 8 × 15 = 360, which must be stored as 0.
            EXPECT_EQ (c.table.degrees[i], expected) << c.name << " step " << i;
            EXPECT_LT (c.table.degrees[i], 360.0f);
        }
    }
}

// Each control reaches its table through infoOf. Gain step 5 is 210 + 5 × 30 = 360, stored as 0;
// recovery step 3 is 315 + 90 = 405, stored as 45.
TEST (StepTables, WorkedSteps)
{
    struct Case
    {
        knobs::DrovControl control;
        int step;
        float degrees;
    };
    const Case cases[] = {
        { knobs::DrovControl::limitLevel, 0, 240.0f },       { knobs::DrovControl::limitLevel, 8, 0.0f },
        { knobs::DrovControl::limitLevel, 16, 120.0f },      { knobs::DrovControl::compressThreshold, 15, 105.0f },
        { knobs::DrovControl::gainMakeup, 5, 0.0f },         { knobs::DrovControl::gainMakeup, 10, 150.0f },
        { knobs::DrovControl::compressRatio, 0, 300.0f },    { knobs::DrovControl::compressRatio, 4, 60.0f },
        { knobs::DrovControl::limitRecovery, 0, 315.0f },    { knobs::DrovControl::limitRecovery, 3, 45.0f },
        { knobs::DrovControl::compressRecovery, 0, 315.0f }, { knobs::DrovControl::compressRecovery, 3, 45.0f },
        { knobs::DrovControl::potMeter, 0, 330.0f },         { knobs::DrovControl::potMeter, 1, 0.0f },
        { knobs::DrovControl::potMeter, 2, 30.0f },
    };
    for (const auto& c : cases)
    {
        const auto angle = knobs::stepAngle (knobs::infoOf (c.control).table, (std::uint8_t)c.step);
        ASSERT_TRUE (angle.has_value ());
        EXPECT_EQ (*angle, c.degrees) << knobs::infoOf (c.control).kindName << " step " << c.step;
    }
}

TEST (StepTables, StepsPastTheEndStandAtTheLastStep)
{
    // Store files can give a stepped control any byte: such a step is drawn
    // at the last step, and nothing is read past the end of a table.
    for (const auto& info : knobs::drovControls)
    {
        // A control with an empty table has no last step to compare against, so it is skipped.
        if (info.table.steps == 0)
            continue;
        const float last = info.table.degrees[info.table.steps - 1];
        for (int step = info.table.steps; step < 256; ++step)
        {
            const auto angle = knobs::stepAngle (info.table, (std::uint8_t)step);
            ASSERT_TRUE (angle.has_value ()) << info.kindName << " step " << step;
            EXPECT_EQ (*angle, last) << info.kindName << " step " << step;
        }
    }
    // An empty table gives no angle at all, for any step, rather than a default.
    EXPECT_FALSE (knobs::stepAngle ({}, 0).has_value ());
}

TEST (StepTables, BothRecoverySwitchesShareOneTable)
{
    // Both recovery controls must report the same degrees member for their four-step table, from
    // 315 to 45.
    EXPECT_EQ (knobs::infoOf (knobs::DrovControl::limitRecovery).table.degrees,
               knobs::infoOf (knobs::DrovControl::compressRecovery).table.degrees);
}

TEST (LegendMarks, SitAtTheLooksAngles)
{
    for (const auto& info : knobs::drovControls)
    {
        if (info.control == knobs::DrovControl::fastAttack)
        {
            // The fast attack knob has 11 marks spaced 30 degrees apart, from 210 through 0 at
            // mark 5 to 150; every other control has one mark at each step's angle.
            ASSERT_EQ (info.markCount, 11);
            // From the start of the sweep (byte 21.7, -150) to its end (+150).
            EXPECT_FLOAT_EQ (knobs::markAngle (info, 0), 210.0f);
            EXPECT_FLOAT_EQ (knobs::markAngle (info, 5), 0.0f);
            EXPECT_FLOAT_EQ (knobs::markAngle (info, 10), 150.0f);
            continue;
        }
        ASSERT_EQ (info.markCount, info.table.steps) << info.kindName;
        for (int i = 0; i < info.markCount; ++i)
            EXPECT_EQ (knobs::markAngle (info, i), *knobs::stepAngle (info.table, (std::uint8_t)i));
    }
}

TEST (RotatedLayer, ZeroDegreesLeavesThePictureWhereItIsWhateverThePivot)
{
    for (const float k : { 0.0f, 7.0f, 10.0f, 35.0f, 50.0f })
    {
        // At 0 degrees the transform must map the origin onto itself for any pivot shift, so an
        // unturned layer stays where it is.
        const auto t = knobs::rotatedLayerTransform (74.0f, 74.0f, 0.0f, k);
        float x = 0.0f, y = 0.0f;
        t.transformPoint (x, y);
        EXPECT_NEAR (x, 0.0f, 1.0e-4f);
        EXPECT_NEAR (y, 0.0f, 1.0e-4f);
    }
}

TEST (RotatedLayer, ShiftedPivotMovesThePictureCentre)
{
    struct Case
    {
        float side, k, degrees, cx, cy;
    };
    // A picture of side n turned about a pivot shifted by k has its centre at
    // (n/2 + 2k, n/2) at 90, (n/2 + 2k, n/2 + 2k) at 180, (n/2, n/2 + 2k) at 270.
    const Case cases[] = {
        { 74, 7, 90, 51, 37 },     { 74, 7, 180, 51, 51 },    { 74, 7, 270, 37, 51 },     { 112, 10, 90, 76, 56 },
        { 540, 35, 90, 340, 270 }, { 810, 50, 90, 505, 405 }, { 540, 35, 270, 270, 340 }, { 810, 50, 270, 405, 505 },
        { 58, 0, 90, 29, 29 },     { 74, 7, 360, 37, 37 },    { 74, 0, -30, 37, 37 },
    };
    for (const auto& c : cases)
    {
        // The centre of an n-by-n picture is tracked. For side 74 with k 7, 37 + 14 = 51; a full
        // turn (360) and a zero shift both leave it at 37.
        float x = c.side * 0.5f, y = c.side * 0.5f;
        knobs::rotatedLayerTransform (c.side, c.side, c.degrees, c.k).transformPoint (x, y);
        EXPECT_NEAR (x, c.cx, 1.0e-3f) << c.side << " k " << c.k << " at " << c.degrees;
        EXPECT_NEAR (y, c.cy, 1.0e-3f) << c.side << " k " << c.k << " at " << c.degrees;
    }
}

TEST (RotatedLayer, PeriodicAndClockwise)
{
    auto corner = [] (float degrees)
    {
        float x = 0.0f, y = 0.0f;
        knobs::rotatedLayerTransform (100.0f, 100.0f, degrees, 0.0f).transformPoint (x, y);
        return juce::Point<float> (x, y);
    };
    // A turn of 360 equals 0 and -30 equals 330, so angles are taken modulo a full turn.
    EXPECT_LT (corner (360.0f).getDistanceFrom (corner (0.0f)), 1.0e-3f);
    EXPECT_LT (corner (-30.0f).getDistanceFrom (corner (330.0f)), 1.0e-3f);
    // Clockwise on screen (y down): the top-left corner goes to the top-right at 90.
    EXPECT_LT (corner (90.0f).getDistanceFrom ({ 100.0f, 0.0f }), 1.0e-3f);
}

TEST (FaderGeometry, LevelsOnBothVariants)
{
    struct Case
    {
        int height, level;
        bool large;
        float markerTop, capTop;
    };
    // Large: travel 406, marker top 435 - t, cap top 377 - u, with
    // t = (level / 232.0) * 406 truncated. Small: travel 257, 283 - t, 246 - u,
    // with t = (level / 220.0) * 257 truncated.
    const Case cases[] = {
        { 466, 0, true, 435, 377 },    { 466, 1, true, 434, 376 },   { 466, 68, true, 317, 259 },
        { 466, 214, true, 61, 3 },     { 466, 255, true, -11, -69 }, { 296, 0, false, 283, 246 },
        { 296, 1, false, 282, 245 },   { 296, 68, false, 204, 167 }, { 296, 214, false, 34, -3 },
        { 296, 255, false, -14, -51 },
    };
    for (const auto& c : cases)
    {
        // Both level arguments are the same, so the marker and the cap move by the same truncated
        // t. Large at level 68: t = 118, marker 317, cap 259; small: 68/220 × 257 = 79.4,
        // truncated to 79, giving 204 and 167. Level 255 passes full scale and goes negative, with
        // no clamping.
        const auto p = knobs::fader::place (c.height, c.level, c.level);
        EXPECT_EQ (p.variant->large, c.large) << c.height;
        EXPECT_EQ (p.markerTop, c.markerTop) << "height " << c.height << " level " << c.level;
        EXPECT_EQ (p.capTop, c.capTop) << "height " << c.height << " level " << c.level;
    }
}

TEST (FaderGeometry, DivisionFirstInDoublePrecision)
{
    // (68 / 232.0) * 406 is just below 119 in double precision: t is 118.
    for (const int level : { 68, 124, 136, 236, 248 })
    {
        // Each level here is a multiple of 4 and 406/232 = 1.75, so the multiply-first value is
        // whole (68 gives 119). The expected marker uses one less, because dividing first lands
        // just below that whole number and truncates.
        const double exact = level * 406.0 / 232.0;
        const auto p = knobs::fader::place (466, level, level);
        EXPECT_EQ (p.markerTop, 435.0f - (float)(std::llround (exact) - 1)) << level;
    }
}

TEST (FaderGeometry, HeightChoosesTheVariant)
{
    struct Case
    {
        int height;
        bool large;
        double fullScale;
        float bar;
    };
    const Case cases[] = {
        { 400, false, 220.0, 4.0f }, { 401, true, 232.0, 6.0f }, { 296, false, 220.0, 4.0f }, { 466, true, 232.0, 6.0f }
    };
    for (const auto& c : cases)
    {
        // Heights up to 400 pick the small variant (full scale 220, bar 4) and 401 or more the
        // large one (232, bar 6).
        const auto& v = knobs::fader::variantFor (c.height);
        EXPECT_EQ (v.large, c.large) << c.height;
        EXPECT_EQ (v.fullScale, c.fullScale) << c.height;
        EXPECT_EQ (v.markerBar, c.bar) << c.height;
    }
}
