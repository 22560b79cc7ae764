#pragma once

// SEAM: the common part of the five unit editors as the main component needs
// them before the unit editors land: a hidden panel that sizes itself by the
// size code, an update tick that does nothing, and a Home button. The unit
// editors replace this file and VorlZundEdit.h ... VorlDrovEdit.h.

#include "editors/UnitEditor.h"
#include "modes/Modes.h"

#include <juce_gui_basics/juce_gui_basics.h>

class EditorSeam : public UnitEditor
{
public:
    explicit EditorSeam (const juce::String& unitName)
        : title (unitName)
    {
        homeButton.setButtonText ("Home");
        homeButton.onClick = [this]
        {
            if (host != nullptr)
                host->goHome ();
        };
        addAndMakeVisible (homeButton);
    }

    /** 2002: 1334 x 666, 1001: 2001 x 999, keeping the position; other codes: nothing. */
    void handleSizeChange (int sizeCode) override
    {
        if (sizeCode == orvane::sizeSmall)
            setBounds (getX (), getY (), orvane::smallWidth, orvane::smallHeight);
        else if (sizeCode == orvane::sizeLarge)
            setBounds (getX (), getY (), orvane::largeWidth, orvane::largeHeight);
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colour (0xFFF3F3F3));
        g.setColour (juce::Colours::darkslategrey);
        g.setFont (juce::Font ("Arial", 24.0f, juce::Font::plain));
        g.drawText (title + " editor", getLocalBounds (), juce::Justification::centred);
    }

    void resized () override { homeButton.setBounds (10, 10, 100, 30); }

private:
    juce::String title;
    juce::TextButton homeButton;
};
