/*
 * Tests CTosk's four ways in and out: decoding the unit's register image (fromXilinx, isPowered),
 * building the settings packet (setXilinx), XML save and load, and legacy comma-separated text
 * (LoadText). Tables of member pointers drive the switch tests, so one loop can check that each
 * image bit sets its own flag and clears every other. validImage supplies a baseline that
 * fromXilinx accepts, and each test changes only the bytes it is about. Expected values cover
 * clamping pots into the 22..236 travel seen here, choosing the input selector and mending the
 * order bytes.
 */
#include "UnitTestHelpers.h"
#include "units/CTosk.h"

#include <gtest/gtest.h>

using unittest::legacyLine;

namespace
{

using Flag = juce::uint8 CTosk::*;

// Pairs a flag with a short label that is printed when its check fails.
struct FlagName
{
    Flag field;
    const char* name;
};

// The input selector flags are left out on purpose: they come from image byte 12 rather than from
// a single bit, and have their own test.
const FlagName allSwitches[] = {
    { &CTosk::m_SwPad, "Pad" },           { &CTosk::m_Sw_48V, "48V" },
    { &CTosk::m_SwPhase, "Phase" },       { &CTosk::m_Filt2SC, "Filt2SC" },
    { &CTosk::m_SwLPFilter, "LP" },       { &CTosk::m_SwHLPFilter, "HP" },
    { &CTosk::m_SwExpander, "Expander" }, { &CTosk::m_SwHardKnee, "HardKnee" },
    { &CTosk::m_SwThreshKey, "Key" },     { &CTosk::m_SwThreshLink, "Link" },
    { &CTosk::m_SwFastRange, "FRange" },  { &CTosk::m_SwFastRatio, "FRatio" },
    { &CTosk::m_SwInvRelease, "InvRel" }, { &CTosk::m_SwAutoRelease, "AutoRel" },
    { &CTosk::m_SwLfGainShelf, "LfSh" },  { &CTosk::m_SwHfGainShelf, "HfSh" },
    { &CTosk::m_SwLfHiQ, "LfQ" },         { &CTosk::m_SwHfHiQ, "HfQ" },
    { &CTosk::m_SwDynamics, "Dyn" },      { &CTosk::m_SwEQ, "EQ" },
    { &CTosk::m_SwInsert, "Insert" },     { &CTosk::m_SwEqToSideChain, "EqSC" },
    { &CTosk::m_SwIpToMeter, "IpMeter" },
};

// The image bit of each switch; null for bits that carry nothing.
struct BitCase
{
    // Byte index into the register image, and bit 0..7 within that byte.
    int byte, bit;
    // The flag this bit alone must set; null means setting the bit must leave every flag at 0.
    Flag field;
};

// Bits 2 to 6 of byte 6 are not listed, so only bit 7 of that byte is checked for carrying
// nothing.
const BitCase switchBits[] = {
    { 3, 0, &CTosk::m_SwPad },
    { 3, 1, &CTosk::m_Sw_48V },
    { 3, 2, nullptr },
    { 3, 3, &CTosk::m_SwPhase },
    { 3, 4, &CTosk::m_Filt2SC },
    { 3, 5, &CTosk::m_SwHLPFilter },
    { 3, 6, &CTosk::m_SwLPFilter },
    { 3, 7, &CTosk::m_SwExpander },
    { 4, 0, &CTosk::m_SwHardKnee },
    { 4, 1, &CTosk::m_SwThreshKey },
    { 4, 2, &CTosk::m_SwThreshLink },
    { 4, 3, &CTosk::m_SwFastRange },
    { 4, 4, &CTosk::m_SwFastRatio },
    { 4, 5, &CTosk::m_SwInvRelease },
    { 4, 6, &CTosk::m_SwAutoRelease },
    { 4, 7, &CTosk::m_SwDynamics },
    { 5, 0, &CTosk::m_SwEQ },
    { 5, 1, &CTosk::m_SwEqToSideChain },
    { 5, 2, nullptr },
    { 5, 3, &CTosk::m_SwLfHiQ },
    { 5, 4, &CTosk::m_SwLfGainShelf },
    { 5, 5, &CTosk::m_SwHfHiQ },
    { 5, 6, &CTosk::m_SwHfGainShelf },
    { 5, 7, &CTosk::m_SwInsert },
    { 6, 0, &CTosk::m_SwIpToMeter },
    { 6, 1, nullptr },
    { 6, 7, nullptr },
};

// Every test below expects fromXilinx to accept this baseline, so a false result can only come
// from the bytes the test itself changes.
RegisterImage validImage () { return unittest::imageWithWords (8, 22, 0x8000); }

} // namespace

