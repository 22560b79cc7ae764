/*
 * Mavn reader: Mavn primary slot, short packets, drops packets queued before its loop starts,
 * state filed whole; shutDown runs first in the destructor.
 */
#include "link/ReaderMavn.h"

const PacketReader::Traits ReaderMavn::classTraits { hid::Slot::mavnPrimary, PacketReader::shortPacketBytes, true,
                                                     false };

ReaderMavn::ReaderMavn (const juce::String& devicePath, juce::Array<hid::DeviceInfo> devices,
                        const juce::String& threadName)
    : PacketReader (threadName, classTraits, devicePath, std::move (devices))
{
}

ReaderMavn::~ReaderMavn () { shutDown (); }
