/*
 * Checks the pairing rules between scanned racks (RackRow) and units read from a recall store
 * (StoredRow). Table cases run each input through needsMatchDialog, automaticPairs and
 * matchColumns. Later tests feed edited dialog columns to confirmedPairs, try canPair one pair at
 * a time, and check the unit-list text and the reset mark. Results are printed as short strings,
 * so a failing case shows its whole outcome.
 */
#include "stores/Pairing.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace orvane::stores;

namespace
{

// Test-side values for the type fields; modelText gives each its usual model string, and any other
// value falls to Pilo.
constexpr int Zund = 1, Drov = 2, Mavn = 3, Tosk = 4, Pilo = 5;

const char* modelText (int type)
{
    switch (type)
    {
        case Zund:
            return "Zund";
        case Drov:
            return "Drov/R";
        case Mavn:
            return "Mavn";
        case Tosk:
            return "Tosk";
        default:
            return "Pilo";
    }
}

// liveMaster uses the same role code as StoredRow::master: 1 for a primary Zund or Mavn, 0 for a
// secondary one, and 2 for any other model.
RackRow rack (int type, const std::string& name, bool primary = false, bool excluded = false)
{
    RackRow r;
    r.type = type;
    r.model = modelText (type);
    r.name = name;
    r.primary = primary;
    r.excluded = excluded;
    r.liveModel = r.model;
    r.liveName = name;
    r.liveMaster = (type == Zund || type == Mavn) ? (primary ? 1 : 0) : 2;
    return r;
}

// text replaces the model string but not the type, which is how the cases build a Tosk stored
// under the text Zund.
StoredRow stored (int type, const std::string& name, int master = 2, const char* text = nullptr)
{
    StoredRow s;
    s.type = type;
    s.model = text != nullptr ? text : modelText (type);
    s.name = name;
    s.master = master;
    return s;
}

// Indexes into the inputs as rack>store, so 1>0 pairs rack 1 with stored unit 0.
std::string show (const std::vector<Pair>& pairs)
{
    std::string out;
    for (const auto& p : pairs)
        out += std::to_string (p.rack) + ">" + std::to_string (p.store) + " ";
    return out;
}

// A column as "label@source#row" entries.
std::string show (const std::vector<_UnitSnap>& column)
{
    std::string out;
    for (const auto& e : column)
        out += labelText (e) + "@" + std::to_string (e.sourceIndex) + "#" + std::to_string (e.matchedRow) + " ";
    return out;
}

struct PairingCase
{
    const char* name;
    std::vector<RackRow> racks;
    std::vector<StoredRow> stored;
    bool dialog;
    std::string automatic; // automaticPairs
    std::string units; // matchColumns
    std::string snaps;
};

std::ostream& operator<< (std::ostream& out, const PairingCase& c) { return out << c.name; }

class PairingRules : public ::testing::TestWithParam<PairingCase>
{
};

} // namespace

TEST_P (PairingRules, AutomaticAndDialogRows)
{
    const auto& c = GetParam ();
    EXPECT_EQ (needsMatchDialog (c.racks, c.stored), c.dialog);
    // automaticPairs ignores names and takes the first fitting stored unit in list order. Rack A
    // gets the stored B in ExactNameIsPrePairedAndMatched, and a Zund or Mavn gets the first
    // stored unit of its role.
    EXPECT_EQ (show (automaticPairs (c.racks, c.stored)), c.automatic);
    const auto columns = matchColumns (c.racks, c.stored);
    EXPECT_EQ (show (columns.units), c.units);
    EXPECT_EQ (show (columns.snaps), c.snaps);
}

