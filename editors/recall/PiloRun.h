#pragma once

// The Pilo's part of a recall tick as plain code: the pot and switch values
// of a model in the editor's order, the comparison one tick shows, and the
// channel copy of the stored model.

#include "editors/layout/PiloRules.h"
#include "editors/recall/RecallRun.h"
#include "units/CPilo.h"

#include <array>

namespace pilo
{
using PotValues = std::array<juce::uint8, potCount>;

/** The big knob's legend: "UNIT RESET" for -1, the pot's for 0..25, "????"
    for anything else. */
constexpr const char* legendFor (int knobIndex) { return recall::legendOf (potPanel, knobIndex); }
using SwitchValues = std::array<bool, switchCount>;

/** The 26 pot values, by knob index. */
PotValues potValues (const CPilo& model) noexcept;

/** The 14 switches, by indicator index: per channel EQ_On, Hi_Pass_On,
    Lo_Pass_On, Lf_Q_On, LF_Shelf_On, Hf_Q_On, Hf_Shelf_On. Any non-zero
    byte is on (a hand-made store may hold other values than 1). */
SwitchValues switchValues (const CPilo& model) noexcept;

/** A pot matches when its live value is within one of the stored value,
    compared as plain numbers (0 and 255 are far apart). */
constexpr bool potMatches (int stored, int live) noexcept
{
    return recall::matches (recall::Tolerance::withinOne, stored, live);
}

/** What one tick of a run shows. */
struct Comparison
{
    std::array<bool, potCount> potShown {}; // the pot is off its stored value
    std::array<bool, switchCount> switchShown {}; // the indicator shows the live switch
    int firstMismatch = -1; // the lowest pot off its stored value, or -1
    bool switchesMatch = true;

    /** Every pot and every switch agrees: the run may complete. */
    bool allMatch () const noexcept { return firstMismatch < 0 && switchesMatch; }
};

/** Compares a live model with the stored one. `forced` (the first tick of
    a run) shows every indicator and counts as a switch difference, so that
    tick never completes. */
Comparison compare (const CPilo& stored, const CPilo& live, bool forced) noexcept;

/** Copies every switch and pot of channel `from` (0 or 1) into the other
    channel, field by field by name; anything else changes nothing. */
void copyChannel (CPilo& model, int from) noexcept;
} // namespace pilo