TEST (Tosk, DefaultsAndKnobIndices)
{
    CTosk t;
    // Master starts at 2, and the pot test below shows that decoding an image leaves it there.
    EXPECT_EQ (t.Master, 2);
    EXPECT_TRUE (t.name.isEmpty ());
    EXPECT_TRUE (t.model.isEmpty ());
    EXPECT_FALSE (t.m_Smooth);
    EXPECT_EQ (t.Proc_Ord_3, 0);

    // Defaults run 22..43 in declaration order; knob indices follow the
    // image's word order, which differs in the dynamics section.
    const int expectedByKnob[22]
        = { 22, 23, 24, 25, 30, 27, 32, 29, 26, 31, 28, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43 };
    // Knob 4 is GateThreshold (default 30) and knob 8 is CompThreshold (default 26), as the pot
    // test confirms with its own values.
    for (int k = 0; k < 22; ++k)
        EXPECT_EQ (t.getKnobValue (k), expectedByKnob[k]) << "knob " << k;

    // Indices outside 0..21, negative ones included, return 255 instead of reading any field.
    for (int k : { 22, -1, 1000, -1000 })
        EXPECT_EQ (t.getKnobValue (k), 255) << "knob " << k;
}

TEST (Tosk, EachSwitchBitDecodesToItsFlagOnly)
{
    for (const auto& c : switchBits)
    {
        SCOPED_TRACE ("byte " + std::to_string (c.byte) + " bit " + std::to_string (c.bit));
        auto image = validImage ();
        // Assigning the whole byte leaves exactly one bit set in it. The other switch bytes keep
        // validImage's content, which must decode to no flag, since every flag except the one
        // named must read 0.
        image[(std::size_t)c.byte] = (juce::uint8) (1 << c.bit);
        CTosk t;
        // Switch bits alone never make fromXilinx fail; only pot words can.
        EXPECT_TRUE (t.fromXilinx (image));
        for (const auto& s : allSwitches)
            EXPECT_EQ (t.*s.field, s.field == c.field ? 1 : 0) << s.name;
    }
}

TEST (Tosk, InputSelectorAndOrderBytes)
{
    struct Case
    {
        int byte12;
        int line, mic, di, none;
    };
    // The rows agree with selecting on the low two bits of byte 12: 7 gives 3 (None), 4 gives 0
    // (Line) and 0xFE gives 2 (DI).
    const Case cases[] = {
        { 0, 1, 0, 0, 0 }, { 1, 0, 1, 0, 0 }, { 2, 0, 0, 1, 0 },    { 3, 0, 0, 0, 1 },
        { 7, 0, 0, 0, 1 }, { 4, 1, 0, 0, 0 }, { 0xFE, 0, 0, 1, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.byte12);
        auto image = validImage ();
        image[12] = (juce::uint8)c.byte12;
        image[13] = 3;
        image[14] = 200;
        image[15] = 5;
        CTosk t;
        // All four flags are set beforehand, so each row proves the decode clears the three it
        // does not select.
        t.m_SwLine = t.m_SwMic = t.m_SwDI = t.m_SwNone = 1;
        // The result is ignored: only the selector and the order bytes are checked.
        t.fromXilinx (image);
        EXPECT_EQ (t.m_SwLine, c.line);
        EXPECT_EQ (t.m_SwMic, c.mic);
        EXPECT_EQ (t.m_SwDI, c.di);
        EXPECT_EQ (t.m_SwNone, c.none);
        // Image bytes 13..15 become Proc_Ord_1..3 as they stand; 200 names no processor, yet the
        // image decode does not mend it, unlike a load from a store.
        EXPECT_EQ (t.Proc_Ord_1, 3);
        EXPECT_EQ (t.Proc_Ord_2, 200); // kept as the unit reports it
        EXPECT_EQ (t.Proc_Ord_3, 5);
    }
}

