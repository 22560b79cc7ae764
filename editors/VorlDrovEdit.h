#pragma once

// The Drov compressor/limiter's editor: its eight pots (seven stepped
// switches and the attack-time pot) as display-only knobs over the front
// panel, its five switches as indicators of the stored settings, the big knob
// naming the first pot off its stored value, and the legend above it. The
// recall run is the frame's (VorlEditorFrame), the pot panel BigKnobEditor's;
// the Drov's tables are in layout/DrovRules.h and layout/DrovLayout.h, its
// decisions in recall/DrovRun.h.

#include "editors/BigKnobEditor.h"
#include "editors/layout/DrovLayout.h"
#include "units/CDrov.h"

#include <array>
#include <memory>

class VorlButton;
class VorlButtonSmallLnF;

class VorlDrovEdit : public EditorFor<CDrov, BigKnobEditor>
{
public:
    VorlDrovEdit ();
    ~VorlDrovEdit () override;

    /** Creates the legend label, the 32 knob looks, the big knob and the
        eight pot knobs. Called once, by the construction. */
    void setUpKnobs ();

    /** One update tick (the main component's editor timer, and reset). */
    void handleUpdateDrov () { tick (); }
    void handleUpdate () override { tick (); }

    /** Binds the editor to the current rack entry and shows it idle. */
    void reset () override;

    // The switch look first: the indicators that use it go before it.
    std::unique_ptr<VorlButtonSmallLnF> switchLook;
    std::array<std::unique_ptr<VorlButton>, drov::switchCount> switchIndicators;
    std::unique_ptr<VorlButton> boltIndicator;

private:
    void layOut (bool large) override;
    bool showSwitches (bool running) override;
    void readPots (PotValues& stored, PotValues& live) const override;
    const recall::Tolerance* tolerances () const override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorlDrovEdit)
};
