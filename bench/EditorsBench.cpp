// The recall tick's own work, without the painting: the Drov's decode and
// compare (every 20 ms), and building one frame of the accelerated big knob;
// then the whole process's share of a core while a Drov run is shown with a
// knob being turned, on either drawing path of the big knob.

#include "BenchSupport.h"
#include "editors/VorlDrovEdit.h"
#include "editors/overlay/OverlayGeometry.h"
#include "editors/recall/DrovRun.h"
#include "link/Readers.h"
#include "modes/Modes.h"
#include "platform/Platform.h"
#include "units/Layouts.h"
#include "virtualracks/VirtualRacks.h"

#include <benchmark/benchmark.h>

namespace
{
void BM_DrovTickDecodeAndCompare (benchmark::State& state)
{
    CDrov stored, shown;
    stored.Limit_Level = 4;
    stored.Fast_Attack = 120;
    stored.Gain_Makeup = 5;
    shown = stored;
    shown.Gain_Makeup = 9;
    RegisterImage image {};
    shown.toRegisterImage (image);
    CDrov live;
    bool first = true;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize (drov::decodeAndCompare (live, stored, image, first));
        first = false;
    }
}

void BM_OverlayBigKnobFrame (benchmark::State& state)
{
    overlay::KnobFrame f;
    f.style = 1;
    f.rangeMin = 0;
    f.rangeMax = 16;
    f.angleMin = 50;
    f.angleMax = 310;
    f.width = f.height = 600.0f;
    std::vector<overlay::Vertex> vertices;
    std::vector<overlay::Indexes> indices;
    int v = 0;
    for (auto _ : state)
    {
        vertices.clear ();
        indices.clear ();
        f.liveValue = v++ % 17;
        overlay::buildBigKnob (f, vertices, indices);
        benchmark::DoNotOptimize (vertices.data ());
    }
}

/** A Drov run in a window, ticked every 20 ms as the main component does,
    against a streaming virtual Drov whose first pot a hand keeps turning
    (so the big knob follows it) while a later pot stays off the store (so
    the run never completes): the share of one core the process uses
    ("cpu_percent"), all threads counted, and the frames the overlay drew
    ("overlay_fps"). Run under the X server the
    application uses. */
void BM_DrovRunShownCpu (benchmark::State& state)
{
    const bool accelerated = state.range (0) != 0;
    const bool large = state.range (1) != 0;
    juce::ScopedJuceInitialiser_GUI gui;
    orvane::platform::ensureWindowManagerAtoms ();
    vrack::reset ();
    auto rack = vrack::addRack (vrack::RackSpec (vrack::UnitType::Drov, true));
    benchsupport::ShownCpu shown;
    {
        CDrov live, stored;
        stored.Limit_Level = 4;
        stored.Meter = 1;
        benchsupport::BenchHost host;
        host.mode = orvane::modeUnitSelected;
        host.live = &live;
        host.stored = &stored;
        host.modelText = "Drov";
        host.reader
            = std::make_unique<ReaderDrov> (juce::String (rack.path ()), hid::getAllDevicesAvailable (), "ReaderDrov");
        host.reader->startThread ();
        rack.setKnob (orvane::layout::drovMeter,
                      (std::uint8_t)orvane::layout::drovByteForPosition (orvane::layout::drovMeter, 3));

        VorlDrovEdit editor;
        editor.host = &host;
        editor.graphicsAcceleration = accelerated;
        editor.handleSizeChange (large ? orvane::sizeLarge : orvane::sizeSmall);
        editor.reset ();
        editor.handleStart ();

        for (auto _ : state)
            shown = benchsupport::measureShownEditor (
                editor, *editor.overlay, [&] { editor.handleUpdateDrov (); },
                [&] (int round)
                {
                    // A hand on the first pot: round its whole travel, back and forth.
                    rack.turnKnob (orvane::layout::drovLimitLevel, (std::uint8_t) (round % 2 ? 10 : 245), 4);
                });
        editor.host = nullptr;
        host.reader->stopThread (500);
    }
    state.counters["cpu_percent"] = shown.percent;
    state.counters["overlay_fps"] = shown.overlayFramesPerSecond;
    vrack::reset ();
}
} // namespace

BENCHMARK (BM_DrovTickDecodeAndCompare);
BENCHMARK (BM_OverlayBigKnobFrame);
BENCHMARK (BM_DrovRunShownCpu)
    ->ArgNames ({ "accelerated", "large" })
    ->Args ({ 1, 0 })
    ->Args ({ 1, 1 })
    ->Args ({ 0, 0 })
    ->Args ({ 0, 1 })
    ->Iterations (1)
    ->Unit (benchmark::kMillisecond);
