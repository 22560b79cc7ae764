#pragma once

// The Drov's part of a recall tick as plain code: the pot values of a model
// in pot order, and one decode-and-compare step.

#include "editors/layout/DrovRules.h"
#include "units/CDrov.h"

#include <array>

namespace drov
{
using PotValues = std::array<juce::uint8, 8>;

/** The eight pot values of a model, in pot index order. */
PotValues potValues (const CDrov& model) noexcept;

/** The pot the big knob names: the lowest index outside its tolerance, -1
    when all match. The switches are not compared. */
int firstMismatch (const CDrov& stored, const CDrov& live) noexcept;

/** One tick's work on the models: decodes `image` into `live` (blended
    unless `firstReading`) and names the first mismatching pot. */
int decodeAndCompare (CDrov& live, const CDrov& stored, const RegisterImage& image, bool firstReading);
} // namespace drov
