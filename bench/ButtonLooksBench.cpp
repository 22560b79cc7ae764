#include "controls/ButtonPictures.h"
#include "controls/VorlButton.h"
#include "controls/buttonLookAndFeel.h"
#include "resources/Pictures.h"
#include "units/UnitTypes.h"

#include <benchmark/benchmark.h>

// Picture looks decode their pictures once, in the constructor: the cost of
// building the small switch look (14 pictures) ...
static void BM_BuildSmallSwitchLook (benchmark::State& state)
{
    for (auto _ : state)
    {
        VorlButtonSmallLnF look;
        benchmark::DoNotOptimize (&look);
    }
}
BENCHMARK (BM_BuildSmallSwitchLook);

// ... against the cost of one paint: a 33 px cap with its legend, the most
// common paint of an editor's update tick.
static void BM_PaintSmallSwitch (benchmark::State& state)
{
    VorlButtonSmallLnF look;
    VorlButton button ({}, VorlButton::label2TrMix);
    button.setSize (33, 33);
    button.displayState = 3;
    juce::Image image (juce::Image::ARGB, 33, 33, true, juce::SoftwareImageType ());
    for (auto _ : state)
    {
        juce::Graphics g (image);
        look.drawDrawableButton (g, button, false, false);
    }
}
BENCHMARK (BM_PaintSmallSwitch);

// An LED of the Tosk editor (44 of them repaint when their state changes).
static void BM_PaintSmallLed (benchmark::State& state)
{
    VorlButtonSmallLedLnF look;
    VorlButton led ({}, VorlButton::labelNone);
    led.setSize (14, 14);
    led.ledOn = true;
    led.displayState = 3;
    juce::Image image (juce::Image::ARGB, 14, 14, true, juce::SoftwareImageType ());
    for (auto _ : state)
    {
        juce::Graphics g (image);
        look.drawDrawableButton (g, led, false, false);
    }
}
BENCHMARK (BM_PaintSmallLed);

// A rack button scales its 500 x 211 photo at every paint (no scaled copy is
// kept): small (234 x 140) and large (351 x 210) layout.
static void BM_PaintRackPhoto (benchmark::State& state)
{
    VorlButtonRackPresent look;
    VorlButtonWithRack rack (
        "Rack", orvane::pictures::image (orvane::buttonpictures::unitPicture (units::code (units::UnitType::tosk))));
    const int w = (int)state.range (0), h = (int)state.range (1);
    rack.setSize (w, h);
    juce::Image image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType ());
    for (auto _ : state)
    {
        juce::Graphics g (image);
        look.drawDrawableButton (g, rack, true, false);
    }
}
BENCHMARK (BM_PaintRackPhoto)->Args ({ 234, 140 })->Args ({ 351, 210 });
