/*
 * Draws picture parts turned about a point into a frame image, sampling them bilinearly in 16.16
 * fixed point over premultiplied 32-bit ARGB pixels. turnInto finds the frame rows and, per row,
 * the column ranges the turned part can reach (rowsTouched, columnsTouched, optionally narrowed to
 * a Footprint's ring and island rectangle), walks them in blocks, and hands each sample with
 * something in it to a write callback: turnOver blends it over the frame, turnBetween rebuilds the
 * pixel from cached layers below and above. splitTurning divides a part into a radially symmetric
 * image, built from ring means about the pivot, and a residual with the Footprint that bounds it,
 * so only the residual's area needs resampling. Rows reached are recorded in Written, which
 * TileMask turns, together with an image's non-clear pixels, into tile rectangles.
 */
#include "controls/KnobCompositor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
// The SSE2 path also needs x86-64, because _mm_cvtsi128_si64 reads 64 bits out of a register.
#define ORVANE_KNOB_SSE2 1
#else
#define ORVANE_KNOB_SSE2 0
#endif

namespace orvane::knobs::compose
{
namespace
{
// Selects bytes 0 and 2 of a pixel (blue and red); shifting right by 8 first selects green and
// alpha, each in a 16-bit lane with room for a product by a weight up to 256.
constexpr std::uint32_t lowBytes = 0x00ff00ffu;

/** The four neighbours weighted by where the sample falls between them
    (fu, fv from 0 to 255); the weights add up to 256. */
inline std::uint32_t bilinear (std::uint32_t p00, std::uint32_t p01, std::uint32_t p10, std::uint32_t p11,
                               std::uint32_t fu, std::uint32_t fv)
{
    constexpr std::uint32_t half = 0x00800080u;
    // Example: fu = fv = 128 gives all four weights 64; fu = fv = 0 gives w00 = 256 and the rest
    // 0, so p00 comes back unchanged.
    const std::uint32_t w00 = ((256u - fu) * (256u - fv)) >> 8;
    const std::uint32_t w01 = (fu * (256u - fv)) >> 8;
    const std::uint32_t w10 = ((256u - fu) * fv) >> 8;
    const std::uint32_t w11 = 256u - w00 - w01 - w10; // never below the others' truncation
    // Each lane's sum is at most 255 x 256 + 128, below 65536, so lanes never carry into each
    // other; adding half before the shift rounds to nearest.
    const std::uint32_t rb
        = (((p00 & lowBytes) * w00 + (p01 & lowBytes) * w01 + (p10 & lowBytes) * w10 + (p11 & lowBytes) * w11 + half)
           >> 8)
        & lowBytes;
    // Green and alpha are not shifted back after weighting: the weighted sum already sits one byte
    // up, and masking with ~lowBytes keeps just each lane's high byte.
    const std::uint32_t ag = (((p00 >> 8) & lowBytes) * w00 + ((p01 >> 8) & lowBytes) * w01
                              + ((p10 >> 8) & lowBytes) * w10 + ((p11 >> 8) & lowBytes) * w11 + half)
        & ~lowBytes;
    return rb | ag;
}

/** Premultiplied src over dst, rounded like the framework's own blending. */
inline std::uint32_t over (std::uint32_t src, std::uint32_t dst)
{
    // An opaque source gives k = 1, which scales every destination channel (at most 255) to 0, so
    // the source replaces it; alpha 0 gives k = 256 and leaves the destination whole.
    const std::uint32_t k = 256u - (src >> 24);
    const std::uint32_t rb = (((dst & lowBytes) * k) >> 8) & lowBytes;
    const std::uint32_t ag = (((dst >> 8) & lowBytes) * k) & ~lowBytes;
    // With premultiplied inputs a source channel never exceeds its alpha, so plain addition stays
    // within each byte.
    return src + (rb | ag);
}

// One in 16.16 fixed point: the whole pixel in the upper 16 bits, the fraction in the lower.
constexpr float fixedOne = 65536.0f;

/** Where a part's sampling lands for one frame row: the part coordinate
    of the row's first pixel centre and its step per pixel, 16.16 fixed. */
struct RowWalk
{
    // u and v are the part coordinates at the row's first pixel; du and dv are added once per
    // pixel to the right, so the walk needs no multiply per pixel.
    std::int32_t u, v, du, dv;
};

RowWalk walkFor (juce::Point<int> origin, const Rotation& t, int x, int y)
{
    // The inverse turn takes a frame pixel centre back into the picture; the
    // part's pixel centres lie at half-pixel offsets from its origin.
    const float fx = (float)x + 0.5f - t.px, fy = (float)y + 0.5f - t.py;
    // The final -0.5 moves to pixel-centre coordinates, so a whole u lands exactly on a part pixel
    // and its fraction is the weight toward the next one.
    const float u = t.c * fx + t.s * fy + t.px - (float)origin.x - 0.5f;
    const float v = -t.s * fx + t.c * fy + t.py - (float)origin.y - 0.5f;
    // Steps are rounded rather than truncated; since turnInto restarts the walk for every span of
    // at most 64 columns, the drift stays below 32/65536 of a pixel.
    return { (std::int32_t)std::lround (u * fixedOne), (std::int32_t)std::lround (v * fixedOne),
             (std::int32_t)std::lround (t.c * fixedOne), (std::int32_t)std::lround (-t.s * fixedOne) };
}

/** Calls write (x, sample) for each pixel of the row where the turned part
    has something to draw. */
template <typename Skip, typename Write>
inline void walkRow (const juce::Image::BitmapData& src, RowWalk w, int x0, int x1, Skip&& skip, Write&& write)
{
    // Limits are width - 1 and height - 1 because each sample also reads the pixel to its right
    // and the one below; the unsigned compare rejects negative positions in the same test.
    const auto maxU = (unsigned)(src.width - 1), maxV = (unsigned)(src.height - 1);
    const auto stride = (size_t)src.lineStride;
    const juce::uint8* base = src.data;
    for (int x = x0; x < x1; ++x, w.u += w.du, w.v += w.dv)
    {
        // The skip test runs before any read, so pixels hidden by opaque layers cost no sampling.
        if (skip (x))
            continue;
        const int iu = w.u >> 16, iv = w.v >> 16;
        // Samples at the last column or row, or left of or above the first, are dropped; for a
        // part that passes canTurn they could only mix clear border pixels, so nothing visible is
        // lost.
        if ((unsigned)iu >= maxU || (unsigned)iv >= maxV)
            continue;
        const auto* r0 = reinterpret_cast<const std::uint32_t*> (base + (size_t)iv * stride) + iu;
        const auto* r1 = reinterpret_cast<const std::uint32_t*> (base + (size_t)(iv + 1) * stride) + iu;
        // The fraction's upper eight bits become the weights: u = 3.75 is 0x3C000 in 16.16, giving
        // iu = 3 and fu = 192.
        const auto fu = (std::uint32_t) ((w.u >> 8) & 255), fv = (std::uint32_t) ((w.v >> 8) & 255);
#if ORVANE_KNOB_SSE2
        // Two neighbours a row in one register, 16 bits a channel: down
        // between the rows first, then across.
        const __m128i upper = _mm_loadl_epi64 (reinterpret_cast<const __m128i*> (r0));
        const __m128i lower = _mm_loadl_epi64 (reinterpret_cast<const __m128i*> (r1));
        // Only the low 64 bits matter, the two pixels of each row; all four zero means nothing to
        // draw here.
        if (_mm_cvtsi128_si64 (_mm_or_si128 (upper, lower)) == 0)
            continue;
        const __m128i zero = _mm_setzero_si128 ();
        const __m128i rounding = _mm_set1_epi16 (128);
        // Eight 16-bit lanes hold both neighbours' four channels; 255 x 256 plus rounding still
        // fits an unsigned lane, and the shift is logical.
        const __m128i down = _mm_srli_epi16 (
            _mm_add_epi16 (
                _mm_add_epi16 (_mm_mullo_epi16 (_mm_unpacklo_epi8 (upper, zero), _mm_set1_epi16 ((short)(256u - fv))),
                               _mm_mullo_epi16 (_mm_unpacklo_epi8 (lower, zero), _mm_set1_epi16 ((short)fv))),
                rounding),
            8);
        // The right neighbour is brought beside the left by shifting the register 8 bytes; this
        // path rounds after each pass, so its result can differ in the last bit from bilinear's.
        const __m128i across = _mm_srli_epi16 (
            _mm_add_epi16 (_mm_add_epi16 (_mm_mullo_epi16 (down, _mm_set1_epi16 ((short)(256u - fu))),
                                          _mm_mullo_epi16 (_mm_srli_si128 (down, 8), _mm_set1_epi16 ((short)fu))),
                           rounding),
            8);
        write (x, (std::uint32_t)_mm_cvtsi128_si32 (_mm_packus_epi16 (across, zero)));
#else
        const std::uint32_t p00 = r0[0], p01 = r0[1], p10 = r1[0], p11 = r1[1];
        if ((p00 | p01 | p10 | p11) == 0)
            continue;
        write (x, bilinear (p00, p01, p10, p11, fu, fv));
#endif
    }
}

/** Up to three column ranges of one row, sorted and without overlaps. */
struct Spans
{
    // Three suffice: addRing adds at most two spans and the island rectangle one more.
    juce::Range<int> span[3];
    int count = 0;

