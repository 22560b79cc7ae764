#pragma once

#include <functional>
#include <juce_graphics/juce_graphics.h>
#include <vector>

namespace artgen
{
/** Draws one picture into a transparent ARGB image of width w and height h. */
using DrawFn = std::function<void (juce::Graphics& g, int w, int h)>;

struct Picture
{
    juce::String name; // embedded as name + "_png"
    int width = 0;
    int height = 0;
    DrawFn draw;
};

std::vector<Picture>& pictures ();

/** Registers a picture at static-initialisation time:
        static artgen::Add logo ("orvaneLogo", 400, 120, drawLogo);
    Names are unique; the generator refuses duplicates. */
struct Add
{
    Add (juce::String name, int width, int height, DrawFn draw);
};

/** Renders a registered picture (for the generator and its tests). */
juce::Image render (const Picture& picture);
} // namespace artgen
