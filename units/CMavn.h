#pragma once

#include "units/Outboard.h"

#include <array>
#include <cstddef>
#include <memory>

// One Mavn channel.
struct ChanMavn
{
    juce::uint8 Cut = 0;
    juce::uint8 Solo = 0;
    juce::uint8 Pfl = 0; // first direct-output tap flag
    juce::uint8 DO = 0; // second direct-output tap flag
    juce::uint8 Channel = 0; // 1..16
    juce::uint8 Level = 0; // clamped high byte of the level word minus 22

    // A new "ChannelMavn" element with Channel, Cut, Solo, Pfl, DO, Level.
    std::unique_ptr<juce::XmlElement> getXml () const;

    // Whether a channel number is one of the unit's (1..16). A stored model
    // is brought into range at load; consumers that index by it still check.
    static bool isChannelInRange (int value) noexcept { return value >= 1 && value <= 16; }
};

// Mavn: sixteen-channel cut/solo and level unit with direct outputs. Stored
// as a "VorlMavn" element followed by a "ChannelMavn" wrapper of sixteen
// "ChannelMavn" channel elements.
class CMavn : public Outboard
{
public:
    CMavn ();

    bool LoadXML (const juce::XmlElement* snapshot) override;
    bool LoadText (const juce::String& line) override;
    void SaveXML (juce::XmlElement* unit) const override;
    bool fromXilinx (const RegisterImage& image) override;
    bool isPowered (const RegisterImage& image) const override; // always true

    // Legacy level: (word >> 8) - 23, modulo 256, no clamp.
    juce::uint8 toPotValue (const std::string& token) const override;

    // High-byte variant: window 0x1600..0xECFF, value 22..236, smoothing.
    bool validPotValue (juce::uint8& field, juce::uint16 word) const;

    // Writes bytes 1 to 13 of the cut/solo settings payload; byte 2 becomes
    // the buffer's byte 2 plus 1. Other bytes are left as they were.
    void setXilinxCutSolo (juce::uint8* packet) const;
    template <std::size_t N> void setXilinxCutSolo (std::array<juce::uint8, N>& packet) const
    {
        static_assert (N >= 14, "the Mavn settings payload has 14 bytes");
        setXilinxCutSolo (packet.data ());
    }

    // Cut or Solo of channels 1..8 or 9..16 as one byte, first channel of
    // the group in bit 7 (the Zund's bit order).
    int CutFlags1_8 () const;
    int CutFlags9_16 () const;
    int SoloFlags1_8 () const;
    int SoloFlags9_16 () const;

    // Image that decodes to this model; for simulated units and tests.
    void toRegisterImage (RegisterImage& image) const;

    std::array<ChanMavn, 16> channels;
    juce::uint8 CutSoloIn = 0;
    juce::uint8 MainMixL = 0;
    juce::uint8 MainMixR = 0;
    bool m_Smooth = false;
};
