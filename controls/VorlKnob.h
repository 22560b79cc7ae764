#pragma once

// The display-only controls of the unit editors. They are frames for picture
// looks: each carries the value held in the recall store and the value the
// unit reports as plain fields, which the editors write (and then repaint)
// and the looks read. Nobody can change a value with the mouse.

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

class SliderLnF;

/** What every knob look reads: the common base of VorlKnob and VorlRotary.
    The looks find it with a checked cast and draw nothing on any other
    slider. */
class VorlKnobBase : public juce::Slider
{
public:
    ~VorlKnobBase () override = default;

    /** The stored model's value: a raw pot byte or a step number. The looks
        turn the target marker to its angle. */
    juce::uint8 storedValue = 0;

    /** The live model's value, same scale; the knob body or pointer turns to it. */
    juce::uint8 liveValue = 0;

    /** This pot is the one the big knob shows: the panel looks then draw the
        highlighted marker in place of the target marker. */
    bool highlighted = false;

    /** The pot's sweep in degrees, read by the round-pot looks. */
    float spanDegrees = 300.0f;

    /** Every value the user tries to give the knob is refused. */
    double snapValue (double attemptedValue, juce::Slider::DragMode dragMode) override;

protected:
    VorlKnobBase (const juce::String& componentName, juce::uint8 initialValue);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorlKnobBase)
};

/** The knobs of the Drov editor: both values start at 0. */
class VorlKnob : public VorlKnobBase
{
public:
    explicit VorlKnob (const juce::String& componentName);
};

/** The knobs of the Tosk, Pilo and Zund editors: both values start at 132,
    the middle of their pots. */
class VorlRotary : public VorlKnobBase
{
public:
    explicit VorlRotary (const juce::String& componentName);
};

/** A fader of the Mavn editor. It owns and installs its own SliderLnF, which
    draws the level marker at storedLevel and the cap at unitLevel. Its own
    slider value is drawn by nothing. */
class VorlSlider : public juce::Slider
{
public:
    explicit VorlSlider (juce::String componentName);
    ~VorlSlider () override;

    /** The stored level, in the unit's level steps. */
    int storedLevel = 0;

    /** The level the unit reports, same steps. */
    int unitLevel = 0;

    /** The two main faders (L, R) get the red-line cap, channel faders the white one. */
    bool mainFader = false;

private:
    std::unique_ptr<SliderLnF> look;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorlSlider)
};
