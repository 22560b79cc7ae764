/*
 * Reading rules for the unit models. Numbers are parsed digit by digit and saturate instead of
 * overflowing. Attributes and legacy tokens go through those parsers. Potentiometer words are
 * split into a byte, clamped to a model's window, optionally smoothed and then stored in the
 * field.
 */
#include "units/StoreValues.h"

#include <limits>

namespace orvane::units
{

namespace
{

bool isCSpace (char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::int64_t parseSaturated (const std::string& text, std::int64_t lowest, std::int64_t highest) noexcept
{
    std::size_t i = 0;
    while (i < text.size () && isCSpace (text[i]))
        ++i;

    bool negative = false;
    if (i < text.size () && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';

    // Accumulate towards the sign's limit so the lowest value is reachable.
    std::int64_t value = 0;
    for (; i < text.size () && text[i] >= '0' && text[i] <= '9'; ++i)
    {
        const int digit = text[i] - '0';
        if (negative)
        {
            // The check comes before multiplying so value * 10 - digit never passes lowest. At the
            // 32-bit limit, value -214748364 with digit 8 tests against (-2147483648 + 8) / 10 =
            // -214748364 and lands exactly on -2147483648.
            if (value < (lowest + digit) / 10)
                return lowest;
            value = value * 10 - digit;
        }
        else
        {
            // Same guard upwards: value 214748364 with digit 7 reaches 2147483647, while digit 8
            // tests against 214748363 and saturates.
            if (value > (highest - digit) / 10)
                return highest;
            value = value * 10 + digit;
        }
    }
    return value;
}

} // namespace

std::int32_t parseInt (const std::string& text) noexcept
{
    return (std::int32_t)parseSaturated (text, std::numeric_limits<std::int32_t>::min (),
                                         std::numeric_limits<std::int32_t>::max ());
}

std::int64_t parseLong (const std::string& text) noexcept
{
    return parseSaturated (text, std::numeric_limits<std::int64_t>::min (), std::numeric_limits<std::int64_t>::max ());
}

juce::uint8 intAttribute (const juce::XmlElement& element, const char* name)
{
    // Parsed at 32 bits before masking, so "100000000000" saturates to 2147483647 and keeps its
    // low byte, 255.
    return (juce::uint8) (parseInt (element.getStringAttribute (name).toStdString ()) & 0xFF);
}

juce::uint8 flagAttribute (const juce::XmlElement& element, const char* name)
{
    return element.getBoolAttribute (name, false) ? 1 : 0;
}

juce::String textAttribute (const juce::XmlElement& element, const char* name)
{
    return element.getStringAttribute (name);
}

juce::Array<const juce::XmlElement*> childrenWithTag (const juce::XmlElement* parent, const char* tag)
{
    juce::Array<const juce::XmlElement*> found;
    if (parent == nullptr)
        return found;

    for (auto* child : parent->getChildIterator ())
        if (child->getTagName ().equalsIgnoreCase (tag))
            found.add (child);
    return found;
}

std::vector<std::string> legacyTokens (const juce::String& line)
{
    const std::string text = line.toStdString ();
    std::vector<std::string> tokens;
    std::size_t start = 0;
    for (;;)
    {
        const auto comma = text.find (',', start);
        // Cutting stops at the last comma: "1,,2,x" gives "1", "" and "2", and "x" is dropped.
        if (comma == std::string::npos)
            break;
        tokens.emplace_back (text, start, comma - start);
        start = comma + 1;
    }
    return tokens;
}

juce::String legacyText (const std::string& token)
{
    return juce::String::fromUTF8 (token.data (), (int)token.size ());
}

juce::uint8 legacyHighByte (const std::string& token) noexcept
{
    // Parsed at 64 bits and shifted, so "6400" gives 25.
    return (juce::uint8) ((parseLong (token) >> 8) & 0xFF);
}

namespace
{

bool storePot (juce::uint8& field, int byte, int lo, int hi, bool smooth) noexcept
{
    // Validity is judged on the raw byte before clamping and smoothing.
    const bool valid = byte >= lo && byte <= hi;
    int value = juce::jlimit (lo, hi, byte);
    // The old value weighs one sixth: old 100 and new 160 give (800 + 100) / 6 = 150.
    if (smooth)
        value = (5 * value + field) / 6;
    field = (juce::uint8)value;
    return valid;
}

} // namespace

bool potFromHighByte (juce::uint8& field, juce::uint16 word, int lo, int hi, bool smooth) noexcept
{
    return storePot (field, word >> 8, lo, hi, smooth);
}

bool potFromLowByte (juce::uint8& field, juce::uint16 word, int lo, int hi, bool smooth) noexcept
{
    return storePot (field, word & 0xFF, lo, hi, smooth);
}

bool clampStored (juce::uint8& field, int lo, int hi) noexcept
{
    const int value = juce::jlimit (lo, hi, (int)field);
    // 250 in range 25..238 becomes 238 and returns true; an in-range value is left untouched.
    if (value == field)
        return false;
    field = (juce::uint8)value;
    return true;
}

} // namespace orvane::units