TEST (Tosk, PotentiometersByKnobIndexAndResult)
{
    auto image = validImage ();
    for (int k = 0; k < 22; ++k)
        setRegisterWord (image, 8 + k, (juce::uint16) ((30 + 9 * k) << 8 | 0x7F));
    CTosk t;
    // Name and model are set to show that decoding an image never touches them.
    t.name = "Keep";
    t.model = "Tosk";
    EXPECT_TRUE (t.fromXilinx (image));
    for (int k = 0; k < 22; ++k)
        EXPECT_EQ (t.getKnobValue (k), 30 + 9 * k) << "knob " << k;
    EXPECT_EQ (t.GateThreshold, 30 + 9 * 4);
    EXPECT_EQ (t.CompThreshold, 30 + 9 * 8);
    EXPECT_EQ (t.name, "Keep");
    EXPECT_EQ (t.model, "Tosk");
    EXPECT_EQ (t.Master, 2);

    // One word out of the window: stored clamped, result false, every
    // switch still decoded, later words still processed.
    setRegisterWord (image, 8, 0xED00);
    // Word 29 is knob 21, Level, the last pot word; its 0x20 must still be stored after word 8 has
    // already failed.
    setRegisterWord (image, 29, 0x2000);
    // Setting all of byte 3 shows the switches are still decoded when a pot word fails.
    image[3] = 0xFF;
    EXPECT_FALSE (t.fromXilinx (image));
    EXPECT_EQ (t.IpGain, 236);
    EXPECT_EQ (t.Level, 0x20);
    EXPECT_EQ (t.m_SwPad, 1);
    EXPECT_EQ (t.m_SwExpander, 1);
}

TEST (Tosk, PoweredTestCountsUnsetHighBytesOfWords8To40)
{
    struct Case
    {
        int unsetCount;
        bool powered;
    };
    // Words 8..40 put their high bytes at odd positions 17..81, which makes 33 bytes. Up to 8 of
    // them at 0xFF still count as powered; 9 or more do not.
    for (const auto& c : { Case { 0, true }, Case { 8, true }, Case { 9, false }, Case { 33, false } })
    {
        SCOPED_TRACE (c.unsetCount);
        // A zero image has no unset high bytes, so it is powered.
        RegisterImage image {};
        for (int i = 0; i < c.unsetCount; ++i)
            image[(std::size_t) (81 - 2 * i)] = 0xFF; // from the far end, so byte 81 counts
        EXPECT_EQ (CTosk ().isPowered (image), c.powered);
    }

    // Bytes outside the examined set never count: even positions, odd
    // positions below 17 and beyond 81.
    auto image = unittest::imageFilled (0xFF);
    for (int b = 17; b <= 81; b += 2)
        image[(std::size_t)b] = 0;
    EXPECT_TRUE (CTosk ().isPowered (image));
}

