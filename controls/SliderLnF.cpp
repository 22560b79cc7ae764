#include "controls/SliderLnF.h"

#include "controls/KnobTables.h"
#include "controls/VorlKnob.h"
#include "resources/Pictures.h"

namespace fader = orvane::knobs::fader;

SliderLnF::SliderLnF ()
    : largeWhiteCap (orvane::pictures::drawable (fader::largeWhiteCap))
    , largeRedCap (orvane::pictures::drawable (fader::largeRedCap))
    , smallWhiteCap (orvane::pictures::drawable (fader::smallWhiteCap))
    , smallRedCap (orvane::pictures::drawable (fader::smallRedCap))
    , levelMarker (orvane::pictures::drawable (fader::levelMarker))
{
}

SliderLnF::~SliderLnF () = default;

void SliderLnF::drawLinearSlider (juce::Graphics& g, int, int, int width, int height, float, float, float,
                                  juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto* fader = dynamic_cast<const VorlSlider*> (&slider);
    if (fader == nullptr)
        return;

    const auto place = fader::place (height, fader->storedLevel, fader->unitLevel);
    const bool large = place.variant->large;

    if (levelMarker != nullptr)
        levelMarker->drawWithin (g, { 0.0f, place.markerTop, (float)width, place.variant->markerBar },
                                 juce::RectanglePlacement::stretchToFit, 1.0f);

    const auto& cap
        = large ? (fader->mainFader ? largeRedCap : largeWhiteCap) : (fader->mainFader ? smallRedCap : smallWhiteCap);
    if (cap != nullptr)
        cap->draw (g, 1.0f, juce::AffineTransform::translation (place.variant->capLeft, place.capTop));
}
