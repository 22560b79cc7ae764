/*
 * Sets up the Primary Zund reader on the primary Zund slot and passes its traits to PacketReader.
 */
#include "link/ReaderZund.h"

// Long packets, no start-up discard, and the state filed in two halves.
const PacketReader::Traits ReaderZund::classTraits { hid::Slot::zundPrimary, PacketReader::longPacketBytes, false,
                                                     true };

ReaderZund::ReaderZund (const juce::String& devicePath, juce::Array<hid::DeviceInfo> devices,
                        const juce::String& threadName)
    : PacketReader (threadName, classTraits, devicePath, std::move (devices))
{
}

ReaderZund::~ReaderZund () { shutDown (); }
