/*
 * Converts a Mavn between its register image, the cut/solo settings payload, XML snapshot elements
 * and a legacy text line. The model holds sixteen channels, each with four flags, a channel number
 * and a level, plus CutSoloIn and the two main mix levels. Levels are stored 22 below the
 * potentiometer scale: fromXilinx adds the offset back before validating and lowers the result
 * again, and toRegisterImage adds it when it writes a level word. Flag bytes come from two helpers
 * that differ only in bit order: low-first for the image and payload, high-first for the Cut and
 * Solo accessors. Both loaders clamp afterwards and record the outcome in corrected.
 */
#include "units/CMavn.h"

#include "units/Layouts.h"
#include "units/StoreValues.h"
#include "units/WireCodes.h"

using namespace orvane::units;
namespace layout = orvane::layout;

namespace
{

// The accepted window on the potentiometer scale; validPotValue passes it on as the high-byte
// range.
constexpr int potLowest = 22;
constexpr int potHighest = 236;

// Flags of channels first..first+7 with channel first in bit 0.
template <typename Get> juce::uint8 lowFirstByte (const std::array<ChanMavn, 16>& channels, int first, Get get)
{
    int value = 0;
    for (int b = 0; b < 8; ++b)
        value |= bitOf (get (channels[(std::size_t) (first + b)]), b);
    return (juce::uint8)value;
}

// Flags of channels first..first+7 with channel first in bit 7.
template <typename Get> int highFirstByte (const std::array<ChanMavn, 16>& channels, int first, Get get)
{
    // The same channels 0 and 2 give bits 7 and 5, that is 0xA0.
    int value = 0;
    for (int b = 0; b < 8; ++b)
        value |= bitOf (get (channels[(std::size_t) (first + b)]), 7 - b);
    return value;
}

// Levels as a decode gives them: the pot range moved down by the offset.
constexpr int levelHighest = potHighest - layout::mavnLevelOffset;
// A legacy level is the word's high byte less this (one more than a decode).
constexpr int legacyLevelOffset = layout::mavnLevelOffset + 1;

// A stored model brought to what a Mavn reports: flags 0 or 1, channel numbers
// 1 to 16, levels 0 to 214. True when anything changed.
bool bringIntoRange (CMavn& m)
{
    // Each clamp is written before `|| changed`, so every field is clamped even after one of them
    // has changed.
    bool changed = false;
    for (auto& c : m.channels)
    {
        for (auto* flag : { &c.Cut, &c.Solo, &c.Pfl, &c.DO })
            changed = clampStored (*flag, 0, 1) || changed;
        changed = clampStored (c.Channel, 1, 16) || changed;
        changed = clampStored (c.Level, 0, levelHighest) || changed;
    }
    changed = clampStored (m.CutSoloIn, 0, 1) || changed;
    changed = clampStored (m.MainMixL, 0, levelHighest) || changed;
    return clampStored (m.MainMixR, 0, levelHighest) || changed;
}

// Flag getters handed to the byte builders, so one builder serves all four flags.
const auto cutOf = [] (const ChanMavn& c) { return c.Cut; };
const auto soloOf = [] (const ChanMavn& c) { return c.Solo; };
const auto pflOf = [] (const ChanMavn& c) { return c.Pfl; };
const auto doOf = [] (const ChanMavn& c) { return c.DO; };

} // namespace

// The attribute names match the ones LoadXML reads from each channel element.
std::unique_ptr<juce::XmlElement> ChanMavn::getXml () const
{
    auto e = std::make_unique<juce::XmlElement> ("ChannelMavn");
    e->setAttribute ("Channel", (int)Channel);
    e->setAttribute ("Cut", (int)Cut);
    e->setAttribute ("Solo", (int)Solo);
    e->setAttribute ("Pfl", (int)Pfl);
    e->setAttribute ("DO", (int)DO);
    e->setAttribute ("Level", (int)Level);
    return e;
}

CMavn::CMavn ()
{
    // Channels start numbered 1 to 16 in array order.
    for (int i = 0; i < 16; ++i)
        channels[(std::size_t)i].Channel = (juce::uint8) (i + 1);
}

bool CMavn::validPotValue (juce::uint8& field, juce::uint16 word) const
{
    // fromXilinx hands this a level already raised by the offset, so the 22..236 window applies to
    // the potentiometer scale.
    return potFromHighByte (field, word, potLowest, potHighest, m_Smooth);
}

juce::uint8 CMavn::toPotValue (const std::string& token) const
{
    // One step lower than the image decodes the same word (0x1700 gives 0
    // here, 1 there): the rule the legacy files were written with.
    return (juce::uint8) (((parseLong (token) >> 8) - legacyLevelOffset) & 0xFF);
}

