// The Pilo and Zund recall ticks (every 20 ms during a run): the decode and
// compare alone, and one whole tick of each editor in a steady run (nothing
// changed since the last tick, so nothing is repainted) on a reader whose
// state buffer holds the unit's report.

#include "BenchSupport.h"
#include "editors/VorlPiloEdit.h"
#include "editors/VorlZundEdit.h"
#include "editors/recall/PiloRun.h"
#include "editors/recall/ZundRun.h"
#include "link/Readers.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
CPilo piloStored ()
{
    CPilo m;
    for (int k = 0; k < 26; ++k)
        *m.knobField (k) = (juce::uint8) (40 + 7 * k);
    m.CH1_EQ_On = 1;
    m.CH2_Hf_Q_On = 1;
    return m;
}

CZund zundStored ()
{
    CZund m;
    for (int k = 0; k < 16; ++k)
    {
        m.channels[(size_t)k].Pan = (juce::uint8) (60 + 5 * k);
        m.channels[(size_t)k].Level = (juce::uint8) (100 + 6 * k);
    }
    m.SwCutSolo_On = 1;
    m.Monitor_12_On = 1;
    return m;
}

void BM_PiloDecodeAndCompare (benchmark::State& state)
{
    const CPilo stored = piloStored ();
    CPilo shown = stored;
    shown.CH2_LF_Gain = 200;
    RegisterImage image {};
    shown.toRegisterImage (image);
    CPilo live;
    for (auto _ : state)
    {
        live.m_Smooth = true;
        live.fromXilinx (image);
        benchmark::DoNotOptimize (pilo::compare (stored, live, false));
    }
}

void BM_ZundDecodeAndCompare (benchmark::State& state)
{
    const CZund stored = zundStored ();
    CZund shown = stored;
    shown.channels[9].Level = 30;
    RegisterImage image {};
    shown.toRegisterImage (image);
    CZund live;
    for (auto _ : state)
    {
        live.m_Smooth = true;
        live.fromXilinx (image);
        benchmark::DoNotOptimize (zund::compare (stored, live, false));
    }
}

/** Just enough of the main component for a tick: a run that stays a run
    (time stands still, the mode does not change), one reader, the models. */
struct FrozenHost final : benchsupport::BenchHost
{
    FrozenHost ()
    {
        frozenClock = true;
        slot = hid::Slot::defaultSlot;
    }
    void setAppMode (orvane::AppMode) override { }
};

/** A reader that opened nothing, its state buffer filled with `image` as
    the unit's state reports would fill it (both halves for a Zund). */
template <class Reader> std::unique_ptr<PacketReader> readerWith (const RegisterImage& image)
{
    auto r = std::make_unique<Reader> ("/dev/none", juce::Array<hid::DeviceInfo> (), "bench");
    for (juce::uint8 kind : { 3, 4 })
    {
        juce::uint8 report[62] = { kind, 0 };
        std::copy_n (image.begin () + (kind == 3 ? 0 : 60), 60, report + 2);
        r->fileReport (report, 62);
    }
    return r;
}

void BM_PiloEditorTick (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    CPilo stored = piloStored (), live;
    CPilo shown = stored;
    shown.CH2_LF_Gain = 200;
    RegisterImage image {};
    shown.toRegisterImage (image);
    FrozenHost host;
    host.reader = readerWith<ReaderPilo> (image);
    host.live = &live;
    host.stored = &stored;
    {
        VorlPiloEdit editor;
        editor.host = &host;
        editor.graphicsAcceleration = false;
        editor.handleSizeChange (orvane::sizeSmall);
        for (int i = 0; i < 20; ++i) // settle: the blended reading reaches the report
            editor.handleUpdatePilo ();
        if (editor.bigKnobIndex != 17)
            state.SkipWithError ("the tick does not name the pot that is off");
        for (auto _ : state)
            editor.handleUpdatePilo ();
    }
}

void BM_ZundEditorTick (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    CZund stored = zundStored (), live;
    CZund shown = stored;
    shown.channels[9].Level = 30;
    RegisterImage image {};
    shown.toRegisterImage (image);
    FrozenHost host;
    host.slot = hid::Slot::zundPrimary;
    host.reader = readerWith<ReaderZund> (image);
    host.live = &live;
    host.stored = &stored;
    {
        VorlZundEdit editor;
        editor.host = &host;
        editor.isPrimary = 1;
        editor.settingsResent = true; // a run past its first tick
        editor.graphicsAcceleration = false;
        editor.handleSizeChange (orvane::sizeSmall);
        for (int i = 0; i < 20; ++i)
            editor.handleUpdateZund ();
        if (editor.bigKnobIndex != 25)
            state.SkipWithError ("the tick does not name the pot that is off");
        for (auto _ : state)
            editor.handleUpdateZund ();
    }
}
} // namespace

BENCHMARK (BM_PiloDecodeAndCompare);
BENCHMARK (BM_ZundDecodeAndCompare);
BENCHMARK (BM_PiloEditorTick)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ZundEditorTick)->Unit (benchmark::kMicrosecond);
