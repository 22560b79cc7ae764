#pragma once

#include "link/PacketReader.h"

// Reader of the Primary Zund, on the primary Zund slot; files the state in two halves.
// Construction opens the slot; the creator starts the thread.
class ReaderZund final : public PacketReader
{
public:
    ReaderZund (const juce::String& devicePath, juce::Array<hid::DeviceInfo> devices, const juce::String& threadName);
    ~ReaderZund () override;

    static const Traits classTraits;
};
