/*
 * Sets up the reader used while a scan identifies a Zund: the default slot, with the long packets
 * and two-half state of the other Zund readers.
 */
#include "link/ReaderZundDiscover.h"

const PacketReader::Traits ReaderZundDiscover::classTraits { hid::Slot::defaultSlot, PacketReader::longPacketBytes,
                                                             false, true };

ReaderZundDiscover::ReaderZundDiscover (const juce::String& devicePath, juce::Array<hid::DeviceInfo> devices,
                                        const juce::String& threadName)
    : PacketReader (threadName, classTraits, devicePath, std::move (devices))
{
}

// shutDown runs here, in the most derived destructor, before the PacketReader base is destroyed.
ReaderZundDiscover::~ReaderZundDiscover () { shutDown (); }
