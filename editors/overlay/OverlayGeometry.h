#pragma once

// How the accelerated display turns its fields into quads, as pure
// functions: the angle of a turning layer, the corners of every big-knob
// layer and the axis-aligned quads. The renderer uploads what these build;
// the tests check them without a GL context.

#include "editors/layout/Pots.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace overlay
{
/** One vertex: position in normalised device coordinates (-1..1 across the
    overlay, y upward) and texture coordinates in the atlas; 16 bytes. */
struct Vertex
{
    float x, y, u, v;
};
static_assert (sizeof (Vertex) == 16, "the vertex buffer is a packed array of four floats");

/** The two triangles of one quad. */
struct Indexes
{
    std::uint32_t i[6];
};

/** One axis-aligned quad. */
struct BufferEntriesNoneRotating
{
    float left, right, top, bottom;
    float uLeft, uRight, vTop, vBottom;
};

/** Appends one quad: four vertices (top-left, top-right, bottom-right,
    bottom-left) and the index record n, n+1, n+2, n, n+2, n+3 with n the
    first new vertex. */
void commitQuad (const BufferEntriesNoneRotating& q, std::vector<Vertex>& vertices, std::vector<Indexes>& indices);

/** What one big-knob frame is drawn from (a snapshot of the fields). */
struct KnobFrame
{
    int style = 3; // 1 grey pointer knob, 2 blue, 3 red, 4 grey round pot
    int storedValue = 50;
    int liveValue = 50;
    int rangeMin = 0, rangeMax = 100;
    // Until an editor sets them, the round pots' angles.
    int angleMin = editorlayout::roundPotSweep.angleMin, angleMax = editorlayout::roundPotSweep.angleMax;
    float width = 1.0f, height = 1.0f; // the overlay's size in pixels
};

/** The angle θ in degrees of a turning layer at `value` (45 is upright; a
    layer is turned clockwise by θ - 45). Nothing for an empty range. */
std::optional<float> turningAngle (int value, int rangeMin, int rangeMax, int angleMin, int angleMax) noexcept;

/** The angle of a fixed layer. */
constexpr float uprightAngle = 45.0f;

/** Builds the big knob's layers into the lists (appending). Returns false,
    and appends nothing, for a style outside 1..4 or an empty value range. */
bool buildBigKnob (const KnobFrame& frame, std::vector<Vertex>& vertices, std::vector<Indexes>& indices);

/** The number of layers of a style (6 for style 1, 4 for styles 2 to 4, 0
    otherwise). */
int layerCount (int style) noexcept;
} // namespace overlay
