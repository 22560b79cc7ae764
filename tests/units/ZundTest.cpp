/*
 * Tests CZund against hand-built register images, packets, XML and legacy text lines. Each
 * decoding test starts from validImage and changes only the bytes under test, then checks what
 * fromXilinx sets and whether it returns true. fromXilinx decodes channel flags and switches,
 * fills the level, pan and master knobs from the high bytes of potentiometer words, and records
 * the header bytes. The remaining tests cover the encoding side: the powered test, the settings
 * packet built by setXilinx, the attribute order written by SaveXML, and the reading paths LoadXML
 * and LoadText.
 */
#include "UnitTestHelpers.h"
#include "units/CZund.h"

#include <gtest/gtest.h>

using unittest::legacyLine;

namespace
{

// Level and pan words valid, header nibble 1 (identity present).
RegisterImage validImage ()
{
    // Words 8 to 23 are the channel levels and 24 to 39 the pans; the knob value is the high byte,
    // so 0x8000 puts 128 in every one and fromXilinx returns true unless a case changes them.
    auto image = unittest::imageWithWords (8, 32, 0x8000);
    // The header nibble is byte 1 shifted right by four, so 0x10 gives nibble 1, the only value
    // for which the role and model are decoded.
    image[1] = 0x10;
    return image;
}

} // namespace

TEST (Zund, Defaults)
{
    CZund z;
    EXPECT_EQ (z.PotCue1_14, 25);
    EXPECT_EQ (z.PotMon, 25);
    EXPECT_EQ (z.channels[0].Channel, 0);
    EXPECT_EQ (z.Monitor_Main_Mix_On, 0);
    EXPECT_EQ (z.Master, 0);
}

