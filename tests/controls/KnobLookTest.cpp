// The knob looks drawn onto real controls: layer order and placement, the
// markers, missing pictures, sliders that are not knobs, and stored values
// that no table covers.

#include "KnobTestSupport.h"
#include "controls/KnobLooks.h"
#include "controls/KnobTables.h"
#include "controls/VorlKnob.h"
#include "resources/Pictures.h"

#include <gtest/gtest.h>
#include <memory>

namespace knobs = orvane::knobs;
using knobs::Layer;
using knobs::Turn;

namespace
{
// With the steps rule, a step index i draws at quarterTurns[i] degrees. For example, liveValue 1
// draws at 90 and 3 draws at 270, as the tests below check.
constexpr float quarterTurns[] = { 0.0f, 90.0f, 180.0f, 270.0f };
const knobs::AngleRule quarterRule { knobs::AngleRule::Kind::steps, { quarterTurns, 4 } };

// Builds a layer from a picture, the value that turns it (none, live or stored) and a pivot shift.
// Every other Layer field keeps its default.
Layer layer (juce::Image picture, Turn turn, float pivotShift = 0.0f)
{
    Layer l;
    l.picture = std::move (picture);
    l.turn = turn;
    l.pivotShift = pivotShift;
    return l;
}

// Each weight counts a pixel by its alpha only when its colour is clearly that hue, and as zero
// otherwise. A centroid with this weight therefore finds one coloured dot and ignores every other
// colour in the image.
float redWeight (juce::Colour c) { return c.getRed () > 200 && c.getGreen () < 60 ? c.getFloatAlpha () : 0.0f; }
float greenWeight (juce::Colour c) { return c.getGreen () > 200 && c.getRed () < 60 ? c.getFloatAlpha () : 0.0f; }
float blueWeight (juce::Colour c) { return c.getBlue () > 200 && c.getRed () < 60 ? c.getFloatAlpha () : 0.0f; }

/** A knob of side n with a look made of synthetic pictures. */
struct SyntheticKnob : ::testing::Test
{
    // This side is also used as the size of the synthetic pictures, so picture and knob match one
    // to one and are drawn without scaling.
    static constexpr int n = 74;
    VorlKnob knob { "k" };

    SyntheticKnob () { knobtest::frame (knob, n); }

    // Each call paints the fixture's knob afresh with the given look, using its current fields.
    juce::Image draw (PictureKnobLook& look) { return knobtest::paintWith (look, knob); }
};
} // namespace

TEST_F (SyntheticKnob, ShadowTurnsAboutThePivotShiftedDownRight)
{
    struct Case
    {
        // The step is the index into quarterTurns, and (cx, cy) is the expected centroid of the
        // red dot.
        int step;
        float cx, cy;
    };
    // Shadow offset 7 (small looks): the centre of the shadow picture goes to
    // (n/2 + 14, n/2) at 90, (n/2 + 14, n/2 + 14) at 180, (n/2, n/2 + 14) at 270.
    const Case cases[] = { { 0, 37, 37 }, { 1, 51, 37 }, { 2, 51, 51 }, { 3, 37, 51 } };
    // The dot sits at the picture centre (37, 37), and with shift 7 the pivot is (44, 44). At 90
    // the offset (-7, -7) turns to (7, -7), so the dot lands at (51, 37). At step 0 there is no
    // turn, so the dot stays at (37, 37).
    PictureKnobLook look (quarterRule,
                          { layer (knobtest::dotPicture (n, 37, 37, juce::Colours::red), Turn::live, 7.0f) });
    for (const auto& c : cases)
    {
        // The byte field takes the step directly; the slider's own value is not involved.
        knob.liveValue = (juce::uint8)c.step;
        const auto centre = knobtest::centroid (draw (look), redWeight);
        ASSERT_TRUE (centre.has_value ()) << c.step;
        EXPECT_NEAR (centre->x, c.cx, 0.6f) << "step " << c.step;
        EXPECT_NEAR (centre->y, c.cy, 0.6f) << "step " << c.step;
    }
}

