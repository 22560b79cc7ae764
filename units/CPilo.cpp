/*
 * Converts a two-channel Pilo between its register image, the settings payload, XML snapshot
 * attributes and a legacy text line. Each channel has seven switches held in one switch byte and
 * thirteen potentiometers held in consecutive image words. Three tables drive the conversions:
 * knobFields by knob index, switches by channel and bit, and attributes in file order with a
 * marker that picks the flag or pot handling. fromXilinx reads switch bits and pot words,
 * setXilinx and toRegisterImage pack the switches with channelSwitchByte, and both loaders clamp
 * afterwards and record the outcome in corrected.
 */
#include "units/CPilo.h"

#include "units/Layouts.h"
#include "units/StoreValues.h"
#include "units/WireCodes.h"

using namespace orvane::units;
namespace layout = orvane::layout;

namespace
{

using Field = juce::uint8 CPilo::*;

// By knob index (image word 3 + k, legacy token 17 + k).
constexpr Field knobFields[] = {
    &CPilo::CH1_InputTrim, &CPilo::CH1_Hi_Pass,   &CPilo::CH1_LoPass,       &CPilo::CH1_LF_Hz,
    &CPilo::CH1_LF_Gain,   &CPilo::CH1_LMF_Hz,    &CPilo::CH1_LMF_Gain,     &CPilo::CH1_LMF_Q,
    &CPilo::CH1_HMF_kHz_Q, &CPilo::CH1_HMF_kHz,   &CPilo::CH1_HMF_kHz_Gain, &CPilo::CH1_HF_KHZ,
    &CPilo::CH1_HF_Gain,   &CPilo::CH2_InputTrim, &CPilo::CH2_Hi_Pass,      &CPilo::CH2_LoPass,
    &CPilo::CH2_LF_Hz,     &CPilo::CH2_LF_Gain,   &CPilo::CH2_LMF_Hz,       &CPilo::CH2_LMF_Gain,
    &CPilo::CH2_LMF_Q,     &CPilo::CH2_HMF_kHz_Q, &CPilo::CH2_HMF_kHz,      &CPilo::CH2_HMF_kHz_Gain,
    &CPilo::CH2_HF_KHZ,    &CPilo::CH2_HF_Gain,
};
// Keeps the knob table as long as the layout's pot count, which bounds knobField and every loop
// over the knobs.
static_assert (std::size (knobFields) == layout::piloPotCount);

// A switch field paired with its bit in its channel's switch byte; both channels use the same bit
// numbers.
struct SwitchField
{
    Field field;
    int bit;
};

// Each channel's switches by bit of its switch byte.
constexpr SwitchField switches[2][7] = {
    { { &CPilo::CH1_Hi_Pass_On, layout::piloBitHiPass },
      { &CPilo::CH1_Lo_Pass_On, layout::piloBitLoPass },
      { &CPilo::CH1_Lf_Q_On, layout::piloBitLfQ },
      { &CPilo::CH1_LF_Shelf_On, layout::piloBitLfShelf },
      { &CPilo::CH1_Hf_Q_On, layout::piloBitHfQ },
      { &CPilo::CH1_Hf_Shelf_On, layout::piloBitHfShelf },
      { &CPilo::CH1_EQ_On, layout::piloBitEq } },
    { { &CPilo::CH2_Hi_Pass_On, layout::piloBitHiPass },
      { &CPilo::CH2_Lo_Pass_On, layout::piloBitLoPass },
      { &CPilo::CH2_Lf_Q_On, layout::piloBitLfQ },
      { &CPilo::CH2_LF_Shelf_On, layout::piloBitLfShelf },
      { &CPilo::CH2_Hf_Q_On, layout::piloBitHfQ },
      { &CPilo::CH2_Hf_Shelf_On, layout::piloBitHfShelf },
      { &CPilo::CH2_EQ_On, layout::piloBitEq } },
};

// flag picks both the loader and the clamp range: 0..1 for switches, 22..236 for pots.
struct Attribute
{
    const char* name;
    Field field;
    bool flag;
};

// File order: per channel the seven flags, then the potentiometers with the
// low-pass written before the high-pass.
constexpr Attribute attributes[] = {
    { "CH1_EQ_On", &CPilo::CH1_EQ_On, true },
    { "CH1_Hi_Pass_On", &CPilo::CH1_Hi_Pass_On, true },
    { "CH1_Lo_Pass_On", &CPilo::CH1_Lo_Pass_On, true },
    { "CH1_Lf_Q_On", &CPilo::CH1_Lf_Q_On, true },
    { "CH1_LF_Shelf_On", &CPilo::CH1_LF_Shelf_On, true },
    { "CH1_Hf_Q_On", &CPilo::CH1_Hf_Q_On, true },
    { "CH1_Hf_Shelf_On", &CPilo::CH1_Hf_Shelf_On, true },
    { "CH1_InputTrim", &CPilo::CH1_InputTrim, false },
    { "CH1_LoPass", &CPilo::CH1_LoPass, false },
    { "CH1_Hi_Pass", &CPilo::CH1_Hi_Pass, false },
    { "CH1_LF_Hz", &CPilo::CH1_LF_Hz, false },
    { "CH1_LF_Gain", &CPilo::CH1_LF_Gain, false },
    { "CH1_LMF_Hz", &CPilo::CH1_LMF_Hz, false },
    { "CH1_LMF_Gain", &CPilo::CH1_LMF_Gain, false },
    { "CH1_LMF_Q", &CPilo::CH1_LMF_Q, false },
    { "CH1_HMF_kHz_Q", &CPilo::CH1_HMF_kHz_Q, false },
    { "CH1_HMF_kHz", &CPilo::CH1_HMF_kHz, false },
    { "CH1_HMF_kHz_Gain", &CPilo::CH1_HMF_kHz_Gain, false },
    { "CH1_HF_KHZ", &CPilo::CH1_HF_KHZ, false },
    { "CH1_HF_Gain", &CPilo::CH1_HF_Gain, false },
    { "CH2_EQ_On", &CPilo::CH2_EQ_On, true },
    { "CH2_Hi_Pass_On", &CPilo::CH2_Hi_Pass_On, true },
    { "CH2_Lo_Pass_On", &CPilo::CH2_Lo_Pass_On, true },
    { "CH2_Lf_Q_On", &CPilo::CH2_Lf_Q_On, true },
    { "CH2_LF_Shelf_On", &CPilo::CH2_LF_Shelf_On, true },
    { "CH2_Hf_Q_On", &CPilo::CH2_Hf_Q_On, true },
    { "CH2_Hf_Shelf_On", &CPilo::CH2_Hf_Shelf_On, true },
    { "CH2_InputTrim", &CPilo::CH2_InputTrim, false },
    { "CH2_LoPass", &CPilo::CH2_LoPass, false },
    { "CH2_Hi_Pass", &CPilo::CH2_Hi_Pass, false },
    { "CH2_LF_Hz", &CPilo::CH2_LF_Hz, false },
    { "CH2_LF_Gain", &CPilo::CH2_LF_Gain, false },
    { "CH2_LMF_Hz", &CPilo::CH2_LMF_Hz, false },
    { "CH2_LMF_Gain", &CPilo::CH2_LMF_Gain, false },
    { "CH2_LMF_Q", &CPilo::CH2_LMF_Q, false },
    { "CH2_HMF_kHz_Q", &CPilo::CH2_HMF_kHz_Q, false },
    { "CH2_HMF_kHz", &CPilo::CH2_HMF_kHz, false },
    { "CH2_HMF_kHz_Gain", &CPilo::CH2_HMF_kHz_Gain, false },
    { "CH2_HF_KHZ", &CPilo::CH2_HF_KHZ, false },
    { "CH2_HF_Gain", &CPilo::CH2_HF_Gain, false },
};

// The accepted pot window; validPotValue passes it on as the low-byte range and bringIntoRange
// clamps to it.
constexpr int potLowest = 22;
constexpr int potHighest = 236;

// A stored model brought to what a Pilo reports: switches 0 or 1, pots 22 to
// 236. True when anything changed.
bool bringIntoRange (CPilo& p)
{
    // Each clamp runs before `|| changed`, so every field is clamped; a stored pot of 10 becomes
    // 22 and one of 250 becomes 236.
    bool changed = false;
    for (const auto& a : attributes)
        changed
            = (a.flag ? clampStored (p.*a.field, 0, 1) : clampStored (p.*a.field, potLowest, potHighest)) || changed;
    return changed;
}

// channel must be 0 or 1, the two rows of the switch table.
juce::uint8 channelSwitchByte (const CPilo& p, int channel)
{
    int value = 0;
    for (const auto& s : switches[channel])
        value |= bitOf (p.*s.field, s.bit);
    return (juce::uint8)value;
}

} // namespace