    void add (juce::Range<int> r)
    {
        if (r.isEmpty ())
            return;
        // Insertion keeps spans sorted by start, which mergeAndClip needs to merge in one pass.
        int i = count++;
        for (; i > 0 && span[i - 1].getStart () > r.getStart (); --i)
            span[i] = span[i - 1];
        span[i] = r;
    }

    void mergeAndClip (juce::Range<int> within)
    {
        int n = 0;
        for (int i = 0; i < count; ++i)
        {
            const auto r = span[i].getIntersectionWith (within);
            if (r.isEmpty ())
                continue;
            // Spans that overlap or touch are joined: [10, 20), [18, 30) and [40, 50) within [0,
            // 45) become [10, 30) and [40, 45).
            if (n > 0 && r.getStart () <= span[n - 1].getEnd ())
                span[n - 1] = span[n - 1].getUnionWith (r);
            else
                span[n++] = r;
        }
        count = n;
    }
};

/** The columns of row y on a ring about (px, py). */
void addRing (Spans& spans, const Footprint& f, const Rotation& t, int y)
{
    const float dy = (float)y + 0.5f - t.py;
    // No span when the ring has no width or the row's centre lies at or beyond the outer radius.
    if (f.outer <= f.inner || std::abs (dy) >= f.outer)
        return;
    const float half = std::sqrt (f.outer * f.outer - dy * dy);
    // The chord is widened a pixel on the left and two on the right, whose end is exclusive, so
    // partly covered edge pixels are still walked.
    const int left = (int)std::floor (t.px - half - 0.5f) - 1;
    const int right = (int)std::ceil (t.px + half - 0.5f) + 2;
    if (std::abs (dy) >= f.inner)
    {
        spans.add ({ left, right });
        return;
    }
    const float hole = std::sqrt (f.inner * f.inner - dy * dy);
    // The hole is narrowed the other way, so pixels the ring's edge reaches stay in. Example: t.px
    // = 50, dy = 0, outer 10, inner 5 gives [38, 46) and [54, 62).
    const int holeLeft = (int)std::ceil (t.px - hole - 0.5f) + 1;
    const int holeRight = (int)std::floor (t.px + hole - 0.5f);
    // A hole that vanishes after narrowing leaves the whole chord.
    if (holeLeft >= holeRight)
    {
        spans.add ({ left, right });
        return;
    }
    spans.add ({ left, holeLeft });
    spans.add ({ holeRight, right });
}

// hiddenOnRow (y) is called once per row and block and returns a per-pixel skip test; write
// receives the row pointer, x, y and the sample.
template <typename Hidden, typename Write>
void turnInto (juce::Image& frame, const juce::Image& part, juce::Point<int> origin, const Rotation& turn,
               const Footprint* footprint, Written* written, Hidden&& hiddenOnRow, Write&& write)
{
    const juce::Image::BitmapData src (part, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData dst (frame, juce::Image::BitmapData::readWrite);
    const auto bounds = frame.getBounds ();
    const auto rows = rowsTouched (origin, part.getBounds (), turn, bounds);

    // The frame is walked in small blocks rather than whole rows: a turned
    // picture is read along slanted lines, and a block keeps the lines it
    // reads in the cache while it is walked.
    constexpr int blockRows = 16, blockColumns = 64;
    // Spans of the block's rows, worked out in full before any of its columns is walked.
    Spans band[blockRows];
    for (int top = rows.getStart (); top < rows.getEnd (); top += blockRows)
    {
        const int bottom = juce::jmin (rows.getEnd (), top + blockRows);
        // left and right start inverted, so a block whose rows have no spans walks no columns.
        int left = bounds.getRight (), right = bounds.getX ();
        for (int y = top; y < bottom; ++y)
        {
            auto& spans = band[y - top];
            spans = {};
            const auto columns = columnsTouched (origin, part.getBounds (), turn, y, bounds);
            if (columns.isEmpty ())
                continue;
            if (footprint == nullptr)
                spans.add (columns);
            else
            {
                addRing (spans, *footprint, turn, y);
                if (!footprint->islands.isEmpty ())
                    spans.add (columnsTouched (origin + footprint->islands.getPosition (),
                                               footprint->islands.withZeroOrigin (), turn, y, bounds));
                // Ring and island spans are clipped to where the part can reach at all, then
                // merged.
                spans.mergeAndClip (columns);
            }
            for (int i = 0; i < spans.count; ++i)
            {
                left = juce::jmin (left, spans.span[i].getStart ());
                right = juce::jmax (right, spans.span[i].getEnd ());
                // One range per row, the union of all spans reached, so gaps between spans count
                // as written; rows beyond the vector's size are not recorded.
                if (written != nullptr && (size_t)y < written->size ())
                {
                    auto& row = (*written)[(size_t)y];
                    row = row.isEmpty () ? spans.span[i] : row.getUnionWith (spans.span[i]);
                }
            }
        }
        // Blocks run 64 columns wide from the leftmost span start of the band.
        for (int from = left; from < right; from += blockColumns)
        {
            const juce::Range<int> block (from, from + blockColumns);
            for (int y = top; y < bottom; ++y)
            {
                const auto& spans = band[y - top];
                if (spans.count == 0)
                    continue;
                auto* line = reinterpret_cast<std::uint32_t*> (dst.getLinePointer (y));
                const auto hidden = hiddenOnRow (y);
                for (int i = 0; i < spans.count; ++i)
                {
                    const auto span = spans.span[i].getIntersectionWith (block);
                    if (span.isEmpty ())
                        continue;
                    // The walk restarts at each span's start within the block, so its rounded
                    // steps never run more than 64 pixels.
                    walkRow (src, walkFor (origin, turn, span.getStart (), y), span.getStart (), span.getEnd (), hidden,
                             [&] (int x, std::uint32_t sample) { write (line, x, y, sample); });
                }
            }
        }
    }
}

/** The frame x in [lo, hi] where a + k x lies within [from, to]. */
juce::Range<float> solve (float a, float k, float from, float to)
{
    constexpr float huge = 1.0e7f;
    // A near-zero slope makes a + k x constant: every x qualifies when a lies inside, none
    // otherwise (an empty range).
    if (std::abs (k) < 1.0e-6f)
        return a >= from && a <= to ? juce::Range<float> (-huge, huge) : juce::Range<float> ();
    const float x0 = (from - a) / k, x1 = (to - a) / k;
    // A negative slope swaps the two ends, hence the min and max.
    return { juce::jmin (x0, x1), juce::jmax (x0, x1) };
}
} // namespace

bool canTurn (const juce::Image& part)
{
    // Under 3 x 3 there is no inside within a clear border, so such parts are refused.
    if (!part.isValid () || part.getFormat () != juce::Image::ARGB || part.getWidth () < 3 || part.getHeight () < 3)
        return false;
    const juce::Image::BitmapData data (part, juce::Image::BitmapData::readOnly);
    auto clear
        = [&data] (int x, int y) { return *reinterpret_cast<const std::uint32_t*> (data.getPixelPointer (x, y)) == 0; };
    // Every border pixel must be zero in all four channels; sampling can then drop edge positions
    // without losing anything.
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
    // The forward turn, counterpart of walkFor's inverse; the bounding box of the turned part's
    // rectangle gives the rows.
    const auto forward
        = juce::AffineTransform (t.c, -t.s, t.px - t.c * t.px + t.s * t.py, t.s, t.c, t.py - t.s * t.px - t.c * t.py);
    const auto turned = whole.transformedBy (forward);
    // One row of padding each side, clipped to the frame; a part wholly outside gives an empty
    // range at top.
    const int top = juce::jmax (frame.getY (), (int)std::floor (turned.getY ()) - 1);
    const int bottom = juce::jmin (frame.getBottom (), (int)std::ceil (turned.getBottom ()) + 1);
    return { top, juce::jmax (top, bottom) };
}

juce::Range<int> columnsTouched (juce::Point<int> partOrigin, juce::Rectangle<int> partSize, const Rotation& t, int y,
                                 juce::Rectangle<int> frame)
{
    // The sampling coordinate along the row is linear in x; keep x where both
    // stay within the part (with a pixel to spare either side).
    const float fy = (float)y + 0.5f - t.py;
    // au and av are the part coordinates at x = 0 on row y; along the row u grows by t.c and v by
    // -t.s per pixel, as in walkFor.
    const float au = t.c * (0.5f - t.px) + t.s * fy + t.px - (float)partOrigin.x - 0.5f;
    const float av = -t.s * (0.5f - t.px) + t.c * fy + t.py - (float)partOrigin.y - 0.5f;
    // Limits of -1 and the width or height keep any x whose sample still touches a part pixel.
    const auto alongU = solve (au, t.c, -1.0f, (float)partSize.getWidth ());
    const auto alongV = solve (av, -t.s, -1.0f, (float)partSize.getHeight ());
    const auto both = alongU.getIntersectionWith (alongV);
    if (both.isEmpty ())
        return {};
    // Padded like rowsTouched, one pixel left and two right for the exclusive end, then clipped to
    // the frame.
    const int left = juce::jmax (frame.getX (), (int)std::floor (both.getStart ()) - 1);
    const int right = juce::jmin (frame.getRight (), (int)std::ceil (both.getEnd ()) + 2);
    return { left, juce::jmax (left, right) };
}

namespace
{
using Channels = std::array<float, 4>; // blue, green, red, alpha (premultiplied)

inline Channels channelsOf (std::uint32_t p)
{
    // Byte order of a 32-bit ARGB pixel: blue lowest, alpha highest.
    return { (float)(p & 255u), (float)((p >> 8) & 255u), (float)((p >> 16) & 255u), (float)(p >> 24) };
}

inline std::uint32_t pixelOf (const Channels& c)
{
    // Colour channels are clamped to the rounded alpha, so the pixel stays validly premultiplied.
    const auto a = (std::uint32_t)juce::jlimit (0, 255, juce::roundToInt (c[3]));
    auto channel = [a] (float v) { return (std::uint32_t)juce::jlimit (0, (int)a, juce::roundToInt (v)); };
    return channel (c[0]) | (channel (c[1]) << 8) | (channel (c[2]) << 16) | (a << 24);
}

/** The mean of a part's pixels over thin rings about the pivot, half a pixel
    wide, and what each ring holds. */
struct RadialProfile
{
    // Each ring is half a pixel of radius wide.
    static constexpr float ringsPerPixel = 2.0f;

