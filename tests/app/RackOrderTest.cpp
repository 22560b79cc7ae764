// The rack-list order and the duplicate-name tests, without a window.

#include "app/RackOrder.h"

#include <gtest/gtest.h>

namespace
{
// Builds one scan-list entry. The static counter gives each entry made in the process its own
// hidPath ("/dev/vrack/1", then "/dev/vrack/2", and so on). That path is the only field that tells
// apart racks of one model with equal names, and the tests below compare on it.
CDevices rack (const char* model, int type, const char* name, bool primary = false)
{
    static int serial = 0;
    CDevices d;
    d.model = model;
    d.type = (juce::uint16)type;
    d.name = name;
    d.primary = primary;
    d.hidPath = "/dev/vrack/" + juce::String (++serial);
    return d;
}

// The racks' names in rack-list order.
std::vector<std::string> orderOf (std::vector<CDevices> scanList)
{
    // Orders a copy of the scan list and flattens each entry to "model:name", so an unnamed Tosk
    // reads "Tosk:". Along the way, every listed entry's buttonSlot must equal its position in the
    // ordered list.
    auto list = racklist::orderRackList (scanList);
    std::vector<std::string> names;
    for (size_t i = 0; i < list.size (); ++i)
    {
        EXPECT_EQ (list[i].buttonSlot, (int)i);
        names.push_back (list[i].model + ":" + list[i].name);
    }
    return names;
}
} // namespace

// namePriorty (spelt as the library has it) returns true when the candidate name goes before the
// best one so far. Each pair of cases pins one rule and its converse, and the rules apply in the
// listed order.
TEST (NamePriority, RulesInOrder)
{
    struct Case
    {
        const char* candidate;
        const char* best;
        bool first;
    };
    const Case cases[] = {
        { "", "", true }, // nothing chosen yet: anything goes first
        { "B", "", true }, //
        { "", "B", false }, // unnamed after named
        { "A1", "B", true }, // digits before no digits
        { "B", "A1", false }, //
        { "A9", "A10", true }, // by number
        { "A10", "A9", false }, //
        { "X1Y", "1", true }, // equal numbers: tie goes to the candidate
        { "7", "7", true }, //
        { "B", "C", true }, // by first character
        { "C", "B", false }, //
        { "AB", "AC", true }, // same first character: smaller character sum
        { "AC", "AB", false }, //
        { "AB", "AB", false }, // equal sums: the earlier one stays
        { "Ab", "AB", false }, // lower case has the larger code
        { "12345678", "99999999", true },
    };
    for (const auto& c : cases)
        EXPECT_EQ (racklist::namePriorty (c.candidate, c.best), c.first)
            << "candidate '" << c.candidate << "' best '" << c.best << "'";
}

