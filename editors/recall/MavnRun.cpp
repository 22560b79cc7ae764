/*
 * Turns a Mavn model's fields into what the editor and panel show and send: limited fader levels,
 * lamp faces, direct-output faces and bit masks, the direct-output packet, and plans for a tick's
 * packets and faders. None of these functions keeps state between calls; only
 * writeDirectOutputPacket writes, into the caller's buffer.
 */
#include "editors/recall/MavnRun.h"

#include "link/Protocol.h"
#include "units/CMavn.h"

namespace mavn
{
Levels levelsOf (const CMavn& model) noexcept
{
    Levels out {};
    for (int k = 0; k < channelCount; ++k)
        out[(std::size_t)k] = limitLevel (model.channels[(std::size_t)k].Level);
    // The two main levels follow the sixteen channels, at fader indices 16 and 17.
    out[16] = limitLevel (model.MainMixL);
    out[17] = limitLevel (model.MainMixR);
    return out;
}

LampFace channelLamp (bool cutSoloIn, bool solo, bool cut, bool anySolo) noexcept
{
    if (cutSoloIn)
    {
        if (solo)
            return { lampAmber, overlayAmber };
        // With cut/solo mode in, the channel's own cut is ignored: cut set with no solo anywhere
        // still gives white.
        return anySolo ? LampFace { lampRed, overlayRed } : LampFace { lampWhite, overlayWhite };
    }
    return cut ? LampFace { lampRed, overlayRed } : LampFace { lampWhite, overlayWhite };
}

LampFace masterLamp (bool cutSoloIn) noexcept
{
    return cutSoloIn ? LampFace { lampAmber, overlayAmber } : LampFace { lampWhite, overlayWhite };
}

std::array<LampFace, lampCount> lampsOf (const CMavn& model) noexcept
{
    bool anySolo = false;
    // One soloed channel turns every other channel red in cut/solo mode, so solo is gathered over
    // all channels before any lamp is chosen.
    for (const auto& c : model.channels)
        anySolo = anySolo || c.Solo != 0;
    const bool in = model.CutSoloIn != 0;
    std::array<LampFace, lampCount> out {};
    for (int k = 0; k < channelCount; ++k)
    {
        const auto& c = model.channels[(std::size_t)k];
        out[(std::size_t)k] = channelLamp (in, c.Solo != 0, c.Cut != 0, anySolo);
    }
    out[16] = masterLamp (in);
    return out;
}

DirectOutFace directOutFace (bool postFader, bool postCut) noexcept
{
    const int cut = postCut ? switchRed : switchGrey;
    // The CUT face is worked out in both branches, but cutShown is true only post-fader, so a
    // pre-fader channel's CUT face is not shown.
    if (postFader)
        return { switchGrey, switchGreen, cut, true };
    return { switchRed, switchGrey, cut, false };
}

DirectOutMasks directOutMasksOf (const CMavn& model) noexcept
{
    DirectOutMasks m;
    for (int k = 0; k < channelCount; ++k)
    {
        const auto& c = model.channels[(std::size_t)k];
        // Bit k is channel k+1: channel 3 post-fader sets bit 2, giving 0x0004.
        if (c.Pfl != 0)
            m.postFader = (juce::uint16) (m.postFader | (1u << k));
        if (c.DO != 0)
            m.postCut = (juce::uint16) (m.postCut | (1u << k));
    }
    return m;
}

DirectOutMasks directOutMasksOf (const juce::uint8* postFader, const juce::uint8* postCut) noexcept
{
    DirectOutMasks m;
    for (int k = 0; k < channelCount; ++k)
    {
        if (postFader[k] != 0)
            m.postFader = (juce::uint16) (m.postFader | (1u << k));
        if (postCut[k] != 0)
            m.postCut = (juce::uint16) (m.postCut | (1u << k));
    }
    return m;
}

void writeDirectOutputPacket (unsigned char* packet, DirectOutMasks masks) noexcept
{
    packet[protocol::commandByte] = protocol::cmdControl;
    // The cast to unsigned char wraps the sequence, so 255 becomes 0.
    packet[protocol::sequenceByte] = (unsigned char)(packet[protocol::sequenceByte] + 1);
    protocol::fillDirectOutputs (packet, masks.postFader, masks.postCut);
}

PacketPlan packetsDue (bool running, bool cutSoloPending, bool directOutPending) noexcept
{
    PacketPlan plan;
    // Outside a run the plan is empty, so no pending flag is consumed.
    if (!running)
        return plan;
    if (cutSoloPending)
        plan.order[plan.count++] = Packet::cutSolo;
    if (directOutPending)
        plan.order[plan.count++] = Packet::directOut;
    return plan;
}

FaderPlan planFaders (const Levels& stored, const Levels& live, bool running, bool showFromStore) noexcept
{
    FaderPlan plan;
    for (std::size_t k = 0; k < (std::size_t)faderCount; ++k)
    {
        const int s = limitLevel (stored[k]), l = limitLevel (live[k]);
        auto& f = plan.faders[k];
        f.marker = s;
        if (running)
        {
            // Stored 120 against live 121 matches and hides the fader; live 118 shows it and
            // clears allMatch.
            const bool match = levelsMatch (s, l);
            f.cap = l;
            f.shown = !match;
            plan.allMatch = plan.allMatch && match;
        }
        else
        {
            // Outside a run allMatch stays true and the cap follows the chosen source.
            f.cap = showFromStore ? s : l;
            f.shown = true;
        }
    }
    return plan;
}
} // namespace mavn
