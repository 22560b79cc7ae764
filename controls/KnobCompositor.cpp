#include "controls/KnobCompositor.h"

#include <cmath>
#include <cstdint>

namespace orvane::knobs::compose
{
namespace
{
constexpr std::uint32_t lowBytes = 0x00ff00ffu;

/** a + (b - a) * f / 256 on all four channels, f from 0 to 256. */
inline std::uint32_t mix (std::uint32_t a, std::uint32_t b, std::uint32_t f)
{
    const std::uint32_t g = 256u - f;
    const std::uint32_t rb = (((a & lowBytes) * g + (b & lowBytes) * f) >> 8) & lowBytes;
    const std::uint32_t ag = (((a >> 8) & lowBytes) * g + ((b >> 8) & lowBytes) * f) & ~lowBytes;
    return rb | ag;
}

/** Premultiplied src over dst, rounded like the framework's own blending. */
inline std::uint32_t over (std::uint32_t src, std::uint32_t dst)
{
    const std::uint32_t k = 256u - (src >> 24);
    const std::uint32_t rb = (((dst & lowBytes) * k) >> 8) & lowBytes;
    const std::uint32_t ag = (((dst >> 8) & lowBytes) * k) & ~lowBytes;
    return src + (rb | ag);
}

constexpr float fixedOne = 65536.0f;

/** Where a part's sampling lands for one frame row: the part coordinate
    of the row's first pixel centre and its step per pixel, 16.16 fixed. */
struct RowWalk
{
    std::int32_t u, v, du, dv;
};

RowWalk walkFor (juce::Point<int> origin, const Rotation& t, int x, int y)
{
    // The inverse turn takes a frame pixel centre back into the picture; the
    // part's pixel centres lie at half-pixel offsets from its origin.
    const float fx = (float)x + 0.5f - t.px, fy = (float)y + 0.5f - t.py;
    const float u = t.c * fx + t.s * fy + t.px - (float)origin.x - 0.5f;
    const float v = -t.s * fx + t.c * fy + t.py - (float)origin.y - 0.5f;
    return { (std::int32_t)std::lround (u * fixedOne), (std::int32_t)std::lround (v * fixedOne),
             (std::int32_t)std::lround (t.c * fixedOne), (std::int32_t)std::lround (-t.s * fixedOne) };
}

/** Calls write (x, sample) for each pixel of the row where the turned part
    has something to draw. */
template <typename Write>
inline void walkRow (const juce::Image::BitmapData& src, RowWalk w, int x0, int x1, Write&& write)
{
    const auto maxU = (unsigned)(src.width - 1), maxV = (unsigned)(src.height - 1);
    const auto stride = (size_t)src.lineStride;
    const juce::uint8* base = src.data;
    for (int x = x0; x < x1; ++x, w.u += w.du, w.v += w.dv)
    {
        const int iu = w.u >> 16, iv = w.v >> 16;
        if ((unsigned)iu >= maxU || (unsigned)iv >= maxV)
            continue;
        const auto* r0 = reinterpret_cast<const std::uint32_t*> (base + (size_t)iv * stride) + iu;
        const auto* r1 = reinterpret_cast<const std::uint32_t*> (base + (size_t)(iv + 1) * stride) + iu;
        const std::uint32_t p00 = r0[0], p01 = r0[1], p10 = r1[0], p11 = r1[1];
        if ((p00 | p01 | p10 | p11) == 0)
            continue;
        const auto fu = (std::uint32_t)((w.u >> 8) & 255), fv = (std::uint32_t)((w.v >> 8) & 255);
        write (x, mix (mix (p00, p01, fu), mix (p10, p11, fu), fv));
    }
}

template <typename Write>
void turnInto (juce::Image& frame, const juce::Image& part, juce::Point<int> origin, const Rotation& turn,
               Write&& write)
{
    const juce::Image::BitmapData src (part, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData dst (frame, juce::Image::BitmapData::readWrite);
    const auto bounds = frame.getBounds ();
    const auto rows = rowsTouched (origin, part.getBounds (), turn, bounds);
    for (int y = rows.getStart (); y < rows.getEnd (); ++y)
    {
        const auto columns = columnsTouched (origin, part.getBounds (), turn, y, bounds);
        if (columns.isEmpty ())
            continue;
        auto* line = reinterpret_cast<std::uint32_t*> (dst.getLinePointer (y));
        walkRow (src, walkFor (origin, turn, columns.getStart (), y), columns.getStart (), columns.getEnd (),
                 [&] (int x, std::uint32_t sample) { write (line, x, y, sample); });
    }
}

/** The frame x in [lo, hi] where a + k x lies within [from, to]. */
juce::Range<float> solve (float a, float k, float from, float to)
{
    constexpr float huge = 1.0e7f;
    if (std::abs (k) < 1.0e-6f)
        return a >= from && a <= to ? juce::Range<float> (-huge, huge) : juce::Range<float> ();
    const float x0 = (from - a) / k, x1 = (to - a) / k;
    return { juce::jmin (x0, x1), juce::jmax (x0, x1) };
}
} // namespace

bool canTurn (const juce::Image& part)
{
    if (!part.isValid () || part.getFormat () != juce::Image::ARGB || part.getWidth () < 3 || part.getHeight () < 3)
        return false;
    const juce::Image::BitmapData data (part, juce::Image::BitmapData::readOnly);
    auto clear = [&data] (int x, int y)
    { return *reinterpret_cast<const std::uint32_t*> (data.getPixelPointer (x, y)) == 0; };
    for (int x = 0; x < data.width; ++x)
        if (!clear (x, 0) || !clear (x, data.height - 1))
            return false;
    for (int y = 0; y < data.height; ++y)
        if (!clear (0, y) || !clear (data.width - 1, y))
            return false;
    return true;
}

juce::Range<int> rowsTouched (juce::Point<int> partOrigin, juce::Rectangle<int> partSize, const Rotation& t,
                              juce::Rectangle<int> frame)
{
    const auto whole = partSize.toFloat () + partOrigin.toFloat ();
    const auto forward = juce::AffineTransform (t.c, -t.s, t.px - t.c * t.px + t.s * t.py, t.s, t.c,
                                                t.py - t.s * t.px - t.c * t.py);
    const auto turned = whole.transformedBy (forward);
    const int top = juce::jmax (frame.getY (), (int)std::floor (turned.getY ()) - 1);
    const int bottom = juce::jmin (frame.getBottom (), (int)std::ceil (turned.getBottom ()) + 1);
    return { top, juce::jmax (top, bottom) };
}

juce::Range<int> columnsTouched (juce::Point<int> partOrigin, juce::Rectangle<int> partSize, const Rotation& t,
                                 int y, juce::Rectangle<int> frame)
{
    // The sampling coordinate along the row is linear in x; keep x where both
    // stay within the part (with a pixel to spare either side).
    const float fy = (float)y + 0.5f - t.py;
    const float au = t.c * (0.5f - t.px) + t.s * fy + t.px - (float)partOrigin.x - 0.5f;
    const float av = -t.s * (0.5f - t.px) + t.c * fy + t.py - (float)partOrigin.y - 0.5f;
    const auto alongU = solve (au, t.c, -1.0f, (float)partSize.getWidth ());
    const auto alongV = solve (av, -t.s, -1.0f, (float)partSize.getHeight ());
    const auto both = alongU.getIntersectionWith (alongV);
    if (both.isEmpty ())
        return {};
    const int left = juce::jmax (frame.getX (), (int)std::floor (both.getStart ()) - 1);
    const int right = juce::jmin (frame.getRight (), (int)std::ceil (both.getEnd ()) + 2);
    return { left, juce::jmax (left, right) };
}

void turnOver (juce::Image& frame, const juce::Image& part, juce::Point<int> origin, const Rotation& turn)
{
    turnInto (frame, part, origin, turn,
              [] (std::uint32_t* line, int x, int, std::uint32_t sample) { line[x] = over (sample, line[x]); });
}

void turnBetween (juce::Image& frame, const juce::Image& part, juce::Point<int> origin, const Rotation& turn,
                  const juce::Image& below, const juce::Image& above, juce::Point<int> cacheOrigin)
{
    const juce::Image::BitmapData under (below, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData over_ (above, juce::Image::BitmapData::readOnly);
    turnInto (frame, part, origin, turn,
              [&] (std::uint32_t* line, int x, int y, std::uint32_t sample)
              {
                  const int cx = x - cacheOrigin.x, cy = y - cacheOrigin.y;
                  if (!juce::isPositiveAndBelow (cx, under.width) || !juce::isPositiveAndBelow (cy, under.height))
                  {
                      jassertfalse; // the caches must cover all the part can reach
                      line[x] = over (sample, line[x]);
                      return;
                  }
                  const auto b = reinterpret_cast<const std::uint32_t*> (under.getLinePointer (cy))[cx];
                  const auto a = reinterpret_cast<const std::uint32_t*> (over_.getLinePointer (cy))[cx];
                  line[x] = over (a, over (sample, b));
              });
}

void TileMask::reset (int w, int h)
{
    width = w;
    height = h;
    columns = (w + tile - 1) / tile;
    rows = (h + tile - 1) / tile;
    marked.assign ((size_t)(columns * rows), 0);
}

void TileMask::markOpaqueTiles (const juce::Image& image)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < juce::jmin (height, data.height); ++y)
    {
        const auto* line = reinterpret_cast<const std::uint32_t*> (data.getLinePointer (y));
        for (int x = 0; x < juce::jmin (width, data.width); ++x)
            if ((line[x] >> 24) != 0)
                marked[(size_t)((y / tile) * columns + x / tile)] = 1;
    }
}

void TileMask::markTurned (juce::Point<int> origin, juce::Rectangle<int> partSize, const Rotation& turn)
{
    const juce::Rectangle<int> frame (width, height);
    const auto touched = rowsTouched (origin, partSize, turn, frame);
    for (int y = touched.getStart (); y < touched.getEnd (); ++y)
    {
        const auto span = columnsTouched (origin, partSize, turn, y, frame);
        for (int c = span.getStart () / tile; !span.isEmpty () && c <= (span.getEnd () - 1) / tile; ++c)
            marked[(size_t)((y / tile) * columns + c)] = 1;
    }
}

void TileMask::merge (const TileMask& other)
{
    jassert (other.marked.size () == marked.size ());
    for (size_t i = 0; i < marked.size () && i < other.marked.size (); ++i)
        marked[i] |= other.marked[i];
}

juce::RectangleList<int> TileMask::rectangles () const
{
    juce::RectangleList<int> list;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns;)
        {
            if (!marked[(size_t)(r * columns + c)])
            {
                ++c;
                continue;
            }
            const int first = c;
            while (c < columns && marked[(size_t)(r * columns + c)])
                ++c;
            list.addWithoutMerging (juce::Rectangle<int>::leftTopRightBottom (
                first * tile, r * tile, juce::jmin (width, c * tile), juce::jmin (height, (r + 1) * tile)));
        }
    return list;
}
} // namespace orvane::knobs::compose
