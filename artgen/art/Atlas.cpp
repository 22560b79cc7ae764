// The sprite atlas of the accelerated display, 2048 x 2048: every sprite the
// overlay draws, each painted into the cell editors/layout/AtlasLayout.h gives it.
//
// Knob sprites are drawn upright (pointer at 12 o'clock) about their cell's
// centre and stay inside a circle that leaves the cell's corners transparent,
// so a cell can turn without its neighbours showing. Light comes from the
// upper left, as on every other picture of the set.

#include "artgen/Registry.h"
#include "artgen/Style.h"
#include "controls/KnobTables.h"
#include "editors/layout/AtlasLayout.h"

#include <cmath>

namespace
{
using namespace artgen;
using Rect = juce::Rectangle<float>;
using Point = juce::Point<float>;

// Every radius and offset of the knob sprites is a fraction of this side, so the sprites scale
// with the cell size the layout sets.
constexpr float cellSide = (float)atlas::cellPixels;

/** The pixel square of a knob cell from its bottom-left texture corner. */
Rect cellRect (float u, float v)
{
    // The corners are texture coordinates: the cell runs one atlas::cell to the right of u and one
    // atlas::cell past v, and pixelsOf turns that span into a pixel rectangle.
    const auto r = atlas::pixelsOf (u, u + atlas::cell, v, v + atlas::cell);
    return { r.x, r.y, r.w, r.h };
}

// A centre and radius give the bounding square that the ellipse calls take; for example, a centre
// of (100, 100) and a radius of 10 give (90, 90, 20, 20).
Rect disc (Point c, float r) { return { c.x - r, c.y - r, 2.0f * r, 2.0f * r }; }

// Radii as fractions of a cell's side; every sprite stays inside 0.41 so
// that the skirt cell, which overlaps its neighbour by 20 px, stays clear.
constexpr float bodyRadius = 0.39f;
// Caps are drawn at 0.27 of the side, well inside the 0.39 body, so the body's grooved collar
// shows round them.
constexpr float capRadius = 0.27f;
// The target tick runs from 0.33 to 0.405 of the side above the centre, which crosses the body's
// rim; 0.405 is the largest radius here, still under the 0.41 limit.
constexpr float tickInner = 0.33f;
constexpr float tickOuter = 0.405f;

// ---- Style 1: the grey pointer knob of the stepped switches --------------------

void pointerKnobBody (juce::Graphics& g, Rect cell)
{
    const auto c = cell.getCentre ();
    const float r = bodyRadius * cellSide;
    // The gradient runs from light at the upper left to dark at the lower right, matching the
    // light direction all the sprites share.
    juce::ColourGradient metal (juce::Colour (0xffb7bbc1), c.x - r * 0.5f, c.y - r * 0.6f, juce::Colour (0xff4a4d53),
                                c.x + r * 0.6f, c.y + r * 0.7f, false);
    g.setGradientFill (metal);
    g.fillEllipse (disc (c, r));
    // Machined grooves on the collar.
    for (int i = 1; i <= 6; ++i)
    {
        g.setColour ((i % 2 ? juce::Colours::white : juce::Colours::black).withAlpha (0.08f));
        // Six rings at 0.745r to 0.97r of the body, in steps of 0.045r, alternate white and black
        // at 8% alpha to suggest turned grooves.
        g.drawEllipse (disc (c, r * (0.7f + 0.045f * (float)i)), 1.0f);
    }
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    // Inset by half a pixel so the 1.2 px rim stroke stays inside the body's disc and off the
    // transparent corners.
    g.drawEllipse (disc (c, r - 0.5f), 1.2f);
}

void pointerKnobSkirt (juce::Graphics& g, Rect cell)
{
    // Drawn about the centre of the cell as the overlay samples it (it starts
    // a little right of the grid), a narrow ring that reads as the knob's
    // skirt falling into shadow below and right of the body.
    const auto c = cell.getCentre ();
    const float r = (bodyRadius + 0.005f) * cellSide;
    juce::Path ring;
    ring.addEllipse (disc (c, r));
    // With non-zero winding turned off, the inner ellipse cuts a hole, leaving a ring from 0.86r
    // to r, where r is 0.395 of the side.
    ring.addEllipse (disc (c, r * 0.86f));
    ring.setUsingNonZeroWinding (false);
    g.setColour (juce::Colour (0xff2c2e33).withAlpha (0.85f));
    g.fillPath (ring);
    // Knurling: fine radial ribs all round, so turning shows.
    for (int i = 0; i < 72; ++i)
    {
        // There are 72 ribs at 5° steps, with alternate ribs brighter, so the ring's rotation is
        // visible even though it is otherwise symmetric.
        const float a = juce::MathConstants<float>::twoPi * (float)i / 72.0f;
        g.setColour (juce::Colours::white.withAlpha (i % 2 ? 0.10f : 0.03f));
        g.drawLine ({ c.getPointOnCircumference (r * 0.87f, a), c.getPointOnCircumference (r * 0.99f, a) }, 1.0f);
    }
}

void pointerKnobCap (juce::Graphics& g, Rect cell)
{
    const auto c = cell.getCentre ();
    const float r = capRadius * cellSide;
    // The shadow is drawn first so the cap covers its centre and only a soft 6 px fringe shows on
    // the body.
    style::softShadow (g, disc (c, r), 6.0f, true);
    juce::ColourGradient cap (juce::Colour (0xff5d6168), c.x - r * 0.6f, c.y - r * 0.7f, juce::Colour (0xff1b1c1f),
                              c.x + r * 0.7f, c.y + r * 0.8f, false);
    g.setGradientFill (cap);
    g.fillEllipse (disc (c, r));
    g.setColour (juce::Colours::white.withAlpha (0.14f));
    g.drawEllipse (disc (c, r - 1.5f), 1.5f);
    // A raised ridge across the cap, in line with the pointer.
    g.setColour (juce::Colour (0xff2a2c30));
    // The ridge is 0.32r wide and runs from 0.98r above the centre to 0.98r below it, spanning the
    // cap's full diameter.
    g.fillRoundedRectangle (c.x - r * 0.16f, c.y - r * 0.98f, r * 0.32f, r * 1.96f, r * 0.12f);
    g.setColour (juce::Colours::white.withAlpha (0.12f));
    g.drawRoundedRectangle (c.x - r * 0.16f, c.y - r * 0.98f, r * 0.32f, r * 1.96f, r * 0.12f, 1.0f);
}

void crescentShade (juce::Graphics& g, Rect cell, float radius, float alpha)
{
    // Dark towards the lower right, clear towards the upper left: it stays put
    // while the knob turns under it.
    const auto c = cell.getCentre ();
    const float r = radius * cellSide;
    {
        // Restores the clip once the crescent is filled; without it, everything drawn later in the
        // atlas would be clipped to this disc.
        juce::Graphics::ScopedSaveState save (g);
        juce::Path moon;
        moon.addEllipse (disc (c, r));
        g.reduceClipRegion (moon);
        juce::Path outsideBite;
        outsideBite.addRectangle (cell);
        // With even-odd filling, the cell's rectangle minus a disc shifted up-left by 0.16r leaves
        // dark only where the knob's edge peeks past that disc; the clip confines this to the
        // knob, giving a crescent along the lower right.
        outsideBite.addEllipse (disc (c.translated (-r * 0.16f, -r * 0.16f), r * 0.98f));
        outsideBite.setUsingNonZeroWinding (false);
        g.setColour (juce::Colours::black.withAlpha (alpha));
        g.fillPath (outsideBite);
    }
    // The white sheen fades from the upper left to clear at the centre and adds the highlight that
    // turns with the shade rather than with the knob.
    juce::ColourGradient sheen (juce::Colours::white.withAlpha (0.22f), c.x - r * 0.5f, c.y - r * 0.6f,
                                juce::Colours::white.withAlpha (0.0f), c.x, c.y, false);
    g.setGradientFill (sheen);
    g.fillEllipse (disc (c, r * 0.97f));
}

void pointerLine (juce::Graphics& g, Rect cell)
{
    const auto c = cell.getCentre ();
    const float half = 0.018f * cellSide;
    const float tip = 0.37f * cellSide;
    const float tail = 0.30f * cellSide;
    g.setColour (juce::Colours::black.withAlpha (0.85f));
    // The dark tail hangs 0.30 of the side below the centre, while the white pointer rises 0.37 of
    // the side towards 12 o'clock.
    g.fillRoundedRectangle (c.x - half, c.y, half * 2.0f, tail, half);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    // A dark rectangle 1 px larger on every side goes down first, so the white pointer has an
    // outline against light bodies.
    g.fillRoundedRectangle (c.x - half - 1.0f, c.y - tip - 1.0f, half * 2.0f + 2.0f, tip + 2.0f, half);
    g.setColour (juce::Colours::white);
    g.fillRoundedRectangle (c.x - half, c.y - tip, half * 2.0f, tip, half);
}

void targetTick (juce::Graphics& g, Rect cell, float inner, float outer)
{
    const auto c = cell.getCentre ();
    const float half = 0.022f * cellSide;
    // The bar spans from outer to inner radius above the centre; with tickInner and tickOuter,
    // that is 0.33 to 0.405 of the side.
    const auto bar = Rect (c.x - half, c.y - outer * cellSide, half * 2.0f, (outer - inner) * cellSide);
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    // The dark margin, 1.5 px wider than the pink bar, keeps the tick readable over both light and
    // dark parts.
    g.fillRoundedRectangle (bar.expanded (1.5f), half);
    g.setColour (juce::Colour (atlas::targetPink));
    g.fillRoundedRectangle (bar, half * 0.6f);
}

// ---- Styles 2 to 4: the fluted round pots ---------------------------------------

void shadowDisc (juce::Graphics& g, Rect cell)
{
    const auto c = cell.getCentre ();
    // Fourteen discs at 5% alpha each, shrinking from 2.4 px beyond the body radius to 5.4 px
    // inside it, stack up so the middle reaches about 51% darkness and the edge fades out.
    for (int i = 14; i > 0; --i)
    {
        g.setColour (juce::Colours::black.withAlpha (0.05f));
        // The offset of 2 px right and 3 px down puts the shadow opposite the upper-left light.
        g.fillEllipse (disc (c.translated (2.0f, 3.0f), bodyRadius * cellSide + (float)i * 0.6f - 6.0f));
    }
}

void flutedKnob (juce::Graphics& g, Rect cell, juce::Colour colour)
{
    const auto c = cell.getCentre ();
    // At 0.37 this radius matches the 0.37 crescent shade drawn over the round pots.
    const float r = 0.37f * cellSide;
    constexpr int flutes = 24;
    juce::Path skirt;
    const int n = flutes * 10;
    for (int i = 0; i <= n; ++i)
    {
        const float a = juce::MathConstants<float>::twoPi * (float)i / (float)n;
        const float phase = juce::MathConstants<float>::twoPi * (float)(i % 10) / 10.0f;
        // Each flute spans 10 points; 1 − cos(phase) is 0 at a flute's edges and 2 at its middle,
        // so the outline dips inward by up to 5% of r between ridges.
        const auto pt = c.getPointOnCircumference (r - r * 0.025f * (1.0f - std::cos (phase)), a);
        if (i == 0)
            skirt.startNewSubPath (pt);
        else
            skirt.lineTo (pt);
    }
    skirt.closeSubPath ();
    // The radial gradient is bright at the centre and dark at the rim, with a mid stop at 0.8 so
    // most of the skirt keeps the cap colour.
    juce::ColourGradient plastic (colour.brighter (0.1f), c.x, c.y, colour.darker (0.9f), c.x + r, c.y, true);
    plastic.addColour (0.8, colour.darker (0.15f));
    g.setGradientFill (plastic);
    g.fillPath (skirt);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.strokePath (skirt, juce::PathStrokeType (1.0f));

    // The dome covers 76% of the skirt, leaving the flutes visible as a ring around it.
    const float top = r * 0.76f;
    juce::ColourGradient dome (colour.brighter (0.35f), c.x, c.y, colour.darker (0.25f), c.x + top, c.y, true);
    g.setGradientFill (dome);
    g.fillEllipse (disc (c, top));
    g.setColour (juce::Colours::white.withAlpha (0.18f));
    g.drawEllipse (disc (c, top - 1.0f), 1.0f);

    const float half = 0.014f * cellSide;
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    // The white pointer runs from 0.97r above the centre down to 0.22r above it; a 1 px darker
    // margin is drawn first.
    g.fillRoundedRectangle (c.x - half - 1.0f, c.y - r * 0.97f - 1.0f, half * 2.0f + 2.0f, r * 0.75f + 2.0f, half);
    g.setColour (juce::Colours::white);
    g.fillRoundedRectangle (c.x - half, c.y - r * 0.97f, half * 2.0f, r * 0.75f, half);
}

// ---- Fader bank -------------------------------------------------------------------

Rect uvPixels (const atlas::UvRect& r)
{
    // Fader-bank parts are given as full u/v rectangles, not as single cell corners.
    const auto p = atlas::pixelsOf (r.u0, r.u1, r.v0, r.v1);
    return { p.x, p.y, p.w, p.h };
}

/** x in the panel's pixels of a normalised-device x across the overlay. */
float panelX (float ndc) { return (ndc + 1.0f) * 0.5f * (float)atlas::side; }

/** y in the atlas of a normalised-device y across the overlay. */
float panelY (float ndc, Rect panel) { return panel.getY () + (1.0f - (ndc + 1.0f) * 0.5f) * panel.getHeight (); }

// Faders are spaced evenly, with small extra gaps after each group of four channels and large ones
// before the two main faders; for example, k = 5 gives offsets[1] = 0.011, and k = 17 gives 0.238.
float groupOffset (int k)
{
    constexpr float offsets[] = { 0.0f, 0.011f, 0.024f, 0.036f };
    // Indices 0 to 15 are channels, grouped in fours; any index above 16 falls into the last case.
    if (k < 16)
        return offsets[k / 4];
    return k == 16 ? 0.187f : 0.238f;
}

void faderPanel (juce::Graphics& g, Rect panel)
{
    style::brushedMetal (g, panel, style::aluminium);
    for (int k = 0; k < 18; ++k)
    {
        // For k = 0 the centre is at −0.861 + 0.075 = −0.786 across the overlay, which panelX maps
        // to 0.107 of atlas::side, measured from the atlas's left edge rather than the panel's.
        const float centre = panelX (0.0829f * (float)k + groupOffset (k) - 0.861f + 0.075f);
        // Each slot spans from 0.4099 to −0.735 in the overlay's vertical units; panelY puts +1 at
        // the panel's top and −1 at its bottom.
        const float top = panelY (0.6049f - 0.195f, panel);
        const float bottom = panelY (-0.54f - 0.195f, panel);
        // The slot, and a scale beside it.
        g.setColour (juce::Colour (0xff16171a));
        g.fillRoundedRectangle (centre - 3.0f, top - 6.0f, 6.0f, bottom - top + 12.0f, 3.0f);
        for (int i = 0; i <= 10; ++i)
        {
            const float y = top + (bottom - top) * (float)i / 10.0f;
            g.setColour (style::inkDark.withAlpha (0.7f));
            // There are eleven ticks from top to bottom; the top, middle and bottom ones (i = 0,
            // 5, 10) are longer and thicker.
            g.drawLine (centre + 14.0f, y, centre + (i % 5 == 0 ? 30.0f : 22.0f), y, i % 5 == 0 ? 2.0f : 1.2f);
        }
        g.setFont (style::font (22.0f, true));
        g.setColour (k < 16 ? style::inkDark : style::lampRed.darker (0.3f));
        // Channels are labelled 1 to 16 in dark ink, and the two main faders L and R in a darkened
        // red.
        const auto label = k < 16 ? juce::String (k + 1) : juce::String (k == 16 ? "L" : "R");
        g.drawText (label, Rect (centre - 30.0f, bottom + 14.0f, 60.0f, 26.0f), juce::Justification::centred);
    }
}

void faderCap (juce::Graphics& g, Rect cell, juce::Colour line)
{
    // The cap body takes 46% of the cell's width and 94% of its height, centred, so the soft
    // shadow has room inside the cell.
    const auto body = cell.withSizeKeepingCentre (cell.getWidth () * 0.46f, cell.getHeight () * 0.94f);
    style::softShadow (g, body, 8.0f, false, 8.0f);
    juce::ColourGradient plastic (juce::Colour (0xff3a3c41), body.getX (), body.getY (), juce::Colour (0xff0d0e10),
                                  body.getX (), body.getBottom (), false);
    g.setGradientFill (plastic);
    g.fillRoundedRectangle (body, 8.0f);
    for (int i = 1; i < 8; ++i)
    {
        const float y = body.getY () + body.getHeight () * (float)i / 8.0f;
        g.setColour (juce::Colours::white.withAlpha (0.06f));
        // Seven faint grip lines sit at each eighth of the body's height.
        g.drawHorizontalLine ((int)y, body.getX () + 4.0f, body.getRight () - 4.0f);
    }
    // The line where a matching fader's marker sits over the cap.
    g.setColour (line);
    // The line is placed at the fraction of the cell's height given by atlas::capLineFromTop and
    // is 6 px tall, centred on that point.
    const float lineY = cell.getY () + cell.getHeight () * atlas::capLineFromTop;
    g.fillRect (body.getX (), lineY - 3.0f, body.getWidth (), 6.0f);
}

void indicatorFace (juce::Graphics& g, Rect area, juce::Colour colour, bool lit)
{
    const auto face = area.reduced (area.getWidth () * 0.06f);
    g.setColour (juce::Colour (0xff202226));
    g.fillRoundedRectangle (face, face.getWidth () * 0.08f);
    const auto lens = face.reduced (face.getWidth () * 0.1f);
    // When lit, the lens runs from a brightened colour at the top to slightly darker at the
    // bottom; unlit, it starts at the plain colour and ends darker.
    juce::ColourGradient glow (lit ? colour.brighter (0.6f) : colour, lens.getCentreX (), lens.getY (),
                               lit ? colour.darker (0.2f) : colour.darker (0.4f), lens.getCentreX (), lens.getBottom (),
                               false);
    g.setGradientFill (glow);
    g.fillRoundedRectangle (lens, lens.getWidth () * 0.05f);
    g.setColour (juce::Colours::white.withAlpha (0.25f));
    // The highlight covers the top 30% of the lens, inset on the sides.
    g.fillRoundedRectangle (lens.withHeight (lens.getHeight () * 0.3f).reduced (lens.getWidth () * 0.06f, 4.0f), 6.0f);
}

// The width and height are ignored; every position comes from the atlas tables.
void drawAtlas (juce::Graphics& g, int, int)
{
    using atlas::Art;
    for (const auto& layer : atlas::pointerKnobLayers)
    {
        const auto cell = cellRect (layer.u, layer.v);
        switch (layer.art)
        {
            case Art::pointerKnobBody:
                pointerKnobBody (g, cell);
                break;
            case Art::pointerKnobSkirt:
                pointerKnobSkirt (g, cell);
                break;
            case Art::pointerKnobCap:
                pointerKnobCap (g, cell);
                break;
            case Art::pointerKnobShade:
                crescentShade (g, cell, bodyRadius, 0.35f);
                break;
            case Art::pointerLine:
                pointerLine (g, cell);
                break;
            // Any other layer kind falls through to the target tick.
            default:
                targetTick (g, cell, tickInner, tickOuter);
                break;
        }
    }

    shadowDisc (g, cellRect (atlas::roundPotShadow.u, atlas::roundPotShadow.v));
    // Bodies follow the order blue, red, grey, and index i of roundPotBodies receives bodies[i].
    const juce::Colour bodies[3] = { juce::Colour (orvane::knobs::infoOf (orvane::knobs::PotColour::blue).cap),
                                     juce::Colour (orvane::knobs::infoOf (orvane::knobs::PotColour::red).cap),
                                     juce::Colour (orvane::knobs::infoOf (orvane::knobs::PotColour::grey).cap) };
    for (int i = 0; i < 3; ++i)
        flutedKnob (g, cellRect (atlas::roundPotBodies[i].u, atlas::roundPotBodies[i].v), bodies[i]);
    // The round pots share one shade, one shadow and one target tick; only the bodies differ by
    // colour.
    crescentShade (g, cellRect (atlas::roundPotShade.u, atlas::roundPotShade.v), 0.37f, 0.3f);
    targetTick (g, cellRect (atlas::roundPotTarget.u, atlas::roundPotTarget.v), tickInner, tickOuter);

    faderPanel (g, uvPixels (atlas::faderPanel));
    // The channel caps get a white line and the main caps a red one.
    faderCap (g, uvPixels (atlas::channelCap), juce::Colours::white);
    faderCap (g, uvPixels (atlas::mainCap), style::lampRed);
    g.setColour (juce::Colour (orvane::knobs::levelMagenta));
    g.fillRect (uvPixels (atlas::targetMarker));
    indicatorFace (g, uvPixels (atlas::indicatorFaces[0]), juce::Colour (0xfff4f1e8), true);
    indicatorFace (g, uvPixels (atlas::indicatorFaces[1]), style::accent, true);
    indicatorFace (g, uvPixels (atlas::indicatorFaces[2]), style::lampRed, true);
}

// Registers drawAtlas under the atlas's picture name, square at atlas::side, as a namespace-scope
// object, so it is made during static initialisation.
Add overlayAtlas (atlas::pictureName, atlas::side, atlas::side, drawAtlas);
} // namespace
