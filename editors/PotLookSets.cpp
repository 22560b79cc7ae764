/*
 * Builds and owns the knob look-and-feel objects used for pots: a group of four, one per size, for
 * each of three round pot colours and for each Drov control. look() maps a colour or control plus
 * a size to one of these objects, returning null for an index outside its table. The objects live
 * as long as the set that holds them.
 */
#include "editors/PotLookSets.h"

namespace
{
using orvane::knobs::LookSize;

// The template order small, large, huge small, huge large is the order the array holds.
template <class Small, class Large, class HugeSmall, class HugeLarge>
std::array<std::unique_ptr<PictureKnobLook>, 4> four ()
{
    return { std::make_unique<Small> (), std::make_unique<Large> (), std::make_unique<HugeSmall> (),
             std::make_unique<HugeLarge> () };
}

// Colours are stored relative to potstyle::blue, so blue is slot 0.
int slotOf (int colour) { return colour - potstyle::blue; }
} // namespace

RoundPotLookSet::RoundPotLookSet ()
{
    looks[(size_t)slotOf (potstyle::blue)]
        = four<BlueKnobSmallLnF, BlueKnobLargeLnF, BlueKnobHugeSmallLnF, BlueKnobHugeLargeLnF> ();
    looks[(size_t)slotOf (potstyle::red)]
        = four<RedKnobSmallLnF, RedKnobLargeLnF, RedKnobHugeSmallLnF, RedKnobHugeLargeLnF> ();
    looks[(size_t)slotOf (potstyle::grey)]
        = four<GreyKnobSmallLnF, GreyKnobLargeLnF, GreyKnobHugeSmallLnF, GreyKnobHugeLargeLnF> ();
}

PictureKnobLook* RoundPotLookSet::look (int colour, LookSize size) const
{
    const int slot = slotOf (colour);
    // Any colour whose slot falls outside the table gives null.
    return slot >= 0 && slot < (int)looks.size () ? in (looks[(size_t)slot], size) : nullptr;
}

DrovLookSet::DrovLookSet ()
{
    using orvane::knobs::DrovControl;
    // Each control's enum value is its index in looks.
    const auto set = [this] (DrovControl control, Four fourLooks) { looks[(size_t)control] = std::move (fourLooks); };
    set (DrovControl::limitLevel,
         four<VorlKnobLimitLevel_S_LnF, VorlKnobLimitLevel_L_LnF, VorlKnobLimitLevel_SH_LnF,
              VorlKnobLimitLevel_LH_LnF> ());
    set (DrovControl::limitRecovery,
         four<VorlKnobLimitRecovery_S_LnF, VorlKnobLimitRecovery_L_LnF, VorlKnobLimitRecovery_SH_LnF,
              VorlKnobLimitRecovery_LH_LnF> ());
    set (DrovControl::compressRatio,
         four<VorlKnobCompressRatio_S_LnF, VorlKnobCompressRatio_L_LnF, VorlKnobCompressRatio_SH_LnF,
              VorlKnobCompressRatio_LH_LnF> ());
    set (DrovControl::compressThreshold,
         four<VorlKnobCompressThreshold_S_LnF, VorlKnobCompressThreshold_L_LnF, VorlKnobCompressThreshold_SH_LnF,
              VorlKnobCompressThreshold_LH_LnF> ());
    set (DrovControl::gainMakeup,
         four<VorlKnobGainMakeup_S_LnF, VorlKnobGainMakeup_L_LnF, VorlKnobGainMakeup_SH_LnF,
              VorlKnobGainMakeup_LH_LnF> ());
    set (DrovControl::compressRecovery,
         four<VorlKnobCompressRecovery_S_LnF, VorlKnobCompressRecovery_L_LnF, VorlKnobCompressRecovery_SH_LnF,
              VorlKnobCompressRecovery_LH_LnF> ());
    set (DrovControl::potMeter,
         four<VorlKnobPotMeter_S_LnF, VorlKnobPotMeter_L_LnF, VorlKnobPotMeter_SH_LnF, VorlKnobPotMeter_LH_LnF> ());
    set (DrovControl::fastAttack,
         four<VorlKnobFastAttack_S_LnF, VorlKnobFastAttack_L_LnF, VorlKnobFastAttack_SH_LnF,
              VorlKnobFastAttack_LH_LnF> ());
}

PictureKnobLook* DrovLookSet::look (int control, LookSize size) const
{
    // Any control outside the table gives null.
    return control >= 0 && control < (int)looks.size () ? in (looks[(size_t)control], size) : nullptr;
}
