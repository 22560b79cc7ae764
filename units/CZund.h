#pragma once

#include "units/Outboard.h"

#include <array>
#include <cstddef>
#include <memory>

// One Zund channel.
struct ChanZund
{
    juce::uint8 Cue = 0;
    juce::uint8 Cut = 0;
    juce::uint8 Solo = 0;
    juce::uint8 Channel = 0; // 1..16 once decoded
    juce::uint8 Pan = 0; // 25..238 once decoded
    juce::uint8 Level = 0; // 25..238 once decoded

    // A new "Channel" element with Channel, Cue, Cut, Solo, Level, Pan.
    std::unique_ptr<juce::XmlElement> getChanXml () const;
};

// Zund: sixteen-channel summing and monitoring unit. Its state comes in two
// halves (all 120 image bytes). Stored as a "VorlZund" element followed by a
// "Channels" wrapper of sixteen "Channel" elements.
class CZund : public Outboard
{
public:
    CZund ();

    bool LoadXML (const juce::XmlElement* snapshot) override;
    bool LoadText (const juce::String& line) override;
    void SaveXML (juce::XmlElement* unit) const override;
    bool fromXilinx (const RegisterImage& image) override;
    bool isPowered (const RegisterImage& image) const override;

    // High-byte variant: window 0x1900..0xEEFF, value 25..238, smoothing.
    bool validPotValue (juce::uint8& field, juce::uint16 word) const;

    // Writes bytes 1 to 16 of the settings payload; byte 2 becomes the
    // buffer's byte 2 plus 1. Bytes 0 and 17 onwards are left as they were.
    void setXilinx (juce::uint8* packet) const;
    template <std::size_t N> void setXilinx (std::array<juce::uint8, N>& packet) const
    {
        static_assert (N >= 17, "the Zund settings payload has 17 bytes");
        setXilinx (packet.data ());
    }

    // Image that decodes to this model; for simulated units and tests.
    void toRegisterImage (RegisterImage& image) const;

    std::array<ChanZund, 16> channels;
    juce::uint8 PotCue1_14 = 25, PotHP = 25, Pot2TR = 25, PotIMR = 25, PotMix = 25, PotWidth = 25, PotMon = 25;
    juce::uint8 SwAltSpk_On = 0, Sw2TRtoCUE_On = 0, SwCutSolo_On = 0, SwHPMon_On = 0, Sw2TRMix_On = 0, SwINSMix_On = 0,
                SwINS_On = 0, SwW_On = 0;
    juce::uint8 Summing_On = 0, Ins_Sum_n_Diff_On = 0;
    juce::uint8 Monitor_2TR_On = 0, Monitor_12_On = 0, Monitor_iMon_On = 0, Monitor_Main_Mix_On = 0;
    bool m_Smooth = false;
};
