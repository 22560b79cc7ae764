#pragma once

#include "link/PacketReader.h"

// Reader of the Secondary Zund, on the secondary Zund slot.
// Construction opens the slot; the creator starts the thread.
class ReaderZundSlave final : public PacketReader
{
public:
    ReaderZundSlave (const juce::String& devicePath, juce::Array<hid::DeviceInfo> devices,
                     const juce::String& threadName);
    ~ReaderZundSlave () override;

    static const Traits classTraits;
};

using ReaderZundS = ReaderZundSlave;
