#include "app/ReaderSlots.h"

#include "link/Clock.h"
#include "link/PacketReader.h"
#include "link/Protocol.h"
#include "stores/StoreSave.h"

ReaderSlots::ReaderSlots () = default;

ReaderSlots::~ReaderSlots () = default;

PacketReader* ReaderSlots::in (hid::Slot slot) const { return readers[(size_t)slot].get (); }

hid::Slot ReaderSlots::pairSlot (units::UnitType type, bool primary)
{
    if (type == units::UnitType::zund)
        return primary ? hid::Slot::zundPrimary : hid::Slot::zundSecondary;
    if (type == units::UnitType::mavn)
        return primary ? hid::Slot::mavnPrimary : hid::Slot::mavnSecondary;
    return hid::Slot::defaultSlot;
}

PacketReader* ReaderSlots::pair (units::UnitType type, bool primary) const
{
    return units::isPairType (type) ? in (pairSlot (type, primary)) : nullptr;
}

PacketReader* ReaderSlots::start (hid::Slot slot, std::unique_ptr<PacketReader> reader)
{
    auto& held = readers[(size_t)slot];
    // Deleting a reader closes its slot: the old one goes before the new one
    // opens it (the new one is made by the caller, so it must not be handed
    // over for a slot whose reader is still wanted).
    held.reset ();
    held = std::move (reader);
    if (held != nullptr)
        held->startThread ();
    return held.get ();
}

PacketReader* ReaderSlots::startSingle (units::UnitType type, const juce::String& path,
                                        const juce::Array<hid::DeviceInfo>& devices, const juce::String& threadName)
{
    // The reader there goes first: constructing the new one opens the slot.
    drop (hid::Slot::defaultSlot);
    return start (hid::Slot::defaultSlot, orvane::stores::makeSingleReader (type, path, devices, threadName));
}

void ReaderSlots::drop (hid::Slot slot) { readers[(size_t)slot].reset (); }

void ReaderSlots::stopAndDelete (hid::Slot slot)
{
    auto& reader = readers[(size_t)slot];
    if (reader == nullptr)
        return;
    protocol::queueStreamStop (*reader);
    // The reader thread sends the stop meanwhile, within a few milliseconds;
    // a loaded machine may take longer, so give it a bounded while more
    // before deleting it: a reader deleted with the stop still queued drops
    // it. A reader whose slot never opened sends nothing; the bound keeps it
    // from holding us up.
    orvane::pauseMs (stopPauseMs);
    protocol::waitForQueueEmpty (*reader, stopQueuePolls, stopQueuePollMs);
    reader.reset ();
}

void ReaderSlots::stopAll ()
{
    for (auto slot : { hid::Slot::defaultSlot, hid::Slot::zundPrimary, hid::Slot::zundSecondary, hid::Slot::mavnPrimary,
                       hid::Slot::mavnSecondary })
        stopAndDelete (slot);
}

void ReaderSlots::dropAll ()
{
    for (auto& reader : readers)
        reader.reset ();
}
