#pragma once

#include "link/PacketReader.h"

// Reader of the Drov compressor, on the default slot; sends every packet it finds queued when it starts.
// Construction opens the slot; the creator starts the thread.
class ReaderDrov final : public PacketReader
{
public:
    ReaderDrov (const juce::String& devicePath, juce::Array<hid::DeviceInfo> devices, const juce::String& threadName);
    ~ReaderDrov () override;

    static const Traits classTraits;
};
