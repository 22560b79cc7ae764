/*
 * Checks CMavn, a sixteen-channel model: decoding role, channel flag bytes and level words from a
 * register image, packing cut and solo flags for the packet and for links, and loading XML and
 * legacy lines. Decode tests start from validImage and change one byte or word. Image levels sit
 * 22 above the stored level, legacy text levels 23 above it, and XML stores the level itself.
 */
#include "UnitTestHelpers.h"
#include "units/CMavn.h"

#include <gtest/gtest.h>

using unittest::legacyLine;

namespace
{

// An image the decode accepts: its level words hold 0x8000, high byte 128, which the tests below
// expect to read as level 106.
RegisterImage validImage () { return unittest::imageWithWords (6, 18, 0x8000); }

} // namespace

TEST (Mavn, Defaults)
{
    CMavn m;
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (m.channels[(std::size_t)i].Channel, i + 1);
    EXPECT_EQ (m.Master, 0);
    EXPECT_TRUE (m.model.isEmpty ());
    EXPECT_TRUE (m.isPowered (unittest::imageFilled (0xFF)));
}

TEST (Mavn, FlagBytesChannelOneInBitZero)
{
    // field picks the flag through a member pointer; channels lists the only channels that must
    // have it set.
    struct Case
    {
        int byte, value;
        juce::uint8 ChanMavn::*field;
        std::vector<int> channels; // channels set, 1-based
    };
    // Flag bytes pair up as channels 1..8 then 9..16, bit 0 being the lowest channel: Solo 3/4,
    // Cut 5/6, Pfl 8/9, DO 10/11; 0x81 in byte 5 sets Cut on channels 1 and 8.
    const Case cases[] = {
        { 3, 0x01, &ChanMavn::Solo, { 1 } },   { 4, 0x80, &ChanMavn::Solo, { 16 } },
        { 5, 0x81, &ChanMavn::Cut, { 1, 8 } }, { 6, 0x01, &ChanMavn::Cut, { 9 } },
        { 8, 0x02, &ChanMavn::Pfl, { 2 } },    { 9, 0x40, &ChanMavn::Pfl, { 15 } },
        { 10, 0x10, &ChanMavn::DO, { 5 } },    { 11, 0xFF, &ChanMavn::DO, { 9, 10, 11, 12, 13, 14, 15, 16 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE ("byte " + std::to_string (c.byte));
        auto image = validImage ();
        image[(std::size_t)c.byte] = (juce::uint8)c.value;
        CMavn m;
        m.fromXilinx (image);
        int total = 0;
        for (int ch = 1; ch <= 16; ++ch)
        {
            const auto& chan = m.channels[(std::size_t) (ch - 1)];
            total += chan.Cut + chan.Solo + chan.Pfl + chan.DO;
            const bool expected = std::find (c.channels.begin (), c.channels.end (), ch) != c.channels.end ();
            EXPECT_EQ (chan.*c.field, expected ? 1 : 0) << "channel " << ch;
        }
        // Counting all four flags of every channel shows that no flag other than the listed ones
        // was set.
        EXPECT_EQ (total, (int)c.channels.size ());
    }
}

TEST (Mavn, RoleHeaderAndCutSoloIn)
{
    struct Case
    {
        int byte2, master;
    };
    // Byte 2 equal to 1 gives Master 0; every other value tested gives 1.
    for (const auto& c : { Case { 0, 1 }, Case { 1, 0 }, Case { 2, 1 }, Case { 255, 1 } })
    {
        auto image = validImage ();
        image[2] = (juce::uint8)c.byte2;
        image[1] = 0x3C;
        image[7] = 0xFE; // only bit 0 is CutSoloIn
        CMavn m;
        m.name = "kept";
        m.fromXilinx (image);
        EXPECT_EQ (m.Master, c.master) << c.byte2;
        EXPECT_EQ (m.model, "Mavn");
        EXPECT_EQ (m.headerNibble, 3);
        EXPECT_EQ (m.CutSoloIn, 0);
        EXPECT_EQ (m.name, "kept");
    }
}

TEST (Mavn, LevelsAreTwentyTwoBelowThePotScale)
{
    struct Case
    {
        juce::uint16 word;
        int level;
        bool valid;
    };
    // Level is the high byte minus 22, clamped to 0..214, with the low byte ignored: 0x17 gives 1
    // and 0xEC gives 214; 0x15 and 0xED fall outside, are clamped and make the decode return
    // false.
    const Case cases[] = {
        { 0x1600, 0, true }, { 0xECFF, 214, true }, { 0x15FF, 0, false }, { 0xED00, 214, false }, { 0x1700, 1, true },
    };
    for (const auto& c : cases)
    {
        auto image = validImage ();
        // Channel words start at word 6, so channel 16 is word 21.
        setRegisterWord (image, 6 + 15, c.word); // channel 16
        setRegisterWord (image, 23, c.word); // MainMixR
        CMavn m;
        EXPECT_EQ (m.fromXilinx (image), c.valid) << std::hex << c.word;
        EXPECT_EQ (m.channels[15].Level, c.level);
        EXPECT_EQ (m.MainMixR, c.level);
        EXPECT_EQ (m.MainMixL, 128 - 22);
        EXPECT_EQ (m.channels[15].Channel, 16); // channel numbers untouched
    }

    // Smoothing works on the potentiometer scale.
    CMavn m;
    // Smoothing takes the stored 100 back to 122 on the pot scale, blends it with the image's 128
    // and subtracts 22 again.
    m.m_Smooth = true;
    m.channels[0].Level = 100;
    auto image = validImage ();
    m.fromXilinx (image);
    EXPECT_EQ (m.channels[0].Level, 105); // ((5 * 128 + 122) / 6) - 22
}

TEST (Mavn, CutSoloPayloadGolden)
{
    CMavn m;
    // Bytes 6 to 9 carry Solo 1..8, Solo 9..16, Cut 1..8 and Cut 9..16 with bit 0 the lowest
    // channel, so channel 9 Cut is bit 0 of byte 9; byte 10 is CutSoloIn, and bytes 14 on keep the
    // 0x99 fill.
    m.channels[8].Cut = 1;
    m.CutSoloIn = 1;
    std::array<juce::uint8, 24> packet;
    packet.fill (0x99);
    packet[2] = 0xFF;
    m.setXilinxCutSolo (packet);
    const std::array<juce::uint8, 24> expected
        = { 0x99, 0x01, 0x00, 0x00, 0xCD, 0xCD, 0x00, 0x00, 0x00, 0x01, 0x01, 0xCD,
            0xCD, 0xCD, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99 };
    EXPECT_EQ (packet, expected);

    CMavn solo;
    solo.channels[0].Solo = solo.channels[15].Solo = 1;
    solo.channels[7].Cut = 1;
    // Fourteen bytes suffice: the golden case shows that nothing from byte 14 on is written.
    juce::uint8 raw[14] = {};
    raw[2] = 4;
    solo.setXilinxCutSolo (raw);
    EXPECT_EQ (raw[2], 5);
    EXPECT_EQ (raw[6], 0x01);
    EXPECT_EQ (raw[7], 0x80);
    EXPECT_EQ (raw[8], 0x80);
    EXPECT_EQ (raw[9], 0x00);
    EXPECT_EQ (raw[10], 0x00);
}

TEST (Mavn, LinkFlagBytesChannelFirstInBitSeven)
{
    // The link getters reverse the image bit order: channel 1 is bit 7 and channel 8 is bit 0, so
    // Solo on channels 9 and 16 gives 0x81.
    CMavn m;
    m.channels[0].Cut = 1;
    EXPECT_EQ (m.CutFlags1_8 (), 0x80);
    EXPECT_EQ (m.CutFlags9_16 (), 0);
    m.channels[15].Solo = 1;
    m.channels[8].Solo = 1;
    m.channels[7].Cut = 1;
    EXPECT_EQ (m.SoloFlags9_16 (), 0x81);
    EXPECT_EQ (m.SoloFlags1_8 (), 0);
    EXPECT_EQ (m.CutFlags1_8 (), 0x81);
}

TEST (Mavn, XmlGoldenOrder)
{
    CMavn m;
    m.model = "Mavn";
    // Set but never saved: the Mavn element has no Name attribute.
    m.name = "not saved";
    m.Master = 1;
    m.MainMixL = 214;
    juce::XmlElement e ("VorlMavn");
    m.SaveXML (&e);
    EXPECT_EQ (unittest::attributeText (e), "Model=Mavn;Master=1;CutSoloIn=0;MainMixL=214;MainMixR=0;");

    m.channels[2].Pfl = 1;
    m.channels[2].Level = 99;
    const auto chan = m.channels[2].getXml ();
    ASSERT_NE (chan, nullptr);
    EXPECT_EQ (chan->getTagName (), "ChannelMavn");
    EXPECT_EQ (unittest::attributeText (*chan), "Channel=3;Cut=0;Solo=0;Pfl=1;DO=0;Level=99;");
}

TEST (Mavn, XmlReading)
{
    // 20 channel elements: the first 16 are read. A second wrapper starts
    // again at channel 1. Channel numbers are taken as stored when they are
    // a channel's, else brought to the nearest one.
    juce::String xml = "<S><vorlmavn Model='Mavn' Master='1' CutSoloIn='yes' MainMixL='300' Name='x'/><CHANNELMAVN>";
    // Channel 4 stores 40, and every element has Cut 1 and Level 100 plus its index.
    for (int i = 0; i < 20; ++i)
        xml << "<ChannelMavn Channel='" << (i == 3 ? 40 : i + 1) << "' Cut='1' Level='" << (i + 100) << "'/>";
    // The second wrapper's single element, with only Level and Solo, rewrites channel 1 and clears
    // the Cut that the first wrapper set.
    xml << "</CHANNELMAVN><ChannelMavn><channelmavn Level='7' Solo='t'/></ChannelMavn></S>";
    auto snap = juce::parseXML (xml);
    ASSERT_NE (snap, nullptr);

    CMavn m;
    EXPECT_TRUE (m.LoadXML (snap.get ()));
    EXPECT_EQ (m.model, "Mavn");
    EXPECT_TRUE (m.name.isEmpty ());
    EXPECT_EQ (m.Master, 1);
    EXPECT_EQ (m.CutSoloIn, 1);
    // 300 wraps to 44 in 8 bits, which lies inside 0..214.
    EXPECT_EQ (m.MainMixL, 44);
    EXPECT_EQ (m.channels[0].Level, 7); // second wrapper
    EXPECT_EQ (m.channels[0].Solo, 1);
    EXPECT_EQ (m.channels[0].Cut, 0);
    EXPECT_EQ (m.channels[0].Channel, 1); // missing attribute: 0, below channel 1
    EXPECT_EQ (m.channels[15].Level, 115);
    EXPECT_EQ (m.channels[15].Channel, 16);
    EXPECT_EQ (m.channels[3].Channel, 16); // 40
    EXPECT_TRUE (m.valuesCorrected ());
}

TEST (Mavn, XmlMasterIsExactlyOne)
{
    // Only the exact text 1 sets Master; spaces, leading zeros and other words do not.
    for (const auto& [text, master] :
         { std::pair { "1", 1 }, { "0", 0 }, { " 1", 0 }, { "01", 0 }, { "true", 0 }, { "2", 0 } })
    {
        auto snap = juce::parseXML (juce::String ("<S><VorlMavn Master='") + text + "'/></S>");
        CMavn m;
        m.LoadXML (snap.get ());
        EXPECT_EQ (m.Master, master) << text;
    }

    // Without a unit element the unit fields keep their values.
    auto none = juce::parseXML ("<S><VorlZund Master='1'/></S>");
    // Without a VorlMavn element, or with no snapshot, the load succeeds and leaves Master and
    // model as preset.
    CMavn m;
    m.Master = 1;
    m.model = "Mavn";
    EXPECT_TRUE (m.LoadXML (none.get ()));
    EXPECT_TRUE (m.LoadXML (nullptr));
    EXPECT_EQ (m.Master, 1);
    EXPECT_EQ (m.model, "Mavn");
}

TEST (Mavn, LegacyLine)
{
    EXPECT_FALSE (CMavn ().LoadText (legacyLine ("MavnM", 256)));

    struct RoleCase
    {
        const char* first;
        bool accepted;
        int master;
    };
    // After the four-letter code only an upper-case M sets Master; any other tail is still
    // accepted.
    for (const auto& c : { RoleCase { "Mavn", true, 0 }, RoleCase { "MavnM", true, 1 }, RoleCase { "MavnX", true, 0 },
                           RoleCase { "Mavnm", true, 0 }, RoleCase { "ZundM", false, 1 } })
    {
        CMavn m;
        EXPECT_EQ (m.LoadText (legacyLine (c.first, 257)), c.accepted) << c.first;
        EXPECT_EQ (m.Master, c.master) << c.first;
    }

    // Legacy levels are the word's high byte minus 23, one more than the image decode, clamped to
    // 0..214.
    auto line = legacyLine ("MavnM", 257,
                            { { 1, "1" }, // Solo 1
                              { 32, "1" }, // Cut 16
                              { 33, "1" }, // CutSoloIn
                              { 34, "1" }, // not read
                              { 41, "1" }, // Pfl 1
                              { 72, "1" }, // DO 16
                              { 73, "5888" }, // Level 1: 0x17 - 23 = 0
                              { 74, "60672" }, // 0xED00: 214
                              { 75, "5632" }, // 0x1600: -1, below the fader: 0
                              { 89, "33023" }, // MainMixL: 0x80 - 23
                              { 90, "0" } }); // MainMixR: -23, below the fader: 0
    CMavn m;
    m.name = "kept";
    ASSERT_TRUE (m.LoadText (line));
    EXPECT_EQ (m.model, "Mavn");
    EXPECT_EQ (m.name, "kept");
    EXPECT_EQ (m.channels[0].Solo, 1);
    EXPECT_EQ (m.channels[15].Cut, 1);
    EXPECT_EQ (m.CutSoloIn, 1);
    EXPECT_EQ (m.channels[0].Pfl, 1);
    EXPECT_EQ (m.channels[15].DO, 1);
    EXPECT_EQ (m.channels[0].Level, 0);
    EXPECT_EQ (m.channels[1].Level, 214);
    EXPECT_EQ (m.channels[2].Level, 0);
    EXPECT_EQ (m.MainMixL, 128 - 23);
    EXPECT_EQ (m.MainMixR, 0);
    EXPECT_TRUE (m.valuesCorrected ());
    EXPECT_EQ (m.channels[5].Channel, 6);
}
