#include "editors/recall/ZundRun.h"

namespace zund
{
juce::String componentNameOf (int potIndex)
{
    return potIndex >= 0 && potIndex < potCount ? potRows[(size_t)potIndex].componentName : "";
}

juce::String legendFor (int potIndex) { return recall::legendOf (potPanel, potIndex); }

juce::uint8 potValue (const CZund& m, int i) noexcept
{
    if (i < 0 || i >= potCount)
        return 0;
    if (i < channelCount)
        return m.channels[(size_t)i].Pan;
    if (i < 2 * channelCount)
        return m.channels[(size_t)(i - channelCount)].Level;
    const juce::uint8 masters[masterPotCount]
        = { m.PotCue1_14, m.PotHP, m.Pot2TR, m.PotIMR, m.PotMix, m.PotWidth, m.PotMon };
    return masters[i - 2 * channelCount];
}

PotValues potValues (const CZund& model) noexcept
{
    PotValues v {};
    for (int i = 0; i < potCount; ++i)
        v[(size_t)i] = potValue (model, i);
    return v;
}

int faceOf (const CZund& m, int i, bool solo) noexcept
{
    auto on = [] (juce::uint8 flag) { return flag != 0; };
    auto yellowIf = [] (bool set) { return set ? faceYellow : faceGrey; };
    if (i < 0 || i >= comparedIndicators)
        return faceGrey;
    if (i < channelCount)
        return yellowIf (on (m.channels[(size_t)i].Cue));
    if (i < 2 * channelCount)
    {
        const auto& c = m.channels[(size_t)(i - channelCount)];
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
            if (!on (m.SwINS_On))
                return faceGrey;
            return on (m.Ins_Sum_n_Diff_On) ? faceRed : faceYellow;
        case 38:
            return yellowIf (on (m.SwW_On));
        default:
            return yellowIf (on (m.SwAltSpk_On));
    }
}

Faces facesOf (const CZund& model, bool solo) noexcept
{
    Faces f {};
    for (int i = 0; i < comparedIndicators; ++i)
        f[(size_t)i] = faceOf (model, i, solo);
    return f;
}

MonitorFlags monitorFlags (const CZund& m) noexcept
{
    return { m.Summing_On != 0, m.Monitor_2TR_On != 0, m.Monitor_12_On != 0, m.Monitor_iMon_On != 0 };
}

Comparison compare (const CZund& stored, const CZund& live, bool forced) noexcept
{
    Comparison c;
    for (int i = 0; i < potCount; ++i)
    {
        const bool off = !potMatches (potValue (stored, i), potValue (live, i));
        c.potShown[(size_t)i] = off;
        if (off && c.firstMismatch < 0)
            c.firstMismatch = i;
    }

    const bool solo = soloMode (live);
    c.liveFaces = facesOf (live, solo);
    const auto storedFaces = facesOf (stored, solo);
    for (int i = 0; i < comparedIndicators; ++i)
    {
        const bool differs = c.liveFaces[(size_t)i] != storedFaces[(size_t)i];
        c.indicatorShown[(size_t)i] = differs;
        if (differs)
            c.switchesMatch = false;
    }

    const auto s = monitorFlags (stored), l = monitorFlags (live);
    for (int i = 0; i < monitorLedCount; ++i)
    {
        const bool shown = forced || s[(size_t)i] != l[(size_t)i];
        c.ledShown[(size_t)i] = shown;
        if (shown)
            c.switchesMatch = false;
    }
    return c;
}
} // namespace zund
