// Scan information lines and the rename name filter.

#include "app/ScanRules.h"

#include <gtest/gtest.h>

// The table fixes the line layout: the index is right-aligned to two places in brackets and the
// vendor to six places. For vendor 1240 the product id goes in parentheses, followed by a label
// padded to match, two spaces, the manufacturer, a space and the product. Any other vendor gets
// the bare product id, then manufacturer and product.
TEST (ScanInfoLine, Table)
{
    struct Case
    {
        int index, vendor, product;
        const char* manufacturer;
        const char* productText;
        const char* expected;
    };
    // Product ids 0 and 6 get the labels VORL_DFU_ and UNKNOWN rather than a type name. In the
    // last case, index 100 and vendor 123456 overflow their widths and push the text right instead
    // of being cut.
    const Case cases[] = {
        { 1, 1452, 610, "Apple", "Keyboard", "[ 1]  1452 610 Apple Keyboard" },
        { 0, 1240, 4, "Vorl", "Tosk", "[ 0]  1240 (4) Tosk  Vorl Tosk" },
        { 12, 1240, 0, "Vorl", "Boot", "[12]  1240 (0) VORL_DFU_  Vorl Boot" },
        { 3, 1240, 6, "", "", "[ 3]  1240 (6) UNKNOWN   " },
        { 3, 1240, 1, "M", "P", "[ 3]  1240 (1) Zund  M P" },
        { 3, 1240, 2, "M", "P", "[ 3]  1240 (2) Drov  M P" },
        { 3, 1240, 3, "M", "P", "[ 3]  1240 (3) Mavn  M P" },
        { 3, 1240, 5, "M", "P", "[ 3]  1240 (5) Pilo  M P" },
        { 100, 123456, 7, "a", "b", "[100]123456 7 a b" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (scanrules::scanInfoLine (c.index, c.vendor, c.product, c.manufacturer, c.productText),
                   juce::String (c.expected));
}

// The whole line, not only the manufacturer, is cut to 100 characters.
TEST (ScanInfoLine, CutAtHundredCharacters)
{
    const auto line = scanrules::scanInfoLine (0, 1, 2, juce::String::repeatedString ("m", 200), "p");
    EXPECT_EQ (line.length (), 100);
    // Vendor 1 pads to six places, so five spaces follow the bracket.
    EXPECT_TRUE (line.startsWith ("[ 0]     1 2 mmm"));
}

// Only ASCII letters, digits and spaces survive, and at most eight of them are kept.
TEST (RenameFilter, Table)
{
    struct Case
    {
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {
        { "Ab 12 cd ef", "Ab 12 cd" }, // ten allowed characters: first eight kept
        { "a-b_c!", "abc" }, // hyphen, underscore, exclamation dropped
        { "", "" }, // empty name allowed
        { "--__!!", "" },
        { "x\xc3\xa9y", "xy" }, // non-ASCII letters dropped
        { "12345678", "12345678" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (scanrules::filterRenameName (juce::String::fromUTF8 (c.typed)), std::string (c.stored)) << c.typed;
}

// Types 1 to 5 each have both texts, and the codes just outside that range, 0 and 6, give null.
TEST (UnitTexts, EveryTypeHasItsTexts)
{
    for (int type = 1; type <= 5; ++type)
    {
        const auto* t = scanrules::textsFor (type);
        ASSERT_NE (t, nullptr);
        EXPECT_TRUE (juce::String (t->unresponsive).endsWith ("present but unresponsive, re-power the unit"));
        EXPECT_TRUE (juce::String (t->noState).endsWith (" Unresponsive"));
    }
    EXPECT_EQ (scanrules::textsFor (0), nullptr);
    EXPECT_EQ (scanrules::textsFor (6), nullptr);
    // The Drov's model text differs from its type name.
    EXPECT_STREQ (scanrules::textsFor (units::code (units::UnitType::drov))->model, "Drov/R");
}