TEST (Tosk, SettingsPacketGolden)
{
    CTosk t;
    t.m_SwPad = t.m_SwPhase = t.m_SwExpander = 1; // byte 6: bits 0, 3, 7
    t.m_SwHardKnee = t.m_SwThreshLink = t.m_SwDynamics = 1; // byte 7: bits 0, 2, 7
    t.m_SwEQ = t.m_SwLfHiQ = t.m_SwInsert = 1; // byte 8: bits 0, 3, 7
    t.m_SwIpToMeter = 1;
    t.m_SwMic = 1;
    t.m_SwDI = 1;
    t.Proc_Ord_1 = 3;
    t.Proc_Ord_2 = 4;
    t.Proc_Ord_3 = 5;

    // The 0xEE fill shows which bytes setXilinx writes, and that it stops after 19.
    std::array<juce::uint8, 24> packet;
    packet.fill (0xEE);
    t.setXilinx (packet);
    const std::array<juce::uint8, 19> expected
        = { 0, 0x01, 0x01, 0xCD, 0xCD, 0xCD, 0x89, 0x85, 0x89, 1, 1, 3, 4, 5, 0, 0, 0, 0, 0 };
    EXPECT_TRUE (std::equal (expected.begin (), expected.end (), packet.begin ()));
    for (std::size_t i = 19; i < packet.size (); ++i)
        EXPECT_EQ (packet[i], 0xEE) << "byte " << i << " is beyond the packet";
}

TEST (Tosk, SettingsPacketInputByte)
{
    struct Case
    {
        int line, mic, di, none;
        int expected;
    };
    // Mic outranks DI (first row), DI alone gives 2, and Line, None and no flag at all give 0.
    const Case cases[] = {
        { 0, 1, 1, 0, 1 }, { 0, 0, 1, 0, 2 }, { 1, 0, 0, 0, 0 }, { 0, 0, 0, 1, 0 }, { 0, 0, 0, 0, 0 },
    };
    for (const auto& c : cases)
    {
        CTosk t;
        t.m_SwLine = (juce::uint8)c.line;
        t.m_SwMic = (juce::uint8)c.mic;
        t.m_SwDI = (juce::uint8)c.di;
        t.m_SwNone = (juce::uint8)c.none;
        juce::uint8 packet[19] = {};
        // 0x77 is planted so the check below proves byte 2 is written every time.
        packet[2] = 0x77;
        t.setXilinx (packet);
        EXPECT_EQ (packet[10], c.expected);
        EXPECT_EQ (packet[2], 1); // fixed, whatever the buffer held
    }
}

TEST (Tosk, XmlAttributeOrderIsFixed)
{
    CTosk t;
    juce::XmlElement e ("VorlTosk");
    // The 'IpGain' and 'Pad-20dB_ON' checks below show that default values are written as plain
    // integers.
    t.SaveXML (&e);
    const std::vector<std::string> expected = {
        "Model",
        "Name",
        "Pad-20dB_ON",
        "v48_Volts_ON",
        "Phase_ON",
        "FilterToSideChain_ON",
        "LP_Filter_ON",
        "HP_Filter_ON",
        "IP_Line",
        "IP_Mic",
        "IP_DI",
        "HardKnee_ON",
        "Expander_ON",
        "Threshold_Key_ON",
        "Threshold_Link_ON",
        "Fast_Range_ON",
        "Fast_Ratio_ON",
        "LF_GainShelf_ON",
        "HF_GainShelf_ON",
        "Inv_Release_ON",
        "Auto_Release_ON",
        "LF_HIQ_ON",
        "HF_HIQ_ON",
        "EQ_To_SideChain_ON",
        "Input_to_Meter_ON",
        "Dynamics_ON",
        "EQ_ON",
        "Insert_ON",
        "IpGain",
        "HPF",
        "LPF",
        "GainMakeUp",
        "CompThreshold",
        "Ratio",
        "CompRelease",
        "Hyst",
        "GateThreshold",
        "Range",
        "GateRelease",
        "LFHz",
        "LFGain",
        "LMFHz",
        "LMGain",
        "LMQ",
        "HMFHz",
        "HMFGain",
        "HMQ",
        "HFHz",
        "HFGain",
        "Level",
        "Proc_Ord_1",
        "Proc_Ord_2",
        "Proc_Ord_3",
    };
    // The names are compared in order, so inserting or moving an attribute in SaveXML breaks this
    // test.
    EXPECT_EQ (unittest::attributeNames (e), expected);
    EXPECT_EQ (e.getStringAttribute ("IpGain"), "22");
    EXPECT_EQ (e.getStringAttribute ("Pad-20dB_ON"), "0");

    // Null element: nothing happens.
    t.SaveXML (nullptr);
}

