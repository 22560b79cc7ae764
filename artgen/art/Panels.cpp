// Rack fronts: the five unit pictures (500 x 211), the blank rack front of a
// rack button before a scan (512 x 248) and the generic dialog picture (a
// small rack cabinet, 256 x 256).
//
// Every unit shares the same build (rack ears with screws, a screen-printed
// header, machined knobs, cream VU meters) and is told apart by its panel
// finish and its own layout:
//   Tosk  black front, one channel strip left to right: preamp, filters,
//         dynamics, four-band EQ, output meter
//   Pilo  blue front, two identical rows of four-band EQ
//   Zund  graphite front, sixteen narrow channel strips and a master section
//         with two meters and a big monitor knob
//   Mavn  brushed aluminium front, sixteen lamp faces over sixteen faders
//   Drov  black front with red accents, one big meter between large knobs

#include "artgen/Registry.h"
#include "artgen/Style.h"
#include "controls/ButtonPictures.h"

#include <cmath>

namespace
{
using namespace artgen;
namespace bp = orvane::buttonpictures;
using Rect = juce::Rectangle<float>;
using Point = juce::Point<float>;

// ---- Parts -------------------------------------------------------------------

/** Words joined by spaced middle dots. */
juce::String dotted (const char* a, const char* b, const char* c = nullptr)
{
    const juce::String dot (juce::CharPointer_UTF8 ("  \xc2\xb7  "));
    juce::String text = juce::String (a) + dot + b;
    if (c != nullptr)
        text << dot << c;
    return text;
}

/** Screen-printed text. */
const style::ScreenPrint print { 0.08f };

/** The front plate with its rack ears, the ear screws and the header strip;
    returns the area left for the controls. */
Rect rackFront (juce::Graphics& g, float w, float h, juce::Colour finish, bool brushed, juce::Colour ink,
                const juce::String& model, const juce::String& role, juce::Colour modelInk)
{
    const auto plate = Rect (w, h);
    if (brushed)
        style::brushedMetal (g, plate, finish, h * 0.02f);
    else
        style::anodisedPanel (g, plate, finish, h * 0.02f);

    const float ear = w * 0.045f;
    // Ear bends: a shadow line and a highlight line on each side.
    for (float x : { ear, w - ear })
    {
        g.setColour (juce::Colours::black.withAlpha (0.35f));
        g.drawLine (x, 2.0f, x, h - 2.0f, 1.2f);
        g.setColour (juce::Colours::white.withAlpha (brushed ? 0.35f : 0.08f));
        g.drawLine (x + 1.2f, 2.0f, x + 1.2f, h - 2.0f, 1.0f);
    }
    // Slotted holes with their screws.
    for (float x : { ear * 0.5f, w - ear * 0.5f })
        for (float y : { h * 0.16f, h * 0.84f })
        {
            const auto slot = Rect (ear * 0.62f, ear * 0.42f).withCentre ({ x, y });
            g.setColour (juce::Colours::black.withAlpha (0.75f));
            g.fillRoundedRectangle (slot, slot.getHeight () * 0.5f);
            style::screw (g, { x, y }, ear * 0.2f);
        }

    auto body = Rect (ear + w * 0.012f, h * 0.035f, w - 2.0f * ear - w * 0.024f, h * 0.93f);

    // Header: maker and model on the left, what the unit is on the right.
    const auto header = body.removeFromTop (h * 0.095f);
    print (g, "VORL", header.withWidth (header.getWidth () * 0.12f), header.getHeight () * 0.78f, ink,
           juce::Justification::centredLeft);
    print (g, model, header.withTrimmedLeft (header.getWidth () * 0.11f).withWidth (header.getWidth () * 0.4f),
           header.getHeight () * 0.78f, modelInk, juce::Justification::centredLeft);
    print (g, role, header.withTrimmedLeft (header.getWidth () * 0.4f), header.getHeight () * 0.52f,
           ink.withAlpha (0.8f), juce::Justification::centredRight, false);
    g.setColour (ink.withAlpha (0.35f));
    g.drawLine (header.getX (), header.getBottom (), header.getRight (), header.getBottom (), 0.8f);
    return body.withTrimmedTop (h * 0.015f);
}

/** Scale ticks printed around a knob, from -135 to +135 degrees. */
void knobScale (juce::Graphics& g, Point c, float r, juce::Colour ink, int ticks = 11)
{
    g.setColour (ink.withAlpha (0.85f));
    for (int i = 0; i < ticks; ++i)
    {
        const float a = juce::degreesToRadians (-135.0f + 270.0f * (float)i / (float)(ticks - 1));
        const bool major = i == 0 || i == ticks - 1 || i == ticks / 2;
        g.drawLine (
            { c.getPointOnCircumference (r * 1.18f, a), c.getPointOnCircumference (r * (major ? 1.42f : 1.32f), a) },
            juce::jmax (0.7f, r * 0.07f));
    }
}

/** A machined knob: black skirt, a cap (aluminium or coloured) and a white
    pointer at angle degrees clockwise from 12 o'clock. */
void knob (juce::Graphics& g, Point c, float r, juce::Colour cap, float angle, juce::Colour scaleInk,
           bool withScale = true)
{
    if (withScale)
        knobScale (g, c, r, scaleInk);
    const auto outer = Rect (r * 2.0f, r * 2.0f).withCentre (c);
    style::softShadow (g, outer, juce::jmax (2.0f, r * 0.25f), true);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff4a4d53), c.x, outer.getY (), juce::Colour (0xff0d0e10),
                                             c.x, outer.getBottom (), false));
    g.fillEllipse (outer);
    // Knurled skirt
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    const int knurls = juce::jmax (12, (int)(r * 2.2f));
    for (int i = 0; i < knurls; ++i)
    {
        const float a = juce::MathConstants<float>::twoPi * (float)i / (float)knurls;
        g.drawLine ({ c.getPointOnCircumference (r * 0.82f, a), c.getPointOnCircumference (r * 0.98f, a) },
                    juce::jmax (0.5f, r * 0.04f));
    }
    const auto top = outer.reduced (r * 0.24f);
    g.setGradientFill (juce::ColourGradient (cap.brighter (0.45f), c.x - r * 0.3f, top.getY (), cap.darker (0.45f),
                                             c.x + r * 0.3f, top.getBottom (), false));
    g.fillEllipse (top);
    g.setColour (juce::Colours::white.withAlpha (0.18f));
    g.drawEllipse (top.reduced (0.5f), juce::jmax (0.5f, r * 0.04f));

    const float a = juce::degreesToRadians (angle);
    g.setColour (juce::Colours::white.withAlpha (0.95f));
    g.drawLine ({ c.getPointOnCircumference (r * 0.2f, a), c.getPointOnCircumference (r * 0.92f, a) },
                juce::jmax (1.0f, r * 0.13f));
}