// In these cases, stored role 1 shows as [Primary], 0 as [Secondary], and a Zund's 2 as [Primary].
// Pre-paired rows move to the top of their columns, facing each other with matchedRow set: same
// non-empty name for most models, same role for Zund and Mavn. Other rows keep list order at -1,
// equal empty names included. The dialog opens only when Tosk, Pilo or Drov/R has more than one
// rack or stored unit, and excluded racks drop out of every result.
INSTANTIATE_TEST_SUITE_P (
    Cases, PairingRules,
    ::testing::Values (PairingCase { "OneToskEachPairsWhateverTheNames",
                                     { rack (Tosk, "A") },
                                     { stored (Tosk, "B") },
                                     false,
                                     "0>0 ",
                                     "Tosk[A]@0#-1 ",
                                     "Tosk[B]@0#-1 " },
                       PairingCase { "ZundRolesPairAutomatically",
                                     { rack (Zund, "P", true), rack (Zund, "S", false) },
                                     { stored (Zund, "x", 0), stored (Zund, "y", 1) },
                                     false,
                                     "0>1 1>0 ",
                                     "Zund[Primary]@0#0 Zund[Secondary]@1#1 ",
                                     "Zund[Primary]@1#0 Zund[Secondary]@0#1 " },
                       PairingCase { "FirstOfTwoSameRoleStoredZundsIsUsed",
                                     { rack (Zund, "", true) },
                                     { stored (Zund, "a", 1), stored (Zund, "b", 1) },
                                     false,
                                     "0>0 ",
                                     "Zund[Primary]@0#0 ",
                                     "Zund[Primary]@0#0 Zund[Primary]@1#-1 " },
                       PairingCase { "StandAloneRoleNeverPairsAZund",
                                     { rack (Zund, "", true) },
                                     { stored (Zund, "", 2) },
                                     false,
                                     "",
                                     "Zund[Primary]@0#-1 ",
                                     "Zund[Primary]@0#-1 " },
                       PairingCase { "MavnSecondaryPairsSecondaryOnly",
                                     { rack (Mavn, "", false) },
                                     { stored (Mavn, "", 1), stored (Mavn, "", 0) },
                                     false,
                                     "0>1 ",
                                     "Mavn[Secondary]@0#0 ",
                                     "Mavn[Secondary]@1#0 Mavn[Primary]@0#-1 " },
                       PairingCase { "ToskStoredAsZundTextNeverPairsAZund",
                                     { rack (Zund, "", true) },
                                     { stored (Tosk, "", 1, "Zund") },
                                     false,
                                     "",
                                     "Zund[Primary]@0#-1 ",
                                     "Zund[Primary]@0#-1 " },
                       PairingCase { "ModelTextsAreCaseSensitive",
                                     { rack (Pilo, "") },
                                     { stored (Pilo, "", 2, "pilo") },
                                     false,
                                     "",
                                     "Pilo@0#-1 ",
                                     "pilo@0#-1 " },
                       PairingCase { "ExactNameIsPrePairedAndMatched",
                                     { rack (Tosk, "A"), rack (Tosk, "B") },
                                     { stored (Tosk, "B") },
                                     true,
                                     "0>0 ",
                                     "Tosk[B]@1#0 Tosk[A]@0#-1 ",
                                     "Tosk[B]@0#0 " },
                       PairingCase { "OrphanIsPrePairedUnmatched",
                                     { rack (Tosk, "A"), rack (Tosk, "C") },
                                     { stored (Tosk, "X") },
                                     true,
                                     "0>0 ",
                                     "Tosk[A]@0#-1 Tosk[C]@1#-1 ",
                                     "Tosk[X]@0#-1 " },
                       PairingCase { "UnnamedPairStaysUnmatched",
                                     { rack (Tosk, ""), rack (Tosk, "C") },
                                     { stored (Tosk, "") },
                                     true,
                                     "0>0 ",
                                     "Tosk@0#-1 Tosk[C]@1#-1 ",
                                     "Tosk@0#-1 " },
                       PairingCase { "TwoStoredForOneRackOpenTheDialog",
                                     { rack (Drov, "D") },
                                     { stored (Drov, "E"), stored (Drov, "D") },
                                     true,
                                     "0>0 ",
                                     "Drov/R[D]@0#0 ",
                                     "Drov/R[D]@1#0 Drov/R[E]@0#-1 " },
                       PairingCase { "ExcludedRacksTakeNoPart",
                                     { rack (Tosk, "A", false, true), rack (Tosk, "B") },
                                     { stored (Tosk, "A") },
                                     false,
                                     "1>0 ",
                                     "Tosk[B]@1#-1 ",
                                     "Tosk[A]@0#-1 " },
                       PairingCase {
                           "PairsOfZundAndMavnAloneNeverOpenTheDialog",
                           { rack (Zund, "", true), rack (Mavn, "", true), rack (Mavn, "", false) },
                           { stored (Mavn, "", 1), stored (Mavn, "", 0), stored (Zund, "", 1), stored (Zund, "", 1) },
                           false,
                           "0>2 1>0 2>1 ",
                           "Zund[Primary]@0#0 Mavn[Primary]@1#1 Mavn[Secondary]@2#2 ",
                           "Zund[Primary]@2#0 Mavn[Primary]@0#1 Mavn[Secondary]@1#2 Zund[Primary]@3#-1 " }),
    [] (const ::testing::TestParamInfo<PairingCase>& info) { return std::string (info.param.name); });