TEST (Tosk, XmlInputSelectorRule)
{
    struct Case
    {
        const char *line, *mic, *di;
        int expLine, expMic, expDi, expNone;
    };
    // Line outranks Mic, and Mic outranks DI. None is set only when all three are off or missing,
    // and the text 'true' counts as on.
    const Case cases[] = {
        { "1", "1", "1", 1, 0, 0, 0 },
        { "0", "1", "1", 0, 1, 0, 0 },
        { "0", "0", "1", 0, 0, 1, 0 },
        { "0", "0", "0", 0, 0, 0, 1 },
        { nullptr, nullptr, nullptr, 0, 0, 0, 1 },
        { "true", nullptr, "1", 1, 0, 0, 0 },
    };
    for (const auto& c : cases)
    {
        juce::XmlElement snap ("VorlSnapshot");
        auto* e = snap.createNewChildElement ("VorlTosk");
        if (c.line != nullptr)
            e->setAttribute ("IP_Line", c.line);
        if (c.mic != nullptr)
            e->setAttribute ("IP_Mic", c.mic);
        if (c.di != nullptr)
            e->setAttribute ("IP_DI", c.di);
        CTosk t;
        // m_SwNone is cleared first, so the rows that expect None prove the load sets it.
        t.m_SwNone = 0;
        // The element passed in is the parent, and LoadXML finds the VorlTosk child inside it.
        ASSERT_TRUE (t.LoadXML (&snap));
        EXPECT_EQ (t.m_SwLine, c.expLine);
        EXPECT_EQ (t.m_SwMic, c.expMic);
        EXPECT_EQ (t.m_SwDI, c.expDi);
        EXPECT_EQ (t.m_SwNone, c.expNone);
    }
}

