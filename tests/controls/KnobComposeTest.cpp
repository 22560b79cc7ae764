// The big knob's looks compose each repaint themselves (fixed layers kept
// in caches, turning layers resampled by our own code). Whatever they keep
// or split, a repaint must look like drawing every layer the plain way:
// fixed layers stretched over the knob, turning layers turned whole.

#include "KnobTestSupport.h"
#include "controls/KnobLooks.h"
#include "controls/KnobTables.h"
#include "controls/VorlKnob.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace knobs = orvane::knobs;

namespace
{
const juce::Colour panelGrey (0xff3a3d42);

/** Every layer drawn the plain way onto a panel-grey background. */
juce::Image plainDrawing (const PictureKnobLook& look, const VorlKnobBase& knob, int side)
{
    juce::Image image (juce::Image::ARGB, side, side, true, juce::SoftwareImageType ());
    juce::Graphics g (image);
    g.fillAll (panelGrey);
    for (const auto& layer : look.getLayers ())
    {
        const auto& picture = layer.highlightable && knob.highlighted ? layer.highlightedPicture : layer.picture;
        if (!picture.isValid ())
            continue;
        const int n = picture.getWidth ();
        if (layer.turn == knobs::Turn::none)
        {
            g.drawImage (picture, 0, 0, side, side, 0, 0, n, n, false);
            continue;
        }
        const auto value = layer.turn == knobs::Turn::live ? knob.liveValue : knob.storedValue;
        if (const auto degrees = look.getRule ().angle (value, knob.spanDegrees))
            g.drawImageTransformed (
                picture, knobs::rotatedLayerTransform ((float)n, (float)n, *degrees, layer.pivotShift), false);
    }
    return image;
}

/** The look's own paint onto the same background. */
juce::Image lookDrawing (PictureKnobLook& look, VorlKnob& knob, int side)
{
    juce::Image image (juce::Image::ARGB, side, side, true, juce::SoftwareImageType ());
    juce::Graphics g (image);
    g.fillAll (panelGrey);
    knob.setLookAndFeel (&look);
    knob.paintEntireComponent (g, false);
    knob.setLookAndFeel (nullptr);
    return image;
}

struct Difference
{
    int worst = 0; // largest difference of one channel
    int beyondRounding = 0; // pixels with a channel more than 3 apart
};

Difference compare (const juce::Image& a, const juce::Image& b)
{
    Difference d;
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData db (b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < a.getHeight (); ++y)
        for (int x = 0; x < a.getWidth (); ++x)
        {
            const auto p = da.getPixelColour (x, y), q = db.getPixelColour (x, y);
            const int diff = juce::jmax (std::abs (p.getRed () - q.getRed ()), std::abs (p.getGreen () - q.getGreen ()),
                                         std::abs (p.getBlue () - q.getBlue ()));
            d.worst = juce::jmax (d.worst, diff);
            d.beyondRounding += diff > 3 ? 1 : 0;
        }
    return d;
}

struct ComposeCase
{
    const char* name;
    std::function<std::unique_ptr<PictureKnobLook> ()> make;
    int side;
    int live, stored;
};

template <typename Look> ComposeCase composeCase (const char* name, int side, int live, int stored)
{
    return { name, [] { return std::make_unique<Look> (); }, side, live, stored };
}

std::vector<ComposeCase> composeCases ()
{
    // Steps and values chosen for angles on and between the axes, the ends
    // of each sweep, and stored values with and without an angle.
    return {
        composeCase<VorlKnobGainMakeup_LH_LnF> ("GainMakeupLH_step0", 810, 0, 5),
        composeCase<VorlKnobGainMakeup_LH_LnF> ("GainMakeupLH_step7", 810, 7, 10),
        composeCase<VorlKnobLimitLevel_LH_LnF> ("LimitLevelLH_step3", 810, 3, 40),
        composeCase<VorlKnobCompressRatio_SH_LnF> ("CompressRatioSH_step1", 540, 1, 4),
        composeCase<VorlKnobCompressThreshold_SH_LnF> ("CompressThresholdSH_step13", 540, 13, 2),
        composeCase<VorlKnobFastAttack_LH_LnF> ("FastAttackLH_value23", 810, 23, 238),
        composeCase<VorlKnobFastAttack_SH_LnF> ("FastAttackSH_value140", 540, 140, 60),
        composeCase<VorlKnobPotMeter_LH_LnF> ("PotMeterLH_step2", 810, 2, 0),
        composeCase<GreyKnobHugeLargeLnF> ("GreyHugeLarge_value24", 810, 24, 131),
        composeCase<GreyKnobHugeLargeLnF> ("GreyHugeLarge_value77", 810, 77, 200),
        composeCase<BlueKnobHugeLargeLnF> ("BlueHugeLarge_value238", 810, 238, 24),
        composeCase<RedKnobHugeLargeLnF> ("RedHugeLarge_value5", 810, 5, 150),
        composeCase<RedKnobHugeSmallLnF> ("RedHugeSmall_value99", 540, 99, 99),
        composeCase<BlueKnobHugeSmallLnF> ("BlueHugeSmall_value180", 540, 180, 30),
    };
}

void PrintTo (const ComposeCase& c, std::ostream* os) { *os << c.name; }

class ComposedBigKnob : public ::testing::TestWithParam<ComposeCase>
{
};
} // namespace

