#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

namespace orvane::pictures
{
/** The embedded PNG data of a picture by its name ("orvaneLogo"), or
    nullptr with size 0 when there is no such picture. */
const void* data (const char* name, int& sizeInBytes);

/** The picture's size in pixels, read from its header without decoding
    it; an empty rectangle when missing or not a PNG picture. */
juce::Rectangle<int> sizeOf (const char* name);

/** The picture decoded through the framework's image cache (shared with
    every other user of the same picture); an invalid image when missing. */
juce::Image image (const char* name);

/** The picture decoded on its own, as the image cache would decode it, but
    not kept by the cache: its memory goes with its last user. An invalid
    image when missing. Any thread. */
juce::Image decodeUncached (const char* name);

/** Hands memory that freed pictures left unused back to the system. The C
    library keeps freed blocks for reuse, the more so on threads of their
    own, so a process that let go of large pictures can stay as large as it
    was; this returns such free memory (glibc), and does nothing elsewhere.
    Takes a few milliseconds; any thread. */
void giveBackFreedMemory ();

/** The picture as a drawable; null when missing or undecodable. */
std::unique_ptr<juce::Drawable> drawable (const char* name);
} // namespace orvane::pictures
