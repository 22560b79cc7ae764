#pragma once

#include "units/Outboard.h"

#include <array>
#include <cstddef>

// Pilo two-channel equaliser: per channel seven switches and thirteen
// potentiometers. Every field but m_Smooth is saved under an XML attribute of
// its own name.
class CPilo : public Outboard
{
public:
    CPilo ();

    bool LoadXML (const juce::XmlElement* snapshot) override;
    bool LoadText (const juce::String& line) override;
    void SaveXML (juce::XmlElement* unit) const override;
    bool fromXilinx (const RegisterImage& image) override;
    bool isPowered (const RegisterImage& image) const override; // always true

    // One potentiometer word: low byte (the high byte is ignored), valid when
    // 22..236, clamped to that range and blended when m_Smooth is set.
    bool validPotValue (juce::uint8& field, juce::uint16 word) const;

    // Potentiometer of knob index 0..25 (image word 3 + k); 0 otherwise.
    juce::uint8 getKnobValue (int knobIndex) const;
    juce::uint8* knobField (int knobIndex) noexcept;
    const juce::uint8* knobField (int knobIndex) const noexcept;

    // Writes the settings payload the Pilo editor sends at the start and end
    // of a recall: byte 1 cmdSettings, byte 2 the buffer's byte 2 plus 1 (the
    // sequence counter), bytes 3..5 and 8..13 zero, bytes 6 and 7 the channel
    // switch bytes. Bytes 0 and 14 onwards are left as they were.
    void setXilinx (juce::uint8* packet) const;
    template <std::size_t N> void setXilinx (std::array<juce::uint8, N>& packet) const
    {
        static_assert (N >= 14, "the Pilo settings payload has 14 bytes");
        setXilinx (packet.data ());
    }

    // Image that decodes to this model; for simulated units and tests.
    void toRegisterImage (RegisterImage& image) const;

    juce::uint8 CH1_EQ_On = 0, CH1_Hi_Pass_On = 0, CH1_Lo_Pass_On = 0, CH1_Lf_Q_On = 0, CH1_LF_Shelf_On = 0,
                CH1_Hf_Q_On = 0, CH1_Hf_Shelf_On = 0;
    juce::uint8 CH2_EQ_On = 0, CH2_Hi_Pass_On = 0, CH2_Lo_Pass_On = 0, CH2_Lf_Q_On = 0, CH2_LF_Shelf_On = 0,
                CH2_Hf_Q_On = 0, CH2_Hf_Shelf_On = 0;
    juce::uint8 CH1_InputTrim = 0, CH1_Hi_Pass = 0, CH1_LoPass = 0, CH1_LF_Hz = 0, CH1_LF_Gain = 0, CH1_LMF_Hz = 0,
                CH1_LMF_Gain = 0, CH1_LMF_Q = 0, CH1_HMF_kHz_Q = 0, CH1_HMF_kHz = 0, CH1_HMF_kHz_Gain = 0,
                CH1_HF_KHZ = 0, CH1_HF_Gain = 0;
    juce::uint8 CH2_InputTrim = 0, CH2_LoPass = 0, CH2_Hi_Pass = 0, CH2_LF_Hz = 0, CH2_LF_Gain = 0, CH2_LMF_Hz = 0,
                CH2_LMF_Gain = 0, CH2_LMF_Q = 0, CH2_HMF_kHz_Q = 0, CH2_HMF_kHz = 0, CH2_HMF_kHz_Gain = 0,
                CH2_HF_KHZ = 0, CH2_HF_Gain = 0;
    bool m_Smooth = false;
};
