// Knob art: the Drov's stepped switches (collar ring, pointer shadow, body,
// two-ended pointer), the fluted round pots in blue, grey and red with their
// fixed light overlay, and the target and highlighted markers. Every turning
// picture points to 12 o'clock and is centred in a square with transparent
// corners; its proportions come from the same table the looks read.

#include "artgen/Registry.h"
#include "artgen/Style.h"
#include "controls/KnobTables.h"

#include <cmath>

namespace
{
using namespace artgen;
namespace knobs = orvane::knobs;

juce::Point<float> centreOf (int w, int h) { return { (float)w * 0.5f, (float)h * 0.5f }; }

juce::Rectangle<float> disc (juce::Point<float> c, float r) { return { c.x - r, c.y - r, r * 2.0f, r * 2.0f }; }

/** A soft shadow of a filled path: the path shrunk and grown in a few
    translucent passes (vector only, so the big pictures stay quick). */
void blurredFill (juce::Graphics& g, const juce::Path& shape, float spread, float alpha)
{
    constexpr int passes = 8;
    for (int i = passes; i >= 1; --i)
    {
        const float width = spread * 2.0f * (float)i / (float)passes;
        g.setColour (juce::Colours::black.withAlpha (alpha / (float)passes * 1.6f));
        g.strokePath (shape, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
    g.setColour (juce::Colours::black.withAlpha (alpha));
    g.fillPath (shape);
}

/** The bar of the stepped pointer, vertical through c. */
juce::Path pointerBar (juce::Point<float> c, float halfLength, float halfWidth)
{
    juce::Path bar;
    bar.addRoundedRectangle (c.x - halfWidth, c.y - halfLength, halfWidth * 2.0f, halfLength * 2.0f, halfWidth);
    return bar;
}

// ---------------------------------------------------------------------------
// Stepped switch

void drawSteppedRing (juce::Graphics& g, int w, int h, const knobs::KnobProportions& p)
{
    const auto c = centreOf (w, h);
    const float side = (float)w;
    const float outer = p.knobRadius * side;
    const float inner = p.bodyRadius * side * 0.96f;

    // Shadow of the collar on the panel.
    style::softShadow (g, disc (c, outer * 0.97f), outer * 0.10f, true);

    // Machined grey collar: light falls from above.
    juce::Path ring;
    ring.addEllipse (disc (c, outer));
    ring.setUsingNonZeroWinding (false);
    ring.addEllipse (disc (c, inner));
    juce::ColourGradient metal (juce::Colour (0xffd6d9de), c.x, c.y - outer, juce::Colour (0xff50545b), c.x,
                                c.y + outer, false);
    metal.addColour (0.45, juce::Colour (0xff9a9ea6));
    g.setGradientFill (metal);
    g.fillPath (ring);

    // Fine knurling around the collar's edge.
    const int teeth = w < 200 ? 40 : 96;
    for (int i = 0; i < teeth; ++i)
    {
        const float a = juce::MathConstants<float>::twoPi * (float)i / (float)teeth;
        const float shade = 0.5f + 0.5f * std::cos (a); // lighter on top
        g.setColour (juce::Colours::black.withAlpha (0.10f + 0.18f * (1.0f - shade)));
        g.drawLine ({ c.getPointOnCircumference (outer * 0.90f, a), c.getPointOnCircumference (outer * 0.995f, a) },
                    juce::jmax (0.6f, side * 0.004f));
    }

    // Bevels: a bright lip outside, a dark groove where the body sits.
    g.setColour (juce::Colours::white.withAlpha (0.35f));
    g.drawEllipse (disc (c, outer - side * 0.004f), juce::jmax (0.6f, side * 0.005f));
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.drawEllipse (disc (c, inner + side * 0.006f), juce::jmax (0.8f, side * 0.010f));
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.drawEllipse (disc (c, outer), juce::jmax (0.6f, side * 0.004f));
}

void drawSteppedShadow (juce::Graphics& g, int w, int h, const knobs::KnobProportions& p, float offset)
{
    // The pointer's shadow falls down and to the right: it is drawn about
    // the shifted pivot the look turns it around.
    const float side = (float)w;
    const auto c = centreOf (w, h).translated (offset, offset);
    blurredFill (g, pointerBar (c, p.pointerHalfLength * side, p.pointerHalfWidth * side),
                 p.pointerHalfWidth * side * 1.3f, 0.42f);
}

void drawSteppedBody (juce::Graphics& g, int w, int h, const knobs::KnobProportions& p)
{
    const auto c = centreOf (w, h);
    const float side = (float)w;
    const float r = p.bodyRadius * side;

    // Its own drop shadow on the collar.
    juce::Path shadow;
    shadow.addEllipse (disc (c.translated (r * 0.05f, r * 0.09f), r * 0.98f));
    blurredFill (g, shadow, r * 0.09f, 0.45f);

    // Skirt: dark bakelite with a soft sheen from above.
    juce::ColourGradient skirt (juce::Colour (0xff4a4d54), c.x, c.y - r, juce::Colour (0xff0c0d0f), c.x, c.y + r,
                                false);
    g.setGradientFill (skirt);
    g.fillEllipse (disc (c, r));

    // Top face, slightly domed.
    const float top = r * 0.80f;
    juce::ColourGradient face (juce::Colour (0xff34363c), c.x - top * 0.3f, c.y - top * 0.45f,
                               juce::Colour (0xff141518), c.x + top * 0.4f, c.y + top * 0.8f, true);
    g.setGradientFill (face);
    g.fillEllipse (disc (c, top));
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawEllipse (disc (c, top), juce::jmax (0.6f, side * 0.006f));
    g.setColour (juce::Colours::white.withAlpha (0.10f));
    g.drawEllipse (disc (c, top - side * 0.006f), juce::jmax (0.5f, side * 0.004f));

    // Edge highlight of the skirt.
    g.setColour (juce::Colours::white.withAlpha (0.16f));
    juce::Path rim;
    rim.addCentredArc (c.x, c.y, r - side * 0.004f, r - side * 0.004f, 0.0f, -1.1f, 1.1f, true);
    g.strokePath (rim, juce::PathStrokeType (juce::jmax (0.6f, side * 0.006f)));
}

void drawSteppedPointer (juce::Graphics& g, int w, int h, const knobs::KnobProportions& p)
{
    const auto c = centreOf (w, h);
    const float side = (float)w;
    const float halfLength = p.pointerHalfLength * side;
    const float halfWidth = p.pointerHalfWidth * side;
    const auto bar = pointerBar (c, halfLength, halfWidth);

    // A satin-black bar, shaded across its width only (it turns).
    juce::ColourGradient satin (juce::Colour (0xff0e0f11), c.x - halfWidth, c.y, juce::Colour (0xff0e0f11),
                                c.x + halfWidth, c.y, false);
    satin.addColour (0.5, juce::Colour (0xff3c3f45));
    g.setGradientFill (satin);
    g.fillPath (bar);
    g.setColour (juce::Colours::black.withAlpha (0.8f));
    g.strokePath (bar, juce::PathStrokeType (juce::jmax (0.5f, side * 0.004f)));

    // The indicator end: a light stripe along the upper half.
    const float stripeHalf = juce::jmax (0.6f, halfWidth * 0.32f);
    const float from = c.y - halfLength + halfWidth * 0.7f;
    const float to = c.y - halfLength * 0.30f;
    g.setColour (style::screenPrint);
    g.fillRoundedRectangle (c.x - stripeHalf, from, stripeHalf * 2.0f, to - from, stripeHalf);
}

// ---------------------------------------------------------------------------
// Markers

void drawTargetTick (juce::Graphics& g, int w, int h, const knobs::KnobProportions& p)
{
    const auto c = centreOf (w, h);
    const float side = (float)w;
    const float halfWidth = juce::jmax (1.0f, p.markerHalfWidth * side);
    const float top = c.y - p.markerOuter * side;
    const float bottom = c.y - p.markerInner * side;
    auto tick = juce::Rectangle<float> (c.x - halfWidth, top, halfWidth * 2.0f, bottom - top);
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.drawRoundedRectangle (tick.expanded (juce::jmax (0.5f, side * 0.003f)), halfWidth,
                            juce::jmax (0.6f, side * 0.004f));
    g.setColour (juce::Colour (knobs::markerPink));
    g.fillRoundedRectangle (tick, halfWidth * 0.6f);
    g.setColour (juce::Colours::white.withAlpha (0.35f));
    g.fillRoundedRectangle (tick.withWidth (halfWidth * 0.7f).translated (halfWidth * 0.3f, 0.0f), halfWidth * 0.3f);
}

void drawHighlightedMarker (juce::Graphics& g, int w, int h, const knobs::KnobProportions& p)
{
    const auto c = centreOf (w, h);
    const float side = (float)w;
    const float r = p.highlightRadius * side;
    const float thickness = p.highlightHalfWidth * side * 2.0f;
    g.setColour (juce::Colour (knobs::highlightYellow).withAlpha (0.35f));
    g.drawEllipse (disc (c, r), thickness * 1.6f);
    g.setColour (juce::Colour (knobs::highlightYellow));
    g.drawEllipse (disc (c, r), thickness);
    drawTargetTick (g, w, h, p);
}

// ---------------------------------------------------------------------------
// Round pots

/** The fluted edge of a round knob: a smooth scallop at every flute. */
juce::Path flutedOutline (juce::Point<float> c, float r, int flutes, float depth)
{
    juce::Path outline;
    constexpr int pointsPerFlute = 10;
    const int n = flutes * pointsPerFlute;
    for (int i = 0; i <= n; ++i)
    {
        const float a = juce::MathConstants<float>::twoPi * (float)i / (float)n;
        const float phase = juce::MathConstants<float>::twoPi * (float)(i % pointsPerFlute) / (float)pointsPerFlute;
        const float radius = r - depth * 0.5f * (1.0f - std::cos (phase));
        const auto pt = c.getPointOnCircumference (radius, a);
        if (i == 0)
            outline.startNewSubPath (pt);
        else
            outline.lineTo (pt);
    }
    outline.closeSubPath ();
    return outline;
}

void drawRoundKnob (juce::Graphics& g, int w, int h, const knobs::KnobProportions& p, juce::Colour cap)
{
    const auto c = centreOf (w, h);
    const float side = (float)w;
    const float r = p.knobRadius * side;
    const float hairline = juce::jmax (0.5f, side * 0.003f);

    // A centred contact shadow (it turns with the knob, so it has no direction).
    juce::Path shadow;
    shadow.addEllipse (disc (c, r * 0.99f));
    blurredFill (g, shadow, r * 0.07f, 0.5f);

    // Fluted skirt in the knob's colour, darker towards the edge.
    constexpr int flutes = 24;
    const auto skirt = flutedOutline (c, r, flutes, r * 0.045f);
    juce::ColourGradient plastic (cap.brighter (0.1f), c.x, c.y, cap.darker (0.9f), c.x + r, c.y, true);
    plastic.addColour (0.8, cap.darker (0.15f));
    g.setGradientFill (plastic);
    g.fillPath (skirt);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.strokePath (skirt, juce::PathStrokeType (hairline));

    // The flutes' valleys, faintly, on the larger pictures.
    if (w >= 80)
        for (int i = 0; i < flutes; ++i)
        {
            const float a = juce::MathConstants<float>::twoPi * (float)i / (float)flutes;
            g.setColour (juce::Colours::black.withAlpha (0.18f));
            g.drawLine ({ c.getPointOnCircumference (r * 0.80f, a), c.getPointOnCircumference (r * 0.955f, a) },
                        hairline);
        }

    // The domed top in the same plastic, with a bevel and faint turning marks.
    const float top = r * 0.76f;
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.drawEllipse (disc (c, top + hairline * 1.5f), hairline * 2.0f);
    juce::ColourGradient dome (cap.brighter (0.35f), c.x, c.y, cap.darker (0.25f), c.x + top, c.y, true);
    g.setGradientFill (dome);
    g.fillEllipse (disc (c, top));
    // The marks are soft-edged bands: a machined face catches the light in
    // broad rings, and a soft ring stays the same however the knob is turned
    // and resampled.
    const int rings = w < 200 ? 2 : 10;
    for (int i = 1; i <= rings; ++i)
    {
        const auto tone = i % 2 ? juce::Colours::white : juce::Colours::black;
        const auto ring = disc (c, top * (float)i / (float)(rings + 1));
        if (w < 200)
        {
            g.setColour (tone.withAlpha (0.05f));
            g.drawEllipse (ring, hairline);
            continue;
        }
        for (const float spread : { 6.0f, 4.0f, 2.0f })
        {
            g.setColour (tone.withAlpha (0.014f));
            g.drawEllipse (ring, hairline * spread);
        }
    }
    g.setColour (juce::Colours::white.withAlpha (0.18f));
    g.drawEllipse (disc (c, top - hairline), hairline);

    // The white pointer line at 12 o'clock, from near the middle to the rim,
    // with a dark edge so it reads on every colour.
    const float lineHalf = juce::jmax (1.0f, side * 0.011f);
    const float from = c.y - r * 0.97f;
    const float to = c.y - r * 0.22f;
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.fillRoundedRectangle (c.x - lineHalf - hairline * 1.5f, from - hairline, (lineHalf + hairline * 1.5f) * 2.0f,
                            to - from + hairline * 2.0f, lineHalf + hairline);
    g.setColour (juce::Colours::white);
    g.fillRoundedRectangle (c.x - lineHalf, from, lineHalf * 2.0f, to - from, lineHalf);
}

void drawKnobOverlay (juce::Graphics& g, int w, int h, const knobs::KnobProportions& p)
{
    // Light from the upper left on a round knob: a bright crescent on its
    // upper rim, a shade on the lower right. It stays put while the knob turns.
    const auto c = centreOf (w, h);
    const float side = (float)w;
    const float r = p.knobRadius * side;

    juce::ColourGradient sheen (juce::Colours::white.withAlpha (0.30f), c.x - r * 0.45f, c.y - r * 0.6f,
                                juce::Colours::white.withAlpha (0.0f), c.x + r * 0.2f, c.y + r * 0.3f, false);
    g.setGradientFill (sheen);
    g.fillEllipse (disc (c, r * 0.97f));

    juce::Path upperRim;
    upperRim.addCentredArc (c.x, c.y, r * 0.9f, r * 0.9f, 0.0f, -1.9f, 0.9f, true);
    g.setColour (juce::Colours::white.withAlpha (0.28f));
    g.strokePath (upperRim,
                  juce::PathStrokeType (juce::jmax (0.8f, r * 0.06f), juce::PathStrokeType::curved,
                                        juce::PathStrokeType::rounded));

    juce::Path lowerRim;
    lowerRim.addCentredArc (c.x, c.y, r * 0.92f, r * 0.92f, 0.0f, 1.6f, 3.9f, true);
    g.setColour (juce::Colours::black.withAlpha (0.22f));
    g.strokePath (lowerRim,
                  juce::PathStrokeType (juce::jmax (0.8f, r * 0.08f), juce::PathStrokeType::curved,
                                        juce::PathStrokeType::rounded));
}

// ---------------------------------------------------------------------------
// Registration, from the name and size tables the looks load by.

struct Registrations
{
    std::vector<std::unique_ptr<Add>> all;

    void add (const char* name, int side, DrawFn draw)
    {
        if (name != nullptr)
            all.push_back (std::make_unique<Add> (name, side, side, std::move (draw)));
    }

    Registrations ()
    {
        for (const auto size : knobs::allLookSizes)
        {
            const int i = knobs::indexOf (size);
            const auto& p = knobs::proportionsOf (size);
            const int stepped = knobs::steppedSide[i];
            const int pot = knobs::potSide[i];
            const float offset = knobs::shadowOffset[i];

            add (knobs::names::steppedRing[i], stepped,
                 [p] (juce::Graphics& g, int w, int h) { drawSteppedRing (g, w, h, p); });
            add (knobs::names::steppedShadow[i], stepped,
                 [p, offset] (juce::Graphics& g, int w, int h) { drawSteppedShadow (g, w, h, p, offset); });
            add (knobs::names::steppedBody[i], stepped,
                 [p] (juce::Graphics& g, int w, int h) { drawSteppedBody (g, w, h, p); });
            add (knobs::names::steppedPointer[i], stepped,
                 [p] (juce::Graphics& g, int w, int h) { drawSteppedPointer (g, w, h, p); });

            // The big-knob sizes share one target marker for every family.
            add (knobs::names::steppedTarget[i], stepped,
                 [p] (juce::Graphics& g, int w, int h) { drawTargetTick (g, w, h, p); });
            add (knobs::names::steppedHighlighted[i], stepped,
                 [p] (juce::Graphics& g, int w, int h) { drawHighlightedMarker (g, w, h, p); });
            if (knobs::isPanelSize (size))
            {
                add (knobs::names::potTarget[i], pot,
                     [p] (juce::Graphics& g, int w, int h) { drawTargetTick (g, w, h, p); });
                add (knobs::names::potHighlighted[i], pot,
                     [p] (juce::Graphics& g, int w, int h) { drawHighlightedMarker (g, w, h, p); });
            }

            add (knobs::names::potOverlay[i], pot,
                 [p] (juce::Graphics& g, int w, int h) { drawKnobOverlay (g, w, h, p); });
            for (const auto& colour : knobs::potColours)
            {
                const juce::Colour cap (colour.cap);
                add (colour.knobPicture[i], pot,
                     [p, cap] (juce::Graphics& g, int w, int h) { drawRoundKnob (g, w, h, p, cap); });
            }
        }
    }
};

Registrations registrations;
} // namespace
