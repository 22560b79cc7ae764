/*
 * Converts a Zund's state between the CZund model and its register image, its settings packet, XML
 * snapshots and legacy text lines. Sixteen ChanZund entries hold per-channel cue, solo and cut
 * flags plus level and pan; the model adds eight switch bits, two insert flags, four
 * monitor-source flags that setMonitorSource keeps to exactly one, and seven master
 * potentiometers. channelByte, switchByte and monitorByte encode the same bit layouts that
 * fromXilinx decodes, and both toRegisterImage and setXilinx are built from them. Stored loads end
 * in bringIntoRange, which sets corrected.
 */
#include "units/CZund.h"

#include "units/Layouts.h"
#include "units/StoreValues.h"
#include "units/WireCodes.h"

using namespace orvane::units;
namespace layout = orvane::layout;

namespace
{

using Field = juce::uint8 CZund::*;

// Channel level and pan range; the master potentiometers are not held to it.
constexpr int potLowest = 25;
constexpr int potHighest = 238;

// Same order as layout::zundSwitches (bits 0..7 of image byte 12).
constexpr Field switchFields[] = {
    &CZund::Summing_On, &CZund::Sw2TRtoCUE_On, &CZund::SwW_On,      &CZund::SwINSMix_On,
    &CZund::SwHPMon_On, &CZund::SwCutSolo_On,  &CZund::Sw2TRMix_On, &CZund::SwAltSpk_On,
};
// Bit positions come from layout::zundSwitches; the assert checks only that the counts match.
static_assert (std::size (switchFields) == std::size (layout::zundSwitches));

// Same order as layout::zundMasterPotFields.
constexpr Field masterPotFields[] = {
    &CZund::PotCue1_14, &CZund::PotHP, &CZund::Pot2TR, &CZund::PotIMR, &CZund::PotMix, &CZund::PotWidth, &CZund::PotMon,
};
// Master pot i is read from word zundFirstMasterWord + i and saved under the attribute named
// layout::zundMasterPotFields[i].
static_assert (std::size (masterPotFields) == layout::zundMasterPotCount);

// Pairs an attribute name with its field; SaveXML writes and LoadXML reads by this table, and
// bringIntoRange clamps every field in it to 0..1.
struct Attribute
{
    const char* name;
    Field field;
};

// Unit element attributes after "Name", "Model" and "Master", in file order.
constexpr Attribute flagAttributes[] = {
    { "SwAltSpk_On", &CZund::SwAltSpk_On },
    { "Sw2TRtoCUE_On", &CZund::Sw2TRtoCUE_On },
    { "SwCutSolo_On", &CZund::SwCutSolo_On },
    { "SwHPMon_On", &CZund::SwHPMon_On },
    { "Sw2TRMix_On", &CZund::Sw2TRMix_On },
    { "SwINSMix_On", &CZund::SwINSMix_On },
    { "SwINS_On", &CZund::SwINS_On },
    { "SwW_On", &CZund::SwW_On },
    { "Summing_On", &CZund::Summing_On },
    { "Ins_Sum_n_Diff_On", &CZund::Ins_Sum_n_Diff_On },
    { "Monitor_2TR_On", &CZund::Monitor_2TR_On },
    { "Monitor_12_On", &CZund::Monitor_12_On },
    { "Monitor_iMon_On", &CZund::Monitor_iMon_On },
    { "Monitor_Main_Mix_On", &CZund::Monitor_Main_Mix_On },
};

using ChanField = juce::uint8 ChanZund::*;

// Channel flags with channel first in bit 7 of the byte.
juce::uint8 channelByte (const std::array<ChanZund, 16>& channels, int first, ChanField f)
{
    // Bit b takes channel first + 7 - b: with first 8, channels[8] (channel 9) lands in bit 7 and
    // channels[15] in bit 0.
    int value = 0;
    for (int b = 0; b < 8; ++b)
        value |= bitOf (channels[(std::size_t) (first + 7 - b)].*f, b);
    return (juce::uint8)value;
}

// Bits 4..7 of image byte 13 (and payload byte 16).
juce::uint8 monitorByte (const CZund& z)
{
    // Two monitor bits encode four sources: iMon sets both, 2TR and 12 one each, Main Mix neither;
    // when several flags are set iMon wins, then 2TR, then 12.
    int value = bitOf (z.SwINS_On, layout::zundBitIns) | bitOf (z.Ins_Sum_n_Diff_On, layout::zundBitSumDiff);
    if (z.Monitor_iMon_On != 0)
        value |= (1 << layout::zundBitMonitor2TR) | (1 << layout::zundBitMonitor12);
    else if (z.Monitor_2TR_On != 0)
        value |= 1 << layout::zundBitMonitor2TR;
    else if (z.Monitor_12_On != 0)
        value |= 1 << layout::zundBitMonitor12;
    return (juce::uint8)value;
}

juce::uint8 switchByte (const CZund& z)
{
    int value = 0;
    // All eight switches share one byte, each at its layout bit.
    for (std::size_t i = 0; i < std::size (switchFields); ++i)
        value |= bitOf (z.*switchFields[i], layout::zundSwitches[i].bit);
    return (juce::uint8)value;
}

void setMonitorSource (CZund& z, bool twoTrack, bool twelve)
{
    // Inverse of the monitorByte encoding: both bits give iMon, one bit its own source, neither
    // Main Mix.
    z.Monitor_iMon_On = twoTrack && twelve ? 1 : 0;
    z.Monitor_2TR_On = twoTrack && !twelve ? 1 : 0;
    z.Monitor_12_On = twelve && !twoTrack ? 1 : 0;
    z.Monitor_Main_Mix_On = !twoTrack && !twelve ? 1 : 0;
}

// A stored model brought to what a Zund reports: flags 0 or 1, level and pan
// 25 to 238, one monitor source (the one the settings packet selects when a
// hand-made store sets several). True when anything changed.
bool bringIntoRange (CZund& z)
{
    bool changed = false;
    for (auto& c : z.channels)
    {
        // Cue, Cut and Solo clamp to 0/1, Level and Pan to 25..238; each clampStored runs left of
        // || changed so none is skipped once changed is true.
        for (auto* flag : { &c.Cue, &c.Cut, &c.Solo })
            changed = clampStored (*flag, 0, 1) || changed;
        changed = clampStored (c.Level, potLowest, potHighest) || changed;
        changed = clampStored (c.Pan, potLowest, potHighest) || changed;
    }
    // The flag table includes the monitor flags, so they are 0 or 1 before the source is resolved.
    for (const auto& a : flagAttributes)
        changed = clampStored (z.*a.field, 0, 1) || changed;

    const auto before = std::array { z.Monitor_2TR_On, z.Monitor_12_On, z.Monitor_iMon_On, z.Monitor_Main_Mix_On };
    const bool iMon = z.Monitor_iMon_On != 0, twoTrack = z.Monitor_2TR_On != 0, twelve = z.Monitor_12_On != 0;
    // Rewrites the source with monitorByte's priority: 2TR and 12 both set give twoTrack true and
    // twelve false, so only 2TR stays, the source the packet would send.
    setMonitorSource (z, iMon || twoTrack, iMon || (!twoTrack && twelve));
    const auto after = std::array { z.Monitor_2TR_On, z.Monitor_12_On, z.Monitor_iMon_On, z.Monitor_Main_Mix_On };
    // The before and after snapshots catch a change made only by the source resolution. Master
    // pots are not clamped here.
    return before != after || changed;
}

} // namespace

