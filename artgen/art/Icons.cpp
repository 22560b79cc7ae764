// Toolbar icons, 512 x 512: exit, open, save, USB, zoom in, zoom out. They
// are shown small (a sixth of a toolbar button's width) on a transparent,
// white, red or black box, so they are bold dark glyphs with one amber accent
// inside a light keyline that keeps them readable on the dark boxes too.

#include "artgen/Registry.h"
#include "artgen/Style.h"
#include "controls/ButtonPictures.h"

namespace
{
using namespace artgen;
namespace bp = orvane::buttonpictures;

const juce::Colour glyph { 0xff202226 };

juce::PathStrokeType bold (float width)
{
    return juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
}

/** Fills a path with the glyph colour over a faint shadow, for depth. */
void fillGlyph (juce::Graphics& g, const juce::Path& p, juce::Colour colour, float s)
{
    g.setColour (juce::Colours::black.withAlpha (0.25f));
    g.fillPath (p, juce::AffineTransform::translation (0.0f, s * 0.012f));
    g.setColour (colour);
    g.fillPath (p);
}

void strokeGlyph (juce::Graphics& g, const juce::Path& p, juce::Colour colour, float width, float s)
{
    juce::Path stroked;
    bold (width).createStrokedPath (stroked, p);
    fillGlyph (g, stroked, colour, s);
}

// A door frame with an arrow leaving it to the right.
void drawExit (juce::Graphics& g, int w, int h)
{
    const float s = (float)juce::jmin (w, h);
    juce::Path frame;
    frame.startNewSubPath (s * 0.56f, s * 0.30f);
    frame.lineTo (s * 0.56f, s * 0.14f);
    frame.lineTo (s * 0.16f, s * 0.14f);
    frame.lineTo (s * 0.16f, s * 0.86f);
    frame.lineTo (s * 0.56f, s * 0.86f);
    frame.lineTo (s * 0.56f, s * 0.70f);
    strokeGlyph (g, frame, glyph, s * 0.075f, s);

    juce::Path arrow;
    arrow.addArrow ({ s * 0.34f, s * 0.5f, s * 0.90f, s * 0.5f }, s * 0.1f, s * 0.3f, s * 0.2f);
    fillGlyph (g, arrow, style::accent.darker (0.2f), s);
}

// An open folder: a dark back with a tab, an amber front flap.
void drawOpen (juce::Graphics& g, int w, int h)
{
    const float s = (float)juce::jmin (w, h);
    juce::Path back;
    back.startNewSubPath (s * 0.08f, s * 0.22f);
    back.lineTo (s * 0.36f, s * 0.22f);
    back.lineTo (s * 0.43f, s * 0.30f);
    back.lineTo (s * 0.84f, s * 0.30f);
    back.lineTo (s * 0.84f, s * 0.80f);
    back.lineTo (s * 0.08f, s * 0.80f);
    back.closeSubPath ();
    fillGlyph (g, back.createPathWithRoundedCorners (s * 0.03f), glyph, s);

    juce::Path flap;
    flap.startNewSubPath (s * 0.22f, s * 0.42f);
    flap.lineTo (s * 0.96f, s * 0.42f);
    flap.lineTo (s * 0.84f, s * 0.80f);
    flap.lineTo (s * 0.08f, s * 0.80f);
    flap.closeSubPath ();
    fillGlyph (g, flap.createPathWithRoundedCorners (s * 0.025f), style::accent, s);
    g.setColour (glyph);
    g.strokePath (flap.createPathWithRoundedCorners (s * 0.025f), bold (s * 0.025f));
}

// A diskette: dark body with a clipped corner, metal shutter, amber label.
void drawSave (juce::Graphics& g, int w, int h)
{
    const float s = (float)juce::jmin (w, h);
    juce::Path body;
    body.startNewSubPath (s * 0.12f, s * 0.12f);
    body.lineTo (s * 0.74f, s * 0.12f);
    body.lineTo (s * 0.88f, s * 0.26f);
    body.lineTo (s * 0.88f, s * 0.88f);
    body.lineTo (s * 0.12f, s * 0.88f);
    body.closeSubPath ();
    fillGlyph (g, body.createPathWithRoundedCorners (s * 0.04f), glyph, s);

    const auto shutter = juce::Rectangle<float> (s * 0.28f, s * 0.12f, s * 0.40f, s * 0.24f);
    g.setGradientFill (juce::ColourGradient (style::aluminium, 0.0f, shutter.getY (), style::aluminiumDark, 0.0f,
                                             shutter.getBottom (), false));
    g.fillRect (shutter);
    g.setColour (glyph);
    g.fillRect (shutter.withTrimmedLeft (shutter.getWidth () * 0.62f)
                    .reduced (s * 0.03f, s * 0.04f)
                    .withTrimmedRight (s * 0.02f));

    const auto label = juce::Rectangle<float> (s * 0.22f, s * 0.50f, s * 0.56f, s * 0.32f);
    g.setColour (style::accent);
    g.fillRoundedRectangle (label, s * 0.02f);
    g.setColour (glyph.withAlpha (0.6f));
    for (int i = 1; i <= 2; ++i)
    {
        const float y = label.getY () + label.getHeight () * (float)i / 3.0f;
        g.drawLine (label.getX () + s * 0.05f, y, label.getRight () - s * 0.05f, y, s * 0.02f);
    }
}

// The USB trident: a stem from a round foot, a circle, a square and a
// triangle on three branches.
void drawUsb (juce::Graphics& g, int w, int h)
{
    const float s = (float)juce::jmin (w, h);
    const float cx = s * 0.5f;
    const float t = s * 0.055f;

    juce::Path lines;
    lines.startNewSubPath (cx, s * 0.80f);
    lines.lineTo (cx, s * 0.20f);
    // left branch to the circle
    lines.startNewSubPath (cx, s * 0.66f);
    lines.lineTo (s * 0.28f, s * 0.52f);
    lines.lineTo (s * 0.28f, s * 0.44f);
    // right branch to the square
    lines.startNewSubPath (cx, s * 0.58f);
    lines.lineTo (s * 0.72f, s * 0.46f);
    lines.lineTo (s * 0.72f, s * 0.38f);
    strokeGlyph (g, lines, glyph, t, s);

    juce::Path shapes;
    shapes.addTriangle (cx, s * 0.06f, cx - s * 0.1f, s * 0.22f, cx + s * 0.1f, s * 0.22f);
    shapes.addEllipse (cx - s * 0.085f, s * 0.78f, s * 0.17f, s * 0.17f);
    fillGlyph (g, shapes, glyph, s);

    juce::Path accents;
    accents.addEllipse (s * 0.28f - s * 0.07f, s * 0.30f, s * 0.14f, s * 0.14f);
    accents.addRectangle (s * 0.72f - s * 0.065f, s * 0.25f, s * 0.13f, s * 0.13f);
    fillGlyph (g, accents, style::accent.darker (0.1f), s);
}

// A magnifying glass with a plus or a minus in its lens.
void drawZoom (juce::Graphics& g, int w, int h, bool zoomIn)
{
    const float s = (float)juce::jmin (w, h);
    const auto lens = juce::Rectangle<float> (s * 0.10f, s * 0.10f, s * 0.56f, s * 0.56f);

    g.setColour (style::accent.withAlpha (0.28f));
    g.fillEllipse (lens.reduced (s * 0.03f));

    juce::Path ring;
    ring.addEllipse (lens);
    strokeGlyph (g, ring, glyph, s * 0.07f, s);

    juce::Path handle;
    handle.startNewSubPath (s * 0.60f, s * 0.60f);
    handle.lineTo (s * 0.88f, s * 0.88f);
    strokeGlyph (g, handle, glyph, s * 0.13f, s);

    juce::Path sign;
    const auto c = lens.getCentre ();
    sign.startNewSubPath (c.x - s * 0.14f, c.y);
    sign.lineTo (c.x + s * 0.14f, c.y);
    if (zoomIn)
    {
        sign.startNewSubPath (c.x, c.y - s * 0.14f);
        sign.lineTo (c.x, c.y + s * 0.14f);
    }
    strokeGlyph (g, sign, glyph, s * 0.065f, s);
}

using DrawIcon = void (*) (juce::Graphics&, int, int);

/** The icon drawn by `draw`, over a light keyline around its whole shape: the
    glyph's outline widened by a ring of copies of its silhouette in white. */
std::function<void (juce::Graphics&, int, int)> keylined (DrawIcon draw)
{
    return [draw] (juce::Graphics& g, int w, int h)
    {
        juce::Image icon (juce::Image::ARGB, w, h, true);
        {
            juce::Graphics ig (icon);
            draw (ig, w, h);
        }
        const float radius = (float)juce::jmin (w, h) * 0.05f;
        g.setColour (juce::Colours::white.withAlpha (0.9f));
        for (int i = 0; i < 16; ++i)
        {
            const float a = juce::MathConstants<float>::twoPi * (float)i / 16.0f;
            g.drawImageTransformed (
                icon, juce::AffineTransform::translation (radius * std::cos (a), radius * std::sin (a)), true);
        }
        g.setOpacity (1.0f);
        g.drawImageAt (icon, 0, 0);
    };
}

Add exitIcon (bp::toolbarExit.name, bp::toolbarExit.width, bp::toolbarExit.height, keylined (drawExit));
Add openIcon (bp::toolbarOpen.name, bp::toolbarOpen.width, bp::toolbarOpen.height, keylined (drawOpen));
Add saveIcon (bp::toolbarSave.name, bp::toolbarSave.width, bp::toolbarSave.height, keylined (drawSave));
Add usbIcon (bp::toolbarUsb.name, bp::toolbarUsb.width, bp::toolbarUsb.height, keylined (drawUsb));
Add zoomInIcon (bp::toolbarZoomIn.name, bp::toolbarZoomIn.width, bp::toolbarZoomIn.height,
                keylined ([] (juce::Graphics& g, int w, int h) { drawZoom (g, w, h, true); }));
Add zoomOutIcon (bp::toolbarZoomOut.name, bp::toolbarZoomOut.width, bp::toolbarZoomOut.height,
                 keylined ([] (juce::Graphics& g, int w, int h) { drawZoom (g, w, h, false); }));
} // namespace