/** A cream VU meter behind glass, needle at a fraction 0..1 of the scale. */
void vuMeter (juce::Graphics& g, Rect area, float needle, juce::Colour bezelColour = juce::Colour (0xff111214))
{
    style::softShadow (g, area, 3.0f, false, area.getHeight () * 0.06f);
    g.setColour (bezelColour);
    g.fillRoundedRectangle (area, area.getHeight () * 0.06f);
    const auto face = area.reduced (area.getHeight () * 0.07f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xfff6ead0), face.getCentreX (), face.getY (),
                                             juce::Colour (0xffd9c493), face.getCentreX (), face.getBottom (), false));
    g.fillRoundedRectangle (face, area.getHeight () * 0.03f);

    juce::Graphics::ScopedSaveState clipToFace (g);
    g.reduceClipRegion (face.toNearestInt ());
    // The scale's radius follows the face's smaller side; its top ticks sit
    // a fifth of the way down the face.
    const float radius = juce::jmin (face.getHeight () * 0.98f, face.getWidth () * 0.62f);
    const Point pivot (face.getCentreX (), face.getY () + face.getHeight () * 0.2f + radius * 1.14f);
    const float span = 48.0f;
    // Scale arc, the red zone on its last third, ticks.
    juce::Path arc, red;
    arc.addCentredArc (pivot.x, pivot.y, radius, radius, 0.0f, juce::degreesToRadians (-span),
                       juce::degreesToRadians (span * 0.33f), true);
    red.addCentredArc (pivot.x, pivot.y, radius, radius, 0.0f, juce::degreesToRadians (span * 0.33f),
                       juce::degreesToRadians (span), true);
    const float t = juce::jmax (0.8f, face.getHeight () * 0.035f);
    g.setColour (style::inkDark);
    g.strokePath (arc, juce::PathStrokeType (t));
    g.setColour (juce::Colour (0xffc8281f));
    g.strokePath (red, juce::PathStrokeType (t * 2.5f));
    for (int i = 0; i <= 10; ++i)
    {
        const float a = juce::degreesToRadians (-span + 2.0f * span * (float)i / 10.0f);
        g.setColour (i >= 7 ? juce::Colour (0xffc8281f) : style::inkDark);
        g.drawLine ({ pivot.getPointOnCircumference (radius, a),
                      pivot.getPointOnCircumference (radius * (i % 5 == 0 ? 1.14f : 1.08f), a) },
                    t);
    }
    print (g, "VU", face.withTrimmedTop (face.getHeight () * 0.5f).withTrimmedBottom (face.getHeight () * 0.12f),
           face.getHeight () * 0.2f, style::inkDark);

    // Needle
    {
        const float a = juce::degreesToRadians (-span + 2.0f * span * needle);
        g.setColour (juce::Colours::black.withAlpha (0.25f));
        g.drawLine ({ pivot.translated (1.5f, 1.5f),
                      pivot.getPointOnCircumference (radius * 1.12f, a).translated (1.5f, 1.5f) },
                    t * 0.9f);
        g.setColour (juce::Colour (0xff1a1a1a));
        g.drawLine ({ pivot, pivot.getPointOnCircumference (radius * 1.12f, a) }, t * 0.9f);
    }
    // Glass glare
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.35f), face.getX (), face.getY (),
                                             juce::Colours::white.withAlpha (0.0f), face.getX (),
                                             face.getY () + face.getHeight () * 0.5f, false));
    g.fillRoundedRectangle (face.withHeight (face.getHeight () * 0.45f), area.getHeight () * 0.03f);
}

