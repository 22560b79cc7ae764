#pragma once

// What the store operations need of the component that owns the racks: the
// rack list, the readers, the device list for new readers and the warning
// dialog. The main component implements it; tests may too.

#include "link/juce_hid.h"

#include <juce_core/juce_core.h>
#include <memory>

class Outboard;
class PacketReader;

namespace orvane::stores
{

class StoreHost
{
public:
    virtual ~StoreHost () = default;

    // One rack of the rack list, in button order.
    struct Rack
    {
        Outboard* live = nullptr; // the rack's live model
        juce::String hidPath;
        int type = 0; // unit type code
        bool primary = false;
        bool excluded = false;
    };

    virtual int rackCount () const = 0;
    virtual Rack rackAt (int index) const = 0;

    // The long-lived reader of the Zund or Mavn of that role; null when the
    // scan made none.
    virtual PacketReader* pairReader (int unitType, bool primary) = 0;

    // The slot of the reader on the default connection slot (Drov, Tosk, Pilo).
    virtual std::unique_ptr<PacketReader>& singleReader () = 0;

    // The devices of the last enumeration, handed to every new reader.
    virtual juce::Array<hid::DeviceInfo> enumeratedDevices () const = 0;

    // The modal "Warning" dialog; returns when the user has closed it.
    virtual void warning (const juce::String& text) = 0;
};

} // namespace orvane::stores
