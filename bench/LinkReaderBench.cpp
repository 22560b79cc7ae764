// CPU use of one reader thread against a virtual rack: idle (the rack is
// quiet, so every turn waits out its 100 ms read), streaming (state reports
// every 20 ms; the Zund sends two halves each time) and unplugged (every read
// fails at once and the loop only pauses 1 ms per turn).
//
// Counters: cpu_ms_per_s is the thread's CPU time per second of wall time
// (10 = 1 % of one core); reports_per_s the state reports it counted. The
// virtual racks build their reports inside the reader's read call, so the
// figures include that work, where the real hidraw read is a system call.

#include "link/Protocol.h"
#include "link/Readers.h"
#include "virtualracks/VirtualRacks.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <memory>
#include <pthread.h>
#include <thread>

namespace
{

enum class Scenario
{
    idle,
    streaming,
    unplugged
};

double threadCpuMs (PacketReader& reader)
{
    clockid_t clock {};
    if (pthread_getcpuclockid ((pthread_t)reader.getThreadId (), &clock) != 0)
        return 0.0;
    timespec ts {};
    clock_gettime (clock, &ts);
    return (double)ts.tv_sec * 1000.0 + (double)ts.tv_nsec / 1.0e6;
}

template <typename Reader> void measureReader (benchmark::State& state, vrack::UnitType type, Scenario scenario)
{
    constexpr auto window = std::chrono::milliseconds (2000);

    for (auto _ : state)
    {
        vrack::reset ();
        vrack::RackSpec setup;
        setup.type = type;
        auto rack = vrack::addRack (setup);

        juce::String path;
        const auto devices = hid::getAllDevicesAvailable ();
        for (const auto& d : devices)
            if (d.path == juce::String (rack.path ()))
                path = d.path;

        auto reader = std::make_unique<Reader> (path, devices, "bench");
        if (scenario == Scenario::streaming)
        {
            // Two, so that a reader that drops the first half of what it
            // finds queued at start-up still sends one.
            protocol::queueStreamStart (*reader);
            protocol::queueStreamStart (*reader);
        }
        reader->startThread ();

        // Let the loop settle before the window opens.
        std::this_thread::sleep_for (std::chrono::milliseconds (300));
        if (scenario == Scenario::unplugged)
        {
            rack.unplug ();
            std::this_thread::sleep_for (std::chrono::milliseconds (200));
        }

        const int countBefore = reader->getStateReportCount ();
        const double cpuBefore = threadCpuMs (*reader);
        const auto wallBefore = std::chrono::steady_clock::now ();
        std::this_thread::sleep_for (window);
        const double cpuAfter = threadCpuMs (*reader);
        const auto wallAfter = std::chrono::steady_clock::now ();
        const int countAfter = reader->getStateReportCount ();

        const double seconds = std::chrono::duration<double> (wallAfter - wallBefore).count ();
        state.SetIterationTime (seconds);
        state.counters["cpu_ms_per_s"] = (cpuAfter - cpuBefore) / seconds;
        state.counters["reports_per_s"] = (countAfter - countBefore) / seconds;

        if (scenario == Scenario::streaming)
            protocol::queueStreamStop (*reader);
        reader.reset ();
    }
    vrack::reset ();
}

void BM_ReaderToskIdle (benchmark::State& s) { measureReader<ReaderTosk> (s, vrack::UnitType::Tosk, Scenario::idle); }
void BM_ReaderToskStreaming (benchmark::State& s)
{
    measureReader<ReaderTosk> (s, vrack::UnitType::Tosk, Scenario::streaming);
}
void BM_ReaderZundStreaming (benchmark::State& s)
{
    measureReader<ReaderZund> (s, vrack::UnitType::Zund, Scenario::streaming);
}
void BM_ReaderToskUnplugged (benchmark::State& s)
{
    measureReader<ReaderTosk> (s, vrack::UnitType::Tosk, Scenario::unplugged);
}

} // namespace

BENCHMARK (BM_ReaderToskIdle)->Iterations (1)->UseManualTime ()->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ReaderToskStreaming)->Iterations (1)->UseManualTime ()->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ReaderZundStreaming)->Iterations (1)->UseManualTime ()->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ReaderToskUnplugged)->Iterations (1)->UseManualTime ()->Unit (benchmark::kMillisecond);
