/*
 * Checks CDrov's decode of register images into control positions and switches, its settings
 * packet, its XML element and its position ranges. Each test presets a fresh CDrov, runs one call
 * and compares fields or bytes with fixed values. controlByte gives the image byte of each control
 * index, so its order must match the indices that controlField and getControlValue take.
 */
#include "UnitTestHelpers.h"
#include "units/CDrov.h"

#include <gtest/gtest.h>

namespace layout = orvane::layout;

namespace
{

// Image byte of each control, in the editor's order.
constexpr int controlByte[8] = { 6, 8, 10, 12, 14, 16, 18, 20 };

// previous is stored before the decode, so a byte that falls between windows shows up as that
// value being held.
struct StepCase
{
    int control;
    int previous; // position before the decode
    int byte;
    int expected;
};

} // namespace

TEST (Drov, SteppedWindows)
{
    using namespace layout;
    // Limit_Level runs opposite to the byte: 228..255 read as 0 and 0..32 as 16, while 227 and 33
    // fall between windows and keep the earlier 5. A nonzero result from previous 0 can only come
    // from a window, not from a hold.
    const StepCase cases[] = {
        // Limit_Level: top of the byte range is position 0.
        { drovLimitLevel, 5, 255, 0 },
        { drovLimitLevel, 5, 228, 0 },
        { drovLimitLevel, 5, 227, 5 }, // between detents: holds
        { drovLimitLevel, 5, 0, 16 },
        { drovLimitLevel, 5, 32, 16 },
        { drovLimitLevel, 5, 33, 5 },
        { drovLimitLevel, 0, 204, 1 },
        { drovLimitLevel, 0, 36, 15 },
        { drovLimitLevel, 0, 39, 14 },
        // Limit_Recovery.
        { drovLimitRecovery, 2, 4, 0 },
        { drovLimitRecovery, 2, 5, 2 },
        { drovLimitRecovery, 0, 251, 3 },
        { drovLimitRecovery, 0, 85, 1 },
        { drovLimitRecovery, 0, 172, 2 },
        // Comp_Ratio.
        { drovCompRatio, 3, 20, 0 },
        { drovCompRatio, 3, 21, 3 },
        { drovCompRatio, 0, 244, 4 },
        { drovCompRatio, 0, 118, 1 },
        { drovCompRatio, 0, 199, 2 },
        { drovCompRatio, 0, 229, 3 },
        { drovCompRatio, 0, 236, 0 },
        // Comp_Threshold: 19 belongs to the first window.
        { drovCompThreshold, 7, 19, 0 },
        { drovCompThreshold, 7, 20, 1 },
        { drovCompThreshold, 7, 24, 7 },
        { drovCompThreshold, 0, 248, 15 },
        { drovCompThreshold, 0, 232, 14 },
        { drovCompThreshold, 0, 82, 7 },
        // Gain_Makeup.
        { drovGainMakeup, 4, 1, 0 },
        { drovGainMakeup, 4, 2, 4 },
        { drovGainMakeup, 0, 194, 10 },
        { drovGainMakeup, 0, 155, 9 },
        { drovGainMakeup, 0, 3, 1 },
        // Comp_Recovery.
        { drovCompRecovery, 1, 7, 0 },
        { drovCompRecovery, 1, 248, 3 },
        { drovCompRecovery, 0, 170, 2 },
        { drovCompRecovery, 2, 8, 2 },
        // Meter.
        { drovMeter, 2, 200, 2 },
        { drovMeter, 1, 137, 1 },
        { drovMeter, 0, 128, 1 },
        { drovMeter, 1, 16, 0 },
        { drovMeter, 0, 240, 2 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (drovControlFields[c.control]) + " byte " + std::to_string (c.byte));
        CDrov d;
        *d.controlField (c.control) = (juce::uint8)c.previous;
        RegisterImage image {};
        image[(std::size_t)controlByte[c.control]] = (juce::uint8)c.byte;
        EXPECT_TRUE (d.fromXilinx (image));
        EXPECT_EQ (d.getControlValue (c.control), c.expected);
    }
}

