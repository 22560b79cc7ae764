// The embedded knob, legend and fader pictures: present at the sides the
// looks draw them at, centred with transparent corners where they turn, and
// laid out as the fader geometry expects.

#include "KnobTestSupport.h"
#include "controls/KnobTables.h"
#include "resources/Pictures.h"

#include <gtest/gtest.h>

namespace knobs = orvane::knobs;

namespace
{
struct Expected
{
    const char* name;
    int width, height;
    bool turns; // rotated by a look: round, centred, transparent corners
    float centreShift; // where its content is centred, right of and below the middle
};

std::vector<Expected> expectedPictures ()
{
    std::vector<Expected> all;
    for (const auto size : knobs::allLookSizes)
    {
        const int i = knobs::indexOf (size);
        const int s = knobs::steppedSide[i], p = knobs::potSide[i];
        all.push_back ({ knobs::names::steppedRing[i], s, s, false, 0.0f });
        all.push_back ({ knobs::names::steppedBody[i], s, s, false, 0.0f });
        all.push_back ({ knobs::names::steppedShadow[i], s, s, true, knobs::shadowOffset[i] });
        all.push_back ({ knobs::names::steppedPointer[i], s, s, true, 0.0f });
        all.push_back ({ knobs::names::potOverlay[i], p, p, false, 0.0f });
        for (const auto& colour : knobs::potColours)
            all.push_back ({ colour.knobPicture[i], p, p, true, 0.0f });
        if (knobs::isPanelSize (size))
        {
            all.push_back ({ knobs::names::steppedTarget[i], s, s, true, 0.0f });
            all.push_back ({ knobs::names::steppedHighlighted[i], s, s, true, 0.0f });
            all.push_back ({ knobs::names::potTarget[i], p, p, true, 0.0f });
            all.push_back ({ knobs::names::potHighlighted[i], p, p, true, 0.0f });
        }
        else
        {
            // One target marker per big size serves every family.
            EXPECT_STREQ (knobs::names::steppedTarget[i], knobs::names::potTarget[i]);
            all.push_back ({ knobs::names::steppedTarget[i], s, s, true, 0.0f });
            for (const auto& control : knobs::drovControls)
                all.push_back ({ control.legendPicture[i], knobs::legendSide[i], knobs::legendSide[i], false, 0.0f });
        }
    }
    namespace f = knobs::fader;
    all.push_back ({ f::largeWhiteCap, f::largeCapWidth, f::largeCapHeight, false, 0.0f });
    all.push_back ({ f::largeRedCap, f::largeCapWidth, f::largeCapHeight, false, 0.0f });
    all.push_back ({ f::smallWhiteCap, f::smallCapWidth, f::smallCapHeight, false, 0.0f });
    all.push_back ({ f::smallRedCap, f::smallCapWidth, f::smallCapHeight, false, 0.0f });
    all.push_back ({ f::levelMarker, f::markerWidth, f::markerHeight, false, 0.0f });
    return all;
}
} // namespace

TEST (KnobPictures, EveryPictureIsEmbeddedAtItsSize)
{
    for (const auto& e : expectedPictures ())
    {
        const auto image = orvane::pictures::image (e.name);
        ASSERT_TRUE (image.isValid ()) << e.name;
        EXPECT_EQ (image.getWidth (), e.width) << e.name;
        EXPECT_EQ (image.getHeight (), e.height) << e.name;
        EXPECT_TRUE (image.hasAlphaChannel ()) << e.name;
    }
}

TEST (KnobPictures, TurningPicturesAreCentredWithTransparentCorners)
{
    for (const auto& e : expectedPictures ())
    {
        if (!e.turns)
            continue;
        const auto image = orvane::pictures::image (e.name);
        ASSERT_TRUE (image.isValid ()) << e.name;
        const int n = image.getWidth ();
        // Everything outside the circle about the turning point that fits in
        // the square is transparent, so turning the picture never shows a
        // square edge.
        const float pivot = (float)n * 0.5f + e.centreShift;
        const float reach = (float)n * 0.5f - e.centreShift;
        for (int y = 0; y < n; y += juce::jmax (1, n / 60))
            for (int x = 0; x < n; x += juce::jmax (1, n / 60))
            {
                const float dx = (float)x + 0.5f - pivot, dy = (float)y + 0.5f - pivot;
                if (dx * dx + dy * dy > reach * reach)
                {
                    ASSERT_EQ ((int)image.getPixelAt (x, y).getAlpha (), 0) << e.name << " at " << x << "," << y;
                }
            }
        // Content that turns about the centre must be balanced about it, or
        // about the shifted pivot for the shadow. (Markers and pointers are
        // symmetric left to right only.)
        const auto centre = knobtest::centroid (image, knobtest::alphaOf);
        ASSERT_TRUE (centre.has_value ()) << e.name;
        EXPECT_NEAR (centre->x, (float)n * 0.5f + e.centreShift, (float)n * 0.01f + 0.5f) << e.name;
        const juce::String name (e.name);
        if (!name.contains ("Marker") && !name.contains ("Pointer"))
        {
            EXPECT_NEAR (centre->y, (float)n * 0.5f + e.centreShift, (float)n * 0.02f + 0.5f) << e.name;
        }
    }
}