    struct Ring
    {
        Channels mean {};
        // opaque counts pixels at alpha 255, clear those zero in every channel, off those straying
        // from the profile.
        int pixels = 0, opaque = 0, clear = 0, off = 0;
        bool offTranslucent = false;
    };
    std::vector<Ring> rings;

    int ringOf (float distance) const
    {
        // Distances past the last ring clamp to it.
        return juce::jlimit (0, (int)rings.size () - 1, (int)(distance * ringsPerPixel));
    }

    Channels at (float distance) const
    {
        // Each ring's mean stands at its centre: distance 3.0 gives t = 5.5, halfway between rings
        // 5 and 6.
        const float t = distance * ringsPerPixel - 0.5f;
        const int last = (int)rings.size () - 1;
        const int r0 = juce::jlimit (0, last, (int)std::floor (t));
        const int r1 = juce::jmin (last, r0 + 1);
        const float f = juce::jlimit (0.0f, 1.0f, t - (float)r0);
        Channels c;
        for (size_t i = 0; i < 4; ++i)
            c[i] = rings[(size_t)r0].mean[i] + (rings[(size_t)r1].mean[i] - rings[(size_t)r0].mean[i]) * f;
        return c;
    }

    /** Clear or opaque all round (an empty ring counts as both). */
    bool settled (int r, bool wantOpaque) const
    {
        if (r < 0 || r >= (int)rings.size () || rings[(size_t)r].pixels == 0)
            return true;
        const auto& ring = rings[(size_t)r];
        return wantOpaque ? ring.opaque == ring.pixels : ring.clear == ring.pixels;
    }