/** A small square push button, optionally lit. */
void pushButton (juce::Graphics& g, Rect area, juce::Colour colour, bool lit)
{
    g.setColour (juce::Colour (0xff0c0d0f));
    g.fillRoundedRectangle (area, area.getWidth () * 0.15f);
    const auto cap = area.reduced (area.getWidth () * 0.12f);
    const auto c = lit ? colour : colour.withMultipliedBrightness (0.55f).withMultipliedSaturation (0.6f);
    g.setGradientFill (juce::ColourGradient (c.brighter (lit ? 0.7f : 0.25f), cap.getCentreX (), cap.getCentreY (),
                                             c.darker (0.3f), cap.getX (), cap.getBottom (), true));
    g.fillRoundedRectangle (cap, area.getWidth () * 0.1f);
    g.setColour (juce::Colours::white.withAlpha (0.3f));
    g.drawLine (cap.getX () + 1.0f, cap.getY () + 0.6f, cap.getRight () - 1.0f, cap.getY () + 0.6f, 0.8f);
}

void led (juce::Graphics& g, Point c, float r, juce::Colour colour, bool lit)
{
    style::lampLens (g, Rect (r * 2.0f, r * 2.0f).withCentre (c), colour, lit);
}

/** A vertical fader: slot, scale ticks and a cap at a fraction 0..1 up. */
void fader (juce::Graphics& g, Rect slotArea, float position, juce::Colour capColour, juce::Colour ink)
{
    const float cx = slotArea.getCentreX ();
    g.setColour (ink.withAlpha (0.55f));
    for (int i = 0; i <= 8; ++i)
    {
        const float y = slotArea.getY () + slotArea.getHeight () * (float)i / 8.0f;
        const float len = slotArea.getWidth () * (i % 4 == 0 ? 0.42f : 0.28f);
        g.drawLine (cx - slotArea.getWidth () * 0.5f, y, cx - slotArea.getWidth () * 0.5f + len, y, 0.7f);
    }
    const auto slot = Rect (slotArea.getWidth () * 0.12f, slotArea.getHeight ()).withCentre (slotArea.getCentre ());
    g.setColour (juce::Colour (0xff08090a));
    g.fillRoundedRectangle (slot, slot.getWidth () * 0.5f);

    const float capH = slotArea.getWidth () * 0.62f;
    const float y = slotArea.getBottom () - position * slotArea.getHeight ();
    const auto cap = Rect (slotArea.getWidth () * 0.78f, capH).withCentre ({ cx, y });
    style::softShadow (g, cap, 2.0f, false, 1.5f);
    g.setGradientFill (juce::ColourGradient (capColour.brighter (0.4f), cx, cap.getY (), capColour.darker (0.5f), cx,
                                             cap.getBottom (), false));
    g.fillRoundedRectangle (cap, 1.5f);
    g.setColour (juce::Colours::white.withAlpha (0.9f));
    g.drawLine (cap.getX () + 1.0f, cap.getCentreY (), cap.getRight () - 1.0f, cap.getCentreY (), 1.0f);
}

/** A vertical LED ladder with the lowest `lit` segments lit (green, then
    amber, then red at the top). */
void ledLadder (juce::Graphics& g, Rect area, int segments, int lit)
{
    const float step = area.getHeight () / (float)segments;
    for (int i = 0; i < segments; ++i)
    {
        const auto seg = Rect (area.getX (), area.getBottom () - step * (float)(i + 1), area.getWidth (), step)
                             .reduced (0.0f, step * 0.18f);
        const auto colour
            = i >= segments - 1 ? style::lampRed : (i >= segments - 3 ? style::lampYellow : style::lampGreen);
        g.setColour (i < lit ? colour : colour.darker (2.2f).withMultipliedSaturation (0.5f));
        g.fillRoundedRectangle (seg, 0.8f);
    }
}

void separator (juce::Graphics& g, float x, float y0, float y1, juce::Colour ink)
{
    g.setColour (ink.withAlpha (0.3f));
    g.drawLine (x, y0, x, y1, 0.8f);
}

