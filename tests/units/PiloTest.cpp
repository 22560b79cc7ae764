/*
 * Checks CPilo, two channels of seven switches and 26 knobs: decoding them from a register image,
 * packing the switches, the XML attribute order and reading, and legacy lines. ch1Bits and ch2Bits
 * list switch fields by image bit, and switchSum counts those set, so a test can show that exactly
 * one moved.
 */
#include "UnitTestHelpers.h"
#include "units/CPilo.h"

#include <gtest/gtest.h>

using unittest::legacyLine;

namespace
{

using Flag = juce::uint8 CPilo::*;

// Channel 1 switches by image bit (byte 3); channel 2 the same in byte 4.
const Flag ch1Bits[7] = { &CPilo::CH1_Hi_Pass_On, &CPilo::CH1_Lo_Pass_On,  &CPilo::CH1_Lf_Q_On, &CPilo::CH1_LF_Shelf_On,
                          &CPilo::CH1_Hf_Q_On,    &CPilo::CH1_Hf_Shelf_On, &CPilo::CH1_EQ_On };
// The index is the bit in byte 3 or 4; bit 7 has no switch.
const Flag ch2Bits[7] = { &CPilo::CH2_Hi_Pass_On, &CPilo::CH2_Lo_Pass_On,  &CPilo::CH2_Lf_Q_On, &CPilo::CH2_LF_Shelf_On,
                          &CPilo::CH2_Hf_Q_On,    &CPilo::CH2_Hf_Shelf_On, &CPilo::CH2_EQ_On };

int switchSum (const CPilo& p)
{
    int sum = 0;
    for (int i = 0; i < 7; ++i)
        sum += p.*ch1Bits[i] + p.*ch2Bits[i];
    return sum;
}

// Knob words hold 0x0080; only the low byte, 128, is read, and it lies inside the 22..236 travel,
// so the decode accepts the image.
RegisterImage validImage () { return unittest::imageWithWords (3, 26, 0x0080); }

} // namespace

TEST (Pilo, DecodeSetsIdentityAndSwitches)
{
    for (int ch = 0; ch < 2; ++ch)
        for (int bit = 0; bit < 8; ++bit)
        {
            SCOPED_TRACE ("channel " + std::to_string (ch + 1) + " bit " + std::to_string (bit));
            auto image = validImage ();
            image[(std::size_t) (3 + ch)] = (juce::uint8) (1 << bit);
            // The high nibble of 0xA5 becomes headerNibble 0xA.
            image[1] = 0xA5;
            CPilo p;
            p.model = "Other";
            // Preset to other values; the decode must set model Pilo and Master 2.
            p.Master = 0;
            EXPECT_TRUE (p.fromXilinx (image));
            EXPECT_EQ (p.model, "Pilo");
            EXPECT_EQ (p.Master, 2);
            EXPECT_EQ (p.headerNibble, 0xA);
            if (bit == 7)
                EXPECT_EQ (switchSum (p), 0); // bit 7 carries nothing
            else
            {
                EXPECT_EQ (switchSum (p), 1);
                EXPECT_EQ (p.*(ch == 0 ? ch1Bits : ch2Bits)[bit], 1);
            }
        }
}

TEST (Pilo, PotentiometersByKnobIndex)
{
    auto image = validImage ();
    // Knob k is word 3 + k and gets 30 + 7k, so the values run from 30 to 205.
    for (int k = 0; k < 26; ++k)
        setRegisterWord (image, 3 + k, (juce::uint16) (0xFF00 | (30 + 7 * k))); // high byte ignored
    CPilo p;
    EXPECT_TRUE (p.fromXilinx (image));
    for (int k = 0; k < 26; ++k)
        EXPECT_EQ (p.getKnobValue (k), 30 + 7 * k) << k;
    EXPECT_EQ (p.CH1_Hi_Pass, 37);
    EXPECT_EQ (p.CH1_LoPass, 44);
    // Knob 1 is CH1_Hi_Pass and knob 2 is CH1_LoPass; channel 2 repeats this order at knobs 14 and
    // 15.
    EXPECT_EQ (p.getKnobValue (14), p.CH2_Hi_Pass);
    EXPECT_EQ (p.getKnobValue (15), p.CH2_LoPass);
    EXPECT_EQ (p.CH2_HF_Gain, 30 + 7 * 25);
    for (int k : { 26, -1, 100 })
        EXPECT_EQ (p.getKnobValue (k), 0) << k;

    // Word 28 is knob 25; 0xED is 237, one past the top, so the decode returns false and stores
    // 236.
    setRegisterWord (image, 28, 0x00ED);
    EXPECT_FALSE (p.fromXilinx (image));
    EXPECT_EQ (p.CH2_HF_Gain, 236);
}