    bool allSettled (int from, int to, bool wantOpaque) const
    {
        for (int r = from; r <= to; ++r)
            if (!settled (r, wantOpaque))
                return false;
        return true;
    }
};

// The largest difference over the four channels, so a pixel is off when any one channel strays.
float maxDifference (const Channels& a, const Channels& b)
{
    float d = 0.0f;
    for (size_t i = 0; i < 4; ++i)
        d = juce::jmax (d, std::abs (a[i] - b[i]));
    return d;
}
} // namespace

std::optional<Split> splitTurning (const juce::Image& part, juce::Point<float> pivot)
{
    // A pixel differing from its ring's value by more than this is not part
    // of the symmetric rest.
    constexpr float offBy = 6.0f;
    constexpr int seam = 3; // rings (1.5 px) either side of where the residual ring meets the rest

    if (!canTurn (part))
        return std::nullopt;
    const juce::Image::BitmapData data (part, juce::Image::BitmapData::readOnly);
    const int w = data.width, h = data.height;

    // Whatever is symmetric about the pivot lies in a square about it: a bar
    // or a part beside the pivot is not worth looking into.
    const float side = (float)juce::jmax (w, h);
    // Example: a 100 x 100 part lets the pivot lie up to 10 px from its centre, so (50, 55) passes
    // and (50, 62) does not; a 100 x 85 part fails on shape alone.
    if ((float)std::abs (w - h) > 0.1f * side || std::abs (pivot.x - (float)w * 0.5f) > 0.1f * side
        || std::abs (pivot.y - (float)h * 0.5f) > 0.1f * side)
        return std::nullopt;
    auto pixel
        = [&data] (int x, int y) { return *reinterpret_cast<const std::uint32_t*> (data.getPixelPointer (x, y)); };
    // Distances from the pivot, worked out where they are needed rather than
    // kept (the big pictures are large).
    struct Distances
    {
        juce::Point<float> pivot;
        float at (int x, int y) const noexcept
        {
            return std::sqrt (juce::square ((float)x + 0.5f - pivot.x) + juce::square ((float)y + 0.5f - pivot.y));
        }
    };
    const Distances distance { pivot };
    float farthest = 0.0f;
    // The farthest corner sets the outermost ring; the two spare rings cover truncation.
    for (const auto corner : { juce::Point<int> (0, 0), { w - 1, 0 }, { 0, h - 1 }, { w - 1, h - 1 } })
        farthest = juce::jmax (farthest, distance.at (corner.x, corner.y));

    RadialProfile profile;
    profile.rings.resize ((size_t)(farthest * RadialProfile::ringsPerPixel) + 2);
    std::vector<std::uint16_t> ringIndex ((size_t)(w * h)); // each pixel's ring
    auto ringAt = [&ringIndex, w] (int x, int y) { return (int)ringIndex[(size_t)(y * w + x)]; };
    // First pass: each pixel's ring, and per ring its pixel, opaque and clear counts.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const auto p = pixel (x, y);
            const int r = profile.ringOf (distance.at (x, y));
            ringIndex[(size_t)(y * w + x)] = (std::uint16_t)r;
            auto& ring = profile.rings[(size_t)r];
            ++ring.pixels;
            ring.opaque += (p >> 24) == 255 ? 1 : 0;
            ring.clear += p == 0 ? 1 : 0;
        }
    // Every pixel once, ring after ring.
    std::vector<size_t> ringStart (profile.rings.size () + 1, 0);
    // Prefix sums give each ring's start in byRing, grouping pixels by ring in one more pass
    // without sorting.
    for (size_t r = 0; r < profile.rings.size (); ++r)
        ringStart[r + 1] = ringStart[r] + (size_t)profile.rings[r].pixels;
    std::vector<std::uint32_t> byRing (ringStart.back ());
    {
        auto next = ringStart;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                byRing[next[(size_t)ringAt (x, y)]++] = pixel (x, y);
    }
    // A ring's value: the mean of the pixels near its median, so a pointer
    // or grip crossing the ring does not pull the rest of it.
    std::vector<std::array<double, 4>> sums (profile.rings.size ());
    std::vector<int> counted (profile.rings.size (), 0);
    std::vector<float> channel;
    for (size_t r = 0; r < profile.rings.size (); ++r)
    {
        const auto pixels = juce::Range<size_t> (ringStart[r], ringStart[r + 1]);
        if (pixels.isEmpty ())
            continue;
        Channels median;
        for (size_t i = 0; i < 4; ++i)
        {
            channel.clear ();
            for (auto k = pixels.getStart (); k < pixels.getEnd (); ++k)
                channel.push_back (channelsOf (byRing[k])[i]);
            // For an even count nth_element picks the upper of the two middle values.
            auto middle = channel.begin () + (std::ptrdiff_t) (channel.size () / 2);
            std::nth_element (channel.begin (), middle, channel.end ());
            median[i] = *middle;
        }
        for (auto k = pixels.getStart (); k < pixels.getEnd (); ++k)
        {
            const auto c = channelsOf (byRing[k]);
            if (maxDifference (c, median) > offBy)
                continue;
            for (size_t i = 0; i < 4; ++i)
                sums[r][i] += c[i];
            ++counted[r];
        }
        // When no pixel lies within offBy of the median, the ring takes the median itself.
        if (counted[r] == 0)
        {
            for (size_t i = 0; i < 4; ++i)
                sums[r][i] = median[i];
            counted[r] = 1;
        }
    }

