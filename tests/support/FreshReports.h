#pragma once

// Waiting until a reader thread has filed what its rack shows now. A count
// that moved on is not enough on a loaded machine: a rack makes every
// streamed report that has fallen due when its reader next reads, from the
// image of that moment, so a reader that was kept waiting may still be
// filing reports made before the test changed the rack. What the reader
// filed is compared with the rack itself instead.

#include "link/PacketReader.h"
#include "link/Protocol.h"
#include "support/Waits.h"
#include "virtualracks/VirtualRacks.h"

#include <algorithm>
#include <string>

namespace testwait
{
/** The reader has filed more than `countBefore` state reports and its
    buffer holds what the rack reports now (the part the reader files: one
    half, or both halves for a Zund reader). */
inline bool filedAsItIsNow (const PacketReader& reader, const vrack::Rack& rack, int countBefore)
{
    const auto state = reader.takeState ();
    const auto now = rack.image ();
    const auto filed = (long)(reader.getTraits ().twoHalfState ? now.size () : (size_t)protocol::stateHalfBytes);
    return state.count > countBefore && std::equal (now.begin (), now.begin () + filed, state.image.begin ());
}

/** Runs the message loop until the reader has filed a state report, after
    the `countBefore`th, that shows the rack as it is now. To wait for the
    answer to a request of the test's own, read the count before the request
    goes out: the answer may be filed before the next line runs. */
[[nodiscard]] inline ::testing::AssertionResult freshReport (const PacketReader& reader, const vrack::Rack& rack,
                                                             int countBefore)
{
    return waitUntil ([&] { return filedAsItIsNow (reader, rack, countBefore); },
                      reader.getThreadName ().toStdString () + " filed no report of its rack as it is now");
}

/** Runs the message loop until the reader has filed a state report newer
    than the call that shows the rack as it is now (of a rack that streams,
    or with its request already on its way). */
[[nodiscard]] inline ::testing::AssertionResult freshReport (const PacketReader& reader, const vrack::Rack& rack)
{
    return freshReport (reader, rack, reader.getStateReportCount ());
}
} // namespace testwait
