/*
 * Moves a Tosk's settings between the CTosk fields and four outside forms: the unit's register
 * image (fromXilinx, toRegisterImage), the settings packet (setXilinx), XML snapshots and legacy
 * text lines. Tables of member pointers drive every form, so one switch or knob list serves all of
 * them, and static_asserts tie each list's length to its layout table. Both stored loaders finish
 * with bringIntoRange, which writes corrected; fromXilinx does not call it, so order bytes read
 * from the unit are kept as reported.
 */
#include "units/CTosk.h"

#include "units/Layouts.h"
#include "units/StoreValues.h"
#include "units/ToskOrder.h"
#include "units/WireCodes.h"

using namespace orvane::units;
namespace layout = orvane::layout;

namespace
{

using Field = juce::uint8 CTosk::*;

// Same order as layout::toskSwitches.
constexpr Field switchFields[] = {
    &CTosk::m_SwPad,           &CTosk::m_Sw_48V,        &CTosk::m_SwPhase,       &CTosk::m_Filt2SC,
    &CTosk::m_SwHLPFilter,     &CTosk::m_SwLPFilter,    &CTosk::m_SwExpander,    &CTosk::m_SwHardKnee,
    &CTosk::m_SwThreshKey,     &CTosk::m_SwThreshLink,  &CTosk::m_SwFastRange,   &CTosk::m_SwFastRatio,
    &CTosk::m_SwInvRelease,    &CTosk::m_SwAutoRelease, &CTosk::m_SwDynamics,    &CTosk::m_SwEQ,
    &CTosk::m_SwEqToSideChain, &CTosk::m_SwLfHiQ,       &CTosk::m_SwLfGainShelf, &CTosk::m_SwHfHiQ,
    &CTosk::m_SwHfGainShelf,   &CTosk::m_SwInsert,      &CTosk::m_SwIpToMeter,
};
// The assert only checks counts; a field listed out of order would still compile and take another
// switch's byte and bit.
static_assert (std::size (switchFields) == std::size (layout::toskSwitches));

// By knob index (image word 8 + k), same order as layout::toskKnobFields.
constexpr Field knobFields[] = {
    &CTosk::IpGain,      &CTosk::HPF,         &CTosk::LPF,     &CTosk::GainMakeUp,    &CTosk::GateThreshold,
    &CTosk::Ratio,       &CTosk::GateRelease, &CTosk::Hyst,    &CTosk::CompThreshold, &CTosk::Range,
    &CTosk::CompRelease, &CTosk::LFHz,        &CTosk::LFGain,  &CTosk::LMFHz,         &CTosk::LMGain,
    &CTosk::LMQ,         &CTosk::HMFHz,       &CTosk::HMFGain, &CTosk::HMQ,           &CTosk::HFHz,
    &CTosk::HFGain,      &CTosk::Level,
};
// Index k here is the knob index used by knobField and getKnobValue, and the image word
// toskFirstPotWord + k.
static_assert (std::size (knobFields) == layout::toskPotCount);

// Pairs an XML attribute name with its field; SaveXML and LoadXML walk the same arrays, so array
// order is file order.
struct Attribute
{
    const char* name;
    Field field;
};

// Flag attributes in file order; the three input attributes are among them.
constexpr Attribute flagAttributes[] = {
    { "Pad-20dB_ON", &CTosk::m_SwPad },
    { "v48_Volts_ON", &CTosk::m_Sw_48V },
    { "Phase_ON", &CTosk::m_SwPhase },
    { "FilterToSideChain_ON", &CTosk::m_Filt2SC },
    { "LP_Filter_ON", &CTosk::m_SwLPFilter },
    { "HP_Filter_ON", &CTosk::m_SwHLPFilter },
    { "IP_Line", &CTosk::m_SwLine },
    { "IP_Mic", &CTosk::m_SwMic },
    { "IP_DI", &CTosk::m_SwDI },
    { "HardKnee_ON", &CTosk::m_SwHardKnee },
    { "Expander_ON", &CTosk::m_SwExpander },
    { "Threshold_Key_ON", &CTosk::m_SwThreshKey },
    { "Threshold_Link_ON", &CTosk::m_SwThreshLink },
    { "Fast_Range_ON", &CTosk::m_SwFastRange },
    { "Fast_Ratio_ON", &CTosk::m_SwFastRatio },
    { "LF_GainShelf_ON", &CTosk::m_SwLfGainShelf },
    { "HF_GainShelf_ON", &CTosk::m_SwHfGainShelf },
    { "Inv_Release_ON", &CTosk::m_SwInvRelease },
    { "Auto_Release_ON", &CTosk::m_SwAutoRelease },
    { "LF_HIQ_ON", &CTosk::m_SwLfHiQ },
    { "HF_HIQ_ON", &CTosk::m_SwHfHiQ },
    { "EQ_To_SideChain_ON", &CTosk::m_SwEqToSideChain },
    { "Input_to_Meter_ON", &CTosk::m_SwIpToMeter },
    { "Dynamics_ON", &CTosk::m_SwDynamics },
    { "EQ_ON", &CTosk::m_SwEQ },
    { "Insert_ON", &CTosk::m_SwInsert },
};

// Number attributes in file order: the potentiometers in declaration order,
// then the order bytes.
constexpr Attribute numberAttributes[] = {
    { "IpGain", &CTosk::IpGain },
    { "HPF", &CTosk::HPF },
    { "LPF", &CTosk::LPF },
    { "GainMakeUp", &CTosk::GainMakeUp },
    { "CompThreshold", &CTosk::CompThreshold },
    { "Ratio", &CTosk::Ratio },
    { "CompRelease", &CTosk::CompRelease },
    { "Hyst", &CTosk::Hyst },
    { "GateThreshold", &CTosk::GateThreshold },
    { "Range", &CTosk::Range },
    { "GateRelease", &CTosk::GateRelease },
    { "LFHz", &CTosk::LFHz },
    { "LFGain", &CTosk::LFGain },
    { "LMFHz", &CTosk::LMFHz },
    { "LMGain", &CTosk::LMGain },
    { "LMQ", &CTosk::LMQ },
    { "HMFHz", &CTosk::HMFHz },
    { "HMFGain", &CTosk::HMFGain },
    { "HMQ", &CTosk::HMQ },
    { "HFHz", &CTosk::HFHz },
    { "HFGain", &CTosk::HFGain },
    { "Level", &CTosk::Level },
    { "Proc_Ord_1", &CTosk::Proc_Ord_1 },
    { "Proc_Ord_2", &CTosk::Proc_Ord_2 },
    { "Proc_Ord_3", &CTosk::Proc_Ord_3 },
};

// Lets the three order bytes be handled by index 0..2, matching toskOrderFirstByte + i and
// toskOrderTokens[i].
constexpr Field orderFields[] = { &CTosk::Proc_Ord_1, &CTosk::Proc_Ord_2, &CTosk::Proc_Ord_3 };

// Stored potentiometer range for the Tosk; validPotValue and bringIntoRange both clamp to it.
constexpr int potLowest = 22;
constexpr int potHighest = 236;

// Exactly one of the four input flags, by the two-bit selector code.
void selectInput (CTosk& t, int code)
{
    // A code outside 0..3 clears all four flags; callers pass code & 3 or check code <= 3 first.
    t.m_SwLine = code == 0 ? 1 : 0;
    t.m_SwMic = code == 1 ? 1 : 0;
    t.m_SwDI = code == 2 ? 1 : 0;
    t.m_SwNone = code == 3 ? 1 : 0;
}

// A stored model brought to what a Tosk reports: switches 0 or 1, pots 22 to
// 236, one input, order bytes that name processors. True when anything changed.
bool bringIntoRange (CTosk& t)
{
    bool changed = false;
    // Each clampStored call sits left of || changed so it still runs once changed is true; the
    // other order would stop clamping after the first correction. E.g. an HPF of 250 becomes 236
    // and an LPF of 10 becomes 22.
    for (const auto field : switchFields)
        changed = clampStored (t.*field, 0, 1) || changed;
    for (const auto field : knobFields)
        changed = clampStored (t.*field, potLowest, potHighest) || changed;
    // Only the no-input case is mended here; several set input flags are left as they are.
    if (t.m_SwLine == 0 && t.m_SwMic == 0 && t.m_SwDI == 0 && t.m_SwNone == 0)
    {
        selectInput (t, 0); // what the settings packet selects for none
        changed = true;
    }
    // The order-byte mend is also evaluated before || changed, so it always runs.
    return tosk::mendOrderBytes (t.Proc_Ord_1, t.Proc_Ord_2, t.Proc_Ord_3) || changed;
}

// Switch byte n (3..6) of the image layout, from the flags.
juce::uint8 switchByte (const CTosk& t, int byte)
{
    // Each switch whose layout entry names this byte adds its bit and the rest are skipped, so one
    // loop serves bytes 3 to 6.
    int value = 0;
    for (std::size_t i = 0; i < std::size (switchFields); ++i)
        if (layout::toskSwitches[i].byte == byte)
            value |= bitOf (t.*switchFields[i], layout::toskSwitches[i].bit);
    return (juce::uint8)value;
}

} // namespace

