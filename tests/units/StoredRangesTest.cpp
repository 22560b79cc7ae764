// A stored model holds only values a unit can report: every number read from
// a store, XML or legacy text, is brought into the range the unit's own
// decode gives, and the model says when it had to.

#include "UnitTestHelpers.h"
#include "units/CDrov.h"
#include "units/CMavn.h"
#include "units/CPilo.h"
#include "units/CTosk.h"
#include "units/CZund.h"
#include "units/ToskOrder.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

using unittest::legacyLine;

namespace
{

// One parameter of StoredRange: a factory for the model, the stored text, a reader that pulls one
// field back out as an int, the value that field must hold after loading, and whether
// valuesCorrected must report a correction.
struct RangeCase
{
    const char* name;
    // Each case gets its own default-constructed model, so no case can inherit state left by
    // another.
    std::function<std::unique_ptr<Outboard> ()> make;
    const char* snapshot; // XML text, or a legacy line when it does not start with '<'
    // Several fields may be packed into one int (the order bytes, the monitor flags), so that a
    // single comparison checks them together.
    std::function<int (const Outboard&)> field;
    int expected;
    bool corrected;
};

// gtest finds this overload by argument-dependent lookup when it prints a parameter; printing only
// the name keeps failure output readable instead of dumping the std::function members.
inline void PrintTo (const RangeCase& c, std::ostream* os) { *os << c.name; }

// The lambda returns unique_ptr<Model>, which converts to unique_ptr<Outboard>, so Model must
// derive publicly from Outboard for the case list to compile.
template <typename Model> std::function<std::unique_ptr<Outboard> ()> fresh ()
{
    return [] { return std::make_unique<Model> (); };
}

// The reference form of dynamic_cast throws std::bad_cast when the model built by make is not a
// Model, so a case that pairs the wrong factory with the wrong reader fails instead of reading the
// wrong fields.
template <typename Model> std::function<int (const Outboard&)> read (std::function<int (const Model&)> get)
{
    return [get] (const Outboard& m) { return get (dynamic_cast<const Model&> (m)); };
}

// Empty fixture: it exists only to give TEST_P its parameter type.
class StoredRange : public ::testing::TestWithParam<RangeCase>
{
};

// Converts the helper's juce::String to std::string, so the lines can live in namespace-scope
// constants whose c_str pointers the static case list keeps.
std::string legacy (const std::string& first, int count, const std::vector<std::pair<int, std::string>>& values)
{
    return legacyLine (first, count, values).toStdString ();
}

// Legacy lines, built once so the cases can point at them.
const std::string toskPotPastTheTop = legacy ("ToskA", 72, { { 33, "61184" } }); // IpGain word 0xEF00
const std::string toskNoInput = legacy ("ToskA", 72, { { 55, "5" } }); // no input selector
// As the case that loads it shows, token 17 of a Pilo line is CH1_InputTrim, and this word must
// come back as 22, the bottom of the travel, with the correction flagged.
const std::string piloPotBelowTheBottom = legacy ("PiloB", 257, { { 17, "4096" } }); // 0x1000
// Token 73 is read back as channels[0].Level, and the case expects this word to become 0 with a
// correction.
const std::string mavnLevelBelowTheTravel = legacy ("MavnM", 257, { { 73, "5632" } }); // 0x1600
// Every level word at 0x1700, the bottom of the legacy scale.
std::string mavnLevelsAtTheBottom ()
{
    // Every level token from 73 to 90 gets the same word, including token 89, which the MainMix
    // case reads as MainMixL. The case that expects no correction therefore depends only on this
    // one value.
    std::vector<std::pair<int, std::string>> levels;
    for (int token = 73; token <= 90; ++token)
        levels.emplace_back (token, "5888");
    return legacy ("MavnM", 257, levels);
}
// Built through a function because the loop cannot be written inside a namespace-scope
// initializer.
const std::string mavnLevelAtTheBottom = mavnLevelsAtTheBottom ();
const std::string mavnLevelPastTheTop = legacy ("MavnM", 257, { { 89, "65280" } }); // 0xFF00
// Token 145 is channels[0].Pan, and the case expects the all-ones word to clamp to 238.
const std::string zundPanPastTheTop = legacy ("ZundM", 257, { { 145, "65535" } });

} // namespace