std::unique_ptr<juce::XmlElement> ChanZund::getChanXml () const
{
    // LoadXML fills channels by position and does not read the Channel attribute back.
    auto e = std::make_unique<juce::XmlElement> ("Channel");
    e->setAttribute ("Channel", (int)Channel);
    e->setAttribute ("Cue", (int)Cue);
    e->setAttribute ("Cut", (int)Cut);
    e->setAttribute ("Solo", (int)Solo);
    e->setAttribute ("Level", (int)Level);
    e->setAttribute ("Pan", (int)Pan);
    return e;
}

CZund::CZund () = default;

bool CZund::validPotValue (juce::uint8& field, juce::uint16 word) const
{
    return potFromHighByte (field, word, potLowest, potHighest, m_Smooth);
}

bool CZund::fromXilinx (const RegisterImage& image)
{
    // headerByte and headerNibble are kept so toRegisterImage and setXilinx can write them back;
    // the nibble is the upper four bits of image byte 1.
    headerByte = image[layout::zundHeaderByte];
    headerNibble = image[1] >> 4;

    // Channel numbers are set 1..16 by position, whatever the image holds.
    for (int i = 0; i < 16; ++i)
        channels[(std::size_t)i].Channel = (juce::uint8) (i + 1);

    for (int b = 0; b < 8; ++b)
        for (int half = 0; half < 2; ++half)
        {
            // Bit b of byte base + half goes to channel 8 * half + 7 - b, the inverse of
            // channelByte: bit 7 of the second cue byte is channels[8].
            auto& c = channels[(std::size_t) (8 * half + 7 - b)];
            c.Cue = registerBit (image, layout::zundCueBytes + half, b);
            c.Solo = registerBit (image, layout::zundSoloBytes + half, b);
            c.Cut = registerBit (image, layout::zundCutBytes + half, b);
        }

    // validPotValue sits left of && so every level and pan is decoded after a failure; only these
    // words count toward the result.
    bool allValid = true;
    for (int k = 0; k < 16; ++k)
    {
        auto& c = channels[(std::size_t)k];
        allValid = validPotValue (c.Level, registerWord (image, layout::zundFirstLevelWord + k)) && allValid;
        allValid = validPotValue (c.Pan, registerWord (image, layout::zundFirstPanWord + k)) && allValid;
    }

    for (std::size_t i = 0; i < std::size (switchFields); ++i)
        this->*switchFields[i] = registerBit (image, layout::zundSwitchByte, layout::zundSwitches[i].bit);

    SwINS_On = registerBit (image, layout::zundMonitorByte, layout::zundBitIns);
    Ins_Sum_n_Diff_On = registerBit (image, layout::zundMonitorByte, layout::zundBitSumDiff);
    setMonitorSource (*this, registerBit (image, layout::zundMonitorByte, layout::zundBitMonitor2TR) != 0,
                      registerBit (image, layout::zundMonitorByte, layout::zundBitMonitor12) != 0);

    // The master potentiometers are taken as they are: no window, no clamp.
    for (int i = 0; i < layout::zundMasterPotCount; ++i)
        this->*masterPotFields[i] = (juce::uint8) (registerWord (image, layout::zundFirstMasterWord + i) >> 8);

    // Only a header nibble of 1 carries the unit's identity.
    if (headerNibble == 1)
    {
        model = "Zund";
        // Role byte 0 means primary, any other value secondary; with another nibble, model and
        // Master keep their previous values.
        Master = image[layout::zundRoleByte] == 0 ? rolePrimary : roleSecondary;
    }
    return allValid;
}

