#include "editors/overlay/OverlayAtlas.h"
#include "resources/Pictures.h"

#include <benchmark/benchmark.h>

// Looks decode their pictures when they first draw; this is the cost of one
// such decode (without the image cache) for the largest logo picture.
static void BM_DecodeLogoMark (benchmark::State& state)
{
    int size = 0;
    const auto* data = orvane::pictures::data ("logoMark", size);
    for (auto _ : state)
        benchmark::DoNotOptimize (juce::ImageFileFormat::loadFrom (data, (size_t)size));
}
BENCHMARK (BM_DecodeLogoMark);

// The overlay's atlas as the first overlay on screen decodes it (the texels
// in the texture's row order and their alpha), when no overlay holds it.
static void BM_DecodeOverlayAtlas (benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize (overlay::holdAtlas ());
}
BENCHMARK (BM_DecodeOverlayAtlas)->Unit (benchmark::kMillisecond);