bool CMavn::fromXilinx (const RegisterImage& image)
{
    // The top four bits of byte 1 are kept so that toRegisterImage can write them back.
    headerNibble = image[1] >> 4;
    model = "Mavn";
    // A role byte of 1 means secondary; any other value means primary.
    Master = image[layout::mavnRoleByte] == 1 ? roleSecondary : rolePrimary;

    for (int b = 0; b < 8; ++b)
        for (int half = 0; half < 2; ++half)
        {
            // Bit b of the second byte of each pair is channel index b + 8, so bit 3 there is the
            // twelfth channel.
            auto& c = channels[(std::size_t) (b + 8 * half)];
            c.Solo = registerBit (image, layout::mavnSoloBytes + half, b);
            c.Cut = registerBit (image, layout::mavnCutBytes + half, b);
            c.Pfl = registerBit (image, layout::mavnPflBytes + half, b);
            c.DO = registerBit (image, layout::mavnDoBytes + half, b);
        }

    CutSoloIn = registerBit (image, layout::mavnCutSoloInByte, 0);

    // Levels are kept 22 lower than the potentiometer scale; the check, clamp
    // and blend work on the potentiometer scale.
    bool allValid = true;
    // A stored level of 100 is raised to 122, checked and blended on the pot scale, then lowered
    // by 22 again. The call comes before `&& allValid`, so every level is still read after an
    // invalid one.
    auto level = [&] (juce::uint8& field, int word)
    {
        auto working = (juce::uint8) (field + layout::mavnLevelOffset);
        allValid = validPotValue (working, registerWord (image, word)) && allValid;
        field = (juce::uint8) (working - layout::mavnLevelOffset);
    };
    for (int i = 0; i < 16; ++i)
        level (channels[(std::size_t)i].Level, layout::mavnFirstLevelWord + i);
    level (MainMixL, layout::mavnMainMixLWord);
    level (MainMixR, layout::mavnMainMixRWord);
    return allValid;
}

bool CMavn::isPowered (const RegisterImage&) const { return true; }

void CMavn::setXilinxCutSolo (juce::uint8* packet) const
{
    if (packet == nullptr)
        return;

    packet[1] = wire::cmdSettings;
    // The uint8 cast makes the sequence counter wrap from 255 to 0.
    packet[2] = (juce::uint8) (packet[2] + 1);
    packet[3] = 0x00;
    // Bytes 4, 5 and 11 to 13 are filled with 0xCD; bytes 0 and 14 onwards are left untouched.
    packet[4] = packet[5] = 0xCD;
    packet[layout::mavnPayloadSoloBytes] = lowFirstByte (channels, 0, soloOf);
    packet[layout::mavnPayloadSoloBytes + 1] = lowFirstByte (channels, 8, soloOf);
    packet[layout::mavnPayloadCutBytes] = lowFirstByte (channels, 0, cutOf);
    packet[layout::mavnPayloadCutBytes + 1] = lowFirstByte (channels, 8, cutOf);
    // Any nonzero CutSoloIn is sent as 1.
    packet[layout::mavnPayloadCutSoloIn] = CutSoloIn != 0 ? 1 : 0;
    packet[11] = packet[12] = packet[13] = 0xCD;
}

// Bit order is the reverse of the image's: the first channel of the group is in bit 7.
int CMavn::CutFlags1_8 () const { return highFirstByte (channels, 0, cutOf); }

int CMavn::CutFlags9_16 () const { return highFirstByte (channels, 8, cutOf); }

int CMavn::SoloFlags1_8 () const { return highFirstByte (channels, 0, soloOf); }

int CMavn::SoloFlags9_16 () const { return highFirstByte (channels, 8, soloOf); }

void CMavn::toRegisterImage (RegisterImage& image) const
{
    // Only the high nibble of byte 1 is replaced; the low nibble stays as it was.
    image[1] = (juce::uint8) ((image[1] & 0x0F) | ((headerNibble & 0x0F) << 4));
    image[layout::mavnRoleByte] = Master == roleSecondary ? 1 : 0;

    for (int half = 0; half < 2; ++half)
    {
        image[(std::size_t) (layout::mavnSoloBytes + half)] = lowFirstByte (channels, 8 * half, soloOf);
        image[(std::size_t) (layout::mavnCutBytes + half)] = lowFirstByte (channels, 8 * half, cutOf);
        image[(std::size_t) (layout::mavnPflBytes + half)] = lowFirstByte (channels, 8 * half, pflOf);
        image[(std::size_t) (layout::mavnDoBytes + half)] = lowFirstByte (channels, 8 * half, doOf);
    }
    setRegisterBit (image, layout::mavnCutSoloInByte, 0, CutSoloIn != 0);

    auto level = [&] (juce::uint8 value, int word)
    { setRegisterWord (image, word, (juce::uint16) (((value + layout::mavnLevelOffset) & 0xFF) << 8)); };
    for (int i = 0; i < 16; ++i)
        level (channels[(std::size_t)i].Level, layout::mavnFirstLevelWord + i);
    level (MainMixL, layout::mavnMainMixLWord);
    level (MainMixR, layout::mavnMainMixRWord);
}

