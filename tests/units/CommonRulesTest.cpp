/*
 * Tests the shared value rules the unit models build on: how 16-bit words are read from and
 * written to a register image, how store text becomes numbers, eight-bit values and flags, how
 * legacy comma lines split into tokens, and how each model turns a pot word into a byte inside its
 * window, with and without smoothing. Each test drives one rule through a table of cases, tracing
 * each case by its input.
 */
#include "UnitTestHelpers.h"
#include "units/CDrov.h"
#include "units/CMavn.h"
#include "units/CPilo.h"
#include "units/CTosk.h"
#include "units/CZund.h"
#include "units/StoreValues.h"

#include <gtest/gtest.h>

using namespace orvane::units;

TEST (RegisterImage, WordsAreLittleEndianFromBytes)
{
    RegisterImage image {};
    // Word n occupies bytes 2n and 2n+1, low byte first, so word 8 reads byte 16 as its low half
    // and byte 17 as its high half.
    image[16] = 0x34;
    image[17] = 0x12;
    EXPECT_EQ (registerWord (image, 8), 0x1234);

    // Word 59 is the last the image holds: bytes 118 and 119. Word 60 would start at byte 120 and
    // falls outside.
    setRegisterWord (image, 59, 0xABCD);
    EXPECT_EQ (image[118], 0xCD);
    EXPECT_EQ (image[119], 0xAB);
    EXPECT_EQ (registerWord (image, 59), 0xABCD);

    // Outside the image: nothing read or written.
    EXPECT_EQ (registerWord (image, 60), 0);
    EXPECT_EQ (registerWord (image, -1), 0);
    // A full copy is taken so that comparing the whole image afterwards proves the out-of-range
    // write changed no byte at all.
    const auto before = image;
    setRegisterWord (image, 60, 0xFFFF);
    EXPECT_EQ (image, before);
}

struct ParseCase
{
    // asInt is what parseInt returns and asLong what parseLong returns for the same text; the two
    // differ only where the 32-bit range saturates.
    const char* text;
    std::int64_t asInt;
    std::int64_t asLong;
};

TEST (StoreValues, DecimalTextParsesLikeTheCLibraryButSaturates)
{
    // Leading whitespace is skipped, the sign must touch the digits, and reading stops at the
    // first non-digit. So "0x1F" reads as 0, and anything past the 32-bit or 64-bit limits pins to
    // that limit.
    const ParseCase cases[] = {
        { "42", 42, 42 },
        { "  \t\n12abc", 12, 12 },
        { "+7", 7, 7 },
        { "-1", -1, -1 },
        { "abc", 0, 0 },
        { "", 0, 0 },
        { "- 5", 0, 0 },
        { "0x1F", 0, 0 },
        { "2147483647", 2147483647, 2147483647 },
        { "2147483648", 2147483647, 2147483648LL },
        { "-2147483649", -2147483647 - 1, -2147483649LL },
        { "99999999999999999999999", 2147483647, INT64_MAX },
        { "-99999999999999999999999", -2147483647 - 1, INT64_MIN },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        EXPECT_EQ (parseInt (c.text), c.asInt);
        EXPECT_EQ (parseLong (c.text), c.asLong);
    }
}

TEST (StoreValues, IntegerAttributesTruncateToEightBits)
{
    // The text is parsed to an int, and only its low byte is kept. For example, 300 is 0x12C,
    // leaving 0x2C (44), and -1 is 0xFFFFFFFF, leaving 0xFF (255).
    const std::pair<const char*, int> cases[] = {
        { "300", 44 },         { "-1", 255 }, { "letters", 0 },       { "  12abc", 12 },
        { "255", 255 },        { "256", 0 },  { "99999999999", 255 }, // saturates at 2147483647, whose low byte is 0xFF
        { "-99999999999", 0 }, // saturates at -2147483648, whose low byte is 0
    };
    for (const auto& [text, expected] : cases)
    {
        SCOPED_TRACE (text);
        juce::XmlElement e ("X");
        e.setAttribute ("V", text);
        EXPECT_EQ (intAttribute (e, "V"), expected);
    }

    juce::XmlElement empty ("X");
    EXPECT_EQ (intAttribute (empty, "V"), 0);
}

TEST (StoreValues, FlagAttributesFollowTheFrameworkBooleanRule)
{
    // Leading whitespace is skipped, and the flag is set when the next character is 1, t, T, y or
    // Y. So "17" counts as set, while "2" and "on" do not.
    const std::pair<const char*, int> cases[] = {
        { "1", 1 },  { "t", 1 }, { "T", 1 },     { "y", 1 }, { "Y", 1 },  { "  true", 1 }, { "\tyes", 1 },
        { "17", 1 }, { "0", 0 }, { "false", 0 }, { "", 0 },  { "no", 0 }, { "2", 0 },      { "on", 0 },
    };
    for (const auto& [text, expected] : cases)
    {
        SCOPED_TRACE (text);
        juce::XmlElement e ("X");
        e.setAttribute ("F", text);
        EXPECT_EQ (flagAttribute (e, "F"), expected);
    }

    juce::XmlElement empty ("X");
    EXPECT_EQ (flagAttribute (empty, "F"), 0);
}

TEST (StoreValues, LegacyTokensAreCommaTerminated)
{
    // A token ends only at a comma. Text after the last comma is dropped, and empty tokens between
    // commas are kept.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        { "a,b,c", { "a", "b" } },
        { "a,b,c,", { "a", "b", "c" } },
        { "a,,c,", { "a", "", "c" } },
        { ",", { "" } },
        { "", {} },
        { "no comma", {} },
    };
    for (const auto& [line, expected] : cases)
    {
        SCOPED_TRACE (line);
        EXPECT_EQ (legacyTokens (line), expected);
    }
}

