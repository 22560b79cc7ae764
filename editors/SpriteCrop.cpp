/*
 * Trims textured quads to the parts of a sprite whose alpha coverage is nonzero. visiblePart finds
 * the bounding box of showing texels that a bilinear sample could read, and visibleRegions splits
 * that box into short runs of 4x4 texel blocks. quadTextureRect recognises quads that draw a whole
 * axis-aligned texture rectangle, cropQuad moves their corners through the quad's affine
 * texture-to-position map, and spriteBands turns regions into pixel bands. QuadCropper caches
 * results for each texture area and rewrites a vertex and index buffer, dropping quads that show
 * nothing.
 */
#include "editors/SpriteCrop.h"

#include <algorithm>
#include <cmath>

namespace overlay
{
namespace
{
/** Where a quad draws its texture rectangle's corners (u0,v0), (u1,v0) and
    (u0,v1): the quad's position is an affine map of the texture through them. */
struct QuadCorners
{
    const Vertex* a = nullptr;
    const Vertex* b = nullptr;
    const Vertex* d = nullptr;
};

// The fourth corner (u1,v1) is not needed because three corners fix the affine map. A pointer
// stays null when its corner is missing, so callers use this only after quadTextureRect has
// accepted the quad.
QuadCorners cornersOf (const Vertex* quad, const TextureRect& r) noexcept
{
    QuadCorners c;
    for (int k = 0; k < 4; ++k)
    {
        const bool left = quad[k].u == r.u0, bottom = quad[k].v == r.v0;
        if (left && bottom)
            c.a = quad + k;
        else if (!left && bottom)
            c.b = quad + k;
        else if (left && !bottom)
            c.d = quad + k;
    }
    return c;
}
} // namespace

SpriteCoverage::SpriteCoverage (int w, int h, std::vector<std::uint8_t> a)
    : width (w)
    , height (h)
    , alpha (std::move (a))
{
    // A size mismatch leaves an empty coverage, which makes every query return the area uncropped.
    if (width <= 0 || height <= 0 || alpha.size () != (std::size_t)width * (std::size_t)height)
    {
        width = height = 0;
        alpha.clear ();
    }
}

std::optional<TextureRect> SpriteCoverage::visiblePart (const TextureRect& area, int marginTexels) const
{
    // With no coverage or a degenerate area there is nothing to measure, so the whole area is
    // kept.
    if (isEmpty () || !(area.u0 < area.u1) || !(area.v0 < area.v1))
        return area;

    // Texel edges of the area, and the texels a bilinear sample inside it
    // can read: from the one left of (or under) the first texel centre
    // inside to the one right of (or over) the last, clamped to the texture.
    const double x0 = (double)area.u0 * width, x1 = (double)area.u1 * width;
    const double y0 = (double)area.v0 * height, y1 = (double)area.v1 * height;
    // For example, with width 100 and u from 0.1 to 0.2, x0 = 10 and x1 = 20, so the texels read
    // run from floor(9.5) = 9 to floor(19.5) + 1 = 20.
    const int readX0 = std::max (0, (int)std::floor (x0 - 0.5)),
              readX1 = std::min (width - 1, (int)std::floor (x1 - 0.5) + 1);
    const int readY0 = std::max (0, (int)std::floor (y0 - 0.5));
    const int readY1 = std::min (height - 1, (int)std::floor (y1 - 0.5) + 1);

    // The box starts inverted, so bx1 < 0 afterwards means no texel in the read range is nonzero.
    int bx0 = width, bx1 = -1, by0 = height, by1 = -1;
    for (int y = readY0; y <= readY1; ++y)
    {
        const auto* row = alpha.data () + (std::size_t)y * (std::size_t)width;
        for (int x = readX0; x <= readX1; ++x)
            if (row[x] != 0)
            {
                bx0 = std::min (bx0, x);
                bx1 = std::max (bx1, x);
                by0 = std::min (by0, y);
                by1 = std::max (by1, y);
            }
    }
    if (bx1 < 0)
        return std::nullopt;

    // A sample reads texels other than transparent only within half a texel
    // of the box's outer texel centres; the margin keeps well clear of that.
    const int m = std::max (2, marginTexels);
    const double keepX0 = bx0 - m, keepX1 = bx1 + 1 + m, keepY0 = by0 - m, keepY1 = by1 + 1 + m;
    TextureRect keep = area;
    if (keepX0 > x0)
        keep.u0 = (float)(keepX0 / width);
    if (keepX1 < x1)
        keep.u1 = (float)(keepX1 / width);
    if (keepY0 > y0)
        keep.v0 = (float)(keepY0 / height);
    if (keepY1 < y1)
        keep.v1 = (float)(keepY1 / height);
    return keep;
}

std::vector<TextureRect> SpriteCoverage::visibleRegions (const TextureRect& area) const
{
    std::vector<TextureRect> regions;
    // An area with no showing texel yields no regions.
    const auto part = visiblePart (area);
    if (!part)
        return regions;
    if (isEmpty () || !(area.u0 < area.u1) || !(area.v0 < area.v1))
        return { area };

    // Blocks of texels over the texels a sample inside the area can read.
    constexpr int block = 4, maxRun = 4 * block;
    const int x0 = std::max (0, (int)std::floor ((double)area.u0 * width - 0.5));
    const int x1 = std::min (width - 1, (int)std::floor ((double)area.u1 * width - 0.5) + 1);
    const int y0 = std::max (0, (int)std::floor ((double)area.v0 * height - 0.5));
    const int y1 = std::min (height - 1, (int)std::floor ((double)area.v1 * height - 0.5) + 1);
    // A sample reads texel x only from within 1.5 texels of its edges; one
    // more to spare.
    constexpr double reach = 2.5;
    auto add = [&] (int bx0, int bx1, int by0, int by1) // texel edges
    {
        // For example, a run over texel edges 12 to 16 with width 100 gives u from 0.095 to 0.185,
        // which is then clipped to the area.
        TextureRect r { (float)((bx0 - reach) / width), (float)((bx1 + reach) / width), (float)((by0 - reach) / height),
                        (float)((by1 + reach) / height) };
        r.u0 = std::max (r.u0, area.u0);
        r.u1 = std::min (r.u1, area.u1);
        r.v0 = std::max (r.v0, area.v0);
        r.v1 = std::min (r.v1, area.v1);
        if (r.u0 < r.u1 && r.v0 < r.v1)
            regions.push_back (r);
    };
    for (int by = y0; by <= y1; by += block)
    {
        // The last block row and column are cut short at the read range's end.
        const int byEnd = std::min (y1 + 1, by + block);
        int runStart = -1;
        for (int bx = x0; bx <= x1; bx += block)
        {
            const int bxEnd = std::min (x1 + 1, bx + block);
            bool shows = false;
            for (int y = by; y < byEnd && !shows; ++y)
                for (int x = bx; x < bxEnd && !shows; ++x)
                    shows = alpha[(std::size_t)y * (std::size_t)width + (std::size_t)x] != 0;
            // Runs stay short: a long one turned on screen would cover far
            // more than itself.
            if (runStart >= 0 && (!shows || bx - runStart >= maxRun))
            {
                add (runStart, bx, by, byEnd);
                runStart = -1;
            }
            if (shows && runStart < 0)
                runStart = bx;
        }
        // A run still open at the row's end closes at the last read texel's right edge.
        if (runStart >= 0)
            add (runStart, x1 + 1, by, byEnd);
    }
    return regions;
}

std::optional<TextureRect> quadTextureRect (const Vertex* quad) noexcept
{
    TextureRect r { quad[0].u, quad[0].u, quad[0].v, quad[0].v };
    for (int k = 1; k < 4; ++k)
    {
        r.u0 = std::min (r.u0, quad[k].u);
        r.u1 = std::max (r.u1, quad[k].u);
        r.v0 = std::min (r.v0, quad[k].v);
        r.v1 = std::max (r.v1, quad[k].v);
    }
    // A zero-width or NaN range has no rectangle.
    if (!(r.u0 < r.u1) || !(r.v0 < r.v1))
        return std::nullopt;
    int corners = 0; // one bit per corner: (u0,v0), (u1,v0), (u0,v1), (u1,v1)
    for (int k = 0; k < 4; ++k)
    {
        const bool left = quad[k].u == r.u0, right = quad[k].u == r.u1;
        const bool bottom = quad[k].v == r.v0, top = quad[k].v == r.v1;
        if (!(left || right) || !(bottom || top))
            return std::nullopt;
        // The right side sets bit 0 and the top sets bit 1. Only four distinct corners give 0xf,
        // so a repeated corner, such as two vertices at (u0,v0), is rejected.
        corners |= 1 << ((right ? 1 : 0) + (top ? 2 : 0));
    }
    if (corners != 0xf)
        return std::nullopt;
    return r;
}

std::array<Vertex, 4> cropQuad (const Vertex* quad, const TextureRect& keep) noexcept
{
    const auto r = quadTextureRect (quad);
    std::array<Vertex, 4> out {};
    // A quad that is not a texture rectangle is returned unchanged.
    if (!r)
    {
        std::copy (quad, quad + 4, out.begin ());
        return out;
    }
    const auto [a, b, d] = cornersOf (quad, *r);
    const double du = (double)r->u1 - r->u0, dv = (double)r->v1 - r->v0;
    for (int k = 0; k < 4; ++k)
    {
        const bool left = quad[k].u == r->u0, bottom = quad[k].v == r->v0;
        const float u = left ? keep.u0 : keep.u1, v = bottom ? keep.v0 : keep.v1;
        if (u == quad[k].u && v == quad[k].v)
        {
            out[(std::size_t)k] = quad[k]; // an uncut corner stays exactly where it was
            continue;
        }
        // s and t are the fractions of the keep edge along the full range. For example, with u
        // spanning 0 to 1 and keep.u1 = 0.5, the corner moves halfway from a toward b.
        const double s = ((double)u - r->u0) / du, t = ((double)v - r->v0) / dv;
        const double x = a->x + s * ((double)b->x - a->x) + t * ((double)d->x - a->x);
        const double y = a->y + s * ((double)b->y - a->y) + t * ((double)d->y - a->y);
        out[(std::size_t)k] = { (float)x, (float)y, u, v };
    }
    return out;
}

std::vector<PixelRect> spriteBands (const Vertex* quad, const std::vector<TextureRect>& regions, int width, int height,
                                    int bandPixels, int columnPixels)
{
    std::vector<PixelRect> bands;
    const auto r = quadTextureRect (quad);
    if (!r || width <= 0 || height <= 0)
        return bands;
    const auto [a, b, d] = cornersOf (quad, *r);
    const int bandHeight = std::max (1, bandPixels), columnWidth = std::max (1, columnPixels);
    // The grid rounds up, so the last band and column may be partial: width 100 with 32-pixel
    // columns gives 4 columns.
    const int rows = (height + bandHeight - 1) / bandHeight, columns = (width + columnWidth - 1) / columnWidth;
    std::vector<char> marked ((std::size_t)rows * (std::size_t)columns, 0);
    for (const auto& region : regions)
    {
        // The region's corners in pixels, through the quad's texture-to-position map.
        double xMin = 1e300, xMax = -1e300, yMin = 1e300, yMax = -1e300;
        for (const float u : { region.u0, region.u1 })
            for (const float v : { region.v0, region.v1 })
            {
                const double s = ((double)u - r->u0) / ((double)r->u1 - r->u0);
                const double t = ((double)v - r->v0) / ((double)r->v1 - r->v0);
                const double x = a->x + s * ((double)b->x - a->x) + t * ((double)d->x - a->x);
                const double y = a->y + s * ((double)b->y - a->y) + t * ((double)d->y - a->y);
                // Positions from -1 to 1 map to 0 through width: -1 gives 0 and 1 gives width.
                xMin = std::min (xMin, (x + 1.0) * 0.5 * width);
                xMax = std::max (xMax, (x + 1.0) * 0.5 * width);
                yMin = std::min (yMin, (y + 1.0) * 0.5 * height);
                yMax = std::max (yMax, (y + 1.0) * 0.5 * height);
            }
        // A non-finite corner cannot be placed, so the whole target becomes one band.
        if (!(std::isfinite (xMin) && std::isfinite (xMax) && std::isfinite (yMin) && std::isfinite (yMax)))
            return { { 0, 0, width, height } };
        // One pixel of padding on each side, clamped to the target.
        const int px0 = std::clamp ((int)std::floor (xMin) - 1, 0, width);
        const int px1 = std::clamp ((int)std::ceil (xMax) + 1, 0, width);
        const int py0 = std::clamp ((int)std::floor (yMin) - 1, 0, height);
        const int py1 = std::clamp ((int)std::ceil (yMax) + 1, 0, height);
        if (px1 <= px0 || py1 <= py0)
            continue;
        // For example, with 16-pixel bands, py0 = 10 and py1 = 40 mark rows 0 through 2.
        for (int row = py0 / bandHeight; row <= (py1 - 1) / bandHeight; ++row)
            for (int column = px0 / columnWidth; column <= (px1 - 1) / columnWidth; ++column)
                marked[(std::size_t)row * (std::size_t)columns + (std::size_t)column] = 1;
    }
    for (int row = 0; row < rows; ++row)
    {
        const int y = row * bandHeight, top = std::min (height, y + bandHeight);
        for (int column = 0; column < columns;)
        {
            if (!marked[(std::size_t)row * (std::size_t)columns + (std::size_t)column])
            {
                ++column;
                continue;
            }
            const int first = column;
            // Adjacent marked cells in a row merge into one band.
            while (column < columns && marked[(std::size_t)row * (std::size_t)columns + (std::size_t)column])
                ++column;
            const int x = first * columnWidth, right = std::min (width, column * columnWidth);
            bands.push_back ({ x, y, right - x, top - y });
        }
    }
    return bands;
}

const QuadCropper::Visible& QuadCropper::visible (const TextureRect& area)
{
    // The cache is keyed on the exact float edges of the area and is filled once per distinct
    // area.
    const auto key = std::make_tuple (area.u0, area.u1, area.v0, area.v1);
    if (const auto it = known.find (key); it != known.end ())
        return it->second;
    Visible v;
    v.part = coverage.visiblePart (area);
    v.regions = coverage.visibleRegions (area);
    return known.emplace (key, std::move (v)).first->second;
}

std::optional<TextureRect> QuadCropper::visiblePart (const TextureRect& area) { return visible (area).part; }

const std::vector<TextureRect>* QuadCropper::regionsOf (const TextureRect& area)
{
    // Null tells callers that no coverage means no region-based cropping.
    if (coverage.isEmpty ())
        return nullptr;
    return &visible (area).regions;
}

void QuadCropper::crop (std::vector<Vertex>& vertices, std::vector<Indexes>& indices, std::vector<std::size_t>* sources)
{
    const std::size_t quads = indices.size ();
    auto asBuilt = [&]
    {
        if (sources != nullptr)
        {
            sources->resize (quads);
            for (std::size_t q = 0; q < quads; ++q)
                (*sources)[q] = q;
        }
    };
    // With no coverage, or not exactly four vertices per index record, the buffers stay untouched
    // and sources maps each quad to itself.
    if (coverage.isEmpty () || vertices.size () != quads * 4)
        return asBuilt ();
    // Each quad's six indices must refer only to its own four vertices; otherwise quads cannot be
    // rewritten one at a time.
    for (std::size_t q = 0; q < quads; ++q)
        for (auto i : indices[q].i)
            if (i < q * 4 || i >= q * 4 + 4)
                return asBuilt (); // not one record per quad of its own
    if (sources != nullptr)
        sources->clear ();

    scratchVertices.clear ();
    scratchIndices.clear ();
    for (std::size_t q = 0; q < quads; ++q)
    {
        const Vertex* quad = vertices.data () + q * 4;
        std::array<Vertex, 4> drawn { quad[0], quad[1], quad[2], quad[3] };
        if (const auto rect = quadTextureRect (quad))
        {
            const auto part = visiblePart (*rect);
            // The quad is dropped from both buffers.
            if (!part)
                continue; // shows nothing
            if (!(*part == *rect))
                drawn = cropQuad (quad, *part);
        }
        const auto base = (std::uint32_t)scratchVertices.size ();
        scratchVertices.insert (scratchVertices.end (), drawn.begin (), drawn.end ());
        Indexes record {};
        for (int k = 0; k < 6; ++k)
            record.i[k] = indices[q].i[k] - (std::uint32_t) (q * 4) + base;
        scratchIndices.push_back (record);
        // sources lists the original quad number of each kept quad; dropping quad 1 of 3 gives {0,
        // 2}.
        if (sources != nullptr)
            sources->push_back (q);
    }
    // Swapping leaves the old contents in the scratch buffers, which are cleared and refilled on
    // the next call.
    vertices.swap (scratchVertices);
    indices.swap (scratchIndices);
}
} // namespace overlay
