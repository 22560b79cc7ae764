/*
 * Drawing helpers for the generated art: metal and anodised panel fills, a layered drop shadow,
 * lamp lenses lit or unlit, screw heads, the Arial font, screen-printed text and per-style scale
 * ink. Each paints straight into the given Graphics and leaves the colour, fill or font it set.
 * Only brushedMetal restores its saved state, undoing its rounded clip.
 */
#include "artgen/Style.h"

#include "editors/layout/Pots.h"

namespace artgen::style
{
void brushedMetal (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour base, float cornerRadius)
{
    juce::Graphics::ScopedSaveState save (g);
    juce::Path clip;
    clip.addRoundedRectangle (area, cornerRadius);
    g.reduceClipRegion (clip);

    g.setGradientFill (juce::ColourGradient (base.brighter (0.25f), area.getX (), area.getY (), base.darker (0.2f),
                                             area.getX (), area.getBottom (), false));
    g.fillRect (area);

    // Deterministic grain: the same picture on every build.
    juce::Random grain (0x0A11);
    // Each one-pixel row gets a random white or black line of up to 0.08 alpha; the fixed seed
    // repeats the same sequence.
    for (float y = area.getY (); y < area.getBottom (); y += 1.0f)
    {
        const float shade = grain.nextFloat () * 0.08f;
        g.setColour ((grain.nextBool () ? juce::Colours::white : juce::Colours::black).withAlpha (shade));
        g.drawHorizontalLine ((int)y, area.getX (), area.getRight ());
    }
}

void anodisedPanel (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour base, float cornerRadius)
{
    g.setGradientFill (juce::ColourGradient (base.brighter (0.12f), area.getX (), area.getY (), base.darker (0.25f),
                                             area.getX (), area.getBottom (), false));
    g.fillRoundedRectangle (area, cornerRadius);
    g.setColour (juce::Colours::white.withAlpha (0.10f));
    g.drawRoundedRectangle (area.reduced (0.5f), cornerRadius, 1.0f);
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.drawRoundedRectangle (area.reduced (1.5f), cornerRadius, 1.0f);
}

void softShadow (juce::Graphics& g, juce::Rectangle<float> area, float radius, bool ellipse, float cornerRadius)
{
    // Layers are drawn from the outermost (i = radius) inward, each grown by i / 2 and shifted
    // down by 0.35 i, so the overlaps darken towards the shape. Example for radius 4: i = 4 gives
    // 0.35 * 0.2 / 4 * 2 = 0.035, and i = 1 gives 0.14. A radius below 1 draws nothing.
    for (int i = (int)radius; i > 0; --i)
    {
        const float alpha = 0.35f * (1.0f - (float)i / (radius + 1.0f)) / radius * 2.0f;
        g.setColour (juce::Colours::black.withAlpha (juce::jlimit (0.0f, 1.0f, alpha)));
        auto r = area.expanded ((float)i * 0.5f).translated (0.0f, (float)i * 0.35f);
        if (ellipse)
            g.fillEllipse (r);
        else
            g.fillRoundedRectangle (r, cornerRadius + (float)i * 0.5f);
    }
}

void lampLens (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour, bool lit)
{
    const auto centre = area.getCentre ();
    const float r = area.getWidth () * 0.5f;
    // Bezel
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff5a5d63), centre.x, area.getY (),
                                             juce::Colour (0xff101113), centre.x, area.getBottom (), false));
    g.fillEllipse (area);
    // The lens is inset by 18% of the radius on every side, leaving the bezel ring visible.
    auto lens = area.reduced (r * 0.18f);
    if (lit)
    {
        g.setGradientFill (juce::ColourGradient (colour.brighter (0.9f), centre.x, centre.y - r * 0.2f,
                                                 colour.darker (0.3f), lens.getRight (), lens.getBottom (), true));
        g.fillEllipse (lens);
        g.setColour (colour.withAlpha (0.35f));
        g.drawEllipse (lens.expanded (r * 0.06f), r * 0.08f);
    }
    else
    {
        g.setGradientFill (juce::ColourGradient (colour.darker (1.6f).withSaturation (0.35f), centre.x, lens.getY (),
                                                 juce::Colour (0xff0b0b0c), centre.x, lens.getBottom (), false));
        g.fillEllipse (lens);
    }
    // Specular highlight
    auto glint = lens.withSizeKeepingCentre (lens.getWidth () * 0.5f, lens.getHeight () * 0.3f)
                     .translated (-lens.getWidth () * 0.08f, -lens.getHeight () * 0.22f);
    g.setColour (juce::Colours::white.withAlpha (lit ? 0.55f : 0.22f));
    g.fillEllipse (glint);
}

void screw (juce::Graphics& g, juce::Point<float> centre, float radius)
{
    auto head = juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffe4e6ea), head.getX (), head.getY (),
                                             juce::Colour (0xff6c7077), head.getRight (), head.getBottom (), false));
    g.fillEllipse (head);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    // The minimum widths keep the outline at 0.6 px or more and the slot at 0.8 px or more on tiny
    // screws.
    g.drawEllipse (head, juce::jmax (0.6f, radius * 0.12f));
    g.drawLine (centre.x - radius * 0.6f, centre.y, centre.x + radius * 0.6f, centre.y,
                juce::jmax (0.8f, radius * 0.22f));
}

juce::Font font (float height, bool bold)
{
    // Every helper's text uses this font, Arial at the given height, bold or plain.
    return juce::Font ("Arial", height, bold ? juce::Font::bold : juce::Font::plain);
}

void ScreenPrint::operator() (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, float height,
                              juce::Colour ink, juce::Justification j, bool bold) const
{
    auto f = font (height, bold);
    // The kerning comes from the ScreenPrint object, so one instance gives all its text the same
    // letter spacing.
    f.setExtraKerningFactor (kerning);
    g.setFont (f);
    g.setColour (ink);
    g.drawText (text, area, j, false);
}

// The blue and red pot styles get their own inks; any other style uses the screen-print colour at
// 80% alpha.
juce::Colour potScaleInk (int potStyle)
{
    if (potStyle == potstyle::blue)
        return juce::Colour (0xff8fb4ea);
    if (potStyle == potstyle::red)
        return juce::Colour (0xffe58a80);
    return screenPrint.withAlpha (0.8f);
}
} // namespace artgen::style
