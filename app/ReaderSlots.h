#pragma once

// The main component's reader threads, one per connection slot: the
// short-lived reader on the default slot (the scan's discovery readers and
// the reader of the chosen Drov, Tosk or Pilo) and the long-lived readers of
// the Primary and Secondary Zund and Mavn. Message thread only.
//
// Constructing a reader opens its slot and destroying it closes whatever the
// slot holds, so a slot's reader is always destroyed before the next one for
// that slot is made.

#include "link/juce_hid.h"
#include "units/UnitTypes.h"

#include <array>
#include <memory>

class PacketReader;

class ReaderSlots
{
public:
    ReaderSlots ();
    ~ReaderSlots ();

    /** The reader of a slot, or nullptr when the slot has none. */
    PacketReader* in (hid::Slot slot) const;

    /** The connection slot of a Zund's or Mavn's long-lived reader by role;
        the default slot for the other types. */
    static hid::Slot pairSlot (units::UnitType type, bool primary);

    /** The long-lived reader of a Zund or Mavn of that role, or nullptr
        (other types, or no reader made). */
    PacketReader* pair (units::UnitType type, bool primary) const;

    /** Deletes the slot's reader (without sending it anything), then puts
        `reader` there and starts its thread. Returns the new reader, or
        nullptr when `reader` is empty. */
    PacketReader* start (hid::Slot slot, std::unique_ptr<PacketReader> reader);

    /** Makes and starts the reader of a Drov, Tosk or Pilo rack on the
        default slot in place of the one there; nullptr for other types. */
    PacketReader* startSingle (units::UnitType type, const juce::String& path,
                               const juce::Array<hid::DeviceInfo>& devices, const juce::String& threadName);

    /** Deletes the slot's reader without sending it anything. */
    void drop (hid::Slot slot);

    /** Queues the stop command (0x08) on the slot's reader, pauses while the
        reader thread sends it, waits (bounded) for its send queue to empty
        if it has not, then deletes the reader. Nothing for an empty slot. */
    void stopAndDelete (hid::Slot slot);

    /** stopAndDelete for every slot, the default slot first. */
    void stopAll ();

    /** Deletes every reader without sending anything. */
    void dropAll ();

    static constexpr int stopPauseMs = 50;
    static constexpr int stopQueuePolls = 11;
    static constexpr int stopQueuePollMs = 25;

private:
    std::array<std::unique_ptr<PacketReader>, 5> readers; // indexed by hid::Slot
};
