#pragma once

#include "units/RegisterImage.h"

#include <juce_core/juce_core.h>
#include <string>
#include <vector>

namespace unittest
{

// A legacy line of count comma-terminated tokens: token 0 is first, every
// other token "0" unless set in values (index -> text).
inline juce::String legacyLine (const std::string& first, int count,
                                const std::vector<std::pair<int, std::string>>& values = {})
{
    std::vector<std::string> tokens ((std::size_t)count, "0");
    tokens[0] = first;
    for (const auto& [index, text] : values)
        tokens[(std::size_t)index] = text;

    std::string line;
    for (const auto& t : tokens)
        line += t + ",";
    return juce::String::fromUTF8 (line.c_str ());
}

// The attribute names of an element, in order.
inline std::vector<std::string> attributeNames (const juce::XmlElement& e)
{
    std::vector<std::string> names;
    for (int i = 0; i < e.getNumAttributes (); ++i)
        names.push_back (e.getAttributeName (i).toStdString ());
    return names;
}

// An element's attributes as "name=value;..." in order, for comparisons.
inline std::string attributeText (const juce::XmlElement& e)
{
    std::string s;
    for (int i = 0; i < e.getNumAttributes (); ++i)
        s += e.getAttributeName (i).toStdString () + "=" + e.getAttributeValue (i).toStdString () + ";";
    return s;
}

inline RegisterImage imageFilled (juce::uint8 value)
{
    RegisterImage image;
    image.fill (value);
    return image;
}

// An image whose potentiometer words from firstWord (count of them) all hold
// word.
inline RegisterImage imageWithWords (int firstWord, int count, juce::uint16 word)
{
    RegisterImage image {};
    for (int k = 0; k < count; ++k)
        setRegisterWord (image, firstWord + k, word);
    return image;
}

inline RegisterImage randomImage (juce::Random& random)
{
    RegisterImage image;
    for (auto& b : image)
        b = (juce::uint8)random.nextInt (256);
    return image;
}

} // namespace unittest
