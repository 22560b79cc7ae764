/*
 * Sets up the Secondary Zund reader, whose traits differ from ReaderZund's only in the slot.
 */
#include "link/ReaderZundSlave.h"

// Long packets, no start-up discard, and the state filed in two halves.
const PacketReader::Traits ReaderZundSlave::classTraits { hid::Slot::zundSecondary, PacketReader::longPacketBytes,
                                                          false, true };

ReaderZundSlave::ReaderZundSlave (const juce::String& devicePath, juce::Array<hid::DeviceInfo> devices,
                                  const juce::String& threadName)
    : PacketReader (threadName, classTraits, devicePath, std::move (devices))
{
}

ReaderZundSlave::~ReaderZundSlave () { shutDown (); }