// A new Tosk starts in the stand-alone role; none of the loaders here changes Master.
CTosk::CTosk () { Master = roleStandAlone; }

bool CTosk::validPotValue (juce::uint8& field, juce::uint16 word) const
{
    // Decoding and smoothing are done by potFromHighByte; this only supplies the Tosk range and
    // m_Smooth.
    return potFromHighByte (field, word, potLowest, potHighest, m_Smooth);
}

juce::uint8* CTosk::knobField (int knobIndex) noexcept
{
    // The bound is layout::toskPotCount, which the static_assert ties to the length of knobFields.
    if (knobIndex < 0 || knobIndex >= layout::toskPotCount)
        return nullptr;
    return &(this->*knobFields[knobIndex]);
}

const juce::uint8* CTosk::knobField (int knobIndex) const noexcept
{
    // Reuses the non-const lookup, which only takes the field's address and writes nothing.
    return const_cast<CTosk*> (this)->knobField (knobIndex);
}

juce::uint8 CTosk::getKnobValue (int knobIndex) const
{
    const auto* f = knobField (knobIndex);
    // 255 lies outside the 22..236 potentiometer range.
    return f != nullptr ? *f : (juce::uint8)255;
}

bool CTosk::fromXilinx (const RegisterImage& image)
{
    // Every switch is overwritten from its layout byte and bit; switch bits have no validity
    // check.
    for (std::size_t i = 0; i < std::size (switchFields); ++i)
        this->*switchFields[i] = registerBit (image, layout::toskSwitches[i].byte, layout::toskSwitches[i].bit);

    // Only the low two bits pick the input, so every code is one of the four and exactly one flag
    // ends up set.
    selectInput (*this, image[layout::toskInputByte] & 3);

    // Order bytes are copied as the unit reports them, without tosk::mendOrderBytes.
    for (int i = 0; i < 3; ++i)
        this->*orderFields[i] = image[(std::size_t) (layout::toskOrderFirstByte + i)];

    bool allValid = true;
    // validPotValue sits left of && so every knob is decoded even after an invalid word; the
    // result is false if any word failed.
    for (int k = 0; k < layout::toskPotCount; ++k)
        allValid = validPotValue (this->*knobFields[k], registerWord (image, layout::toskFirstPotWord + k)) && allValid;
    return allValid;
}

