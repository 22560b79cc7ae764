#pragma once

// Shared set-up of the tests that talk to virtual racks: a fresh rack set per
// test and every connection slot closed afterwards, so no handle outlives its
// test.

#include "link/juce_hid.h"
#include "virtualracks/VirtualRacks.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

constexpr hid::Slot allSlots[] = { hid::Slot::defaultSlot, hid::Slot::zundPrimary, hid::Slot::zundSecondary,
                                   hid::Slot::mavnPrimary, hid::Slot::mavnSecondary };

class RackTest : public ::testing::Test
{
protected:
    void SetUp () override { vrack::reset (); }

    void TearDown () override
    {
        for (auto slot : allSlots)
            hid::changeConnection (slot, false, hid::DeviceInfo (), false);
        vrack::reset ();
    }

    static vrack::Rack addRack (vrack::UnitType type, bool primary = true, const char* name = "")
    {
        vrack::RackSpec setup;
        setup.type = type;
        setup.primary = primary;
        setup.name = name;
        return vrack::addRack (setup);
    }

    // The enumerated record of a rack.
    static hid::DeviceInfo infoOf (const vrack::Rack& rack)
    {
        for (const auto& d : hid::getAllDevicesAvailable ())
            if (d.path == juce::String (rack.path ()))
                return d;
        ADD_FAILURE () << "rack not enumerated: " << rack.path ();
        return {};
    }

    // Polls until `condition` holds, at most about 20 s (far beyond any
    // healthy run, on a machine under load); false when it never did.
    template <typename Condition> static bool eventually (Condition condition, int maxPolls = 4000, int pollMs = 5)
    {
        for (int i = 0; i < maxPolls; ++i)
        {
            if (condition ())
                return true;
            std::this_thread::sleep_for (std::chrono::milliseconds (pollMs));
        }
        return condition ();
    }
};
