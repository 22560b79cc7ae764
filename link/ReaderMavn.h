#pragma once

#include "link/PacketReader.h"

// Reader of the Primary Mavn, on the primary Mavn slot.
// Construction opens the slot; the creator starts the thread.
class ReaderMavn final : public PacketReader
{
public:
    ReaderMavn (const juce::String& devicePath, juce::Array<hid::DeviceInfo> devices, const juce::String& threadName);
    ~ReaderMavn () override;

    static const Traits classTraits;
};
