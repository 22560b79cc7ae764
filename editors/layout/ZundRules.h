#pragma once

// The Zund's 39 pots, 42 switch indicators and 13 LEDs as the editor treats
// them: component names, legends, colours and label pictures by index.

#include "editors/RoundPotLookSet.h"
#include "editors/layout/ZundLayout.h"
#include "editors/recall/RecallRun.h"

#include <juce_core/juce_core.h>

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

/** The pot's component name ("Pan1", "Gain16", "CUE1_14", ...); empty outside 0..38. */
juce::String componentNameOf (int potIndex);

/** The big knob's legend: "PAN 1".."PAN 16", "LEVEL 1".."LEVEL 16", the
    masters' legends; "UNIT RESET" for -1; "????" for anything else. */
juce::String legendFor (int potIndex);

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

inline constexpr const char* switchesChangedText = "SWITCHES CHANGED";
} // namespace zund
