// The editors' toolbar icons, 512 x 512, in the manner of the home screen's
// icons: bold dark glyphs with one amber accent and a faint shadow.
//   start  a play triangle
//   stop   a rounded square in the recall red
//   home   a house with an amber door

#include "editors/layout/EditorIcons.h"

#include "artgen/Registry.h"
#include "artgen/Style.h"

namespace
{
using namespace artgen;

const juce::Colour glyph { 0xff202226 };

// Draws p twice, first in translucent black shifted down by 1.2% of s (about 6 px at 512) as a
// shadow, then in the given colour on top; reversing the order would lay the shadow over the
// glyph.
void fillGlyph (juce::Graphics& g, const juce::Path& p, juce::Colour colour, float s)
{
    g.setColour (juce::Colours::black.withAlpha (0.25f));
    g.fillPath (p, juce::AffineTransform::translation (0.0f, s * 0.012f));
    g.setColour (colour);
    g.fillPath (p);
}

void drawStart (juce::Graphics& g, int w, int h)
{
    // Every coordinate scales by the shorter side, so a non-square size keeps the glyph's
    // proportions, anchored at the top-left.
    const float s = (float)juce::jmin (w, h);
    juce::Path play;
    play.addTriangle (s * 0.26f, s * 0.16f, s * 0.26f, s * 0.84f, s * 0.84f, s * 0.5f);
    juce::Path rounded = play.createPathWithRoundedCorners (s * 0.05f);
    fillGlyph (g, rounded, glyph, s);
    juce::Path accent;
    // The smaller amber triangle sits inside the dark one, leaving a dark rim around the accent.
    accent.addTriangle (s * 0.34f, s * 0.34f, s * 0.34f, s * 0.66f, s * 0.6f, s * 0.5f);
    fillGlyph (g, accent.createPathWithRoundedCorners (s * 0.02f), style::accent, s);
}

void drawStop (juce::Graphics& g, int w, int h)
{
    const float s = (float)juce::jmin (w, h);
    juce::Path square;
    // The outer square runs from 0.2 s to 0.8 s; the red inner one, from 0.3 s to 0.7 s, leaves a
    // 0.1 s dark border (about 51 px at 512).
    square.addRoundedRectangle (s * 0.2f, s * 0.2f, s * 0.6f, s * 0.6f, s * 0.07f);
    fillGlyph (g, square, glyph, s);
    juce::Path inner;
    inner.addRoundedRectangle (s * 0.3f, s * 0.3f, s * 0.4f, s * 0.4f, s * 0.04f);
    fillGlyph (g, inner, style::lampRed, s);
}

void drawHome (juce::Graphics& g, int w, int h)
{
    const float s = (float)juce::jmin (w, h);
    juce::Path roof;
    roof.startNewSubPath (s * 0.1f, s * 0.5f);
    roof.lineTo (s * 0.5f, s * 0.14f);
    roof.lineTo (s * 0.9f, s * 0.5f);
    juce::Path stroked;
    // The roof is an open two-segment line, so it is stroked into an outline that fillGlyph can
    // fill and shadow; the rounded joins and caps round its peak and eaves.
    juce::PathStrokeType (s * 0.08f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
        .createStrokedPath (stroked, roof);
    fillGlyph (g, stroked, glyph, s);
    juce::Path walls;
    walls.addRoundedRectangle (s * 0.22f, s * 0.46f, s * 0.56f, s * 0.4f, s * 0.03f);
    fillGlyph (g, walls, glyph, s);
    juce::Path door;
    // The door's bottom, 0.6 + 0.26 = 0.86 s, matches the walls' bottom, 0.46 + 0.4, so it stands
    // on their base.
    door.addRoundedRectangle (s * 0.43f, s * 0.6f, s * 0.14f, s * 0.26f, s * 0.02f);
    fillGlyph (g, door, style::accent, s);
}

// Each icon is registered as a square, with editoricons::side for both width and height.
Add startIcon (editoricons::start, editoricons::side, editoricons::side, drawStart);
Add stopIcon (editoricons::stop, editoricons::side, editoricons::side, drawStop);
Add homeIcon (editoricons::home, editoricons::side, editoricons::side, drawHome);
} // namespace
