// Cost of the virtual racks behind hidapi: one state request answered and
// read back, and one enumeration of a full set of sixteen racks.

#include "virtualracks/VirtualRacks.h"

#include <benchmark/benchmark.h>
#include <hidapi/hidapi.h>

static void VirtualRackStateRoundTrip (benchmark::State& state)
{
    vrack::reset ();
    auto rack = vrack::addRack ({ vrack::UnitType::Zund });
    auto* dev = hid_open_path (rack.path ().c_str ());
    unsigned char request[19] = { 0, 0x03, 1, 1, 0 };
    unsigned char report[64];
    for (auto _ : state)
    {
        hid_write (dev, request, sizeof (request));
        benchmark::DoNotOptimize (hid_read_timeout (dev, report, 62, 100));
    }
    hid_close (dev);
    vrack::reset ();
}
BENCHMARK (VirtualRackStateRoundTrip);

static void VirtualRackEnumerateSixteen (benchmark::State& state)
{
    vrack::reset ();
    for (int i = 0; i < 16; ++i)
        vrack::addRack ({ (vrack::UnitType) (1 + i % 5) });
    for (auto _ : state)
    {
        auto* list = hid_enumerate (0, 0);
        benchmark::DoNotOptimize (list);
        hid_free_enumeration (list);
    }
    vrack::reset ();
}
BENCHMARK (VirtualRackEnumerateSixteen);