void CMavn::SaveXML (juce::XmlElement* unit) const
{
    if (unit == nullptr)
        return;

    // Only the unit-level attributes are written here; ChanMavn::getXml builds the per-channel
    // elements.
    unit->setAttribute ("Model", model);
    unit->setAttribute ("Master", Master);
    unit->setAttribute ("CutSoloIn", (int)CutSoloIn);
    unit->setAttribute ("MainMixL", (int)MainMixL);
    unit->setAttribute ("MainMixR", (int)MainMixR);
}

bool CMavn::LoadXML (const juce::XmlElement* snapshot)
{
    // A missing snapshot is not an error: nothing changes and the load still succeeds.
    if (snapshot == nullptr)
        return true;

    bool found = false;
    for (auto* child : snapshot->getChildIterator ())
    {
        if (child->getTagName ().equalsIgnoreCase ("ChannelMavn"))
        {
            found = true;
            std::size_t i = 0;
            // Channel elements inside a wrapper fill channels in order, and any past the sixteenth
            // are ignored. Each wrapper starts again at the first channel, so a later wrapper
            // overwrites an earlier one.
            for (const auto* c : childrenWithTag (child, "ChannelMavn"))
            {
                if (i >= channels.size ())
                    break;
                auto& ch = channels[i++];
                ch.Level = intAttribute (*c, "Level");
                ch.Channel = intAttribute (*c, "Channel");
                ch.Cut = flagAttribute (*c, "Cut");
                ch.Solo = flagAttribute (*c, "Solo");
                ch.Pfl = flagAttribute (*c, "Pfl");
                ch.DO = flagAttribute (*c, "DO");
            }
        }
        else if (child->getTagName ().equalsIgnoreCase ("VorlMavn"))
        {
            found = true;
            model = textAttribute (*child, "Model");
            // Here "1" means primary and any other text means secondary.
            Master = textAttribute (*child, "Master") == "1" ? rolePrimary : roleSecondary;
            CutSoloIn = flagAttribute (*child, "CutSoloIn");
            MainMixL = intAttribute (*child, "MainMixL");
            MainMixR = intAttribute (*child, "MainMixR");
        }
    }
    // Clamping and corrected are touched only when one of the two element kinds was present.
    if (found)
        corrected = bringIntoRange (*this);
    return true;
}

bool CMavn::LoadText (const juce::String& line)
{
    const auto tokens = legacyTokens (line);
    // A line with too few tokens is refused before any field is changed.
    if ((int)tokens.size () < layout::legacyMinTokens)
        return false;

    const auto first = legacyText (tokens[0]);
    model = first.substring (0, 4);
    // model and Master are set before the model check, so a line for another unit still overwrites
    // both before it is refused.
    Master = first.length () > 4 && first[4] == 'M' ? rolePrimary : roleSecondary;
    if (model != "Mavn")
        return false;

    auto token = [&] (int index) -> const std::string& { return tokens[(std::size_t)index]; };
    // A level word below the travel would wrap round to the top by the
    // legacy rule; it stands for the bottom, as in a decode.
    bool wrapped = false;
    // A high byte of 23 or more goes through toPotValue; a lower one, such as 0x1500, becomes
    // level 0 and marks the line as wrapped.
    auto level = [&] (int index) -> juce::uint8
    {
        if (legacyHighByte (token (index)) >= legacyLevelOffset)
            return toPotValue (token (index));
        wrapped = true;
        return 0;
    };
    for (int i = 0; i < 16; ++i)
    {
        auto& c = channels[(std::size_t)i];
        c.Solo = toSwitchValue (token (layout::mavnSoloToken + i)) ? 1 : 0;
        c.Cut = toSwitchValue (token (layout::mavnCutToken + i)) ? 1 : 0;
        c.Pfl = toSwitchValue (token (layout::mavnPflToken + i)) ? 1 : 0;
        c.DO = toSwitchValue (token (layout::mavnDoToken + i)) ? 1 : 0;
        c.Level = level (layout::mavnLevelToken + i);
    }
    CutSoloIn = toSwitchValue (token (layout::mavnCutSoloInToken)) ? 1 : 0;
    MainMixL = level (layout::mavnMainMixLToken);
    MainMixR = level (layout::mavnMainMixRToken);
    // bringIntoRange is called first so it always runs; corrected is true when it changed a field
    // or when any level word was below the travel.
    corrected = bringIntoRange (*this) || wrapped;
    return true;
}
