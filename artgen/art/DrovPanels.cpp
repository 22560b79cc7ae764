// The Drov editor's front panel, 1184 x 109 (small layout) and 1776 x 163
// (large layout): a black anodised plate with red accents. Every scale,
// recess and legend is placed from the editor's own layout table
// (editors/layout/DrovLayout.h) and the looks' step angles (controls/KnobTables.h),
// so each mark lies under the control the editor puts there and each scale
// tick where the knob's pointer stops.

#include "artgen/Registry.h"
#include "artgen/Style.h"
#include "controls/KnobTables.h"
#include "editors/layout/DrovLayout.h"
#include "editors/layout/DrovRules.h"

namespace
{
using namespace artgen;
namespace knobs = orvane::knobs;
using Rect = juce::Rectangle<float>;
using Point = juce::Point<float>;

const juce::Colour drovRed { 0xffc8322b };

/** Screen-printed text. */
const style::ScreenPrint printText { 0.06f };

/** The scale of one pot: a tick at every step (or attack tick), with its label. */
void potScale (juce::Graphics& g, Rect box, const knobs::DrovControlInfo& info, float scale)
{
    const auto c = box.getCentre ();
    const float side = box.getWidth ();
    const float knobR = knobs::panelProportions.knobRadius * side;
    const float inner = knobR + side * 0.07f;
    const float outer = knobR + side * 0.12f;
    const float labelR = knobR + side * 0.20f;
    for (int i = 0; i < info.markCount; ++i)
    {
        const float a = juce::degreesToRadians (knobs::markAngle (info, i));
        const bool labelled = info.marks[i][0] != 0;
        g.setColour (style::screenPrint.withAlpha (labelled ? 0.95f : 0.6f));
        g.drawLine ({ c.getPointOnCircumference (inner, a),
                      c.getPointOnCircumference (labelled ? outer : (inner + outer) * 0.5f, a) },
                    juce::jmax (0.8f, scale * 1.1f));
        if (labelled)
        {
            const auto at = c.getPointOnCircumference (labelR, a);
            printText (g, info.marks[i], Rect (side * 0.5f, side * 0.16f).withCentre (at), side * 0.1f,
                       style::screenPrint, juce::Justification::centred, false);
        }
    }
    // The recess the knob sits in.
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.fillEllipse (Rect (knobR * 2.1f, knobR * 2.1f).withCentre (c.translated (0.0f, side * 0.01f)));
    g.setColour (juce::Colours::white.withAlpha (0.08f));
    g.drawEllipse (Rect (knobR * 2.1f, knobR * 2.1f).withCentre (c), 1.0f);
}

/** A switch's bezel, with its legend on its left for the meter column. */
void switchBezel (juce::Graphics& g, Rect box, const char* legend, bool legendLeft)
{
    g.setColour (juce::Colours::black.withAlpha (0.65f));
    g.fillRoundedRectangle (box.expanded (box.getWidth () * 0.08f), box.getWidth () * 0.16f);
    g.setColour (juce::Colours::white.withAlpha (0.10f));
    g.drawRoundedRectangle (box.expanded (box.getWidth () * 0.08f), box.getWidth () * 0.16f, 1.0f);
    if (!legendLeft)
        return; // the front switches sit too close to their neighbours for a legend
    const float w = box.getWidth ();
    printText (g, legend, Rect (box.getX () - w * 1.25f, box.getY (), w * 1.1f, box.getHeight ()), w * 0.3f,
               style::screenPrint, juce::Justification::centredRight);
}

void drawPanel (juce::Graphics& g, int w, int h, const drov::Layout& layout)
{
    const float fw = (float)w, fh = (float)h;
    const float scale = fh / 109.0f;
    style::anodisedPanel (g, Rect (fw, fh), style::panelDark, fh * 0.05f);

    // A red rule along the top and the maker's and model's names at the left.
    g.setColour (drovRed);
    g.fillRect (Rect (fw * 0.02f, fh * 0.06f, fw * 0.96f, juce::jmax (1.0f, fh * 0.018f)));
    printText (g, "VORL", Rect (fw * 0.012f, fh * 0.2f, fw * 0.08f, fh * 0.22f), fh * 0.2f, style::screenPrint,
               juce::Justification::centredLeft);
    printText (g, "Drov/R", Rect (fw * 0.012f, fh * 0.44f, fw * 0.08f, fh * 0.22f), fh * 0.2f, drovRed,
               juce::Justification::centredLeft);
    printText (g, "COMPRESSOR  LIMITER", Rect (fw * 0.012f, fh * 0.66f, fw * 0.1f, fh * 0.14f), fh * 0.09f,
               style::screenPrint.withAlpha (0.7f), juce::Justification::centredLeft, false);

    for (int i = 0; i < drov::potCount; ++i)
    {
        const auto box = toRect (layout.onPanel (layout.pots[i]));
        potScale (g, box, knobs::infoOf (drov::controlOf (drov::potRows[i])), scale);
    }
    for (int i = 0; i < drov::switchCount; ++i)
    {
        const auto box = toRect (layout.onPanel (layout.switches[i]));
        switchBezel (g, box, drov::switchLegends[i], i >= 3);
    }
    // The lightning-bolt indicator heads the meter column; its face says
    // what it is, and a legend beside it would run into the COMP switch.
    const drov::Box bolt { layout.bolt.x, layout.bolt.y - layout.p (), layout.bolt.w, layout.bolt.h };
    switchBezel (g, toRect (layout.onPanel (bolt)), "", false);

    // Screws in the four corners.
    for (float x : { fw * 0.006f + fh * 0.06f, fw - fw * 0.006f - fh * 0.06f })
        for (float y : { fh * 0.2f, fh * 0.8f })
            style::screw (g, { x, y }, fh * 0.04f);
}

Add panelSmall (drov::panelSmallName, drov::smallLayout.panelWidth, drov::smallLayout.panelHeight,
                [] (juce::Graphics& g, int w, int h) { drawPanel (g, w, h, drov::smallLayout); });
Add panelLarge (drov::panelLargeName, drov::largeLayout.panelWidth, drov::largeLayout.panelHeight,
                [] (juce::Graphics& g, int w, int h) { drawPanel (g, w, h, drov::largeLayout); });
} // namespace
