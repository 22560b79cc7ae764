// Switch caps and their legends (33 and 49 px), LEDs (14 and 20 px) and the
// Mavn cut/solo lamp faces (48 and 72 px). Names and sizes come from the
// table the button looks load them by.

#include "artgen/Registry.h"
#include "artgen/Style.h"
#include "controls/ButtonPictures.h"

namespace
{
using namespace artgen;
namespace bp = orvane::buttonpictures;

juce::Colour capColour (bp::Cap cap)
{
    switch (cap)
    {
        case bp::capYellow:
            return style::lampYellow;
        case bp::capRed:
            return style::lampRed;
        case bp::capGreen:
            return style::lampGreen;
        case bp::capGrey:
        case bp::capGreyBolt:
        case bp::capCount:
            break;
    }
    return juce::Colour (0xffc4c7cc);
}

// A square push-button cap in a black bezel. The coloured caps are lit from
// inside (a brighter centre and a faint halo on the bezel); the grey one is
// matt plastic.
void drawCap (juce::Graphics& g, int w, int h, bp::Cap cap)
{
    const auto area = juce::Rectangle<float> ((float)w, (float)h);
    const float s = juce::jmin (area.getWidth (), area.getHeight ());
    const bool lit = cap != bp::capGrey && cap != bp::capGreyBolt;
    const auto colour = capColour (cap);

    // Bezel
    const auto bezel = area.reduced (0.5f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff45484e), 0.0f, bezel.getY (), juce::Colour (0xff0c0d0f),
                                             0.0f, bezel.getBottom (), false));
    g.fillRoundedRectangle (bezel, s * 0.16f);
    g.setColour (juce::Colours::black.withAlpha (0.8f));
    g.drawRoundedRectangle (bezel, s * 0.16f, 1.0f);

    // Cap body
    const auto body = area.reduced (s * 0.1f);
    const float corner = s * 0.09f;
    if (lit)
    {
        g.setColour (colour.withAlpha (0.35f));
        g.drawRoundedRectangle (body.expanded (s * 0.03f), corner * 1.3f, s * 0.05f);
        g.setGradientFill (juce::ColourGradient (colour.brighter (0.75f), body.getCentreX (),
                                                 body.getCentreY () - s * 0.08f, colour.darker (0.25f), body.getX (),
                                                 body.getBottom (), true));
    }
    else
    {
        g.setGradientFill (juce::ColourGradient (colour.brighter (0.22f), 0.0f, body.getY (), colour.darker (0.35f),
                                                 0.0f, body.getBottom (), false));
    }
    g.fillRoundedRectangle (body, corner);

    // Edge shading: lighter top edge, darker bottom edge.
    g.setColour (juce::Colours::white.withAlpha (lit ? 0.45f : 0.55f));
    g.drawLine (body.getX () + corner, body.getY () + 0.75f, body.getRight () - corner, body.getY () + 0.75f,
                s * 0.03f);
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.drawRoundedRectangle (body.reduced (0.5f), corner, juce::jmax (0.8f, s * 0.025f));

    // Soft sheen on the upper half of the cap.
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.28f), 0.0f, body.getY (),
                                             juce::Colours::white.withAlpha (0.0f), 0.0f, body.getCentreY (), false));
    g.fillRoundedRectangle (body.reduced (s * 0.04f).withHeight (body.getHeight () * 0.45f), corner * 0.7f);

    if (cap == bp::capGreyBolt)
    {
        // A red lightning bolt across the cap.
        const auto b = body.reduced (body.getWidth () * 0.2f, body.getHeight () * 0.12f);
        juce::Path bolt;
        bolt.startNewSubPath (b.getX () + b.getWidth () * 0.62f, b.getY ());
        bolt.lineTo (b.getX () + b.getWidth () * 0.12f, b.getY () + b.getHeight () * 0.58f);
        bolt.lineTo (b.getX () + b.getWidth () * 0.46f, b.getY () + b.getHeight () * 0.56f);
        bolt.lineTo (b.getX () + b.getWidth () * 0.34f, b.getBottom ());
        bolt.lineTo (b.getX () + b.getWidth () * 0.88f, b.getY () + b.getHeight () * 0.40f);
        bolt.lineTo (b.getX () + b.getWidth () * 0.54f, b.getY () + b.getHeight () * 0.42f);
        bolt.closeSubPath ();
        g.setColour (juce::Colours::black.withAlpha (0.35f));
        g.fillPath (bolt, juce::AffineTransform::translation (0.0f, s * 0.02f));
        g.setColour (style::lampRed.darker (0.1f));
        g.fillPath (bolt);
        g.setColour (style::lampRed.darker (0.8f));
        g.strokePath (bolt, juce::PathStrokeType (juce::jmax (0.6f, s * 0.015f)));
    }
}

