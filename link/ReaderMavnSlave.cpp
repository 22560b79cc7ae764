/*
 * Sets up the Secondary Mavn reader, whose traits differ from the mavn row in Readers.h only in
 * the slot.
 */
#include "link/ReaderMavnSlave.h"

const PacketReader::Traits ReaderMavnSlave::classTraits { hid::Slot::mavnSecondary, PacketReader::shortPacketBytes,
                                                          true, false };

ReaderMavnSlave::ReaderMavnSlave (const juce::String& devicePath, juce::Array<hid::DeviceInfo> devices,
                                  const juce::String& threadName)
    : PacketReader (threadName, classTraits, devicePath, std::move (devices))
{
}

// shutDown runs here, in the most derived destructor, before the PacketReader base is destroyed.
ReaderMavnSlave::~ReaderMavnSlave () { shutDown (); }
