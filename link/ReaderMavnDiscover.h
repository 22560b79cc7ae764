#pragma once

#include "link/PacketReader.h"

// Reader of a Mavn while the scan identifies it, on the default slot.
// Construction opens the slot; the creator starts the thread.
class ReaderMavnDiscover final : public PacketReader
{
public:
    ReaderMavnDiscover (const juce::String& devicePath, juce::Array<hid::DeviceInfo> devices,
                        const juce::String& threadName);
    ~ReaderMavnDiscover () override;

    static const Traits classTraits;
};

using ReaderMavnD = ReaderMavnDiscover;
