// What a knob or fader repaint costs: the editors repaint every changed knob
// on each 20 ms update tick, and the big knob is the largest of them.

#include "controls/KnobLooks.h"
#include "controls/SliderLnF.h"
#include "controls/VorlKnob.h"

#include <benchmark/benchmark.h>

namespace
{
// The framework, brought up once for all these benchmarks on the main thread.
void needGui () { static juce::ScopedJuceInitialiser_GUI gui; }

/** A knob set up as the editors set theirs up: rotary, no text box, square. */
void frameKnob (VorlKnob& knob, int side)
{
    knob.setSliderStyle (juce::Slider::Rotary);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 80, 20);
    knob.setBounds (0, 0, side, side);
}

template <typename Look> void paintKnob (benchmark::State& state, int side)
{
    needGui ();
    Look look;
    VorlKnob knob ("bench");
    frameKnob (knob, side);
    knob.setLookAndFeel (&look);
    juce::Image image (juce::Image::ARGB, side, side, true, juce::SoftwareImageType ());
    {
        // The first paint at a size builds what the repaints reuse (measured
        // by the first-paint benchmarks); the loop measures repaints.
        juce::Graphics g (image);
        knob.paintEntireComponent (g, false);
    }
    int step = 0;
    for (auto _ : state)
    {
        knob.liveValue = (juce::uint8) (step++ % 11);
        knob.storedValue = 3;
        juce::Graphics g (image);
        knob.paintEntireComponent (g, false);
    }
    knob.setLookAndFeel (nullptr);
}

// A look's first paint at a size builds what its repaints reuse (the fixed
// layers' pictures, the split of the lowest turning layer).
template <typename Look> void firstPaint (benchmark::State& state, int side)
{
    needGui ();
    VorlKnob knob ("bench");
    frameKnob (knob, side);
    juce::Image image (juce::Image::ARGB, side, side, true, juce::SoftwareImageType ());
    for (auto _ : state)
    {
        Look look;
        knob.setLookAndFeel (&look);
        knob.liveValue = 7;
        knob.storedValue = 3;
        juce::Graphics g (image);
        knob.paintEntireComponent (g, false);
        knob.setLookAndFeel (nullptr);
    }
}

// The paint that shows a big knob again after its look let go of its
// pictures (no knob on screen used it): decode and build again.
template <typename Look> void paintAfterRelease (benchmark::State& state, int side)
{
    needGui ();
    Look look;
    VorlKnob knob ("bench");
    frameKnob (knob, side);
    knob.setLookAndFeel (&look);
    knob.liveValue = 7;
    knob.storedValue = 3;
    juce::Image image (juce::Image::ARGB, side, side, true, juce::SoftwareImageType ());
    for (auto _ : state)
    {
        look.releasePictures ();
        juce::ImageCache::releaseUnusedImages ();
        juce::Graphics g (image);
        knob.paintEntireComponent (g, false);
    }
    knob.setLookAndFeel (nullptr);
}

template <typename Look> void constructLook (benchmark::State& state)
{
    needGui ();
    for (auto _ : state)
    {
        Look look;
        benchmark::DoNotOptimize (&look);
    }
}

void paintFader (benchmark::State& state)
{
    needGui ();
    VorlSlider fader ("bench");
    fader.setSliderStyle (juce::Slider::LinearVertical);
    fader.setTextBoxStyle (juce::Slider::NoTextBox, false, 80, 20);
    fader.setBounds (0, 0, 68, 490);
    juce::Image image (juce::Image::ARGB, 68, 490, true, juce::SoftwareImageType ());
    int level = 0;
    for (auto _ : state)
    {
        fader.unitLevel = level++ % 232;
        fader.storedLevel = 120;
        juce::Graphics g (image);
        fader.paintEntireComponent (g, false);
    }
}
} // namespace

static void BM_PaintSteppedSmall74 (benchmark::State& state) { paintKnob<VorlKnobGainMakeup_S_LnF> (state, 74); }
static void BM_PaintSteppedHugeLarge810 (benchmark::State& state) { paintKnob<VorlKnobGainMakeup_LH_LnF> (state, 810); }
static void BM_PaintRoundLarge88 (benchmark::State& state) { paintKnob<BlueKnobLargeLnF> (state, 88); }
static void BM_PaintRoundHugeLarge810 (benchmark::State& state) { paintKnob<GreyKnobHugeLargeLnF> (state, 810); }
static void BM_ConstructSteppedHugeLargeLook (benchmark::State& state)
{
    constructLook<VorlKnobGainMakeup_LH_LnF> (state);
}
static void BM_FirstPaintSteppedHugeLarge810 (benchmark::State& state)
{
    firstPaint<VorlKnobGainMakeup_LH_LnF> (state, 810);
}
static void BM_FirstPaintRoundHugeLarge810 (benchmark::State& state) { firstPaint<GreyKnobHugeLargeLnF> (state, 810); }
static void BM_PaintFader68x490 (benchmark::State& state) { paintFader (state); }
static void BM_PaintAfterReleaseRoundHugeLarge810 (benchmark::State& state)
{
    paintAfterRelease<GreyKnobHugeLargeLnF> (state, 810);
}
static void BM_PaintAfterReleaseSteppedHugeLarge810 (benchmark::State& state)
{
    paintAfterRelease<VorlKnobGainMakeup_LH_LnF> (state, 810);
}

BENCHMARK (BM_PaintSteppedSmall74);
BENCHMARK (BM_PaintSteppedHugeLarge810);
BENCHMARK (BM_PaintRoundLarge88);
BENCHMARK (BM_PaintRoundHugeLarge810);
BENCHMARK (BM_ConstructSteppedHugeLargeLook);
BENCHMARK (BM_FirstPaintSteppedHugeLarge810);
BENCHMARK (BM_FirstPaintRoundHugeLarge810);
BENCHMARK (BM_PaintFader68x490);
BENCHMARK (BM_PaintAfterReleaseRoundHugeLarge810);
BENCHMARK (BM_PaintAfterReleaseSteppedHugeLarge810);