TEST (StoreValues, LegacyPotAndSwitchValues)
{
    CTosk tosk; // the base rules
    // The pot value is the high byte of the word's low 16 bits, with no window clamp. For example,
    // 70000 is 0x11170, giving 0x11 (17); 33023 is 0x80FF, giving 128; the saturated huge number
    // has all low bits set, giving 255.
    const std::pair<const char*, int> pots[] = {
        { "33023", 128 },
        { "255", 0 },
        { "70000", 17 },
        { "-1", 255 },
        { "abc", 0 },
        { " 5888", 23 },
        { "999999999999999999999999", 255 },
    };
    for (const auto& [token, expected] : pots)
    {
        SCOPED_TRACE (token);
        EXPECT_EQ (tosk.toPotValue (token), expected);
    }

    // Only the exact text "1" is a switch that is on; padding, a leading zero or another digit all
    // read as off.
    const std::pair<const char*, bool> switches[] = {
        { "1", true }, { "01", false }, { "1 ", false }, { " 1", false }, { "2", false }, { "", false },
    };
    for (const auto& [token, expected] : switches)
    {
        SCOPED_TRACE (token);
        EXPECT_EQ (tosk.toSwitchValue (token), expected);
    }
}

// The potentiometer windows of the four variants: byte taken, clamp and
// validity, with smoothing off.
struct WindowCase
{
    const char* model;
    juce::uint16 word;
    int value;
    bool valid;
};

// Each call builds a fresh unit with only m_Smooth set. Any model name other than the first three
// runs the Pilo rules.
static bool runValidPot (const std::string& model, juce::uint8& field, juce::uint16 word, bool smooth)
{
    if (model == "Tosk")
    {
        CTosk t;
        t.m_Smooth = smooth;
        return t.validPotValue (field, word);
    }
    if (model == "Mavn")
    {
        CMavn m;
        m.m_Smooth = smooth;
        return m.validPotValue (field, word);
    }
    if (model == "Zund")
    {
        CZund z;
        z.m_Smooth = smooth;
        return z.validPotValue (field, word);
    }
    CPilo p;
    p.m_Smooth = smooth;
    return p.validPotValue (field, word);
}

TEST (PotWindows, ValueAndValidityPerModel)
{
    // Tosk and Mavn judge the high byte within 22..236, and Zund within 25..238. Pilo judges the
    // low byte within 22..236 and ignores the high byte. A byte outside its window is clamped to
    // the nearest end and reported invalid, so 0x15FF gives 22, invalid.
    const WindowCase cases[] = {
        { "Tosk", 0x15FF, 22, false },  { "Tosk", 0x1600, 22, true },   { "Tosk", 0xECFF, 236, true },
        { "Tosk", 0xED00, 236, false }, { "Tosk", 0x0000, 22, false },  { "Tosk", 0xFFFF, 236, false },
        { "Tosk", 0x80FF, 128, true },  { "Mavn", 0x15FF, 22, false },  { "Mavn", 0x1600, 22, true },
        { "Mavn", 0xECFF, 236, true },  { "Mavn", 0xED00, 236, false }, { "Zund", 0x18FF, 25, false },
        { "Zund", 0x1900, 25, true },   { "Zund", 0xEEFF, 238, true },  { "Zund", 0xEF00, 238, false },
        { "Zund", 0x0000, 25, false },  { "Pilo", 0x7716, 22, true },   { "Pilo", 0x0015, 22, false },
        { "Pilo", 0x00ED, 236, false }, { "Pilo", 0x0080, 128, true },  { "Pilo", 0xFF16, 22, true },
        { "Pilo", 0x8015, 22, false },  { "Pilo", 0x00EC, 236, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.model) + " word " + juce::String::toHexString (c.word).toStdString ());
        // The field starts at 99, a value no case expects, so every case proves the field was
        // written.
        juce::uint8 field = 99;
        EXPECT_EQ (runValidPot (c.model, field, c.word, false), c.valid);
        EXPECT_EQ (field, c.value);
    }
}

struct SmoothCase
{
    const char* model;
    int old;
    juce::uint16 word;
    int expected;
};

TEST (PotWindows, SmoothingBlendsFiveNewToOneOld)
{
    // The blend is (5 * clamped new + old) / 6 in integer arithmetic. For example, Pilo with old
    // 200 and byte 128 gives (640 + 200) / 6 = 140.
    const SmoothCase cases[] = {
        { "Tosk", 200, 0x8000, 140 }, // (5 * 128 + 200) / 6
        { "Tosk", 22, 0xEC00, 200 }, // (5 * 236 + 22) / 6 = 200.33
        { "Mavn", 128, 0x8000, 128 }, { "Zund", 0, 0x1900, 20 }, // an old value below the window blends as it is
        { "Zund", 238, 0xFFFF, 238 }, // clamped first, then blended
        { "Pilo", 200, 0x0080, 140 }, { "Pilo", 100, 0x0000, 35 }, // clamped to 22: (5 * 22 + 100) / 6
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.model) + " old " + std::to_string (c.old));
        juce::uint8 field = (juce::uint8)c.old;
        // Validity is not checked here; only the blended byte left in the field matters.
        runValidPot (c.model, field, c.word, true);
        EXPECT_EQ (field, c.expected);
    }
}