TEST (Tosk, XmlReadingRules)
{
    // Tag ignoring case, attribute names exactly, missing attributes 0,
    // every matching child read in turn (the last wins), other tags skipped.
    auto snap = juce::parseXML (juce::String::fromUTF8 (R"(<VorlSnapshot>
        <VorlPilo IpGain="99"/>
        <VORLTOSK Name="First" IpGain="50" Proc_Ord_1="7"/>
        <vorltosk Name="Ünïcode" Model="Tosk" ipgain="60" HPF="300" LPF="-1" Level="  12abc"
                  Pad-20dB_ON=" yes" EQ_ON="false" Proc_Ord_1="2"/>
    </VorlSnapshot>)"));
    ASSERT_NE (snap, nullptr);

    CTosk t;
    // Set beforehand to show that a missing attribute overwrites the field with 0 instead of
    // keeping the old value.
    t.Proc_Ord_3 = 4;
    // Both Tosk elements are read in order, so everything in the second one overrides the first
    // ('First', 50, 7).
    ASSERT_TRUE (t.LoadXML (snap.get ()));
    EXPECT_EQ (t.name,
               juce::String (juce::CharPointer_UTF8 ("\xc3\x9cn\xc3\xaf"
                                                     "code")));
    EXPECT_EQ (t.model, "Tosk");
    EXPECT_EQ (t.IpGain, 22); // "ipgain" is not "IpGain": 0, the bottom of the travel
    EXPECT_EQ (t.HPF, 44); // 300 kept to 8 bits
    EXPECT_EQ (t.LPF, 236); // -1 is 255, past the top of the travel
    EXPECT_EQ (t.Level, 22); // 12, below the bottom
    EXPECT_EQ (t.m_SwPad, 1);
    EXPECT_EQ (t.m_SwEQ, 0);
    EXPECT_EQ (t.Proc_Ord_1, 2); // the last element wins
    EXPECT_EQ (t.Proc_Ord_3, 0); // missing attribute gives 0
    // The flag is set by the clamps above (IpGain, LPF, Level) even though the load succeeds.
    EXPECT_TRUE (t.valuesCorrected ());
}

TEST (Tosk, XmlWithoutToskChildIsRefusedAndChangesNothing)
{
    // Neither tag matches: case is ignored, but the whole tag must still match, and 'Tosk' alone
    // does not.
    auto snap = juce::parseXML ("<VorlSnapshot><VorlPilo Name='x'/><Tosk IpGain='99'/></VorlSnapshot>");
    CTosk t;
    t.name = "Before";
    EXPECT_FALSE (t.LoadXML (snap.get ()));
    // A null element is refused the same way.
    EXPECT_FALSE (t.LoadXML (nullptr));
    EXPECT_EQ (t.name, "Before");
    // After a refusal the default 22 is still there, so nothing was partly loaded.
    EXPECT_EQ (t.IpGain, 22);
}

TEST (Tosk, ProcOrderRange)
{
    // Only 0..5 name a processor; -1, 6 and 7 are refused.
    for (int v = -1; v <= 7; ++v)
        EXPECT_EQ (CTosk::isProcOrderInRange (v), v >= 0 && v <= 5) << v;
}

TEST (Tosk, LegacyLineTokenCountAndModel)
{
    struct Case
    {
        std::string first;
        int count;
        bool accepted;
    };
    // The first token must start with exactly 'Tosk' (case-sensitive, with no leading space), and
    // whatever follows is the name. At least 72 tokens are needed, and longer lines are accepted.
    const Case cases[] = {
        { "Tosk", 71, false },  { "Tosk", 72, true }, { "ToskMy Strip", 72, true }, { "Pilo", 72, false },
        { " Tosk", 80, false }, { "Tos", 72, false }, { "tosk", 72, false },        { "Tosk", 300, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.first + " x" + std::to_string (c.count));
        CTosk t;
        EXPECT_EQ (t.LoadText (legacyLine (c.first, c.count)), c.accepted);
    }

    CTosk named;
    ASSERT_TRUE (named.LoadText (legacyLine ("ToskMy Strip", 72)));
    EXPECT_EQ (named.model, "Tosk");
    EXPECT_EQ (named.name, "My Strip");

    // A line that is one token short changes nothing.
    CTosk shortLine;
    // Even with token 33 set, a 71-token line is refused before anything is stored, so the model
    // stays empty and IpGain stays 22.
    EXPECT_FALSE (shortLine.LoadText (legacyLine ("ToskX", 71, { { 33, "65535" } })));
    EXPECT_TRUE (shortLine.model.isEmpty ());
    EXPECT_EQ (shortLine.IpGain, 22);

    // The text behind the last comma is not a token.
    const auto line = legacyLine ("Tosk", 71) + "5";
    EXPECT_FALSE (CTosk ().LoadText (line));
}

TEST (Tosk, LegacyLineValues)
{
    // Token 1 + 8 * (byte - 3) + bit holds a switch; 33.. the pots by knob
    // index; 55 the input; 63, 71 the first two order bytes.
    auto line = legacyLine ("Tosk", 72,
                            { { 1, "2" }, // Pad, any non-zero integer is on
                              { 2, "abc" }, // 48V, no digits: off
                              { 3, "1" }, // bit 2 of byte 3 carries nothing
                              { 16, "-3" }, // Dynamics (byte 4 bit 7)
                              { 25, "1" }, // IpToMeter (byte 6 bit 0)
                              { 33, "33023" }, // IpGain: 0x80FF -> 128
                              { 37, "70000" }, // knob 4 GateThreshold: 17, below the bottom: 22
                              { 54, "5888" }, // Level: 23
                              { 55, "257" }, // low byte 1: Mic
                              { 63, "300" }, // 44
                              { 71, "-1" } }); // 255: no processor, so the order is mended
    // Token 37, 70000, keeps only its low 16 bits, 0x1170, whose high byte 17 is below the bottom
    // and becomes 22. Token 3 is 1 + 8 * 0 + 2, which is byte 3 bit 2, so it sets no flag.
    CTosk t;
    // Line is set first, so choosing Mic must also clear it.
    t.m_SwLine = 1;
    ASSERT_TRUE (t.LoadText (line));
    EXPECT_EQ (t.m_SwPad, 1);
    EXPECT_EQ (t.m_Sw_48V, 0);
    EXPECT_EQ (t.m_SwPhase, 0);
    EXPECT_EQ (t.m_SwDynamics, 1);
    EXPECT_EQ (t.m_SwIpToMeter, 1);
    EXPECT_EQ (t.IpGain, 128);
    EXPECT_EQ (t.GateThreshold, 22);
    EXPECT_EQ (t.Level, 23);
    EXPECT_EQ (t.HPF, 22); // token "0"
    EXPECT_EQ (t.m_SwMic, 1);
    EXPECT_EQ (t.m_SwLine, 0);
    // Neither 44 nor 255 names a processor; the third byte (0, EQ) does.
    EXPECT_EQ (t.Proc_Ord_1, 4);
    EXPECT_EQ (t.Proc_Ord_2, 3);
    EXPECT_EQ (t.Proc_Ord_3, 5);
    EXPECT_TRUE (t.valuesCorrected ());
}

TEST (Tosk, LegacyInputTokenUsesItsLowByte)
{
    // Starting from DI: a low byte outside 0..3 leaves the four flags alone.
    struct Case
    {
        const char* token;
        int line, mic, di, none;
    };
    // 1024 has low byte 0 (Line) and 259 has low byte 3 (None). 4, 5 and -1 fall outside 0..3 and
    // leave DI alone, while 'x' reads as 0 and picks Line.
    const Case cases[] = {
        { "5", 0, 0, 1, 0 },   { "4", 0, 0, 1, 0 }, { "-1", 0, 0, 1, 0 }, { "1024", 1, 0, 0, 0 },
        { "259", 0, 0, 0, 1 }, { "0", 1, 0, 0, 0 }, { "x", 1, 0, 0, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.token);
        CTosk t;
        // Every row starts from DI, so rows that leave the flags alone still show DI.
        t.m_SwDI = 1;
        ASSERT_TRUE (t.LoadText (legacyLine ("Tosk", 72, { { 55, c.token } })));
        EXPECT_EQ (t.m_SwLine, c.line);
        EXPECT_EQ (t.m_SwMic, c.mic);
        EXPECT_EQ (t.m_SwDI, c.di);
        EXPECT_EQ (t.m_SwNone, c.none);
    }
}

TEST (Tosk, LegacyThirdOrderByteOnlyWhenTheLineHasIt)
{
    CTosk shortest;
    shortest.Proc_Ord_3 = 4;
    // A 72-token line has no token 79, so the third order byte keeps the value it had; 3, 4, 4 is
    // left as it stands here.
    ASSERT_TRUE (shortest.LoadText (legacyLine ("Tosk", 72, { { 63, "3" }, { 71, "4" } })));
    EXPECT_EQ (shortest.Proc_Ord_3, 4);

    CTosk longer;
    // With 80 tokens, token 79 exists and becomes Proc_Ord_3.
    ASSERT_TRUE (longer.LoadText (legacyLine ("Tosk", 80, { { 63, "3" }, { 71, "4" }, { 79, "5" } })));
    EXPECT_EQ (longer.Proc_Ord_1, 3);
    EXPECT_EQ (longer.Proc_Ord_2, 4);
    EXPECT_EQ (longer.Proc_Ord_3, 5);
}
