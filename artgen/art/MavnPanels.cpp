// The Mavn editor's front panel, 1184 x 434 (small layout) and 1776 x 651
// (large layout): a brushed aluminium plate with a dark fader well for each
// of the sixteen channels and the two main faders, a scale beside every
// slot, and a recessed bezel for every cut/solo lamp. Every slot and bezel
// is placed from the editor's own layout table (editors/layout/MavnLayout.h), so
// each lies under the control the editor puts there.

#include "artgen/Registry.h"
#include "artgen/Style.h"
#include "editors/layout/MavnLayout.h"

namespace
{
using namespace artgen;
using Rect = juce::Rectangle<float>;

Rect onPanel (const mavn::EditorLayout& l, const mavn::Box& b)
{
    const auto p = l.onPanel (b);
    return { (float)p.x, (float)p.y, (float)p.w, (float)p.h };
}

void print (juce::Graphics& g, const juce::String& text, Rect area, float height, juce::Colour ink)
{
    auto f = style::font (height, true);
    f.setExtraKerningFactor (0.08f);
    g.setFont (f);
    g.setColour (ink);
    g.drawText (text, area, juce::Justification::centred, false);
}

/** One fader's well: a dark slot down the middle of the fader's box and a
    scale with a long tick every fifth mark. */
void faderWell (juce::Graphics& g, Rect box, float scale, bool main)
{
    const float cx = box.getCentreX ();
    const float top = box.getY () + box.getHeight () * 0.08f;
    const float bottom = box.getBottom () - box.getHeight () * 0.08f;
    const float half = 3.5f * scale;

    style::softShadow (g, { cx - half, top, half * 2.0f, bottom - top }, 4.0f * scale, false, half);
    g.setColour (juce::Colour (0xff111214));
    g.fillRoundedRectangle (cx - half, top, half * 2.0f, bottom - top, half);
    g.setColour (juce::Colours::white.withAlpha (0.35f));
    g.drawLine (cx + half + 0.5f, top + half, cx + half + 0.5f, bottom - half, 1.0f);

    const auto ink = main ? style::lampRed.darker (0.35f) : style::inkDark;
    for (int i = 0; i <= 20; ++i)
    {
        const float y = top + (bottom - top) * (float)i / 20.0f;
        const bool major = i % 5 == 0;
        g.setColour (ink.withAlpha (major ? 0.85f : 0.5f));
        const float x0 = box.getRight () - 2.0f * scale;
        g.drawLine (x0 - (major ? 9.0f : 5.0f) * scale, y, x0, y, major ? 1.4f * scale : 0.9f * scale);
    }
}

/** The recessed bezel a cut/solo lamp sits in. */
void lampBezel (juce::Graphics& g, Rect box, float scale)
{
    const auto bezel = box.reduced (1.0f);
    style::softShadow (g, bezel, 5.0f * scale, false, 6.0f * scale);
    g.setColour (juce::Colour (0xff2a2c30));
    g.fillRoundedRectangle (bezel, 6.0f * scale);
    g.setColour (juce::Colours::white.withAlpha (0.3f));
    g.drawRoundedRectangle (bezel.reduced (0.5f), 6.0f * scale, 1.0f);
}

void drawPanel (juce::Graphics& g, const mavn::EditorLayout& l)
{
    const float scale = (float)l.panelWidth / 1184.0f;
    const Rect whole (0.0f, 0.0f, (float)l.panelWidth, (float)l.panelHeight);
    style::brushedMetal (g, whole, style::aluminium, 6.0f * scale);
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.drawRoundedRectangle (whole.reduced (1.0f), 6.0f * scale, 2.0f);

    // A darker strip behind each group of four channels and behind the mains.
    for (int group = 0; group < 4; ++group)
    {
        const auto first = onPanel (l, l.faderBox (group * 4));
        const auto last = onPanel (l, l.faderBox (group * 4 + 3));
        const Rect strip (first.getX () - 6.0f * scale, 8.0f * scale, last.getRight () - first.getX () + 12.0f * scale,
                          (float)l.panelHeight - 16.0f * scale);
        g.setColour (style::aluminiumDark.withAlpha (0.18f));
        g.fillRoundedRectangle (strip, 5.0f * scale);
    }
    {
        const auto left = onPanel (l, l.faderBox (16));
        const auto right = onPanel (l, l.faderBox (17));
        const Rect strip (left.getX () - 6.0f * scale, 8.0f * scale, right.getRight () - left.getX () + 12.0f * scale,
                          (float)l.panelHeight - 16.0f * scale);
        g.setColour (style::lampRed.withAlpha (0.10f));
        g.fillRoundedRectangle (strip, 5.0f * scale);
    }

    for (int k = 0; k < 18; ++k)
    {
        const auto box = onPanel (l, l.faderBox (k));
        faderWell (g, box, scale, k >= 16);
        const juce::String label = k < 16 ? juce::String (k + 1) : juce::String (k == 16 ? "L" : "R");
        print (g, label,
               { box.getX () - 6.0f, box.getBottom () - 2.0f * scale, box.getWidth () + 12.0f, 16.0f * scale },
               12.0f * scale, k < 16 ? style::inkDark : style::lampRed.darker (0.35f));
    }
    for (int i = 0; i < 17; ++i)
        lampBezel (g, onPanel (l, l.lampBox (i)), scale);

    const auto master = onPanel (l, l.master);
    print (g, "CUT / SOLO",
           { master.getX () - 30.0f * scale, master.getBottom () + 6.0f * scale, master.getWidth () + 60.0f * scale,
             14.0f * scale },
           10.0f * scale, style::inkDark);
    const auto mainL = onPanel (l, l.mainLeft);
    const auto mainR = onPanel (l, l.mainRight);
    print (g, "MAIN MIX", { mainL.getX (), 12.0f * scale, mainR.getRight () - mainL.getX (), 16.0f * scale },
           12.0f * scale, style::lampRed.darker (0.35f));

    for (const auto& at : { juce::Point<float> (12.0f, 12.0f),
                            { (float)l.panelWidth - 12.0f, 12.0f },
                            { 12.0f, (float)l.panelHeight - 12.0f },
                            { (float)l.panelWidth - 12.0f, (float)l.panelHeight - 12.0f } })
        style::screw (g, at * juce::Point<float> (1.0f, 1.0f), 5.0f * scale);
}

Add mavnPanelSmall (mavn::panelSmallName, mavn::smallLayout.panelWidth, mavn::smallLayout.panelHeight,
                    [] (juce::Graphics& g, int, int) { drawPanel (g, mavn::smallLayout); });
Add mavnPanelLarge (mavn::panelLargeName, mavn::largeLayout.panelWidth, mavn::largeLayout.panelHeight,
                    [] (juce::Graphics& g, int, int) { drawPanel (g, mavn::largeLayout); });
} // namespace
