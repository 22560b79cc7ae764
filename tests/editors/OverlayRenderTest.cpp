// The accelerated display drawn for real, by the virtual X server's software
// OpenGL: what one frame shows, probed pixel by pixel.

#include "EditorTestSupport.h"
#include "OverlayTestSupport.h"
#include "editors/overlay/OpenGLComponent.h"
#include "platform/Platform.h"

#include <cmath>

namespace
{
using overlaytest::differences;

/** An overlay of `side` px in a window of its own, with its GL context up. */
class OverlayWindow : public ::testing::Test
{
protected:
    void SetUp () override
    {
        // Windows need the window manager's atoms on a bare X server.
        orvane::platform::ensureWindowManagerAtoms ();
        overlay = std::make_unique<OpenGLComponent> ();
        if (!overlaytest::showOnDesktop (*overlay, { 0, 0, side, side }))
            GTEST_SKIP () << "no OpenGL context on this display";
    }

    void TearDown () override { overlay.reset (); }

    static bool isPink (juce::Colour c) { return c.getRed () > 200 && c.getGreen () < 150 && c.getBlue () > 110; }

    /** Where the target tick's middle lies at `turn` degrees clockwise from upright. */
    juce::Point<int> tickAt (float turn) const
    {
        // The tick's middle sits 0.3675 of a cell from its centre; a cell spans
        // 0.99 of the overlay's side.
        const float r = 0.3675f * 0.99f * (float)side;
        const float a = juce::degreesToRadians (turn);
        return { juce::roundToInt ((float)side * 0.5f + r * std::sin (a)),
                 juce::roundToInt ((float)side * 0.5f - r * std::cos (a)) };
    }

    static constexpr int side = 400;
    std::unique_ptr<OpenGLComponent> overlay;
};

TEST_F (OverlayWindow, WithRenderingOffAFrameIsTheFlatBackgroundGrey)
{
    for (int mode : { 1, 3 })
    {
        overlay->overlayMode = mode;
        overlay->renderEnabled = false;
        const auto frame = overlay->readFrame ();
        ASSERT_TRUE (frame.isValid ());
        int other = 0;
        for (int y = 0; y < frame.getHeight (); y += 3)
            for (int x = 0; x < frame.getWidth (); x += 3)
                other += frame.getPixelAt (x, y).getARGB () == 0xfff3f3f3 ? 0 : 1;
        EXPECT_EQ (other, 0) << "mode " << mode;
    }
}

struct TickCase
{
    const char* name;
    int style;
    int storedValue, liveValue;
    float turn; // where the stored value puts the tick
};

class OverlayKnobFrame : public OverlayWindow, public ::testing::WithParamInterface<TickCase>
{
};

TEST_P (OverlayKnobFrame, TheTargetTickStandsWhereItsAngleSays)
{
    const auto& c = GetParam ();
    overlay->knobStyle = c.style;
    overlay->knobRangeMin = 0;
    overlay->knobRangeMax = 100;
    overlay->knobAngleMin = 20;
    overlay->knobAngleMax = 340;
    overlay->knobStoredValue = (juce::uint8)c.storedValue;
    overlay->knobLiveValue = (juce::uint8)c.liveValue;
    overlay->renderEnabled = true;
    const auto frame = overlay->readFrame ();
    ASSERT_TRUE (frame.isValid ());

    const auto at = tickAt (c.turn);
    EXPECT_TRUE (isPink (frame.getPixelAt (at.x, at.y))) << "tick expected at " << at.x << "," << at.y;
    // Not upright unless the angle says so, and not on the other side.
    const auto opposite = tickAt (c.turn + 180.0f);
    EXPECT_FALSE (isPink (frame.getPixelAt (opposite.x, opposite.y)));
    if (std::abs (c.turn) > 20.0f)
    {
        const auto top = tickAt (0.0f);
        EXPECT_FALSE (isPink (frame.getPixelAt (top.x, top.y)));
    }
    // The knob covers the middle; the corners stay background grey.
    EXPECT_NE (frame.getPixelAt (side / 2, side / 2).getARGB (), 0xfff3f3f3);
    EXPECT_EQ (frame.getPixelAt (2, 2).getARGB (), 0xfff3f3f3);
}

INSTANTIATE_TEST_SUITE_P (Ticks, OverlayKnobFrame,
                          ::testing::Values (TickCase { "pointerKnobUpright", 1, 50, 20, 0.0f },
                                             TickCase { "pointerKnobRangeEnd", 1, 100, 50, 160.0f },
                                             TickCase { "pointerKnobRangeStart", 1, 0, 50, -160.0f },
                                             TickCase { "roundPotQuarterTurn", 3, 78, 10, 89.6f },
                                             TickCase { "greyPotBackQuarter", 4, 22, 90, -89.6f }),
                          [] (const auto& info) { return std::string (info.param.name); });

struct CropFrameCase
{
    const char* name;
    int style;
    int storedValue, liveValue;
    int width, height;
};

class CroppedOverlayFrame : public OverlayWindow, public ::testing::WithParamInterface<CropFrameCase>
{
protected:
    /** Draws the fields' frame whole, after a dark one, so nothing is kept from before. */
    static juce::Image freshFrame (OpenGLComponent& o)
    {
        o.renderEnabled = false;
        o.readFrame ();
        o.renderEnabled = true;
        return o.readFrame ();
    }