/** Deterministic "random" settings, so each picture shows a plausible,
    varied mix of knob angles and lamp states that never changes. */
float setting (int i, float lo, float hi)
{
    const float u = 0.5f + 0.5f * std::sin ((float)i * 12.9898f + 4.1414f);
    return lo + (hi - lo) * u;
}

// ---- Units -------------------------------------------------------------------

// Channel strip: preamp, filters, dynamics, EQ, output, left to right.
void drawTosk (juce::Graphics& g, int iw, int ih)
{
    const float w = (float)iw, h = (float)ih;
    const auto ink = style::screenPrint;
    auto body = rackFront (g, w, h, style::panelDark, false, ink, "TOSK", "CHANNEL STRIP", style::accent);
    const float bw = body.getWidth ();
    const float titleY = body.getY ();
    const float titleH = h * 0.06f;
    const float top = body.getY () + titleH;

    struct Section
    {
        const char* name;
        float from, to;
    };
    const Section sections[] = { { "PRE", 0.0f, 0.19f },
                                 { "FILTER", 0.19f, 0.31f },
                                 { "DYNAMICS", 0.31f, 0.58f },
                                 { "EQUALISER", 0.58f, 0.86f },
                                 { "OUTPUT", 0.86f, 1.0f } };
    for (const auto& s : sections)
    {
        const float x0 = body.getX () + bw * s.from, x1 = body.getX () + bw * s.to;
        print (g, s.name, { x0, titleY, x1 - x0, titleH }, titleH * 0.75f, style::accent);
        if (s.from > 0.0f)
            separator (g, x0, titleY, body.getBottom (), ink);
    }
    const auto col = [&] (float f) { return body.getX () + bw * f; };
    const float rowA = top + (body.getBottom () - top) * 0.3f;
    const float rowB = top + (body.getBottom () - top) * 0.72f;

    // Preamp: big red gain knob, three switches with LEDs.
    knob (g, { col (0.095f), rowA + 4.0f }, h * 0.11f, juce::Colour (0xffb3261e), 60.0f, ink);
    const char* preSwitches[] = { "48V", "PHASE", "HPF" };
    for (int i = 0; i < 3; ++i)
    {
        const float x = col (0.03f + 0.065f * (float)i);
        pushButton (g, Rect (h * 0.07f, h * 0.07f).withCentre ({ x, rowB }), style::lampRed, i == 0);
        print (g, preSwitches[i], { x - 14.0f, rowB + h * 0.045f, 28.0f, h * 0.05f }, h * 0.032f, ink);
    }
    // Filters
    knob (g, { col (0.25f), rowA }, h * 0.055f, style::aluminium, -40.0f, ink);
    knob (g, { col (0.25f), rowB - 4.0f }, h * 0.055f, style::aluminium, 70.0f, ink);
    // Dynamics: four knobs and a gain-reduction ladder.
    for (int i = 0; i < 4; ++i)
        knob (g, { col (0.355f + 0.07f * (float)(i % 2)), i < 2 ? rowA : rowB - 4.0f }, h * 0.05f,
              juce::Colour (0xff2f3237), setting (i, -120.0f, 120.0f), ink);
    ledLadder (g, { col (0.5f), top + 6.0f, bw * 0.018f, body.getBottom () - top - 14.0f }, 10, 4);
    knob (g, { col (0.545f), rowA }, h * 0.04f, style::aluminium, 20.0f, ink);
    pushButton (g, Rect (h * 0.06f, h * 0.06f).withCentre ({ col (0.545f), rowB }), style::lampYellow, true);
    // EQ: four bands, colour-coded gain caps over frequency knobs.
    const juce::Colour bands[]
        = { juce::Colour (0xffb3261e), style::accent, juce::Colour (0xff2f8f4e), style::lampBlue.darker (0.2f) };
    for (int i = 0; i < 4; ++i)
    {
        const float x = col (0.615f + 0.068f * (float)i);
        knob (g, { x, rowA }, h * 0.05f, bands[i], setting (10 + i, -110.0f, 110.0f), ink);
        knob (g, { x, rowB - 4.0f }, h * 0.04f, style::aluminium, setting (20 + i, -120.0f, 120.0f), ink);
    }
    // Output: VU meter and level knob.
    vuMeter (g, { col (0.868f), top + 4.0f, bw * 0.125f, h * 0.27f }, 0.62f);
    knob (g, { col (0.93f), rowB - 2.0f }, h * 0.07f, style::aluminium, 30.0f, ink);
}

