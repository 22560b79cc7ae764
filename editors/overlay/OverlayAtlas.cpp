/*
 * Keeps one decoded sprite atlas shared by every caller. holdAtlas hands back the copy some caller
 * still holds, found through a weak pointer, or else decodes a fresh one and remembers it, all
 * under one mutex so that two threads asking at once decode it only once. Decoding scales each
 * side that is not a power of two up to the next power, capped at 1024, converts the picture to
 * ARGB, and stores its texels bottom row first with a matching alpha plane for cropping. A picture
 * that fails to decode still yields an Atlas, of zero size and with empty coverage.
 */
#include "editors/overlay/OverlayAtlas.h"

#include "editors/layout/AtlasLayout.h"
#include "resources/Pictures.h"

#include <mutex>

namespace overlay
{
namespace
{
std::mutex atlasLock;
// Weak, so the atlas is freed as soon as the last holder lets go, and the next holdAtlas decodes
// it again.
std::weak_ptr<const Atlas> heldAtlas; // under atlasLock
int decodes = 0; // under atlasLock

// Smallest power of two not below n: 1 for any n up to 1, and 1024 for n = 600.
int nextPowerOfTwo (int n)
{
    int p = 1;
    while (p < n)
        p <<= 1;
    return p;
}

std::shared_ptr<const Atlas> decodeAtlas ()
{
    auto a = std::make_shared<Atlas> ();
    // Decoded on its own rather than through the image cache, so that the
    // memory goes as soon as no overlay holds it.
    auto picture = orvane::pictures::decodeUncached (atlas::pictureName);
    if (!picture.isValid ())
    {
        // Zero width and height make isValid false; coverage is still set, empty rather than null,
        // so readers need no null check.
        a->coverage = std::make_shared<const SpriteCoverage> ();
        return a;
    }
    const int w = picture.getWidth (), h = picture.getHeight ();
    if (nextPowerOfTwo (w) != w || nextPowerOfTwo (h) != h)
        picture = picture.rescaled (juce::jmin (1024, nextPowerOfTwo (w)), juce::jmin (1024, nextPowerOfTwo (h)));
    picture = picture.convertedToFormat (juce::Image::ARGB);
    a->width = picture.getWidth ();
    a->height = picture.getHeight ();

    // Bottom row first, and the alpha of each texel for cropping.
    const auto count = (std::size_t)a->width * (std::size_t)a->height;
    a->texels.resize (count);
    std::vector<std::uint8_t> alpha (count);
    const juce::Image::BitmapData data (picture, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < a->height; ++y)
    {
        // Image row y lands at texel row height - 1 - y: with height 4, image row 0 becomes row 3.
        const auto row = (std::size_t) (a->height - 1 - y) * (std::size_t)a->width;
        for (int x = 0; x < a->width; ++x)
        {
            const auto& p = *reinterpret_cast<const juce::PixelARGB*> (data.getPixelPointer (x, y));
            a->texels[row + (std::size_t)x] = p;
            alpha[row + (std::size_t)x] = p.getAlpha ();
        }
    }
    a->coverage = std::make_shared<const SpriteCoverage> (a->width, a->height, std::move (alpha));
    return a;
}
} // namespace

std::shared_ptr<const Atlas> holdAtlas ()
{
    const std::lock_guard<std::mutex> g (atlasLock);
    if (auto held = heldAtlas.lock ())
        return held;
    auto a = decodeAtlas ();
    // Counts every decode, including a second one after all holders let go.
    ++decodes;
    heldAtlas = a;
    return a;
}

bool atlasHeld ()
{
    const std::lock_guard<std::mutex> g (atlasLock);
    return !heldAtlas.expired ();
}

int atlasDecodes ()
{
    const std::lock_guard<std::mutex> g (atlasLock);
    return decodes;
}
} // namespace overlay
