// The Zund editor's front panel, 1184 x 217 (small layout) and 1776 x 326
// (large layout): a dark plate with sixteen channel strips (cue switch, pan,
// level, cut/solo) and the master section (digital-format LEDs, cue, the
// monitor and insert switches, the master pots and the monitor LEDs). Every
// recess, scale, bezel and mark is placed from the editor's layout table
// (editors/layout/ZundLayout.h).

#include "artgen/Registry.h"
#include "artgen/Style.h"
#include "controls/KnobTables.h"
#include "editors/layout/ZundLayout.h"
#include "editors/layout/ZundRules.h"

namespace
{
using namespace artgen;
using Rect = juce::Rectangle<float>;

const juce::Colour zundAmber { 0xffd9a441 };
const juce::Colour zundPlate { 0xff1f2126 };

/** Screen-printed text. */
const style::ScreenPrint printText { 0.05f };

// Ticks go from -150° to +150° in 30° steps, giving a 300° sweep. Only the two ends are major,
// plus the centre tick when centreDetent is set.
void potScale (juce::Graphics& g, Rect box, int style, float scale, bool centreDetent)
{
    const auto c = box.getCentre ();
    const float side = box.getWidth ();
    const float r = orvane::knobs::panelProportions.knobRadius * side;
    for (int i = 0; i <= 10; ++i)
    {
        // i = 0 gives -150°, i = 5 gives 0°, which points straight up in JUCE's
        // getPointOnCircumference, and i = 10 gives +150°.
        const float a = juce::degreesToRadians (-150.0f + 30.0f * (float)i);
        const bool major = i == 0 || i == 10 || (centreDetent && i == 5);
        g.setColour (style::potScaleInk (style).withAlpha (major ? 0.95f : 0.5f));
        // Every tick starts 0.07 of the side beyond the knob radius. Major ticks reach 0.14 of the
        // side and minor ones stop at 0.11.
        g.drawLine ({ c.getPointOnCircumference (r + side * 0.07f, a),
                      c.getPointOnCircumference (r + side * (major ? 0.14f : 0.11f), a) },
                    juce::jmax (0.7f, scale * (major ? 1.2f : 0.8f)));
    }
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    // The recess is 2.15 knob radii across and is shifted down by 1.5% of the side so it reads as
    // a shadow; the faint ring is drawn at the true centre.
    g.fillEllipse (Rect (r * 2.15f, r * 2.15f).withCentre (c.translated (0.0f, side * 0.015f)));
    g.setColour (juce::Colours::white.withAlpha (0.07f));
    g.drawEllipse (Rect (r * 2.15f, r * 2.15f).withCentre (c), 1.0f);
}

// A dark pad 10% of the box width larger on every side, with a faint light edge. The caller passes
// corner already multiplied by scale.
void bezel (juce::Graphics& g, Rect box, float corner)
{
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.fillRoundedRectangle (box.expanded (box.getWidth () * 0.1f), corner);
    g.setColour (juce::Colours::white.withAlpha (0.12f));
    g.drawRoundedRectangle (box.expanded (box.getWidth () * 0.1f), corner, 1.0f);
}

/** The legends of the master switches 32..39 (40 and 41 carry none). */
const char* const switchLegends[8] = { "2TR>CUE", "CUT/SOLO", "", "", "", "", "", "" };
// Captions for the LEDs from zund::firstMonitorLed onward, in order.
const char* const monitorLegends[4] = { "SUM", "2TR", "1-2", "iMON" };

void drawPanel (juce::Graphics& g, int w, int h, const zund::Layout& l)
{
    const float fw = (float)w, fh = (float)h;
    // The small layout is 217 px tall, so scale is 1 there and 326 / 217 ≈ 1.5 in the large
    // layout. Every offset below is written in small-layout pixels and multiplied by scale.
    const float scale = fh / 217.0f;
    style::anodisedPanel (g, Rect (fw, fh), zundPlate, fh * 0.025f);

    // Channel strips: a faint column per channel, its number at the foot.
    for (int k = 0; k < zund::channelCount; ++k)
    {
        // indicator(k) is channel k's cue switch and indicator(k + channelCount) its cut/solo
        // switch. pot(k) is its pan and pot(k + channelCount) its level.
        const auto cue = toRect (l.onPanel (l.indicator (k)));
        const auto pan = toRect (l.onPanel (l.pot (k)));
        // The column takes the pan pot's x and width, inset by 1 px, and runs almost the full
        // panel height. Even channels get a slightly lighter wash than odd ones.
        const Rect strip (pan.getX () + 1.0f * scale, 2.0f * scale, pan.getWidth () - 2.0f * scale, fh - 4.0f * scale);
        g.setColour (juce::Colours::white.withAlpha (k % 2 == 0 ? 0.035f : 0.015f));
        g.fillRoundedRectangle (strip, 3.0f * scale);
        bezel (g, cue, 3.0f * scale);
        bezel (g, toRect (l.onPanel (l.indicator (k + zund::channelCount))), 3.0f * scale);
        const auto cut = toRect (l.onPanel (l.indicator (k + zund::channelCount)));
        // Numbers run from 1 to channelCount and sit just under the cut/solo switch.
        printText (g, juce::String (k + 1),
                   Rect (pan.getX (), cut.getBottom () + 2.0f * scale, pan.getWidth (), 14.0f * scale), 11.0f * scale,
                   zundAmber);
        // Only the pan scale gets the centre mark.
        potScale (g, pan, zund::styleOf (k), scale, true);
        potScale (g, toRect (l.onPanel (l.pot (k + zund::channelCount))), zund::styleOf (k + zund::channelCount), scale,
                  false);
    }

    // Row names at the left, and the maker's and model's names.
    const float left = 6.0f * scale, nameWidth = (float)(l.panX - l.frame.panelX) - 10.0f * scale;
    // Names are right-justified into the gap left of the first strip. Each starts at the top of
    // the first control in its row and is as tall as that control.
    const auto rowName = [&] (const char* text, float y, float height)
    {
        printText (g, text, Rect (left, y, nameWidth, height), 9.0f * scale, style::screenPrint,
                   juce::Justification::centredRight);
    };
    rowName ("CUE", toRect (l.onPanel (l.indicator (0))).getY (), (float)l.switchSide);
    rowName ("PAN", toRect (l.onPanel (l.pot (0))).getY (), (float)l.potSide);
    rowName ("LEVEL", toRect (l.onPanel (l.pot (zund::channelCount))).getY (), (float)l.potSide);
    rowName ("CUT/SOLO", toRect (l.onPanel (l.indicator (zund::channelCount))).getY (), (float)l.switchSide);
    printText (g, "VORL ZUND", Rect (left, fh - 16.0f * scale, nameWidth + 10.0f * scale, 12.0f * scale), 9.5f * scale,
               zundAmber, juce::Justification::centredLeft);

    // The master section on a slightly lighter inset.
    const float masterX = (float)(l.masterIndicators[0].x - l.frame.panelX) - 4.0f * scale;
    // masterX turns the first master indicator's x into panel coordinates by subtracting
    // frame.panelX, then steps 4 px left. The inset stops 14 px short of the right edge, where the
    // screws sit.
    const Rect inset (masterX, 3.0f * scale, fw - masterX - 14.0f * scale, fh - 6.0f * scale);
    g.setColour (juce::Colours::white.withAlpha (0.04f));
    g.fillRoundedRectangle (inset, 5.0f * scale);
    g.setColour (zundAmber.withAlpha (0.5f));
    g.drawRoundedRectangle (inset, 5.0f * scale, juce::jmax (1.0f, scale));

    for (int i = 0; i < zund::masterPotCount; ++i)
    {
        // Master pots follow the 2 × channelCount channel pots in the layout's pot numbering.
        const auto box = toRect (l.onPanel (l.pot (2 * zund::channelCount + i)));
        potScale (g, box, zund::masterPots[i].style, scale, false);
        printText (g, zund::masterPots[i].legend,
                   Rect (box.getX () - 6.0f * scale, box.getBottom () - 3.0f * scale, box.getWidth () + 12.0f * scale,
                         11.0f * scale),
                   8.0f * scale, style::screenPrint);
    }
    for (int i = 2 * zund::channelCount; i < zund::indicatorCount; ++i)
    {
        const auto box = toRect (l.onPanel (l.indicator (i)));
        bezel (g, box, 3.0f * scale);
        // Master switches follow the 2 × channelCount channel switches. The offset is clamped to
        // 7, an empty legend, so switches past the eighth get no text.
        const char* legend = switchLegends[juce::jmin (i - 2 * zund::channelCount, 7)];
        if (legend[0] != 0)
            printText (g, legend,
                       Rect (box.getX () - 14.0f * scale, box.getBottom () + 1.0f * scale,
                             box.getWidth () + 28.0f * scale, 10.0f * scale),
                       7.0f * scale, style::screenPrint);
    }
    for (int i = 0; i < zund::ledCount; ++i)
    {
        const auto box = toRect (l.onPanel (l.led (i)));
        g.setColour (juce::Colours::black.withAlpha (0.75f));
        g.fillEllipse (box.expanded (box.getWidth () * 0.1f));
        // LEDs 0 to 6 are labelled underneath and LEDs 7 and 8 to their right. The rest are
        // labelled above, taking monitorLegends by their offset from firstMonitorLed.
        if (i < 7)
            printText (g, zund::ledMarks[i],
                       Rect (box.getX () - 4.0f * scale, box.getBottom () + 2.0f * scale,
                             box.getWidth () + 8.0f * scale, 9.0f * scale),
                       6.0f * scale, style::screenPrint.withAlpha (0.85f), juce::Justification::centred, false);
        else if (i < 9)
            printText (g, zund::ledMarks[i],
                       Rect (box.getRight () + 2.0f * scale, box.getY (), 24.0f * scale, box.getHeight ()),
                       6.0f * scale, style::screenPrint.withAlpha (0.85f), juce::Justification::centredLeft, false);
        else
            printText (g, monitorLegends[i - zund::firstMonitorLed],
                       Rect (box.getX () - 4.0f * scale, box.getY () - 10.0f * scale, box.getWidth () + 8.0f * scale,
                             9.0f * scale),
                       5.5f * scale, style::screenPrint.withAlpha (0.85f), juce::Justification::centred, false);
    }

    // Two screws, both on the right edge.
    for (float y : { fh * 0.08f, fh * 0.92f })
        style::screw (g, { fw - fh * 0.035f, y }, fh * 0.018f);
}

// Registers each size under its name at the layout's panel size. The lambda fixes which layout
// drawPanel reads.
Add panelSmall (zund::panelSmallName, zund::smallLayout.panelWidth, zund::smallLayout.panelHeight,
                [] (juce::Graphics& g, int w, int h) { drawPanel (g, w, h, zund::smallLayout); });
Add panelLarge (zund::panelLargeName, zund::largeLayout.panelWidth, zund::largeLayout.panelHeight,
                [] (juce::Graphics& g, int w, int h) { drawPanel (g, w, h, zund::largeLayout); });
} // namespace