// Dark screen-printed lettering on a transparent ground, sized to sit on a
// cap's face. Two-word legends break onto two lines. Every legend is in one
// bold weight: each group (one line, two lines) has one letter height, the
// largest at which the widest line of any legend of the group fits the face,
// and no line is squeezed sideways, so neighbouring caps read alike.
juce::Rectangle<float> legendFace (int w, int h)
{
    return juce::Rectangle<float> ((float)w, (float)h).reduced ((float)w * 0.15f);
}

float legendHeight (int w, bool twoLines)
{
    const float faceWidth = legendFace (w, w).getWidth ();
    float height = (float)w * (twoLines ? 0.3f : 0.34f);
    for (const auto& legend : bp::legends)
    {
        const juce::String text (legend.text);
        if (text.containsChar ('\n') != twoLines)
            continue;
        for (const auto& line : juce::StringArray::fromLines (text))
        {
            const float width = style::font (height, true).getStringWidthFloat (line);
            if (width > faceWidth)
                height *= faceWidth / width;
        }
    }
    return height;
}

void drawLegend (juce::Graphics& g, int w, int h, const char* text)
{
    const auto lines = juce::StringArray::fromLines (juce::String (text));
    const bool twoLines = lines.size () > 1;
    const float height = legendHeight (w, twoLines);
    const auto face = legendFace (w, h);

    g.setFont (style::font (height, true));
    g.setColour (style::inkDark.withAlpha (0.92f));
    const float lineStep = height * 0.95f;
    float y = face.getCentreY () - lineStep * (float)lines.size () * 0.5f;
    for (const auto& line : lines)
    {
        g.drawText (line, juce::Rectangle<float> (face.getX (), y, face.getWidth (), lineStep),
                    juce::Justification::centred, false);
        y += lineStep;
    }
}

juce::Colour ledColour (bp::Led led)
{
    switch (led)
    {
        case bp::ledRed:
            return style::lampRed;
        case bp::ledBlue:
            return style::lampBlue;
        case bp::ledGreen:
            return style::lampGreen;
        case bp::ledYellow:
            return style::lampYellow;
        case bp::ledOff:
        case bp::ledCount:
            break;
    }
    return juce::Colour (0xff8a8d92);
}

// A round LED in its bezel; lit, it glows into the panel around it (the
// bezel leaves a margin of the picture for the glow, lit or not, so both
// states have the same size).
void drawLed (juce::Graphics& g, int w, int h, bp::Led led)
{
    const auto picture = juce::Rectangle<float> ((float)w, (float)h);
    const bool lit = led != bp::ledOff;
    const auto colour = ledColour (led);
    if (lit)
    {
        const auto c = picture.getCentre ();
        juce::ColourGradient glow (colour.withAlpha (0.75f), c.x, c.y, colour.withAlpha (0.0f), c.x, picture.getY (),
                                   true);
        glow.addColour (0.55, colour.withAlpha (0.45f));
        g.setGradientFill (glow);
        g.fillEllipse (picture);
    }
    style::lampLens (g, picture.reduced ((float)w * 0.16f), colour, lit);
}

