#pragma once

#include "link/PacketReader.h"

// Reader of a Zund while the scan identifies it, on the default slot.
// Construction opens the slot; the creator starts the thread.
class ReaderZundDiscover final : public PacketReader
{
public:
    ReaderZundDiscover (const juce::String& devicePath, juce::Array<hid::DeviceInfo> devices,
                        const juce::String& threadName);
    ~ReaderZundDiscover () override;

    static const Traits classTraits;
};

using ReaderZundD = ReaderZundDiscover;
