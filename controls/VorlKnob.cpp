#include "controls/VorlKnob.h"

#include "controls/KnobTables.h"
#include "controls/SliderLnF.h"

VorlKnobBase::VorlKnobBase (const juce::String& componentName, juce::uint8 initialValue)
    : juce::Slider (componentName)
{
    // The editors choose their own range; until then the slider can hold any
    // byte, so the initial value is really held.
    setRange (0.0, 255.0, 1.0);
    setValue (initialValue, juce::sendNotificationAsync);
    storedValue = initialValue;
    liveValue = initialValue;
    highlighted = false;
    spanDegrees = orvane::knobs::defaultSpanDegrees;
}

double VorlKnobBase::snapValue (double, juce::Slider::DragMode) { return getValue (); }

VorlKnob::VorlKnob (const juce::String& componentName)
    : VorlKnobBase (componentName, 0)
{
}

VorlRotary::VorlRotary (const juce::String& componentName)
    : VorlKnobBase (componentName, 132)
{
}

VorlSlider::VorlSlider (juce::String componentName)
    : juce::Slider (componentName)
    , look (std::make_unique<SliderLnF> ())
{
    setLookAndFeel (look.get ());
}

VorlSlider::~VorlSlider ()
{
    // Detach first: the component never refers to a look that is gone.
    setLookAndFeel (nullptr);
    look.reset ();
}