TEST_F (SyntheticKnob, LiveLayersFollowLiveValueAndMarkerFollowsStoredValue)
{
    // A dot near the top edge of each picture: where it lands shows the angle.
    PictureKnobLook look (quarterRule,
                          { layer (knobtest::dotPicture (n, 37, 6, juce::Colours::red), Turn::live),
                            layer (knobtest::dotPicture (n, 37, 6, juce::Colour (0xff00ff00)), Turn::stored) });
    knob.liveValue = 1; // 90: right edge
    knob.storedValue = 3; // 270: left edge
    // Each dot starts 31 px above the centre (37, 37). At 90 it lands at (37 + 31, 37) = (68, 37),
    // and at 270 it lands at (6, 37).
    const auto image = draw (look);
    const auto live = knobtest::centroid (image, redWeight);
    const auto stored = knobtest::centroid (image, greenWeight);
    ASSERT_TRUE (live && stored);
    EXPECT_NEAR (live->x, 68.0f, 0.6f);
    EXPECT_NEAR (live->y, 37.0f, 0.6f);
    EXPECT_NEAR (stored->x, 6.0f, 0.6f);
    EXPECT_NEAR (stored->y, 37.0f, 0.6f);
}

TEST_F (SyntheticKnob, LayersAreDrawnBottomToTop)
{
    // Two opaque squares at the same place: the later layer covers the earlier.
    PictureKnobLook look (quarterRule,
                          { layer (knobtest::dotPicture (n, 37, 37, juce::Colours::red, 10), Turn::none),
                            layer (knobtest::dotPicture (n, 37, 37, juce::Colours::blue, 10), Turn::live) });
    // The blue layer turns with liveValue 0, which is angle 0, so it lies exactly over the red
    // square. No red weight may survive at all.
    const auto image = draw (look);
    EXPECT_FALSE (knobtest::centroid (image, redWeight).has_value ());
    EXPECT_TRUE (knobtest::centroid (image, blueWeight).has_value ());
}

TEST_F (SyntheticKnob, ScaledLayerFillsTheKnobsRectangle)
{
    // A 600 px legend in a 540 px big knob is drawn at 0.9.
    knob.setBounds (0, 0, 540, 540);
    // The fixture's knob has just been resized to 540. The dot at (300, 40) in the 600 px picture,
    // scaled by 0.9, should land at (270, 36). Turn::none means it is not turned.
    PictureKnobLook look (quarterRule,
                          { layer (knobtest::dotPicture (600, 300, 40, juce::Colours::red, 10), Turn::none) });
    const auto centre = knobtest::centroid (draw (look), redWeight);
    ASSERT_TRUE (centre.has_value ());
    EXPECT_NEAR (centre->x, 270.0f, 0.6f);
    EXPECT_NEAR (centre->y, 36.0f, 0.6f);
}

TEST_F (SyntheticKnob, HighlightedMarkerReplacesTheTargetOnlyWhereTheLookHasOne)
{
    // Both forms are red dots turned by the stored value. Only the highlightable form carries a
    // green alternative picture at the same place.
    auto marker = [] (bool highlightable)
    {
        Layer l = layer (knobtest::dotPicture (n, 37, 6, juce::Colours::red), Turn::stored);
        l.highlightable = highlightable;
        if (highlightable)
            l.highlightedPicture = knobtest::dotPicture (n, 37, 6, juce::Colour (0xff00ff00));
        return l;
    };
    // The two looks differ only in whether their marker layer is highlightable.
    PictureKnobLook panel (quarterRule, { marker (true) });
    PictureKnobLook bigKnob (quarterRule, { marker (false) });
    // Stored step 1 is 90, so either marker lands at the right edge, x = 68.
    knob.storedValue = 1;

    for (const bool highlighted : { false, true })
    {
        knob.highlighted = highlighted;
        const auto panelImage = draw (panel);
        // Red must disappear exactly when green appears: the highlighted picture replaces the
        // marker rather than being drawn over it.
        EXPECT_EQ (knobtest::centroid (panelImage, redWeight).has_value (), !highlighted);
        const auto green = knobtest::centroid (panelImage, greenWeight);
        ASSERT_EQ (green.has_value (), highlighted);
        if (green)
        {
            EXPECT_NEAR (green->x, 68.0f, 0.6f); // same angle as the target marker
        }

        // A marker that is not highlightable stays red even while the knob is highlighted, and
        // never shows the green alternative.
        const auto bigImage = draw (bigKnob);
        EXPECT_TRUE (knobtest::centroid (bigImage, redWeight).has_value ()) << "big knobs ignore highlighted";
        EXPECT_FALSE (knobtest::centroid (bigImage, greenWeight).has_value ());
    }
}

