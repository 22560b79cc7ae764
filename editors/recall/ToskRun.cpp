/*
 * Maps the CTosk model's switch bytes to named flags, gives each knob index its legend and colour
 * family, reads pot values, and runs one decode-and-compare step per recall tick. switchesMatch
 * walks the header's LED and switch indicator tables and compares each flag through flagOf.
 * decodeAndCompare first decodes a register image into the live model, then compares its pot table
 * and flags against the stored model.
 */
#include "editors/recall/ToskRun.h"

#include "editors/recall/RecallRun.h"

namespace tosk
{
bool flagOf (const CTosk& m, Flag flag) noexcept
{
    // Each enumerator reads exactly one member byte, and a non-zero byte counts as on.
    switch (flag)
    {
        case Flag::line:
            return m.m_SwLine != 0;
        case Flag::mic:
            return m.m_SwMic != 0;
        case Flag::di:
            return m.m_SwDI != 0;
        case Flag::dig:
            // The dig flag is read from m_SwNone.
            return m.m_SwNone != 0;
        case Flag::lpf:
            return m.m_SwLPFilter != 0;
        case Flag::hardKnee:
            return m.m_SwHardKnee != 0;
        case Flag::link:
            return m.m_SwThreshLink != 0;
        case Flag::ratioFast:
            return m.m_SwFastRatio != 0;
        case Flag::autoRelease:
            return m.m_SwAutoRelease != 0;
        case Flag::lfShelf:
            return m.m_SwLfGainShelf != 0;
        case Flag::hfShelf:
            return m.m_SwHfGainShelf != 0;
        case Flag::hpf:
            return m.m_SwHLPFilter != 0;
        case Flag::expander:
            return m.m_SwExpander != 0;
        case Flag::key:
            return m.m_SwThreshKey != 0;
        case Flag::rangeFast:
            return m.m_SwFastRange != 0;
        case Flag::invert:
            return m.m_SwInvRelease != 0;
        case Flag::lfHiQ:
            return m.m_SwLfHiQ != 0;
        case Flag::hfHiQ:
            return m.m_SwHfHiQ != 0;
        case Flag::ipToMeter:
            return m.m_SwIpToMeter != 0;
        case Flag::pad:
            return m.m_SwPad != 0;
        case Flag::v48:
            return m.m_Sw_48V != 0;
        case Flag::phase:
            return m.m_SwPhase != 0;
        case Flag::filterToSC:
            return m.m_Filt2SC != 0;
        case Flag::dynamics:
            return m.m_SwDynamics != 0;
        case Flag::insert:
            return m.m_SwInsert != 0;
        case Flag::eq:
            return m.m_SwEQ != 0;
        case Flag::eqToSC:
            return m.m_SwEqToSideChain != 0;
    }
    // Reached only for a Flag value outside the enumerators, such as one cast from an integer,
    // which reads as off.
    return false;
}

const char* legendOf (int knobIndex) noexcept { return recall::legendOf (potPanel, knobIndex); }

Family familyOf (int knobIndex) noexcept
{
    // Index -1 (no pot named) and any other out-of-range index fall back to grey instead of
    // indexing pots.
    return knobIndex >= 0 && knobIndex < potCount ? pots[knobIndex].family : Family::grey;
}

int overlayStyleOf (Family family) noexcept { return colourOf (family); }

PotValues potValues (const CTosk& model) noexcept
{
    return recall::tableOf<juce::uint8, potCount> ([&model] (int k) { return model.getKnobValue (k); });
}

int firstMismatch (const PotValues& stored, const PotValues& live) noexcept
{
    // A pot passes when it is within one step: stored 100 against live 101 matches, against 102 it
    // does not, and that k is returned.
    for (int k = 0; k < potCount; ++k)
        if (!potMatches (stored[(size_t)k], live[(size_t)k]))
            return k;
    return -1;
}

bool switchesMatch (const CTosk& stored, const CTosk& live) noexcept
{
    // Any disagreement returns false at once. ipToMeter appears twice in ledFlags, so it is simply
    // checked twice.
    for (const auto& l : ledFlags)
        if (flagOf (stored, l.flag) != flagOf (live, l.flag))
            return false;
    for (const auto& s : switchFlags)
        if (flagOf (stored, s.flag) != flagOf (live, s.flag))
            return false;
    return true;
}

TickResult decodeAndCompare (CTosk& live, const CTosk& stored, const RegisterImage& image, bool firstReading)
{
    // m_Smooth is set before fromXilinx decodes the image; it is false only on the run's first
    // reading.
    live.m_Smooth = !firstReading;
    live.fromXilinx (image);
    // Both pot tables are built after the decode, so live reflects this image; firstMismatch is -1
    // when every pot matches.
    return { firstMismatch (potValues (stored), potValues (live)), switchesMatch (stored, live) };
}
} // namespace tosk