    /** The overlay's fresh frame with each quad cropped to its sprite, after
        checking that it is exactly the fresh frame of the whole quads. */
    juce::Image croppedFrameSameAsWhole ()
    {
        overlay->cropQuadsToSprites = false;
        const auto whole = freshFrame (*overlay);
        overlay->cropQuadsToSprites = true;
        const auto cropped = freshFrame (*overlay);
        EXPECT_TRUE (whole.isValid () && cropped.isValid ());
        EXPECT_EQ (differences (cropped, whole), "");
        return cropped;
    }
};

TEST_P (CroppedOverlayFrame, ShowsExactlyTheFrameOfTheWholeQuads)
{
    const auto& c = GetParam ();
    ASSERT_TRUE (overlaytest::resize (*overlay, { 0, 0, c.width, c.height }));
    overlay->knobStyle = c.style;
    overlay->knobStoredValue = (juce::uint8)c.storedValue;
    overlay->knobLiveValue = (juce::uint8)c.liveValue;

    const auto cropped = croppedFrameSameAsWhole ();
    ASSERT_TRUE (cropped.isValid ());
    EXPECT_NE (cropped.getPixelAt (c.width / 2, c.height / 2).getARGB (), 0xfff3f3f3); // a knob was drawn
}

INSTANTIATE_TEST_SUITE_P (Knobs, CroppedOverlayFrame,
                          ::testing::Values (CropFrameCase { "pointerKnobUpright", 1, 50, 50, 400, 400 },
                                             CropFrameCase { "pointerKnobTurnedOddSide", 1, 93, 17, 333, 333 },
                                             CropFrameCase { "bluePotTurned", 2, 10, 64, 400, 400 },
                                             CropFrameCase { "redPotLargeOverlay", 3, 78, 41, 600, 600 },
                                             CropFrameCase { "greyPotWideOverlay", 4, 0, 100, 480, 300 }),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST_F (CroppedOverlayFrame, FaderBankShowsExactlyTheFrameOfTheWholeQuads)
{
    ASSERT_TRUE (overlaytest::resize (*overlay, { 0, 0, 640, 240 }));
    overlay->overlayMode = 3;
    for (size_t k = 0; k < 18; ++k)
    {
        overlay->faderStoredLevel[k] = 11 * (int)k;
        overlay->faderUnitLevel[k] = 214 - 9 * (int)k;
        overlay->faderCapShown[k] = k % 5 != 3;
        overlay->faderMarkerShown[k] = k % 4 != 1;
    }
    for (size_t i = 0; i < 17; ++i)
        overlay->indicatorFace[i] = (int)i % 3;

    croppedFrameSameAsWhole ();
}

TEST_F (CroppedOverlayFrame, KnobFramesDrawnOneAfterAnotherShowExactlyWhatAWholeRedrawShows)
{
    // The first overlay draws each state over the last (the kept frame, the
    // knob's still layers kept below); a second draws every state whole,
    // from nothing.
    OverlayWindow::TearDown ();
    overlay = std::make_unique<OpenGLComponent> ();
    auto whole = std::make_unique<OpenGLComponent> ();
    for (auto* o : { overlay.get (), whole.get () })
        ASSERT_TRUE (overlaytest::showOnDesktop (*o, { 0, 0, 480, 480 }));
    whole->useUnderlay = false;

    struct KnobState
    {
        const char* step;
        int style, stored, live;
    };
    const KnobState steps[] = {
        { "pointerKnob", 1, 50, 50 },     { "turnedALittle", 1, 50, 53 },    { "turnedOnAgain", 1, 50, 61 },
        { "nothingChanged", 1, 50, 61 },  { "storedMoves", 1, 20, 61 },      { "turnedBack", 1, 20, 40 },
        { "otherLook", 3, 20, 40 },       { "roundPotTurned", 3, 20, 77 },   { "roundPotTurnedBack", 3, 20, 5 },
        { "greyPotBothMove", 4, 90, 12 }, { "pointerKnobAgain", 1, 90, 12 }, { "matched", 1, 90, 90 },
    };
    auto apply = [] (OpenGLComponent& o, const KnobState& s)
    {
        o.knobStyle = s.style;
        o.knobStoredValue = (juce::uint8)s.stored;
        o.knobLiveValue = (juce::uint8)s.live;
        o.renderEnabled = true;
    };
    overlaytest::expectEachFrameAsDrawnWhole (*overlay, *whole, steps, apply);
    whole.reset ();
}

TEST (OverlayFields, ANewOverlayStartsDarkWithItsDefaults)
{
    OpenGLComponent o;
    EXPECT_FALSE (o.renderEnabled.load ());
    EXPECT_EQ (o.overlayMode.load (), 1);
    EXPECT_EQ (o.knobStyle.load (), 3);
    EXPECT_EQ (o.knobStoredValue.load (), 50);
    EXPECT_EQ (o.knobLiveValue.load (), 50);
    EXPECT_EQ (o.knobRangeMin.load (), 0);
    EXPECT_EQ (o.knobRangeMax.load (), 100);
    // Set, so a big knob never turns by an unset angle.
    EXPECT_EQ (o.knobAngleMin.load (), 20);
    EXPECT_EQ (o.knobAngleMax.load (), 340);
    EXPECT_TRUE (o.faderScaleLaw.load ());
    for (int k = 0; k < 18; ++k)
    {
        EXPECT_EQ (o.faderStoredLevel[(size_t)k].load (), 0);
        EXPECT_EQ (o.faderUnitLevel[(size_t)k].load (), 0);
        EXPECT_FALSE (o.faderCapShown[(size_t)k].load ());
        EXPECT_FALSE (o.faderMarkerShown[(size_t)k].load ());
    }
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ (o.indicatorFace[(size_t)i].load (), 0);
}
} // namespace
