#pragma once

// What the store operations need of the component that owns the racks: the
// rack list, the readers and the warning dialog. The main component
// implements it; tests may too.

#include "link/juce_hid.h"
#include "units/UnitTypes.h"

#include <juce_core/juce_core.h>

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
        units::UnitType type = units::UnitType::firmwareUpdate;
        bool primary = false;
        bool excluded = false;
    };

    virtual int rackCount () const = 0;
    virtual Rack rackAt (int index) const = 0;

    // The long-lived reader of the Zund or Mavn of that role; null when the
    // scan made none.
    virtual PacketReader* pairReader (units::UnitType type, bool primary) = 0;

    // Deletes the reader on the default connection slot (without sending it
    // anything), then makes and starts a reader of a Drov, Tosk or Pilo there
    // for the rack at `path`, with the devices of the last enumeration.
    // Returns it; null for any other type.
    virtual PacketReader* startSingleReader (units::UnitType type, const juce::String& path,
                                             const juce::String& threadName)
        = 0;

    // Deletes the reader on the default connection slot without sending it
    // anything.
    virtual void dropSingleReader () = 0;

    // The modal "Warning" dialog; returns when the user has closed it.
    virtual void warning (const juce::String& text) = 0;
};

} // namespace orvane::stores
