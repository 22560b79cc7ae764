#pragma once

// The Tosk channel strip's editor: its 22 pots as display-only knobs over the
// front panel, its 44 LEDs and ten switch indicators (with the fixed bolt
// indicator), the big knob naming the first pot off its stored value, and
// the legend above it. The recall run is the frame's (VorlEditorFrame), the
// pot panel BigKnobEditor's; the Tosk's tables are in layout/ToskRules.h and
// layout/ToskLayout.h, its decisions in recall/ToskRun.h.

#include "editors/BigKnobEditor.h"
#include "editors/layout/ToskLayout.h"
#include "units/CTosk.h"

#include <array>
#include <memory>

class VorlButton;

class VorlToskEdit : public EditorFor<CTosk, BigKnobEditor>
{
public:
    VorlToskEdit ();
    ~VorlToskEdit () override;

    /** Creates the twelve pot looks, the legend label, the big knob and the
        22 pot knobs, and sets the overlay's range. Called once, by the
        construction. */
    void setUpKnobs ();

    /** Creates the LED looks and the 44 LEDs, each with its lit colour. */
    void setUpLeds ();

    /** The legend of a knob index; "UNIT RESET" for -1, "????" outside. */
    juce::String getBigKnobLegend (int knobIndex) const;

    /** The big knob's look by the pot's colour family (an index outside
        0..21, -1 included, counts as grey) and the overlay's knob style. */
    void setBigKnobLnF (int knobIndex) override;

    /** The pot knob's look of one layout (knob index 0..21). */
    void setLargeKnobLnF (int knobIndex) { setPotLook (knobIndex, true); }
    void setSmallKnobLnF (int knobIndex) { setPotLook (knobIndex, false); }

    /** One update tick (the main component's editor timer, and reset). */
    void handleUpdateTosk () { tick (); }
    void handleUpdate () override { tick (); }

    /** The LEDs and switch indicators; true when no compared flag of the
        live model differs from the stored one. */
    bool handleLedSwitches (CTosk* live);

    /** Binds the editor to the current rack entry and shows it idle. */
    void reset () override;

    // The looks first: the LEDs and indicators that use them go before them.
    SwitchLooks switchLooks;
    LedLooks ledLooks;
    std::array<std::unique_ptr<VorlButton>, tosk::ledCount> leds;
    std::array<std::unique_ptr<VorlButton>, tosk::switchCount> switchIndicators;
    std::unique_ptr<VorlButton> boltIndicator;

private:
    void layOut (bool large) override;
    bool showSwitches (bool running) override { return handleLedSwitches (liveModel); }
    void readPots (PotValues& stored, PotValues& live) const override;
    void showStopped () override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorlToskEdit)
};
