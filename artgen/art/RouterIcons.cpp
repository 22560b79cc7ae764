// The audio router's block icons, 255 x 140: dark line drawings on a
// transparent ground, laid over the block's coloured box. An amplifier
// triangle, a bell curve, high-pass and low-pass slopes, the insert's send
// and return arrows, and the side chain's corner.

#include "editors/layout/RouterIcons.h"

#include "artgen/Registry.h"
#include "artgen/Style.h"

namespace
{
using namespace artgen;
using Rect = juce::Rectangle<float>;

const juce::Colour ink = style::inkDark;

// Stroke width is 7.5% of the icon height, 10.5 px at the 140 px size, so lines keep their weight
// relative to the icon at any size; curved joins and rounded ends soften the corners.
juce::PathStrokeType stroke (float h)
{
    return { h * 0.075f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };
}

/** A thin baseline with end ticks, like a frequency axis. */
void axis (juce::Graphics& g, float w, float h)
{
    // The axis sits at 82% of the height, just under the slopes' 80% low ends, drawn at 45% alpha
    // and 3% of the height thick so it reads as a guide rather than part of the curve.
    g.setColour (ink.withAlpha (0.45f));
    g.drawLine (w * 0.08f, h * 0.82f, w * 0.92f, h * 0.82f, h * 0.03f);
}

void drawAmplifier (juce::Graphics& g, int iw, int ih)
{
    const float w = (float)iw, h = (float)ih;
    juce::Path p;
    // The triangle spans 34% to 70% of the width and points right. It is filled faintly first and
    // then outlined, and the two leads meet its flat back and its tip at mid height.
    p.startNewSubPath (w * 0.34f, h * 0.12f);
    p.lineTo (w * 0.70f, h * 0.5f);
    p.lineTo (w * 0.34f, h * 0.88f);
    p.closeSubPath ();
    g.setColour (ink.withAlpha (0.12f));
    g.fillPath (p);
    g.setColour (ink);
    g.strokePath (p, stroke (h));
    g.drawLine (w * 0.12f, h * 0.5f, w * 0.34f, h * 0.5f, h * 0.07f);
    g.drawLine (w * 0.70f, h * 0.5f, w * 0.88f, h * 0.5f, h * 0.07f);
}

void drawBell (juce::Graphics& g, int iw, int ih)
{
    const float w = (float)iw, h = (float)ih;
    axis (g, w, h);
    juce::Path p;
    p.startNewSubPath (w * 0.08f, h * 0.66f);
    // The curve uses 61 samples of a Gaussian in t with width 0.14. At t = 0.5, d = 0 and y =
    // 0.16h, which is 22.4 px at 140 px. At t = 0 or 1, d is about 3.57 and exp(-d²) is about
    // 3e-6, so y falls back to 0.66h and meets the start point.
    for (int i = 0; i <= 60; ++i)
    {
        const float t = (float)i / 60.0f;
        const float x = w * (0.08f + 0.84f * t);
        const float d = (t - 0.5f) / 0.14f;
        p.lineTo (x, h * (0.66f - 0.5f * std::exp (-d * d)));
    }
    g.setColour (ink);
    g.strokePath (p, stroke (h));
}

void drawSlope (juce::Graphics& g, int iw, int ih, bool highPass)
{
    const float w = (float)iw, h = (float)ih;
    axis (g, w, h);
    juce::Path p;
    // Both curves sit 30% down the icon. The knee is at 42% of the width for high-pass and 58% for
    // low-pass, so the two icons mirror each other.
    const float flat = h * 0.3f, knee = highPass ? w * 0.42f : w * 0.58f;
    if (highPass)
    {
        p.startNewSubPath (w * 0.14f, h * 0.80f);
        p.quadraticTo (knee - w * 0.06f, flat, knee + w * 0.1f, flat);
        p.lineTo (w * 0.92f, flat);
    }
    else
    {
        p.startNewSubPath (w * 0.08f, flat);
        p.lineTo (knee - w * 0.1f, flat);
        p.quadraticTo (knee + w * 0.06f, flat, w * 0.86f, h * 0.80f);
    }
    g.setColour (ink);
    g.strokePath (p, stroke (h));
}

void drawInsert (juce::Graphics& g, int iw, int ih)
{
    const float w = (float)iw, h = (float)ih;
    g.setColour (ink);
    // Send: out along the top and down; return: up and back along the bottom.
    juce::Path send;
    send.startNewSubPath (w * 0.12f, h * 0.3f);
    send.lineTo (w * 0.78f, h * 0.3f);
    g.strokePath (send, stroke (h));
    // The arrow's shaft overlaps the stroked line at the same thickness. Its head, 0.26h wide and
    // 0.2h long, ends at 86% of the width, past the line's 78% end, so the line's rounded cap is
    // covered.
    g.drawArrow ({ w * 0.5f, h * 0.3f, w * 0.86f, h * 0.3f }, h * 0.075f, h * 0.26f, h * 0.2f);
    juce::Path ret;
    ret.startNewSubPath (w * 0.88f, h * 0.7f);
    ret.lineTo (w * 0.22f, h * 0.7f);
    g.strokePath (ret, stroke (h));
    g.drawArrow ({ w * 0.5f, h * 0.7f, w * 0.14f, h * 0.7f }, h * 0.075f, h * 0.26f, h * 0.2f);
    g.setColour (ink.withAlpha (0.5f));
    g.drawRoundedRectangle (Rect (w * 0.06f, h * 0.12f, w * 0.88f, h * 0.76f), h * 0.08f, h * 0.03f);
}

void drawCorner (juce::Graphics& g, int iw, int ih)
{
    const float w = (float)iw, h = (float)ih;
    g.setColour (ink);
    juce::Path p;
    p.startNewSubPath (w * 0.12f, h * 0.72f);
    p.lineTo (w * 0.62f, h * 0.72f);
    p.lineTo (w * 0.62f, h * 0.24f);
    g.strokePath (p, stroke (h));
    // The arrow runs up the vertical leg, and its tip at 10% of the height overshoots the path's
    // 24% end.
    g.drawArrow ({ w * 0.62f, h * 0.5f, w * 0.62f, h * 0.1f }, h * 0.075f, h * 0.26f, h * 0.2f);
}

Add amplifier (routericons::amplifier, routericons::width, routericons::height, drawAmplifier);
Add bell (routericons::bell, routericons::width, routericons::height, drawBell);
// The slope icons share one drawing function, and each lambda fixes its direction flag.
Add highPass (routericons::highPass, routericons::width, routericons::height,
              [] (juce::Graphics& g, int w, int h) { drawSlope (g, w, h, true); });
Add lowPass (routericons::lowPass, routericons::width, routericons::height,
             [] (juce::Graphics& g, int w, int h) { drawSlope (g, w, h, false); });
Add insert (routericons::insert, routericons::width, routericons::height, drawInsert);
Add corner (routericons::corner, routericons::width, routericons::height, drawCorner);
} // namespace