// Two-channel equaliser: two identical rows.
void drawPilo (juce::Graphics& g, int iw, int ih)
{
    const float w = (float)iw, h = (float)ih;
    const auto ink = style::screenPrint;
    auto body = rackFront (g, w, h, juce::Colour (0xff22405f), false, ink, "PILO", "TWO-CHANNEL EQUALISER",
                           juce::Colour (0xff9cc8f2));
    const float bw = body.getWidth ();
    const juce::Colour bandCaps[]
        = { juce::Colour (0xffb3261e), style::accent, juce::Colour (0xff2f8f4e), juce::Colour (0xff3a6fd0) };
    const char* bandNames[] = { "LF", "LMF", "HMF", "HF" };

    for (int ch = 0; ch < 2; ++ch)
    {
        const auto row
            = Rect (body.getX (), body.getY () + body.getHeight () * 0.5f * (float)ch, bw, body.getHeight () * 0.5f);
        const float cy = row.getCentreY () + h * 0.02f;
        if (ch == 1)
        {
            g.setColour (ink.withAlpha (0.3f));
            g.drawLine (row.getX (), row.getY (), row.getRight (), row.getY (), 0.8f);
        }
        print (g, ch == 0 ? "CH 1" : "CH 2", { row.getX (), cy - h * 0.04f, bw * 0.07f, h * 0.08f }, h * 0.045f,
               juce::Colour (0xff9cc8f2));
        // High-pass knob
        knob (g, { row.getX () + bw * 0.12f, cy }, h * 0.04f, style::aluminium, setting (ch, -130.0f, -40.0f), ink);
        print (g, "HPF", { row.getX () + bw * 0.09f, row.getY () + 1.0f, bw * 0.06f, h * 0.04f }, h * 0.03f, ink);
        for (int b = 0; b < 4; ++b)
        {
            const float x = row.getX () + bw * (0.21f + 0.165f * (float)b);
            print (g, bandNames[b], { x - 10.0f, row.getY () + 1.0f, bw * 0.12f, h * 0.04f }, h * 0.03f, ink);
            knob (g, { x + bw * 0.02f, cy }, h * 0.068f, bandCaps[b], setting (ch * 7 + b, -100.0f, 100.0f), ink);
            knob (g, { x + bw * 0.095f, cy + h * 0.02f }, h * 0.038f, style::aluminium,
                  setting (ch * 11 + b + 3, -120.0f, 120.0f), ink);
        }
        // In switch with its LED, output trim
        const float sx = row.getX () + bw * 0.88f;
        pushButton (g, Rect (h * 0.075f, h * 0.075f).withCentre ({ sx, cy }), style::lampBlue, ch == 0);
        led (g, { sx, cy - h * 0.075f }, h * 0.017f, style::lampBlue, ch == 0);
        print (g, "IN", { sx - 10.0f, cy + h * 0.04f, 20.0f, h * 0.045f }, h * 0.03f, ink);
        knob (g, { row.getX () + bw * 0.96f, cy }, h * 0.04f, style::aluminium, 0.0f, ink);
    }
}

// Summing and monitoring: sixteen narrow channel strips and a master section.
void drawZund (juce::Graphics& g, int iw, int ih)
{
    const float w = (float)iw, h = (float)ih;
    const auto ink = juce::Colour (0xffe4e7ea);
    auto body = rackFront (g, w, h, juce::Colour (0xff3a3e45), false, ink, "ZUND", dotted ("SUMMING", "MONITOR"),
                           style::lampGreen.brighter (0.2f));
    const float stripsW = body.getWidth () * 0.64f;
    const float colW = stripsW / 16.0f;
    const float top = body.getY ();

    for (int i = 0; i < 16; ++i)
    {
        const float cx = body.getX () + colW * ((float)i + 0.5f);
        print (g, juce::String (i + 1), { cx - colW * 0.5f, top, colW, h * 0.05f }, h * 0.032f, ink);
        knob (g, { cx, top + h * 0.1f }, colW * 0.3f, style::aluminium, setting (i, -90.0f, 90.0f), ink, false);
        const bool cut = i == 3 || i == 11;
        const bool solo = i == 6;
        pushButton (g, Rect (colW * 0.62f, colW * 0.62f).withCentre ({ cx, top + h * 0.22f }), style::lampRed, cut);
        pushButton (g, Rect (colW * 0.62f, colW * 0.62f).withCentre ({ cx, top + h * 0.31f }), style::lampYellow, solo);
        ledLadder (g, { cx - colW * 0.14f, top + h * 0.37f, colW * 0.28f, h * 0.38f }, 8,
                   cut ? 0 : (int)setting (i + 5, 2.0f, 7.5f));
    }
    separator (g, body.getX () + stripsW + colW * 0.3f, top, body.getBottom (), ink);

    // Master: two meters, the big monitor knob, source switches.
    const auto master
        = Rect (body.getX () + stripsW + colW * 0.7f, top, body.getWidth () - stripsW - colW * 0.7f, body.getHeight ());
    const float mw = master.getWidth ();
    vuMeter (g, { master.getX (), top + 2.0f, mw * 0.48f, h * 0.25f }, 0.55f);
    vuMeter (g, { master.getX () + mw * 0.52f, top + 2.0f, mw * 0.48f, h * 0.25f }, 0.58f);
    knob (g, { master.getX () + mw * 0.32f, top + h * 0.47f }, h * 0.1f, juce::Colour (0xff2f3237), 45.0f, ink);
    print (g, "MONITOR", { master.getX (), top + h * 0.6f, mw * 0.64f, h * 0.05f }, h * 0.032f, ink);
    knob (g, { master.getX () + mw * 0.82f, top + h * 0.45f }, h * 0.05f, style::aluminium, -20.0f, ink);
    print (g, "PHONES", { master.getX () + mw * 0.64f, top + h * 0.6f, mw * 0.36f, h * 0.05f }, h * 0.032f, ink);
    const char* sources[] = { "2TR", "HP", "INS", "ALT" };
    for (int i = 0; i < 4; ++i)
    {
        const float x = master.getX () + mw * (0.12f + 0.25f * (float)i);
        pushButton (g, Rect (h * 0.06f, h * 0.06f).withCentre ({ x, top + h * 0.7f }), style::lampGreen, i == 0);
        print (g, sources[i], { x - 12.0f, top + h * 0.74f, 24.0f, h * 0.045f }, h * 0.03f, ink);
    }
}

