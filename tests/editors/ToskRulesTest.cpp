// The Tosk's tick decisions as plain code: legends and look families by
// knob index (with the indexes outside the table), the one-step tolerance,
// which flags hold up a run and which do not.

#include "editors/recall/ToskRun.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
using namespace tosk;

struct LegendCase
{
    const char* name;
    int knobIndex;
    const char* legend;
    Family family;
    // Expected from overlayStyleOf applied to the family, so rows of one family must agree: every
    // grey row here has 4, every red row 3 and every blue row 2.
    int overlayStyle;
};

class ToskLegend : public ::testing::TestWithParam<LegendCase>
{
};

TEST_P (ToskLegend, EachKnobIndexHasItsLegendFamilyAndOverlayStyle)
{
    const auto& c = GetParam ();
    EXPECT_STREQ (legendOf (c.knobIndex), c.legend);
    EXPECT_EQ (familyOf (c.knobIndex), c.family);
    // The style is looked up through familyOf rather than c.family, so a wrong family fails both
    // this line and the one above.
    EXPECT_EQ (overlayStyleOf (familyOf (c.knobIndex)), c.overlayStyle);
}

INSTANTIATE_TEST_SUITE_P (Legends, ToskLegend,
                          ::testing::Values (LegendCase { "noPot", -1, "UNIT RESET", Family::grey, 4 },
                                             LegendCase { "belowNoPot", -2, "????", Family::grey, 4 },
                                             LegendCase { "pastTheLast", 22, "????", Family::grey, 4 },
                                             LegendCase { "inputGain", 0, "I/P GAIN", Family::red, 3 },
                                             LegendCase { "hiPass", 1, "HI PASS", Family::blue, 2 },
                                             LegendCase { "gateThreshold", 4, "THRESHOLD", Family::red, 3 },
                                             LegendCase { "compThreshold", 8, "THRESHOLD", Family::red, 3 },
                                             LegendCase { "gateRelease", 6, "RELEASE", Family::grey, 4 },
                                             LegendCase { "compRelease", 10, "RELEASE", Family::grey, 4 },
                                             LegendCase { "lf", 11, "LF", Family::blue, 2 },
                                             LegendCase { "lmf", 13, "LMF", Family::blue, 2 },
                                             LegendCase { "hmf", 16, "HMF HZ", Family::blue, 2 },
                                             LegendCase { "hiMidQ", 18, "HI MID Q", Family::grey, 4 },
                                             LegendCase { "hf", 19, "HF HZ", Family::blue, 2 },
                                             LegendCase { "hfGain", 20, "HF GAIN", Family::red, 3 },
                                             LegendCase { "outputGain", 21, "O/P GAIN", Family::red, 3 }),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST (ToskLegend, TheFamiliesAreTheRedBlueAndGreyBitSets)
{
    // Bit k of each mask decides knob k; the red mask is tested first, so a bit set in both masks
    // would make the knob red.
    for (int k = 0; k < potCount; ++k)
    {
        // For example, knob 1: 0x325119 ends in binary 1001, so bit 1 is clear, while 0x92A26 ends
        // in 0110 with bit 1 set, giving blue, as the hiPass row expects.
        const Family expected = ((0x325119 >> k) & 1) ? Family::red
            : ((0x92A26 >> k) & 1)                    ? Family::blue
                                                      : Family::grey;
        EXPECT_EQ (familyOf (k), expected) << "knob " << k;
    }
}

struct PotCase
{
    const char* name;
    int stored, live;
    bool matches;
};

class ToskPotTolerance : public ::testing::TestWithParam<PotCase>
{
};

TEST_P (ToskPotTolerance, APotMatchesWithinOneStep)
{
    const auto& c = GetParam ();
    CTosk stored, live;
    stored.Ratio = (juce::uint8)c.stored;
    // Copying the whole model first leaves Ratio as the only difference, so the result can only be
    // -1 or Ratio's pot index, 5.
    live = stored;
    live.Ratio = (juce::uint8)c.live;
    // A difference of at most one step matches: 100 against 101 or 99 gives -1, and 100 against
    // 102 gives 5. The ends 0 and 255 are 255 apart with no wrap-around, so they mismatch both
    // ways.
    EXPECT_EQ (firstMismatch (potValues (stored), potValues (live)), c.matches ? -1 : 5);
}

INSTANTIATE_TEST_SUITE_P (Pots, ToskPotTolerance,
                          ::testing::Values (PotCase { "same", 100, 100, true }, PotCase { "oneUp", 100, 101, true },
                                             PotCase { "oneDown", 100, 99, true }, PotCase { "twoUp", 100, 102, false },
                                             PotCase { "twoDown", 100, 98, false },
                                             PotCase { "bottomAgainstTop", 0, 255, false },
                                             PotCase { "topAgainstBottom", 255, 0, false }),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST (ToskPotTolerance, TheLowestMismatchingIndexIsNamed)
{
    CTosk stored, live;
    live = stored;
    // HFGain changes before HPF, yet the expected result is 1 rather than 20: firstMismatch
    // reports the lowest differing pot index, whichever field changed first.
    live.HFGain = (juce::uint8) (stored.HFGain + 5);
    live.HPF = (juce::uint8) (stored.HPF + 5);
    EXPECT_EQ (firstMismatch (potValues (stored), potValues (live)), 1);
}

// A pointer to a juce::uint8 member lets one test body cover every switch; holdsUp says whether a
// difference in that flag makes switchesMatch fail.
struct FlagCase
{
    const char* name;
    juce::uint8 CTosk::*field;
    bool holdsUp;
};

class ToskFlags : public ::testing::TestWithParam<FlagCase>
{
};

TEST_P (ToskFlags, ADifferingFlagHoldsUpTheRunUnlessItIsNotCompared)
{
    const auto& c = GetParam ();
    CTosk stored, live;
    live.*c.field = 1;
    // Setting only the live copy's flag to 1 must make switchesMatch false for compared flags and
    // true for the two order fields.
    EXPECT_EQ (switchesMatch (stored, live), !c.holdsUp);
    // Any non-zero byte is on: a store file's 7 agrees with the unit's 1.
    stored.*c.field = 7;
    EXPECT_TRUE (switchesMatch (stored, live));
}

// Twenty-seven rows are compared flags, the number the LED and indicator tables are counted
// against below; only Proc_Ord_1 and Proc_Ord_3 are expected not to hold up a run.
INSTANTIATE_TEST_SUITE_P (
    Flags, ToskFlags,
    ::testing::Values (
        FlagCase { "line", &CTosk::m_SwLine, true }, FlagCase { "mic", &CTosk::m_SwMic, true },
        FlagCase { "di", &CTosk::m_SwDI, true }, FlagCase { "fourthInput", &CTosk::m_SwNone, true },
        FlagCase { "lowPass", &CTosk::m_SwLPFilter, true }, FlagCase { "hardKnee", &CTosk::m_SwHardKnee, true },
        FlagCase { "link", &CTosk::m_SwThreshLink, true }, FlagCase { "ratioFast", &CTosk::m_SwFastRatio, true },
        FlagCase { "autoRelease", &CTosk::m_SwAutoRelease, true },
        FlagCase { "lfShelf", &CTosk::m_SwLfGainShelf, true }, FlagCase { "hfShelf", &CTosk::m_SwHfGainShelf, true },
        FlagCase { "hiPass", &CTosk::m_SwHLPFilter, true }, FlagCase { "expander", &CTosk::m_SwExpander, true },
        FlagCase { "key", &CTosk::m_SwThreshKey, true }, FlagCase { "rangeFast", &CTosk::m_SwFastRange, true },
        FlagCase { "invert", &CTosk::m_SwInvRelease, true }, FlagCase { "lfHiQ", &CTosk::m_SwLfHiQ, true },
        FlagCase { "hfHiQ", &CTosk::m_SwHfHiQ, true }, FlagCase { "inputToMeter", &CTosk::m_SwIpToMeter, true },
        FlagCase { "pad", &CTosk::m_SwPad, true }, FlagCase { "phantom", &CTosk::m_Sw_48V, true },
        FlagCase { "phase", &CTosk::m_SwPhase, true }, FlagCase { "filterToSideChain", &CTosk::m_Filt2SC, true },
        FlagCase { "dynamics", &CTosk::m_SwDynamics, true }, FlagCase { "insert", &CTosk::m_SwInsert, true },
        FlagCase { "eq", &CTosk::m_SwEQ, true }, FlagCase { "eqToSideChain", &CTosk::m_SwEqToSideChain, true },
        FlagCase { "orderFirst", &CTosk::Proc_Ord_1, false }, FlagCase { "orderLast", &CTosk::Proc_Ord_3, false }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (ToskFlags, EveryLedAndIndicatorOfTheTablesIsOnThePanel)
{
    // Counts the entries of both tables together, so adding a flag to either table changes the
    // expected total.
    int compared = 0;
    for (const auto& l : ledFlags)
    {
        EXPECT_GE (l.led, 0);
        EXPECT_LT (l.led, ledCount);
        ++compared;
    }
    for (const auto& s : switchFlags)
    {
        // No switch entry may drive indicator 6 or 9; the bound below keeps every other indicator
        // on the panel.
        EXPECT_NE (s.indicator, 6);
        EXPECT_NE (s.indicator, 9);
        EXPECT_LT (s.indicator, switchCount);
        ++compared;
    }
    EXPECT_EQ (compared, 28); // 27 flags, one of them on two LEDs
}

TEST (ToskDecode, TheFirstReadingIsTakenUnblendedAndLaterOnesBlended)
{
    // stored is the expected snapshot, source encodes the register image a unit would return, and
    // live receives the decoded reading.
    CTosk stored, source, live;
    stored.Level = 200;
    stored.m_SwLine = 1; // input code 0, as a unit reports it
    source = stored;
    RegisterImage image {};
    source.toRegisterImage (image);

    // Passing true takes the reading as it is, so live.Level becomes exactly 200 and nothing
    // mismatches.
    auto r = decodeAndCompare (live, stored, image, true);
    EXPECT_EQ (live.Level, 200);
    EXPECT_EQ (r.firstMismatch, -1);
    EXPECT_TRUE (r.switchesMatch);

    source.Level = 80;
    source.m_SwPhase = 1;
    source.toRegisterImage (image);
    // Passing false blends the new reading into the 200 that the first call left in live, so the
    // two calls must run in this order.
    r = decodeAndCompare (live, stored, image, false);
    // Five parts new reading to one part previous, in integer arithmetic: (5 × 80 + 200) / 6 = 600
    // / 6 = 100.
    EXPECT_EQ (live.Level, (5 * 80 + 200) / 6);
    // Index 21 is the O/P GAIN pot in the legend table, and 100 against the stored 200 is far
    // beyond one step; the phase flag set on the source makes the switches differ too.
    EXPECT_EQ (r.firstMismatch, 21);
    EXPECT_FALSE (r.switchesMatch);
}
} // namespace
