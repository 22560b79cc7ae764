#pragma once

// The nine reader classes: one row of traits each, and one class template
// that runs a PacketReader with its row. The classes differ only in their
// slot, how many bytes of each packet they send (a Zund takes the long
// packets), whether they drop the packets queued before their loop starts,
// and whether they file the state in two halves (a Zund's).
//
// Construction opens the slot; the creator starts the thread.

#include "link/PacketReader.h"

#include <array>

enum class ReaderKind
{
    tosk, // the Tosk channel strip, on the default slot
    drov, // the Drov compressor, on the default slot; sends all it finds queued at start
    pilo, // the Pilo equaliser, on the default slot
    mavn, // the Primary Mavn, on the primary Mavn slot
    mavnDiscover, // a Mavn while the scan identifies it, on the default slot
    mavnSlave, // the Secondary Mavn, on the secondary Mavn slot
    zund, // the Primary Zund, on the primary Zund slot
    zundDiscover, // a Zund while the scan identifies it, on the default slot
    zundSlave, // the Secondary Zund, on the secondary Zund slot
};

struct ReaderRow
{
    ReaderKind kind;
    const char* className;
    PacketReader::Traits traits;
};

namespace readers
{
using hid::Slot;
constexpr int shortPacket = PacketReader::shortPacketBytes;
constexpr int longPacket = PacketReader::longPacketBytes;

// Each row: kind, class name, then the traits (slot, bytes sent per packet,
// start-up discard, state in two halves).
inline constexpr std::array<ReaderRow, 9> table { {
    { ReaderKind::tosk, "ReaderTosk", { Slot::defaultSlot, shortPacket, true, false } },
    { ReaderKind::drov, "ReaderDrov", { Slot::defaultSlot, shortPacket, false, false } },
    { ReaderKind::pilo, "ReaderPilo", { Slot::defaultSlot, shortPacket, true, false } },
    { ReaderKind::mavn, "ReaderMavn", { Slot::mavnPrimary, shortPacket, true, false } },
    { ReaderKind::mavnDiscover, "ReaderMavnDiscover", { Slot::defaultSlot, shortPacket, true, false } },
    { ReaderKind::mavnSlave, "ReaderMavnSlave", { Slot::mavnSecondary, shortPacket, true, false } },
    { ReaderKind::zund, "ReaderZund", { Slot::zundPrimary, longPacket, false, true } },
    { ReaderKind::zundDiscover, "ReaderZundDiscover", { Slot::defaultSlot, longPacket, false, true } },
    { ReaderKind::zundSlave, "ReaderZundSlave", { Slot::zundSecondary, longPacket, false, true } },
} };

constexpr const ReaderRow& row (ReaderKind kind) { return table[(size_t)kind]; }

static_assert (
    []
    {
        for (size_t i = 0; i < table.size (); ++i)
            if ((size_t)table[i].kind != i)
                return false;
        return true;
    }(),
    "the table is in ReaderKind order");
} // namespace readers

template <ReaderKind kind> class Reader final : public PacketReader
{
public:
    Reader (const juce::String& devicePath, juce::Array<hid::DeviceInfo> devices, const juce::String& threadName)
        : PacketReader (threadName, classTraits, devicePath, std::move (devices))
    {
    }

    ~Reader () override { shutDown (); }

    static constexpr const Traits& classTraits = readers::row (kind).traits;
};

using ReaderTosk = Reader<ReaderKind::tosk>;
using ReaderDrov = Reader<ReaderKind::drov>;
using ReaderPilo = Reader<ReaderKind::pilo>;
using ReaderMavn = Reader<ReaderKind::mavn>;
using ReaderMavnDiscover = Reader<ReaderKind::mavnDiscover>;
using ReaderMavnSlave = Reader<ReaderKind::mavnSlave>;
using ReaderZund = Reader<ReaderKind::zund>;
using ReaderZundDiscover = Reader<ReaderKind::zundDiscover>;
using ReaderZundSlave = Reader<ReaderKind::zundSlave>;

using ReaderMavnD = ReaderMavnDiscover;
using ReaderMavnS = ReaderMavnSlave;
using ReaderZundD = ReaderZundDiscover;
using ReaderZundS = ReaderZundSlave;