// Cue is read from bytes 6 and 7, Solo from 8 and 9, Cut from 10 and 11, with the lower channel
// number in the higher bit: 0x41 in byte 8 has bits 6 and 0 set, which are channels 2 and 8.
TEST (Zund, ChannelBytesChannelOneInBitSeven)
{
    struct Case
    {
        int byte, value;
        // Pointer to member, so one loop can check whichever of Cue, Solo or Cut the case targets.
        juce::uint8 ChanZund::*field;
        std::vector<int> channels;
    };
    const Case cases[] = {
        { 6, 0x80, &ChanZund::Cue, { 1 } },
        { 6, 0x01, &ChanZund::Cue, { 8 } },
        { 7, 0x80, &ChanZund::Cue, { 9 } },
        { 8, 0x41, &ChanZund::Solo, { 2, 8 } },
        { 9, 0x01, &ChanZund::Solo, { 16 } },
        { 10, 0x20, &ChanZund::Cut, { 3 } },
        { 11, 0xFF, &ChanZund::Cut, { 9, 10, 11, 12, 13, 14, 15, 16 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE ("byte " + std::to_string (c.byte) + " value " + std::to_string (c.value));
        auto image = validImage ();
        image[(std::size_t)c.byte] = (juce::uint8)c.value;
        CZund z;
        EXPECT_TRUE (z.fromXilinx (image));
        // Sums all three flags over all channels, so a bit that lands in the wrong field or in an
        // extra channel changes the total even when the targeted field is right.
        int total = 0;
        for (int ch = 1; ch <= 16; ++ch)
        {
            const auto& chan = z.channels[(std::size_t) (ch - 1)];
            // Defaults leave Channel at 0, so this shows fromXilinx numbers the channels 1 to 16
            // itself.
            EXPECT_EQ (chan.Channel, ch);
            total += chan.Cue + chan.Cut + chan.Solo;
            const bool expected = std::find (c.channels.begin (), c.channels.end (), ch) != c.channels.end ();
            EXPECT_EQ (chan.*c.field, expected ? 1 : 0) << "channel " << ch;
        }
        EXPECT_EQ (total, (int)c.channels.size ());
    }
}

// With nibble 1, byte 2 set to 0 gives Master 1 and any other value tried (1, 7) gives 0. With
// nibble 3 or 0, Master and model keep their preset values. In every case headerByte keeps byte 0
// and headerNibble keeps the high nibble of byte 1.
TEST (Zund, RoleNeedsHeaderNibbleOne)
{
    struct Case
    {
        int byte1, byte2;
        int master;
        const char* model;
    };
    const Case cases[] = {
        { 0x10, 0, 1, "Zund" },   { 0x10, 1, 0, "Zund" },   { 0x1F, 7, 0, "Zund" },
        { 0x30, 0, 5, "Before" }, { 0x00, 1, 5, "Before" },
    };
    for (const auto& c : cases)
    {
        auto image = validImage ();
        image[0] = 0x5A;
        image[1] = (juce::uint8)c.byte1;
        image[2] = (juce::uint8)c.byte2;
        // Sets SwAltSpk_On in every case, showing that the switch bytes are decoded even when the
        // role is skipped.
        image[12] = 0x80;
        CZund z;
        // Preset to values no decode produces, so the test can tell a written field from an
        // untouched one.
        z.Master = 5;
        z.model = "Before";
        z.fromXilinx (image);
        SCOPED_TRACE (c.byte1);
        EXPECT_EQ (z.Master, c.master);
        EXPECT_EQ (z.model, c.model);
        EXPECT_EQ (z.headerByte, 0x5A);
        EXPECT_EQ (z.headerNibble, c.byte1 >> 4);
        EXPECT_EQ (z.SwAltSpk_On, 1); // switches decode regardless
    }
}

// In byte 12, each bit is one switch, from SwAltSpk_On at 0x80 down to Summing_On at 0x01. In byte
// 13, the top two bits pick the monitor source: 0xC0 iMon, 0x80 2TR, 0x40 the 12 input; with
// neither bit set, Monitor_Main_Mix_On is set instead. 0x30 sets SwINS_On and Ins_Sum_n_Diff_On.
// The low nibble sets no flag.
TEST (Zund, SwitchAndMonitorBytes)
{
    struct Case
    {
        int byte12, byte13;
        // Cases list fewer than four fields; the rest are null member pointers, which never equal
        // an entry of all, so the find ignores them.
        juce::uint8 CZund::*set[4]; // fields expected 1
    };
    const Case cases[] = {
        { 0x80, 0x00, { &CZund::SwAltSpk_On, &CZund::Monitor_Main_Mix_On } },
        { 0x40, 0x00, { &CZund::Sw2TRMix_On, &CZund::Monitor_Main_Mix_On } },
        { 0x20, 0x00, { &CZund::SwCutSolo_On, &CZund::Monitor_Main_Mix_On } },
        { 0x10, 0x00, { &CZund::SwHPMon_On, &CZund::Monitor_Main_Mix_On } },
        { 0x08, 0x00, { &CZund::SwINSMix_On, &CZund::Monitor_Main_Mix_On } },
        { 0x04, 0x00, { &CZund::SwW_On, &CZund::Monitor_Main_Mix_On } },
        { 0x02, 0x00, { &CZund::Sw2TRtoCUE_On, &CZund::Monitor_Main_Mix_On } },
        { 0x01, 0x00, { &CZund::Summing_On, &CZund::Monitor_Main_Mix_On } },
        { 0x00, 0xC0, { &CZund::Monitor_iMon_On } },
        { 0x00, 0x80, { &CZund::Monitor_2TR_On } },
        { 0x00, 0x40, { &CZund::Monitor_12_On } },
        { 0x00, 0x30, { &CZund::SwINS_On, &CZund::Ins_Sum_n_Diff_On, &CZund::Monitor_Main_Mix_On } },
        { 0x00, 0x0F, { &CZund::Monitor_Main_Mix_On } },
    };
    juce::uint8 CZund::*const all[] = {
        &CZund::SwAltSpk_On,     &CZund::Sw2TRtoCUE_On,       &CZund::SwCutSolo_On,   &CZund::SwHPMon_On,
        &CZund::Sw2TRMix_On,     &CZund::SwINSMix_On,         &CZund::SwINS_On,       &CZund::SwW_On,
        &CZund::Summing_On,      &CZund::Ins_Sum_n_Diff_On,   &CZund::Monitor_2TR_On, &CZund::Monitor_12_On,
        &CZund::Monitor_iMon_On, &CZund::Monitor_Main_Mix_On,
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.byte12) + "/" + std::to_string (c.byte13));
        auto image = validImage ();
        image[12] = (juce::uint8)c.byte12;
        image[13] = (juce::uint8)c.byte13;
        CZund z;
        // All three monitor flags start at 1 so that each case proves fromXilinx clears the
        // sources it does not select.
        z.Monitor_2TR_On = z.Monitor_12_On = z.Monitor_iMon_On = 1;
        z.fromXilinx (image);
        for (auto f : all)
        {
            const bool expected = std::find (std::begin (c.set), std::end (c.set), f) != std::end (c.set);
            EXPECT_EQ (z.*f, expected ? 1 : 0);
        }
    }
}

