/*
 * Looks up embedded PNG pictures by name and hands them out as raw bytes, a size read from the
 * header, a cached or uncached decoded image, or a drawable. Every accessor goes through data, so
 * a missing name gives an empty result in each form.
 */
#include "resources/Pictures.h"

#include "BinaryData.h"

#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace orvane::pictures
{
const void* data (const char* name, int& sizeInBytes)
{
    // Resources are keyed by picture name plus "_png", so "orvaneLogo" is looked up as
    // "orvaneLogo_png".
    juce::String resource (name);
    resource << "_png";
    sizeInBytes = 0;
    return BinaryData::getNamedResource (resource.toRawUTF8 (), sizeInBytes);
}

juce::Rectangle<int> sizeOf (const char* name)
{
    // A PNG file starts with its 8-byte signature and then the IHDR chunk:
    // length (4), type (4), width (4), height (4), big-endian.
    static constexpr juce::uint8 signature[] = { 0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a };
    int size = 0;
    const auto* bytes = static_cast<const juce::uint8*> (data (name, size));
    // 24 bytes reach the end of the height field; shorter data, another signature or another first
    // chunk means no size.
    if (bytes == nullptr || size < 24 || std::memcmp (bytes, signature, sizeof (signature)) != 0
        || std::memcmp (bytes + 12, "IHDR", 4) != 0)
        return {};
    const auto width = (int)juce::ByteOrder::bigEndianInt (bytes + 16);
    const auto height = (int)juce::ByteOrder::bigEndianInt (bytes + 20);
    if (width <= 0 || height <= 0)
        return {};
    return { width, height };
}

juce::Image image (const char* name)
{
    int size = 0;
    if (auto* bytes = data (name, size))
        return juce::ImageCache::getFromMemory (bytes, size);
    return {};
}

juce::Image decodeUncached (const char* name)
{
    int size = 0;
    if (auto* bytes = data (name, size))
        return juce::ImageFileFormat::loadFrom (bytes, (size_t)size);
    return {};
}

void giveBackFreedMemory ()
{
#if defined(__GLIBC__)
    // Argument 0 asks glibc to keep no extra free space at the top of the heap.
    malloc_trim (0);
#endif
}

std::unique_ptr<juce::Drawable> drawable (const char* name)
{
    int size = 0;
    if (auto* bytes = data (name, size))
        return juce::Drawable::createFromImageData (bytes, (size_t)size);
    return {};
}
} // namespace orvane::pictures
