#include "resources/Pictures.h"

#include <benchmark/benchmark.h>

// Looks decode their pictures once in their constructors; this is the cost
// of one such decode (without the image cache) for the largest logo picture.
static void BM_DecodeLogoMark (benchmark::State& state)
{
    int size = 0;
    const auto* data = orvane::pictures::data ("logoMark", size);
    for (auto _ : state)
        benchmark::DoNotOptimize (juce::ImageFileFormat::loadFrom (data, (size_t)size));
}
BENCHMARK (BM_DecodeLogoMark);