TEST (Zund, PotentiometersAndResult)
{
    auto image = validImage ();
    for (int k = 0; k < 16; ++k)
    {
        // High byte is the value and low byte zero: level k is 40 + k and pan k is 100 + k.
        setRegisterWord (image, 8 + k, (juce::uint16) ((40 + k) << 8));
        setRegisterWord (image, 24 + k, (juce::uint16) ((100 + k) << 8));
    }
    const int masters[7] = { 255, 0, 25, 238, 100, 7, 200 };
    // The seven master words 40 to 46 map in order to PotCue1_14, PotHP, Pot2TR, PotIMR, PotMix,
    // PotWidth and PotMon; the low byte 16 plays no part in the decoded value.
    for (int i = 0; i < 7; ++i)
        setRegisterWord (image, 40 + i, (juce::uint16) (masters[i] << 8 | 16));

    CZund z;
    EXPECT_TRUE (z.fromXilinx (image)); // master words do not count
    for (int k = 0; k < 16; ++k)
    {
        EXPECT_EQ (z.channels[(std::size_t)k].Level, 40 + k);
        EXPECT_EQ (z.channels[(std::size_t)k].Pan, 100 + k);
    }
    const juce::uint8 got[7] = { z.PotCue1_14, z.PotHP, z.Pot2TR, z.PotIMR, z.PotMix, z.PotWidth, z.PotMon };
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ (got[i], masters[i]) << i; // as they are, no clamp

    // A level word with high byte 0x18 (24) makes fromXilinx return false and leaves channel 1 at
    // 25.
    setRegisterWord (image, 8, 0x18FF);
    EXPECT_FALSE (z.fromXilinx (image));
    EXPECT_EQ (z.channels[0].Level, 25);
    // Restores word 8 first, so the next false comes only from the pan word; a high byte of 0xEF
    // (239) leaves Pan at 238.
    setRegisterWord (image, 8, 0x8000);
    setRegisterWord (image, 39, 0xEF00); // last pan
    EXPECT_FALSE (z.fromXilinx (image));
    EXPECT_EQ (z.channels[15].Pan, 238);
}

// 0xFF bytes fill the first 96 bytes from index 95 downwards: twelve of them still read as
// powered, thirteen do not.
TEST (Zund, PoweredTestCountsUnsetBytesOfTheFirst96)
{
    struct Case
    {
        int count;
        bool powered;
    };
    for (const auto& c : { Case { 0, true }, Case { 12, true }, Case { 13, false }, Case { 96, false } })
    {
        // Zero-initialised with braces, so the only 0xFF bytes are the ones the loop writes.
        RegisterImage image {};
        for (int i = 0; i < c.count; ++i)
            image[(std::size_t) (95 - i)] = 0xFF;
        EXPECT_EQ (CZund ().isPowered (image), c.powered) << c.count;
    }
    // 24 bytes of 0xFF from index 96 on still pass, so bytes past the first 96 are not counted.
    RegisterImage tail {};
    for (int b = 96; b < 120; ++b)
        tail[(std::size_t)b] = 0xFF;
    EXPECT_TRUE (CZund ().isPowered (tail));
}