    // An empty ring (near the pivot) takes its nearest neighbour's mean.
    std::optional<Channels> previous;
    for (size_t r = 0; r < profile.rings.size (); ++r)
    {
        auto& ring = profile.rings[r];
        if (ring.pixels == 0)
            continue;
        Channels mean;
        for (size_t i = 0; i < 4; ++i)
            mean[i] = (float)(sums[r][i] / counted[r]);
        ring.mean = mean;
        // Rings before the first with pixels take its mean.
        if (!previous)
            for (size_t before = 0; before < r; ++before)
                profile.rings[before].mean = mean;
        previous = mean;
    }
    // Later empty rings copy the ring before them, which by then holds a value.
    for (size_t r = 1; r < profile.rings.size (); ++r)
        if (profile.rings[r].pixels == 0 && previous)
            profile.rings[r].mean = profile.rings[r - 1].mean;

    std::vector<juce::uint8> off ((size_t)(w * h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const float d = distance.at (x, y);
            const auto p = pixel (x, y);
            // Compared against the profile interpolated at the pixel's own distance, not just its
            // ring's mean.
            if (maxDifference (channelsOf (p), profile.at (d)) <= offBy)
                continue;
            off[(size_t)(y * w + x)] = 1;
            auto& ring = profile.rings[(size_t)ringAt (x, y)];
            ++ring.off;
            // An off pixel that is not opaque cannot hide the symmetric rest under it, so its ring
            // must be turned whole.
            ring.offTranslucent = ring.offTranslucent || (p >> 24) != 255;
        }

    // The ring turned whole: it takes every ring that cannot be drawn
    // unturned (pixels off its value that are not opaque, which could not
    // cover the rest) and starts where the rest of what is off, left inside
    // it, costs least to turn as one rectangle.
    const int ringCount = (int)profile.rings.size ();
    // lo and hi bound the rings that must be turned; hi stays -1 when every off pixel is opaque.
    int lo = ringCount, hi = -1;
    for (int r = 0; r < ringCount; ++r)
        if (profile.rings[(size_t)r].offTranslucent)
        {
            lo = juce::jmin (lo, r);
            hi = juce::jmax (hi, r);
        }
    if (hi >= 0)
    {
        std::vector<juce::Rectangle<int>> offWithin ((size_t)ringCount);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (off[(size_t)(y * w + x)])
                {
                    auto& box = offWithin[(size_t)ringAt (x, y)];
                    const juce::Rectangle<int> here (x, y, 1, 1);
                    box = box.isEmpty () ? here : box.getUnion (here);
                }
        const float outer = (float)(hi + 1) / RadialProfile::ringsPerPixel;
        juce::Rectangle<int> inside;
        float best = std::numeric_limits<float>::max ();
        const int mandatory = lo;
        for (int r = 0; r <= mandatory; ++r)
        {
            const float inner = (float)r / RadialProfile::ringsPerPixel;
            // Cost of starting the ring at r: the annulus out to outer plus 1.5 times the
            // rectangle around off pixels in rings below r, which would be turned as an island.
            // While no off pixels lie inside, the cost falls as r rises, so lo stays at the
            // mandatory ring.
            const float cost = juce::MathConstants<float>::pi * (outer * outer - inner * inner)
                + 1.5f * (float)(inside.getWidth () * inside.getHeight ());
            if (cost < best)
            {
                best = cost;
                lo = r;
            }
            const auto& box = offWithin[(size_t)r];
            if (!box.isEmpty ())
                inside = inside.isEmpty () ? box : inside.getUnion (box);
        }
    }
    if (hi >= 0)
    {
        // The inner edge moves inward until the three rings inside it are clear or the six rings
        // across it are opaque, so the residual meets the rest at a settled seam.
        while (lo > 0 && !profile.allSettled (lo - seam, lo - 1, false)
               && !profile.allSettled (lo - seam, lo + seam - 1, true))
            --lo;
        // The outer edge moves outward by the same rule.
        while (hi < ringCount - 1 && !profile.allSettled (hi + 1, hi + seam, false)
               && !profile.allSettled (hi - seam + 1, hi + seam, true))
            ++hi;
    }
    auto inRing = [&] (int x, int y)
    {
        const int r = ringAt (x, y);
        return r >= lo && r <= hi;
    };

    // What is off the ring must lie on opaque pixels with an opaque margin,
    // so it covers the symmetric rest exactly.
    constexpr int margin = 2;
    juce::Rectangle<int> islands;
    std::vector<juce::uint8> island ((size_t)(w * h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            if (!off[(size_t)(y * w + x)] || inRing (x, y))
                continue;
            // Each off pixel outside the ring needs an opaque 5 x 5 neighbourhood; one translucent
            // pixel there and the part is not split. The whole neighbourhood goes into the
            // residual.
            for (int v = juce::jmax (0, y - margin); v <= juce::jmin (h - 1, y + margin); ++v)
                for (int u = juce::jmax (0, x - margin); u <= juce::jmin (w - 1, x + margin); ++u)
                {
                    if ((pixel (u, v) >> 24) != 255)
                        return std::nullopt;
                    island[(size_t)(v * w + u)] = 1;
                }
            islands = islands.isEmpty () ? juce::Rectangle<int> (x, y, 1, 1)
                                         : islands.getUnion (juce::Rectangle<int> (x, y, 1, 1));
        }
    // The off pixels' bounding box is grown by margin + 1 and kept within the part.
    islands = islands.expanded (margin + 1).getIntersection ({ w, h });

    Footprint footprint;
    if (hi >= lo)
    {
        // Both radii gain 2 px of slack beyond the chosen rings.
        footprint.inner = juce::jmax (0.0f, (float)lo / RadialProfile::ringsPerPixel - 2.0f);
        footprint.outer = (float)(hi + 1) / RadialProfile::ringsPerPixel + 2.0f;
    }
    footprint.islands = islands;

    // Worth it only when the residual is well short of the whole part.
    const float ringArea
        = juce::MathConstants<float>::pi * (footprint.outer * footprint.outer - footprint.inner * footprint.inner);
    const float islandArea = 1.5f * (float)(islands.getWidth () * islands.getHeight ());
    // Example: in a 100 x 100 part, a ring from radius 10 to 20 with no islands covers about 942
    // px, well under 6000, so the split is kept.
    if (ringArea + islandArea > 0.6f * (float)(w * h))
        return std::nullopt;

    // Inside the residual ring the symmetric rest is empty, but where the
    // ring meets opaque rest the rest reaches a seam's width into the ring:
    // the resampled ring fades out over it and must fade onto the rest.
    int emptyFrom = lo, emptyTo = hi;
    if (hi >= lo)
    {
        // Where opaque rest runs across a seam, the empty rings start a seam further in, so the
        // symmetric image keeps the rest under the ring's fading edge.
        if (lo > 0 && profile.allSettled (lo - seam, lo + seam - 1, true))
            emptyFrom = lo + seam;
        if (hi < ringCount - 1 && profile.allSettled (hi - seam + 1, hi + seam, true))
            emptyTo = hi - seam;
    }
    // Empty rings take the mean of the nearest ring outside the empty range, so profile.at next to
    // them does not blend toward the residual's values.
    for (int r = juce::jmax (0, emptyFrom); r <= emptyTo; ++r)
    {
        const int nearest
            = (r - emptyFrom < emptyTo - r && emptyFrom > 0) || emptyTo + 1 >= ringCount ? emptyFrom - 1 : emptyTo + 1;
        profile.rings[(size_t)r].mean = profile.rings[(size_t)juce::jlimit (0, ringCount - 1, nearest)].mean;
    }
    auto inEmpty = [&] (int x, int y)
    {
        const int r = ringAt (x, y);
        return r >= emptyFrom && r <= emptyTo;
    };

    Split split;
    split.symmetric = juce::Image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType ());
    split.residual = juce::Image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType ());
    const juce::Image::BitmapData symmetric (split.symmetric, juce::Image::BitmapData::writeOnly);
    const juce::Image::BitmapData residual (split.residual, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < h; ++y)
    {
        auto* sym = reinterpret_cast<std::uint32_t*> (symmetric.getLinePointer (y));
        auto* res = reinterpret_cast<std::uint32_t*> (residual.getLinePointer (y));
        for (int x = 0; x < w; ++x)
        {
            const float d = distance.at (x, y);
            const bool ring = inRing (x, y);
            // The residual keeps original pixels only in the ring and the island neighbourhoods,
            // clear elsewhere.
            res[x] = ring || island[(size_t)(y * w + x)] ? pixel (x, y) : 0u;
            // The symmetric image is the profile at each pixel's distance, left clear in the empty
            // rings.
            sym[x] = inEmpty (x, y) ? 0u : pixelOf (profile.at (d));
        }
    }
    split.footprint = footprint;
    return split;
}

void turnOver (juce::Image& frame, const juce::Image& part, juce::Point<int> origin, const Rotation& turn,
               Written* written)
{
    // No footprint and a skip test that hides nothing: every reachable pixel is sampled and
    // blended over the frame.
    turnInto (
        frame, part, origin, turn, nullptr, written, [] (int) { return [] (int) { return false; }; },
        [] (std::uint32_t* line, int x, int, std::uint32_t sample) { line[x] = over (sample, line[x]); });
}

void turnBetween (juce::Image& frame, const juce::Image& part, juce::Point<int> origin, const Rotation& turn,
                  const juce::Image& below, const juce::Image& above, juce::Point<int> cacheOrigin,
                  const Footprint* footprint, Written* written)
{
    // below and above are placed at cacheOrigin in frame coordinates; pixels outside above never
    // count as hidden.
    const juce::Image::BitmapData under (below, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData over_ (above, juce::Image::BitmapData::readOnly);
    // Where the layers over it are opaque nothing of the part shows.
    auto hiddenOnRow = [&] (int y)
    {
        const int cy = y - cacheOrigin.y;
        const auto* row = juce::isPositiveAndBelow (cy, over_.height)
            ? reinterpret_cast<const std::uint32_t*> (over_.getLinePointer (cy))
            : nullptr;
        return [row, cx0 = cacheOrigin.x, width = over_.width] (int x)
        {
            const int cx = x - cx0;
            return row != nullptr && juce::isPositiveAndBelow (cx, width) && (row[cx] >> 24) == 255;
        };
    };
    turnInto (frame, part, origin, turn, footprint, written, hiddenOnRow,
              [&] (std::uint32_t* line, int x, int y, std::uint32_t sample)
              {
                  const int cx = x - cacheOrigin.x, cy = y - cacheOrigin.y;
                  if (!juce::isPositiveAndBelow (cx, under.width) || !juce::isPositiveAndBelow (cy, under.height))
                  {
                      jassertfalse; // the caches must cover all the part can reach
                      line[x] = over (sample, line[x]);
                      return;
                  }
                  const auto a = reinterpret_cast<const std::uint32_t*> (over_.getLinePointer (cy))[cx];
                  // An opaque sample hides below entirely, so below is not read; above, unless
                  // clear, is blended over the sample.
                  if ((sample >> 24) == 255)
                  {
                      line[x] = a == 0 ? sample : over (a, sample);
                      return;
                  }
                  const auto b = reinterpret_cast<const std::uint32_t*> (under.getLinePointer (cy))[cx];
                  // Otherwise the pixel is rebuilt as above over sample over below, replacing what
                  // the frame held; pixels walkRow skips keep the frame's value.
                  line[x] = a == 0 ? over (sample, b) : over (a, over (sample, b));
              });
}

void TileMask::reset (int w, int h)
{
    width = w;
    height = h;
    // Ceiling division, so a partial tile at the right or bottom edge still gets a column or row.
    columns = (w + tile - 1) / tile;
    rows = (h + tile - 1) / tile;
    marked.assign ((size_t)(columns * rows), 0);
}

void TileMask::markOpaqueTiles (const juce::Image& image)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    // Only the overlap of the image with the mask's size is read; a tile is marked as soon as one
    // pixel in it has nonzero alpha.
    for (int y = 0; y < juce::jmin (height, data.height); ++y)
    {
        const auto* line = reinterpret_cast<const std::uint32_t*> (data.getLinePointer (y));
        for (int x = 0; x < juce::jmin (width, data.width); ++x)
            if ((line[x] >> 24) != 0)
                marked[(size_t)((y / tile) * columns + x / tile)] = 1;
    }
}

void TileMask::markWritten (const Written& written)
{
    for (size_t y = 0; y < written.size () && (int)y < height; ++y)
    {
        const auto span = written[y].getIntersectionWith ({ 0, width });
        // The range end is exclusive, so (end - 1) / tile is the last tile column touched; an
        // empty span marks nothing.
        for (int c = span.getStart () / tile; !span.isEmpty () && c <= (span.getEnd () - 1) / tile; ++c)
            marked[(size_t)(((int)y / tile) * columns + c)] = 1;
    }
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
            // A run of marked tiles in one tile row becomes one rectangle, its right and bottom
            // edges clipped to the mask's size.
            while (c < columns && marked[(size_t)(r * columns + c)])
                ++c;
            list.addWithoutMerging (juce::Rectangle<int>::leftTopRightBottom (
                first * tile, r * tile, juce::jmin (width, c * tile), juce::jmin (height, (r + 1) * tile)));
        }
    return list;
}
} // namespace orvane::knobs::compose
