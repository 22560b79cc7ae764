// How soon a reader acts on what the message thread asks of it, whatever it
// is doing at the time: a packet queued reaches the rack (queued_to_sent_ms),
// and a reader being destroyed has let go of its rack (destroy_ms). A reader
// that sat out its reads would take up to a whole read wait (100 ms) for
// either; the tests check that no read is sat out, these figures say how soon.
// States: exchange (a packet just went to a rack that does not answer), quiet
// (nothing sent or heard for longer than a read wait) and streaming.

#include "link/Protocol.h"
#include "link/Readers.h"
#include "virtualracks/VirtualRacks.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <thread>

namespace
{

enum class State
{
    exchange,
    quiet,
    streaming
};

using std::chrono::steady_clock;

double msSince (steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli> (steady_clock::now () - start).count ();
}

std::unique_ptr<PacketReader> readerIn (State state, vrack::Rack& rack)
{
    juce::String path;
    const auto devices = hid::getAllDevicesAvailable ();
    for (const auto& d : devices)
        if (d.path == juce::String (rack.path ()))
            path = d.path;
    auto reader = std::make_unique<ReaderDrov> (path, devices, "bench");
    reader->startThread ();
    std::this_thread::sleep_for (std::chrono::milliseconds (50)); // past the start-up discard
    if (state == State::streaming)
    {
        protocol::queueStreamStart (*reader);
        rack.waitForCommand (protocol::cmdStreamStart);
        std::this_thread::sleep_for (std::chrono::milliseconds (100));
    }
    else
    {
        protocol::queueStreamStop (*reader);
        rack.waitForReceived (1);
        if (state == State::quiet)
            std::this_thread::sleep_for (std::chrono::milliseconds (2 * PacketReader::readWaitMs));
    }
    return reader;
}

void measure (benchmark::State& bench, State state)
{
    double queuedToSent = 0.0, destroy = 0.0;
    int rounds = 0;
    for (auto _ : bench)
    {
        vrack::reset ();
        vrack::RackSpec setup;
        setup.type = vrack::UnitType::Drov;
        setup.faults.silent = state != State::streaming;
        auto rack = vrack::addRack (setup);
        auto reader = readerIn (state, rack);

        rack.clearReceived ();
        const auto queued = steady_clock::now ();
        protocol::queueCommand (*reader, protocol::cmdIdentify);
        rack.waitForCommand (protocol::cmdIdentify, 5000);
        queuedToSent += msSince (queued);

        if (state == State::quiet)
            std::this_thread::sleep_for (std::chrono::milliseconds (2 * PacketReader::readWaitMs));
        const auto destroying = steady_clock::now ();
        reader.reset ();
        destroy += msSince (destroying);
        ++rounds;
    }
    vrack::reset ();
    bench.counters["queued_to_sent_ms"] = queuedToSent / rounds;
    bench.counters["destroy_ms"] = destroy / rounds;
}

void BM_ReaderPromptnessExchange (benchmark::State& s) { measure (s, State::exchange); }
void BM_ReaderPromptnessQuiet (benchmark::State& s) { measure (s, State::quiet); }
void BM_ReaderPromptnessStreaming (benchmark::State& s) { measure (s, State::streaming); }

} // namespace

BENCHMARK (BM_ReaderPromptnessExchange)->Iterations (5)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ReaderPromptnessQuiet)->Iterations (5)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ReaderPromptnessStreaming)->Iterations (5)->Unit (benchmark::kMillisecond);
