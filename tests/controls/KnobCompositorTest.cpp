// Our own turning of knob pictures: it must land where the framework's
// transformed drawing lands, report every pixel it changed, and split a
// picture into a symmetric rest and a residual that together are the picture.

#include "controls/KnobCompositor.h"

#include "controls/KnobLooks.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace compose = orvane::knobs::compose;

namespace
{
constexpr float radiansPerDegree = 0.017453292f;

int channelDifference (juce::Colour a, juce::Colour b)
{
    return juce::jmax (std::abs (a.getAlpha () - b.getAlpha ()), std::abs (a.getRed () - b.getRed ()),
                       std::abs (a.getGreen () - b.getGreen ()), std::abs (a.getBlue () - b.getBlue ()));
}

/** A 160 px picture with a translucent and an opaque shape off its centre. */
juce::Image lopsidedPicture ()
{
    juce::Image image (juce::Image::ARGB, 160, 160, true, juce::SoftwareImageType ());
    juce::Graphics g (image);
    g.setColour (juce::Colour (0x80204080));
    g.fillEllipse (30.0f, 40.0f, 70.0f, 50.0f);
    g.setColour (juce::Colour (0xffe0c020));
    g.fillRoundedRectangle (75.0f, 20.0f, 14.0f, 90.0f, 5.0f);
    return image;
}

/** A knob: an opaque disc shaded from its centre with a soft rim, and a
    white pointer line. */
juce::Image knobPicture (bool withPointer)
{
    juce::Image image (juce::Image::ARGB, 200, 200, true, juce::SoftwareImageType ());
    juce::Graphics g (image);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff8090a0), 100.0f, 100.0f, juce::Colour (0xff202830),
                                             180.0f, 100.0f, true));
    g.fillEllipse (20.0f, 20.0f, 160.0f, 160.0f);
    if (withPointer)
    {
        g.setColour (juce::Colours::white);
        g.fillRoundedRectangle (96.0f, 30.0f, 8.0f, 50.0f, 4.0f);
    }
    return image;
}

struct TurnCase
{
    const char* name;
    float degrees;
    float pivotShift;
};

void PrintTo (const TurnCase& c, std::ostream* os) { *os << c.name; }

class TurnOver : public ::testing::TestWithParam<TurnCase>
{
};
} // namespace

TEST_P (TurnOver, LandsWhereTheFrameworksTransformedDrawingLandsAndReportsWhatItChanged)
{
    const auto& c = GetParam ();
    const auto picture = lopsidedPicture ();
    const auto turning = orvane::knobs::TurningPicture::of (picture);
    ASSERT_TRUE (compose::canTurn (turning.part));

    const float r = c.degrees * radiansPerDegree;
    const compose::Rotation rotation { std::cos (r), std::sin (r), 80.0f + c.pivotShift, 80.0f + c.pivotShift };

    // Both over the same opaque background, which the blend must keep
    // showing through the translucent shape.
    juce::Image ours (juce::Image::ARGB, 160, 160, true, juce::SoftwareImageType ());
    ours.clear (ours.getBounds (), juce::Colour (0xff305030));
    const auto before = ours.createCopy ();
    compose::Written written (160);
    compose::turnOver (ours, turning.part, turning.origin, rotation, &written);

    juce::Image theirs = before.createCopy ();
    {
        juce::Graphics g (theirs);
        g.drawImageTransformed (picture, orvane::knobs::rotatedLayerTransform (160.0f, 160.0f, c.degrees, c.pivotShift),
                                false);
    }

    int worst = 0, changed = 0, unreported = 0;
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 160; ++x)
        {
            worst = juce::jmax (worst, channelDifference (ours.getPixelAt (x, y), theirs.getPixelAt (x, y)));
            if (ours.getPixelAt (x, y) != before.getPixelAt (x, y))
            {
                ++changed;
                unreported += written[(size_t)y].contains (x) ? 0 : 1;
            }
        }
    EXPECT_LE (worst, 3) << c.name;
    EXPECT_GT (changed, 3000) << c.name;
    EXPECT_EQ (unreported, 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P (
    Angles, TurnOver,
    ::testing::Values (TurnCase { "upright", 0.0f, 0.0f }, TurnCase { "quarter", 90.0f, 0.0f },
                       TurnCase { "oblique", 37.5f, 0.0f }, TurnCase { "nearlyFull", 341.0f, 0.0f },
                       TurnCase { "shiftedPivot", 210.0f, 12.0f }, TurnCase { "shiftedPivotOblique", 123.4f, 7.0f }),
    [] (const ::testing::TestParamInfo<TurnCase>& info) { return std::string (info.param.name); });

TEST (SplitTurning, AKnobSplitsIntoItsShadedDiscAndAResidualAroundThePointerAndRim)
{
    const auto picture = knobPicture (true);
    const auto turning = orvane::knobs::TurningPicture::of (picture);
    const juce::Point<float> pivot (100.0f - (float)turning.origin.x, 100.0f - (float)turning.origin.y);
    const auto split = compose::splitTurning (turning.part, pivot);
    ASSERT_TRUE (split.has_value ());

    // The pointer is in the residual, not in the symmetric rest.
    const auto pointer = juce::Point<int> (100, 50) - turning.origin;
    EXPECT_TRUE (split->footprint.islands.contains (pointer));
    EXPECT_GT (split->residual.getPixelAt (pointer.x, pointer.y).getBrightness (), 0.9f);
    EXPECT_LT (split->symmetric.getPixelAt (pointer.x, pointer.y).getBrightness (), 0.7f);

    // Below the centre, away from pointer and rim, only the rest draws.
    const auto plain = juce::Point<int> (100, 140) - turning.origin;
    EXPECT_EQ (split->residual.getPixelAt (plain.x, plain.y).getAlpha (), 0);
    EXPECT_LE (
        channelDifference (split->symmetric.getPixelAt (plain.x, plain.y), turning.part.getPixelAt (plain.x, plain.y)),
        3);

    // Laid over the rest, the residual gives the picture back.
    juce::Image together = split->symmetric.createCopy ();
    {
        juce::Graphics g (together);
        g.drawImageAt (split->residual, 0, 0);
    }
    int worst = 0;
    for (int y = 0; y < together.getHeight (); ++y)
        for (int x = 0; x < together.getWidth (); ++x)
            worst = juce::jmax (worst, channelDifference (together.getPixelAt (x, y), turning.part.getPixelAt (x, y)));
    EXPECT_LE (worst, 8);

    // And the residual is a small part of the whole.
    const float ring = juce::MathConstants<float>::pi
        * (juce::square (split->footprint.outer) - juce::square (split->footprint.inner));
    const auto islands = split->footprint.islands;
    EXPECT_LT (ring + (float)(islands.getWidth () * islands.getHeight ()),
               0.5f * (float)(turning.part.getWidth () * turning.part.getHeight ()));
}

TEST (SplitTurning, APictureWithNothingSymmetricIsNotSplit)
{
    const auto turning = orvane::knobs::TurningPicture::of (lopsidedPicture ());
    EXPECT_FALSE (
        compose::splitTurning (turning.part, { 80.0f - (float)turning.origin.x, 80.0f - (float)turning.origin.y })
            .has_value ());
}

TEST (SplitTurning, AnOffCentrePivotLeavesNothingSymmetric)
{
    // The same knob turned about a point off its centre is not symmetric
    // about that point.
    const auto turning = orvane::knobs::TurningPicture::of (knobPicture (false));
    EXPECT_FALSE (
        compose::splitTurning (turning.part, { 130.0f - (float)turning.origin.x, 100.0f - (float)turning.origin.y })
            .has_value ());
}