TEST (Pilo, SettingsPayload)
{
    CPilo all;
    for (auto f : ch1Bits)
        all.*f = 1;
    CPilo eqOnly;
    eqOnly.CH1_EQ_On = 1;
    eqOnly.CH2_Hi_Pass_On = 1;
    eqOnly.CH2_Hf_Shelf_On = 1;

    struct Case
    {
        const CPilo* model;
        int byte6, byte7;
    };
    // Byte 6 holds channel 1 and byte 7 channel 2, each switch at its image bit with bit 7 clear:
    // all of channel 1 is 0x7F, and Hi_Pass with Hf_Shelf is 0x01 | 0x20 = 0x21.
    for (const auto& c : { Case { &all, 0x7F, 0x00 }, Case { &eqOnly, 0x40, 0x21 } })
    {
        std::array<juce::uint8, 20> packet;
        packet.fill (0x55);
        // Byte 2 is incremented: 9 becomes 10.
        packet[2] = 9;
        c.model->setXilinx (packet);
        const std::array<juce::uint8, 20> expected
            = { 0x55, 0x01, 10,   0,    0,    0,   (juce::uint8)c.byte6, (juce::uint8)c.byte7, 0, 0, 0, 0, 0, 0,
                0x55, 0x55, 0x55, 0x55, 0x55, 0x55 };
        EXPECT_EQ (packet, expected);
    }
}

TEST (Pilo, XmlGoldenOrder)
{
    CPilo p;
    p.model = "Pilo";
    p.CH1_LoPass = 1;
    p.CH1_Hi_Pass = 2;
    p.CH2_LoPass = 3;
    p.CH2_Hi_Pass = 4;
    juce::XmlElement e ("VorlPilo");
    p.SaveXML (&e);

    // Model precedes Name, then twenty attributes per channel in the order below.
    std::vector<std::string> expected = { "Model", "Name" };
    for (const std::string prefix : { "CH1_", "CH2_" })
        for (const char* n :
             { "EQ_On",     "Hi_Pass_On", "Lo_Pass_On", "Lf_Q_On",      "LF_Shelf_On", "Hf_Q_On", "Hf_Shelf_On",
               "InputTrim", "LoPass",     "Hi_Pass",    "LF_Hz",        "LF_Gain",     "LMF_Hz",  "LMF_Gain",
               "LMF_Q",     "HMF_kHz_Q",  "HMF_kHz",    "HMF_kHz_Gain", "HF_KHZ",      "HF_Gain" })
            expected.push_back (prefix + n);
    EXPECT_EQ (unittest::attributeNames (e), expected);
    // The filter values differ, so swapped attribute names would show.
    EXPECT_EQ (e.getIntAttribute ("CH1_LoPass"), 1);
    EXPECT_EQ (e.getIntAttribute ("CH2_Hi_Pass"), 4);
}

TEST (Pilo, XmlReadingAlwaysTrue)
{
    auto snap = juce::parseXML ("<S><VORLPILO Name='Eq' Model='Pilo' CH1_EQ_On='t' CH2_HF_Gain='-1'/></S>");
    CPilo p;
    EXPECT_TRUE (p.LoadXML (snap.get ()));
    EXPECT_EQ (p.name, "Eq");
    EXPECT_EQ (p.CH1_EQ_On, 1);
    EXPECT_EQ (p.CH2_HF_Gain, 236); // -1 is 255, past the top of the travel

    auto none = juce::parseXML ("<S><VorlTosk/></S>");
    CPilo q;
    q.CH1_HF_Gain = 77;
    EXPECT_TRUE (q.LoadXML (none.get ()));
    EXPECT_EQ (q.CH1_HF_Gain, 77);
}

TEST (Pilo, LegacyLine)
{
    CPilo shortLine;
    // Too short: the line is rejected and the model stays empty.
    EXPECT_FALSE (shortLine.LoadText (legacyLine ("PiloA", 256)));
    EXPECT_TRUE (shortLine.model.isEmpty ());

    EXPECT_FALSE (CPilo ().LoadText (legacyLine ("Tosk", 257)));

    // Tokens 1..8 are bits 7..0 of channel 1, 9..16 of channel 2.
    auto line = legacyLine ("PiloMy EQ", 257,
                            { { 1, "1" }, // bit 7: nothing
                              { 2, "1" }, // CH1 EQ
                              { 8, "1 " }, // CH1 HiPass: not exactly "1"
                              { 7, "1" }, // CH1 LoPass
                              { 16, "1" }, // CH2 HiPass
                              { 10, "01" }, // CH2 EQ: not exactly "1"
                              { 17, "5888" }, // knob 0: 23
                              { 18, "65535" }, // knob 1 CH1_Hi_Pass: 255, past the top: 236
                              { 42, "4660" } }); // knob 25: 0x1234 -> 0x12, below the bottom: 22
    // The rest of the first token after Pilo becomes the name; knob tokens 17 to 42 use the word's
    // high byte, clamped to 22..236 with no offset.
    CPilo p;
    ASSERT_TRUE (p.LoadText (line));
    EXPECT_EQ (p.model, "Pilo");
    EXPECT_EQ (p.name, "My EQ");
    EXPECT_EQ (p.CH1_EQ_On, 1);
    EXPECT_EQ (p.CH1_Hi_Pass_On, 0);
    EXPECT_EQ (p.CH1_Lo_Pass_On, 1);
    EXPECT_EQ (p.CH2_Hi_Pass_On, 1);
    EXPECT_EQ (p.CH2_EQ_On, 0);
    EXPECT_EQ (switchSum (p), 3);
    EXPECT_EQ (p.CH1_InputTrim, 23);
    EXPECT_EQ (p.CH1_Hi_Pass, 236);
    EXPECT_EQ (p.CH2_HF_Gain, 22);

    // A bare model code keeps the name.
    CPilo named;
    named.name = "Kept";
    // Without text after the code, the name is kept.
    ASSERT_TRUE (named.LoadText (legacyLine ("Pilo", 257)));
    EXPECT_EQ (named.name, "Kept");
}
