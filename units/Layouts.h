#pragma once

// Where each unit keeps its controls in the register image, in the settings
// payload and in the legacy text line. Plain data, shared by the models, the
// virtual racks and the tests. Bit 0 is the least significant bit.

namespace orvane::layout
{

struct SwitchBit
{
    const char* field; // the model's field
    int byte; // image byte
    int bit; // bit within it
};

struct PotWord
{
    const char* field; // the model's field
    int word; // image word (bytes 2 * word and 2 * word + 1, low first)
};

struct StepWindow
{
    int lo, hi; // byte range, inclusive
    int position; // stepped-switch position it selects
};

// ---------------------------------------------------------------- Tosk
// The 23 switches in image order (bytes 3 to 6). A settings payload carries
// bytes 3, 4 and 5 of the same layout in its bytes 6, 7 and 8.
inline constexpr SwitchBit toskSwitches[] = {
    { "m_SwPad", 3, 0 },           { "m_Sw_48V", 3, 1 },        { "m_SwPhase", 3, 3 },       { "m_Filt2SC", 3, 4 },
    { "m_SwHLPFilter", 3, 5 },     { "m_SwLPFilter", 3, 6 },    { "m_SwExpander", 3, 7 },    { "m_SwHardKnee", 4, 0 },
    { "m_SwThreshKey", 4, 1 },     { "m_SwThreshLink", 4, 2 },  { "m_SwFastRange", 4, 3 },   { "m_SwFastRatio", 4, 4 },
    { "m_SwInvRelease", 4, 5 },    { "m_SwAutoRelease", 4, 6 }, { "m_SwDynamics", 4, 7 },    { "m_SwEQ", 5, 0 },
    { "m_SwEqToSideChain", 5, 1 }, { "m_SwLfHiQ", 5, 3 },       { "m_SwLfGainShelf", 5, 4 }, { "m_SwHfHiQ", 5, 5 },
    { "m_SwHfGainShelf", 5, 6 },   { "m_SwInsert", 5, 7 },      { "m_SwIpToMeter", 6, 0 },
};
inline constexpr int toskSwitchCount = 23;
inline constexpr int toskFirstSwitchByte = 3;
inline constexpr int toskInputByte = 12; // bits 0-1: 0 Line, 1 Mic, 2 DI, 3 none
inline constexpr int toskOrderFirstByte = 13; // Proc_Ord_1..3 in bytes 13, 14, 15
inline constexpr int toskFirstPotWord = 8; // knob index k is word 8 + k
inline constexpr int toskPotCount = 22;

// Potentiometers by knob index (the field's name is also its XML attribute).
inline constexpr const char* toskKnobFields[toskPotCount] = {
    "IpGain",        "HPF",     "LPF",         "GainMakeUp", "GateThreshold", "Ratio", "GateRelease", "Hyst",
    "CompThreshold", "Range",   "CompRelease", "LFHz",       "LFGain",        "LMFHz", "LMGain",      "LMQ",
    "HMFHz",         "HMFGain", "HMQ",         "HFHz",       "HFGain",        "Level",
};

// Powered test: the high bytes of words 8 to 40 (odd bytes 17 to 81); the
// unit is unpowered when this many or more of them read 0xFF.
inline constexpr int toskPoweredFirstByte = 17;
inline constexpr int toskPoweredLastByte = 81;
inline constexpr int toskUnpoweredCount = 9;

// Settings payload (bytes of the command packet, byte 0 the report id).
inline constexpr int toskPayloadBytes = 19;

// Legacy line: token 1 + 8 * (byte - 3) + bit is a switch bit of bytes 3..6,
// tokens 33..54 the potentiometers by knob index, 55 the input selector,
// 63, 71 (and, on lines long enough, 79) the three order bytes.
inline constexpr int toskMinTokens = 72;
inline constexpr int toskFirstPotToken = 33;
inline constexpr int toskInputToken = 55;
inline constexpr int toskOrderTokens[3] = { 63, 71, 79 };

// ---------------------------------------------------------------- Drov
inline constexpr SwitchBit drovSwitches[] = {
    { "Lim_Fast_Attack_In", 4, 0 }, { "Limitor_In", 4, 1 },    { "Compressor_In", 4, 2 },
    { "Meter_In_In", 4, 3 },        { "Meter_Link_In", 4, 7 },
};
// Settings payload byte 7: 0x70 with the same switches, the two meter
// switches swapped (bit 3 meter link, bit 7 meter in).
inline constexpr SwitchBit drovPayloadSwitches[] = {
    { "Lim_Fast_Attack_In", 7, 0 }, { "Limitor_In", 7, 1 },  { "Compressor_In", 7, 2 },
    { "Meter_Link_In", 7, 3 },      { "Meter_In_In", 7, 7 },
};
inline constexpr int drovPayloadSwitchByte = 7;
inline constexpr int drovPayloadFixedBits = 0x70;

// The eight controls, in the editor's order, each the low byte of one word.
enum DrovControl
{
    drovLimitLevel = 0,
    drovLimitRecovery,
    drovFastAttack,
    drovCompRatio,
    drovCompThreshold,
    drovGainMakeup,
    drovCompRecovery,
    drovMeter,
    drovControlCount
};
inline constexpr const char* drovControlFields[drovControlCount] = {
    "Limit_Level",    "Limit_Recovery", "Fast_Attack",   "Comp_Ratio",
    "Comp_Threshold", "Gain_Makeup",    "Comp_Recovery", "Meter",
};
inline constexpr int drovControlBytes[drovControlCount] = { 6, 8, 10, 12, 14, 16, 18, 20 };
// Highest position of each stepped control (Fast_Attack is continuous: 255).
inline constexpr int drovMaxPosition[drovControlCount] = { 16, 3, 255, 4, 15, 10, 3, 2 };

// Stepped windows, tested in order; the first that holds the byte wins; a
// byte in no window keeps the previous position.
inline constexpr StepWindow drovLimitLevelWindows[] = {
    { 228, 255, 0 }, { 0, 32, 16 },   { 202, 206, 1 }, { 178, 182, 2 }, { 157, 161, 3 }, { 137, 141, 4 },
    { 119, 123, 5 }, { 106, 110, 6 }, { 93, 97, 7 },   { 83, 87, 8 },   { 74, 78, 9 },   { 65, 69, 10 },
    { 58, 62, 11 },  { 51, 55, 12 },  { 44, 48, 13 },  { 39, 43, 14 },  { 34, 38, 15 },
};
inline constexpr StepWindow drovLimitRecoveryWindows[] = {
    { 0, 4, 0 },
    { 251, 255, 3 },
    { 83, 87, 1 },
    { 168, 172, 2 },
};
inline constexpr StepWindow drovCompRatioWindows[] = {
    { 0, 20, 0 }, { 244, 255, 4 }, { 118, 124, 1 }, { 193, 199, 2 }, { 229, 235, 3 },
};
inline constexpr StepWindow drovCompThresholdWindows[] = {
    { 0, 19, 0 },     { 248, 255, 15 }, { 19, 23, 1 },    { 25, 29, 2 },    { 31, 35, 3 },   { 44, 48, 4 },
    { 52, 56, 5 },    { 61, 65, 6 },    { 80, 84, 7 },    { 101, 105, 8 },  { 120, 124, 9 }, { 138, 142, 10 },
    { 162, 166, 11 }, { 184, 188, 12 }, { 209, 213, 13 }, { 230, 234, 14 },
};
inline constexpr StepWindow drovGainMakeupWindows[] = {
    { 0, 1, 0 },   { 194, 255, 10 }, { 3, 7, 1 },   { 10, 14, 2 },   { 19, 23, 3 },   { 29, 33, 4 },
    { 45, 49, 5 }, { 62, 66, 6 },    { 85, 89, 7 }, { 116, 120, 8 }, { 153, 157, 9 },
};
inline constexpr StepWindow drovCompRecoveryWindows[] = {
    { 0, 7, 0 },
    { 248, 255, 3 },
    { 83, 87, 1 },
    { 168, 172, 2 },
};
inline constexpr StepWindow drovMeterWindows[] = {
    { 0, 16, 0 },
    { 240, 255, 2 },
    { 120, 136, 1 },
};

struct StepTable
{
    const StepWindow* windows;
    int count;
};

template <int N> constexpr StepTable stepTable (const StepWindow (&w)[N]) { return { w, N }; }

// Window table per control; Fast_Attack has none (count 0).
inline constexpr StepTable drovStepTables[drovControlCount] = {
    stepTable (drovLimitLevelWindows),   stepTable (drovLimitRecoveryWindows), { nullptr, 0 },
    stepTable (drovCompRatioWindows),    stepTable (drovCompThresholdWindows), stepTable (drovGainMakeupWindows),
    stepTable (drovCompRecoveryWindows), stepTable (drovMeterWindows),
};

// A byte inside the window of a position (its middle), or -1 when the
// position has no window. For Fast_Attack the position is the byte itself.
constexpr int drovByteForPosition (int control, int position)
{
    if (control < 0 || control >= drovControlCount)
        return -1;
    if (control == drovFastAttack)
        return (position >= 0 && position <= 255) ? position : -1;

    const auto& t = drovStepTables[control];
    for (int i = 0; i < t.count; ++i)
        if (t.windows[i].position == position)
        {
            // The first test of a window may overlap the previous one (byte
            // 19 of the threshold); pick a byte that the decoder resolves to
            // this position: the upper end of the window.
            return t.windows[i].hi;
        }
    return -1;
}

// ---------------------------------------------------------------- Pilo
// Channel 1 switches in image byte 3, channel 2 in byte 4, one layout.
inline constexpr int piloSwitchByte[2] = { 3, 4 };
inline constexpr int piloBitHiPass = 0;
inline constexpr int piloBitLoPass = 1;
inline constexpr int piloBitLfQ = 2;
inline constexpr int piloBitLfShelf = 3;
inline constexpr int piloBitHfQ = 4;
inline constexpr int piloBitHfShelf = 5;
inline constexpr int piloBitEq = 6;
inline constexpr int piloFirstPotWord = 3; // knob index k is word 3 + k
inline constexpr int piloPotCount = 26;
inline constexpr int piloPotsPerChannel = 13;
// Potentiometers of one channel in knob order (prefix "CH1_" or "CH2_").
inline constexpr const char* piloChannelKnobFields[piloPotsPerChannel] = {
    "InputTrim", "Hi_Pass",   "LoPass",  "LF_Hz",        "LF_Gain", "LMF_Hz",  "LMF_Gain",
    "LMF_Q",     "HMF_kHz_Q", "HMF_kHz", "HMF_kHz_Gain", "HF_KHZ",  "HF_Gain",
};
// Settings payload: channel 1 switch byte in byte 6, channel 2 in byte 7.
inline constexpr int piloPayloadSwitchByte[2] = { 6, 7 };
// Legacy line: tokens 1..8 and 9..16 are bits 7 down to 0 of the two switch
// bytes; tokens 17..42 the potentiometers by knob index.
inline constexpr int legacyMinTokens = 257;
inline constexpr int piloFirstPotToken = 17;

// ---------------------------------------------------------------- Mavn
// Flag bytes: bit b of the first byte is channel b + 1, of the second b + 9.
inline constexpr int mavnRoleByte = 2; // 1 = Secondary, else Primary
inline constexpr int mavnSoloBytes = 3; // 3, 4
inline constexpr int mavnCutBytes = 5; // 5, 6
inline constexpr int mavnCutSoloInByte = 7; // bit 0
inline constexpr int mavnPflBytes = 8; // 8, 9
inline constexpr int mavnDoBytes = 10; // 10, 11
inline constexpr int mavnFirstLevelWord = 6; // channels 1..16 in words 6..21
inline constexpr int mavnMainMixLWord = 22;
inline constexpr int mavnMainMixRWord = 23;
inline constexpr int mavnLevelOffset = 22; // Level = clamped high byte - 22
// Settings payload (setXilinxCutSolo).
inline constexpr int mavnPayloadSoloBytes = 6; // 6, 7
inline constexpr int mavnPayloadCutBytes = 8; // 8, 9
inline constexpr int mavnPayloadCutSoloIn = 10;
// Legacy line.
inline constexpr int mavnSoloToken = 1;
inline constexpr int mavnCutToken = 17;
inline constexpr int mavnCutSoloInToken = 33;
inline constexpr int mavnPflToken = 41;
inline constexpr int mavnDoToken = 57;
inline constexpr int mavnLevelToken = 73;
inline constexpr int mavnMainMixLToken = 89;
inline constexpr int mavnMainMixRToken = 90;

// ---------------------------------------------------------------- Zund
// Channel bytes: bit b of the first byte is channel 8 - b, of the second
// 16 - b (channel 1 in bit 7).
inline constexpr int zundHeaderByte = 0;
inline constexpr int zundRoleByte = 2; // 0 = Primary, else Secondary
inline constexpr int zundCueBytes = 6; // 6, 7
inline constexpr int zundSoloBytes = 8; // 8, 9
inline constexpr int zundCutBytes = 10; // 10, 11
inline constexpr int zundSwitchByte = 12;
inline constexpr int zundMonitorByte = 13;
// Byte 12 layout (also payload byte 15).
inline constexpr SwitchBit zundSwitches[] = {
    { "Summing_On", 12, 0 }, { "Sw2TRtoCUE_On", 12, 1 }, { "SwW_On", 12, 2 },      { "SwINSMix_On", 12, 3 },
    { "SwHPMon_On", 12, 4 }, { "SwCutSolo_On", 12, 5 },  { "Sw2TRMix_On", 12, 6 }, { "SwAltSpk_On", 12, 7 },
};
// Byte 13: bit 4 SwINS_On, bit 5 Ins_Sum_n_Diff_On, bits 6-7 monitor source
// (both iMon, bit 7 alone 2TR, bit 6 alone 12, neither main mix).
inline constexpr int zundBitIns = 4;
inline constexpr int zundBitSumDiff = 5;
inline constexpr int zundBitMonitor12 = 6;
inline constexpr int zundBitMonitor2TR = 7;
inline constexpr int zundFirstLevelWord = 8; // channels 1..16 in words 8..23
inline constexpr int zundFirstPanWord = 24; // channels 1..16 in words 24..39
inline constexpr int zundFirstMasterWord = 40; // seven master pots, high byte only
inline constexpr int zundMasterPotCount = 7;
inline constexpr const char* zundMasterPotFields[zundMasterPotCount] = {
    "PotCue1_14", "PotHP", "Pot2TR", "PotIMR", "PotMix", "PotWidth", "PotMon",
};
// Powered test: bytes 0 to 95; unpowered when this many or more read 0xFF.
inline constexpr int zundPoweredBytes = 96;
inline constexpr int zundUnpoweredCount = 13;
// Settings payload (setXilinx): bytes 1 to 16.
inline constexpr int zundPayloadHeaderByte = 3;
inline constexpr int zundPayloadFixed[5] = { 0x10, 0x01, 0x08, 0x00, 0x30 }; // bytes 4 to 8
inline constexpr int zundPayloadCueBytes = 9; // 9, 10
inline constexpr int zundPayloadSoloBytes = 11; // 11, 12
inline constexpr int zundPayloadCutBytes = 13; // 13, 14
inline constexpr int zundPayloadSwitchByte = 15;
inline constexpr int zundPayloadMonitorByte = 16;
// Legacy line.
inline constexpr int zundCueToken = 49;
inline constexpr int zundSoloToken = 65;
inline constexpr int zundCutToken = 81;
// Tokens 97..108: AltSpk, 2TRMix, CutSolo, HPMon, INSMix, W, 2TRtoCUE,
// SumDiff, monitor 2TR, monitor 12, Summing, INS.
inline constexpr int zundSwitchTokens[12] = { 97, 98, 99, 100, 101, 102, 103, 104, 105, 106, 107, 108 };
inline constexpr int zundLevelToken = 129;
inline constexpr int zundPanToken = 145;
inline constexpr int zundMasterPotToken = 161;

} // namespace orvane::layout