// Each control word's high byte, at controlByte + 1, is 0xFF while the low bytes stay zero; the
// results equal those of an all-zero image, such as Limit_Level 16 for byte 0 in the cases above.
TEST (Drov, HighBytesOfTheControlWordsAreNotRead)
{
    RegisterImage image {};
    for (int b : controlByte)
        image[(std::size_t) (b + 1)] = 0xFF;
    CDrov d;
    d.fromXilinx (image);
    EXPECT_EQ (d.Limit_Level, 16);
    EXPECT_EQ (d.Fast_Attack, 0);
    EXPECT_EQ (d.Meter, 0);
}

TEST (Drov, FastAttackSmoothing)
{
    struct Case
    {
        bool smooth;
        int old, byte, expected;
    };
    // The smoothed cases fit (2 * old + 3 * byte) / 5 truncated: 100 and 200 give 800 / 5 = 160,
    // 255 and 0 give 102, 0 and 255 give 153; without smoothing the byte is taken as is.
    const Case cases[]
        = { { false, 100, 200, 200 }, { true, 100, 200, 160 }, { true, 255, 0, 102 }, { true, 0, 255, 153 } };
    for (const auto& c : cases)
    {
        CDrov d;
        d.m_Smooth = c.smooth;
        d.Fast_Attack = (juce::uint8)c.old;
        RegisterImage image {};
        image[10] = (juce::uint8)c.byte;
        d.fromXilinx (image);
        EXPECT_EQ (d.Fast_Attack, c.expected) << c.old << " -> " << c.byte;
    }
}

TEST (Drov, SwitchesFromImageByte4)
{
    struct Case
    {
        int byte4;
        int fast, limiter, comp, meterIn, link;
    };
    // Byte 4 bits: 0 fast attack, 1 limiter, 2 compressor, 3 meter input, 7 link; 0x70 shows that
    // bits 4 to 6 are ignored.
    const Case cases[] = {
        { 0x01, 1, 0, 0, 0, 0 }, { 0x02, 0, 1, 0, 0, 0 }, { 0x04, 0, 0, 1, 0, 0 }, { 0x08, 0, 0, 0, 1, 0 },
        { 0x80, 0, 0, 0, 0, 1 }, { 0x70, 0, 0, 0, 0, 0 }, { 0xFF, 1, 1, 1, 1, 1 },
    };
    for (const auto& c : cases)
    {
        CDrov d;
        // Preset to 1 so the cases expecting 0 show that the decode clears a switch as well as
        // setting it.
        d.Compressor_In = 1;
        RegisterImage image {};
        image[4] = (juce::uint8)c.byte4;
        d.fromXilinx (image);
        SCOPED_TRACE (c.byte4);
        EXPECT_EQ (d.Lim_Fast_Attack_In, c.fast);
        EXPECT_EQ (d.Limitor_In, c.limiter);
        EXPECT_EQ (d.Compressor_In, c.comp);
        EXPECT_EQ (d.Meter_In_In, c.meterIn);
        EXPECT_EQ (d.Meter_Link_In, c.link);
    }
}

TEST (Drov, SettingsPayload)
{
    struct Case
    {
        int fast, limiter, comp, meterIn, link;
        int byte7;
    };
    // Byte 7 is 0x70 with fast attack in bit 0, limiter 1, compressor 2, link 3 and meter input 7,
    // so meter input and link swap places against image byte 4; fast attack plus compressor give
    // 0x70 | 0x01 | 0x04 = 0x75.
    const Case cases[] = {
        { 0, 0, 0, 0, 0, 0x70 }, { 1, 1, 1, 1, 1, 0xFF }, { 0, 0, 0, 1, 0, 0xF0 },
        { 0, 0, 0, 0, 1, 0x78 }, { 1, 0, 1, 0, 0, 0x75 },
    };
    for (const auto& c : cases)
    {
        CDrov d;
        d.Lim_Fast_Attack_In = (juce::uint8)c.fast;
        d.Limitor_In = (juce::uint8)c.limiter;
        d.Compressor_In = (juce::uint8)c.comp;
        d.Meter_In_In = (juce::uint8)c.meterIn;
        d.Meter_Link_In = (juce::uint8)c.link;
        d.Limit_Level = 9; // controls are not sent

        std::array<juce::uint8, 24> packet;
        packet.fill (0xAA);
        // Byte 2 goes from 0xFF to 0x00, an 8-bit increment; byte 1 becomes 0x01, bytes 3 to 13
        // other than 7 are zero, and bytes 0 and 14 on keep the fill.
        packet[2] = 0xFF;
        d.setXilinx (packet);
        const std::array<juce::uint8, 24> expected
            = { 0xAA, 0x01, 0x00, 0,    0,    0,    0,   (juce::uint8)c.byte7, 0, 0, 0, 0, 0, 0, 0xAA, 0xAA, 0xAA,
                0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA };
        EXPECT_EQ (packet, expected) << std::hex << c.byte7;
    }
}