CPilo::CPilo () { Master = roleStandAlone; }

bool CPilo::validPotValue (juce::uint8& field, juce::uint16 word) const
{
    // The pot value is taken from the word's low byte; toRegisterImage writes plain values into
    // the low byte to match.
    return potFromLowByte (field, word, potLowest, potHighest, m_Smooth);
}

juce::uint8* CPilo::knobField (int knobIndex) noexcept
{
    // Out-of-range indices give null rather than indexing the table.
    if (knobIndex < 0 || knobIndex >= layout::piloPotCount)
        return nullptr;
    return &(this->*knobFields[knobIndex]);
}

const juce::uint8* CPilo::knobField (int knobIndex) const noexcept
{
    // The const overload reuses the non-const lookup and only reads through the result.
    return const_cast<CPilo*> (this)->knobField (knobIndex);
}

juce::uint8 CPilo::getKnobValue (int knobIndex) const
{
    const auto* f = knobField (knobIndex);
    return f != nullptr ? *f : (juce::uint8)0;
}

bool CPilo::fromXilinx (const RegisterImage& image)
{
    model = "Pilo";
    // The image has no role, so every decode leaves the unit stand-alone.
    Master = roleStandAlone;
    headerNibble = image[1] >> 4;

    for (int ch = 0; ch < 2; ++ch)
        for (const auto& s : switches[ch])
            this->*s.field = registerBit (image, layout::piloSwitchByte[ch], s.bit);

    bool allValid = true;
    for (int k = 0; k < layout::piloPotCount; ++k)
        allValid = validPotValue (this->*knobFields[k], registerWord (image, layout::piloFirstPotWord + k)) && allValid;
    return allValid;
}

