// The Mavn editor's update tick, which runs every 20 ms in every mode while a
// Mavn is shown: its decisions as plain code, and the whole tick of the
// editor (decode, faders, lamps, direct-output indicators, overlay fields)
// against a virtual Mavn's reader, idle and in a run.

#include "app/Platform.h"
#include "editors/EditorHost.h"
#include "editors/MavnRules.h"
#include "editors/VorlMavnEdit.h"
#include "link/Clock.h"
#include "link/Protocol.h"
#include "link/Readers.h"
#include "modes/Modes.h"
#include "units/CMavn.h"
#include "virtualracks/VirtualRacks.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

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

class BenchHost final : public EditorHost
{
public:
    void goHome () override { }
    int getAppMode () const override { return mode; }
    void setAppMode (int m) override { mode = m; }
    void startEditorUpdates () override { }
    void stopEditorUpdates () override { }
    PacketReader* editorReader (hid::Slot slot) override
    {
        return slot == hid::Slot::mavnPrimary ? reader.get () : nullptr;
    }
    void deleteEditorReader (hid::Slot) override { }
    Outboard* currentLiveModel () override { return &live; }
    Outboard* currentStoredModel () override { return &stored; }
    juce::String currentModelText () const override { return "Mavn"; }
    void handleComboChange (int) override { }
    void handleComboRecalled (int) override { }
    void handleGoInitial () override { }
    void handleGoInitialExit () override { }
    void handleSizeChange () override { }
    void warning (const juce::String&) override { }
    void pauseMs (int) override { }
    juce::int64 nowMs () const override { return (juce::int64)orvane::Clock::get ().nowMs (); }

    int mode = orvane::modeHome;
    std::unique_ptr<PacketReader> reader;
    CMavn live, stored;
};

void BM_MavnEditorTick (benchmark::State& state)
{
    const bool running = state.range (0) != 0;
    const bool accelerated = state.range (1) != 0;
    juce::ScopedJuceInitialiser_GUI gui;
    vrack::reset ();
    auto rack = vrack::addRack (vrack::RackSpec (vrack::UnitType::Mavn, true));
    {
        BenchHost host;
        host.stored = storedMavn ();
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
/** Process CPU time in seconds (user + system, every thread). */
double processCpuSeconds ()
{
    rusage u {};
    getrusage (RUSAGE_SELF, &u);
    return (double)u.ru_utime.tv_sec + (double)u.ru_utime.tv_usec * 1e-6 + (double)u.ru_stime.tv_sec
        + (double)u.ru_stime.tv_usec * 1e-6;
}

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
    double percent = 0.0, framesPerSecond = 0.0;
    {
        BenchHost host;
        host.stored = storedMavn ();
        host.reader
            = std::make_unique<ReaderMavn> (juce::String (rack.path ()), hid::getAllDevicesAvailable (), "ReaderMavn");
        host.reader->startThread ();
        juce::Thread::sleep (60);
        protocol::queueStreamStart (*host.reader);

        VorlMavnEdit editor;
        editor.host = &host;
        editor.graphicsAcceleration = accelerated;
        editor.handleSizeChange (orvane::sizeSmall);
        editor.addToDesktop (juce::ComponentPeer::windowIsTemporary);
        editor.setVisible (true);
        editor.reset ();

        struct Ticker : juce::Timer
        {
            VorlMavnEdit* e;
            void timerCallback () override { e->handleUpdateMavn (); }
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
                // A hand on two faders: up, then down again.
                if (moving)
                    rack.turnKnob (2, (std::uint8_t) (round % 2 ? 40 : 200), 5);
                if (moving)
                    rack.turnKnob (16, (std::uint8_t) (round % 2 ? 200 : 40), 5);
                mm->runDispatchLoopUntil (1000);
            }
            const double wall = (juce::Time::getMillisecondCounterHiRes () - t0) / 1000.0;
            percent = 100.0 * (processCpuSeconds () - cpu0) / wall;
            framesPerSecond = (editor.overlay->framesDrawn () - frames0) / wall;
        }
        ticker.stopTimer ();
        editor.host = nullptr;
        protocol::queueStreamStop (*host.reader);
        juce::Thread::sleep (100);
    }
    state.counters["cpu_percent"] = percent;
    state.counters["overlay_fps"] = framesPerSecond;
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
