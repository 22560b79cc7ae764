/*
 * Gives the Tosk reader the same traits as the Pilo reader and passes them, the path and the
 * devices to PacketReader.
 */
#include "link/ReaderTosk.h"

const PacketReader::Traits ReaderTosk::classTraits { hid::Slot::defaultSlot, PacketReader::shortPacketBytes, true,
                                                     false };

ReaderTosk::ReaderTosk (const juce::String& devicePath, juce::Array<hid::DeviceInfo> devices,
                        const juce::String& threadName)
    : PacketReader (threadName, classTraits, devicePath, std::move (devices))
{
}

// shutDown runs here, before the PacketReader base is destroyed.
ReaderTosk::~ReaderTosk () { shutDown (); }