// Cut, solo and level: sixteen lamp faces over sixteen faders, and a master.
void drawMavn (juce::Graphics& g, int iw, int ih)
{
    const float w = (float)iw, h = (float)ih;
    const auto ink = style::inkDark;
    auto body = rackFront (g, w, h, style::aluminium, true, ink, "MAVN", dotted ("CUT", "SOLO", "LEVEL"),
                           juce::Colour (0xffb3261e));
    const float colW = body.getWidth () / 17.5f;
    const float top = body.getY ();

    for (int i = 0; i < 17; ++i)
    {
        const bool masterCol = i == 16;
        const float cx = body.getX () + colW * ((float)i + 0.5f) + (masterCol ? colW * 0.5f : 0.0f);
        const float lamp = colW * (masterCol ? 0.8f : 0.68f);
        const auto face = Rect (lamp, lamp).withCentre ({ cx, top + h * 0.07f });
        // Unlit, solo (amber) or cut (red) faces.
        const int state = (i == 2 || i == 9) ? 2 : ((i == 5 || i == 13) ? 1 : 0);
        g.setColour (juce::Colour (0xff111214));
        g.fillRoundedRectangle (face, lamp * 0.12f);
        const auto lens = face.reduced (lamp * 0.11f);
        const auto lit = state == 2 ? style::accent : style::lampRed;
        if (state == 0)
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xfff1eee6), 0.0f, lens.getY (),
                                                     juce::Colour (0xffb9b4a8), 0.0f, lens.getBottom (), false));
        else
            g.setGradientFill (juce::ColourGradient (lit.brighter (1.0f), lens.getCentreX (), lens.getCentreY (),
                                                     lit.darker (0.3f), lens.getX (), lens.getY (), true));
        g.fillRoundedRectangle (lens, lamp * 0.06f);

        led (g, { cx, top + h * 0.155f }, colW * 0.12f, style::lampGreen, !masterCol && (i % 3 != 1));
        fader (g, { cx - colW * 0.4f, top + h * 0.2f, colW * 0.8f, h * 0.52f },
               masterCol ? 0.75f : setting (i, 0.25f, 0.85f),
               masterCol ? juce::Colour (0xffb3261e) : juce::Colour (0xff3a3d42), ink);
        print (g, masterCol ? juce::String ("MST") : juce::String (i + 1),
               { cx - colW * 0.5f, top + h * 0.76f, colW, h * 0.05f }, h * 0.032f, ink);
    }
    separator (g, body.getX () + colW * 16.25f, top, body.getBottom (), ink);
}