TEST_F (SyntheticKnob, MissingPictureIsSkippedAndTheOtherLayersDrawn)
{
    // Three of the four layers have no picture, and they come both before and after the real one.
    // Drawing must carry on past each of them.
    PictureKnobLook look (quarterRule,
                          { layer ({}, Turn::none), layer ({}, Turn::live, 7.0f),
                            layer (knobtest::dotPicture (n, 37, 37, juce::Colours::red), Turn::live),
                            layer ({}, Turn::stored) });
    knob.liveValue = 1;
    EXPECT_TRUE (knobtest::centroid (draw (look), redWeight).has_value ());
}

TEST_F (SyntheticKnob, StoredStepPastTheTableIsDrawnAtTheLastStep)
{
    PictureKnobLook look (quarterRule,
                          { layer (knobtest::dotPicture (n, 37, 37, juce::Colours::blue), Turn::live),
                            layer (knobtest::dotPicture (n, 37, 6, juce::Colours::red), Turn::stored) });
    // The blue dot sits at the picture centre, so turning it leaves it in place. Only the red
    // marker's position shows the stored step.
    knob.liveValue = 2;
    knob.storedValue = 3; // the table's last step
    const auto lastStep = draw (look);
    ASSERT_TRUE (knobtest::centroid (lastStep, redWeight).has_value ());
    // Every stored value from the table length up to 255 must paint exactly what step 3 paints.
    for (const int stored : { 4, 5, 17, 128, 255 })
    {
        knob.storedValue = (juce::uint8)stored;
        EXPECT_TRUE (knobtest::sameImage (draw (look), lastStep)) << stored;
    }
}

TEST_F (SyntheticKnob, SliderValueRangeAndRotaryParametersChangeNothing)
{
    PictureKnobLook look (quarterRule,
                          { layer (knobtest::dotPicture (n, 37, 6, juce::Colours::red), Turn::live),
                            layer (knobtest::dotPicture (n, 37, 6, juce::Colours::blue), Turn::stored) });
    // The look draws only from the byte fields, so the slider's range, value and rotary angles set
    // below must change nothing.
    knob.liveValue = 1;
    knob.storedValue = 2;
    const auto before = draw (look);
    // This range and value are unlike anything the byte fields hold, so any use of them by the
    // look would show up in the image.
    knob.setRange (31.0, 230.0, 1.0);
    knob.setValue (200.0, juce::dontSendNotification);
    knob.setRotaryParameters (0.5f, 2.0f, false);
    EXPECT_TRUE (knobtest::sameImage (before, draw (look)));
}

TEST (KnobLooks, DrawNothingOnASliderThatIsNotAKnob)
{
    RedKnobSmallLnF round;
    VorlKnobGainMakeup_S_LnF stepped;
    juce::Slider plain ("plain");
    knobtest::frame (plain, 74);
    // Neither the round-pot look nor the stepped look draws anything on a slider that is not a
    // knob.
    for (juce::LookAndFeel* look :
         { static_cast<juce::LookAndFeel*> (&round), static_cast<juce::LookAndFeel*> (&stepped) })
        EXPECT_TRUE (knobtest::isEmpty (knobtest::paintWith (*look, plain)));
}

TEST (KnobLooks, RoundPotOnAVorlKnobUsesItsInitialSpan)
{
    // The Drov knob's span starts at 300 like the rotary's, so a round-pot
    // look draws both alike.
    GreyKnobLargeLnF look;
    // A round-pot look reads spanDegrees, and both controls start at 300. With the same byte
    // values they must therefore paint identically.
    VorlKnob knob ("drov");
    VorlRotary rotary ("tosk");
    EXPECT_EQ (knob.spanDegrees, 300.0f);
    for (auto* k : { static_cast<VorlKnobBase*> (&knob), static_cast<VorlKnobBase*> (&rotary) })
    {
        knobtest::frame (*k, 88);
        k->storedValue = 200;
        k->liveValue = 60;
    }
    EXPECT_TRUE (knobtest::sameImage (knobtest::paintWith (look, knob), knobtest::paintWith (look, rotary)));
}

