/*
 * Reads a CPilo model's pots and switches into fixed tables, compares a stored model with a live
 * one for one recall tick, and copies one channel's settings onto the other. Pots come through
 * getKnobValue by knob index. Switches and the channel copy go through tables of member pointers,
 * so both channels share one indexing. compare builds both tables for each model and hands them to
 * the recall helpers, which fill the Comparison's shown arrays.
 */
#include "editors/recall/PiloRun.h"

namespace pilo
{
namespace
{
using Field = juce::uint8 CPilo::*;

// Per channel, in indicator order.
constexpr Field switchFields[2][7] = {
    { &CPilo::CH1_EQ_On, &CPilo::CH1_Hi_Pass_On, &CPilo::CH1_Lo_Pass_On, &CPilo::CH1_Lf_Q_On, &CPilo::CH1_LF_Shelf_On,
      &CPilo::CH1_Hf_Q_On, &CPilo::CH1_Hf_Shelf_On },
    { &CPilo::CH2_EQ_On, &CPilo::CH2_Hi_Pass_On, &CPilo::CH2_Lo_Pass_On, &CPilo::CH2_Lf_Q_On, &CPilo::CH2_LF_Shelf_On,
      &CPilo::CH2_Hf_Q_On, &CPilo::CH2_Hf_Shelf_On },
};

// Per channel, the pots by name (not by the order the model keeps them in).
constexpr Field potFields[2][potsPerChannel] = {
    { &CPilo::CH1_InputTrim, &CPilo::CH1_Hi_Pass, &CPilo::CH1_LoPass, &CPilo::CH1_LF_Hz, &CPilo::CH1_LF_Gain,
      &CPilo::CH1_LMF_Hz, &CPilo::CH1_LMF_Gain, &CPilo::CH1_LMF_Q, &CPilo::CH1_HMF_kHz_Q, &CPilo::CH1_HMF_kHz,
      &CPilo::CH1_HMF_kHz_Gain, &CPilo::CH1_HF_KHZ, &CPilo::CH1_HF_Gain },
    { &CPilo::CH2_InputTrim, &CPilo::CH2_Hi_Pass, &CPilo::CH2_LoPass, &CPilo::CH2_LF_Hz, &CPilo::CH2_LF_Gain,
      &CPilo::CH2_LMF_Hz, &CPilo::CH2_LMF_Gain, &CPilo::CH2_LMF_Q, &CPilo::CH2_HMF_kHz_Q, &CPilo::CH2_HMF_kHz,
      &CPilo::CH2_HMF_kHz_Gain, &CPilo::CH2_HF_KHZ, &CPilo::CH2_HF_Gain },
};
} // namespace

PotValues potValues (const CPilo& model) noexcept
{
    // tableOf calls the lambda for k = 0 up to potCount - 1, so entry k is getKnobValue (k).
    return recall::tableOf<juce::uint8, potCount> ([&model] (int k) { return model.getKnobValue (k); });
}

SwitchValues switchValues (const CPilo& model) noexcept
{
    SwitchValues v {};
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 7; ++i)
            v[(size_t)(7 * ch + i)] = model.*switchFields[ch][i] != 0;
    return v;
}

Comparison compare (const CPilo& stored, const CPilo& live, bool forced) noexcept
{
    Comparison c;
    // markMismatches fills potShown and returns the lowest pot off by more than one, or -1.
    c.firstMismatch = recall::markMismatches (potValues (stored), potValues (live), c.potShown);
    // When forced, every switch is marked and switchesMatch comes back false.
    c.switchesMatch = recall::markDifferences (switchValues (stored), switchValues (live), c.switchShown, forced);
    return c;
}

void copyChannel (CPilo& model, int from) noexcept
{
    if (from != 0 && from != 1)
        return;
    // from 0 gives to 1, and from 1 gives to 0.
    const int to = 1 - from;
    for (int i = 0; i < 7; ++i)
        model.*switchFields[to][i] = model.*switchFields[from][i];
    // potFields pairs the fields by name, so index i copies CH1_LF_Gain into CH2_LF_Gain whatever
    // the knob order.
    for (int i = 0; i < potsPerChannel; ++i)
        model.*potFields[to][i] = model.*potFields[from][i];
}
} // namespace pilo