TEST_P (StoredRange, ValueComesBackInRange)
{
    // The text decides the loader: XML when it starts with '<', the legacy line otherwise,
    // matching the comment on RangeCase::snapshot.
    const auto& c = GetParam ();
    auto model = c.make ();
    const std::string text = c.snapshot;
    // rfind starting at position 0 can only match at the start, so this is a starts-with test.
    if (text.rfind ("<", 0) == 0)
    {
        auto snapshot = juce::parseXML (juce::String (c.snapshot));
        // parseXML returns null on text it cannot parse; asserting here stops the case before the
        // pointer is dereferenced.
        ASSERT_NE (snapshot, nullptr);
        // Out-of-range values are brought into range rather than refused, so every load in this
        // suite must still return true.
        ASSERT_TRUE (model->LoadXML (snapshot.get ()));
    }
    else
    {
        ASSERT_TRUE (model->LoadText (juce::String (c.snapshot)));
    }
    // The value and the flag are checked separately, so a clamp that goes unreported fails just as
    // a value left out of range does.
    EXPECT_EQ (c.field (*model), c.expected);
    // valuesCorrected is false only when nothing had to change, which is why the in-range Tosk
    // case lists every attribute at an in-range value: an attribute left out reads as 0, below the
    // bottom of the travel, and would set the flag.
    EXPECT_EQ (model->valuesCorrected (), c.corrected);
}