TEST (KnobPictures, TargetTickPointsToTwelveOClock)
{
    for (const auto* name : { "targetMarker58", "targetMarker74", "targetMarker88", "targetMarker112",
                              "targetMarker540", "targetMarker810" })
    {
        const auto image = orvane::pictures::image (name);
        const auto tick = knobtest::centroid (image, knobtest::alphaOf);
        ASSERT_TRUE (tick.has_value ()) << name;
        EXPECT_NEAR (tick->x, (float)image.getWidth () * 0.5f, 1.0f) << name;
        EXPECT_LT (tick->y, (float)image.getHeight () * 0.2f) << name;
        EXPECT_GT (knobtest::countNear (image, juce::Colour (knobs::markerPink), 50), 0) << name;
    }
}

TEST (KnobPictures, FaderCapsHaveTheirLineOnTheMiddleRows)
{
    namespace f = knobs::fader;
    struct Case
    {
        const char* name;
        int bodyLeft, bodyRight, lineRow, lineRows;
        bool red;
    };
    const Case cases[] = {
        { f::largeWhiteCap, f::largeBodyLeft, f::largeBodyRight, f::largeLineRow, f::largeLineRows, false },
        { f::largeRedCap, f::largeBodyLeft, f::largeBodyRight, f::largeLineRow, f::largeLineRows, true },
        { f::smallWhiteCap, f::smallBodyLeft, f::smallBodyRight, f::smallLineRow, f::smallLineRows, false },
        { f::smallRedCap, f::smallBodyLeft, f::smallBodyRight, f::smallLineRow, f::smallLineRows, true },
    };
    for (const auto& c : cases)
    {
        const auto image = orvane::pictures::image (c.name);
        ASSERT_TRUE (image.isValid ()) << c.name;
        for (int x = c.bodyLeft; x <= c.bodyRight; ++x)
            for (int row = c.lineRow; row < c.lineRow + c.lineRows; ++row)
            {
                const auto px = image.getPixelAt (x, row);
                EXPECT_EQ (px.getAlpha (), 255) << c.name << " " << x;
                EXPECT_GT (px.getRed (), 200) << c.name << " " << x;
                EXPECT_EQ (px.getGreen () < 100, c.red) << c.name << " " << x;
            }
        // The body is opaque; left of it only shadow or nothing.
        EXPECT_EQ (image.getPixelAt ((c.bodyLeft + c.bodyRight) / 2, c.lineRow - 6).getAlpha (), 255) << c.name;
        EXPECT_EQ (image.getPixelAt (0, c.lineRow).getAlpha (), 0) << c.name;
    }
}

TEST (KnobPictures, LegendsArePrintOnTransparency)
{
    for (const auto& control : knobs::drovControls)
        for (const auto size : { knobs::LookSize::hugeSmall, knobs::LookSize::hugeLarge })
        {
            const auto* name = control.legendPicture[knobs::indexOf (size)];
            const auto image = orvane::pictures::image (name);
            ASSERT_TRUE (image.isValid ()) << name;
            const int n = image.getWidth ();
            EXPECT_EQ (image.getPixelAt (n / 2, n / 2).getAlpha (), 0) << name << ": the knob shows through";
            EXPECT_EQ (image.getPixelAt (2, 2).getAlpha (), 0) << name;
            // Nothing under the knob's lower middle, below the scale: the
            // Drov editor's legend label names the control there, and a
            // name printed in the picture too would show twice, slightly
            // apart, without acceleration.
            const auto under = juce::Rectangle<int> (n * 45 / 100, n * 90 / 100, n / 10, n * 8 / 100);
            for (int y = under.getY (); y < under.getBottom (); ++y)
                for (int x = under.getX (); x < under.getRight (); ++x)
                    ASSERT_EQ (image.getPixelAt (x, y).getAlpha (), 0) << name << ": ink under the knob";
            // A tick at every mark's angle, on the scale's radius.
            for (int i = 0; i < control.markCount; ++i)
            {
                const float a = juce::degreesToRadians (knobs::markAngle (control, i));
                const float r = (knobs::legendTickInner + knobs::legendTickOuter) * 0.5f * (float)n;
                const auto at = juce::Point<float> ((float)n * 0.5f, (float)n * 0.5f).getPointOnCircumference (r, a);
                EXPECT_GT (image.getPixelAt ((int)at.x, (int)at.y).getAlpha (), 100) << name << " mark " << i;
            }
        }
}
