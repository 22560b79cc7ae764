#include "resources/Pictures.h"

#include "BinaryData.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace orvane::pictures
{
const void* data (const char* name, int& sizeInBytes)
{
    juce::String resource (name);
    resource << "_png";
    sizeInBytes = 0;
    return BinaryData::getNamedResource (resource.toRawUTF8 (), sizeInBytes);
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
