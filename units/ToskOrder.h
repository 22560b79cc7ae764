#pragma once

// The Tosk's processing order as plain data: which processor each of the
// unit's three order bytes names, and the one rule by which bytes that do not
// name each processor exactly once are read. The audio router lays its panel
// out by this rule, and the store loader mends stored bytes the unit could not
// take by it.

#include <array>
#include <juce_core/juce_core.h>

namespace tosk
{
// The three processors, by the codes the audio router shows them with.
constexpr int procEQ = 3;
constexpr int procDYN = 4;
constexpr int procINS = 5;

// Order bytes name a processor from 0 to 5 (0, 1, 2 and 4 EQ, 3 DYN, 5 INS);
// a byte above 5 names none.
constexpr int highestOrderByte = 5;

// The processor an order byte names, or 0 when it names none.
int processorOf (int orderByte) noexcept;

// The byte the unit is sent for a processor (EQ 4, DYN 3, INS 5), 0 for a
// code that is no processor.
juce::uint8 orderByteOf (int processor) noexcept;

// Each processor once: first those the bytes name, in the order they first
// name them; then, from `named` on, those the bytes leave out, in the order
// EQ, DYN, INS.
struct ProcessorOrder
{
    std::array<int, 3> processors { procEQ, procDYN, procINS };
    int named = 0;
};
ProcessorOrder processorOrder (int byte1, int byte2, int byte3) noexcept;

// Order bytes the unit cannot take (any above 5) become the bytes of
// processorOrder, so that each names one processor once. Bytes that all name
// a processor are kept as they are, repeats included: units report them so.
// Returns whether a byte changed.
bool mendOrderBytes (juce::uint8& byte1, juce::uint8& byte2, juce::uint8& byte3) noexcept;
} // namespace tosk
