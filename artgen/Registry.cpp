/*
 * Keeps the registered pictures in one function-local vector that each static Add appends to. It
 * renders a picture by running its draw function on a transparent ARGB image of the picture's
 * stored size.
 */
#include "artgen/Registry.h"

namespace artgen
{
std::vector<Picture>& pictures ()
{
    static std::vector<Picture> all;
    return all;
}

Add::Add (juce::String name, int width, int height, DrawFn draw)
{
    pictures ().push_back ({ std::move (name), width, height, std::move (draw) });
}

juce::Image render (const Picture& picture)
{
    juce::Image image (juce::Image::ARGB, picture.width, picture.height, true, juce::SoftwareImageType ());
    juce::Graphics g (image);
    picture.draw (g, picture.width, picture.height);
    return image;
}
} // namespace artgen
