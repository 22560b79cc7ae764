// The fader look on real VorlSlider faders of the Mavn sizes: where the
// magenta level marker and the cap's centre line land, which cap is drawn,
// and that nothing but the two levels moves them.

#include "KnobTestSupport.h"
#include "controls/KnobTables.h"
#include "controls/SliderLnF.h"
#include "controls/VorlKnob.h"
#include "resources/Pictures.h"

#include <gtest/gtest.h>

namespace fader = orvane::knobs::fader;

namespace
{
/** A fader set up as the Mavn editor does. */
struct Fader
{
    // Each Fader holds its own VorlSlider, so every case paints from a fresh slider.
    VorlSlider slider { "fader" };

    // stored and unit become the slider's two levels; main picks the main fader over a channel
    // fader and defaults to a channel fader.
    Fader (int w, int h, int stored, int unit, bool main = false)
    {
        slider.setSliderStyle (juce::Slider::LinearVertical);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 80, 20);
        // This is the slider's own value range; the levels set below are separate fields, and the
        // drawing tests expect only those fields to move the marker and cap.
        slider.setRange (22.0, 236.0, 1.0);
        slider.setBounds (0, 0, w, h);
        slider.storedLevel = stored;
        slider.unitLevel = unit;
        slider.mainFader = main;
    }

    // Paints with whatever look the slider carries, into a transparent image the size of its
    // bounds.
    juce::Image paint () { return knobtest::paint (slider); }
};

// A pixel counts only if it is mostly opaque (alpha above 200) and each channel is within 11 of
// levelMagenta, so blended edge pixels are left out.
bool isMagenta (juce::Colour c)
{
    const juce::Colour m (orvane::knobs::levelMagenta);
    return c.getAlpha () > 200 && std::abs (c.getRed () - m.getRed ()) < 12
        && std::abs (c.getGreen () - m.getGreen ()) < 12 && std::abs (c.getBlue () - m.getBlue ()) < 12;
}

/** The rows of column x that are magenta: first and count (first -1 for none). */
std::pair<int, int> magentaRows (const juce::Image& image, int x)
{
    // count totals every magenta row in the column, not just one run, so a second magenta patch
    // would also raise it.
    int first = -1, count = 0;
    for (int y = 0; y < image.getHeight (); ++y)
        if (isMagenta (image.getPixelAt (x, y)))
        {
            if (first < 0)
                first = y;
            ++count;
        }
    return { first, count };
}
} // namespace

TEST (SliderFader, MarkerAndCapLandWhereTheLevelsSay)
{
    struct Case
    {
        int w, h, level;
        bool large;
    };
    // Large faders (68 x 490, drawn height 466), small (48 x 320, drawn 296).
    const Case cases[]
        = { { 68, 490, 0, true },  { 68, 490, 1, true },  { 68, 490, 68, true },  { 68, 490, 214, true },
            { 48, 320, 0, false }, { 48, 320, 1, false }, { 48, 320, 68, false }, { 48, 320, 214, false } };
    for (const auto& c : cases)
    {
        // Stored and unit levels are equal here, so a single level decides both placements.
        Fader f (c.w, c.h, c.level, c.level);
        const auto image = f.paint ();
        // The drawn height is the bounds less 24, the 12 px inset the framework leaves at top and
        // bottom for these widths, so the expected placement matches the look's.
        const auto place = fader::place (c.h - 24, c.level, c.level);
        ASSERT_EQ (place.variant->large, c.large);

        // Left of the cap the marker shows across its full bar height.
        const auto [first, count] = magentaRows (image, 1);
        // Column 1 lies left of the cap, so only the marker can be magenta there; its first row
        // must equal the truncated markerTop, and its row count must equal the bar height.
        EXPECT_EQ (first, (int)place.markerTop) << c.w << "x" << c.h << " level " << c.level;
        EXPECT_EQ (count, (int)place.variant->markerBar) << c.w << "x" << c.h << " level " << c.level;

        // The cap's centre line, on its body's middle column.
        const int bodyMiddle = (int)place.variant->capLeft
            + (c.large ? (fader::largeBodyLeft + fader::largeBodyRight) / 2
                       : (fader::smallBodyLeft + fader::smallBodyRight) / 2);
        const int lineRow = (int)place.capTop + (c.large ? fader::largeLineRow : fader::smallLineRow);
        // The check is skipped when the cap's line row would fall above the image's top edge.
        if (lineRow >= 0)
        {
            const auto line = image.getPixelAt (bodyMiddle, lineRow);
            EXPECT_GT (line.getBrightness (), 0.85f) << "white line of a channel fader at level " << c.level;
            // Four rows above the line the pixel must be dark, so a bright result can't come from
            // a cap that is bright all over.
            EXPECT_LT (image.getPixelAt (bodyMiddle, lineRow - 4).getBrightness (), 0.6f) << "dark cap body";
        }
    }
}