TEST (Drov, XmlGoldenOrderAndReading)
{
    CDrov d;
    d.name = "Comp A";
    d.model = "Drov/R";
    d.Meter_Link_In = 1;
    d.Limit_Level = 16;
    d.Fast_Attack = 201;
    juce::XmlElement e ("VorlDrov");
    d.SaveXML (&e);
    // The whole text is compared, so this pins the order: Name, Model, the five switches, then the
    // nine controls.
    EXPECT_EQ (unittest::attributeText (e),
               "Name=Comp A;Model=Drov/R;Compressor_In=0;Limitor_In=0;Lim_Fast_Attack_In=0;Meter_In_In=0;"
               "Meter_Link_In=1;Limit_Level=16;Limit_Recovery=0;Fast_Attack=201;Comp_Ratio=0;Comp_Threshold=0;"
               "Gain_Makeup=0;Comp_Recovery=0;Meter=0;");

    // A position past a control's last step is read as its last step.
    auto snap = juce::parseXML ("<S><vorldrov Meter='20' Limit_Level='300' Compressor_In='Y'/></S>");
    // The lower-case tag is still found, 'Y' reads as on, Meter 20 clamps to 2, and after these
    // clamps valuesCorrected reports true.
    CDrov r;
    EXPECT_TRUE (r.LoadXML (snap.get ()));
    EXPECT_EQ (r.Meter, 2);
    EXPECT_EQ (r.Limit_Level, 16); // 300 is 44 in 8 bits, past the 16 steps
    EXPECT_EQ (r.Compressor_In, 1);
    EXPECT_TRUE (r.valuesCorrected ());
    EXPECT_TRUE (CDrov::isPositionInRange (layout::drovMeter, r.Meter));
    EXPECT_TRUE (CDrov::isPositionInRange (layout::drovLimitLevel, r.Limit_Level));
}

TEST (Drov, NoChildStillTrueAndNoLegacyLine)
{
    // Only another unit's element, or a null snapshot, still loads as success and leaves Meter at
    // its preset 1.
    auto snap = juce::parseXML ("<S><VorlTosk Meter='2'/></S>");
    CDrov d;
    d.Meter = 1;
    EXPECT_TRUE (d.LoadXML (snap.get ()));
    EXPECT_TRUE (d.LoadXML (nullptr));
    EXPECT_EQ (d.Meter, 1);
    // Drov takes no legacy line, long or short.
    EXPECT_FALSE (d.LoadText (unittest::legacyLine ("Drov", 300)));
    EXPECT_FALSE (d.LoadText ("Drov/R,1,2,3,"));
    EXPECT_TRUE (d.isPowered (unittest::imageFilled (0xFF)));
}

TEST (Drov, PositionRanges)
{
    using namespace layout;
    struct Case
    {
        int control, value;
        bool inRange;
    };
    // Last positions: Limit_Level 16, Limit_Recovery 3, Comp_Threshold 15, Meter 2, and
    // Fast_Attack the whole byte; Comp_Ratio ends below 5 and Gain_Makeup below 11; negative
    // values and control indices outside 0..7 are rejected.
    const Case cases[] = {
        { drovLimitLevel, 16, true },
        { drovLimitLevel, 17, false },
        { drovLimitRecovery, 3, true },
        { drovLimitRecovery, 4, false },
        { drovFastAttack, 255, true },
        { drovCompRatio, 5, false },
        { drovCompThreshold, 15, true },
        { drovGainMakeup, 11, false },
        { drovCompRecovery, 0, true },
        { drovMeter, 2, true },
        { drovMeter, 3, false },
        { drovMeter, -1, false },
        { 8, 0, false },
        { -1, 0, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (CDrov::isPositionInRange (c.control, c.value), c.inRange) << c.control << ":" << c.value;
}