TEST (Zund, SettingsPayloadGolden)
{
    // With a default model, setXilinx writes bytes 1 to 16 and leaves byte 0 and bytes 17 to 23 at
    // the 0x77 fill. Byte 2 comes back one higher (0x41 to 0x42, and 0xFF to 0x00 below), and byte
    // 3 carries headerByte.
    CZund z;
    z.headerByte = 0x5A;
    std::array<juce::uint8, 24> packet;
    packet.fill (0x77);
    packet[2] = 0x41;
    z.setXilinx (packet);
    const std::array<juce::uint8, 24> expected
        = { 0x77, 0x01, 0x42, 0x5A, 0x10, 0x01, 0x08, 0x00, 0x30, 0,    0,    0,
            0,    0,    0,    0,    0,    0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77 };
    EXPECT_EQ (packet, expected);

    CZund flags;
    // headerByte is wider than a byte; 0x1234 checks that byte 3 gets 0x34.
    flags.headerByte = 0x1234; // low 8 bits only
    flags.channels[0].Cue = 1;
    flags.channels[15].Solo = 1;
    flags.channels[8].Cut = 1;
    flags.SwAltSpk_On = flags.Summing_On = 1;
    flags.SwINS_On = 1;
    flags.Monitor_iMon_On = flags.Monitor_2TR_On = 1; // a hand-made store
    // A plain 19-byte array works as well as the std::array above.
    juce::uint8 raw[19] = {};
    raw[2] = 0xFF;
    flags.setXilinx (raw);
    EXPECT_EQ (raw[2], 0x00);
    EXPECT_EQ (raw[3], 0x34);
    // Channel flags go out as two bytes each, Cue in 9 and 10, Solo in 11 and 12, Cut in 13 and
    // 14, again with channel 1 in bit 7: Solo 16 is 0x01 in byte 12, Cut 9 is 0x80 in byte 14.
    EXPECT_EQ (raw[9], 0x80);
    EXPECT_EQ (raw[10], 0x00);
    EXPECT_EQ (raw[12], 0x01);
    EXPECT_EQ (raw[14], 0x80);
    // Byte 15 mirrors image byte 12 (0x80 SwAltSpk_On plus 0x01 Summing_On). Byte 16 mirrors image
    // byte 13: 0xC0 for iMon plus 0x10 for SwINS_On gives 0xD0.
    EXPECT_EQ (raw[15], 0x81);
    EXPECT_EQ (raw[16], 0xD0);

    struct MonitorCase
    {
        int twoTrack, twelve, iMon, byte16;
    };
    // When several monitor flags are set, iMon wins over 2TR and 2TR over the 12 input; with none
    // set, byte 16 is 0.
    for (const auto& c : { MonitorCase { 1, 0, 0, 0x80 }, MonitorCase { 0, 1, 0, 0x40 }, MonitorCase { 1, 1, 0, 0x80 },
                           MonitorCase { 0, 0, 0, 0x00 }, MonitorCase { 0, 1, 1, 0xC0 } })
    {
        CZund m;
        m.Monitor_2TR_On = (juce::uint8)c.twoTrack;
        m.Monitor_12_On = (juce::uint8)c.twelve;
        m.Monitor_iMon_On = (juce::uint8)c.iMon;
        juce::uint8 buffer[19] = {};
        m.setXilinx (buffer);
        EXPECT_EQ (buffer[16], c.byte16);
    }
}

