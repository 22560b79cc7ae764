#pragma once

// The Zund summing and monitoring unit's editor: 39 display-only pots (pan
// and level of sixteen channels, seven masters), 42 switch indicators, 13
// LEDs of which four show the monitor source, and the big knob naming the
// first pot off its stored value. One editor serves the Primary and the
// Secondary Zund: `isPrimary` chooses the pair reader. The recall run is the
// frame's, the pot panel BigKnobEditor's; the Zund's tables are in
// layout/ZundRules.h and layout/ZundLayout.h, its decisions in
// recall/ZundRun.h.
//
// The Zund editor's reset is its reset steps: nothing named on the big
// knob, a full refresh, nothing reported or resent yet, the legend hidden,
// the entry's models bound, and one tick. The main component runs them when
// it makes a Zund current (after setting isPrimary), and Stop runs them.

#include "editors/BigKnobEditor.h"
#include "editors/layout/ZundLayout.h"
#include "units/CZund.h"

#include <array>
#include <memory>

class VorlButton;

class VorlZundEdit : public EditorFor<CZund, BigKnobEditor>
{
public:
    VorlZundEdit ();
    ~VorlZundEdit () override;

    /** The pot looks, the legend, the big knob and the 39 pots (once). */
    void setUpKnobs ();

    /** The 42 switch indicators (once). */
    void setUpButtons ();

    /** "PAN 1".."PAN 16", "LEVEL 1".."LEVEL 16", the masters; "UNIT RESET"
        for -1; "????" for any other index. */
    static juce::String getBigKnobLegend (int potIndex);

    /** Places every control for the small layout. */
    void setSmall () { placeAll (false); }

    /** One update tick. */
    void handleUpdateZund () { tick (); }
    void handleUpdate () override { tick (); }

    /** The reset steps (above). */
    void reset () override;

    /** Toolbar buttons go to the frame; an indicator cannot be switched on by
        a click. */
    void buttonClicked (juce::Button*) override;

    /** The current run has sent the stored settings once more on its first tick. */
    bool settingsResent = false;

    // The looks first: the indicators and LEDs that use them go before them.
    SwitchLooks switchLooks;
    LedLooks ledLooks;
    std::array<std::unique_ptr<VorlButton>, zund::indicatorCount> switchIndicators;
    std::array<std::unique_ptr<VorlButton>, zund::ledCount> leds;

private:
    hid::Slot readerSlot () const override { return isPrimary ? hid::Slot::zundPrimary : hid::Slot::zundSecondary; }

    void layOut (bool large) override;
    bool showSwitches (bool running) override;
    void readPots (PotValues& stored, PotValues& live) const override;
    void beforeRunPots () override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorlZundEdit)
};