// ---------------------------------------------------------------------------
// The real looks with their embedded pictures.

namespace
{
// Describes one real look for the table-driven tests below.
struct LookCase
{
    const char* name;
    // Makes a new instance each time, so every test draws with a fresh look.
    std::function<std::unique_ptr<PictureKnobLook> ()> make;
    // The knob side the look is drawn at, which must also be the width of its turning pictures.
    int side;
    int steps; // 0: every byte has an angle
    // Panel looks are the small sizes (58 to 112 px); they have a highlighted marker and the
    // yellow ring. The 540 and 810 px looks are not panel looks.
    bool panel;
};

template <typename Look> LookCase lookCase (const char* name, int side, int steps, bool panel)
{
    return { name, [] { return std::make_unique<Look> (); }, side, steps, panel };
}

// Lists every look class with its size, its step count and whether it is a panel look. Each family
// appears at two panel sizes and at 540 and 810.
std::vector<LookCase> allLooks ()
{
    return {
        lookCase<VorlKnobLimitLevel_S_LnF> ("LimitLevel_S", 74, 17, true),
        lookCase<VorlKnobLimitLevel_L_LnF> ("LimitLevel_L", 112, 17, true),
        lookCase<VorlKnobLimitLevel_SH_LnF> ("LimitLevel_SH", 540, 17, false),
        lookCase<VorlKnobLimitLevel_LH_LnF> ("LimitLevel_LH", 810, 17, false),
        lookCase<VorlKnobLimitRecovery_S_LnF> ("LimitRecovery_S", 74, 4, true),
        lookCase<VorlKnobLimitRecovery_L_LnF> ("LimitRecovery_L", 112, 4, true),
        lookCase<VorlKnobLimitRecovery_SH_LnF> ("LimitRecovery_SH", 540, 4, false),
        lookCase<VorlKnobLimitRecovery_LH_LnF> ("LimitRecovery_LH", 810, 4, false),
        lookCase<VorlKnobCompressRatio_S_LnF> ("CompressRatio_S", 74, 5, true),
        lookCase<VorlKnobCompressRatio_L_LnF> ("CompressRatio_L", 112, 5, true),
        lookCase<VorlKnobCompressRatio_SH_LnF> ("CompressRatio_SH", 540, 5, false),
        lookCase<VorlKnobCompressRatio_LH_LnF> ("CompressRatio_LH", 810, 5, false),
        lookCase<VorlKnobCompressThreshold_S_LnF> ("CompressThreshold_S", 74, 16, true),
        lookCase<VorlKnobCompressThreshold_L_LnF> ("CompressThreshold_L", 112, 16, true),
        lookCase<VorlKnobCompressThreshold_SH_LnF> ("CompressThreshold_SH", 540, 16, false),
        lookCase<VorlKnobCompressThreshold_LH_LnF> ("CompressThreshold_LH", 810, 16, false),
        lookCase<VorlKnobGainMakeup_S_LnF> ("GainMakeup_S", 74, 11, true),
        lookCase<VorlKnobGainMakeup_L_LnF> ("GainMakeup_L", 112, 11, true),
        lookCase<VorlKnobGainMakeup_SH_LnF> ("GainMakeup_SH", 540, 11, false),
        lookCase<VorlKnobGainMakeup_LH_LnF> ("GainMakeup_LH", 810, 11, false),
        lookCase<VorlKnobCompressRecovery_S_LnF> ("CompressRecovery_S", 74, 4, true),
        lookCase<VorlKnobCompressRecovery_L_LnF> ("CompressRecovery_L", 112, 4, true),
        lookCase<VorlKnobCompressRecovery_SH_LnF> ("CompressRecovery_SH", 540, 4, false),
        lookCase<VorlKnobCompressRecovery_LH_LnF> ("CompressRecovery_LH", 810, 4, false),
        lookCase<VorlKnobPotMeter_S_LnF> ("PotMeter_S", 58, 3, true),
        lookCase<VorlKnobPotMeter_L_LnF> ("PotMeter_L", 88, 3, true),
        lookCase<VorlKnobPotMeter_SH_LnF> ("PotMeter_SH", 540, 3, false),
        lookCase<VorlKnobPotMeter_LH_LnF> ("PotMeter_LH", 810, 3, false),
        lookCase<VorlKnobFastAttack_S_LnF> ("FastAttack_S", 58, 0, true),
        lookCase<VorlKnobFastAttack_L_LnF> ("FastAttack_L", 88, 0, true),
        lookCase<VorlKnobFastAttack_SH_LnF> ("FastAttack_SH", 540, 0, false),
        lookCase<VorlKnobFastAttack_LH_LnF> ("FastAttack_LH", 810, 0, false),
        lookCase<BlueKnobSmallLnF> ("BlueSmall", 58, 0, true),
        lookCase<BlueKnobLargeLnF> ("BlueLarge", 88, 0, true),
        lookCase<BlueKnobHugeSmallLnF> ("BlueHugeSmall", 540, 0, false),
        lookCase<BlueKnobHugeLargeLnF> ("BlueHugeLarge", 810, 0, false),
        lookCase<GreyKnobSmallLnF> ("GreySmall", 58, 0, true),
        lookCase<GreyKnobLargeLnF> ("GreyLarge", 88, 0, true),
        lookCase<GreyKnobHugeSmallLnF> ("GreyHugeSmall", 540, 0, false),
        lookCase<GreyKnobHugeLargeLnF> ("GreyHugeLarge", 810, 0, false),
        lookCase<RedKnobSmallLnF> ("RedSmall", 58, 0, true),
        lookCase<RedKnobLargeLnF> ("RedLarge", 88, 0, true),
        lookCase<RedKnobHugeSmallLnF> ("RedHugeSmall", 540, 0, false),
        lookCase<RedKnobHugeLargeLnF> ("RedHugeLarge", 810, 0, false),
    };
}

// Counts pixels that knobtest::countNear places within tolerance 50 of the marker pink;
// yellowPixels does the same for the highlight yellow at tolerance 40.
int pinkPixels (const juce::Image& image) { return knobtest::countNear (image, juce::Colour (knobs::markerPink), 50); }
int yellowPixels (const juce::Image& image)
{
    return knobtest::countNear (image, juce::Colour (knobs::highlightYellow), 40);
}
} // namespace