// Compressor/limiter: a big meter between large knobs, red accents.
void drawDrov (juce::Graphics& g, int iw, int ih)
{
    const float w = (float)iw, h = (float)ih;
    const auto ink = style::screenPrint;
    const auto red = juce::Colour (0xffd23a2c);
    auto body
        = rackFront (g, w, h, juce::Colour (0xff141416), false, ink, "DROV/R", dotted ("COMPRESSOR", "LIMITER"), red);
    const float bw = body.getWidth ();
    const float top = body.getY ();
    const auto col = [&] (float f) { return body.getX () + bw * f; };

    // Left: input and threshold.
    knob (g, { col (0.1f), top + h * 0.2f }, h * 0.1f, juce::Colour (0xff2f3237), -30.0f, ink);
    print (g, "INPUT", { col (0.0f), top + h * 0.33f, bw * 0.2f, h * 0.05f }, h * 0.035f, ink);
    knob (g, { col (0.1f), top + h * 0.53f }, h * 0.1f, red.darker (0.3f), 50.0f, ink);
    print (g, "THRESHOLD", { col (0.0f), top + h * 0.66f, bw * 0.2f, h * 0.05f }, h * 0.035f, ink);

    // Centre: the big meter with its selector and two mode switches.
    vuMeter (g, { col (0.235f), top + h * 0.02f, bw * 0.34f, h * 0.5f }, 0.4f);
    const char* modes[] = { "GR", "IN", "OUT" };
    for (int i = 0; i < 3; ++i)
        print (g, modes[i], { col (0.3f + 0.05f * (float)i), top + h * 0.56f, bw * 0.05f, h * 0.04f }, h * 0.03f,
               i == 0 ? red : ink);
    knob (g, { col (0.35f), top + h * 0.67f }, h * 0.045f, style::aluminium, -45.0f, ink, false);
    pushButton (g, Rect (h * 0.07f, h * 0.07f).withCentre ({ col (0.47f), top + h * 0.67f }), red, true);
    print (g, "LIMIT", { col (0.44f), top + h * 0.72f, bw * 0.06f, h * 0.04f }, h * 0.03f, ink);
    pushButton (g, Rect (h * 0.07f, h * 0.07f).withCentre ({ col (0.54f), top + h * 0.67f }), style::lampYellow, false);
    print (g, "LINK", { col (0.51f), top + h * 0.72f, bw * 0.06f, h * 0.04f }, h * 0.03f, ink);

    // Right: ratio, attack, release, make-up as stepped knobs with red pointers.
    const char* names[] = { "RATIO", "ATTACK", "RELEASE", "MAKE-UP" };
    for (int i = 0; i < 4; ++i)
    {
        const Point c (col (0.7f + 0.2f * (float)(i % 2)), top + h * (i < 2 ? 0.2f : 0.53f));
        const float r = h * 0.085f;
        // Stepped positions as dots instead of ticks.
        g.setColour (ink);
        for (int s = 0; s < 7; ++s)
        {
            const float a = juce::degreesToRadians (-135.0f + 45.0f * (float)s);
            g.fillEllipse (Rect (2.2f, 2.2f).withCentre (c.getPointOnCircumference (r * 1.3f, a)));
        }
        knob (g, c, r, juce::Colour (0xff2f3237), -135.0f + 45.0f * (float)(1 + i), ink, false);
        g.setColour (red);
        const float a = juce::degreesToRadians (-135.0f + 45.0f * (float)(1 + i));
        g.drawLine ({ c.getPointOnCircumference (r * 0.35f, a), c.getPointOnCircumference (r * 0.9f, a) }, r * 0.16f);
        print (g, names[i], { c.x - bw * 0.1f, c.y + r * 1.45f, bw * 0.2f, h * 0.05f }, h * 0.035f, ink);
    }
    // A thin red stripe along the bottom.
    g.setColour (red.withAlpha (0.85f));
    g.fillRect (Rect (body.getX (), body.getBottom () - h * 0.02f, bw, h * 0.008f));
}

// A blank front with ventilation slots and the Orvane mark.
void drawRackFront (juce::Graphics& g, int iw, int ih)
{
    const float w = (float)iw, h = (float)ih;
    const auto ink = style::screenPrint;
    auto body = rackFront (g, w, h, style::panelMid, false, ink, "", "", style::accent);
    // Ventilation slots in three rows
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 18; ++i)
        {
            const auto slot = Rect (body.getX () + body.getWidth () * (0.3f + 0.038f * (float)i),
                                    body.getY () + body.getHeight () * (0.18f + 0.25f * (float)row),
                                    body.getWidth () * 0.016f, body.getHeight () * 0.16f);
            g.setColour (juce::Colours::black.withAlpha (0.8f));
            g.fillRoundedRectangle (slot, slot.getWidth () * 0.5f);
            g.setColour (juce::Colours::white.withAlpha (0.07f));
            g.drawLine (slot.getX () + 0.5f, slot.getBottom () + 0.8f, slot.getRight () - 0.5f,
                        slot.getBottom () + 0.8f, 0.8f);
        }
    // Mark and word
    const float side = body.getHeight () * 0.42f;
    const auto markArea
        = Rect (side, side).withCentre ({ body.getX () + body.getWidth () * 0.13f, body.getCentreY () - h * 0.04f });
    const auto c = markArea.getCentre ();
    const float r = side * 0.5f;
    style::softShadow (g, markArea, 3.0f, true);
    g.setGradientFill (juce::ColourGradient (style::accent.brighter (0.35f), c.x, markArea.getY (),
                                             style::accent.darker (0.55f), c.x, markArea.getBottom (), false));
    g.fillEllipse (markArea);
    const auto inner = markArea.reduced (r * 0.22f);
    g.setGradientFill (juce::ColourGradient (style::panelMid.brighter (0.3f), c.x, inner.getY (),
                                             style::panelDark.darker (0.4f), c.x, inner.getBottom (), false));
    g.fillEllipse (inner);
    g.setColour (ink);
    const float a = juce::degreesToRadians (60.0f);
    g.drawLine ({ c.getPointOnCircumference (r * 0.18f, a), c.getPointOnCircumference (r * 0.7f, a) }, r * 0.1f);
    print (g, "ORVANE", { body.getX (), markArea.getBottom () + h * 0.02f, body.getWidth () * 0.26f, h * 0.08f },
           h * 0.055f, ink);
}

