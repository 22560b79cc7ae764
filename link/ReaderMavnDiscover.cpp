/*
 * Sets up the reader used while a scan identifies a Mavn: its fixed traits, and a constructor that
 * hands them, the path and the device list to PacketReader.
 */
#include "link/ReaderMavnDiscover.h"

// Default slot, short packets, queued packets dropped at start, state not split in two.
const PacketReader::Traits ReaderMavnDiscover::classTraits { hid::Slot::defaultSlot, PacketReader::shortPacketBytes,
                                                             true, false };

ReaderMavnDiscover::ReaderMavnDiscover (const juce::String& devicePath, juce::Array<hid::DeviceInfo> devices,
                                        const juce::String& threadName)
    : PacketReader (threadName, classTraits, devicePath, std::move (devices))
{
}

ReaderMavnDiscover::~ReaderMavnDiscover () { shutDown (); }
