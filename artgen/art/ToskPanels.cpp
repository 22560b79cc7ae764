// The Tosk editor's front panel, 1184 x 109 (small layout) and 1776 x 163
// (large layout): a black anodised channel strip, left to right input,
// filters, dynamics, four-band EQ and output. Every pot scale, switch bezel
// and LED hole is placed from the editor's own tables (editors/layout/ToskLayout.h)
// and the round pots' sweep (controls/KnobTables.h), so each mark lies under
// the control the editor puts there and each tick where the knob can point.

#include "artgen/Registry.h"
#include "artgen/Style.h"
#include "controls/KnobTables.h"
#include "editors/layout/ToskLayout.h"

namespace
{
using namespace artgen;
namespace knobs = orvane::knobs;
using Rect = juce::Rectangle<float>;
using Point = juce::Point<float>;

juce::Colour familyInk (tosk::Family f)
{
    switch (f)
    {
        case tosk::Family::red:
            return juce::Colour (knobs::infoOf (knobs::PotColour::red).cap);
        case tosk::Family::blue:
            return juce::Colour (knobs::infoOf (knobs::PotColour::blue).cap);
        case tosk::Family::grey:
            break;
    }
    return juce::Colour (knobs::infoOf (knobs::PotColour::grey).cap);
}

juce::Colour ledInk (int colour)
{
    switch (colour)
    {
        case tosk::ledRed:
            return style::lampRed;
        case tosk::ledBlue:
            return style::lampBlue;
        case tosk::ledGreen:
            return style::lampGreen;
        default:
            return style::lampYellow;
    }
}

/** Screen-printed text. */
const style::ScreenPrint print { 0.06f };

/** A round pot's scale: eleven ticks over its sweep, a coloured arc of its
    family under the ticks, and the recess the knob sits in. */
void potScale (juce::Graphics& g, Rect box, tosk::Family family, float scale)
{
    const auto c = box.getCentre ();
    const float side = box.getWidth ();
    const float knobR = knobs::panelProportions.knobRadius * side;
    const float inner = knobR + side * 0.03f;
    const float outer = knobR + side * 0.085f;

    // The family's arc, thin and quiet, just inside the ticks.
    juce::Path arc;
    const float first = juce::degreesToRadians (knobs::sweepAngle (knobs::sweepFirstValue, knobs::defaultSpanDegrees));
    const float last = juce::degreesToRadians (
        knobs::sweepAngle ((std::uint8_t) (knobs::sweepFirstValue + 214), knobs::defaultSpanDegrees));
    arc.addCentredArc (c.x, c.y, inner, inner, 0.0f, first, last + juce::MathConstants<float>::twoPi, true);
    g.setColour (familyInk (family).brighter (0.3f).withAlpha (0.8f));
    g.strokePath (arc, juce::PathStrokeType (juce::jmax (0.8f, scale * 1.2f)));

    for (int i = 0; i <= 10; ++i)
    {
        const auto value = (std::uint8_t) (knobs::sweepFirstValue + (214 * i) / 10);
        const float a = juce::degreesToRadians (knobs::sweepAngle (value, knobs::defaultSpanDegrees));
        const bool major = i % 5 == 0;
        g.setColour (style::screenPrint.withAlpha (major ? 0.95f : 0.6f));
        g.drawLine ({ c.getPointOnCircumference (inner, a),
                      c.getPointOnCircumference (major ? outer : (inner + outer) * 0.5f, a) },
                    juce::jmax (0.7f, scale * (major ? 1.1f : 0.8f)));
    }
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.fillEllipse (Rect (knobR * 2.08f, knobR * 2.08f).withCentre (c.translated (0.0f, side * 0.012f)));
    g.setColour (juce::Colours::white.withAlpha (0.08f));
    g.drawEllipse (Rect (knobR * 2.08f, knobR * 2.08f).withCentre (c), 1.0f);
}

void switchBezel (juce::Graphics& g, Rect box)
{
    const float w = box.getWidth ();
    g.setColour (juce::Colours::black.withAlpha (0.65f));
    g.fillRoundedRectangle (box.expanded (w * 0.08f), w * 0.16f);
    g.setColour (juce::Colours::white.withAlpha (0.10f));
    g.drawRoundedRectangle (box.expanded (w * 0.08f), w * 0.16f, 1.0f);
}

/** An LED's hole: a dark ring with a hint of the lamp's colour. */
void ledHole (juce::Graphics& g, Rect box, juce::Colour ink)
{
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.fillEllipse (box.expanded (box.getWidth () * 0.12f));
    g.setColour (ink.withAlpha (0.25f));
    g.drawEllipse (box.reduced (box.getWidth () * 0.08f), juce::jmax (0.6f, box.getWidth () * 0.06f));
}

void drawPanel (juce::Graphics& g, int w, int h, const tosk::Layout& l)
{
    const float fw = (float)w, fh = (float)h;
    const float scale = fh / 109.0f;
    style::anodisedPanel (g, Rect (fw, fh), style::panelDark, fh * 0.05f);

    // The maker's and model's names in the free space at the left.
    const float left = (float)l.onPanel (l.switchBox (0)).x;
    print (g, "VORL", Rect (fh * 0.12f, fh * 0.14f, left - fh * 0.2f, fh * 0.2f), fh * 0.18f, style::screenPrint,
           juce::Justification::centredLeft);
    print (g, "TOSK", Rect (fh * 0.12f, fh * 0.36f, left - fh * 0.2f, fh * 0.24f), fh * 0.22f, style::accent,
           juce::Justification::centredLeft);
    print (g, "CHANNEL STRIP", Rect (fh * 0.12f, fh * 0.62f, left - fh * 0.2f, fh * 0.12f), fh * 0.085f,
           style::screenPrint.withAlpha (0.7f), juce::Justification::centredLeft, false);
    g.setColour (style::accent);
    g.fillRect (Rect (fh * 0.12f, fh * 0.78f, (left - fh * 0.3f) * 0.6f, juce::jmax (1.0f, fh * 0.015f)));

    for (int k = 0; k < tosk::potCount; ++k)
        potScale (g, toRect (l.onPanel (l.potBox (k))), tosk::pots[k].family, scale);
    for (int i = 0; i <= tosk::switchCount; ++i)
    {
        const auto box = toRect (l.onPanel (l.switchBox (i)));
        switchBezel (g, box);
    }
    for (int i = 0; i < tosk::ledCount; ++i)
        ledHole (g, toRect (l.onPanel (l.ledBox (i))), ledInk (tosk::leds[i].colour));

    // Thin dividers between input, dynamics, EQ and output, where the
    // controls leave a gap.
    auto divider = [&] (float x)
    {
        g.setColour (juce::Colours::white.withAlpha (0.07f));
        g.fillRect (Rect (x, fh * 0.08f, juce::jmax (1.0f, scale), fh * 0.84f));
    };
    divider ((float)(l.onPanel (l.switchBox (4)).x + l.onPanel (l.ledBox (25)).x + l.ledSide) * 0.5f + scale * 4.0f);
    divider ((float)(l.onPanel (l.switchBox (7)).x + l.switchSide + l.onPanel (l.potBox (11)).x) * 0.5f);
    divider ((float)(l.onPanel (l.potBox (20)).x + l.potSide + l.onPanel (l.ledBox (30)).x) * 0.5f);

    // Screws in the four corners.
    for (float x : { fh * 0.06f, fw - fh * 0.06f })
        for (float y : { fh * 0.16f, fh * 0.84f })
            style::screw (g, { x, y }, fh * 0.035f);
}

Add panelSmall (tosk::panelSmallName, tosk::smallLayout.panelWidth, tosk::smallLayout.panelHeight,
                [] (juce::Graphics& g, int w, int h) { drawPanel (g, w, h, tosk::smallLayout); });
Add panelLarge (tosk::panelLargeName, tosk::largeLayout.panelWidth, tosk::largeLayout.panelHeight,
                [] (juce::Graphics& g, int w, int h) { drawPanel (g, w, h, tosk::largeLayout); });
} // namespace
