// The Orvane logo (200 x 48) and logo mark (200 x 200).

#include "artgen/Registry.h"
#include "artgen/Style.h"

namespace
{
using namespace artgen;

// The mark: a machined amber ring with a stepped pointer, the Orvane knob.
void drawMark (juce::Graphics& g, int w, int h)
{
    // The disc is inset by 6% of the width on every side, and its radius comes from that width.
    // For the 200 x 200 mark, the inset is 12 px, the disc is 176 px wide and r is 88.
    const auto area = juce::Rectangle<float> ((float)w, (float)h).reduced ((float)w * 0.06f);
    const auto c = area.getCentre ();
    const float r = area.getWidth () * 0.5f;

    // The shadow is drawn before the ring so that the ring paints over it.
    style::softShadow (g, area.reduced (r * 0.04f), r * 0.08f, true);
    g.setGradientFill (juce::ColourGradient (style::accent.brighter (0.35f), c.x, area.getY (),
                                             style::accent.darker (0.55f), c.x, area.getBottom (), false));
    g.fillEllipse (area);

    // The face's radius is 0.8r, which leaves a 0.2r amber band. The ticks below, from 0.84r to
    // 0.97r, sit inside that band.
    auto inner = area.reduced (r * 0.2f);
    g.setGradientFill (juce::ColourGradient (style::panelMid.brighter (0.3f), c.x, inner.getY (),
                                             style::panelDark.darker (0.4f), c.x, inner.getBottom (), false));
    g.fillEllipse (inner);

    // Scale ticks on the amber ring.
    g.setColour (style::panelDark.withAlpha (0.85f));
    // Eleven ticks, 30 degrees apart, run from -150 to +150 degrees clockwise from 12 o'clock, a
    // 300-degree scale.
    for (int i = 0; i <= 10; ++i)
    {
        const float a = juce::degreesToRadians (-150.0f + 30.0f * (float)i);
        const auto p1 = c.getPointOnCircumference (r * 0.84f, a);
        const auto p2 = c.getPointOnCircumference (r * 0.97f, a);
        g.drawLine ({ p1, p2 }, r * 0.035f);
    }

    // Pointer at "two o'clock".
    const float a = juce::degreesToRadians (60.0f);
    g.setColour (style::screenPrint);
    g.drawLine ({ c.getPointOnCircumference (r * 0.18f, a), c.getPointOnCircumference (r * 0.72f, a) }, r * 0.09f);
    // A highlight covers the top 45% of the face and is narrowed by 0.12r on each side.
    g.setColour (juce::Colours::white.withAlpha (0.12f));
    g.fillEllipse (inner.withHeight (inner.getHeight () * 0.45f).reduced (r * 0.12f, 0.0f));
}

// The word mark: "ORVANE" in spaced capitals beside a small mark.
void drawLogo (juce::Graphics& g, int w, int h)
{
    // For a 48 px high logo, side is 41.28, so the mark image is 41 px square. It is placed at y =
    // (48 - 41.28) / 2, which truncates to 3.
    const float side = (float)h * 0.86f;
    juce::Image mark (juce::Image::ARGB, (int)side, (int)side, true, juce::SoftwareImageType ());
    {
        // The inner scope ends this Graphics before the image is composited.
        juce::Graphics mg (mark);
        drawMark (mg, (int)side, (int)side);
    }
    g.drawImageAt (mark, 2, (int)(((float)h - side) * 0.5f));

    // The text box starts 10 px past the mark and ends 2 px before the right edge.
    auto text = juce::Rectangle<float> (side + 10.0f, 0.0f, (float)w - side - 12.0f, (float)h);
    auto f = style::font ((float)h * 0.62f, true);
    f.setExtraKerningFactor (0.16f);
    g.setFont (f);
    // A dark copy of the text, offset by (1, 1.5), is drawn first and serves as a drop shadow
    // under the ink.
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.drawText ("ORVANE", text.translated (1.0f, 1.5f), juce::Justification::centredLeft, false);
    g.setColour (style::screenPrint);
    g.drawText ("ORVANE", text, juce::Justification::centredLeft, false);
}

Add logoMark ("logoMark", 200, 200, drawMark);
Add logoPicture ("logoPicture", 200, 48, drawLogo);
} // namespace
