// Wall time of one whole scan, from its start to the rack buttons, against
// virtual racks that answer at once: the demo set (one rack of each type, see
// virtualracks/demo-racks.ini) and a full house of 16 racks (both roles of
// the pair units and twelve single units). Run under a virtual display:
//     xvfb-run -a build/bench/orvane_bench --benchmark_filter=Scan

#include "app/Modes.h"
#include "app/Orvane.h"
#include "virtualracks/VirtualRacks.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include <string>

namespace
{

void loadDemoSet ()
{
    std::string error;
    if (!vrack::loadRackSetFile (ORVANE_SOURCE_DIR "/virtualracks/demo-racks.ini", error))
        throw std::runtime_error (error);
}

void loadSixteen ()
{
    vrack::reset ();
    const vrack::UnitType singles[] = { vrack::UnitType::Tosk, vrack::UnitType::Pilo, vrack::UnitType::Drov };
    for (auto type : { vrack::UnitType::Zund, vrack::UnitType::Mavn })
        for (bool primary : { true, false })
        {
            vrack::RackSpec spec (type, primary);
            spec.name = primary ? "MAIN" : "SIDE";
            vrack::addRack (spec);
        }
    for (int i = 0; i < 12; ++i)
    {
        vrack::RackSpec spec (singles[i % 3]);
        spec.name = "R" + std::to_string (i + 1);
        vrack::addRack (spec);
    }
}

void measureScan (benchmark::State& state, void (*loadRacks) ())
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const auto home = juce::File::createTempFile ("orvane-bench-home");
    home.createDirectory ();
    setenv ("HOME", home.getFullPathName ().toRawUTF8 (), 1);

    for (auto _ : state)
    {
        loadRacks ();
        bool closeRequested = false;
        auto o = std::make_unique<Orvane> (closeRequested);
        o->stopTimer (orvane::scanStartTimer);
        o->stopTimer (orvane::cutSoloLinkTimer);

        const auto start = std::chrono::steady_clock::now ();
        o->handleScan ();
        state.SetIterationTime (std::chrono::duration<double> (std::chrono::steady_clock::now () - start).count ());
        state.counters["racks"] = (double)vrack::racks ().size ();
        o.reset ();
    }
    vrack::reset ();
    home.deleteRecursively ();
}

void BM_ScanDemoSet (benchmark::State& s) { measureScan (s, loadDemoSet); }
void BM_ScanSixteenRacks (benchmark::State& s) { measureScan (s, loadSixteen); }

} // namespace

BENCHMARK (BM_ScanDemoSet)->Iterations (3)->UseManualTime ()->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ScanSixteenRacks)->Iterations (3)->UseManualTime ()->Unit (benchmark::kMillisecond);
