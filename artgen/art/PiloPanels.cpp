// The Pilo editor's front panel, 1184 x 109 (small layout) and 1776 x 163
// (large layout): a graphite plate with a blue band per channel. Every pot
// recess and scale, switch bezel and LED bezel is placed from the editor's
// own layout table (editors/layout/PiloLayout.h), so each lies under the control
// the editor puts there; scale colours follow the pots' colours.

#include "artgen/Registry.h"
#include "artgen/Style.h"
#include "controls/KnobTables.h"
#include "editors/layout/PiloLayout.h"
#include "editors/layout/PiloRules.h"

namespace
{
using namespace artgen;
using Rect = juce::Rectangle<float>;

const juce::Colour piloBlue { 0xff3d6fb6 };
const juce::Colour piloPlate { 0xff25272c };

/** Screen-printed text. */
const style::ScreenPrint printText { 0.05f };

/** A round pot's scale (eleven ticks over 300 degrees) and its recess. */
void potScale (juce::Graphics& g, Rect box, int style, float scale)
{
    const auto c = box.getCentre ();
    const float side = box.getWidth ();
    const float r = orvane::knobs::panelProportions.knobRadius * side;
    for (int i = 0; i <= 10; ++i)
    {
        const float a = juce::degreesToRadians (-150.0f + 30.0f * (float)i);
        const bool major = i == 0 || i == 5 || i == 10;
        g.setColour (style::potScaleInk (style).withAlpha (major ? 0.95f : 0.55f));
        g.drawLine ({ c.getPointOnCircumference (r + side * 0.08f, a),
                      c.getPointOnCircumference (r + side * (major ? 0.15f : 0.12f), a) },
                    juce::jmax (0.7f, scale * (major ? 1.2f : 0.8f)));
    }
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.fillEllipse (Rect (r * 2.15f, r * 2.15f).withCentre (c.translated (0.0f, side * 0.015f)));
    g.setColour (juce::Colours::white.withAlpha (0.07f));
    g.drawEllipse (Rect (r * 2.15f, r * 2.15f).withCentre (c), 1.0f);
}

void bezel (juce::Graphics& g, Rect box, float corner)
{
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.fillRoundedRectangle (box.expanded (box.getWidth () * 0.12f), corner);
    g.setColour (juce::Colours::white.withAlpha (0.12f));
    g.drawRoundedRectangle (box.expanded (box.getWidth () * 0.12f), corner, 1.0f);
}

/** The marks beside the LEDs, by LED (in the order of pilo::ledNames). */
const char* const ledMarks[8] = { "CLIP", "SIG", "LP", "HP", "SHELF", "HI-Q", "SHELF", "HI-Q" };

void drawPanel (juce::Graphics& g, int w, int h, const pilo::Layout& l)
{
    const float fw = (float)w, fh = (float)h;
    const float scale = fh / 109.0f;
    style::anodisedPanel (g, Rect (fw, fh), piloPlate, fh * 0.05f);

    // A blue band behind each channel's controls, from its EQ switch to its last pot.
    for (int ch = 0; ch < 2; ++ch)
    {
        const auto first = toRect (l.onPanel (l.eq (ch)));
        const auto last = toRect (l.onPanel (l.knob (13 * ch + 12)));
        const Rect band (first.getX () - 10.0f * scale, fh * 0.03f,
                         last.getRight () + 8.0f * scale - (first.getX () - 10.0f * scale), fh * 0.94f);
        g.setColour (piloBlue.withAlpha (0.10f));
        g.fillRoundedRectangle (band, 6.0f * scale);
        g.setColour (piloBlue.withAlpha (0.45f));
        g.drawRoundedRectangle (band, 6.0f * scale, juce::jmax (1.0f, scale));
        printText (g, ch == 0 ? "CH 1" : "CH 2",
                   Rect (first.getX () - 4.0f * scale, first.getBottom () + 3.0f * scale,
                         first.getWidth () + 8.0f * scale, 12.0f * scale),
                   9.0f * scale, piloBlue.brighter (0.6f));
        printText (g, "EQ", Rect (first.getX (), first.getY () - 12.0f * scale, first.getWidth (), 10.0f * scale),
                   8.0f * scale, style::screenPrint);
    }

    // The maker's and model's names at the left.
    printText (g, "VORL", Rect (fw * 0.008f, fh * 0.18f, fw * 0.055f, fh * 0.2f), fh * 0.17f, style::screenPrint,
               juce::Justification::centredLeft);
    printText (g, "PILO", Rect (fw * 0.008f, fh * 0.40f, fw * 0.055f, fh * 0.2f), fh * 0.17f, piloBlue.brighter (0.4f),
               juce::Justification::centredLeft);
    printText (g, "2-CH EQ", Rect (fw * 0.008f, fh * 0.62f, fw * 0.055f, fh * 0.14f), fh * 0.09f,
               style::screenPrint.withAlpha (0.7f), juce::Justification::centredLeft, false);

    for (int k = 0; k < pilo::potCount; ++k)
        potScale (g, toRect (l.onPanel (l.knob (k))), pilo::styleOf (k), scale);
    for (int ch = 0; ch < 2; ++ch)
        bezel (g, toRect (l.onPanel (l.eq (ch))), 4.0f * scale);
    for (int i = 0; i < pilo::ledCount; ++i)
    {
        const auto box = toRect (l.onPanel (l.led (i)));
        g.setColour (juce::Colours::black.withAlpha (0.75f));
        g.fillEllipse (box.expanded (box.getWidth () * 0.1f));
        printText (g, ledMarks[i % 8],
                   Rect (box.getRight () + 2.0f * scale, box.getY (), 28.0f * scale, box.getHeight ()), 6.5f * scale,
                   style::screenPrint.withAlpha (0.85f), juce::Justification::centredLeft, false);
    }
    // The bolt face sits just right of the plate's last pot.
    const pilo::Box bolt = l.bolt;
    const auto boltBox = toRect (l.onPanel (bolt));
    if (boltBox.getRight () < fw)
        bezel (g, boltBox, 4.0f * scale);

    for (float y : { fh * 0.2f, fh * 0.8f })
        style::screw (g, { fw - fh * 0.08f, y }, fh * 0.035f);
}

Add panelSmall (pilo::panelSmallName, pilo::smallLayout.panelWidth, pilo::smallLayout.panelHeight,
                [] (juce::Graphics& g, int w, int h) { drawPanel (g, w, h, pilo::smallLayout); });
Add panelLarge (pilo::panelLargeName, pilo::largeLayout.panelWidth, pilo::largeLayout.panelHeight,
                [] (juce::Graphics& g, int w, int h) { drawPanel (g, w, h, pilo::largeLayout); });
} // namespace
