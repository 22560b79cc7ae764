#pragma once

// Sections of the contact sheet: each draws a family of looks in all their
// states below the picture grid. Register one with
//     static artgen::sheet::Add buttons ("Switch looks", 420, drawSwitchLooks);

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>
#include <vector>

namespace artgen::sheet
{
using DrawFn = std::function<void (juce::Graphics& g, juce::Rectangle<int> area)>;

struct Section
{
    juce::String title;
    int height = 0;
    DrawFn draw;
};

std::vector<Section>& sections ();

struct Add
{
    Add (juce::String title, int height, DrawFn draw)
    {
        sections ().push_back ({ std::move (title), height, std::move (draw) });
    }
};
} // namespace artgen::sheet
