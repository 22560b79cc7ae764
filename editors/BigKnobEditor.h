#pragma once

// The pot panel of the four editors with a big knob (Drov, Tosk, Pilo,
// Zund), built from its unit's rules table (editorlayout::PotPanelRules):
// the pot knobs, the big knob that shows the first pot off its stored value,
// the legend that names it, their looks, and the overlay that draws the big
// knob instead while graphics acceleration is on. It runs the editor's
// update tick: the stored setting outside a run; in a run the pots that
// differ, the named pot, and the completion. The editor adds its switches
// and LEDs (showSwitches) and places its own controls (layOut).
//
// Message thread only. The overlay's fields are atomics its render thread
// reads on its own.

#include "editors/LegendLabel.h"
#include "editors/VorlEditorFrame.h"
#include "editors/layout/Box.h"
#include "editors/layout/Pots.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

class PotLookSet;
class VorlKnobBase;

class BigKnobEditor : public VorlEditorFrame
{
public:
    ~BigKnobEditor () override;

    /** Gives the big knob the look of a pot in the size of the layout in use
        (or of the editor's width, by the unit's rules), and the overlay the
        pot's sprite set (and sweep, where each pot has its own). An index
        that names no pot changes nothing. */
    virtual void setBigKnobLnF (int potIndex);

    /** The pot on the big knob, -1 for none. */
    int bigKnobIndex = -1;

    /** The first pot off its stored value in the last tick of a run, -1 for none. */
    int firstMismatch = -1;

    // The looks first: the knobs that use them go before them.
    std::unique_ptr<PotLookSet> looks;
    std::unique_ptr<LegendLabel> giantLegend;
    std::unique_ptr<VorlKnobBase> bigKnob;

    /** The pot knobs, by pot index. */
    std::vector<std::unique_ptr<VorlKnobBase>> knobs;

    const editorlayout::PotPanelRules& potRules;

protected:
    BigKnobEditor (units::UnitType unitType, const editorlayout::PotPanelRules& potRules);

    /** The pots' values, by pot index (the first potRules.potCount). */
    using PotValues = std::array<juce::uint8, editorlayout::maxPotCount>;

    /** Makes the legend, the big knob and the pot knobs (in their make
        order, each a visible child) with `potLooks`, and gives the overlay
        the pots' sweep where they share one. Knob is VorlKnob or VorlRotary. */
    template <class Knob> void setUpPotPanel (std::unique_ptr<PotLookSet> potLooks)
    {
        setUpPotPanel (std::move (potLooks),
                       [] (const juce::String& name) -> std::unique_ptr<VorlKnobBase>
                       { return std::make_unique<Knob> (name); });
    }

    /** One update tick: decodes the unit's state, shows the switches
        (showSwitches) and the pots, in a run also the named pot and the
        completion. */
    void tick ();

    /** The switches and LEDs of one tick, in or outside a run; false when a
        switch that takes part in the completion differs. */
    virtual bool showSwitches (bool running) = 0;

    /** The stored and live models' pot values (bound by the tick). */
    virtual void readPots (PotValues& stored, PotValues& live) const = 0;

    /** Reads both models' pot values with the unit's potValues (recall/). */
    template <class ValuesOf, class Model>
    static void readPotsWith (ValuesOf valuesOf, const Model& storedModel, const Model& liveModel, PotValues& stored,
                              PotValues& live)
    {
        const auto s = valuesOf (storedModel), l = valuesOf (liveModel);
        std::copy (s.begin (), s.end (), stored.begin ());
        std::copy (l.begin (), l.end (), live.begin ());
    }

    /** In a run, after the switches and before the pots. */
    virtual void beforeRunPots () { }

    /** The tolerance of each pot; null: every pot matches within one step. */
    virtual const recall::Tolerance* tolerances () const { return nullptr; }

    /** Parks the overlay, places the big knob and the legend with its font. */
    void placeBigKnob (editorlayout::Box knob, editorlayout::Box legend, float legendFont);

    /** Places a pot knob and gives it its panel look of the layout. */
    void placePot (int potIndex, editorlayout::Box box, bool large);

    /** Gives a pot knob its panel look of the large or the small layout. */
    void setPotLook (int potIndex, bool large);

    /** The common steps of reset: the run's display away, nothing named, the
        models bound and every pot shown with its live and stored value. */
    bool resetPanel ();

    void showForRun () override;
    void showStopped () override;

    /** Gives the big knob the look of a look key in the size of the layout
        in use (or of the editor's width, by the unit's rules). */
    void setBigKnobLook (int lookKey);

private:
    using MakeKnob = std::unique_ptr<VorlKnobBase> (*) (const juce::String&);
    void setUpPotPanel (std::unique_ptr<PotLookSet> potLooks, MakeKnob makeKnob);

    void showOverlayIfAccelerated ();
    void showPots (const PotValues& stored, const PotValues& shown, bool force);
    void showRunPots (const PotValues& stored, const PotValues& live);
    void nameFirstMismatch ();
    void showRunOutcome (const PotValues& stored, const PotValues& live, bool switchesMatch, int stateReportCount);

    /** Shows one pot's values on the big knob, by whichever drawing path is
        on; redraws only when the stored value changed or the live one moved
        by more than the unit's slack. */
    void showOnBigKnob (int stored, int live);

    /** Takes the big knob off the screen, on either drawing path. */
    void hideBigKnob ();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BigKnobEditor)
};
