// The Pilo's and the Zund's comparisons as plain code: which pots and
// switches a tick shows, which pot the big knob names, when a run may
// complete, the legends and colours by index, and the Pilo's channel copy.

#include "editors/recall/PiloRun.h"
#include "editors/recall/ZundRun.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace
{
// ---- Pilo comparison -------------------------------------------------------------

CPilo piloBase ()
{
    CPilo m;
    // Knob k gets 40 + 7k, so the pots run 40, 47, … 215 at k = 25. All values are distinct and
    // far from 0 and 255, so the cases' +1, −1 and +2 stay inside juce::uint8 without wrapping.
    for (int k = 0; k < 26; ++k)
        *m.knobField (k) = (juce::uint8) (40 + 7 * k);
    // Both models start with these two switches on, so a case that flips one switch in only one
    // model makes exactly that switch differ.
    m.CH1_EQ_On = 1;
    m.CH2_Lo_Pass_On = 1;
    return m;
}

// One comparison case. Both models start as piloBase and then pass through change. forced is
// handed to pilo::compare. firstMismatch is the expected lowest differing pot, or −1 when none
// differs. The two lists hold the expected shown indices in ascending order.
struct PiloCase
{
    const char* name;
    std::function<void (CPilo& stored, CPilo& live)> change;
    bool forced;
    int firstMismatch;
    std::vector<int> potsShown;
    std::vector<int> switchesShown;
    bool allMatch;
};

class PiloCompare : public ::testing::TestWithParam<PiloCase>
{
};

TEST_P (PiloCompare, ShowsWhatDiffersAndNamesTheLowestPot)
{
    const auto& c = GetParam ();
    CPilo stored = piloBase (), live = piloBase ();
    // The edit runs after the two models are equal, so every difference the comparison finds comes
    // from this case.
    c.change (stored, live);
    const auto r = pilo::compare (stored, live, c.forced);

    EXPECT_EQ (r.firstMismatch, c.firstMismatch);
    EXPECT_EQ (r.allMatch (), c.allMatch);
    std::vector<int> pots, switches;
    // Indices are gathered in ascending order, so they can be checked against the sorted lists in
    // the case.
    for (int k = 0; k < pilo::potCount; ++k)
        if (r.potShown[(size_t)k])
            pots.push_back (k);
    for (int i = 0; i < pilo::switchCount; ++i)
        if (r.switchShown[(size_t)i])
            switches.push_back (i);
    EXPECT_EQ (pots, c.potsShown);
    EXPECT_EQ (switches, c.switchesShown);
}

// The forced case expects exactly these fourteen switch indicators, 0 to 13, to be shown.
std::vector<int> allSwitches () { return { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 }; }

// A difference of one either way is expected to count as agreement. A difference of two on
// CH1_LF_Gain shows pot 4. firstMismatch follows pots only, so a differing switch leaves it at −1.
// A forced tick shows every switch and breaks allMatch with no real difference. A stored flag of 2
// agrees with a live 1, so any nonzero flag counts as on.
INSTANTIATE_TEST_SUITE_P (
    Pilo, PiloCompare,
    ::testing::Values (
        PiloCase { "everythingAgrees", [] (CPilo&, CPilo&) {}, false, -1, {}, {}, true },
        PiloCase { "potOneAbove",
                   [] (CPilo& s, CPilo& l) { l.CH1_LF_Gain = (juce::uint8) (s.CH1_LF_Gain + 1); },
                   false,
                   -1,
                   {},
                   {},
                   true },
        PiloCase { "potOneBelow",
                   [] (CPilo& s, CPilo& l) { l.CH2_HF_Gain = (juce::uint8) (s.CH2_HF_Gain - 1); },
                   false,
                   -1,
                   {},
                   {},
                   true },
        PiloCase { "potTwoAway",
                   [] (CPilo& s, CPilo& l) { l.CH1_LF_Gain = (juce::uint8) (s.CH1_LF_Gain + 2); },
                   false,
                   4,
                   { 4 },
                   {},
                   false },
        PiloCase { "storedZeroLive255",
                   [] (CPilo& s, CPilo& l)
                   {
                       // CH1_InputTrim is pot 0. The two ends of the byte range are expected to
                       // differ, not to be taken as neighbours one step apart.
                       s.CH1_InputTrim = 0;
                       l.CH1_InputTrim = 255;
                   },
                   false,
                   0,
                   { 0 },
                   {},
                   false },
        PiloCase { "stored255LiveZero",
                   [] (CPilo& s, CPilo& l)
                   {
                       // CH2_HF_Gain is the last pot, 25, which checks the top end of the index
                       // range.
                       s.CH2_HF_Gain = 255;
                       l.CH2_HF_Gain = 0;
                   },
                   false,
                   25,
                   { 25 },
                   {},
                   false },
        PiloCase { "lowestOfSeveralIsNamed",
                   [] (CPilo&, CPilo& l)
                   {
                       // CH2_LMF_Q is pot 20 and CH1_LF_Hz is pot 3. Both are shown, but the lower
                       // index, 3, is the one named.
                       l.CH2_LMF_Q = 200;
                       l.CH1_LF_Hz = 30;
                   },
                   false,
                   3,
                   { 3, 20 },
                   {},
                   false },
        PiloCase { "aSwitchDiffers", [] (CPilo&, CPilo& l) { l.CH2_Lf_Q_On = 1; }, false, -1, {}, { 10 }, false },
        PiloCase { "channelOneEqOff", [] (CPilo&, CPilo& l) { l.CH1_EQ_On = 0; }, false, -1, {}, { 0 }, false },
        PiloCase { "forcedTickShowsEveryIndicator", [] (CPilo&, CPilo&) {}, true, -1, {}, allSwitches (), false },
        PiloCase { "aStoredFlagOfTwoIsOn", [] (CPilo& s, CPilo&) { s.CH1_EQ_On = 2; }, false, -1, {}, {}, true }),
    [] (const auto& info) { return std::string (info.param.name); });

struct LegendCase
{
    const char* name;
    int index;
    const char* legend;
};

class PiloLegend : public ::testing::TestWithParam<LegendCase>
{
};

// Wrapping the result in juce::String makes EXPECT_EQ compare text, whatever character type
// legendFor returns.
TEST_P (PiloLegend, ByKnobIndex) { EXPECT_EQ (juce::String (pilo::legendFor (GetParam ().index)), GetParam ().legend); }

// The legend of pot 22 is expected in mixed case, unlike its channel-one twin at 9, so the strings
// must match exactly.
INSTANTIATE_TEST_SUITE_P (Pilo, PiloLegend,
                          ::testing::Values (LegendCase { "none", -1, "UNIT RESET" },
                                             LegendCase { "first", 0, "CH1 INPUT TRIM" },
                                             LegendCase { "channelOneHighMidHz", 9, "CH1 HI MID HZ" },
                                             LegendCase { "channelTwoHighMidHzMixedCase", 22, "CH2 HI Mid Hz" },
                                             LegendCase { "last", 25, "CH2 HI GAIN" },
                                             LegendCase { "pastTheEnd", 26, "????" },
                                             LegendCase { "belowNone", -2, "????" }),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST (PiloColours, FrequencyPotsBlueGainAndTrimRedQGreyAndNothingOutsideTheMasks)
{
    const int blue = potstyle::blue, red = potstyle::red, grey = potstyle::grey;
    // Channel one's 13 colours repeat for channel two, so pots k and k + 13 share a colour; for
    // example, 4 and 17 are both red.
    const int expected[26] = { red, blue, blue, blue, red, blue, red, grey, grey, blue, red, blue, red,
                               red, blue, blue, blue, red, blue, red, grey, grey, blue, red, blue, red };
    for (int k = 0; k < 26; ++k)
        EXPECT_EQ (pilo::styleOf (k), expected[k]) << "knob " << k;
    // Indices past either end fall back to grey.
    EXPECT_EQ (pilo::styleOf (26), grey);
    EXPECT_EQ (pilo::styleOf (-1), grey);
}

// ---- Pilo channel copy -------------------------------------------------------------

struct CopyCase
{
    // The channel copied from, 0 or 1; the target is 1 − from.
    const char* name;
    int from;
};

class PiloCopy : public ::testing::TestWithParam<CopyCase>
{
};

TEST_P (PiloCopy, EveryFieldOfTheSourceChannelByNameTheSourceUnchanged)
{
    const int from = GetParam ().from, to = 1 - from;
    CPilo m = piloBase ();
    // The filters are set to different values in each channel so a copy is visible. They are
    // checked by name at the end, apart from the pot and switch lists.
    m.CH1_Hi_Pass = 33; // high-pass and low-pass apart, in both channels
    m.CH1_LoPass = 210;
    m.CH2_Hi_Pass = 150;
    m.CH2_LoPass = 60;
    // One switch is turned on in each channel, so the switch copy has something to carry in both
    // directions.
    m.CH1_Hf_Q_On = 1;
    m.CH2_LF_Shelf_On = 1;
    const CPilo before = m;
    pilo::copyChannel (m, from);

    // The flat lists hold channel c's pots at 13c to 13c + 12 and its switches at 7c to 7c + 6.
    // For from = 1, pot k of channel two, at 13 + k, must land at k.
    const auto pots = pilo::potValues (m), potsBefore = pilo::potValues (before);
    const auto sw = pilo::switchValues (m), swBefore = pilo::switchValues (before);
    for (int k = 0; k < 13; ++k)
    {
        // The target now holds the source's old value.
        EXPECT_EQ (pots[(size_t)(13 * to + k)], potsBefore[(size_t)(13 * from + k)]) << "pot " << k;
        // The source channel itself is unchanged.
        EXPECT_EQ (pots[(size_t)(13 * from + k)], potsBefore[(size_t)(13 * from + k)]) << "pot " << k;
    }
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_EQ (sw[(size_t)(7 * to + i)], swBefore[(size_t)(7 * from + i)]) << "switch " << i;
        EXPECT_EQ (sw[(size_t)(7 * from + i)], swBefore[(size_t)(7 * from + i)]) << "switch " << i;
    }
    // The target's filters take the source's. From channel one, CH2_Hi_Pass becomes 33 and
    // CH2_LoPass becomes 210.
    EXPECT_EQ (from == 0 ? m.CH2_Hi_Pass : m.CH1_Hi_Pass, from == 0 ? 33 : 150);
    EXPECT_EQ (from == 0 ? m.CH2_LoPass : m.CH1_LoPass, from == 0 ? 210 : 60);
}

INSTANTIATE_TEST_SUITE_P (Pilo, PiloCopy,
                          ::testing::Values (CopyCase { "channelOneToTwo", 0 }, CopyCase { "channelTwoToOne", 1 }),
                          [] (const auto& info) { return std::string (info.param.name); });

// Channel numbers other than 0 and 1 leave every pot as it was; only pots are checked here.
TEST (PiloCopy, AnotherChannelNumberChangesNothing)
{
    CPilo m = piloBase ();
    const auto before = pilo::potValues (m);
    pilo::copyChannel (m, 2);
    pilo::copyChannel (m, -1);
    EXPECT_EQ (pilo::potValues (m), before);
}

// ---- Zund comparison -------------------------------------------------------------

CZund zundBase ()
{
    CZund m;
    // Pans get 60 + 5k (60 to 135) and levels get 100 + 6k (100 to 190), all distinct. The master
    // pots below run 70 to 130 in steps of ten.
    for (int k = 0; k < 16; ++k)
    {
        m.channels[(size_t)k].Pan = (juce::uint8) (60 + 5 * k);
        m.channels[(size_t)k].Level = (juce::uint8) (100 + 6 * k);
    }
    m.PotCue1_14 = 70;
    m.PotHP = 80;
    m.Pot2TR = 90;
    m.PotIMR = 100;
    m.PotMix = 110;
    m.PotWidth = 120;
    m.PotMon = 130;
    // Main mix monitoring is on in both models, so a case that changes the monitor source differs
    // only where it edits.
    m.Monitor_Main_Mix_On = 1;
    return m;
}

// firstMismatch is the lowest differing pot index: pans 0 to 15, levels 16 to 31, then the master
// pots from 32. shownFaces pairs one-to-one with indicatorsShown.
struct ZundCase
{
    const char* name;
    std::function<void (CZund& stored, CZund& live)> change;
    bool forced;
    int firstMismatch;
    std::vector<int> indicatorsShown;
    std::vector<int> shownFaces; // the live face of each shown indicator
    std::vector<int> ledsShown; // LedSum 0, Led2TR 1, Led12 2, LediMon 3
    bool allMatch;
};

class ZundCompare : public ::testing::TestWithParam<ZundCase>
{
};

TEST_P (ZundCompare, ShowsWhatDiffersInTheLiveModelsMode)
{
    const auto& c = GetParam ();
    CZund stored = zundBase (), live = zundBase ();
    c.change (stored, live);
    const auto r = zund::compare (stored, live, c.forced);

    EXPECT_EQ (r.firstMismatch, c.firstMismatch);
    EXPECT_EQ (r.allMatch (), c.allMatch);
    std::vector<int> shown, faces, leds;
    // Each shown indicator's face is collected alongside its index, so both lists keep the same
    // order.
    for (int i = 0; i < zund::comparedIndicators; ++i)
        if (r.indicatorShown[(size_t)i])
        {
            shown.push_back (i);
            faces.push_back (r.liveFaces[(size_t)i]);
        }
    for (int i = 0; i < zund::monitorLedCount; ++i)
        if (r.ledShown[(size_t)i])
            leds.push_back (i);
    EXPECT_EQ (shown, c.indicatorsShown);
    EXPECT_EQ (faces, c.shownFaces);
    EXPECT_EQ (leds, c.ledsShown);
}

// A pot one step away agrees. Cut or solo is compared according to the live model's selector.
// Sum/diff is compared only when the insert switch is on. Monitor LEDs are expected separately
// from indicators, and a forced tick shows all four LEDs with no difference.
INSTANTIATE_TEST_SUITE_P (
    Zund, ZundCompare,
    ::testing::Values (
        ZundCase { "everythingAgrees", [] (CZund&, CZund&) {}, false, -1, {}, {}, {}, true },
        ZundCase { "panBeforeLevel",
                   [] (CZund&, CZund& l)
                   {
                       // Level 1 is pot 16 and pan 3 is pot 2; the lower index, 2, is named.
                       l.channels[0].Level = 200; // level 1
                       l.channels[2].Pan = 20; // pan 3
                   },
                   false,
                   2,
                   {},
                   {},
                   {},
                   false },
        ZundCase { "levelBeforeMasters",
                   [] (CZund&, CZund& l)
                   {
                       // Cue is pot 32 and level 16 is pot 31, so the level is named.
                       l.PotCue1_14 = 200;
                       l.channels[15].Level = 20;
                   },
                   false,
                   31,
                   {},
                   {},
                   {},
                   false },
        ZundCase { "cueBeforeHp",
                   [] (CZund&, CZund& l)
                   {
                       // HP is pot 33 and cue pot 32, so cue is named.
                       l.PotHP = 200;
                       l.PotCue1_14 = 200;
                   },
                   false,
                   32,
                   {},
                   {},
                   {},
                   false },
        ZundCase { "potWithinOneAgrees",
                   [] (CZund&, CZund& l)
                   {
                       // Monitor 130→131 and channel 8's pan 95→94 are each one step away, so both
                       // agree.
                       l.PotMon = 131;
                       l.channels[7].Pan = 94;
                   },
                   false,
                   -1,
                   {},
                   {},
                   {},
                   true },
        ZundCase {
            "cutModeShowsCut", [] (CZund&, CZund& l) { l.channels[4].Cut = 1; }, false, -1, { 20 }, { 5 }, {}, false },
        ZundCase {
            "cutModeIgnoresSolo", [] (CZund&, CZund& l) { l.channels[4].Solo = 1; }, false, -1, {}, {}, {}, true },
        ZundCase { "soloModeShowsSolo",
                   [] (CZund& s, CZund& l)
                   {
                       // Both models are in solo mode, so only channel 10's solo differs; it is
                       // expected at indicator 25 with face 3.
                       s.SwCutSolo_On = l.SwCutSolo_On = 1;
                       l.channels[9].Solo = 1;
                   },
                   false,
                   -1,
                   { 25 },
                   { 3 },
                   {},
                   false },
        ZundCase { "soloModeIgnoresCut",
                   [] (CZund& s, CZund& l)
                   {
                       // In solo mode a cut difference is not shown.
                       s.SwCutSolo_On = l.SwCutSolo_On = 1;
                       l.channels[9].Cut = 1;
                   },
                   false,
                   -1,
                   {},
                   {},
                   {},
                   true },
        ZundCase { "soloedInBothAgrees",
                   [] (CZund& s, CZund& l)
                   {
                       // A solo set in both models agrees.
                       s.SwCutSolo_On = l.SwCutSolo_On = 1;
                       s.channels[3].Solo = l.channels[3].Solo = 1;
                   },
                   false,
                   -1,
                   {},
                   {},
                   {},
                   true },
        ZundCase { "theLiveSelectorDecidesTheMode",
                   [] (CZund& s, CZund& l)
                   {
                       // Only the live selector's mode counts. With live in solo mode and a stored
                       // cut on channel 7, the expected result is indicator 33 alone, with face 3.
                       l.SwCutSolo_On = 1; // live in solo mode, stored in cut mode
                       s.channels[6].Cut = 1;
                   },
                   false,
                   -1,
                   { 33 },
                   { 3 },
                   {},
                   false },
        ZundCase { "insertSumDiffInBothAgrees",
                   [] (CZund& s, CZund& l)
                   {
                       // With the insert on, sum/diff on in both models agrees.
                       s.SwINS_On = l.SwINS_On = 1;
                       s.Ins_Sum_n_Diff_On = l.Ins_Sum_n_Diff_On = 1;
                   },
                   false,
                   -1,
                   {},
                   {},
                   {},
                   true },
        ZundCase { "insertSumDiffLiveOnly",
                   [] (CZund& s, CZund& l)
                   {
                       // Live on and stored off shows indicator 37 with live face 5.
                       s.SwINS_On = l.SwINS_On = 1;
                       l.Ins_Sum_n_Diff_On = 1;
                   },
                   false,
                   -1,
                   { 37 },
                   { 5 },
                   {},
                   false },
        ZundCase { "insertSumDiffStoredOnly",
                   [] (CZund& s, CZund& l)
                   {
                       // Stored on and live off shows the same indicator with live face 3.
                       s.SwINS_On = l.SwINS_On = 1;
                       s.Ins_Sum_n_Diff_On = 1;
                   },
                   false,
                   -1,
                   { 37 },
                   { 3 },
                   {},
                   false },
        ZundCase { "sumDiffNotComparedWithInsertOff",
                   [] (CZund&, CZund& l) { l.Ins_Sum_n_Diff_On = 1; },
                   false,
                   -1,
                   {},
                   {},
                   {},
                   true },
        ZundCase { "altSpeakers", [] (CZund&, CZund& l) { l.SwAltSpk_On = 1; }, false, -1, { 39 }, { 3 }, {}, false },
        ZundCase { "mainMixAgainst2TrShowsOnly2Tr",
                   [] (CZund&, CZund& l)
                   {
                       // Switching live from main mix to 2TR is expected to show only LED 1,
                       // Led2TR.
                       l.Monitor_Main_Mix_On = 0;
                       l.Monitor_2TR_On = 1;
                   },
                   false,
                   -1,
                   {},
                   {},
                   { 1 },
                   false },
        ZundCase { "summing", [] (CZund& s, CZund&) { s.Summing_On = 1; }, false, -1, {}, {}, { 0 }, false },
        ZundCase { "forcedTickShowsEveryMonitorLed", [] (CZund&, CZund&) {}, true, -1, {}, {}, { 0, 1, 2, 3 }, false },
        ZundCase { "aStoredFlagOfTwoIsSet",
                   [] (CZund& s, CZund& l)
                   {
                       // A stored 2 against a live 1 agrees, so any nonzero switch counts as set.
                       s.SwW_On = 2;
                       l.SwW_On = 1;
                   },
                   false,
                   -1,
                   {},
                   {},
                   {},
                   true }),
    [] (const auto& info) { return std::string (info.param.name); });

class ZundLegend : public ::testing::TestWithParam<LegendCase>
{
};

// Compared directly, without wrapping in juce::String as the Pilo check does.
TEST_P (ZundLegend, ByPotIndex) { EXPECT_EQ (zund::legendFor (GetParam ().index), GetParam ().legend); }

// Legends follow the pot layout: 0 to 15 pans, 16 to 31 levels, 32 cue, 34 2TR, 37 width, 38 mon.
// Index 39 is past the end.
INSTANTIATE_TEST_SUITE_P (Zund, ZundLegend,
                          ::testing::Values (LegendCase { "none", -1, "UNIT RESET" }, LegendCase { "pan1", 0, "PAN 1" },
                                             LegendCase { "pan16", 15, "PAN 16" },
                                             LegendCase { "level1", 16, "LEVEL 1" },
                                             LegendCase { "level16", 31, "LEVEL 16" },
                                             LegendCase { "cue", 32, "CUE 1-14" }, LegendCase { "twoTrack", 34, "2TR" },
                                             LegendCase { "width", 37, "WIDTH" }, LegendCase { "mon", 38, "MON" },
                                             LegendCase { "pastTheEnd", 39, "????" },
                                             LegendCase { "belowNone", -2, "????" }),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST (ZundPots, ValuesColoursAndNamesByIndex)
{
    const CZund m = zundBase ();
    // potValue uses the same layout: pot 0 is channel one's pan, 16 its level, and 33 the HP pot.
    // Indices outside the range give 0.
    EXPECT_EQ (zund::potValue (m, 0), m.channels[0].Pan);
    EXPECT_EQ (zund::potValue (m, 16), m.channels[0].Level);
    EXPECT_EQ (zund::potValue (m, 33), m.PotHP);
    EXPECT_EQ (zund::potValue (m, 39), 0);
    EXPECT_EQ (zund::potValue (m, -1), 0);
    EXPECT_EQ (zund::styleOf (3), potstyle::grey);
    EXPECT_EQ (zund::styleOf (20), potstyle::red);
    EXPECT_EQ (zund::styleOf (33), potstyle::blue);
    EXPECT_EQ (zund::styleOf (37), potstyle::red);
    // Component names differ from legends: levels are named "Gain", so pot 16 is "Gain1". An index
    // past the end gives an empty name.
    EXPECT_EQ (zund::componentNameOf (15), "Pan16");
    EXPECT_EQ (zund::componentNameOf (16), "Gain1");
    EXPECT_EQ (zund::componentNameOf (34), "Mix2TR");
    EXPECT_EQ (zund::componentNameOf (39), "");
}
} // namespace
