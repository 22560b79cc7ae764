#pragma once

// The Pilo's 26 pots and 14 switch indicators as the editor treats them, by
// knob index (the model's getKnobValue order: 0..12 channel 1, 13..25
// channel 2) and indicator index (per channel the EQ switch, then the six
// filter and band LEDs).

#include "editors/layout/PiloLayout.h"
#include "editors/layout/Pots.h"

namespace pilo
{
struct PotName
{
    const char* componentName;
    const char* legend;
};

// Channel 2's high-mid frequency legend has always read in mixed case;
// users know it so, and it stays.
inline constexpr PotName potNames[potCount] = {
    { "CH1_InputTrim", "CH1 INPUT TRIM" }, { "CH1_HiPass", "CH1 HI PASS" },       { "CH1_LoPass", "CH1 LO PASS" },
    { "CH1_LFHz", "CH1 LF HZ" },           { "CH1_LFGain", "CH1 LF GAIN" },       { "CH1_LMFHz", "CH1 LO MID HZ" },
    { "CH1_LMFGain", "CH1 LO MID GAIN" },  { "CH1_LMFQ", "CH1 LO MID Q" },        { "CH1_HMFQ", "CH1 HI MID Q" },
    { "CH1_HMFkHz", "CH1 HI MID HZ" },     { "CH1_HMFGain", "CH1 HI MID GAIN" },  { "CH1_HKhz", "CH1 HI KHZ" },
    { "CH1_HFGain", "CH1 HI GAIN" },       { "CH2_InputTrim", "CH2 INPUT TRIM" }, { "CH2_HiPass", "CH2 HI PASS" },
    { "CH2_LoPass", "CH2 LO PASS" },       { "CH2_LFHz", "CH2 LF HZ" },           { "CH2_LFGain", "CH2 LF GAIN" },
    { "CH2_LMFHz", "CH2 LO MID HZ" },      { "CH2_LMFGain", "CH2 LO MID GAIN" },  { "CH2_LMFQ", "CH2 LO MID Q" },
    { "CH2_HMFQ", "CH2 HI MID Q" },        { "CH2_HMFkHz", "CH2 HI Mid Hz" },     { "CH2_HMFGain", "CH2 HI MID GAIN" },
    { "CH2_HKhz", "CH2 HI KHZ" },          { "CH2_HFGain", "CH2 HI GAIN" },
};

/** Frequency pots are blue, gain and trim pots red, Q pots grey: bit k of
    the first mask set is blue, else bit k of the second set is red. */
constexpr unsigned blueMask = 0x145CA2E;
constexpr unsigned redMask = 0x28A3451;

/** The overlay style (and look colour) of a knob index; grey for an index
    outside 0..25, which no mask covers. */
constexpr int styleOf (int knobIndex)
{
    if (knobIndex < 0 || knobIndex >= potCount)
        return potstyle::grey;
    if ((blueMask >> knobIndex) & 1u)
        return potstyle::blue;
    if ((redMask >> knobIndex) & 1u)
        return potstyle::red;
    return potstyle::grey;
}

inline constexpr auto potRows = editorlayout::rowsOf<potCount> (
    [] (int k) { return editorlayout::roundPot (potNames[k].componentName, potNames[k].legend, styleOf (k)); });

/** The Pilo's panel: round pots; the big knob's size follows the layout,
    and the pots are shown exactly while the big knob ignores one step. */
inline constexpr editorlayout::PotPanelRules potPanel {
    potRows.data (), // pots
    potCount,
    nullptr, // make order
    "BigKnobLegend", // legend name
    editorlayout::unitResetText, // first legend
    "BigKnob", // big knob name
    editorlayout::roundPotRange, // big knob's slider range
    potstyle::red, // first knob style
    &editorlayout::roundPotSweep, // sweep
    false, // big knob size by width
    true, // idle shows live
    0, // pot slack
    true, // matched pots follow
    1, // big knob slack
};

/** The switch faces of the EQ switches (displayState). */
constexpr int faceGrey = 0, faceYellow = 3, faceGreyBolt = 6;

/** The copy buttons and their question. */
inline constexpr const char* copy1to2Name = "Copy Ch1 to Ch2";
inline constexpr const char* copy2to1Name = "Copy Ch2 to Ch1";
inline constexpr const char* copyTitle = "Orvane Info";
inline constexpr const char* copy1to2Question = "This will copy the settings in the store from Ch1 to Ch2 as well";
inline constexpr const char* copy2to1Question = "This will copy the settings in the store from Ch2 to Ch1 as well";
} // namespace pilo
