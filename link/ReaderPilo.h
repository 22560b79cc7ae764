#pragma once

#include "link/PacketReader.h"

// Reader of the Pilo equaliser, on the default slot.
// Construction opens the slot; the creator starts the thread.
class ReaderPilo final : public PacketReader
{
public:
    ReaderPilo (const juce::String& devicePath, juce::Array<hid::DeviceInfo> devices, const juce::String& threadName);
    ~ReaderPilo () override;

    static const Traits classTraits;
};
