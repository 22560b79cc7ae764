// A store holding a value no unit could report is loaded with that value
// brought into range, the user is told once, and the settings packet the unit
// then receives carries only what a unit of its type can take.

#include "StoreTestSupport.h"
#include "editors/VorlDrovEdit.h"
#include "editors/VorlEditorFrame.h"
#include "editors/VorlMavnEdit.h"
#include "editors/VorlPiloEdit.h"
#include "editors/VorlToskEdit.h"
#include "editors/VorlZundEdit.h"
#include "units/CDrov.h"
#include "units/CMavn.h"
#include "units/CPilo.h"
#include "units/CTosk.h"
#include "units/CZund.h"

#include <functional>
#include <gtest/gtest.h>

using namespace storetest;
using scantest::spec;
using vrack::UnitType;

namespace
{

const std::string corrected = "Some values in this store were out of range and have been corrected";

struct RangeCase
{
    const char* name;
    UnitType type;
    const char* rackName;
    const char* snapshot; // the children of one VorlSnapshot
    std::function<int (const Outboard&)> storedValue;
    int expectedValue;
    int firstByte; // of the settings packet the rack received
    std::vector<std::uint8_t> bytes; // expected from firstByte on
};

inline void PrintTo (const RangeCase& c, std::ostream* os) { *os << c.name; }

template <typename Model> std::function<int (const Outboard&)> value (int (*get) (const Model&))
{
    return [get] (const Outboard& m) { return get (dynamic_cast<const Model&> (m)); };
}

class StoreRanges : public ::testing::TestWithParam<RangeCase>
{
};

// The first settings packet (command 0x01) the rack received, or nothing.
std::vector<std::uint8_t> settingsPacket (const vrack::Rack& rack)
{
    for (const auto& bytes : rack.receivedBytes ())
        if (bytes.size () > 1 && bytes[1] == 0x01)
            return bytes;
    return {};
}

// The editor the main component shows for a rack of that type.
VorlEditorFrame* editorOf (const Orvane& o, UnitType type)
{
    switch (type)
    {
        case UnitType::Zund:
            return o.zundEditor ();
        case UnitType::Drov:
            return o.drovEditor ();
        case UnitType::Mavn:
            return o.mavnEditor ();
        case UnitType::Tosk:
            return o.toskEditor ();
        case UnitType::Pilo:
            return o.piloEditor ();
        default:
            return nullptr;
    }
}

} // namespace

TEST_P (StoreRanges, OneWarningAndOnlyInRangeBytesReachTheUnit)
{
    const auto& c = GetParam ();
    StoreBench b;
    auto rack = vrack::addRack (spec (c.type, c.rackName));
    b.scanAndClear ();
    ASSERT_EQ (b.o.rackList ().size (), 1u);
    b.responder.seen.clear ();

    const auto file = b.file ("hand-made.xml");
    ASSERT_TRUE (file.replaceWithText (juce::String ("<OrvaneData><VorlSnapshot>") + c.snapshot
                                       + "</VorlSnapshot></OrvaneData>"));
    b.o.handleLoadChoice (true, file);

    EXPECT_EQ (b.warnings (), (Lines { corrected }));
    EXPECT_EQ (b.title (), "Orvane - hand-made.xml");
    ASSERT_EQ (b.o.storeUnits ().size (), 1u);
    EXPECT_EQ (c.storedValue (*b.o.storeUnits ()[0]), c.expectedValue);
    ASSERT_EQ (b.o.rackList ()[0].matchedStoreUnit, b.o.storeUnits ()[0].get ()) << "paired and chosen";

    auto* editor = editorOf (b.o, c.type);
    ASSERT_NE (editor, nullptr);
    ASSERT_TRUE (editor->isVisible ());
    editor->buttonClicked (editor->startButton.get ());
    ASSERT_TRUE (shelltest::pumpUntil ([&] { return !settingsPacket (rack).empty (); }, 5000));

    const auto packet = settingsPacket (rack);
    ASSERT_GE (packet.size (), (size_t)c.firstByte + c.bytes.size ());
    const std::vector<std::uint8_t> got (packet.begin () + c.firstByte,
                                         packet.begin () + c.firstByte + (std::ptrdiff_t)c.bytes.size ());
    EXPECT_EQ (got, c.bytes);
    editor->buttonClicked (editor->startButton.get ()); // Stop
}

