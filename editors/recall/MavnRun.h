#pragma once

// The Mavn editor's and the direct-output panel's decisions, as plain code:
// how levels are limited and compared, what a lamp or a direct-output
// indicator shows, which armed packets a tick sends and in which order, what
// each fader shows in and outside a run, and the direct-output packet. The
// editor and the panel only show what these say.

#include <array>
#include <juce_core/juce_core.h>

class CMavn;

namespace mavn
{
constexpr int channelCount = 16;
constexpr int faderCount = 18; // channels 1 to 16, main L, main R
constexpr int lampCount = 17; // channels 1 to 16, the master

/** The highest level a fader shows or compares; store files may hold more. */
constexpr int maxLevel = 214;

constexpr int limitLevel (int level) noexcept { return level > maxLevel ? maxLevel : (level < 0 ? 0 : level); }

/** Two levels match when, limited, they are at most one step apart. */
constexpr bool levelsMatch (int stored, int live) noexcept
{
    const int d = limitLevel (stored) - limitLevel (live);
    return d >= -1 && d <= 1;
}

using Levels = std::array<int, faderCount>;

/** The eighteen levels of a model, limited, by fader index. */
Levels levelsOf (const CMavn& model) noexcept;

// ---- Lamps (the cut/solo indicators and the master) ----------------------------

/** Faces of the lamp looks (displayState) and of the overlay (indicatorFace). */
constexpr int lampWhite = 0, lampAmber = 2, lampRed = 5;
constexpr int overlayWhite = 0, overlayAmber = 1, overlayRed = 2;

struct LampFace
{
    int displayState;
    int overlayFace;
    bool operator== (const LampFace& o) const noexcept
    {
        return displayState == o.displayState && overlayFace == o.overlayFace;
    }
};

/** A channel's lamp: with cut/solo mode in, solo (amber), or red while some
    other channel is soloed; with it out, the channel's cut (red). */
LampFace channelLamp (bool cutSoloIn, bool solo, bool cut, bool anySolo) noexcept;

/** The master lamp shows the cut/solo mode. */
LampFace masterLamp (bool cutSoloIn) noexcept;

/** The seventeen lamps of a model (channels 1 to 16, then the master). */
std::array<LampFace, lampCount> lampsOf (const CMavn& model) noexcept;

// ---- Direct outputs ---------------------------------------------------------------

/** Faces of the small switch look. */
constexpr int switchGrey = 0, switchGreen = 4, switchRed = 5;

/** PRE, POST and CUT of one channel: pre-fader lights PRE red; post-fader
    lights POST green and shows CUT, red when the output is also post-cut. */
struct DirectOutFace
{
    int pre, post, cut;
    bool cutShown;
    bool operator== (const DirectOutFace& o) const noexcept
    {
        return pre == o.pre && post == o.post && cut == o.cut && cutShown == o.cutShown;
    }
};
DirectOutFace directOutFace (bool postFader, bool postCut) noexcept;

/** The direct-output settings of sixteen channels as two masks, channel 1
    in bit 0: post-fader (`Pfl`) and post-cut (`DO`). */
struct DirectOutMasks
{
    juce::uint16 postFader = 0;
    juce::uint16 postCut = 0;
};
DirectOutMasks directOutMasksOf (const CMavn& model) noexcept;
DirectOutMasks directOutMasksOf (const juce::uint8* postFader, const juce::uint8* postCut) noexcept;

/** Writes bytes 1 to 13 of a directOutputPacket, incrementing the sequence
    byte 2; byte 0 and the bytes from 14 on are left as they are. */
void writeDirectOutputPacket (unsigned char* packet, DirectOutMasks masks) noexcept;

// ---- The update tick --------------------------------------------------------------

/** The armed packets a tick sends, in order, and which flags it consumes. */
enum class Packet
{
    cutSolo,
    directOut
};

struct PacketPlan
{
    int count = 0;
    Packet order[2] {};
};

/** Only a running recall sends; the cut/solo packet goes before the
    direct-output packet. Each packet sent consumes its flag. */
PacketPlan packetsDue (bool running, bool cutSoloPending, bool directOutPending) noexcept;

/** The cut/solo recall is armed only when no Zund of the same role would
    fight over the cut and solo state; direct outputs are always armed. */
constexpr bool cutSoloArmed (bool zundOfSameRole) noexcept { return !zundOfSameRole; }

/** What a fader shows in one tick. */
struct FaderView
{
    int marker; // the stored level (limited)
    int cap; // the level the cap shows (limited)
    bool shown; // the fader (marker and cap) is drawn
};

struct FaderPlan
{
    std::array<FaderView, faderCount> faders {};
    bool allMatch = true; // every fader matches (runs only)
};

/** In a run each fader shows stored against live and is hidden once it
    matches; outside a run every fader is shown, its cap at the stored level
    (From Store) or the live one (From Unit). */
FaderPlan planFaders (const Levels& stored, const Levels& live, bool running, bool showFromStore) noexcept;
} // namespace mavn
