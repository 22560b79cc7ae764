#pragma once

// The Tosk channel strip's editor: its 22 pots as display-only knobs over the
// front panel, its 44 LEDs and ten switch indicators (with the fixed bolt
// indicator), the big knob naming the first pot off its stored value, and
// the legend above it. The recall run itself is the frame's
// (VorlEditorFrame); the Tosk's rules are in ToskRun.h, its positions in
// ToskLayout.h.

#include "editors/VorlEditorFrame.h"
#include "editors/layout/ToskLayout.h"

#include <array>
#include <memory>

class CTosk;
class VorlButton;
class VorlRotary;
class VorlButtonSmallLnF;
class VorlButtonLargeLnF;
class VorlButtonSmallLedLnF;
class VorlButtonLargeLedLnF;
class PictureKnobLook;

class VorlToskEdit : public VorlEditorFrame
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
    void setBigKnobLnF (int knobIndex);

    /** The pot knob's look of one layout (knob index 0..21). */
    void setLargeKnobLnF (int knobIndex);
    void setSmallKnobLnF (int knobIndex);

    /** Lays the editor out for sizeLarge (1001) or sizeSmall (2002); any
        other code only repaints. */
    void handleSizeChange (int sizeCode) override;

    /** One update tick (the main component's editor timer, and reset). */
    void handleUpdateTosk ();
    void handleUpdate () override { handleUpdateTosk (); }

    /** The LEDs and switch indicators; true when no compared flag of the
        live model differs from the stored one. */
    bool handleLedSwitches (CTosk* live);

    /** Binds the editor to the current rack entry and shows it idle. */
    void reset () override;

    CTosk* storedModel = nullptr;

    /** The loaded store is about to go: forget the models bound to the unit. */
    void releaseModels () override { storedModel = nullptr; }
    bool recallReported = false;

    std::array<VorlRotary*, tosk::potCount> knobs {};
    std::unique_ptr<VorlRotary> bigKnob;
    std::unique_ptr<juce::Label> legendLabel;
    std::array<std::unique_ptr<VorlButton>, tosk::ledCount> leds;
    std::array<std::unique_ptr<VorlButton>, tosk::switchCount> switchIndicators;
    std::unique_ptr<VorlButton> boltIndicator;

    /** The pot looks by family (red, blue, grey) and size (small, large,
        hugeSmall, hugeLarge). */
    std::array<std::array<std::unique_ptr<PictureKnobLook>, 4>, 3> looks;

private:
    bool modelsBound () override;
    void rebindStored () override;
    void sendSettings (PacketReader& r) override;
    void afterStop () override;
    void showForRun () override;

    /** The entry's models with checked casts; null when missing or of
        another type. */
    CTosk* liveTosk ();
    bool bindStored ();

    PictureKnobLook* lookOf (int knobIndex, int size) const;
    void showIdlePots ();
    void showRunPots (const CTosk& live);

    std::array<std::unique_ptr<VorlRotary>, tosk::potCount> potKnobs;
    std::unique_ptr<VorlButtonSmallLnF> switchLookSmall;
    std::unique_ptr<VorlButtonLargeLnF> switchLookLarge;
    std::unique_ptr<VorlButtonSmallLedLnF> ledLookSmall;
    std::unique_ptr<VorlButtonLargeLedLnF> ledLookLarge;

    /** The settings packet is built here, not in the reader's buffer. */
    std::array<juce::uint8, 32> settingsPacket {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorlToskEdit)
};
