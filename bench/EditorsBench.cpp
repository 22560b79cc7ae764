// The recall tick's own work, without the painting: the Drov's decode and
// compare (every 20 ms), and building one frame of the accelerated big knob;
// then the whole process's share of a core while a Drov run is shown with a
// knob being turned, on either drawing path of the big knob.

#include "app/Platform.h"
#include "editors/DrovRun.h"
#include "editors/EditorHost.h"
#include "editors/OverlayGeometry.h"
#include "editors/VorlDrovEdit.h"
#include "link/Clock.h"
#include "link/Readers.h"
#include "modes/Modes.h"
#include "units/Layouts.h"
#include "virtualracks/VirtualRacks.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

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

class DrovBenchHost final : public EditorHost
{
public:
    void goHome () override { }
    int getAppMode () const override { return mode; }
    void setAppMode (int m) override { mode = m; }
    void startEditorUpdates () override { }
    void stopEditorUpdates () override { }
    PacketReader* editorReader (hid::Slot) override { return reader.get (); }
    void deleteEditorReader (hid::Slot) override { }
    Outboard* currentLiveModel () override { return &live; }
    Outboard* currentStoredModel () override { return &stored; }
    juce::String currentModelText () const override { return "Drov"; }
    void handleComboChange (int) override { }
    void handleComboRecalled (int) override { }
    void handleGoInitial () override { }
    void handleGoInitialExit () override { }
    void handleSizeChange () override { }
    void warning (const juce::String&) override { }
    void pauseMs (int) override { }
    juce::int64 nowMs () const override { return (juce::int64)orvane::Clock::get ().nowMs (); }

    int mode = orvane::modeUnitSelected;
    std::unique_ptr<PacketReader> reader;
    CDrov live, stored;
};

/** Process CPU time in seconds (user + system, every thread). */
double processCpuSeconds ()
{
    rusage u {};
    getrusage (RUSAGE_SELF, &u);
    return (double)u.ru_utime.tv_sec + (double)u.ru_utime.tv_usec * 1e-6 + (double)u.ru_stime.tv_sec
        + (double)u.ru_stime.tv_usec * 1e-6;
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
    double percent = 0.0, framesPerSecond = 0.0;
    {
        DrovBenchHost host;
        host.stored.Limit_Level = 4;
        host.stored.Meter = 1;
        host.reader
            = std::make_unique<ReaderDrov> (juce::String (rack.path ()), hid::getAllDevicesAvailable (), "ReaderDrov");
        host.reader->startThread ();
        rack.setKnob (orvane::layout::drovMeter,
                      (std::uint8_t)orvane::layout::drovByteForPosition (orvane::layout::drovMeter, 3));

        VorlDrovEdit editor;
        editor.host = &host;
        editor.graphicsAcceleration = accelerated;
        editor.handleSizeChange (large ? orvane::sizeLarge : orvane::sizeSmall);
        editor.addToDesktop (juce::ComponentPeer::windowIsTemporary);
        editor.setVisible (true);
        editor.reset ();
        editor.handleStart ();

        struct Ticker : juce::Timer
        {
            VorlDrovEdit* e;
            void timerCallback () override { e->handleUpdateDrov (); }
        } ticker;
        ticker.e = &editor;
        ticker.startTimer (20);
        auto* mm = juce::MessageManager::getInstance ();
        mm->runDispatchLoopUntil (1000); // settle: context, first frames

        for (auto _ : state)
        {
            const double cpu0 = processCpuSeconds ();
            const int frames0 = editor.overlay->framesDrawn ();
            const auto t0 = juce::Time::getMillisecondCounterHiRes ();
            for (int round = 0; round < 5; ++round)
            {
                // A hand on the first pot: round its whole travel, back and forth.
                rack.turnKnob (orvane::layout::drovLimitLevel, (std::uint8_t) (round % 2 ? 10 : 245), 4);
                mm->runDispatchLoopUntil (1000);
            }
            const double wall = (juce::Time::getMillisecondCounterHiRes () - t0) / 1000.0;
            percent = 100.0 * (processCpuSeconds () - cpu0) / wall;
            framesPerSecond = (editor.overlay->framesDrawn () - frames0) / wall;
        }
        ticker.stopTimer ();
        editor.host = nullptr;
        host.reader->stopThread (500);
    }
    state.counters["cpu_percent"] = percent;
    state.counters["overlay_fps"] = framesPerSecond;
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
