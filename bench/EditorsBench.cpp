// The recall tick's own work, without the painting: the Drov's decode and
// compare (every 20 ms), and building one frame of the accelerated big knob.

#include "editors/DrovRun.h"
#include "editors/OverlayGeometry.h"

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
} // namespace

BENCHMARK (BM_DrovTickDecodeAndCompare);
BENCHMARK (BM_OverlayBigKnobFrame);
