#pragma once

// The Zund summing and monitoring unit's editor: 39 display-only pots (pan
// and level of sixteen channels, seven masters), 42 switch indicators, 13
// LEDs of which four show the monitor source, and the big knob naming the
// first pot off its stored value. One editor serves the Primary and the
// Secondary Zund: `isPrimary` chooses the pair reader. The recall run is the
// frame's; the Zund's rules are in ZundRules.h and ZundRun.h, its positions
// in ZundLayout.h.
//
// The Zund editor is bound to an entry by the main component itself (it sets
// isPrimary, bigKnobIndex, forceRefresh, settingsResent, recallReported and
// storedModel, hides the legend and runs one tick); Stop does the same steps.

#include "editors/VorlEditorFrame.h"
#include "editors/layout/ZundLayout.h"

#include <array>
#include <memory>

class CZund;
class VorlButton;
class VorlRotary;
class VorlButtonSmallLnF;
class VorlButtonLargeLnF;
class VorlButtonSmallLedLnF;
class VorlButtonLargeLedLnF;
class RoundPotLookSet;

class VorlZundEdit : public VorlEditorFrame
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

    /** The big knob's look for the pot's colour in the size of the editor's
        width, and the overlay's style; nothing outside 0..38. */
    void setBigKnobLnF (int potIndex);

    /** Places every control for the small layout. */
    void setSmall ();

    /** sizeLarge (1001) or sizeSmall (2002); any other code changes nothing. */
    void handleSizeChange (int sizeCode) override;

    /** One update tick. */
    void handleUpdateZund ();
    void handleUpdate () override { handleUpdateZund (); }

    /** Toolbar buttons go to the frame; an indicator cannot be switched on by
        a click. */
    void buttonClicked (juce::Button*) override;

    /** Non-zero: the Primary Zund's pair reader, else the Secondary's. */

    /** The current run has sent the stored settings once more on its first tick. */
    bool settingsResent = false;
    bool recallReported = false;

    CZund* storedModel = nullptr;

    /** The loaded store is about to go: forget the models bound to the unit. */
    void releaseModels () override { storedModel = nullptr; }

    std::array<VorlRotary*, zund::potCount> knobs {};
    std::array<VorlButton*, zund::indicatorCount> switchIndicators {};
    std::array<std::unique_ptr<VorlButton>, zund::ledCount> leds;
    std::unique_ptr<VorlRotary> bigKnob;
    std::unique_ptr<juce::Label> giantLegend;

private:
    hid::Slot readerSlot () const override
    {
        return isPrimary != 0 ? hid::Slot::zundPrimary : hid::Slot::zundSecondary;
    }
    bool modelsBound () override;
    void rebindStored () override;
    void sendSettings (PacketReader& r) override;
    void afterStop () override;
    void showForRun () override;

    /** The reset steps after a stop (the main component does them itself
        when an entry is chosen). */
    void reset () override;

    /** The live model of the current entry, looked up afresh (checked cast). */
    CZund* currentLive () const;

    void layOut (const zund::Layout& l, bool large);
    void showIdle (const CZund& stored);
    void showRun (PacketReader& r, int stateReportCount, const CZund& stored, const CZund& live);

    std::unique_ptr<RoundPotLookSet> potLooks;
    std::unique_ptr<VorlButtonSmallLnF> switchLookSmall;
    std::unique_ptr<VorlButtonLargeLnF> switchLookLarge;
    std::unique_ptr<VorlButtonSmallLedLnF> ledLookSmall;
    std::unique_ptr<VorlButtonLargeLedLnF> ledLookLarge;
    std::array<std::unique_ptr<VorlRotary>, zund::potCount> potKnobs;
    std::array<std::unique_ptr<VorlButton>, zund::indicatorCount> indicators;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorlZundEdit)
};
