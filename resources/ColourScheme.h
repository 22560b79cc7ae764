#pragma once

// The one light colour scheme of every window the framework draws for
// Orvane: alert boxes, its own file chooser, dialog windows and pop-up menus.
// Its window background is the grey of the application's own panels.

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvane
{
/** The application's panel grey, which framework windows share. */
constexpr juce::uint32 panelGrey = 0xFFF3F3F3;

/** The framework's light scheme with the application's grey as window
    background and white menus with black text. */
inline juce::LookAndFeel_V4::ColourScheme lightColourScheme ()
{
    using UI = juce::LookAndFeel_V4::ColourScheme::UIColour;
    auto scheme = juce::LookAndFeel_V4::getLightColourScheme ();
    scheme.setUIColour (UI::windowBackground, juce::Colour (panelGrey));
    scheme.setUIColour (UI::menuBackground, juce::Colours::white);
    scheme.setUIColour (UI::menuText, juce::Colours::black);
    scheme.setUIColour (UI::defaultText, juce::Colours::black);
    return scheme;
}

/** Gives a look the light scheme, with alert boxes in the panel grey too
    (the scheme alone paints them white). */
inline void applyLightScheme (juce::LookAndFeel_V4& look)
{
    look.setColourScheme (lightColourScheme ());
    look.setColour (juce::AlertWindow::backgroundColourId, juce::Colour (panelGrey));
}
} // namespace orvane
