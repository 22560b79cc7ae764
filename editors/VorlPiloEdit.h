#pragma once

// The Pilo two-channel equaliser's editor: 26 display-only channel knobs
// and 14 switch indicators over the front panel, four Clip and Sig LEDs that
// nothing drives, the big knob naming the first pot off its stored value,
// and the two buttons that copy one channel of the stored model onto the
// other. The recall run is the frame's (VorlEditorFrame), the pot panel
// BigKnobEditor's; the Pilo's tables are in layout/PiloRules.h and
// layout/PiloLayout.h, its decisions in recall/PiloRun.h.

#include "editors/BigKnobEditor.h"
#include "editors/layout/PiloLayout.h"
#include "units/CPilo.h"

#include <array>
#include <memory>

class VorlButton;
class VorlTextButton;
class VorlTextButtonLNF;

class VorlPiloEdit : public EditorFor<CPilo, BigKnobEditor>
{
public:
    VorlPiloEdit ();
    ~VorlPiloEdit () override;

    /** Creates the pot looks, the legend, the big knob and the 26 channel
        knobs. Called once, by the construction. */
    void setUpKnobs ();

    /** One update tick (the main component's editor timer, Start and reset). */
    void handleUpdatePilo () { tick (); }
    void handleUpdate () override { tick (); }

    /** The big knob's legend: "UNIT RESET" for -1, the pot's for 0..25,
        "????" otherwise. */
    static juce::String getControlLegend (int knobIndex);

    /** Binds the editor to the current rack entry and shows it idle. */
    void reset () override;

    /** The copy buttons; everything else goes to the frame. */
    void buttonClicked (juce::Button*) override;

    // The looks first: the controls that use them go before them.
    SwitchLooks switchLooks;
    LedLooks ledLooks;
    std::unique_ptr<VorlTextButtonLNF> copyLook;
    std::array<std::unique_ptr<VorlButton>, 2> eqSwitches;
    std::array<std::unique_ptr<VorlButton>, pilo::ledCount> leds;
    std::unique_ptr<VorlButton> boltIndicator;
    std::unique_ptr<VorlTextButton> copy1to2Button, copy2to1Button;

    /** The switch indicators by index: per channel the EQ switch and six LEDs. */
    std::array<VorlButton*, pilo::switchCount> switchIndicators {};

private:
    void layOut (bool large) override;
    bool showSwitches (bool running) override;
    void readPots (PotValues& stored, PotValues& live) const override;
    void showForRun () override;
    void showStopped () override;

    /** Asks, then copies one channel of the stored model onto the other. */
    void copyChannel (int from);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorlPiloEdit)
};