TEST (RealKnobLooks, EveryPictureOfEveryLookIsLoadedAtItsSide)
{
    for (const auto& c : allLooks ())
    {
        const auto look = c.make ();
        for (const auto& l : look->getLayers ())
        {
            // An ASSERT here stops the whole test at the first look with a missing picture, not
            // just that look.
            ASSERT_TRUE (l.picture.isValid ()) << c.name;
            // Fixed layers may be wider than the knob, such as a legend, which the look scales to
            // fit. Only turning layers must match the side exactly.
            if (l.turn != Turn::none)
            {
                EXPECT_EQ (l.picture.getWidth (), c.side) << c.name;
            }
            EXPECT_EQ (l.picture.getWidth (), l.picture.getHeight ()) << c.name;
            // Only the marker layer of a panel look has a highlighted form.
            EXPECT_EQ (l.highlightable, c.panel && l.turn == Turn::stored) << c.name;
            if (l.highlightable)
            {
                EXPECT_EQ (l.highlightedPicture.getWidth (), c.side) << c.name;
            }
        }
    }
}

TEST (RealKnobLooks, TargetMarkerShownForEveryStepAndAtTheLastStepBeyondTheTable)
{
    for (const auto& c : allLooks ())
    {
        // Big sizes are skipped because drawing all 256 values at 540 or 810 px is costly.
        if (c.side > 120)
            continue; // the big sizes are covered by the next test, at a few values
        const auto look = c.make ();
        VorlKnob knob ("k");
        knobtest::frame (knob, c.side);
        knob.liveValue = 0;
        juce::Image lastStep;
        // Every byte value is drawn, so each one must show a pink marker, including those with no
        // table entry.
        for (int stored = 0; stored < 256; ++stored)
        {
            knob.storedValue = (juce::uint8)stored;
            const auto image = knobtest::paintWith (*look, knob);
            EXPECT_GT (pinkPixels (image), 0) << c.name << " stored " << stored;
            // Stored counts up from 0, so the last step's image is recorded before any value past
            // the table is compared with it. Looks with 0 steps have an angle for every byte and
            // skip both checks.
            if (c.steps > 0 && stored == c.steps - 1)
                lastStep = image;
            if (c.steps > 0 && stored >= c.steps)
            {
                EXPECT_TRUE (knobtest::sameImage (image, lastStep)) << c.name << " stored " << stored;
            }
        }
    }
}

