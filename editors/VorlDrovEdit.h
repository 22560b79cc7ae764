#pragma once

// The Drov compressor/limiter's editor: its eight pots (seven stepped
// switches and the attack-time pot) as display-only knobs over the front
// panel, its five switches as indicators of the stored settings, the big knob
// naming the first pot off its stored value, and the legend above it. The
// recall run itself is the frame's (VorlEditorFrame); the Drov's rules are in
// DrovRules.h, its positions in DrovLayout.h.

#include "editors/VorlEditorFrame.h"
#include "editors/layout/DrovLayout.h"

#include <array>
#include <memory>

class CDrov;
class VorlButton;
class VorlKnob;
class VorlButtonSmallLnF;
class PictureKnobLook;

class VorlDrovEdit : public VorlEditorFrame
{
public:
    VorlDrovEdit ();
    ~VorlDrovEdit () override;

    /** Creates the legend label, the 32 knob looks, the big knob and the
        eight pot knobs. Called once, by the construction. */
    void setUpKnobs ();

    /** The big knob's look and the overlay's settings for a pot; an index
        outside 0..7 changes nothing. */
    void setBigKnobLnF (int potIndex);

    /** Lays the editor out for sizeLarge (1001) or sizeSmall (2002); any
        other code only repaints. */
    void handleSizeChange (int sizeCode) override;

    /** One update tick (the main component's editor timer, and reset). */
    void handleUpdateDrov ();
    void handleUpdate () override { handleUpdateDrov (); }

    /** Binds the editor to the current rack entry and shows it idle. */
    void reset () override;

    CDrov* storedModel = nullptr;
    CDrov* liveModel = nullptr;

    /** The loaded store is about to go: forget the models bound to the unit. */
    void releaseModels () override
    {
        storedModel = nullptr;
        liveModel = nullptr;
    }
    bool recallReported = false;

    std::array<VorlKnob*, drov::potCount> knobs {};
    std::unique_ptr<VorlKnob> bigKnob;
    std::array<std::unique_ptr<VorlKnob>, drov::potCount> potKnobs;
    std::unique_ptr<juce::Label> giantLegend;
    std::array<std::unique_ptr<VorlButton>, drov::switchCount> switchIndicators;
    std::unique_ptr<VorlButton> boltIndicator;

    /** The looks by pot index and size (small, large, hugeSmall, hugeLarge). */
    std::array<std::array<std::unique_ptr<PictureKnobLook>, 4>, drov::potCount> looks;

private:
    bool modelsBound () override;
    void rebindStored () override;
    void sendSettings (PacketReader& r) override;
    void afterStop () override;
    void showForRun () override;

    /** Binds the entry's models with checked casts; false when either is missing. */
    bool bindModels ();

    void showStoredSwitches ();
    void showIdle ();
    void showRun (int stateReportCount);

    std::unique_ptr<VorlButtonSmallLnF> switchLook;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorlDrovEdit)
};
