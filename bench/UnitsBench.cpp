#include "units/CDrov.h"
#include "units/CMavn.h"
#include "units/CPilo.h"
#include "units/CTosk.h"
#include "units/CZund.h"

#include <benchmark/benchmark.h>

// During a recall the editor decodes the unit's latest state report into the
// live model every 20 ms (with smoothing on). These measure one decode per
// unit type from a realistic image: every switch byte busy, every
// potentiometer word inside its window.
namespace
{

RegisterImage benchImage ()
{
    RegisterImage image;
    juce::Random random (42);
    for (auto& b : image)
        b = (juce::uint8)random.nextInt (256);
    for (int w = 3; w < 47; ++w)
        setRegisterWord (image, w, (juce::uint16) ((30 + random.nextInt (200)) << 8 | (30 + random.nextInt (200))));
    image[1] = 0x10;
    return image;
}

template <typename Model> void decode (benchmark::State& state)
{
    const auto image = benchImage ();
    Model model;
    model.m_Smooth = true;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize (model.fromXilinx (image));
        benchmark::ClobberMemory ();
    }
}

} // namespace

BENCHMARK_TEMPLATE (decode, CTosk)->Name ("BM_FromXilinx/Tosk");
BENCHMARK_TEMPLATE (decode, CDrov)->Name ("BM_FromXilinx/Drov");
BENCHMARK_TEMPLATE (decode, CPilo)->Name ("BM_FromXilinx/Pilo");
BENCHMARK_TEMPLATE (decode, CMavn)->Name ("BM_FromXilinx/Mavn");
BENCHMARK_TEMPLATE (decode, CZund)->Name ("BM_FromXilinx/Zund");
