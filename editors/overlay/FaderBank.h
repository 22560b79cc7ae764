#pragma once

// The Mavn fader bank as the accelerated display draws it, as pure
// functions: the V2 Fader scale law, where a level puts a fader's sprites,
// and the quads of one frame (panel, target markers, caps, lamp faces). The
// renderer uploads what buildFaderBank builds; the tests check the numbers
// without a GL context, and the art generator draws the panel's slots from
// the same placement.

#include "editors/layout/AtlasLayout.h"
#include "editors/overlay/OverlayGeometry.h"

#include <array>

namespace overlay
{
constexpr int bankFaders = 18; // channels 1 to 16, main L, main R
constexpr int bankLamps = 17; // channels 1 to 16, the master

using atlas::capHeight;
using atlas::markerBelowTop;
using atlas::markerHeight;

/** What one fader-bank frame is drawn from (a snapshot of the fields). */
struct FaderBankFrame
{
    std::array<int, bankFaders> storedLevel {};
    std::array<int, bankFaders> unitLevel {};
    std::array<bool, bankFaders> capShown {};
    std::array<bool, bankFaders> markerShown {};
    std::array<int, bankLamps> lampFace {}; // 0 white, 1 amber, 2 red
    bool scaleLaw = true;
};

/** A level in tenths of a step as the fader's travel shows it: 10 n, or,
    with the V2 Fader law, 10 n bent through the law's points and held to
    0..2140. */
float scaledTenths (int level, bool scaleLaw) noexcept;

/** The top of a cap sprite for a level, in normalised device coordinates
    (-0.54 at level 0, 0.6049 at level 214). */
float levelTop (int level, bool scaleLaw) noexcept;

/** Horizontal offset of fader k's group (channels in fours, then the mains). */
float faderGroupOffset (int k) noexcept;

/** Horizontal offset of lamp i's group (channels in fours, then the master). */
float lampGroupOffset (int i) noexcept;

// The quads of fader k (0..17) and lamp i (0..16).
BufferEntriesNoneRotating panelQuad () noexcept;
BufferEntriesNoneRotating markerQuad (int k, int level, bool scaleLaw) noexcept;
BufferEntriesNoneRotating capQuad (int k, int level, bool scaleLaw) noexcept;
BufferEntriesNoneRotating lampQuad (int i, int face) noexcept;

/** Builds a whole frame, appending: the panel, the shown markers, the shown
    caps, then the seventeen lamps (so caps cover markers and lamps lie on
    top). A face outside 0..2 is drawn white. */
void buildFaderBank (const FaderBankFrame& frame, std::vector<Vertex>& vertices, std::vector<Indexes>& indices);
} // namespace overlay