bool CPilo::isPowered (const RegisterImage&) const { return true; }

void CPilo::setXilinx (juce::uint8* packet) const
{
    if (packet == nullptr)
        return;

    packet[1] = wire::cmdSettings;
    // The uint8 cast makes the sequence counter wrap from 255 to 0.
    packet[2] = (juce::uint8) (packet[2] + 1);
    for (int i = 3; i <= 13; ++i)
        packet[i] = 0;
    packet[layout::piloPayloadSwitchByte[0]] = channelSwitchByte (*this, 0);
    packet[layout::piloPayloadSwitchByte[1]] = channelSwitchByte (*this, 1);
}

void CPilo::toRegisterImage (RegisterImage& image) const
{
    for (int ch = 0; ch < 2; ++ch)
    {
        auto& b = image[(std::size_t)layout::piloSwitchByte[ch]];
        // Bit 7 of the existing switch byte is kept and the channel's switch bits are ORed over
        // it.
        b = (juce::uint8) ((b & 0x80) | channelSwitchByte (*this, ch));
    }

    for (int k = 0; k < layout::piloPotCount; ++k)
        setRegisterWord (image, layout::piloFirstPotWord + k, this->*knobFields[k]);
}

void CPilo::SaveXML (juce::XmlElement* unit) const
{
    if (unit == nullptr)
        return;

    unit->setAttribute ("Model", model);
    unit->setAttribute ("Name", name);
    // Attributes are written in table order, which keeps each channel's low-pass before its
    // high-pass.
    for (const auto& a : attributes)
        unit->setAttribute (a.name, (int)(this->*a.field));
}

bool CPilo::LoadXML (const juce::XmlElement* snapshot)
{
    // Each "VorlPilo" child is read in turn, so the last one's values remain; with none, the
    // fields and corrected stay as they were.
    const auto elements = childrenWithTag (snapshot, "VorlPilo");
    for (const auto* e : elements)
    {
        name = textAttribute (*e, "Name");
        model = textAttribute (*e, "Model");
        for (const auto& a : attributes)
            this->*a.field = a.flag ? flagAttribute (*e, a.name) : intAttribute (*e, a.name);
    }
    if (!elements.isEmpty ())
        corrected = bringIntoRange (*this);
    return true;
}

bool CPilo::LoadText (const juce::String& line)
{
    const auto tokens = legacyTokens (line);
    if ((int)tokens.size () < layout::legacyMinTokens)
        return false;

    const auto first = legacyText (tokens[0]);
    model = first.substring (0, 4);
    // The name is taken from the characters after the fourth, before the model check, so a refused
    // line can still change it.
    if (first.length () > 4)
        name = first.substring (4);
    if (model != "Pilo")
        return false;

    // Tokens 1..8 and 9..16 are bits 7 down to 0 of the two switch bytes.
    for (int ch = 0; ch < 2; ++ch)
        for (const auto& s : switches[ch])
            this->*s.field = toSwitchValue (tokens[(std::size_t) (8 * ch + 8 - s.bit)]) ? 1 : 0;

    for (int k = 0; k < layout::piloPotCount; ++k)
        this->*knobFields[k] = toPotValue (tokens[(std::size_t) (layout::piloFirstPotToken + k)]);
    // Whatever toPotValue gives is then clamped to 22..236, and corrected reports whether anything
    // moved.
    corrected = bringIntoRange (*this);
    return true;
}
