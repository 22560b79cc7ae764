#pragma once

// Helpers for the knob and fader tests: paint a control into an image and
// find what was drawn where.

#include "controls/KnobLooks.h"
#include "controls/VorlKnob.h"

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>
#include <optional>

namespace knobtest
{
/** Sets a knob up the way the editors do: rotary, no text box, square bounds. */
inline void frame (juce::Slider& knob, int side)
{
    knob.setSliderStyle (juce::Slider::Rotary);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 80, 20);
    knob.setBounds (0, 0, side, side);
}

/** Sets what a knob shows: its live and stored values and its highlight. */
inline void setValues (VorlKnobBase& knob, int live, int stored, bool highlighted = false)
{
    knob.liveValue = (juce::uint8)live;
    knob.storedValue = (juce::uint8)stored;
    knob.highlighted = highlighted;
}

/** Paints a control (with whatever look it has) into a transparent image. */
inline juce::Image paint (juce::Component& control)
{
    juce::Image image (juce::Image::ARGB, control.getWidth (), control.getHeight (), true, juce::SoftwareImageType ());
    juce::Graphics g (image);
    control.paintEntireComponent (g, false);
    return image;
}

/** Paints a knob with a look installed for the duration of the paint. */
inline juce::Image paintWith (juce::LookAndFeel& look, juce::Slider& knob)
{
    knob.setLookAndFeel (&look);
    auto image = paint (knob);
    knob.setLookAndFeel (nullptr);
    return image;
}

/** A square picture, transparent but for an opaque square of `colour` of
    side `dot` centred on (cx, cy). */
inline juce::Image dotPicture (int side, float cx, float cy, juce::Colour colour, int dot = 4)
{
    juce::Image image (juce::Image::ARGB, side, side, true, juce::SoftwareImageType ());
    juce::Graphics g (image);
    g.setColour (colour);
    g.fillRect (juce::Rectangle<float> ((float)dot, (float)dot).withCentre ({ cx, cy }));
    return image;
}

/** Weighted centre of the pixels that match, or nothing when none do. */
inline std::optional<juce::Point<float>> centroid (const juce::Image& image,
                                                   const std::function<float (juce::Colour)>& weight)
{
    double sx = 0, sy = 0, sw = 0;
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < image.getHeight (); ++y)
        for (int x = 0; x < image.getWidth (); ++x)
        {
            const float w = weight (data.getPixelColour (x, y));
            sx += (x + 0.5) * w;
            sy += (y + 0.5) * w;
            sw += w;
        }
    if (sw < 1.0e-3)
        return std::nullopt;
    return juce::Point<float> ((float)(sx / sw), (float)(sy / sw));
}

inline float alphaOf (juce::Colour c) { return c.getFloatAlpha (); }

/** Pixels close to a colour (any alpha above one half). */
inline int countNear (const juce::Image& image, juce::Colour wanted, int tolerance = 40)
{
    int count = 0;
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < image.getHeight (); ++y)
        for (int x = 0; x < image.getWidth (); ++x)
        {
            const auto c = data.getPixelColour (x, y);
            if (c.getAlpha () > 128 && std::abs (c.getRed () - wanted.getRed ()) <= tolerance
                && std::abs (c.getGreen () - wanted.getGreen ()) <= tolerance
                && std::abs (c.getBlue () - wanted.getBlue ()) <= tolerance)
                ++count;
        }
    return count;
}

inline bool sameImage (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds () != b.getBounds ())
        return false;
    for (int y = 0; y < a.getHeight (); ++y)
        for (int x = 0; x < a.getWidth (); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

inline bool isEmpty (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight (); ++y)
        for (int x = 0; x < image.getWidth (); ++x)
            if (image.getPixelAt (x, y).getAlpha () != 0)
                return false;
    return true;
}
} // namespace knobtest
