/*
 * Turns a CZund model into the tables one recall tick compares: pot values (pans, then levels,
 * then masters), indicator faces, and the monitor LED flags. compare reads the live model's
 * cut/solo selector once and uses it for the faces of both models. A stored model is therefore
 * always judged in the live mode. Pot mismatches, face differences and LED differences then fill
 * the Comparison.
 */
#include "editors/recall/ZundRun.h"

namespace zund
{
juce::String componentNameOf (int potIndex)
{
    // An index out of range gives an empty name instead of indexing potRows.
    return potIndex >= 0 && potIndex < potCount ? potRows[(size_t)potIndex].componentName : "";
}

juce::String legendFor (int potIndex) { return recall::legendOf (potPanel, potIndex); }

juce::uint8 potValue (const CZund& m, int i) noexcept
{
    if (i < 0 || i >= potCount)
        return 0;
    if (i < channelCount)
        return m.channels[(size_t)i].Pan;
    // The second block of channelCount indexes reads levels: with 16 channels, index 20 reads
    // channel index 4's Level.
    if (i < 2 * channelCount)
        return m.channels[(size_t)(i - channelCount)].Level;
    // Masters follow both channel blocks in this order: with 16 channels, index 32 is PotCue1_14
    // and index 34 is Pot2TR.
    const juce::uint8 masters[masterPotCount]
        = { m.PotCue1_14, m.PotHP, m.Pot2TR, m.PotIMR, m.PotMix, m.PotWidth, m.PotMon };
    return masters[i - 2 * channelCount];
}

PotValues potValues (const CZund& model) noexcept
{
    return recall::tableOf<juce::uint8, potCount> ([&model] (int i) { return potValue (model, i); });
}

int faceOf (const CZund& m, int i, bool solo) noexcept
{
    auto on = [] (juce::uint8 flag) { return flag != 0; };
    auto yellowIf = [] (bool set) { return set ? faceYellow : faceGrey; };
    // Indexes outside the compared indicators show grey.
    if (i < 0 || i >= comparedIndicators)
        return faceGrey;
    if (i < channelCount)
        return yellowIf (on (m.channels[(size_t)i].Cue));
    if (i < 2 * channelCount)
    {
        const auto& c = m.channels[(size_t)(i - channelCount)];
        // The mode picks which byte decides the face: Solo shows yellow, while Cut shows red.
        if (solo)
            return yellowIf (on (c.Solo));
        return on (c.Cut) ? faceRed : faceGrey;
    }
    switch (i)
    {
        case 32:
            return yellowIf (on (m.Sw2TRtoCUE_On));
        case 33:
            return yellowIf (on (m.SwCutSolo_On));
        case 34:
            return yellowIf (on (m.SwHPMon_On));
        case 35:
            return yellowIf (on (m.Sw2TRMix_On));
        case 36:
            return yellowIf (on (m.SwINSMix_On));
        case 37:
            // Indicator 37 has three faces: grey while the insert is off, red with
            // sum-and-difference on, and yellow otherwise.
            if (!on (m.SwINS_On))
                return faceGrey;
            return on (m.Ins_Sum_n_Diff_On) ? faceRed : faceYellow;
        case 38:
            return yellowIf (on (m.SwW_On));
        // Every index not handled above lands here; with indicators 0..39, that is only 39.
        default:
            return yellowIf (on (m.SwAltSpk_On));
    }
}

Faces facesOf (const CZund& model, bool solo) noexcept
{
    return recall::tableOf<int, comparedIndicators> ([&] (int i) { return faceOf (model, i, solo); });
}

MonitorFlags monitorFlags (const CZund& m) noexcept
{
    // Each flag is lit when its byte is non-zero.
    return { m.Summing_On != 0, m.Monitor_2TR_On != 0, m.Monitor_12_On != 0, m.Monitor_iMon_On != 0 };
}

Comparison compare (const CZund& stored, const CZund& live, bool forced) noexcept
{
    Comparison c;
    c.firstMismatch = recall::markMismatches (potValues (stored), potValues (live), c.potShown);
    // Both sides in the live model's cut/solo mode.
    const bool solo = soloMode (live);
    c.liveFaces = facesOf (live, solo);
    // Faces are never forced, so the first tick's forcing works only through the LEDs: every
    // ledShown entry is set, ledsMatch is false, and switchesMatch is false.
    const bool facesMatch = recall::markDifferences (facesOf (stored, solo), c.liveFaces, c.indicatorShown, false);
    const bool ledsMatch = recall::markDifferences (monitorFlags (stored), monitorFlags (live), c.ledShown, forced);
    c.switchesMatch = facesMatch && ledsMatch;
    return c;
}
} // namespace zund