INSTANTIATE_TEST_SUITE_P (
    UnitTypes, StoreRanges,
    ::testing::Values (
        // The order byte 250 names no processor: the order is read as the
        // audio router reads it (DYN, INS, then EQ) and sent so.
        RangeCase { "ToskOrderByte",
                    UnitType::Tosk,
                    "VOX",
                    "<VorlTosk Model='Tosk' Name='VOX' Proc_Ord_1='250' Proc_Ord_2='3' Proc_Ord_3='5' EQ_ON='1'/>",
                    value<CTosk> ([] (const CTosk& t) { return (int)t.Proc_Ord_1; }),
                    3,
                    8,
                    // byte 8: switch byte of image byte 5 (EQ), 9: meter, 10: input, 11-13: the order
                    { 0x01, 0x00, 0x00, 0x03, 0x05, 0x04 } },
        // A meter position past its last step; the switches go as stored.
        RangeCase { "DrovStep",
                    UnitType::Drov,
                    "COMP",
                    "<VorlDrov Model='Drov/R' Name='COMP' Meter='20' Compressor_In='1'/>",
                    value<CDrov> ([] (const CDrov& d) { return (int)d.Meter; }),
                    2,
                    7,
                    { 0x74 } },
        // A pot past the top of its travel.
        RangeCase { "PiloPot",
                    UnitType::Pilo,
                    "EQ",
                    "<VorlPilo Model='Pilo' Name='EQ' CH1_InputTrim='250' CH1_EQ_On='1'/>",
                    value<CPilo> ([] (const CPilo& p) { return (int)p.CH1_InputTrim; }),
                    236,
                    6,
                    { 0x40, 0x00 } },
        // A main mix level past the top of its fader.
        RangeCase { "MavnLevel",
                    UnitType::Mavn,
                    "CUT",
                    "<VorlMavn Model='Mavn' Master='1' CutSoloIn='1' MainMixL='250'/>"
                    "<ChannelMavn><ChannelMavn Channel='1' Cut='1'/></ChannelMavn>",
                    value<CMavn> ([] (const CMavn& m) { return (int)m.MainMixL; }),
                    214,
                    6,
                    // solo 1-8, 9-16, cut 1-8, 9-16, cut/solo in
                    { 0x00, 0x00, 0x01, 0x00, 0x01 } },
        // A channel level past the top of its travel.
        RangeCase { "ZundLevel",
                    UnitType::Zund,
                    "MIX",
                    "<VorlZund Model='Zund' Name='MIX' Master='1' Monitor_12_On='1'/>"
                    "<Channels><Channel Cue='1' Level='250' Pan='128'/></Channels>",
                    value<CZund> ([] (const CZund& z) { return (int)z.channels[0].Level; }),
                    238,
                    9,
                    // cue 1-8, 9-16, solo, cut, switches, monitor (12)
                    { 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40 } }),
    [] (const auto& info) { return std::string (info.param.name); });

// One warning for a file, however many of its values were corrected.
TEST (StoreRanges, OneWarningForTheWholeFile)
{
    StoreBench b;
    vrack::addRack (spec (UnitType::Pilo, "A"));
    b.scanAndClear ();
    b.responder.seen.clear ();
    const auto file = b.file ("two.xml");
    ASSERT_TRUE (
        file.replaceWithText ("<OrvaneData>"
                              "<VorlSnapshot><VorlPilo Model='Pilo' Name='A' CH1_HF_Gain='250'/></VorlSnapshot>"
                              "<VorlSnapshot><VorlDrov Model='Drov/R' Limit_Level='99'/></VorlSnapshot>"
                              "</OrvaneData>"));
    b.o.handleLoadChoice (true, file);
    EXPECT_EQ (b.warnings (), (Lines { corrected }));
    EXPECT_EQ (b.o.storeUnits ().size (), 2u);
}

// A legacy text store is read by the same ranges, with the same warning.
TEST (StoreRanges, LegacyTextStoreToo)
{
    StoreBench b;
    vrack::addRack (spec (UnitType::Tosk, "A"));
    b.scanAndClear ();
    b.responder.seen.clear ();
    std::string tosk = "ToskA,";
    for (int i = 1; i < 72; ++i)
        tosk += i == 33 ? "65535," : "30000,"; // IpGain's word past the top, the rest mid-travel
    const auto file = b.file ("old.txt");
    const std::string text = "Orvane Data\n" + tosk + "\n";
    ASSERT_TRUE (file.replaceWithData (text.data (), text.size ()));
    b.o.handleLoadChoice (true, file);
    EXPECT_EQ (b.warnings (), (Lines { corrected }));
    ASSERT_EQ (b.o.storeUnits ().size (), 1u);
    EXPECT_EQ (dynamic_cast<CTosk&> (*b.o.storeUnits ()[0]).IpGain, 236);
}

// A store the program itself wrote loads without a word.
TEST (StoreRanges, SavedStoreNeedsNoCorrection)
{
    StoreBench b;
    std::string error;
    ASSERT_TRUE (vrack::loadRackSetFile (ORVANE_SOURCE_DIR "/virtualracks/demo-racks.ini", error)) << error;
    b.scanAndClear ();
    b.responder.seen.clear ();
    b.o.handleLoadChoice (
        true, juce::File (ORVANE_SOURCE_DIR).getChildFile ("tests/stores/fixtures").getChildFile ("demo-store.xml"));
    EXPECT_EQ (b.o.storeUnits ().size (), 5u);
    EXPECT_TRUE (b.warnings ().empty ());
}
