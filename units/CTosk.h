#pragma once

#include "units/Outboard.h"

#include <array>
#include <cstddef>

// Tosk channel strip: input stage, filters, dynamics, four-band equaliser,
// insert, side-chain and meter routing, the order of the three processing
// blocks, and 22 potentiometers. Every field is saved under an XML attribute
// of its own (see SaveXML); m_SwNone and m_Smooth are not saved.
class CTosk : public Outboard
{
public:
    CTosk ();

    bool LoadXML (const juce::XmlElement* snapshot) override;
    bool LoadText (const juce::String& line) override;
    void SaveXML (juce::XmlElement* unit) const override;
    bool fromXilinx (const RegisterImage& image) override;
    bool isPowered (const RegisterImage& image) const override;

    // One potentiometer word: high byte, valid window 0x1600..0xECFF, value
    // clamped to 22..236 and blended with the old value when m_Smooth is set.
    // Stores the value whether or not the word was valid.
    bool validPotValue (juce::uint8& field, juce::uint16 word) const;

    // The potentiometer of knob index 0..21 (image word 8 + k); 255 otherwise.
    juce::uint8 getKnobValue (int knobIndex) const;

    // Writes the 19-byte settings packet (bytes 0 to 18, nothing beyond).
    void setXilinx (juce::uint8* packet) const;
    template <std::size_t N> void setXilinx (std::array<juce::uint8, N>& packet) const
    {
        static_assert (N >= 19, "the Tosk settings packet has 19 bytes");
        setXilinx (packet.data ());
    }

    // The register image that decodes to this model's switches, input,
    // order bytes and potentiometers (for simulated units and tests).
    void toRegisterImage (RegisterImage& image) const;

    // The order bytes index the router's table of processing blocks (0..5).
    // A live model holds whatever the unit reports; a stored one is mended at
    // load (tosk::mendOrderBytes).
    static bool isProcOrderInRange (int value) noexcept { return value >= 0 && value <= 5; }

    juce::uint8 Proc_Ord_1 = 0, Proc_Ord_2 = 0, Proc_Ord_3 = 0;
    juce::uint8 m_SwPad = 0;
    juce::uint8 m_Sw_48V = 0;
    juce::uint8 m_SwPhase = 0;
    juce::uint8 m_Filt2SC = 0;
    juce::uint8 m_SwLPFilter = 0;
    juce::uint8 m_SwHLPFilter = 0;
    juce::uint8 m_SwLine = 0, m_SwMic = 0, m_SwDI = 0, m_SwNone = 0;
    juce::uint8 m_SwExpander = 0;
    juce::uint8 m_SwHardKnee = 0;
    juce::uint8 m_SwThreshKey = 0;
    juce::uint8 m_SwThreshLink = 0;
    juce::uint8 m_SwFastRange = 0;
    juce::uint8 m_SwFastRatio = 0;
    juce::uint8 m_SwInvRelease = 0;
    juce::uint8 m_SwAutoRelease = 0;
    juce::uint8 m_SwLfGainShelf = 0;
    juce::uint8 m_SwHfGainShelf = 0;
    juce::uint8 m_SwLfHiQ = 0;
    juce::uint8 m_SwHfHiQ = 0;
    juce::uint8 m_SwDynamics = 0;
    juce::uint8 m_SwEQ = 0;
    juce::uint8 m_SwInsert = 0;
    juce::uint8 m_SwEqToSideChain = 0;
    juce::uint8 m_SwIpToMeter = 0;

    juce::uint8 IpGain = 22, HPF = 23, LPF = 24, GainMakeUp = 25, CompThreshold = 26, Ratio = 27, CompRelease = 28,
                Hyst = 29, GateThreshold = 30, Range = 31, GateRelease = 32, LFHz = 33, LFGain = 34, LMFHz = 35,
                LMGain = 36, LMQ = 37, HMFHz = 38, HMFGain = 39, HMQ = 40, HFHz = 41, HFGain = 42, Level = 43;

    bool m_Smooth = false;

    // Field of knob index 0..21, or null.
    juce::uint8* knobField (int knobIndex) noexcept;
    const juce::uint8* knobField (int knobIndex) const noexcept;
};