TEST (RealKnobLooks, BigKnobsDrawTheirLayersAndAStoredStepPastTheTableAtTheLastStep)
{
    for (const auto& c : allLooks ())
    {
        if (c.side < 500)
            continue;
        const auto look = c.make ();
        VorlKnob knob ("k");
        knobtest::frame (knob, c.side);
        knob.liveValue = 1;
        knob.highlighted = true; // big knobs ignore it
        juce::Image lastStep;
        // The reference for values past the table is painted before the loop, because the sampled
        // values do not always include steps minus one.
        if (c.steps > 0)
        {
            knob.storedValue = (juce::uint8) (c.steps - 1);
            lastStep = knobtest::paintWith (*look, knob);
        }
        // The samples fall on both sides of each table end. For example, with 17 steps, 16 is the
        // last step and 17 is the first value past the table.
        for (const int stored : { 0, 2, 16, 17, 200, 255 })
        {
            knob.storedValue = (juce::uint8)stored;
            const auto image = knobtest::paintWith (*look, knob);
            EXPECT_GT (pinkPixels (image), 0) << c.name << " stored " << stored;
            if (c.steps > 0 && stored >= c.steps)
            {
                EXPECT_TRUE (knobtest::sameImage (image, lastStep)) << c.name << " stored " << stored;
            }
            // Big knobs never draw the yellow ring, even though highlighted is set.
            EXPECT_EQ (yellowPixels (image), 0) << c.name;
            // An opaque pixel at the centre shows the knob body itself was drawn, not only the
            // marker.
            EXPECT_GT (image.getPixelAt (c.side / 2, c.side / 2).getAlpha (), 200) << c.name << ": the knob is drawn";
        }
    }
}

TEST (RealKnobLooks, PanelLooksRingTheHighlightedKnobInYellow)
{
    for (const auto& c : allLooks ())
    {
        if (!c.panel)
            continue;
        const auto look = c.make ();
        VorlKnob knob ("k");
        knobtest::frame (knob, c.side);
        knob.highlighted = false;
        EXPECT_EQ (yellowPixels (knobtest::paintWith (*look, knob)), 0) << c.name;
        knob.highlighted = true;
        // A ring has to cover more pixels than the side length, for example more than 58 at the
        // smallest size.
        EXPECT_GT (yellowPixels (knobtest::paintWith (*look, knob)), c.side) << c.name;
    }
}

TEST (RealKnobLooks, EqualValuesPutTheTickOnThePointerAtTwelveOClock)
{
    // Gain make-up step 5 and round pot value 131 are at 12 o'clock: the tick
    // is straight above the centre, where the pointer's indicator end points.
    struct Case
    {
        std::function<std::unique_ptr<PictureKnobLook> ()> make;
        int side;
        int value;
    };
    const Case cases[] = {
        { [] { return std::make_unique<VorlKnobGainMakeup_L_LnF> (); }, 112, 5 },
        { [] { return std::make_unique<VorlKnobGainMakeup_LH_LnF> (); }, 810, 5 },
        { [] { return std::make_unique<BlueKnobLargeLnF> (); }, 88, 131 },
        { [] { return std::make_unique<VorlKnobPotMeter_L_LnF> (); }, 88, 1 },
    };
    for (const auto& c : cases)
    {
        const auto look = c.make ();
        VorlKnob knob ("k");
        knobtest::frame (knob, c.side);
        // With live and stored equal, the pointer and the tick point the same way, which for these
        // values is straight up.
        knob.storedValue = knob.liveValue = (juce::uint8)c.value;
        // Unlike pinkPixels, this weight compares only the colour channels with the pink and
        // weights each match by its alpha.
        const auto tick = knobtest::centroid (knobtest::paintWith (*look, knob),
                                              [] (juce::Colour col)
                                              {
                                                  const auto pink = juce::Colour (knobs::markerPink);
                                                  return std::abs (col.getRed () - pink.getRed ()) < 50
                                                          && std::abs (col.getGreen () - pink.getGreen ()) < 50
                                                          && std::abs (col.getBlue () - pink.getBlue ()) < 50
                                                      ? col.getFloatAlpha ()
                                                      : 0.0f;
                                              });
        ASSERT_TRUE (tick.has_value ()) << c.side;
        // The tolerance grows with size: 1% of the side plus half a pixel, so 1.38 px at 88 and
        // 8.6 px at 810.
        EXPECT_NEAR (tick->x, (float)c.side * 0.5f, (float)c.side * 0.01f + 0.5f);
        // The tick must lie in the top quarter, well above the centre.
        EXPECT_LT (tick->y, (float)c.side * 0.25f);
    }
}

