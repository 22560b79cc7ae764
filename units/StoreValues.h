#pragma once

#include <cstdint>
#include <juce_core/juce_core.h>
#include <string>
#include <vector>

// Reading rules shared by the unit models: decimal text as the C library
// reads it, but defined for every input, XML attribute values, legacy text
// lines and the potentiometer words of the register image.
namespace orvane::units
{

// Optional leading white space, optional sign, decimal digits; anything else
// ends the number, and text without digits gives 0. A value beyond the range
// saturates at its limit instead of overflowing.
std::int32_t parseInt (const std::string& text) noexcept;
std::int64_t parseLong (const std::string& text) noexcept;

// An integer attribute truncated to 8 bits (missing: 0), so "300" gives 44 and
// "-1" gives 255. Looked up by its exact, case-sensitive name.
juce::uint8 intAttribute (const juce::XmlElement& element, const char* name);

// A flag attribute by the framework's boolean rule ("1", "t", "T", "y", "Y"
// after leading white space), as 0 or 1; missing gives 0.
juce::uint8 flagAttribute (const juce::XmlElement& element, const char* name);

// A text attribute (missing: empty).
juce::String textAttribute (const juce::XmlElement& element, const char* name);

// The direct children of parent whose tag equals tag ignoring case, in
// document order. A null parent has none.
juce::Array<const juce::XmlElement*> childrenWithTag (const juce::XmlElement* parent, const char* tag);

// A legacy line cut into comma-terminated tokens (UTF-8): the text behind the
// last comma is not a token; two adjacent commas give an empty token.
std::vector<std::string> legacyTokens (const juce::String& line);

// A token as text (the tokens of a line are whole UTF-8 sequences).
juce::String legacyText (const std::string& token);

// The high byte of the decimal 16-bit word in a legacy token, no range check.
juce::uint8 legacyHighByte (const std::string& token) noexcept;

// One potentiometer word against a model's window: takes the model's byte of
// the word (high or low), clamps it to lo..hi, blends it with the field's old
// value as (5 * new + old) / 6 when smooth is set, and stores it in the field.
// Returns whether the byte needed no clamping.
bool potFromHighByte (juce::uint8& field, juce::uint16 word, int lo, int hi, bool smooth) noexcept;
bool potFromLowByte (juce::uint8& field, juce::uint16 word, int lo, int hi, bool smooth) noexcept;

// A stored value brought into lo..hi, the range the unit's own report can
// give; true when it had to be changed.
bool clampStored (juce::uint8& field, int lo, int hi) noexcept;

// 1 when the field is set, else 0 (flags may hold any byte after a hand-made
// store); the bit value used in images and payloads.
inline int bitOf (juce::uint8 field, int bit) noexcept { return field != 0 ? (1 << bit) : 0; }

} // namespace orvane::units
