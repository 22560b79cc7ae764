// The store menu's backdrop: a studio rack seen from the front in low light,
// three units with their knobs and lamps, the maker's name on a bright strip.

#include "artgen/Registry.h"
#include "artgen/Style.h"

#include <cmath>

namespace
{
using namespace artgen;

void drawUnit (juce::Graphics& g, juce::Rectangle<float> area, int knobs, juce::Colour lamp, juce::Random& random)
{
    // Screws go in the four corner ears, one ear is 18% of the unit's height, and knobs start 1.6
    // ears in from the left. At 1920 x 1280, a unit is 217.6 px tall, so an ear is about 39 px.
    style::softShadow (g, area, 18.0f, false, 6.0f);
    style::anodisedPanel (g, area, style::panelMid, 6.0f);
    const float ear = area.getHeight () * 0.18f;
    for (const float x : { area.getX () + ear * 0.5f, area.getRight () - ear * 0.5f })
        for (const float y : { area.getY () + ear * 0.6f, area.getBottom () - ear * 0.6f })
            style::screw (g, { x, y }, ear * 0.18f);

    const float knobSize = area.getHeight () * 0.42f;
    const float left = area.getX () + ear * 1.6f;
    // The knobs share the width left after 4.5 ears. For the 8-knob unit, 1479.2 px wide, that
    // gives (1479.2 - 176.4) / 8, about 163 px per knob, against a knob size of about 91 px.
    const float step = (area.getWidth () - ear * 4.5f) / (float)knobs;
    for (int k = 0; k < knobs; ++k)
    {
        const juce::Rectangle<float> knob (left + step * (float)k, area.getCentreY () - knobSize * 0.5f, knobSize,
                                           knobSize);
        style::softShadow (g, knob, 6.0f, true);
        g.setGradientFill (juce::ColourGradient (style::aluminium, knob.getX (), knob.getY (), style::aluminiumDark,
                                                 knob.getRight (), knob.getBottom (), false));
        g.fillEllipse (knob);
        // Pointer angles fall within ±135° of straight up. Using sin for x and cos subtracted from
        // y makes angle 0 point upward.
        const float angle = juce::MathConstants<float>::pi * (random.nextFloat () * 1.5f - 0.75f);
        const auto centre = knob.getCentre ();
        g.setColour (style::inkDark);
        g.drawLine (centre.x, centre.y, centre.x + std::sin (angle) * knobSize * 0.42f,
                    centre.y - std::cos (angle) * knobSize * 0.42f, 3.0f);
    }
    // The lamp is a fixed 18 px, centred vertically, 2.4 ears in from the right edge.
    style::lampLens (g, { area.getRight () - ear * 2.4f, area.getCentreY () - 9.0f, 18.0f, 18.0f }, lamp, true);
}

void drawBackdrop (juce::Graphics& g, int w, int h)
{
    const float fw = (float)w, fh = (float)h;
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2b2d33), fw * 0.5f, fh * 0.35f,
                                             juce::Colour (0xff08090b), 0.0f, fh, true));
    g.fillAll ();

    // Rack rails.
    for (const float x : { fw * 0.12f, fw * 0.88f - 40.0f })
        style::brushedMetal (g, { x, fh * 0.08f, 40.0f, fh * 0.84f }, style::aluminiumDark, 4.0f);

    // The fixed seed gives the same pointer angles on every render. Units draw in order from one
    // generator, so changing an earlier unit's knob count shifts every later unit's angles.
    juce::Random random (1116);
    const juce::Colour lamps[] = { style::lampGreen, style::accent, style::lampBlue };
    // The knob counts pair with the lamp colours by index, one pair per unit from top to bottom.
    const int knobs[] = { 8, 5, 11 };
    // Units start at 14%, 36% and 58% of the height and are each 17% tall, so the last one ends at
    // 75%, above the strip at 82%. Each unit overhangs the rails by 10 px on either side.
    for (int u = 0; u < 3; ++u)
        drawUnit (g, { fw * 0.12f - 10.0f, fh * (0.14f + 0.22f * (float)u), fw * 0.76f + 20.0f, fh * 0.17f }, knobs[u],
                  lamps[u], random);

    // The maker's name on a brushed strip below the units.
    const juce::Rectangle<float> strip (fw * 0.32f, fh * 0.82f, fw * 0.36f, fh * 0.08f);
    style::brushedMetal (g, strip, style::aluminium, 8.0f);
    g.setColour (style::inkDark);
    g.setFont (style::font (strip.getHeight () * 0.62f, true));
    g.drawText ("VORL  ORVANE", strip, juce::Justification::centred);

    // A soft vignette, as a lens in a dim room would leave it.
    g.setGradientFill (juce::ColourGradient (juce::Colours::transparentBlack, fw * 0.5f, fh * 0.5f,
                                             juce::Colours::black.withAlpha (0.55f), 0.0f, 0.0f, true));
    // The vignette's radius reaches the top-left corner, so the centre stays clear while the
    // corners darken to 55% black.
    g.fillAll ();
}

Add storeMenuBackdrop ("storeMenuBackdrop", 1920, 1280, drawBackdrop);
} // namespace