TEST (RealKnobLooks, NullPictureInARealLookLeavesTheOtherLayers)
{
    // A big knob whose legend did not load still draws knob and marker; one
    // whose pointer did not load still draws the pointer's shadow.
    VorlKnobGainMakeup_SH_LnF real;
    // These are copies of the real look's layers, so clearing two of them leaves the real look
    // intact.
    auto layers = real.getLayers ();
    // The indices below depend on six layers: 0 is the legend and 4 is the pointer.
    ASSERT_EQ (layers.size (), 6u);
    layers[0].picture = {}; // legend
    layers[4].picture = {}; // pointer
    // The broken look keeps the real angle rule, so only the two cleared pictures differ from the
    // real look.
    PictureKnobLook broken (real.getRule (), layers);

    VorlKnob knob ("k");
    knobtest::frame (knob, 540);
    knob.liveValue = 8; // 90: the shadow lies 70 px right of the centre
    knob.storedValue = 0;
    const auto image = knobtest::paintWith (broken, knob);
    EXPECT_GT (pinkPixels (image), 0);
    // The centre stays opaque, so the knob body still draws.
    EXPECT_GT (image.getPixelAt (270, 270).getAlpha (), 200);
    const auto full = knobtest::paintWith (real, knob);
    // The images must differ, which shows the two cleared layers really contributed to the full
    // drawing.
    EXPECT_FALSE (knobtest::sameImage (image, full));
}

TEST (RealKnobLooks, TurningOnlyTheVisiblePartDrawsWhatTurningTheWholePictureWould)
{
    // The looks turn just the non-transparent part of a picture about the
    // whole picture's pivot; compare with turning the whole picture.
    struct Case
    {
        const char* name;
        float pivotShift;
        float degrees;
    };
    const Case cases[] = { { "steppedShadow112", 10.0f, 90.0f },
                           { "steppedShadow540", 35.0f, 210.0f },
                           { "steppedPointer74", 0.0f, 15.0f },
                           { "targetMarker810", 0.0f, 330.0f },
                           { "knobRed88", 0.0f, 173.83179f } };
    for (const auto& c : cases)
    {
        // Each case draws an embedded picture by name at its own width.
        const auto picture = orvane::pictures::image (c.name);
        ASSERT_TRUE (picture.isValid ()) << c.name;
        const int n = picture.getWidth ();

        // A one-entry table turns step 0 to the case's angle. A fresh knob's liveValue is 0, so
        // the look draws at exactly c.degrees.
        const float table[] = { c.degrees };
        PictureKnobLook look ({ knobs::AngleRule::Kind::steps, { table, 1 } },
                              { layer (picture, Turn::live, c.pivotShift) });
        VorlKnob knob ("k");
        knobtest::frame (knob, n);
        const auto viaLook = knobtest::paintWith (look, knob);

        // The reference turns the whole picture with the framework's transform for the same angle
        // and pivot shift, onto a transparent image of the same size.
        juce::Image whole (juce::Image::ARGB, n, n, true, juce::SoftwareImageType ());
        {
            juce::Graphics g (whole);
            g.drawImageTransformed (picture, knobs::rotatedLayerTransform ((float)n, (float)n, c.degrees, c.pivotShift),
                                    false);
        }
        int worst = 0;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
            {
                const auto a = viaLook.getPixelAt (x, y), b = whole.getPixelAt (x, y);
                // The worst difference is taken over the alpha, red and green channels of every
                // pixel.
                worst = juce::jmax (worst, std::abs (a.getAlpha () - b.getAlpha ()),
                                    std::abs (a.getRed () - b.getRed ()), std::abs (a.getGreen () - b.getGreen ()));
            }
        // Only the renderer's sub-pixel rounding differs.
        EXPECT_LE (worst, 8) << c.name;
    }
}
