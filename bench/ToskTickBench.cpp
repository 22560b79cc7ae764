#include "editors/recall/ToskRun.h"
#include "units/CTosk.h"

#include <benchmark/benchmark.h>

// The Tosk editor's work on the models in one update tick of a recall run
// (every 20 ms): decode the unit's state report into the live model with
// smoothing, then compare its 22 pots and 27 switch flags with the stored
// model. Goal: at most 20 us.
namespace
{
RegisterImage toskImage (int seed)
{
    RegisterImage image {};
    juce::Random random (seed);
    for (int b = 3; b <= 6; ++b)
        image[(size_t)b] = (juce::uint8)random.nextInt (256);
    image[13] = 3;
    image[14] = 4;
    image[15] = 5;
    for (int k = 0; k < 22; ++k)
        setRegisterWord (image, 8 + k, (juce::uint16) ((30 + random.nextInt (200)) << 8));
    return image;
}

void BM_ToskTickDecodeAndCompare (benchmark::State& state)
{
    const auto image = toskImage (7);
    CTosk stored, live;
    stored.fromXilinx (toskImage (11)); // differs in pots and switches: the whole comparison runs
    for (auto _ : state)
    {
        const auto result = tosk::decodeAndCompare (live, stored, image, false);
        benchmark::DoNotOptimize (result);
        benchmark::ClobberMemory ();
    }
}

void BM_ToskTickAllMatching (benchmark::State& state)
{
    const auto image = toskImage (7);
    CTosk stored, live;
    stored.fromXilinx (image);
    live = stored;
    for (auto _ : state)
    {
        const auto result = tosk::decodeAndCompare (live, stored, image, false);
        benchmark::DoNotOptimize (result);
        benchmark::ClobberMemory ();
    }
}
} // namespace

BENCHMARK (BM_ToskTickDecodeAndCompare);
BENCHMARK (BM_ToskTickAllMatching);
