/*
 * Reads a model's eight pot values by index and compares stored against live pot by pot with the
 * tolerance table; one tick decodes the register image into the live model, then runs that
 * comparison.
 */
#include "editors/recall/DrovRun.h"

namespace drov
{
PotValues potValues (const CDrov& model) noexcept
{
    return recall::tableOf<juce::uint8, potCount> ([&model] (int i) { return model.getControlValue (i); });
}

int firstMismatch (const CDrov& stored, const CDrov& live) noexcept
{
    const auto s = potValues (stored);
    const auto l = potValues (live);
    return recall::firstMismatch (s.data (), l.data (), tolerances, potCount);
}

int decodeAndCompare (CDrov& live, const CDrov& stored, const RegisterImage& image, bool firstReading)
{
    live.m_Smooth = !firstReading;
    live.fromXilinx (image);
    return firstMismatch (stored, live);
}
} // namespace drov
