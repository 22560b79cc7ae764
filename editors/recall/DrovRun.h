#pragma once

// The Drov's part of a recall tick as plain code: the pot values of a model
// in pot order, and one decode-and-compare step.

#include "editors/layout/DrovRules.h"
#include "editors/recall/RecallRun.h"
#include "units/CDrov.h"

#include <array>

namespace drov
{
using PotValues = std::array<juce::uint8, 8>;

/** How close each pot has to be, in pot order: the stepped switches exactly,
    the attack-time pot within one. */
inline constexpr recall::Tolerance tolerances[potCount] = {
    recall::Tolerance::exact, recall::Tolerance::exact, recall::Tolerance::withinOne, recall::Tolerance::exact,
    recall::Tolerance::exact, recall::Tolerance::exact, recall::Tolerance::exact,     recall::Tolerance::exact,
};

/** The legend of a pot index; "UNIT RESET" for -1 (no pot named). */
constexpr const char* legendFor (int potIndex) { return recall::legendOf (potPanel, potIndex); }

/** The eight pot values of a model, in pot index order. */
PotValues potValues (const CDrov& model) noexcept;

/** The pot the big knob names: the lowest index outside its tolerance, -1
    when all match. The switches are not compared. */
int firstMismatch (const CDrov& stored, const CDrov& live) noexcept;

/** One tick's work on the models: decodes `image` into `live` (blended
    unless `firstReading`) and names the first mismatching pot. */
int decodeAndCompare (CDrov& live, const CDrov& stored, const RegisterImage& image, bool firstReading);
} // namespace drov
