// Fader art: the Mavn's fader caps (channel: white centre line; main: red
// line) at 62 x 120 and 41 x 79, and the magenta level marker that the fader
// look stretches across the fader. A cap's body fills the middle columns and
// its centre line the middle row(s), as the fader geometry expects; its
// shadow falls to the right and below.

#include "artgen/Registry.h"
#include "artgen/Style.h"
#include "controls/KnobTables.h"

namespace
{
using namespace artgen;
namespace fader = orvane::knobs::fader;

void drawCap (juce::Graphics& g, int w, int h, int bodyLeft, int bodyRight, int lineRow, int lineRows,
              juce::Colour line)
{
    const float left = (float)bodyLeft;
    const float width = (float)(bodyRight - bodyLeft + 1);
    const float top = (float)h * 0.035f;
    const float bottom = (float)h * 0.92f;
    const auto body = juce::Rectangle<float> (left, top, width, bottom - top);
    const float corner = width * 0.10f;

    // Shadow to the right and below.
    for (int i = 6; i >= 1; --i)
    {
        const float spread = (float)w * 0.012f * (float)i;
        g.setColour (juce::Colours::black.withAlpha (0.07f));
        g.fillRoundedRectangle (body.translated ((float)w * 0.05f, (float)h * 0.035f).expanded (spread),
                                corner + spread);
    }

    // Dark satin body, lit from above, with a lighter upper and lower lip.
    g.setGradientFill (
        juce::ColourGradient (juce::Colour (0xff4a4d53), left, top, juce::Colour (0xff15161a), left, bottom, false));
    g.fillRoundedRectangle (body, corner);

    // Grip ridges above and below the centre line, shaded as curved faces.
    const float mid = (float)lineRow + (float)lineRows * 0.5f;
    const int ridges = 5;
    const float pitch = (mid - top) / (float)(ridges + 1);
    for (int k = 1; k <= ridges; ++k)
        for (const float y : { mid - pitch * (float)k, mid + pitch * (float)k })
        {
            g.setColour (juce::Colours::white.withAlpha (0.16f));
            g.fillRect (left + 1.0f, y - pitch * 0.30f, width - 2.0f, juce::jmax (1.0f, pitch * 0.18f));
            g.setColour (juce::Colours::black.withAlpha (0.45f));
            g.fillRect (left + 1.0f, y + pitch * 0.05f, width - 2.0f, juce::jmax (1.0f, pitch * 0.16f));
        }

    // Side bevels.
    g.setColour (juce::Colours::white.withAlpha (0.12f));
    g.fillRect (left + 1.0f, top + corner, 1.0f, bottom - top - 2.0f * corner);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillRect (left + width - 2.0f, top + corner, 1.0f, bottom - top - 2.0f * corner);
    g.setColour (juce::Colours::black.withAlpha (0.8f));
    g.drawRoundedRectangle (body, corner, 1.0f);

    // The centre line, across the whole body, on whole pixel rows.
    g.setColour (line);
    g.fillRect (juce::Rectangle<int> (bodyLeft, lineRow, bodyRight - bodyLeft + 1, lineRows));
}

void drawMarker (juce::Graphics& g, int w, int h)
{
    g.setColour (juce::Colour (orvane::knobs::levelMagenta));
    g.fillRect (0, 0, w, h);
}

const juce::Colour whiteLine { 0xfff4f4f0 };
const juce::Colour redLine { 0xffff2a22 };

Add largeWhite (fader::largeWhiteCap, fader::largeCapWidth, fader::largeCapHeight,
                [] (juce::Graphics& g, int w, int h)
                {
                    drawCap (g, w, h, fader::largeBodyLeft, fader::largeBodyRight, fader::largeLineRow,
                             fader::largeLineRows, whiteLine);
                });
Add largeRed (fader::largeRedCap, fader::largeCapWidth, fader::largeCapHeight,
              [] (juce::Graphics& g, int w, int h)
              {
                  drawCap (g, w, h, fader::largeBodyLeft, fader::largeBodyRight, fader::largeLineRow,
                           fader::largeLineRows, redLine);
              });
Add smallWhite (fader::smallWhiteCap, fader::smallCapWidth, fader::smallCapHeight,
                [] (juce::Graphics& g, int w, int h)
                {
                    drawCap (g, w, h, fader::smallBodyLeft, fader::smallBodyRight, fader::smallLineRow,
                             fader::smallLineRows, whiteLine);
                });
Add smallRed (fader::smallRedCap, fader::smallCapWidth, fader::smallCapHeight,
              [] (juce::Graphics& g, int w, int h)
              {
                  drawCap (g, w, h, fader::smallBodyLeft, fader::smallBodyRight, fader::smallLineRow,
                           fader::smallLineRows, redLine);
              });
Add marker (fader::levelMarker, fader::markerWidth, fader::markerHeight, drawMarker);
} // namespace