// The name generator turns each case's name into the test name, so names must stay unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P (
    Fields, StoredRange,
    ::testing::Values (
        RangeCase { "ToskPotInRangeIsKept", fresh<CTosk> (),
                    "<S><VorlTosk IpGain='100' HPF='22' LPF='236' Level='22' GainMakeUp='22' CompThreshold='22' "
                    "Ratio='22' CompRelease='22' Hyst='22' GateThreshold='22' Range='22' GateRelease='22' LFHz='22' "
                    "LFGain='22' LMFHz='22' LMGain='22' LMQ='22' HMFHz='22' HMFGain='22' HMQ='22' HFHz='22' "
                    "HFGain='22' IP_Mic='1' Proc_Ord_1='0' Proc_Ord_2='0' Proc_Ord_3='0'/></S>",
                    read<CTosk> ([] (const CTosk& t) { return (int)t.IpGain; }), 100, false },
        RangeCase { "ToskPotPastTheTop", fresh<CTosk> (), "<S><VorlTosk IpGain='250'/></S>",
                    read<CTosk> ([] (const CTosk& t) { return (int)t.IpGain; }), 236, true },
        RangeCase { "ToskOrderByteNamingNoProcessor", fresh<CTosk> (),
                    "<S><VorlTosk Proc_Ord_1='250' Proc_Ord_2='3' Proc_Ord_3='5'/></S>",
                    read<CTosk> ([] (const CTosk& t) { return t.Proc_Ord_1 << 16 | t.Proc_Ord_2 << 8 | t.Proc_Ord_3; }),
                    3 << 16 | 5 << 8 | 4, true },
        RangeCase { "ToskLegacyPotPastTheTop", fresh<CTosk> (), toskPotPastTheTop.c_str (),
                    read<CTosk> ([] (const CTosk& t) { return (int)t.IpGain; }), 236, true },
        RangeCase { "ToskLegacyLineWithoutInputSelectsLine", fresh<CTosk> (), toskNoInput.c_str (),
                    read<CTosk> ([] (const CTosk& t) { return t.m_SwLine + 2 * (t.m_SwMic + t.m_SwDI + t.m_SwNone); }),
                    1, true },
        RangeCase { "DrovStepPastTheLast", fresh<CDrov> (), "<S><VorlDrov Gain_Makeup='11'/></S>",
                    read<CDrov> ([] (const CDrov& d) { return (int)d.Gain_Makeup; }), 10, true },
        RangeCase { "DrovFastAttackTakesEveryByte", fresh<CDrov> (), "<S><VorlDrov Fast_Attack='255'/></S>",
                    read<CDrov> ([] (const CDrov& d) { return (int)d.Fast_Attack; }), 255, false },
        RangeCase { "PiloPotBelowTheBottom", fresh<CPilo> (), "<S><VorlPilo CH2_LoPass='5'/></S>",
                    read<CPilo> ([] (const CPilo& p) { return (int)p.CH2_LoPass; }), 22, true },
        RangeCase { "PiloLegacyPotBelowTheBottom", fresh<CPilo> (), piloPotBelowTheBottom.c_str (),
                    read<CPilo> ([] (const CPilo& p) { return (int)p.CH1_InputTrim; }), 22, true },
        RangeCase { "MavnLevelPastTheTop", fresh<CMavn> (),
                    "<S><VorlMavn/><ChannelMavn><ChannelMavn Channel='1' Level='215'/></ChannelMavn></S>",
                    read<CMavn> ([] (const CMavn& m) { return (int)m.channels[0].Level; }), 214, true },
        RangeCase { "MavnMainMixPastTheTop", fresh<CMavn> (), "<S><VorlMavn MainMixR='255'/></S>",
                    read<CMavn> ([] (const CMavn& m) { return (int)m.MainMixR; }), 214, true },
        RangeCase { "MavnLegacyLevelBelowTheTravelIsTheBottom", fresh<CMavn> (), mavnLevelBelowTheTravel.c_str (),
                    read<CMavn> ([] (const CMavn& m) { return (int)m.channels[0].Level; }), 0, true },
        RangeCase { "MavnLegacyLevelAtTheBottom", fresh<CMavn> (), mavnLevelAtTheBottom.c_str (),
                    read<CMavn> ([] (const CMavn& m) { return (int)m.channels[0].Level; }), 0, false },
        RangeCase { "MavnLegacyMainMixPastTheTop", fresh<CMavn> (), mavnLevelPastTheTop.c_str (),
                    read<CMavn> ([] (const CMavn& m) { return (int)m.MainMixL; }), 214, true },
        RangeCase { "ZundLevelBelowTheBottom", fresh<CZund> (),
                    "<S><VorlZund/><Channels><Channel Level='24' Pan='25'/></Channels></S>",
                    read<CZund> ([] (const CZund& z) { return (int)z.channels[0].Level; }), 25, true },
        RangeCase { "ZundTwoMonitorSourcesBecomeTheOneSent", fresh<CZund> (),
                    "<S><VorlZund Monitor_2TR_On='1' Monitor_iMon_On='1'/><Channels/></S>",
                    read<CZund> (
                        [] (const CZund& z) {
                            // Packs iMon into bit 3, 2TR into bit 2, 12 into bit 1 and main mix
                            // into bit 0. The expected 0b1000 means that, of the two sources
                            // stored on, only iMon survives the load.
                            return z.Monitor_iMon_On << 3 | z.Monitor_2TR_On << 2 | z.Monitor_12_On << 1
                                | z.Monitor_Main_Mix_On;
                        }),
                    0b1000, true },
        RangeCase { "ZundLegacyPanPastTheTop", fresh<CZund> (), zundPanPastTheTop.c_str (),
                    read<CZund> ([] (const CZund& z) { return (int)z.channels[0].Pan; }), 238, true }),
    [] (const auto& info) { return std::string (info.param.name); });

