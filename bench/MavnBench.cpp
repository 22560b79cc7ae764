// The Mavn editor's update tick, which runs every 20 ms in every mode while a
// Mavn is shown: its decisions as plain code, and the whole tick of the
// editor (decode, faders, lamps, direct-output indicators, overlay fields)
// against a virtual Mavn's reader, idle and in a run.

#include "BenchSupport.h"
#include "editors/VorlMavnEdit.h"
#include "editors/recall/MavnRun.h"
#include "link/Clock.h"
#include "link/Protocol.h"
#include "link/Readers.h"
#include "modes/Modes.h"
#include "platform/Platform.h"
#include "units/CMavn.h"
#include "virtualracks/VirtualRacks.h"

#include <benchmark/benchmark.h>

namespace
{
CMavn storedMavn ()
{
    CMavn m;
    for (int k = 0; k < 16; ++k)
        m.channels[(size_t)k].Level = (juce::uint8) (10 + 12 * k);
    m.CutSoloIn = 1;
    m.channels[3].Solo = 1;
    m.channels[0].Pfl = m.channels[8].Pfl = 1;
    m.channels[15].DO = 1;
    return m;
}

void BM_MavnTickDecisions (benchmark::State& state)
{
    const CMavn stored = storedMavn ();
    CMavn shown = stored;
    shown.channels[5].Level = 90;
    RegisterImage image {};
    shown.toRegisterImage (image);
    CMavn live;
    for (auto _ : state)
    {
        live.m_Smooth = true;
        live.fromXilinx (image);
        const auto plan = mavn::planFaders (mavn::levelsOf (stored), mavn::levelsOf (live), true, false);
        const auto lamps = mavn::lampsOf (live);
        int faces = 0;
        for (const auto& c : live.channels)
            faces += mavn::directOutFace (c.Pfl != 0, c.DO != 0).post;
        benchmark::DoNotOptimize (plan);
        benchmark::DoNotOptimize (lamps);
        benchmark::DoNotOptimize (faces);
    }
}

using benchsupport::BenchHost;

void BM_MavnEditorTick (benchmark::State& state)
{
    const bool running = state.range (0) != 0;
    const bool accelerated = state.range (1) != 0;
    juce::ScopedJuceInitialiser_GUI gui;
    vrack::reset ();
    auto rack = vrack::addRack (vrack::RackSpec (vrack::UnitType::Mavn, true));
    {
        CMavn live, stored = storedMavn ();
        BenchHost host;
        host.slot = hid::Slot::mavnPrimary;
        host.live = &live;
        host.stored = &stored;
        host.modelText = "Mavn";
        // The reader's thread is not started: the tick reads its last report.
        host.reader
            = std::make_unique<ReaderMavn> (juce::String (rack.path ()), hid::getAllDevicesAvailable (), "ReaderMavn");
        VorlMavnEdit editor;
        editor.host = &host;
        editor.graphicsAcceleration = accelerated;
        editor.handleSizeChange (orvane::sizeSmall);
        editor.reset ();
        host.mode = running ? orvane::modeRecallRunning : orvane::modeUnitSelected;
        editor.recallCutSoloPending = editor.recallDirectOutPending = false;
        for (auto _ : state)
            editor.handleUpdateMavn ();
        editor.host = nullptr;
    }
    vrack::reset ();
}
} // namespace

BENCHMARK (BM_MavnTickDecisions);
BENCHMARK (BM_MavnEditorTick)
    ->ArgNames ({ "running", "accelerated" })
    ->Args ({ 0, 1 })
    ->Args ({ 1, 1 })
    ->Args ({ 0, 0 })
    ->Args ({ 1, 0 })
    ->Unit (benchmark::kMicrosecond);

namespace
{
/** The Mavn editor shown in a window over a streaming virtual Mavn whose
    faders keep moving, ticked every 20 ms as the main component does, the
    fader bank drawn by the overlay: the share of one core the process uses,
    every thread counted ("cpu_percent"), and the overlay's frames a second
    ("overlay_fps"). Run under the X server the application uses. */
void BM_MavnEditorShownCpu (benchmark::State& state)
{
    const bool accelerated = state.range (0) != 0;
    const bool moving = state.range (1) != 0;
    juce::ScopedJuceInitialiser_GUI gui;
    orvane::platform::ensureWindowManagerAtoms ();
    vrack::reset ();
    auto rack = vrack::addRack (vrack::RackSpec (vrack::UnitType::Mavn, true));
    benchsupport::ShownCpu shown;
    {
        CMavn live, stored = storedMavn ();
        BenchHost host;
        host.mode = orvane::modeHome;
        host.slot = hid::Slot::mavnPrimary;
        host.live = &live;
        host.stored = &stored;
        host.modelText = "Mavn";
        host.reader
            = std::make_unique<ReaderMavn> (juce::String (rack.path ()), hid::getAllDevicesAvailable (), "ReaderMavn");
        host.reader->startThread ();
        juce::Thread::sleep (60);
        protocol::queueStreamStart (*host.reader);

        VorlMavnEdit editor;
        editor.host = &host;
        editor.graphicsAcceleration = accelerated;
        editor.handleSizeChange (orvane::sizeSmall);
        editor.reset ();

        for (auto _ : state)
            shown = benchsupport::measureShownEditor (
                editor, *editor.overlay, [&] { editor.handleUpdateMavn (); },
                [&] (int round)
                {
                    // A hand on two faders: up, then down again.
                    if (!moving)
                        return;
                    rack.turnKnob (2, (std::uint8_t) (round % 2 ? 40 : 200), 5);
                    rack.turnKnob (16, (std::uint8_t) (round % 2 ? 200 : 40), 5);
                });
        editor.host = nullptr;
        protocol::queueStreamStop (*host.reader);
        juce::Thread::sleep (100);
    }
    state.counters["cpu_percent"] = shown.percent;
    state.counters["overlay_fps"] = shown.overlayFramesPerSecond;
    vrack::reset ();
}
} // namespace

BENCHMARK (BM_MavnEditorShownCpu)
    ->ArgNames ({ "accelerated", "moving" })
    ->Args ({ 1, 1 })
    ->Args ({ 1, 0 })
    ->Args ({ 0, 1 })
    ->Args ({ 0, 0 })
    ->Iterations (1)
    ->Unit (benchmark::kMillisecond);
