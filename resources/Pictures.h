#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

namespace orvane::pictures
{
/** The embedded PNG data of a picture by its name ("orvaneLogo"), or
    nullptr with size 0 when there is no such picture. */
const void* data (const char* name, int& sizeInBytes);

/** The picture decoded through the framework's image cache (shared with
    every other user of the same picture); an invalid image when missing. */
juce::Image image (const char* name);

/** The picture as a drawable; null when missing or undecodable. */
std::unique_ptr<juce::Drawable> drawable (const char* name);
} // namespace orvane::pictures
