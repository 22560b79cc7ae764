#pragma once

#include "units/Layouts.h"
#include "units/Outboard.h"

#include <array>
#include <cstddef>

// Drov compressor/limiter (model text "Drov/R"): five switches, seven stepped
// rotary switches and the continuous limiter fast attack. It has no legacy
// text line.
class CDrov : public Outboard
{
public:
    CDrov ();

    bool LoadXML (const juce::XmlElement* snapshot) override;
    bool LoadText (const juce::String& line) override; // always false
    void SaveXML (juce::XmlElement* unit) const override;
    bool fromXilinx (const RegisterImage& image) override; // always true
    bool isPowered (const RegisterImage& image) const override; // always true

    // Writes the settings payload the Drov editor sends at the start of a
    // recall: byte 1 cmdSettings, byte 2 the buffer's byte 2 plus 1 (the
    // sequence counter), bytes 3..6 and 8..13 zero, byte 7 0x70 with the five
    // switches. Bytes 0 and 14 onwards are left as they were.
    void setXilinx (juce::uint8* packet) const;
    template <std::size_t N> void setXilinx (std::array<juce::uint8, N>& packet) const
    {
        static_assert (N >= 14, "the Drov settings payload has 14 bytes");
        setXilinx (packet.data ());
    }

    // Image that decodes to this model (stepped positions placed inside their
    // windows); for simulated units and tests.
    void toRegisterImage (RegisterImage& image) const;

    // Control by the editor's index (orvane::layout::DrovControl), or null.
    juce::uint8* controlField (int control) noexcept;
    const juce::uint8* controlField (int control) const noexcept;
    juce::uint8 getControlValue (int control) const; // 0 for an unknown index

    // Whether a position is one of the control's (0..max position). A stored
    // model is brought into range at load; a consumer that indexes a table
    // with a position still checks it here.
    static bool isPositionInRange (int control, int value) noexcept;

    juce::uint8 Limit_Level = 0;
    juce::uint8 Limit_Recovery = 0;
    juce::uint8 Fast_Attack = 0;
    juce::uint8 Comp_Ratio = 0;
    juce::uint8 Comp_Threshold = 0;
    juce::uint8 Gain_Makeup = 0;
    juce::uint8 Comp_Recovery = 0;
    juce::uint8 Meter = 0;
    juce::uint8 Lim_Fast_Attack_In = 0;
    juce::uint8 Limitor_In = 0;
    juce::uint8 Compressor_In = 0;
    juce::uint8 Meter_In_In = 0;
    juce::uint8 Meter_Link_In = 0;
    bool m_Smooth = false;

    // Position of a stepped control for a byte: the first window holding it,
    // or -1 when it lies in none.
    static int stepPosition (int control, int byte) noexcept;
};
