/*
 * Places the fader bank's sprites as screen quads in normalised device coordinates and appends one
 * frame of them to vertex and index lists. A level is bent through a piecewise-linear law (or left
 * straight) in scaledTenths, and levelTop turns it into a height on screen. The group offsets add
 * gaps between channels in fours and before the mains or master. The quad builders combine pitch,
 * offset and size, and buildFaderBank commits them in drawing order.
 */
#include "editors/overlay/FaderBank.h"

#include "editors/layout/AtlasLayout.h"

namespace overlay
{
namespace
{
// The V2 Fader law: (input, output) in tenths of a level step.
constexpr float lawPoints[][2]
    = { { 0.0f, 0.0f },      { 100.0f, 230.0f },   { 360.0f, 450.0f },   { 690.0f, 790.0f },
        { 980.0f, 1090.0f }, { 1410.0f, 1470.0f }, { 1730.0f, 1730.0f }, { 2140.0f, 2140.0f } };
constexpr float lawTop = 2140.0f;

constexpr float pitch = 0.0829f; // from one fader (or lamp) to the next
constexpr float capLeft = -0.861f, capWidth = 0.15f;
constexpr float markerLeft = -0.8475f, markerWidth = 0.075f;
constexpr float lampLeft = -0.84f, lampWidth = 0.105f, lampTop = 0.8f, lampBottom = 0.51f;
constexpr float levelBottom = -0.54f, levelScale = 0.00535f;

BufferEntriesNoneRotating quad (float left, float right, float top, float bottom, const atlas::UvRect& uv) noexcept
{
    // Both u values go in as u0, u1, while the v values go in as v1, v0.
    return { left, right, top, bottom, uv.u0, uv.u1, uv.v1, uv.v0 };
}
} // namespace

float scaledTenths (int level, bool scaleLaw) noexcept
{
    // Without the law the result is not clamped: level 300 gives 3000.
    const float x = 10.0f * (float)level;
    if (!scaleLaw)
        return x;
    // Levels above 214 are held at the top, and levels below 1 are held at 0.
    if (x > lawTop)
        return lawTop;
    if (level < 1)
        return 0.0f;
    // Within the segment (lower, upper] that holds x.
    for (std::size_t i = 1; i < std::size (lawPoints); ++i)
        if (x <= lawPoints[i][0])
        {
            const float x0 = lawPoints[i - 1][0], y0 = lawPoints[i - 1][1];
            const float x1 = lawPoints[i][0], y1 = lawPoints[i][1];
            // Linear between the segment's end points: level 50 gives x = 500 in (360, 690], so
            // 450 + 140 × 340 / 330 ≈ 594.24.
            return y0 + (x - x0) * (y1 - y0) / (x1 - x0);
        }
    return lawTop;
}

float levelTop (int level, bool scaleLaw) noexcept
{
    // Tenths back to steps, then scaled up from the level-0 line: level 50 with the law gives
    // 59.424 × 0.00535 − 0.54 ≈ −0.2221.
    return scaledTenths (level, scaleLaw) / 10.0f * levelScale + levelBottom;
}

float faderGroupOffset (int k) noexcept
{
    constexpr float channels[] = { 0.0f, 0.011f, 0.024f, 0.036f };
    // Faders 0..15 take their group's gap (k / 4 gives 0..3). Fader 16 takes 0.187, and 17 or any
    // other index takes 0.238. For example, fader 5 gives a cap left of 0.4145 + 0.011 − 0.861 =
    // −0.4355.
    if (k >= 0 && k < 16)
        return channels[k / 4];
    return k == 16 ? 0.187f : 0.238f;
}

float lampGroupOffset (int i) noexcept
{
    constexpr float channels[] = { 0.0f, 0.011f, 0.024f, 0.036f };
    if (i >= 0 && i < 16)
        return channels[i / 4];
    // Lamp 16, and any index outside 0..15, takes the master's gap.
    return 0.046f;
}

BufferEntriesNoneRotating panelQuad () noexcept { return quad (-1.0f, 1.0f, 1.0f, -1.0f, atlas::faderPanel); }

BufferEntriesNoneRotating markerQuad (int k, int level, bool scaleLaw) noexcept
{
    const float left = pitch * (float)k + faderGroupOffset (k) + markerLeft;
    // The marker hangs markerBelowTop under where a cap at the same level would start.
    const float top = levelTop (level, scaleLaw) - markerBelowTop;
    return quad (left, left + markerWidth, top, top - markerHeight, atlas::targetMarker);
}

BufferEntriesNoneRotating capQuad (int k, int level, bool scaleLaw) noexcept
{
    const float left = pitch * (float)k + faderGroupOffset (k) + capLeft;
    const float top = levelTop (level, scaleLaw);
    // Indexes below 16 (negatives included) show a channel cap; the others show a main cap.
    return quad (left, left + capWidth, top, top - capHeight, k < 16 ? atlas::channelCap : atlas::mainCap);
}

BufferEntriesNoneRotating lampQuad (int i, int face) noexcept
{
    const float left = pitch * (float)i + lampGroupOffset (i) + lampLeft;
    // A face outside 0..2 falls back to face 0.
    const int f = face >= 0 && face <= 2 ? face : 0;
    return quad (left, left + lampWidth, lampTop, lampBottom, atlas::indicatorFaces[f]);
}

void buildFaderBank (const FaderBankFrame& f, std::vector<Vertex>& vertices, std::vector<Indexes>& indices)
{
    // Later quads are drawn over earlier ones, so the panel goes first as the background for
    // everything else.
    commitQuad (panelQuad (), vertices, indices);
    for (int k = 0; k < bankFaders; ++k)
        if (f.markerShown[(std::size_t)k])
            commitQuad (markerQuad (k, f.storedLevel[(std::size_t)k], f.scaleLaw), vertices, indices);
    for (int k = 0; k < bankFaders; ++k)
        if (f.capShown[(std::size_t)k])
            commitQuad (capQuad (k, f.unitLevel[(std::size_t)k], f.scaleLaw), vertices, indices);
    for (int i = 0; i < bankLamps; ++i)
        commitQuad (lampQuad (i, f.lampFace[(std::size_t)i]), vertices, indices);
}
} // namespace overlay
