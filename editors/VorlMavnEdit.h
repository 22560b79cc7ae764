#pragma once

// SEAM: the Mavn editor as the main component calls it; the unit editors replace it.

#include "editors/EditorSeam.h"

class VorlMavnEdit : public EditorSeam
{
public:
    VorlMavnEdit ()
        : EditorSeam ("Mavn")
    {
        v2FaderButton.setButtonText ("V2 Fader");
        v2FaderButton.setToggleState (true, juce::dontSendNotification);
        v2FaderButton.onClick = [this]
        {
            v2Fader = v2FaderButton.getToggleState ();
            displayScaleLaw = v2Fader;
        };
        addAndMakeVisible (v2FaderButton);
    }

    /** One update tick (nothing yet). */
    void handleUpdateMavn () { }

    void handleUpdate () override { handleUpdateMavn (); }

    void resized () override
    {
        EditorSeam::resized ();
        v2FaderButton.setBounds (120, 10, 120, 30);
    }

    /** The "V2 Fader" scaling choice, kept in the setting "PrefScale". */
    bool v2Fader = true;
    juce::ToggleButton v2FaderButton;
    /** The scale-law flag of the accelerated display. */
    bool displayScaleLaw = true;
};