bool CZund::isPowered (const RegisterImage& image) const
{
    // Counts 0xFF among bytes 0 to zundPoweredBytes - 1; the unit counts as powered while fewer
    // than zundUnpoweredCount of them are unset.
    int unset = 0;
    for (int b = 0; b < layout::zundPoweredBytes; ++b)
        if (image[(std::size_t)b] == 0xFF)
            ++unset;
    return unset < layout::zundUnpoweredCount;
}

void CZund::setXilinx (juce::uint8* packet) const
{
    if (packet == nullptr)
        return;

    // The buffer is not cleared: byte 0 and every byte not named below keep the caller's content,
    // and byte 2 becomes the caller's value plus one, wrapping from 255 to 0, so the counter
    // advances only when the same buffer is passed again.
    packet[1] = wire::cmdSettings;
    packet[2] = (juce::uint8) (packet[2] + 1);
    packet[layout::zundPayloadHeaderByte] = (juce::uint8) (headerByte & 0xFF);
    // Bytes 4 to 8 come from layout::zundPayloadFixed, not from the model.
    for (int i = 0; i < 5; ++i)
        packet[4 + i] = (juce::uint8)layout::zundPayloadFixed[i];
    for (int half = 0; half < 2; ++half)
    {
        packet[layout::zundPayloadCueBytes + half] = channelByte (channels, 8 * half, &ChanZund::Cue);
        packet[layout::zundPayloadSoloBytes + half] = channelByte (channels, 8 * half, &ChanZund::Solo);
        packet[layout::zundPayloadCutBytes + half] = channelByte (channels, 8 * half, &ChanZund::Cut);
    }
    packet[layout::zundPayloadSwitchByte] = switchByte (*this);
    // Only the bits monitorByte sets are present; the rest of this byte goes out as zero.
    packet[layout::zundPayloadMonitorByte] = monitorByte (*this);
}

