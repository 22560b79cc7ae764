#pragma once

// The legend above the big knob ("GAIN MAKEUP", "SWITCHES CHANGED", "UNIT
// RESET"): a label that draws in the font its layout asks for and, for a text
// that would not be drawn whole there, in the largest smaller height at which
// it is. A label line too wide is squeezed sideways by the framework (down to
// its minimum horizontal scale, 70 % by default) before it is shortened with
// an ellipsis; the legend shrinks only a text that even the squeeze cannot
// hold, so every text that fits today is drawn exactly as before.
//
// The editors' unit list shows its entry in the same kind of label
// (UnitListLook), so "Zund [NAME] (Secondary)(Reset)" keeps its reset mark in
// the small layout's narrow box.
//
// Message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

namespace legend
{
/** The narrowest share of its natural width that a label of this minimum
    horizontal scale squeezes a line to (the framework's default for 0). */
float squeezeLimit (float minimumHorizontalScale);

/** Whether a label draws `text` in `font` whole on one line within a text
    area `areaWidth` wide, squeezing it to no less than `squeeze` of its width. */
bool drawnWhole (const juce::Font& font, const juce::String& text, float areaWidth, float squeeze);

/** The font height at which `text` is drawn whole: the font's own height
    when it is drawn whole there, else the largest smaller height (in quarter
    pixels, at least one pixel) at which it is. */
float fittedHeight (const juce::Font& font, const juce::String& text, float areaWidth, float squeeze);
} // namespace legend

class LegendLabel : public juce::Label
{
public:
    explicit LegendLabel (const juce::String& componentName, const juce::String& text = {});

    /** The font the layout asks for. Every text is drawn in it unless it
        would not be drawn whole, and then in the largest height that is. */
    void setLegendFont (const juce::Font& font);
    const juce::Font& legendFont () const noexcept { return asked; }

    /** The text area's width: the label's width less its border. */
    float textAreaWidth () const;

protected:
    void textWasChanged () override;
    void resized () override;

private:
    void fit ();

    juce::Font asked;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LegendLabel)
};

/** The unit list's look: a white pop-up list with black text, and a closed box
    that draws its entry in a LegendLabel, in the framework's combo-box font
    where the entry fits and squeezed or smaller only where it would be cut.
    The open list sizes itself to its longest entry. */
class UnitListLook : public juce::LookAndFeel_V4
{
public:
    UnitListLook ();

    juce::Label* createComboBoxTextBox (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox& box, juce::Label& label) override;
};
