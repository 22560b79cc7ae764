#pragma once

#include "link/PacketReader.h"

// Reader of the Tosk channel strip, on the default slot.
// Construction opens the slot; the creator starts the thread.
class ReaderTosk final : public PacketReader
{
public:
    ReaderTosk (const juce::String& devicePath, juce::Array<hid::DeviceInfo> devices, const juce::String& threadName);
    ~ReaderTosk () override;

    static const Traits classTraits;
};
