// The udev rule grants the seat user access to the racks' hidraw nodes and to
// nothing else. udev compares ATTRS values as shell glob patterns, as fnmatch
// does, so the rule's own patterns are checked here against vendor and
// product ids.

#include <fnmatch.h>
#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

namespace
{

juce::String ruleLine ()
{
    const auto file = juce::File (ORVANE_SOURCE_DIR).getChildFile ("packaging/70-orvane-racks.rules");
    juce::StringArray lines;
    lines.addLines (file.loadFileAsString ());
    for (const auto& line : lines)
        if (line.trim ().isNotEmpty () && !line.trim ().startsWith ("#"))
            return line;
    return {};
}

// The pattern of `key=="..."` in the rule line.
juce::String patternOf (const juce::String& line, const juce::String& key)
{
    return line.fromFirstOccurrenceOf (key + "==\"", false, false).upToFirstOccurrenceOf ("\"", false, false);
}

bool matches (const juce::String& pattern, const char* value) { return fnmatch (pattern.toRawUTF8 (), value, 0) == 0; }

} // namespace

TEST (UdevRule, MatchesTheRacksOnly)
{
    const auto line = ruleLine ();
    ASSERT_TRUE (line.isNotEmpty ());
    EXPECT_TRUE (line.contains ("TAG+=\"uaccess\""));
    EXPECT_EQ (patternOf (line, "SUBSYSTEM"), "hidraw");

    const auto vendor = patternOf (line, "ATTRS{idVendor}");
    EXPECT_TRUE (matches (vendor, "04d8"));
    EXPECT_FALSE (matches (vendor, "046d"));

    const auto product = patternOf (line, "ATTRS{idProduct}");
    struct Case
    {
        const char* id;
        bool matched;
    };
    const Case cases[] = { { "0000", true },  { "0001", true },  { "0005", true },  { "0006", false },
                           { "000a", false }, { "0010", false }, { "1000", false }, { "00005", false } };
    for (const auto& c : cases)
        EXPECT_EQ (matches (product, c.id), c.matched) << "product id " << c.id;
}