void CZund::toRegisterImage (RegisterImage& image) const
{
    image[layout::zundHeaderByte] = (juce::uint8) (headerByte & 0xFF);
    // Only the upper nibble of byte 1 is replaced; e.g. headerNibble 1 with byte 1 at 0x35 gives
    // 0x15.
    image[1] = (juce::uint8) ((image[1] & 0x0F) | ((headerNibble & 0x0F) << 4));
    // Primary writes 0 and any other role 1, which fromXilinx reads back as secondary.
    image[layout::zundRoleByte] = Master == rolePrimary ? 0 : 1;

    for (int half = 0; half < 2; ++half)
    {
        image[(std::size_t) (layout::zundCueBytes + half)] = channelByte (channels, 8 * half, &ChanZund::Cue);
        image[(std::size_t) (layout::zundSoloBytes + half)] = channelByte (channels, 8 * half, &ChanZund::Solo);
        image[(std::size_t) (layout::zundCutBytes + half)] = channelByte (channels, 8 * half, &ChanZund::Cut);
    }
    image[layout::zundSwitchByte] = switchByte (*this);
    // The low nibble of the monitor byte is preserved.
    image[layout::zundMonitorByte] = (juce::uint8) ((image[layout::zundMonitorByte] & 0x0F) | monitorByte (*this));

    for (int k = 0; k < 16; ++k)
    {
        const auto& c = channels[(std::size_t)k];
        // Values go in the high byte with a zero low byte, e.g. a level of 100 becomes 0x6400.
        setRegisterWord (image, layout::zundFirstLevelWord + k, (juce::uint16) (c.Level << 8));
        setRegisterWord (image, layout::zundFirstPanWord + k, (juce::uint16) (c.Pan << 8));
    }
    for (int i = 0; i < layout::zundMasterPotCount; ++i)
        setRegisterWord (image, layout::zundFirstMasterWord + i, (juce::uint16) ((this->*masterPotFields[i]) << 8));
}

void CZund::SaveXML (juce::XmlElement* unit) const
{
    if (unit == nullptr)
        return;

    // No channel data is written here; getChanXml builds one element per channel.
    unit->setAttribute ("Name", name);
    unit->setAttribute ("Model", model);
    unit->setAttribute ("Master", Master);
    for (const auto& a : flagAttributes)
        unit->setAttribute (a.name, (int)(this->*a.field));
    for (int i = 0; i < layout::zundMasterPotCount; ++i)
        unit->setAttribute (layout::zundMasterPotFields[i], (int)(this->*masterPotFields[i]));
}