TEST (Zund, XmlGoldenOrder)
{
    // SaveXML writes attributes in a fixed order, which this test pins, with the numeric fields as
    // decimal text.
    CZund z;
    z.name = "Sum";
    z.model = "Zund";
    z.Master = 1;
    z.PotMon = 200;
    juce::XmlElement e ("VorlZund");
    z.SaveXML (&e);
    const std::vector<std::string> expected = {
        "Name",
        "Model",
        "Master",
        "SwAltSpk_On",
        "Sw2TRtoCUE_On",
        "SwCutSolo_On",
        "SwHPMon_On",
        "Sw2TRMix_On",
        "SwINSMix_On",
        "SwINS_On",
        "SwW_On",
        "Summing_On",
        "Ins_Sum_n_Diff_On",
        "Monitor_2TR_On",
        "Monitor_12_On",
        "Monitor_iMon_On",
        "Monitor_Main_Mix_On",
        "PotCue1_14",
        "PotHP",
        "Pot2TR",
        "PotIMR",
        "PotMix",
        "PotWidth",
        "PotMon",
    };
    EXPECT_EQ (unittest::attributeNames (e), expected);
    EXPECT_EQ (e.getStringAttribute ("Master"), "1");
    EXPECT_EQ (e.getStringAttribute ("PotMon"), "200");

    z.channels[4].Channel = 5;
    z.channels[4].Pan = 130;
    // getChanXml builds a separate "Channel" element whose attributes come in the order Channel,
    // Cue, Cut, Solo, Level, Pan.
    const auto chan = z.channels[4].getChanXml ();
    EXPECT_EQ (chan->getTagName (), "Channel");
    EXPECT_EQ (unittest::attributeText (*chan), "Channel=5;Cue=0;Cut=0;Solo=0;Level=0;Pan=130;");
}

TEST (Zund, XmlReading)
{
    juce::String xml = "<S><CHANNELS>";
    for (int i = 0; i < 17; ++i)
        xml << "<channel Channel='9' Level='" << (50 + i) << "' Pan='-1' Cue='1'/>";
    xml << "</CHANNELS><VorlZund Name='Z' Model='Zund' Master='1' PotHP='300' SwW_On='y' Monitor_2TR_On='0'"
           " Monitor_12_On='0' Monitor_iMon_On='0' Monitor_Main_Mix_On='0'/></S>";
    auto snap = juce::parseXML (xml);
    ASSERT_NE (snap, nullptr);

    CZund z;
    // PotHP 300 comes back as 44, its low byte (300 - 256). The text "y" still sets SwW_On.
    // Monitor_Main_Mix_On becomes 1 because the three other monitor flags read 0.
    EXPECT_TRUE (z.LoadXML (snap.get ()));
    EXPECT_EQ (z.name, "Z");
    EXPECT_EQ (z.Master, 1);
    EXPECT_EQ (z.PotHP, 44);
    EXPECT_EQ (z.PotMon, 0); // missing: 0
    EXPECT_EQ (z.SwW_On, 1);
    EXPECT_EQ (z.Monitor_Main_Mix_On, 1); // derived, the attribute is not read
    EXPECT_EQ (z.channels[0].Level, 50);
    EXPECT_EQ (z.channels[15].Level, 65); // the 17th element is ignored
    EXPECT_EQ (z.channels[15].Pan, 238); // -1 is 255, past the top of the travel
    EXPECT_EQ (z.channels[15].Cue, 1);
    EXPECT_EQ (z.channels[0].Channel, 0); // channel numbers are not read

    auto mon = juce::parseXML ("<S><VorlZund Monitor_12_On='1' Monitor_Main_Mix_On='1' Master='true'/></S>");
    CZund m;
    // Monitor_12_On 1 forces Monitor_Main_Mix_On to 0 despite its attribute, and Master='true'
    // reads as 0.
    m.LoadXML (mon.get ());
    EXPECT_EQ (m.Monitor_12_On, 1);
    EXPECT_EQ (m.Monitor_Main_Mix_On, 0);
    EXPECT_EQ (m.Master, 0);

    CZund untouched;
    untouched.Master = 1;
    // A null element gives true and leaves every field as it was.
    EXPECT_TRUE (untouched.LoadXML (nullptr));
    EXPECT_EQ (untouched.Master, 1);
}

