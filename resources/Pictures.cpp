#include "resources/Pictures.h"

#include "BinaryData.h"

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

std::unique_ptr<juce::Drawable> drawable (const char* name)
{
    int size = 0;
    if (auto* bytes = data (name, size))
        return juce::Drawable::createFromImageData (bytes, (size_t)size);
    return {};
}
} // namespace orvane::pictures
