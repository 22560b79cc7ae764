/*
 * Converts between the unit's order bytes and processor codes and builds a full three-processor
 * order from any three bytes. processorOf reads one byte and orderByteOf goes the other way.
 * processorOrder collects the processors the bytes name, skipping repeats, then appends the
 * missing ones. mendOrderBytes rewrites all three bytes from that order, but only when at least
 * one byte is out of range.
 */
#include "units/ToskOrder.h"

#include <algorithm>

namespace tosk
{
int processorOf (int orderByte) noexcept
{
    // Parameters are int, so negative values are rejected here, although the stored bytes are
    // unsigned.
    if (orderByte < 0 || orderByte > highestOrderByte)
        return 0;
    if (orderByte == 3)
        return procDYN;
    if (orderByte == 5)
        return procINS;
    return procEQ; // 0, 1, 2 and 4
}

juce::uint8 orderByteOf (int processor) noexcept
{
    switch (processor)
    {
        case procEQ:
            return 4;
        case procDYN:
            return 3;
        case procINS:
            return 5;
        default:
            return 0;
    }
}

ProcessorOrder processorOrder (int byte1, int byte2, int byte3) noexcept
{
    ProcessorOrder o;
    auto& p = o.processors;
    int count = 0;
    const auto listed
        = [&] (int code) { return std::find (p.begin (), p.begin () + count, code) != p.begin () + count; };

    for (int b : { byte1, byte2, byte3 })
    {
        // Example: for bytes 3, 3, 9, the first 3 lists DYN, the second 3 is a repeat and is
        // skipped, and 9 names nothing, so named is 1. The loop below then adds EQ and INS, giving
        // DYN, EQ, INS.
        const int code = processorOf (b);
        if (code != 0 && !listed (code))
            p[(size_t)count++] = code;
    }
    o.named = count;
    for (int code : { procEQ, procDYN, procINS })
        if (!listed (code))
            p[(size_t)count++] = code;
    return o;
}

bool mendOrderBytes (juce::uint8& byte1, juce::uint8& byte2, juce::uint8& byte3) noexcept
{
    if (byte1 <= highestOrderByte && byte2 <= highestOrderByte && byte3 <= highestOrderByte)
        return false;
    // Only reached when a byte exceeds 5. With bytes 3, 3, 9 the order is DYN, EQ, INS, and the
    // bytes become 3, 4, 5.
    const auto order = processorOrder (byte1, byte2, byte3);
    byte1 = orderByteOf (order.processors[0]);
    byte2 = orderByteOf (order.processors[1]);
    byte3 = orderByteOf (order.processors[2]);
    return true;
}
} // namespace tosk
