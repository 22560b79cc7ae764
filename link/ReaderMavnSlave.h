#pragma once

#include "link/PacketReader.h"

// Reader of the Secondary Mavn, on the secondary Mavn slot.
// Construction opens the slot; the creator starts the thread.
class ReaderMavnSlave final : public PacketReader
{
public:
    ReaderMavnSlave (const juce::String& devicePath, juce::Array<hid::DeviceInfo> devices,
                     const juce::String& threadName);
    ~ReaderMavnSlave () override;

    static const Traits classTraits;
};

using ReaderMavnS = ReaderMavnSlave;
