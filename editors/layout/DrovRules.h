#pragma once

// The Drov's eight pots as the editor treats them, by pot index (the order
// of the model's fields): how each is compared, what the legend calls it,
// which look family draws it, and how the accelerated big knob turns it.

#include "controls/KnobTables.h"
#include "editors/layout/DrovLayout.h"
#include "editors/recall/RecallRun.h"

namespace drov
{
struct PotRule
{
    const char* componentName; // the pot knob's component name
    recall::Tolerance tolerance;
    const char* legend; // the big knob's legend while this pot is named
    orvane::knobs::DrovControl look; // which look family and legend picture
    int knobStyle; // overlay sprite set: 1 grey pointer knob, 4 grey pot
    int rangeMin, rangeMax; // overlay: values mapped linearly ...
    int angleMin, angleMax; // ... onto these angles (clockwise from 6 o'clock)
    int sliderMin, sliderMax; // the framework slider's own range (not drawn)
};

using orvane::knobs::DrovControl;
using recall::Tolerance;

inline constexpr PotRule potRules[8] = {
    { "LimiterLevel", Tolerance::exact, "LIMIT LEVEL dBu", DrovControl::limitLevel, 1, 0, 16, 50, 310, 22, 236 },
    { "LimitRecovery", Tolerance::exact, "LIMIT RECOVERY", DrovControl::limitRecovery, 1, 0, 3, 135, 225, 0, 255 },
    { "FastAttackTime", Tolerance::withinOne, "ATTACK TIME", DrovControl::fastAttack, 4, 23, 238, 20, 340, 0, 255 },
    { "CompressRatio", Tolerance::exact, "COMPRESS RATIO", DrovControl::compressRatio, 1, 0, 4, 105, 255, 22, 236 },
    { "CompressThreshold", Tolerance::exact, "COMPRESS THRESHOLD", DrovControl::compressThreshold, 1, 0, 15, 50, 295,
      22, 236 },
    { "GainMakeup", Tolerance::exact, "GAIN MAKEUP", DrovControl::gainMakeup, 1, 0, 10, 20, 340, 22, 236 },
    { "CompressRecovery", Tolerance::exact, "COMPRESS RECOVERY", DrovControl::compressRecovery, 1, 0, 3, 135, 225, 22,
      236 },
    { "Meter", Tolerance::exact, "POT METER", DrovControl::potMeter, 4, 0, 2, 143, 217, 0, 255 },
};

/** The tolerances alone, in pot order, for recall::firstMismatch. */
inline constexpr Tolerance tolerances[8] = {
    potRules[0].tolerance, potRules[1].tolerance, potRules[2].tolerance, potRules[3].tolerance,
    potRules[4].tolerance, potRules[5].tolerance, potRules[6].tolerance, potRules[7].tolerance,
};

/** The legend of a pot index; "UNIT RESET" for -1 (no pot named). */
constexpr const char* legendFor (int potIndex)
{
    return potIndex >= 0 && potIndex < 8 ? potRules[potIndex].legend : recall::unitResetText;
}
} // namespace drov
