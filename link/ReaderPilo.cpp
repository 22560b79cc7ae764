/*
 * Gives the Pilo reader its traits (default slot, short packets, start-up discard, state not
 * split) and passes them on to PacketReader.
 */
#include "link/ReaderPilo.h"

const PacketReader::Traits ReaderPilo::classTraits { hid::Slot::defaultSlot, PacketReader::shortPacketBytes, true,
                                                     false };

ReaderPilo::ReaderPilo (const juce::String& devicePath, juce::Array<hid::DeviceInfo> devices,
                        const juce::String& threadName)
    : PacketReader (threadName, classTraits, devicePath, std::move (devices))
{
}

// shutDown runs here, before the PacketReader base is destroyed.
ReaderPilo::~ReaderPilo () { shutDown (); }