// The order bytes of a stored Tosk: kept while each names a processor (as the
// unit reports them, repeats included); mended by the audio router's reading
// when one names none.
TEST (StoredRange, ToskOrderBytesMendedOnlyWhenOneNamesNoProcessor)
{
    // One row for mendOrderBytes: three input bytes and the three it must leave behind.
    struct Case
    {
        int in[3];
        int out[3];
    };
    // Rows with every byte in 0..5 come back unchanged, including repeats such as {5,1,3} and
    // {0,0,0}. Rows with a byte above 5 change: {6,3,5} keeps 3 and 5 and appends 4, while
    // {255,255,255} becomes {4,3,5}.
    const Case cases[] = {
        { { 4, 3, 5 }, { 4, 3, 5 } }, { { 0, 0, 0 }, { 0, 0, 0 } },   { { 5, 1, 3 }, { 5, 1, 3 } },
        { { 6, 3, 5 }, { 3, 5, 4 } }, { { 3, 250, 3 }, { 3, 4, 5 } }, { { 255, 255, 255 }, { 4, 3, 5 } },
        { { 5, 5, 9 }, { 5, 4, 3 } },
    };
    for (const auto& c : cases)
    {
        // mendOrderBytes rewrites its three arguments, so the inputs are copied into bytes that
        // can be compared afterwards; every input fits in 0..255.
        juce::uint8 b[3] = { (juce::uint8)c.in[0], (juce::uint8)c.in[1], (juce::uint8)c.in[2] };
        const bool mended = tosk::mendOrderBytes (b[0], b[1], b[2]);
        // Comparing whole vectors prints all three bytes on failure, and the streamed input names
        // the row that failed.
        EXPECT_EQ ((std::vector<int> { b[0], b[1], b[2] }), (std::vector<int> { c.out[0], c.out[1], c.out[2] }))
            << c.in[0] << "," << c.in[1] << "," << c.in[2];
        // The returned flag must be true exactly when some input byte is above 5, that is, outside
        // the 0..5 that isProcOrderInRange accepts.
        EXPECT_EQ (mended, c.in[0] > 5 || c.in[1] > 5 || c.in[2] > 5);
    }
}

// Reading a second store into the same model starts afresh: the flag tells of
// the last load only.
TEST (StoredRange, CorrectionIsTheLastLoadsOnly)
{
    // One model is reused on purpose, so the second load starts from the state the first one left.
    CPilo p;
    // The first EXPECT shows that 240 for CH1_HF_Gain needs correcting.
    auto bad = juce::parseXML ("<S><VorlPilo CH1_HF_Gain='240'/></S>");
    // Every pot is given 22, because an attribute left out reads as 0 and would itself be
    // corrected, which would hide whether the flag was reset.
    auto good = juce::parseXML ("<S><VorlPilo CH1_InputTrim='22' CH1_Hi_Pass='22' CH1_LoPass='22' CH1_LF_Hz='22' "
                                "CH1_LF_Gain='22' CH1_LMF_Hz='22' CH1_LMF_Gain='22' CH1_LMF_Q='22' "
                                "CH1_HMF_kHz_Q='22' CH1_HMF_kHz='22' CH1_HMF_kHz_Gain='22' CH1_HF_KHZ='22' "
                                "CH1_HF_Gain='22' CH2_InputTrim='22' CH2_Hi_Pass='22' CH2_LoPass='22' "
                                "CH2_LF_Hz='22' CH2_LF_Gain='22' CH2_LMF_Hz='22' CH2_LMF_Gain='22' CH2_LMF_Q='22' "
                                "CH2_HMF_kHz_Q='22' CH2_HMF_kHz='22' CH2_HMF_kHz_Gain='22' CH2_HF_KHZ='22' "
                                "CH2_HF_Gain='22'/></S>");
    ASSERT_TRUE (p.LoadXML (bad.get ()));
    EXPECT_TRUE (p.valuesCorrected ());
    ASSERT_TRUE (p.LoadXML (good.get ()));
    // The flag comes from the latest load alone; a correction made by an earlier load does not
    // carry over.
    EXPECT_FALSE (p.valuesCorrected ());
}
