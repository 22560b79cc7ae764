/*
 * Paints a VorlSlider fader by turning its height and two levels into positions through
 * fader::place. It decodes its five pictures on the first draw and keeps them afterwards. The
 * level marker is stretched once into a cached image the size of the slider's width and the bar's
 * height, then copied at markerTop. The cap is drawn over it at capLeft and capTop.
 */
#include "controls/SliderLnF.h"

#include "controls/KnobTables.h"
#include "controls/VorlKnob.h"
#include "resources/Pictures.h"

namespace fader = orvane::knobs::fader;

SliderLnF::SliderLnF () = default;

SliderLnF::~SliderLnF () = default;

void SliderLnF::decodePictures ()
{
    // The flag is set even when a picture fails to decode, so a null picture is never retried;
    // each draw just skips it.
    if (decoded)
        return;
    largeWhiteCap = orvane::pictures::drawable (fader::largeWhiteCap);
    largeRedCap = orvane::pictures::drawable (fader::largeRedCap);
    smallWhiteCap = orvane::pictures::drawable (fader::smallWhiteCap);
    smallRedCap = orvane::pictures::drawable (fader::smallRedCap);
    levelMarker = orvane::pictures::drawable (fader::levelMarker);
    decoded = true;
}

void SliderLnF::drawLinearSlider (juce::Graphics& g, int, int, int width, int height, float, float, float,
                                  juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto* fader = dynamic_cast<const VorlSlider*> (&slider);
    if (fader == nullptr)
        return;
    decodePictures ();

    const auto place = fader::place (height, fader->storedLevel, fader->unitLevel);
    const bool large = place.variant->large;

    // The marker stretched over the bar (its top is a whole pixel): drawn
    // into a picture of the bar's size once, then blitted, which gives the
    // same pixels as stretching it onto the fader each time.
    const float bar = place.variant->markerBar;
    if (levelMarker != nullptr && width > 0)
    {
        // The cache is rebuilt only when the size changes, e.g. when the height reaches 401 px and
        // the bar grows from 4 to 6 px.
        if (width != stretchedWidth || bar != stretchedHeight)
        {
            stretchedMarker
                = juce::Image (juce::Image::ARGB, width, (int)std::ceil (bar), true, juce::SoftwareImageType ());
            juce::Graphics bg (stretchedMarker);
            levelMarker->drawWithin (bg, { 0.0f, 0.0f, (float)width, bar }, juce::RectanglePlacement::stretchToFit,
                                     1.0f);
            stretchedWidth = width;
            stretchedHeight = bar;
        }
        g.drawImageAt (stretchedMarker, 0, (int)place.markerTop);
    }

    // The main fader gets the red cap and every other fader the white one, in the size of the
    // chosen variant.
    const auto& cap
        = large ? (fader->mainFader ? largeRedCap : largeWhiteCap) : (fader->mainFader ? smallRedCap : smallWhiteCap);
    if (cap != nullptr)
        cap->draw (g, 1.0f, juce::AffineTransform::translation (place.variant->capLeft, place.capTop));
}