TEST (SliderFader, CapLineCoversTheMarkerWhenTheLevelsAgree)
{
    for (const auto& [w, h] : { std::pair<int, int> { 68, 490 }, std::pair<int, int> { 48, 320 } })
        for (const int level : { 0, 1, 68, 100, 214 })
        {
            // For each size and level, the line's rows [firstLineRow, firstLineRow + lineRows)
            // must lie inside the marker's rows [markerTop, markerTop + markerBar).
            const auto p = fader::place (h - 24, level, level);
            const bool large = p.variant->large;
            const int firstLineRow = (int)p.capTop + (large ? fader::largeLineRow : fader::smallLineRow);
            const int lineRows = large ? fader::largeLineRows : fader::smallLineRows;
            const int markerTop = (int)p.markerTop;
            const int markerEnd = markerTop + (int)p.variant->markerBar;
            EXPECT_GE (firstLineRow, markerTop) << w << " level " << level;
            EXPECT_LE (firstLineRow + lineRows, markerEnd) << w << " level " << level;
        }
}

TEST (SliderFader, MainFaderGetsTheRedLineCap)
{
    for (const auto& [w, h] : { std::pair<int, int> { 68, 490 }, std::pair<int, int> { 48, 320 } })
    {
        // 490 gives a drawn height of 466 and 320 gives 296; largeFromHeight decides which of
        // these counts as large.
        const bool large = h - 24 >= fader::largeFromHeight;
        const auto p = fader::place (h - 24, 100, 100);
        // A fixed column inside the cap body, read on the cap's first line row.
        const int x = (int)p.variant->capLeft + (large ? 30 : 20);
        const int y = (int)p.capTop + (large ? fader::largeLineRow : fader::smallLineRow);

        Fader channel (w, h, 100, 100, false);
        Fader main (w, h, 100, 100, true);
        const auto white = channel.paint ().getPixelAt (x, y);
        const auto red = main.paint ().getPixelAt (x, y);
        // The channel cap's line is white (high green); the main cap's line is red (high red, low
        // green).
        EXPECT_GT (white.getGreen (), 200) << w;
        EXPECT_GT (red.getRed (), 200) << w;
        EXPECT_LT (red.getGreen (), 90) << w;
    }
}

TEST (SliderFader, LevelsAboveFullScaleDrawAboveTheTopEdgeWithoutHarm)
{
    // Level 255 lies past full scale; painting it must still succeed and leave the marker out of
    // the image.
    Fader f (68, 490, 255, 255);
    const auto image = f.paint ();
    EXPECT_EQ (magentaRows (image, 1).first, -1) << "marker top -11 with a 6 px bar lies above the fader";
}

TEST (SliderFader, DraggingTheSliderChangesNothingDrawn)
{
    // Stored 120 and unit 80 differ, so the marker and cap sit at different levels.
    Fader f (68, 490, 120, 80);
    const auto before = f.paint ();
    const double valueBefore = f.slider.getValue ();
    // 200 lies inside the 22 to 236 range, so the value really changes; the image must not,
    // because only the levels move what is drawn.
    f.slider.setValue (200.0, juce::sendNotificationSync);
    EXPECT_NE (f.slider.getValue (), valueBefore);
    EXPECT_TRUE (knobtest::sameImage (before, f.paint ()));
}

