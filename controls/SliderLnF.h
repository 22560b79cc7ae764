#pragma once

// The look of a Mavn fader (VorlSlider): a flat magenta level marker across
// the fader at the stored level and, over it, the fader cap at the level the
// unit reports. The two agree when the cap's centre line covers the marker.

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

class SliderLnF : public juce::LookAndFeel_V4
{
public:
    SliderLnF ();
    ~SliderLnF () override;

    /** Draws a VorlSlider from storedLevel, unitLevel and mainFader, in the
        slider's own coordinates: width and height choose the geometry (401
        px of height or more draws the large variant); x, y, the positions
        and the style are not read. Any other slider draws nothing. */
    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider) override;

    /** The look has decoded its pictures: it does so when it first draws. */
    bool holdsPictures () const noexcept { return decoded; }

private:
    void decodePictures ();

    // In loading order; null when a picture did not decode.
    std::unique_ptr<juce::Drawable> largeWhiteCap, largeRedCap, smallWhiteCap, smallRedCap, levelMarker;
    bool decoded = false;

    // The level marker stretched to the bar last drawn, so a repaint blits it
    // instead of scaling the picture again.
    juce::Image stretchedMarker;
    int stretchedWidth = -1;
    float stretchedHeight = -1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderLnF)
};