bool CZund::LoadXML (const juce::XmlElement* snapshot)
{
    if (snapshot == nullptr)
        return true;

    bool found = false;
    for (auto* child : snapshot->getChildIterator ())
    {
        // Tag names are compared ignoring case; children with other tags are skipped.
        if (child->getTagName ().equalsIgnoreCase ("Channels"))
        {
            found = true;
            std::size_t i = 0;
            // Channel elements fill channels in document order; any beyond the sixteenth are
            // ignored, and with fewer the remaining entries keep their values.
            for (const auto* c : childrenWithTag (child, "Channel"))
            {
                if (i >= channels.size ())
                    break;
                auto& ch = channels[i++];
                ch.Level = intAttribute (*c, "Level");
                ch.Pan = intAttribute (*c, "Pan");
                ch.Cue = flagAttribute (*c, "Cue");
                ch.Cut = flagAttribute (*c, "Cut");
                ch.Solo = flagAttribute (*c, "Solo");
            }
        }
        else if (child->getTagName ().equalsIgnoreCase ("VorlZund"))
        {
            found = true;
            name = textAttribute (*child, "Name");
            model = textAttribute (*child, "Model");
            // Only the text "1" selects primary; any other value, or no attribute, gives
            // secondary.
            Master = textAttribute (*child, "Master") == "1" ? rolePrimary : roleSecondary;
            for (int i = 0; i < layout::zundMasterPotCount; ++i)
                this->*masterPotFields[i] = intAttribute (*child, layout::zundMasterPotFields[i]);
            // Monitor_Main_Mix_On is not read; it is set below only when no other source flag is
            // on, and bringIntoRange then settles several set sources.
            for (const auto& a : flagAttributes)
                if (a.field != &CZund::Monitor_Main_Mix_On)
                    this->*a.field = flagAttribute (*child, a.name);
            Monitor_Main_Mix_On = Monitor_2TR_On == 0 && Monitor_12_On == 0 && Monitor_iMon_On == 0 ? 1 : 0;
        }
    }
    // The load returns true even when neither child is found; corrected is only updated when one
    // was.
    if (found)
        corrected = bringIntoRange (*this);
    return true;
}

bool CZund::LoadText (const juce::String& line)
{
    const auto tokens = legacyTokens (line);
    if ((int)tokens.size () < layout::legacyMinTokens)
        return false;

    const auto first = legacyText (tokens[0]);
    model = first.substring (0, 4);
    // first[4] is read only when the token is longer than four characters; an 'M' there selects
    // primary.
    Master = first.length () > 4 && first[4] == 'M' ? rolePrimary : roleSecondary;
    if (model != "Zund")
        return false;

    // on maps any true switch token to 1; pot converts with toPotValue, and bringIntoRange clamps
    // the result afterwards.
    auto on = [&] (int index) -> juce::uint8 { return toSwitchValue (tokens[(std::size_t)index]) ? 1 : 0; };
    auto pot = [&] (int index) { return toPotValue (tokens[(std::size_t)index]); };

    // Each of the five per-channel runs holds 16 consecutive tokens from its layout start.
    for (int i = 0; i < 16; ++i)
    {
        auto& c = channels[(std::size_t)i];
        c.Cue = on (layout::zundCueToken + i);
        c.Solo = on (layout::zundSoloToken + i);
        c.Cut = on (layout::zundCutToken + i);
        c.Level = pot (layout::zundLevelToken + i);
        c.Pan = pot (layout::zundPanToken + i);
    }

    // The switch tokens follow zundSwitchTokens in this order, which differs from switchFields;
    // t[8] and t[9] are the 2TR and 12 monitor bits, decoded as in fromXilinx.
    const auto* t = layout::zundSwitchTokens;
    SwAltSpk_On = on (t[0]);
    Sw2TRMix_On = on (t[1]);
    SwCutSolo_On = on (t[2]);
    SwHPMon_On = on (t[3]);
    SwINSMix_On = on (t[4]);
    SwW_On = on (t[5]);
    Sw2TRtoCUE_On = on (t[6]);
    Ins_Sum_n_Diff_On = on (t[7]);
    setMonitorSource (*this, on (t[8]) != 0, on (t[9]) != 0);
    Summing_On = on (t[10]);
    SwINS_On = on (t[11]);

    // Master pots come from consecutive tokens from zundMasterPotToken and, unlike channel pots,
    // are not clamped by bringIntoRange.
    for (int i = 0; i < layout::zundMasterPotCount; ++i)
        this->*masterPotFields[i] = pot (layout::zundMasterPotToken + i);
    corrected = bringIntoRange (*this);
    return true;
}
