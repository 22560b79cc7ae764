/*
 * Drov reader: default slot, short packets, no start-up discard, state filed whole; the destructor
 * stops the thread before the slot closes.
 */
#include "link/ReaderDrov.h"

const PacketReader::Traits ReaderDrov::classTraits { hid::Slot::defaultSlot, PacketReader::shortPacketBytes, false,
                                                     false };

ReaderDrov::ReaderDrov (const juce::String& devicePath, juce::Array<hid::DeviceInfo> devices,
                        const juce::String& threadName)
    : PacketReader (threadName, classTraits, devicePath, std::move (devices))
{
}

ReaderDrov::~ReaderDrov () { shutDown (); }
