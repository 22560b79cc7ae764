#pragma once

// The rack scan: enumerates the HID devices, identifies every rack through a
// short-lived reader on the default slot, reads its state once, checks the
// results, orders the racks into the rack list and makes the long-lived
// readers of the Zund and Mavn racks. It knows nothing of the window: what it
// finds goes back to the main component (the rack list, which rack was read
// last) and its warnings go through the host.
//
// Message thread only. A scan runs in one call and blocks the thread with
// fixed pauses and bounded polls on the shared clock.

#include "app/CDevices.h"
#include "link/juce_hid.h"
#include "units/UnitTypes.h"

#include <vector>

class ReaderSlots;

class RackScan
{
public:
    /** What the scan needs of the main component. */
    class Host
    {
    public:
        virtual ~Host () = default;

        /** Shows a warning at once, in a modal dialog. */
        virtual void warnNow (const juce::String& text) = 0;

        /** Queues a warning for the warning timer; a newer one replaces an
            older one that has not been shown. */
        virtual void queueWarning (const juce::String& text) = 0;

        /** A rack of that type has been read as the scan's `position`th
            rack; `listed` when it also took a button. */
        virtual void rackRead (units::UnitType type, int position, bool listed) = 0;
    };

    struct Outcome
    {
        /** Two racks of one type claimed the same role: nothing is listed. */
        bool aborted = false;

        /** A rack in firmware-update mode was found. */
        bool dfuSeen = false;

        /** The identified racks in button order; empty when the scan aborted
            or its results did not hold together. */
        std::vector<CDevices> racks;
    };

    RackScan (ReaderSlots& readers, Host& host);

    /** Empties the scan list (a scan message does this in every mode). */
    void forgetScanList ();

    /** One whole scan. Replaces the device list, the scan information and
        the scan list; afterwards the default slot has no reader and every
        listed Zund and Mavn has its long-lived reader, started, with its
        rack-list index as `deviceIndex`. */
    Outcome run ();

    /** A scan is running (false again before run returns). */
    bool running () const { return scanning; }

    /** The racks found by the last scan, in discovery order. */
    const std::vector<CDevices>& scanList () const { return found; }

    /** The devices of the last enumeration, in its order. */
    const juce::Array<hid::DeviceInfo>& deviceList () const { return devices; }

    /** One line per device of the last enumeration. */
    const juce::String& scanInfo () const { return info; }

private:
    /** Identifies and reads one rack; false when it is skipped. */
    bool readRack (const hid::DeviceInfo& device, CDevices& entry);

    /** The rack list built from the scan list, checked, with the pair
        readers made for its Zund and Mavn racks. */
    std::vector<CDevices> listRacks ();

    ReaderSlots& readers;
    Host& host;
    bool scanning = false;
    std::vector<CDevices> found;
    juce::Array<hid::DeviceInfo> devices;
    juce::String info;
};
