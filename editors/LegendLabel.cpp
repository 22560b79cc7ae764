#include "editors/LegendLabel.h"

#include <cmath>

namespace legend
{
namespace
{
/** The width of a line as the framework lays it out in a label: from the
    left of its first glyph to the right of its last, surrounding blanks
    trimmed. */
float lineWidth (const juce::Font& font, const juce::String& text)
{
    juce::GlyphArrangement line;
    line.addLineOfText (font, text.trim (), 0.0f, 0.0f);
    const int n = line.getNumGlyphs ();
    return n > 0 ? line.getGlyph (n - 1).getRight () - line.getGlyph (0).getLeft () : 0.0f;
}

constexpr float step = 0.25f; // heights are tried in quarter pixels
constexpr float smallest = 1.0f;
} // namespace

float squeezeLimit (float minimumHorizontalScale)
{
    return minimumHorizontalScale > 0.0f ? minimumHorizontalScale
                                         : juce::Font::getDefaultMinimumHorizontalScaleFactor ();
}

bool drawnWhole (const juce::Font& font, const juce::String& text, float areaWidth, float squeeze)
{
    // The framework's own test: a line squeezed to its limit must be
    // narrower than the area, or it is shortened.
    return lineWidth (font, text) * squeeze < areaWidth;
}

float fittedHeight (const juce::Font& font, const juce::String& text, float areaWidth, float squeeze)
{
    const float asked = font.getHeight ();
    if (areaWidth <= 0.0f || drawnWhole (font, text, areaWidth, squeeze))
        return asked;

    // Glyphs grow in proportion to the height: start from the proportional
    // height, then settle on the largest quarter step that is drawn whole.
    const float width = lineWidth (font, text) * squeeze;
    float h = juce::jmax (smallest, std::floor (asked * areaWidth / width / step) * step);
    while (h + step < asked && drawnWhole (font.withHeight (h + step), text, areaWidth, squeeze))
        h += step;
    while (h > smallest && !drawnWhole (font.withHeight (h), text, areaWidth, squeeze))
        h -= step;
    return juce::jmax (smallest, h);
}
} // namespace legend

LegendLabel::LegendLabel (const juce::String& componentName, const juce::String& text)
    : juce::Label (componentName, text)
    , asked (getFont ())
{
}

void LegendLabel::setLegendFont (const juce::Font& font)
{
    asked = font;
    fit ();
}

float LegendLabel::textAreaWidth () const
{
    const auto border = getBorderSize ();
    return (float)(getWidth () - border.getLeftAndRight ());
}

void LegendLabel::textWasChanged () { fit (); }

void LegendLabel::resized ()
{
    juce::Label::resized ();
    fit ();
}

void LegendLabel::fit ()
{
    const float h = legend::fittedHeight (asked, getText (), textAreaWidth (),
                                          legend::squeezeLimit (getMinimumHorizontalScale ()));
    setFont (h == asked.getHeight () ? asked : asked.withHeight (h));
}

UnitListLook::UnitListLook ()
{
    setColour (juce::PopupMenu::backgroundColourId, juce::Colours::white);
    setColour (juce::PopupMenu::textColourId, juce::Colours::black);
}

juce::Label* UnitListLook::createComboBoxTextBox (juce::ComboBox&) { return new LegendLabel ({}, {}); }

void UnitListLook::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    juce::LookAndFeel_V4::positionComboBoxText (box, label);
    if (auto* fitted = dynamic_cast<LegendLabel*> (&label))
        fitted->setLegendFont (getComboBoxFont (box));
}