bool CTosk::isPowered (const RegisterImage& image) const
{
    int unset = 0;
    // Only every second byte from toskPoweredFirstByte to toskPoweredLastByte is counted; the unit
    // counts as powered while fewer than toskUnpoweredCount of them read 0xFF.
    for (int b = layout::toskPoweredFirstByte; b <= layout::toskPoweredLastByte; b += 2)
        if (image[(std::size_t)b] == 0xFF)
            ++unset;
    return unset < layout::toskUnpoweredCount;
}

void CTosk::setXilinx (juce::uint8* packet) const
{
    if (packet == nullptr)
        return;

    // The whole payload is zeroed first, so byte 0 and any byte not set below go out as zero
    // whatever the caller's buffer held.
    std::fill (packet, packet + layout::toskPayloadBytes, (juce::uint8)0);
    packet[1] = wire::cmdSettings;
    packet[2] = 0x01; // fixed in place of the sequence counter
    packet[3] = packet[4] = packet[5] = 0xCD;
    // Bytes 6 to 8 carry image switch bytes 3 to 5; image byte 6 is not sent whole, and byte 9
    // carries only the meter flag as 0 or 1.
    packet[6] = switchByte (*this, 3);
    packet[7] = switchByte (*this, 4);
    packet[8] = switchByte (*this, 5);
    packet[9] = m_SwIpToMeter != 0 ? 1 : 0;
    // Mic wins over DI; Line, None and a model with no input all send code 0.
    packet[10] = m_SwMic != 0 ? 1 : (m_SwDI != 0 ? 2 : 0);
    packet[11] = Proc_Ord_1;
    packet[12] = Proc_Ord_2;
    packet[13] = Proc_Ord_3;
}

