#pragma once

// The Zund's part of a recall tick as plain code: the pot values and
// indicator faces of a model, and the comparison one tick shows.

#include "editors/layout/ZundRules.h"
#include "editors/recall/RecallRun.h"
#include "units/CZund.h"

#include <array>

namespace zund
{
using PotValues = std::array<juce::uint8, potCount>;

/** The pot's component name ("Pan1", "Gain16", "CUE1_14", ...); empty outside 0..38. */
juce::String componentNameOf (int potIndex);

/** The big knob's legend: "PAN 1".."PAN 16", "LEVEL 1".."LEVEL 16", the
    masters' legends; "UNIT RESET" for -1; "????" for anything else. */
juce::String legendFor (int potIndex);
using Faces = std::array<int, comparedIndicators>;
using MonitorFlags = std::array<bool, monitorLedCount>;

/** Pot i: the pan of channel i + 1 (0..15), the level of channel i - 15
    (16..31), the masters (32..38); 0 for any other index. */
juce::uint8 potValue (const CZund& model, int potIndex) noexcept;
PotValues potValues (const CZund& model) noexcept;

/** The face indicator i (0..39) shows for a model; the cut/solo indicators
    16..31 show Solo in solo mode, Cut otherwise. Any non-zero flag counts
    as set. 0 for an index outside 0..39. */
int faceOf (const CZund& model, int indicator, bool soloMode) noexcept;

/** The faces of indicators 0..39, cut/solo in the model's own mode. */
Faces facesOf (const CZund& model, bool soloMode) noexcept;

/** Solo mode is on while the model's cut/solo selector is set. */
inline bool soloMode (const CZund& model) noexcept { return model.SwCutSolo_On != 0; }

/** The monitor LEDs' flags, in the order of the LEDs LedSum, Led2TR, Led12,
    LediMon. */
MonitorFlags monitorFlags (const CZund& model) noexcept;

/** Pots match within one, compared as plain numbers. */
constexpr bool potMatches (int stored, int live) noexcept
{
    return recall::matches (recall::Tolerance::withinOne, stored, live);
}

/** What one tick of a run shows. The live model decides the cut/solo mode
    of both sides. */
struct Comparison
{
    std::array<bool, potCount> potShown {};
    Faces liveFaces {};
    std::array<bool, comparedIndicators> indicatorShown {};
    std::array<bool, monitorLedCount> ledShown {};
    int firstMismatch = -1;
    bool switchesMatch = true;

    bool allMatch () const noexcept { return firstMismatch < 0 && switchesMatch; }
};

/** `forced` (the first tick of a run) shows every monitor LED and counts as
    a switch difference, so that tick never completes. */
Comparison compare (const CZund& stored, const CZund& live, bool forced) noexcept;
} // namespace zund
