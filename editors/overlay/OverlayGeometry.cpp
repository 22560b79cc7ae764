/*
 * Builds the vertex and index lists that the display uploads. Axis-aligned quads are copied corner
 * by corner. The big knob is one square quad per layer, turned about the centre by that layer's
 * angle, with its y scaled by the aspect ratio so it stays square in pixels. Every quad adds four
 * vertices and one record of two triangles that share the diagonal from its first vertex to its
 * third.
 */
#include "editors/overlay/OverlayGeometry.h"

#include "editors/layout/AtlasLayout.h"

#include <cmath>

namespace overlay
{
namespace
{
constexpr float halfSide = 1.4f; // half the diagonal scale of a layer's quad
constexpr float skirtShift = 0.05f;

void appendIndexes (std::vector<Vertex>& vertices, std::vector<Indexes>& indices)
{
    // n is the first of the four vertices just pushed, so callers must push exactly four vertices
    // before calling.
    const auto n = static_cast<std::uint32_t> (vertices.size () - 4);
    indices.push_back ({ { n, n + 1, n + 2, n, n + 2, n + 3 } });
}

// Style 1 takes its layers from the pointer-knob table by index. Styles 2 to 4 share the shadow,
// shade and target layers and differ only in body, roundPotBodies[style - 2]. Callers keep i below
// layerCount(style).
const atlas::KnobLayer& layerOf (int style, int i)
{
    if (style == 1)
        return atlas::pointerKnobLayers[i];
    switch (i)
    {
        case 0:
            return atlas::roundPotShadow;
        case 1:
            return atlas::roundPotBodies[style - 2];
        case 2:
            return atlas::roundPotShade;
        default:
            return atlas::roundPotTarget;
    }
}
} // namespace

void commitQuad (const BufferEntriesNoneRotating& q, std::vector<Vertex>& vertices, std::vector<Indexes>& indices)
{
    vertices.push_back ({ q.left, q.top, q.uLeft, q.vTop });
    vertices.push_back ({ q.right, q.top, q.uRight, q.vTop });
    vertices.push_back ({ q.right, q.bottom, q.uRight, q.vBottom });
    vertices.push_back ({ q.left, q.bottom, q.uLeft, q.vBottom });
    appendIndexes (vertices, indices);
}

std::optional<float> turningAngle (int value, int rangeMin, int rangeMax, int angleMin, int angleMax) noexcept
{
    if (rangeMax == rangeMin)
        return std::nullopt;
    // Linear from angleMin at rangeMin to angleMax at rangeMax, shifted by -135. With range
    // 0..100, angles 45..315 and value 50: 50 * 270 / 100 + 45 - 135 = 45, upright.
    return static_cast<float> (value - rangeMin) * static_cast<float> (angleMax - angleMin)
        / static_cast<float> (rangeMax - rangeMin)
        + static_cast<float> (angleMin) - 135.0f;
}

int layerCount (int style) noexcept
{
    if (style == 1)
        return 6;
    if (style >= 2 && style <= 4)
        return 4;
    return 0;
}

bool buildBigKnob (const KnobFrame& f, std::vector<Vertex>& vertices, std::vector<Indexes>& indices)
{
    const int layers = layerCount (f.style);
    if (layers == 0 || f.height <= 0.0f)
        return false;
    const auto liveAngle = turningAngle (f.liveValue, f.rangeMin, f.rangeMax, f.angleMin, f.angleMax);
    const auto storedAngle = turningAngle (f.storedValue, f.rangeMin, f.rangeMax, f.angleMin, f.angleMax);
    if (!liveAngle || !storedAngle)
        return false;

    // a scales y by width/height so a layer stays square in pixels: a 200 by 100 overlay gives a =
    // 2.8.
    const float a = halfSide * f.width / f.height;
    for (int i = 0; i < layers; ++i)
    {
        const auto& layer = layerOf (f.style, i);
        float theta = uprightAngle;
        if (layer.turn == atlas::Turn::live)
            theta = *liveAngle;
        else if (layer.turn == atlas::Turn::stored)
            theta = *storedAngle;

        float cx = 0.0f, cy = 0.0f;
        // The second layer of style 1 sits off centre, right by skirtShift of the half-width and
        // down by the same fraction of a.
        if (f.style == 1 && i == 1)
        {
            cx = skirtShift * halfSide;
            cy = -skirtShift * a;
        }

        const float r = theta * 3.14159265358979f / 180.0f;
        const float c = std::cos (r), s = std::sin (r);
        const float u = layer.u, v = layer.v, d = atlas::cell;
        // The corners are (-h·c, a·s), (h·s, a·c), (h·c, -a·s) and (-h·s, -a·c). At θ = 45, c = s
        // ≈ 0.707, giving top-left, top-right, bottom-right and bottom-left of an upright square
        // with half-side about 0.99. The top corners take v + d because the texture rows run
        // bottom first.
        vertices.push_back ({ cx - halfSide * c, cy + a * s, u, v + d });
        vertices.push_back ({ cx + halfSide * s, cy + a * c, u + d, v + d });
        vertices.push_back ({ cx + halfSide * c, cy - a * s, u + d, v });
        vertices.push_back ({ cx - halfSide * s, cy - a * c, u, v });
        appendIndexes (vertices, indices);
    }
    return true;
}
} // namespace overlay