using UnitDraw = void (*) (juce::Graphics&, int, int);
constexpr UnitDraw unitDrawers[6] = { nullptr, drawZund, drawDrov, drawMavn, drawTosk, drawPilo };

// The generic dialog picture: a small rack cabinet holding three units.
void drawDialogPicture (juce::Graphics& g, int iw, int ih)
{
    const float w = (float)iw, h = (float)ih;
    const auto cabinet = Rect (w, h).reduced (w * 0.06f, h * 0.08f);
    style::softShadow (g, cabinet, 6.0f, false, w * 0.03f);
    style::anodisedPanel (g, cabinet, juce::Colour (0xff26282c), w * 0.03f);

    // Rails with their holes
    const auto inside = cabinet.reduced (w * 0.07f, h * 0.06f);
    for (float x : { inside.getX () - w * 0.035f, inside.getRight () + w * 0.005f })
    {
        const auto rail = Rect (x, inside.getY (), w * 0.03f, inside.getHeight ());
        style::brushedMetal (g, rail, style::aluminiumDark);
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        for (float y = rail.getY () + 4.0f; y < rail.getBottom () - 3.0f; y += 7.0f)
            g.fillRect (Rect (rail.getCentreX () - 1.5f, y, 3.0f, 3.0f));
    }

    // Three units, each drawn at its own size and scaled into a slot.
    const int units[] = { 4, 5, 2 };
    const float slotH = inside.getHeight () / 3.0f;
    for (int i = 0; i < 3; ++i)
    {
        const auto slot
            = Rect (inside.getX (), inside.getY () + slotH * (float)i, inside.getWidth (), slotH).reduced (0.0f, 2.0f);
        const auto unit = bp::unitPictures[units[i]];
        juce::Graphics::ScopedSaveState save (g);
        g.addTransform (
            juce::AffineTransform::scale (slot.getWidth () / (float)unit.width, slot.getHeight () / (float)unit.height)
                .translated (slot.getX (), slot.getY ()));
        unitDrawers[units[i]](g, unit.width, unit.height);
    }
}

Add dialog (bp::dialogPicture.name, bp::dialogPicture.width, bp::dialogPicture.height, drawDialogPicture);

// A unit picture is a product shot: the front, a 3U-like strip, floats on
// a transparent ground with a soft shadow. The free band above it leaves
// room for a title drawn over the picture's top edge, the deeper one below
// it for the lines of text drawn over its lower quarter; the front keeps its
// proportions and stands a little in from both sides, so the title and the
// name lines have air around them.
constexpr float frontTop = 0.145f, frontHeight = 0.54f, frontWidth = 0.85f;

Rect frontArea (int w, int h)
{
    return Rect ((float)w * (1.0f - frontWidth) * 0.5f, (float)h * frontTop, (float)w * frontWidth,
                 (float)h * frontHeight);
}

void drawUnitPicture (juce::Graphics& g, int w, int h, int type)
{
    const auto front = frontArea (w, h);
    style::softShadow (g, front.reduced (2.0f, 0.0f), 6.0f, false, 3.0f);
    juce::Graphics::ScopedSaveState save (g);
    g.setOrigin (front.getTopLeft ().toInt ());
    unitDrawers[type](g, juce::roundToInt (front.getWidth ()), juce::roundToInt (front.getHeight ()));
}

// The blank front shares the unit pictures' framing, so an unfilled rack
// button looks like a filled one.
Add rackFrontPicture (bp::rackFront.name, bp::rackFront.width, bp::rackFront.height,
                      [] (juce::Graphics& g, int w, int h)
                      {
                          const auto front = frontArea (w, h);
                          style::softShadow (g, front.reduced (2.0f, 0.0f), 6.0f, false, 3.0f);
                          juce::Graphics::ScopedSaveState save (g);
                          g.setOrigin (front.getTopLeft ().toInt ());
                          drawRackFront (g, juce::roundToInt (front.getWidth ()),
                                         juce::roundToInt (front.getHeight ()));
                      });

const bool unitsRegistered = []
{
    for (int type = 1; type <= 5; ++type)
        Add (bp::unitPictures[type].name, bp::unitPictures[type].width, bp::unitPictures[type].height,
             [type] (juce::Graphics& g, int w, int h) { drawUnitPicture (g, w, h, type); });
    return true;
}();
} // namespace
