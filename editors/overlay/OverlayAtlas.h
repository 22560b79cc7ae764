#pragma once

// The sprite atlas of the accelerated display, held once for every overlay:
// the first overlay whose GL context starts decodes it (with the alpha
// coverage that cropping reads), every other one shares that copy, and it
// goes when the last context using it closes. No overlay holds it while none
// is on screen.

#include "editors/overlay/SpriteCrop.h"

#include <juce_graphics/juce_graphics.h>
#include <memory>
#include <vector>

namespace overlay
{
struct Atlas
{
    // The texture's texels, bottom row first as the texture holds them (what
    // the framework's loadImage would upload, without its copy per upload):
    // the embedded atlas, a power of two on each side.
    int width = 0, height = 0;
    std::vector<juce::PixelARGB> texels;
    std::shared_ptr<const SpriteCoverage> coverage; // their alpha

    bool isValid () const noexcept { return width > 0 && height > 0; }
};

/** The atlas: the copy some overlay holds, or one decoded now. Any thread. */
std::shared_ptr<const Atlas> holdAtlas ();

/** Whether an overlay holds the atlas now. Any thread. */
bool atlasHeld ();

/** How many times the atlas has been decoded so far. Any thread. */
int atlasDecodes ();
} // namespace overlay