TEST (SliderFader, LookDrawsNothingOnAnotherSlider)
{
    // A plain juce::Slider with this look gives an image with every pixel transparent.
    SliderLnF look;
    juce::Slider plain ("plain");
    plain.setSliderStyle (juce::Slider::LinearVertical);
    plain.setTextBoxStyle (juce::Slider::NoTextBox, false, 80, 20);
    plain.setBounds (0, 0, 68, 490);
    plain.setLookAndFeel (&look);
    const auto image = knobtest::paint (plain);
    plain.setLookAndFeel (nullptr);
    EXPECT_TRUE (knobtest::isEmpty (image));
}

TEST (SliderFader, LookDrawsExactlyWhatStretchingAndPlacingItsPicturesDraws)
{
    // The look keeps the marker stretched for the size it last drew; every
    // paint must still give the pixels of stretching the marker picture over
    // its bar and placing the cap picture, whatever it drew before.
    struct Case
    {
        int w, h, stored, unit;
        bool main;
    };
    const Case cases[] = { { 68, 490, 0, 0, false },   { 68, 490, 214, 120, false }, { 68, 490, 68, 68, true },
                           { 48, 320, 0, 0, false },   { 48, 320, 214, 3, true },    { 48, 320, 100, 101, false },
                           { 68, 490, 120, 7, false }, { 30, 490, 50, 60, false } };
    // Rebuilds the expected pixels by hand: stretch the marker picture across the full width over
    // its bar, then draw the cap picture at its natural size at (capLeft, capTop).
    auto plain = [] (const Case& c)
    {
        // The slider's drawing area: the framework insets it by the V4 thumb radius.
        juce::Image image (juce::Image::ARGB, c.w, c.h, true, juce::SoftwareImageType ());
        juce::Graphics g (image);
        // Widths 68, 48 and 30 all give a radius of 12, so the height is h - 24; for example, 490
        // gives 466.
        const int radius = juce::jmin (12, c.w / 2), height = c.h - 2 * radius;
        const auto place = fader::place (height, c.stored, c.unit);
        const auto marker = orvane::pictures::drawable (fader::levelMarker);
        marker->drawWithin (g, { 0.0f, place.markerTop, (float)c.w, place.variant->markerBar },
                            juce::RectanglePlacement::stretchToFit, 1.0f);
        const auto cap
            = orvane::pictures::drawable (place.variant->large ? (c.main ? fader::largeRedCap : fader::largeWhiteCap)
                                                               : (c.main ? fader::smallRedCap : fader::smallWhiteCap));
        // The cap is translated, never scaled, so its line rows stay at the fixed offsets the
        // picture defines.
        cap->draw (g, 1.0f, juce::AffineTransform::translation (place.variant->capLeft, place.capTop));
        return image;
    };
    // One slider serves every case, so each paint follows a different size or level drawn before
    // it and exercises the look's kept stretched marker.
    VorlSlider slider ("fader");
    slider.setSliderStyle (juce::Slider::LinearVertical);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 80, 20);
    for (const auto& c : cases)
    {
        slider.setBounds (0, 0, c.w, c.h);
        slider.storedLevel = c.stored;
        slider.unitLevel = c.unit;
        slider.mainFader = c.main;
        EXPECT_TRUE (knobtest::sameImage (knobtest::paint (slider), plain (c)))
            << c.w << " x " << c.h << ", levels " << c.stored << " / " << c.unit;
    }
}

TEST (SliderFader, AFaderThatHasNotBeenDrawnHoldsNoPicture)
{
    VorlSlider slider ("fader");
    slider.setSliderStyle (juce::Slider::LinearVertical);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 80, 20);
    slider.setBounds (0, 0, 68, 490);
    // The look the slider reports must be a SliderLnF for the hold check to apply.
    auto* look = dynamic_cast<SliderLnF*> (&slider.getLookAndFeel ());
    ASSERT_NE (look, nullptr);
    EXPECT_FALSE (look->holdsPictures ());
    // The painted image is thrown away; painting alone is what makes the look hold its pictures.
    knobtest::paint (slider);
    EXPECT_TRUE (look->holdsPictures ());
}