void CTosk::toRegisterImage (RegisterImage& image) const
{
    // Only switch bytes 3..6, the input bits, the order bytes and the pot words are written; the
    // rest of the image keeps what the caller passed in.
    for (int byte = 3; byte <= 6; ++byte)
        image[(std::size_t)byte] = switchByte (*this, byte);

    // Line wins over Mic, Mic over DI, DI over None; with no flag set the code is 0. The upper six
    // bits of the input byte are kept.
    const int input = m_SwLine != 0 ? 0 : m_SwMic != 0 ? 1 : m_SwDI != 0 ? 2 : m_SwNone != 0 ? 3 : 0;
    image[layout::toskInputByte] = (juce::uint8) ((image[layout::toskInputByte] & ~3) | input);

    for (int i = 0; i < 3; ++i)
        image[(std::size_t) (layout::toskOrderFirstByte + i)] = this->*orderFields[i];

    // Each pot goes in the high byte with the low byte zero, e.g. a value of 100 gives word
    // 0x6400, matching the high-byte decoding in fromXilinx.
    for (int k = 0; k < layout::toskPotCount; ++k)
        setRegisterWord (image, layout::toskFirstPotWord + k, (juce::uint16) ((this->*knobFields[k]) << 8));
}

void CTosk::SaveXML (juce::XmlElement* unit) const
{
    if (unit == nullptr)
        return;

    // Model comes before Name and flags before numbers; every value is written as an int.
    unit->setAttribute ("Model", model);
    unit->setAttribute ("Name", name);
    for (const auto& a : flagAttributes)
        unit->setAttribute (a.name, (int)(this->*a.field));
    for (const auto& a : numberAttributes)
        unit->setAttribute (a.name, (int)(this->*a.field));
}

bool CTosk::LoadXML (const juce::XmlElement* snapshot)
{
    // Every VorlTosk child is applied in turn and each overwrites all loaded fields, so with
    // several children the last one wins.
    const auto elements = childrenWithTag (snapshot, "VorlTosk");
    for (const auto* e : elements)
    {
        name = textAttribute (*e, "Name");
        model = textAttribute (*e, "Model");

        for (const auto& a : flagAttributes)
            this->*a.field = flagAttribute (*e, a.name);
        for (const auto& a : numberAttributes)
            this->*a.field = intAttribute (*e, a.name);

        // The input selector: Line wins over Mic, Mic over DI; none of the
        // three selects no input.
        if (m_SwLine != 0)
            selectInput (*this, 0);
        else if (m_SwMic != 0)
            selectInput (*this, 1);
        else
        {
            const auto di = m_SwDI;
            m_SwLine = m_SwMic = 0;
            m_SwNone = di != 0 ? 0 : 1;
        }
    }
    // Without a VorlTosk child the model is untouched and the load fails; corrected is only
    // updated on success.
    if (elements.isEmpty ())
        return false;
    corrected = bringIntoRange (*this);
    return true;
}

bool CTosk::LoadText (const juce::String& line)
{
    const auto tokens = legacyTokens (line);
    // Lines shorter than toskMinTokens are rejected before any field is set.
    if ((int)tokens.size () < layout::toskMinTokens)
        return false;

    const auto first = legacyText (tokens[0]);
    if (first.length () < 4)
        return false;

    // The first token holds the four-letter model followed directly by the name, e.g. "ToskVox"
    // gives model "Tosk" and name "Vox".
    model = first.substring (0, 4);
    name = first.substring (4);
    if (model != "Tosk")
        return false;

    for (std::size_t i = 0; i < std::size (switchFields); ++i)
    {
        const auto& s = layout::toskSwitches[i];
        // Each switch byte takes eight tokens, one per bit, after the first token: bit 5 of the
        // first switch byte reads token 6, bit 0 of the next byte reads token 9.
        const auto token = (std::size_t) (1 + 8 * (s.byte - layout::toskFirstSwitchByte) + s.bit);
        // Any nonzero number counts as on.
        this->*switchFields[i] = parseInt (tokens[token]) != 0 ? 1 : 0;
    }

    for (int k = 0; k < layout::toskPotCount; ++k)
        this->*knobFields[k] = toPotValue (tokens[(std::size_t) (layout::toskFirstPotToken + k)]);

    // Codes above 3 leave the input flags as they were; bringIntoRange then selects Line only if
    // none is set.
    const int input = parseInt (tokens[layout::toskInputToken]) & 0xFF;
    if (input <= 3)
        selectInput (*this, input);

    // The third order byte sits beyond the shortest accepted line; older
    // lines without it leave it as it is.
    for (int i = 0; i < 3; ++i)
    {
        const auto token = (std::size_t)layout::toskOrderTokens[i];
        if (token < tokens.size ())
            this->*orderFields[i] = (juce::uint8) (parseInt (tokens[token]) & 0xFF);
    }
    corrected = bringIntoRange (*this);
    return true;
}