TEST (Zund, LegacyLine)
{
    // A line of 256 tokens is refused; the lines below have 257.
    EXPECT_FALSE (CZund ().LoadText (legacyLine ("ZundM", 256)));

    struct MonitorCase
    {
        const char *t105, *t106;
        int twoTrack, twelve, iMon, main;
    };
    // Token 105 alone selects 2TR, 106 alone the 12 input, both together iMon, and neither of them
    // main mix.
    for (const auto& c : { MonitorCase { "1", "1", 0, 0, 1, 0 }, MonitorCase { "1", "0", 1, 0, 0, 0 },
                           MonitorCase { "0", "1", 0, 1, 0, 0 }, MonitorCase { "0", "0", 0, 0, 0, 1 } })
    {
        CZund z;
        ASSERT_TRUE (z.LoadText (legacyLine ("Zund", 257, { { 105, c.t105 }, { 106, c.t106 } })));
        EXPECT_EQ (z.Monitor_2TR_On, c.twoTrack);
        EXPECT_EQ (z.Monitor_12_On, c.twelve);
        EXPECT_EQ (z.Monitor_iMon_On, c.iMon);
        EXPECT_EQ (z.Monitor_Main_Mix_On, c.main);
    }

    // Tokens 97 to 104, 107 and 108 set the ten switches checked below. Knob tokens are 16-bit
    // words whose high byte is the value: 33023 is 0x80FF, giving 128; 5888 is 0x1700, giving 23;
    // 256 gives 1. Token 168 lies past PotMon at 167 and is checked nowhere.
    auto line = legacyLine ("ZundM", 257,
                            { { 48, "1" }, // not read
                              { 49, "1" }, // Cue 1
                              { 80, "1" }, // Solo 16
                              { 81, "1" }, // Cut 1
                              { 97, "1" },
                              { 98, "1" },
                              { 99, "1" },
                              { 100, "1" },
                              { 101, "1" },
                              { 102, "1" },
                              { 103, "1" },
                              { 104, "1" },
                              { 107, "1" },
                              { 108, "1" },
                              { 129, "33023" }, // Level 1: 128
                              { 160, "65535" }, // Pan 16: 255, past the top: 238
                              { 161, "5888" }, // PotCue1_14: 23
                              { 167, "256" }, // PotMon: 1
                              { 168, "9999" } });
    CZund z;
    ASSERT_TRUE (z.LoadText (line));
    EXPECT_EQ (z.model, "Zund");
    EXPECT_EQ (z.Master, 1);
    EXPECT_EQ (z.channels[0].Cue, 1);
    EXPECT_EQ (z.channels[15].Solo, 1);
    EXPECT_EQ (z.channels[0].Cut, 1);
    EXPECT_EQ (z.channels[0].Solo, 0);
    for (auto f :
         { &CZund::SwAltSpk_On, &CZund::Sw2TRMix_On, &CZund::SwCutSolo_On, &CZund::SwHPMon_On, &CZund::SwINSMix_On,
           &CZund::SwW_On, &CZund::Sw2TRtoCUE_On, &CZund::Ins_Sum_n_Diff_On, &CZund::Summing_On, &CZund::SwINS_On })
        EXPECT_EQ (z.*f, 1);
    EXPECT_EQ (z.channels[0].Level, 128);
    EXPECT_EQ (z.channels[15].Pan, 238);
    EXPECT_EQ (z.PotCue1_14, 23);
    EXPECT_EQ (z.PotMon, 1);
    EXPECT_EQ (z.channels[0].Channel, 0);

    // The first token picks model and role: "ZundM" gives Master 1, while "Zund" and "ZundS" give
    // 0; all three lead to the model text "Zund", as shown above for "ZundM".
    for (const auto& [first, master] : { std::pair { "Zund", 0 }, { "ZundS", 0 }, { "ZundM", 1 } })
    {
        CZund r;
        ASSERT_TRUE (r.LoadText (legacyLine (first, 257)));
        EXPECT_EQ (r.Master, master) << first;
    }
}
