#pragma once

// The Zund's 39 pots, 42 switch indicators and 13 LEDs as the editor treats
// them: component names, legends, colours and label pictures by index.

#include "editors/layout/Pots.h"
#include "editors/layout/ZundLayout.h"

namespace zund
{
struct MasterPot
{
    const char* componentName;
    const char* legend;
    int style; // potstyle:: colour
};

/** Pots 32..38. */
inline constexpr MasterPot masterPots[masterPotCount] = {
    { "CUE1_14", "CUE 1-14", potstyle::grey }, { "HP", "HP", potstyle::blue },   { "Mix2TR", "2TR", potstyle::grey },
    { "IMR", "IMR", potstyle::grey },          { "MIX", "MIX", potstyle::blue }, { "WIDTH", "WIDTH", potstyle::red },
    { "MON", "MON", potstyle::blue },
};

/** Pans are grey, levels red, the masters as listed; grey outside 0..38. */
constexpr int styleOf (int potIndex)
{
    if (potIndex < 0 || potIndex >= potCount)
        return potstyle::grey;
    if (potIndex < channelCount)
        return potstyle::grey;
    if (potIndex < 2 * channelCount)
        return potstyle::red;
    return masterPots[potIndex - 2 * channelCount].style;
}

/** The channel pots' names and legends, channel 1 first. */
inline constexpr const char* panNames[channelCount]
    = { "Pan1", "Pan2",  "Pan3",  "Pan4",  "Pan5",  "Pan6",  "Pan7",  "Pan8",
        "Pan9", "Pan10", "Pan11", "Pan12", "Pan13", "Pan14", "Pan15", "Pan16" };
inline constexpr const char* panLegends[channelCount]
    = { "PAN 1", "PAN 2",  "PAN 3",  "PAN 4",  "PAN 5",  "PAN 6",  "PAN 7",  "PAN 8",
        "PAN 9", "PAN 10", "PAN 11", "PAN 12", "PAN 13", "PAN 14", "PAN 15", "PAN 16" };
inline constexpr const char* levelNames[channelCount]
    = { "Gain1", "Gain2",  "Gain3",  "Gain4",  "Gain5",  "Gain6",  "Gain7",  "Gain8",
        "Gain9", "Gain10", "Gain11", "Gain12", "Gain13", "Gain14", "Gain15", "Gain16" };
inline constexpr const char* levelLegends[channelCount]
    = { "LEVEL 1", "LEVEL 2",  "LEVEL 3",  "LEVEL 4",  "LEVEL 5",  "LEVEL 6",  "LEVEL 7",  "LEVEL 8",
        "LEVEL 9", "LEVEL 10", "LEVEL 11", "LEVEL 12", "LEVEL 13", "LEVEL 14", "LEVEL 15", "LEVEL 16" };

inline constexpr auto potRows = editorlayout::rowsOf<potCount> (
    [] (int i)
    {
        if (i < channelCount)
            return editorlayout::roundPot (panNames[i], panLegends[i], styleOf (i));
        if (i < 2 * channelCount)
            return editorlayout::roundPot (levelNames[i - channelCount], levelLegends[i - channelCount], styleOf (i));
        const auto& m = masterPots[i - 2 * channelCount];
        return editorlayout::roundPot (m.componentName, m.legend, m.style);
    });

/** The order the pots are made in (their z order): levels, pans, then the
    masters in the order of the master section's rows. */
inline constexpr int makeOrder[potCount]
    = { 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 0,  1,  2, 3,
        4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 32, 34, 33, 35, 36, 37, 38 };

/** The Zund's panel: round pots made in their own order; the big knob's
    size follows the width. Its legend reads "LEVEL 16" until a run names a pot. */
inline constexpr editorlayout::PotPanelRules potPanel {
    potRows.data (), // pots
    potCount,
    makeOrder, // make order
    "giantLegend", // legend name
    "LEVEL 16", // first legend
    "BigKnob", // big knob name
    editorlayout::roundPotRange, // big knob's slider range
    potstyle::red, // first knob style
    &editorlayout::roundPotSweep, // sweep
    true, // big knob size by width
    false, // idle shows live
    1, // pot slack
    false, // matched pots follow
    1, // big knob slack
};

/** The label picture of each switch indicator (VorlButton label ids). */
constexpr int labelOf (int indicator)
{
    switch (indicator)
    {
        case 34:
            return 2; // headphone monitor
        case 35:
            return 1; // 2TR to mix
        case 36:
            return 3; // insert to mix
        case 37:
            return 4; // insert
        case 38:
            return 5; // width
        case 39:
            return 6; // alternative speakers
        default:
            return 0;
    }
}

/** The fixed faces: indicator 40 stays grey, 41 carries the bolt. */
constexpr int blankIndicator = 40;
constexpr int boltIndicator = 41;

/** Switch faces (displayState). */
constexpr int faceGrey = 0, faceYellow = 3, faceRed = 5, faceGreyBolt = 6;

/** The monitor LEDs among the LEDs (indices into ledNames), and how many. */
constexpr int firstMonitorLed = 9;
constexpr int monitorLedCount = 4;
} // namespace zund
