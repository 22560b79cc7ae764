#pragma once

// One palette and a few finishing helpers shared by every picture, so the
// whole set reads as one family of studio hardware: dark anodised fronts,
// brushed aluminium, machined knobs, warm lamp colours.

#include "editors/layout/Box.h"

#include <juce_graphics/juce_graphics.h>

namespace artgen
{
/** A box of the layout tables as a drawing rectangle. */
inline juce::Rectangle<float> toRect (const editorlayout::Box& b) { return b.toRect<juce::Rectangle<float>> (); }
} // namespace artgen

namespace artgen::style
{
// Palette
inline const juce::Colour panelDark { 0xff1c1d20 }; // anodised black front
inline const juce::Colour panelMid { 0xff2a2c31 };
inline const juce::Colour aluminium { 0xffc9ccd1 }; // brushed metal
inline const juce::Colour aluminiumDark { 0xff8d9198 };
inline const juce::Colour screenPrint { 0xffe9e6dc }; // legend ink on dark panels
inline const juce::Colour inkDark { 0xff16171a }; // legend ink on light parts
inline const juce::Colour accent { 0xffd9a441 }; // Orvane amber
inline const juce::Colour lampRed { 0xffe8322c };
inline const juce::Colour lampGreen { 0xff38d45a };
inline const juce::Colour lampBlue { 0xff3a8ff0 };
inline const juce::Colour lampYellow { 0xfff2d03b };

/** A vertical brushed-metal fill with fine horizontal grain. */
void brushedMetal (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour base, float cornerRadius = 0.0f);

/** A matt anodised panel with a soft top highlight and a bevelled edge. */
void anodisedPanel (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour base, float cornerRadius = 0.0f);

/** A soft drop shadow under a rounded rectangle or ellipse. */
void softShadow (juce::Graphics& g, juce::Rectangle<float> area, float radius, bool ellipse, float cornerRadius = 0.0f);

/** A domed lamp lens (LEDs, lamp faces): off when lit is false. */
void lampLens (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour, bool lit);

/** A rack screw head. */
void screw (juce::Graphics& g, juce::Point<float> centre, float radius);

/** The "Arial" face every picture uses for text (mapped like the app). */
juce::Font font (float height, bool bold = false);

/** Screen-printed text in that face, its letters spaced apart by `kerning`
    (a share of the height); each family of panels keeps its own spacing. */
struct ScreenPrint
{
    float kerning = 0.06f;

    void operator() (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, float height,
                     juce::Colour ink, juce::Justification j = juce::Justification::centred, bool bold = true) const;
};

/** The ink of a round pot's scale: tinted like the blue and red pots, plain
    legend ink otherwise. */
juce::Colour potScaleInk (int potStyle);
} // namespace artgen::style