TEST_P (ComposedBigKnob, DrawsWhatDrawingEveryLayerThePlainWayDraws)
{
    const auto& c = GetParam ();
    const auto look = c.make ();
    VorlKnob knob ("big");
    knobtest::frame (knob, c.side);
    knobtest::setValues (knob, c.live, c.stored);

    // A first paint at another value, so the repaint compared starts from
    // whatever the look kept of it.
    knob.liveValue = (juce::uint8) (c.live + 3);
    lookDrawing (*look, knob, c.side);
    knob.liveValue = (juce::uint8)c.live;

    const auto d = compare (lookDrawing (*look, knob, c.side), plainDrawing (*look, knob, c.side));
    // Resampling rounds a little differently, and the unturned symmetric
    // rest of a knob is a shade crisper than a resampled one along a few
    // edges; a missing, doubled or misplaced layer changes thousands of
    // pixels by far more.
    EXPECT_LE (d.worst, 16) << c.name;
    EXPECT_LE (d.beyondRounding, c.side) << c.name;
}

INSTANTIATE_TEST_SUITE_P (Looks, ComposedBigKnob, ::testing::ValuesIn (composeCases ()),
                          [] (const ::testing::TestParamInfo<ComposeCase>& info)
                          { return std::string (info.param.name); });

TEST (ComposedBigKnobs, LooksTurningTheSamePictureShareItsSplitAndEachDrawsItsOwnLayers)
{
    // The attack pot, the meter selector and the grey round pot all turn the
    // grey knob picture; alive together, each still draws its own legend
    // and rule.
    VorlKnobFastAttack_LH_LnF attack;
    VorlKnobPotMeter_LH_LnF meter;
    GreyKnobHugeLargeLnF round;
    VorlKnob knob ("big");
    knobtest::frame (knob, 810);
    knob.liveValue = 2;
    knob.storedValue = 1;
    for (PictureKnobLook* look : { static_cast<PictureKnobLook*> (&attack), static_cast<PictureKnobLook*> (&meter),
                                   static_cast<PictureKnobLook*> (&round), static_cast<PictureKnobLook*> (&attack) })
    {
        const auto d = compare (lookDrawing (*look, knob, 810), plainDrawing (*look, knob, 810));
        EXPECT_LE (d.worst, 16);
        EXPECT_LE (d.beyondRounding, 810);
    }
}

namespace
{
struct ChangeCase
{
    const char* name;
    std::function<std::unique_ptr<PictureKnobLook> ()> make;
    int side;
    int live, stored; // shown first
    int newLive, newStored; // then written
};

template <typename Look>
ChangeCase changeCase (const char* name, int side, int live, int stored, int newLive, int newStored)
{
    return { name, [] { return std::make_unique<Look> (); }, side, live, stored, newLive, newStored };
}

void PrintTo (const ChangeCase& c, std::ostream* os) { *os << c.name; }

class BigKnobChange : public ::testing::TestWithParam<ChangeCase>
{
};

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData db (b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < a.getHeight (); ++y)
        if (std::memcmp (da.getLinePointer (y), db.getLinePointer (y), (size_t)(a.getWidth () * da.pixelStride)) != 0)
            return false;
    return true;
}
} // namespace

// The editor repaints only the area the look names: painting just that area
// over what the screen showed must give what painting the whole knob gives.
TEST_P (BigKnobChange, RepaintingTheChangedAreaShowsWhatAWholeRepaintShows)
{
    const auto& c = GetParam ();
    const auto look = c.make ();
    VorlKnob knob ("big");
    knobtest::frame (knob, c.side);
    knobtest::setValues (knob, c.live, c.stored);
    EXPECT_EQ (look->changedArea (knob), knob.getLocalBounds ()) << "nothing painted yet: the whole knob";
    auto screen = lookDrawing (*look, knob, c.side);
    EXPECT_TRUE (look->changedArea (knob).isEmpty ()) << "values as painted: nothing to repaint";

    knobtest::setValues (knob, c.newLive, c.newStored);
    const auto area = look->changedArea (knob);
    ASSERT_FALSE (area.isEmpty ());
    EXPECT_LT (area.getWidth () * area.getHeight (), c.side * c.side / 2) << "a small part of the knob";
    {
        juce::Graphics g (screen);
        g.reduceClipRegion (area);
        g.fillAll (panelGrey);
        knob.setLookAndFeel (look.get ());
        knob.paintEntireComponent (g, false);
        knob.setLookAndFeel (nullptr);
    }
    EXPECT_TRUE (samePixels (screen, lookDrawing (*look, knob, c.side)));
    EXPECT_TRUE (samePixels (screen, lookDrawing (*c.make (), knob, c.side))) << "a fresh look draws the same";
}

INSTANTIATE_TEST_SUITE_P (
    Looks, BigKnobChange,
    ::testing::Values (changeCase<VorlKnobGainMakeup_LH_LnF> ("GainMakeupLH_step0to1", 810, 0, 5, 1, 5),
                       changeCase<VorlKnobFastAttack_LH_LnF> ("FastAttackLH_value120to122", 810, 120, 60, 122, 60),
                       changeCase<RedKnobHugeLargeLnF> ("RedHugeLarge_value100to101", 810, 100, 150, 101, 150),
                       changeCase<BlueKnobHugeSmallLnF> ("BlueHugeSmall_value30to34", 540, 30, 200, 34, 200),
                       changeCase<GreyKnobHugeLargeLnF> ("GreyHugeLarge_storedOnly", 810, 77, 200, 77, 196)),
    [] (const ::testing::TestParamInfo<ChangeCase>& info) { return std::string (info.param.name); });

TEST (BigKnobChanges, AnotherKnobPaintedWithTheLookMakesTheWholeKnobChange)
{
    RedKnobHugeLargeLnF look;
    VorlKnob first ("first"), second ("second");
    knobtest::frame (first, 810);
    knobtest::frame (second, 810);
    lookDrawing (look, first, 810);
    lookDrawing (look, second, 810);
    first.liveValue = 200;
    EXPECT_EQ (look.changedArea (first), first.getLocalBounds ());
}