// Each scan list is in discovery order. The expected strings give the rack-list order, which
// orderOf also checks for consecutive button slots.
TEST (RackOrder, TableOfScanLists)
{
    struct Case
    {
        const char* what;
        std::vector<CDevices> scan;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        { "Secondary Zund found first still goes after the Primary",
          { rack ("Zund", 1, "", false), rack ("Zund", 1, "", true) },
          { "Zund:", "Zund:" } },
        { "Tosk names B, A10, A9",
          { rack ("Tosk", 4, "B"), rack ("Tosk", 4, "A10"), rack ("Tosk", 4, "A9") },
          { "Tosk:A9", "Tosk:A10", "Tosk:B" } },
        { "Drov X1Y and 1 tie: the one found later goes first",
          { rack ("Drov/R", 2, "X1Y"), rack ("Drov/R", 2, "1") },
          { "Drov/R:1", "Drov/R:X1Y" } },
        { "named Tosk racks before unnamed ones",
          { rack ("Tosk", 4, ""), rack ("Tosk", 4, "Zed"), rack ("Tosk", 4, ""), rack ("Tosk", 4, "Amy") },
          { "Tosk:Amy", "Tosk:Zed", "Tosk:", "Tosk:" } },
        { "models in fixed order whatever the discovery order",
          { rack ("Drov/R", 2, "d"), rack ("Tosk", 4, "t"), rack ("Pilo", 5, "p"), rack ("Mavn", 3, "", false),
            rack ("Mavn", 3, "", true), rack ("Zund", 1, "", false), rack ("Zund", 1, "", true) },
          { "Zund:", "Zund:", "Mavn:", "Mavn:", "Pilo:p", "Tosk:t", "Drov/R:d" } },
        { "an unknown model is not listed", { rack ("Other", 9, "x"), rack ("Pilo", 5, "") }, { "Pilo:" } },
        { "empty scan list", {}, {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ (orderOf (c.scan), c.expected) << c.what;
}

// Here the names alone cannot tell the entries apart, so the paths are recorded before ordering
// and the result is checked by path. Later-discovered racks come first, whether the names are
// equal or both empty.
TEST (RackOrder, EqualNamesAndUnnamedComeInReverseDiscoveryOrder)
{
    std::vector<CDevices> scan
        = { rack ("Pilo", 5, "7"), rack ("Pilo", 5, "7"), rack ("Tosk", 4, ""), rack ("Tosk", 4, "") };
    const auto first = scan[0].hidPath, second = scan[1].hidPath;
    const auto unnamed1 = scan[2].hidPath, unnamed2 = scan[3].hidPath;
    auto list = racklist::orderRackList (scan);
    ASSERT_EQ (list.size (), 4u);
    EXPECT_EQ (list[0].hidPath, second);
    EXPECT_EQ (list[1].hidPath, first);
    EXPECT_EQ (list[2].hidPath, unnamed2);
    EXPECT_EQ (list[3].hidPath, unnamed1);
    // the scan list keeps discovery order but learns the slots
    EXPECT_EQ (scan[0].buttonSlot, 1);
    EXPECT_EQ (scan[1].buttonSlot, 0);
}

// toskA2 differs from toskA only in its hidPath. The first case counts it as a duplicate, while
// the copy of toskA itself in the second case does not count.
TEST (DuplicateNames, Table)
{
    const auto toskA = rack ("Tosk", 4, "A");
    const auto toskA2 = rack ("Tosk", 4, "A");
    const auto toskB = rack ("Tosk", 4, "B");
    const auto toskBlank = rack ("Tosk", 4, "");
    const auto toskBlank2 = rack ("Tosk", 4, "");
    const auto piloA = rack ("Pilo", 5, "A");
    const auto piloBlank = rack ("Pilo", 5, "");

    struct Case
    {
        const char* what;
        // Held by reference to the locals above, which outlive the cases; the lists hold copies.
        const CDevices& subject;
        std::vector<CDevices> list;
        bool sameName;
        bool blankName;
    };
    const std::vector<Case> cases = {
        { "same type, same name", toskA, { toskB, toskA2 }, true, false },
        { "own entry does not count", toskA, { toskA }, false, false },
        { "other type with the same name", toskA, { piloA }, false, false },
        { "different names", toskA, { toskB }, false, false },
        { "two unnamed of one type", toskBlank, { toskA, toskBlank2 }, false, true },
        { "unnamed with unnamed of another type", toskBlank, { piloBlank }, false, false },
        { "named rack never counts as blank", toskA, { toskBlank, toskBlank2 }, false, false },
        { "unnamed rack never counts as same name", toskBlank, { toskA }, false, false },
        { "empty list", toskA, {}, false, false },
    };
    for (const auto& c : cases)
    {
        // Both checks run on every case. No case expects both to be true, since a name is either
        // empty or not.
        EXPECT_EQ (racklist::DupRackAndName (c.subject, c.list), c.sameName) << c.what;
        EXPECT_EQ (racklist::DupRackBlankName (c.subject, c.list), c.blankName) << c.what;
    }
}
