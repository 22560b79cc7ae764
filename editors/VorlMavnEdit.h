#pragma once

// The Mavn's editor: sixteen channel faders and the two main faders, the
// sixteen cut/solo lamps and the master, and each channel's direct-output
// tap (PRE / POST / CUT). Outside a recall run it is a viewer of the stored
// snapshot ("From Store") or of the live unit ("From Unit"); in a run it
// sends the armed cut/solo and direct-output settings once, hides every
// fader that matches and shows "UNIT RESET" while all eighteen match (the
// frame's done timer marks the unit reset when the run ends so).
// The recall run itself is the frame's (VorlEditorFrame); the Mavn's
// decisions are in recall/MavnRun.h, its positions in layout/MavnLayout.h.

#include "editors/LegendLabel.h"
#include "editors/VorlEditorFrame.h"
#include "editors/layout/MavnLayout.h"
#include "editors/recall/MavnRun.h"
#include "units/CMavn.h"

#include <array>
#include <memory>

class VorlButton;
class VorlSlider;
class VorlTextButton;
class VorlTextButtonLNF;
class VorlButtonSmallLnF;
class VorlButtonMavnSmallLnF;
class VorlButtonMavnLargeLnF;

class VorlMavnEdit : public EditorFor<CMavn>
{
public:
    VorlMavnEdit ();
    ~VorlMavnEdit () override;

    /** Creates the eighteen faders; called once, by the construction. */
    void setUpSliders ();

    /** One update tick: every 20 ms in every mode while a Mavn is current,
        at the end of reset and after the view toggles. */
    void handleUpdateMavn ();
    void handleUpdate () override { handleUpdateMavn (); }

    /** Binds to the current rack entry and shows it idle; arms the recall
        toggles and keeps the update timer running. */
    void reset () override;

    /** Home: a running recall stops first; the pair reader stays. */
    void handleBack () { handleHome (); }

    void buttonClicked (juce::Button*) override;

    /** Sets the "V2 Fader" choice without a tick (the main component, from
        its settings): flag, toggle and the overlay's scale law. */
    void setV2Fader (bool on);

    bool showFromStore = false;
    bool v2Fader = false;
    bool recallCutSoloPending = false;
    bool recallDirectOutPending = false;

    // The looks first: the controls that use them go before them.
    std::unique_ptr<VorlTextButtonLNF> textLook;
    std::unique_ptr<VorlButtonSmallLnF> switchLook;
    SizedLooks<VorlButtonMavnSmallLnF, VorlButtonMavnLargeLnF> lampLooks;

    std::array<std::unique_ptr<VorlSlider>, mavn::channelCount> channelFaders;
    std::unique_ptr<VorlSlider> mainLeftFader, mainRightFader;
    std::array<std::unique_ptr<VorlButton>, mavn::channelCount> cutSoloIndicators;
    std::unique_ptr<VorlButton> cutSoloMaster;
    std::array<std::unique_ptr<VorlButton>, mavn::channelCount> preIndicators, postIndicators, cutActiveIndicators;
    std::array<std::unique_ptr<juce::Label>, 21> panelLabels;
    std::unique_ptr<VorlTextButton> recallCutSoloToggle, recallDirectOutToggle, fromStoreToggle, fromUnitToggle,
        v2FaderToggle;
    std::unique_ptr<juce::Label> v2NoteLabel;
    std::unique_ptr<LegendLabel> giantLegend;

    /** Fader k (0..17): channels 1 to 16, main L, main R. */
    VorlSlider& fader (int k);

    /** Lamp i (0..16): channels 1 to 16, the master. */
    VorlButton& lamp (int i);

private:
    hid::Slot readerSlot () const override { return isPrimary ? hid::Slot::mavnPrimary : hid::Slot::mavnSecondary; }
    void layOut (bool large) override;
    void showForRun () override;
    bool paintsPanel () const override { return !graphicsAcceleration; } // the overlay draws its own panel

    void sendArmedPackets (PacketReader& r);
    void showFaders (const mavn::FaderPlan& plan);
    void showCompletion (bool allMatch, int stateReportCount);
    void showLamps (const CMavn& m);
    void showDirectOuts (const CMavn& m);
    void setToggle (VorlTextButton& b, bool on);
    void showView (bool fromStore);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorlMavnEdit)
};