// A square indicator lamp: translucent face behind a black bezel. Unlit it is
// a milky white; lit amber or red with a hot centre.
void drawFace (juce::Graphics& g, int w, int h, bp::Face face)
{
    const auto area = juce::Rectangle<float> ((float)w, (float)h);
    const float s = area.getWidth ();

    const auto bezel = area.reduced (0.5f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff55585e), 0.0f, 0.0f, juce::Colour (0xff0b0c0e), 0.0f,
                                             bezel.getBottom (), false));
    g.fillRoundedRectangle (bezel, s * 0.12f);
    g.setColour (juce::Colours::black);
    g.drawRoundedRectangle (bezel, s * 0.12f, 1.0f);

    const auto lens = area.reduced (s * 0.11f);
    const float corner = s * 0.06f;
    if (face == bp::faceWhite)
    {
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xfff1eee6), lens.getCentreX (), lens.getY (),
                                                 juce::Colour (0xffb9b4a8), lens.getCentreX (), lens.getBottom (),
                                                 false));
        g.fillRoundedRectangle (lens, corner);
    }
    else
    {
        const auto colour = face == bp::faceAmber ? juce::Colour (0xffff9a1a) : style::lampRed;
        g.setGradientFill (juce::ColourGradient (colour.brighter (0.7f), lens.getCentreX (), lens.getCentreY (),
                                                 colour.darker (0.35f), lens.getX (), lens.getY (), true));
        g.fillRoundedRectangle (lens, corner);
        g.setColour (colour.withAlpha (0.5f));
        g.drawRoundedRectangle (lens.expanded (s * 0.015f), corner, s * 0.03f);
    }

    // Fresnel ribs: faint horizontal lines across the lens.
    g.setColour (juce::Colours::black.withAlpha (face == bp::faceWhite ? 0.06f : 0.09f));
    for (float y = lens.getY () + s * 0.08f; y < lens.getBottom () - s * 0.04f; y += s * 0.08f)
        g.drawLine (lens.getX () + corner, y, lens.getRight () - corner, y, juce::jmax (0.6f, s * 0.012f));

    g.setColour (juce::Colours::black.withAlpha (0.4f));
    g.drawRoundedRectangle (lens, corner, juce::jmax (1.0f, s * 0.02f));
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.45f), 0.0f, lens.getY (),
                                             juce::Colours::white.withAlpha (0.0f), 0.0f,
                                             lens.getY () + lens.getHeight () * 0.4f, false));
    g.fillRoundedRectangle (lens.reduced (s * 0.04f).withHeight (lens.getHeight () * 0.35f), corner);
}

// Registers every button picture from the shared table.
const bool registered = []
{
    for (int i = 0; i < bp::capCount; ++i)
    {
        const auto cap = (bp::Cap)i;
        for (const auto& named : { bp::smallCaps[i], bp::largeCaps[i] })
            Add (named.name, named.width, named.height,
                 [cap] (juce::Graphics& g, int w, int h) { drawCap (g, w, h, cap); });
    }
    for (const auto& legend : bp::legends)
    {
        const char* text = legend.text;
        Add (legend.small, bp::smallLegendSize, bp::smallLegendSize,
             [text] (juce::Graphics& g, int w, int h) { drawLegend (g, w, h, text); });
        if (legend.large != nullptr)
            Add (legend.large, bp::largeLegendSize, bp::largeLegendSize,
                 [text] (juce::Graphics& g, int w, int h) { drawLegend (g, w, h, text); });
    }
    for (int i = 0; i < bp::ledCount; ++i)
    {
        const auto led = (bp::Led)i;
        for (const auto& named : { bp::smallLeds[i], bp::largeLeds[i] })
            Add (named.name, named.width, named.height,
                 [led] (juce::Graphics& g, int w, int h) { drawLed (g, w, h, led); });
    }
    for (int i = 0; i < bp::faceCount; ++i)
    {
        const auto face = (bp::Face)i;
        for (const auto& named : { bp::smallFaces[i], bp::largeFaces[i] })
            Add (named.name, named.width, named.height,
                 [face] (juce::Graphics& g, int w, int h) { drawFace (g, w, h, face); });
    }
    return true;
}();
} // namespace