TEST (PairingRows, MoreThanSixteenSnapshotsListTheFirstSixteenPrePairedFirst)
{
    std::vector<StoredRow> many;
    for (int i = 0; i < 20; ++i)
        many.push_back (stored (Tosk, "S" + std::to_string (i)));
    const std::vector<RackRow> racks { rack (Tosk, "S17"), rack (Pilo, "") };
    const auto columns = matchColumns (racks, many);
    // The snapshot column stops at 16 rows. S17, pre-paired by name, stands first and the rest
    // follow in stored order, so rows 1 to 15 hold sources 0 to 14 and sources 15, 16, 18 and 19
    // are left out.
    ASSERT_EQ (columns.snaps.size (), 16u);
    EXPECT_EQ (columns.snaps[0].sourceIndex, 17); // the pre-paired one stands in row 0
    EXPECT_EQ (columns.snaps[0].matchedRow, 0);
    for (int row = 1; row < 16; ++row)
        EXPECT_EQ (columns.snaps[(size_t)row].sourceIndex, row - 1) << row;
    // The Pilo rack stays in the unit column although no stored unit fits it.
    EXPECT_EQ (columns.units.size (), 2u);
}

TEST (PairingRows, ConfirmedPairsFollowTheIndexesTheRowsCarry)
{
    // Two unnamed Tosk racks and two unnamed stored Tosks: the user crossed them.
    const std::vector<RackRow> racks { rack (Tosk, ""), rack (Tosk, "") };
    const std::vector<StoredRow> store { stored (Tosk, ""), stored (Tosk, "") };
    auto columns = matchColumns (racks, store);
    ASSERT_EQ (columns.units.size (), 2u);
    ASSERT_EQ (columns.snaps.size (), 2u);
    // After the swap, rack 1 sits in row 0. Matching by row then binds rack 1 to stored 0 and rack
    // 0 to stored 1, because the pairs come from each row's sourceIndex, not its position, and
    // they print in rack order.
    std::swap (columns.units[0], columns.units[1]);
    columns.units[0].matchedRow = columns.snaps[0].matchedRow = 0;
    columns.units[1].matchedRow = columns.snaps[1].matchedRow = 1;
    EXPECT_EQ (show (confirmedPairs (columns.units, columns.snaps, racks, store)), "0>1 1>0 ");
}

