#pragma once

// The Pilo two-channel equaliser's editor: 26 display-only channel knobs
// and 14 switch indicators over the front panel, four Clip and Sig LEDs that
// nothing drives, the big knob naming the first pot off its stored value,
// and the two buttons that copy one channel of the stored model onto the
// other. The recall run is the frame's (VorlEditorFrame); the Pilo's rules
// are in PiloRules.h and PiloRun.h, its positions in PiloLayout.h.

#include "editors/VorlEditorFrame.h"
#include "editors/layout/PiloLayout.h"

#include <array>
#include <memory>

class CPilo;
class VorlButton;
class VorlRotary;
class VorlTextButton;
class VorlTextButtonLNF;
class VorlButtonSmallLnF;
class VorlButtonLargeLnF;
class VorlButtonSmallLedLnF;
class VorlButtonLargeLedLnF;
class RoundPotLookSet;

class VorlPiloEdit : public VorlEditorFrame
{
public:
    VorlPiloEdit ();
    ~VorlPiloEdit () override;

    /** Creates the pot looks, the legend, the big knob and the 26 channel
        knobs. Called once, by the construction. */
    void setUpKnobs ();

    /** Lays the editor out for sizeLarge (1001) or sizeSmall (2002); any
        other code only repaints. */
    void handleSizeChange (int sizeCode) override;

    /** One update tick (the main component's editor timer, Start and reset). */
    void handleUpdatePilo ();
    void handleUpdate () override { handleUpdatePilo (); }

    /** The big knob's legend: "UNIT RESET" for -1, the pot's for 0..25,
        "????" otherwise. */
    static juce::String getControlLegend (int knobIndex);

    /** Binds the editor to the current rack entry and shows it idle. */
    void reset () override;

    /** The copy buttons; everything else goes to the frame. */
    void buttonClicked (juce::Button*) override;

    CPilo* storedModel = nullptr;
    CPilo* liveModel = nullptr;

    /** The loaded store is about to go: forget the models bound to the unit. */
    void releaseModels () override
    {
        storedModel = nullptr;
        liveModel = nullptr;
    }
    bool recallReported = false;

    std::array<VorlRotary*, pilo::potCount> knobs {};
    std::array<VorlButton*, pilo::switchCount> switchIndicators {};
    std::unique_ptr<VorlRotary> bigKnob;
    std::unique_ptr<juce::Label> bigKnobLegend;
    std::array<std::unique_ptr<VorlButton>, 2> eqSwitches;
    std::array<std::unique_ptr<VorlButton>, pilo::ledCount> leds;
    std::unique_ptr<VorlButton> boltIndicator;
    std::unique_ptr<VorlTextButton> copy1to2Button, copy2to1Button;

private:
    bool modelsBound () override;
    void rebindStored () override;
    void sendSettings (PacketReader& r) override;
    void afterStop () override;
    void showForRun () override;

    /** Binds the entry's models with checked casts; false when either is missing. */
    bool bindModels ();

    /** The big knob's look and the overlay's style for a pot; nothing outside 0..25. */
    void setBigKnobLnF (int knobIndex);

    /** Asks, then copies one channel of the stored model onto the other. */
    void copyChannel (int from);

    void showSwitches (bool running, bool& switchesMatch);
    void showIdle ();
    void showRun (int stateReportCount, bool switchesMatch);

    std::unique_ptr<RoundPotLookSet> potLooks;
    std::unique_ptr<VorlButtonSmallLnF> switchLookSmall;
    std::unique_ptr<VorlButtonLargeLnF> switchLookLarge;
    std::unique_ptr<VorlButtonSmallLedLnF> ledLookSmall;
    std::unique_ptr<VorlButtonLargeLedLnF> ledLookLarge;
    std::unique_ptr<VorlTextButtonLNF> copyLook;
    std::array<std::unique_ptr<VorlRotary>, pilo::potCount> potKnobs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorlPiloEdit)
};