TEST (PairingRows, ConfirmedPairsSkipWhatTheyCannotName)
{
    const std::vector<RackRow> racks { rack (Tosk, "A"), rack (Tosk, "B", false, true) };
    const std::vector<StoredRow> store { stored (Tosk, "A") };
    _UnitSnap unit, excluded, stray, snap, unmatched;
    // Only unit yields a pair: unmatched has -1, excluded points at the excluded rack 1, and stray
    // points at rack 7 of two, while every snapshot row holds stored unit 0.
    unit.sourceIndex = 0, unit.matchedRow = 0;
    snap.sourceIndex = 0, snap.matchedRow = 0;
    excluded.sourceIndex = 1, excluded.matchedRow = 1; // an excluded rack
    stray.sourceIndex = 7, stray.matchedRow = 2; // no such rack
    unmatched.sourceIndex = 0, unmatched.matchedRow = -1;
    _UnitSnap snap1 = snap, snap2 = snap;
    snap1.matchedRow = 1, snap2.matchedRow = 2;
    EXPECT_EQ (show (confirmedPairs ({ unmatched, unit, excluded, stray }, { snap, snap1, snap2 }, racks, store)),
               "0>0 ");
    // The same stored model confirmed twice binds once.
    _UnitSnap again = unit;
    // again repeats rack 0 and stored 0 in row 1; one pair comes back, not two.
    again.matchedRow = 1;
    EXPECT_EQ (show (confirmedPairs ({ unit, again }, { snap, snap1 }, { rack (Tosk, "A"), rack (Tosk, "A") }, store)),
               "0>0 ");
}

TEST (PairingRules, BindingTestByClassAndRole)
{
    struct Case
    {
        const char* name;
        RackRow rack;
        StoredRow stored;
        bool pairs;
    };
    const Case cases[] = {
        { "ToskSameText", rack (Tosk, "A"), stored (Tosk, "B"), true },
        { "ToskOtherText", rack (Tosk, ""), stored (Tosk, "", 2, "Tosk2"), false },
        { "ToskClassWithZundText", rack (Zund, "", true), stored (Tosk, "", 1, "Zund"), false },
        { "ZundClassOnToskRack", rack (Tosk, ""), stored (Zund, "", 2, "Tosk"), false },
        { "ZundTextContainsZund", rack (Zund, "", true), stored (Zund, "", 1, "Zund 2"), true },
        { "ZundRoleDiffers", rack (Zund, "", true), stored (Zund, "", 0), false },
        { "ZundStandAloneCountsAsPrimary", rack (Zund, "", true), stored (Zund, "", 2), true },
        { "MavnSecondary", rack (Mavn, "", false), stored (Mavn, "", 0), true },
        { "NoModel", rack (Drov, ""), StoredRow {}, false },
    };
    // The stored type must be the rack's class whatever the text, so Zund text on a Tosk and Tosk
    // text on a Zund both fail. A Tosk needs its exact model text (Tosk2 fails) while a Zund
    // accepts Zund 2. A Zund or Mavn must also share the role, with the stand-alone code 2
    // counting as primary. A default StoredRow pairs nothing.
    for (const auto& c : cases)
        EXPECT_EQ (canPair (c.rack, c.stored), c.pairs) << c.name;
}

TEST (PairingTexts, UnitListEntriesAndResetMark)
{
    // Unlike the dialog labels, there is a space before the bracketed name; an empty name is left
    // out, and a Zund or Mavn gets its role in parentheses.
    EXPECT_EQ (unitListText (rack (Drov, "")), "Drov/R");
    EXPECT_EQ (unitListText (rack (Tosk, "B")), "Tosk [B]");
    EXPECT_EQ (unitListText (rack (Zund, "MIX", true)), "Zund [MIX] (Primary)");
    EXPECT_EQ (unitListText (rack (Mavn, "", false)), "Mavn (Secondary)");
    // The mark follows the text without a space, and a text already carrying it comes back
    // unchanged.
    EXPECT_EQ (withResetMark ("Tosk [B]"), "Tosk [B](Reset)");
    EXPECT_EQ (withResetMark ("Tosk [B](Reset)"), "Tosk [B](Reset)");
}

TEST (ResetMark, AppendedOnceAndOnlyOnce)
{
    // Other parenthesized text such as (Desk) is not the mark, so the mark is still added, and
    // only once when the call is nested.
    EXPECT_EQ (withResetMark ("Drov/R (Desk)"), "Drov/R (Desk)(Reset)");
    EXPECT_EQ (withResetMark ("Drov/R (Desk)(Reset)"), "Drov/R (Desk)(Reset)");
    EXPECT_EQ (withResetMark (withResetMark ("A")), "A(Reset)");
}
