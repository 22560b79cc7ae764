/*
 * Works out where each quad of a frame can show anything, from the alpha of the atlas texels it
 * samples. visiblePart shrinks a texture rectangle to its non-transparent texels plus a margin,
 * and cropQuad moves the quad's corners to match through the quad's affine map; QuadCropper caches
 * both per rectangle and rewrites a whole frame's lists with them. TexelCounts keeps prefix sums
 * of shown and opaque texels, so cellsOfQuad can rate each grid cell a quad reaches as untouched,
 * changed or covered. drawingCells then walks the quads from the top down and gives each one the
 * rectangles where it still shows.
 */
#include "editors/overlay/SpriteCrop.h"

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
    // The corners at (u0,v0), (u1,v0) and (u0,v1); the fourth is not needed because the map is
    // affine. Callers first check with quadTextureRect that all four corners are present, so none
    // of these stays null.
    const Vertex* a = nullptr;
    const Vertex* b = nullptr;
    const Vertex* d = nullptr;
};

QuadCorners cornersOf (const Vertex* quad, const TextureRect& r) noexcept
{
    QuadCorners c;
    for (int k = 0; k < 4; ++k)
    {
        // Exact comparison works because r was built from these very coordinates.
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
    // A mismatched size or a side of zero or less leaves zero size and no alpha, so a bad table
    // never gets indexed.
    if (width <= 0 || height <= 0 || alpha.size () != (std::size_t)width * (std::size_t)height)
    {
        width = height = 0;
        alpha.clear ();
    }
}

std::optional<TextureRect> SpriteCoverage::visiblePart (const TextureRect& area, int marginTexels) const
{
    // With no coverage, or a rectangle of no width, the whole area comes back, so the quad is
    // drawn uncropped.
    if (isEmpty () || !(area.u0 < area.u1) || !(area.v0 < area.v1))
        return area;

    // Texel edges of the area, and the texels a bilinear sample inside it
    // can read: from the one left of (or under) the first texel centre
    // inside to the one right of (or over) the last, clamped to the texture.
    const double x0 = (double)area.u0 * width, x1 = (double)area.u1 * width;
    const double y0 = (double)area.v0 * height, y1 = (double)area.v1 * height;
    // With width 256 and u0 = 0.25, x0 = 64: floor(63.5) = 63, the texel just left of the first
    // centre inside, 64.5.
    const int readX0 = std::max (0, (int)std::floor (x0 - 0.5)),
              readX1 = std::min (width - 1, (int)std::floor (x1 - 0.5) + 1);
    const int readY0 = std::max (0, (int)std::floor (y0 - 0.5));
    const int readY1 = std::min (height - 1, (int)std::floor (y1 - 0.5) + 1);

    // The box starts inverted, so bx1 still below 0 after the scan means every texel read has zero
    // alpha.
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
    // Nothing to show: the caller drops the quad.
    if (bx1 < 0)
        return std::nullopt;

    // A sample reads texels other than transparent only within half a texel
    // of the box's outer texel centres; the margin keeps well clear of that.
    const int m = std::max (2, marginTexels);
    // The box in texel edges, widened by m; only sides that shrink move. Box 70..80 with m = 2 in
    // area 64..96 keeps 68..83. Sides that do not shrink keep the area's exact coordinate, so
    // cropQuad leaves those corners where they were.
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
    // A rectangle of no width, or one with NaN coordinates, is not a quad this code can crop.
    if (!(r.u0 < r.u1) || !(r.v0 < r.v1))
        return std::nullopt;
    int corners = 0; // one bit per corner: (u0,v0), (u1,v0), (u0,v1), (u1,v1)
    for (int k = 0; k < 4; ++k)
    {
        const bool left = quad[k].u == r.u0, right = quad[k].u == r.u1;
        const bool bottom = quad[k].v == r.v0, top = quad[k].v == r.v1;
        if (!(left || right) || !(bottom || top))
            return std::nullopt;
        // Bit 1 for the right side and bit 2 for the top. Together with the check below, each of
        // the four corners must be taken by exactly one vertex, so a quad with two vertices on one
        // corner is refused.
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
    if (!r)
    {
        // Not a whole texture rectangle: the quad is returned unchanged.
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
        // s and t are the fractions across the rectangle; the new position is a + s(b - a) + t(d -
        // a). A cut a quarter of the way along u gives s = 0.25, a quarter of the way from a to b.
        const double s = ((double)u - r->u0) / du, t = ((double)v - r->v0) / dv;
        const double x = a->x + s * ((double)b->x - a->x) + t * ((double)d->x - a->x);
        const double y = a->y + s * ((double)b->y - a->y) + t * ((double)d->y - a->y);
        out[(std::size_t)k] = { (float)x, (float)y, u, v };
    }
    return out;
}

TexelCounts::TexelCounts (const SpriteCoverage& coverage, const TextureRect& area)
{
    // Counts left empty make tally treat every texel as shown and none as opaque, so nothing
    // counts as covered.
    if (coverage.isEmpty ())
        return;
    textureWidth = coverage.textureWidth ();
    textureHeight = coverage.textureHeight ();
    // The texels a sample inside the area reads, and two more on each side
    // (enough for any pixel a quad showing the area draws).
    constexpr int spare = 2;
    const double x0 = (double)area.u0 * textureWidth, x1 = (double)area.u1 * textureWidth;
    const double y0 = (double)area.v0 * textureHeight, y1 = (double)area.v1 * textureHeight;
    // The window is clamped to the texture, so the last column is never below the first.
    keptX = std::clamp ((int)std::floor (x0 - 0.5) - spare, 0, textureWidth - 1);
    keptY = std::clamp ((int)std::floor (y0 - 0.5) - spare, 0, textureHeight - 1);
    const int lastX = std::clamp ((int)std::floor (x1 - 0.5) + 1 + spare, keptX, textureWidth - 1);
    const int lastY = std::clamp ((int)std::floor (y1 - 0.5) + 1 + spare, keptY, textureHeight - 1);
    keptWidth = lastX - keptX + 1;
    keptHeight = lastY - keptY + 1;

    // A summed-area table with one extra leading row and column of zeros, so the sum over any
    // rectangle takes four lookups. row holds the running sum along the current row, and each
    // entry adds the finished entry below it.
    const auto stride = (std::size_t)keptWidth + 1;
    sums.assign (stride * ((std::size_t)keptHeight + 1), Sums {});
    for (int y = 0; y < keptHeight; ++y)
    {
        Sums row;
        for (int x = 0; x < keptWidth; ++x)
        {
            const auto a = coverage.alphaAt (keptX + x, keptY + y);
            row.shown += a != 0 ? 1u : 0u;
            row.opaque += a == 255 ? 1u : 0u;
            const auto at = ((std::size_t)y + 1) * stride + (std::size_t)x + 1, below = at - stride;
            sums[at] = { sums[below].shown + row.shown, sums[below].opaque + row.opaque };
        }
    }
}

// Counts texels, shown texels and opaque texels over the inclusive rectangle x0..x1 by y0..y1.
TexelCounts::Tally TexelCounts::tally (int x0, int x1, int y0, int y1) const noexcept
{
    Tally t;
    if (x1 < x0 || y1 < y0)
        return t;
    if (isEmpty ())
    {
        t.texels = t.shown = ((long)x1 - x0 + 1) * ((long)y1 - y0 + 1);
        return t;
    }
    // Read where the sampler reads: at the texture's edge beyond it.
    x0 = std::clamp (x0, 0, textureWidth - 1);
    x1 = std::clamp (x1, 0, textureWidth - 1);
    y0 = std::clamp (y0, 0, textureHeight - 1);
    y1 = std::clamp (y1, 0, textureHeight - 1);
    // texels is taken after clamping, so a range that reaches past the edge counts the edge column
    // or row once.
    t.texels = ((long)x1 - x0 + 1) * ((long)y1 - y0 + 1);
    // Only the part inside the kept window is counted from the table. The rest is added as shown
    // below and never as opaque, so it can mark a cell changed but never covered.
    const int kx0 = std::max (x0, keptX) - keptX, kx1 = std::min (x1, keptX + keptWidth - 1) - keptX;
    const int ky0 = std::max (y0, keptY) - keptY, ky1 = std::min (y1, keptY + keptHeight - 1) - keptY;
    long counted = 0;
    if (kx1 >= kx0 && ky1 >= ky0)
    {
        counted = ((long)kx1 - kx0 + 1) * ((long)ky1 - ky0 + 1);
        const auto stride = (std::size_t)keptWidth + 1;
        const auto& a = sums[(std::size_t) (ky1 + 1) * stride + (std::size_t) (kx1 + 1)];
        const auto& b = sums[(std::size_t) (ky1 + 1) * stride + (std::size_t)kx0];
        const auto& c = sums[(std::size_t)ky0 * stride + (std::size_t) (kx1 + 1)];
        const auto& d = sums[(std::size_t)ky0 * stride + (std::size_t)kx0];
        // Inclusion and exclusion over the four corners. For one texel (kx0 = kx1 = 0, ky0 = ky1 =
        // 0) this is sums[s+1] - sums[s] - sums[1] + sums[0], with s the stride: that texel's
        // count.
        t.shown = (long)a.shown - (long)b.shown - (long)c.shown + (long)d.shown;
        t.opaque = (long)a.opaque - (long)b.opaque - (long)c.opaque + (long)d.opaque;
    }
    t.shown += t.texels - counted; // what was not counted may show
    return t;
}

PixelRect CellGrid::cell (int column, int row) const noexcept
{
    const int x = column * cellWidth, y = row * cellHeight;
    // The last column and row are cut at the grid's edge: width 100 with cellWidth 32 makes column
    // 3 run from x 96 with width 4.
    return { x, y, std::min (width, x + cellWidth) - x, std::min (height, y + cellHeight) - y };
}

std::vector<std::uint8_t> cellsOfQuad (const Vertex* quad, const TexelCounts& counts, const CellGrid& grid,
                                       std::optional<PixelRect> within)
{
    // Every cell starts untouched; an empty grid gives an empty list.
    std::vector<std::uint8_t> cells (grid.cellCount (), cellUntouched);
    if (cells.empty ())
        return cells;
    const std::vector<Vertex> corners (quad, quad + 4);
    auto box = quadPixels (corners, 0, grid.width, grid.height);
    if (within)
        box = intersection (box, *within);
    if (box.isEmpty ())
        return cells;
    // The cells spanned by the box: x 40 with width 30 and cellWidth 32 gives columns 1 to 2.
    const int column0 = box.x / grid.cellWidth, column1 = (box.x + box.width - 1) / grid.cellWidth;
    const int row0 = box.y / grid.cellHeight, row1 = (box.y + box.height - 1) / grid.cellHeight;
    // Fallback for quads that cannot be analysed: every cell of the box counts as changed, which
    // never misses a change.
    auto markBox = [&]
    {
        for (int row = row0; row <= row1; ++row)
            for (int column = column0; column <= column1; ++column)
                cells[(std::size_t)row * (std::size_t)grid.columns () + (std::size_t)column] = cellChanged;
        return cells;
    };

    const auto r = quadTextureRect (quad);
    if (!r || counts.isEmpty ())
        return markBox ();
    // The quad's texture coordinates (s, t from 0 to 1 across its rectangle)
    // of a pixel: the inverse of its affine position map, in pixels.
    const auto [a, b, d] = cornersOf (quad, *r);
    auto toPixelX = [&] (double ndc) { return (ndc + 1.0) * 0.5 * grid.width; };
    auto toPixelY = [&] (double ndc) { return (ndc + 1.0) * 0.5 * grid.height; };
    // Positions are taken from normalised device coordinates to pixels (0 to width). e and f are
    // the quad's edges from a to b and from a to d.
    const double ax = toPixelX (a->x), ay = toPixelY (a->y);
    const double ex = toPixelX (b->x) - ax, ey = toPixelY (b->y) - ay;
    const double fx = toPixelX (d->x) - ax, fy = toPixelY (d->y) - ay;
    const double det = ex * fy - ey * fx;
    // A quad of no area, or one with non-finite corners, has no inverse map.
    if (!std::isfinite (det) || std::abs (det) < 1e-9)
        return markBox ();
    // The texture rectangle's origin and size, in texels.
    const double du = ((double)r->u1 - r->u0) * counts.width (), dv = ((double)r->v1 - r->v0) * counts.height ();
    const double u0 = (double)r->u0 * counts.width (), v0 = (double)r->v0 * counts.height ();

    constexpr double inside = 1e-4; // how far within the quad a covered cell's pixel centres lie
    for (int row = row0; row <= row1; ++row)
        for (int column = column0; column <= column1; ++column)
        {
            const auto c = grid.cell (column, row);
            double sMin = 1e300, sMax = -1e300, tMin = 1e300, tMax = -1e300;
            // Every pixel centre of the cell lies within its corner pixels'
            // centres, and the map is affine: its extremes are at those.
            for (const double px : { c.x + 0.5, c.x + c.width - 0.5 })
                for (const double py : { c.y + 0.5, c.y + c.height - 0.5 })
                {
                    const double qx = px - ax, qy = py - ay;
                    // Cramer's rule solves q = s·e + t·f for the pixel's s and t across the quad.
                    const double s = (qx * fy - qy * fx) / det, t = (ex * qy - ey * qx) / det;
                    sMin = std::min (sMin, s);
                    sMax = std::max (sMax, s);
                    tMin = std::min (tMin, t);
                    tMax = std::max (tMax, t);
                }
            if (sMax < 0.0 || sMin > 1.0 || tMax < 0.0 || tMin > 1.0)
                continue; // no pixel centre of the cell lies in the quad
            // Covered needs every pixel centre strictly inside the quad, by a small margin, so
            // rounding at an edge cannot mark a cell covered.
            const bool wholeCellInside
                = sMin >= inside && sMax <= 1.0 - inside && tMin >= inside && tMax <= 1.0 - inside;
            // Only pixels inside the quad are drawn: their samples lie in its
            // rectangle. The texels a bilinear sample reads are the one below
            // and the one above its position less half a texel; one more on
            // each side to spare.
            sMin = std::max (sMin, 0.0);
            sMax = std::min (sMax, 1.0);
            tMin = std::max (tMin, 0.0);
            tMax = std::min (tMax, 1.0);
            // From the texel below the lowest sample point to the one above the highest, plus one
            // spare each side, hence -1 and +2.
            const int x0 = (int)std::floor (u0 + sMin * du - 0.5) - 1, x1 = (int)std::floor (u0 + sMax * du - 0.5) + 2;
            const int y0 = (int)std::floor (v0 + tMin * dv - 0.5) - 1, y1 = (int)std::floor (v0 + tMax * dv - 0.5) + 2;
            const auto tally = counts.tally (x0, x1, y0, y1);
            // Every texel read is transparent, so the quad leaves this cell unchanged.
            if (tally.shown == 0)
                continue;
            cells[(std::size_t)row * (std::size_t)grid.columns () + (std::size_t)column]
                = wholeCellInside && tally.opaque == tally.texels ? cellCovered : cellChanged;
        }
    return cells;
}

namespace
{
/** Rectangles over the marked cells, none overlapping another: runs along
    each row, a run joined to the next when the cells between them cost no
    more than `sparePixels` to draw, and a run to the rectangle under it on
    the same terms. */
std::vector<PixelRect> rectanglesOver (const std::vector<std::uint8_t>& marked, const CellGrid& grid, int sparePixels)
{
    std::vector<PixelRect> out;
    std::vector<std::size_t> open, nowOpen; // rectangles reaching up to the last row
    std::vector<PixelRect> runs;
    for (int row = 0; row < grid.rows (); ++row)
    {
        runs.clear ();
        const auto at = [&] (int c) { return (std::size_t)row * (std::size_t)grid.columns () + (std::size_t)c; };
        for (int column = 0; column < grid.columns ();)
        {
            if (!marked[at (column)])
            {
                ++column;
                continue;
            }
            const auto first = grid.cell (column, row);
            while (column < grid.columns () && marked[at (column)])
                ++column;
            const auto last = grid.cell (column - 1, row);
            const PixelRect run { first.x, first.y, last.x + last.width - first.x, first.height };
            // The cost of joining is the gap's width times the row's height. With sparePixels =
            // 700, two runs 32 pixels apart in a 16-pixel row cost 512 and join.
            if (!runs.empty () && (run.x - (runs.back ().x + runs.back ().width)) * run.height <= sparePixels)
                runs.back () = unite (runs.back (), run);
            else
                runs.push_back (run);
        }

        nowOpen.clear ();
        for (std::size_t k = 0; k < runs.size (); ++k)
        {
            const auto& run = runs[k];
            bool joined = false;
            for (auto it = open.begin (); it != open.end () && !joined; ++it)
            {
                const auto joint = unite (out[*it], run);
                // Joining is allowed only when the union adds no more than sparePixels beyond the
                // two areas.
                if ((long)joint.area () - out[*it].area () - run.area () > sparePixels)
                    continue;
                // The union must not overlap any other rectangle or any other run of this row, so
                // that no pixel is drawn twice.
                bool clear = true;
                for (std::size_t i = 0; i < out.size () && clear; ++i)
                    clear = i == *it || intersection (joint, out[i]).isEmpty ();
                for (std::size_t j = 0; j < runs.size () && clear; ++j)
                    clear = j == k || intersection (joint, runs[j]).isEmpty ();
                if (!clear)
                    continue;
                out[*it] = joint;
                // Only rectangles that took a run from this row stay open for the next one; the
                // others are closed.
                nowOpen.push_back (*it);
                open.erase (it);
                joined = true;
            }
            if (!joined)
            {
                out.push_back (run);
                nowOpen.push_back (out.size () - 1);
            }
        }
        open.swap (nowOpen);
    }
    return out;
}
} // namespace

std::vector<std::vector<PixelRect>> drawingCells (const std::vector<std::vector<std::uint8_t>>& cellsByQuad,
                                                  const CellGrid& grid, int sparePixels)
{
    std::vector<std::vector<PixelRect>> rects (cellsByQuad.size ());
    const auto count = grid.cellCount ();
    std::vector<std::uint8_t> coveredAbove (count, 0);
    std::vector<std::uint8_t> drawn (count, 0);
    // From the top quad down: a cell covered by any quad above is left out for every quad beneath
    // it.
    for (std::size_t q = cellsByQuad.size (); q-- > 0;)
    {
        const auto& cells = cellsByQuad[q];
        // An entry that does not match the grid gets no rectangles and covers nothing.
        if (cells.size () != count)
            continue;
        // drawn is set before this quad's own covered cells are recorded, so a quad still draws
        // the cells it covers itself.
        for (std::size_t i = 0; i < count; ++i)
            drawn[i] = cells[i] != cellUntouched && !coveredAbove[i];
        for (std::size_t i = 0; i < count; ++i)
            if (cells[i] == cellCovered)
                coveredAbove[i] = 1;
        rects[q] = rectanglesOver (drawn, grid, sparePixels);
    }
    return rects;
}

namespace
{
const std::shared_ptr<const SpriteCoverage>& noCoverage ()
{
    // One shared empty coverage, so a cropper never holds a null pointer.
    static const auto none = std::make_shared<const SpriteCoverage> ();
    return none;
}
} // namespace

QuadCropper::QuadCropper ()
    : coverage (noCoverage ())
{
}

QuadCropper::QuadCropper (SpriteCoverage c)
    : coverage (std::make_shared<const SpriteCoverage> (std::move (c)))
{
}

QuadCropper::QuadCropper (std::shared_ptr<const SpriteCoverage> c)
    : coverage (c != nullptr ? std::move (c) : noCoverage ())
{
}

const QuadCropper::Visible& QuadCropper::visible (const TextureRect& area)
{
    // Keyed on the four exact floats, so each rectangle the frames meet is worked out once and
    // reused afterwards.
    const auto key = std::make_tuple (area.u0, area.u1, area.v0, area.v1);
    if (const auto it = known.find (key); it != known.end ())
        return it->second;
    Visible v;
    v.part = coverage->visiblePart (area);
    v.counts = TexelCounts (*coverage, area);
    return known.emplace (key, std::move (v)).first->second;
}

std::optional<TextureRect> QuadCropper::visiblePart (const TextureRect& area) { return visible (area).part; }

const TexelCounts& QuadCropper::countsOf (const TextureRect& area) { return visible (area).counts; }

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
    // With no coverage, or lists that are not four vertices per quad, the lists stay as built and
    // sources maps each quad to itself.
    if (coverage->isEmpty () || vertices.size () != quads * 4)
        return asBuilt ();
    // Each index record must point only at its own quad's four vertices; otherwise nothing is
    // cropped.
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
            // Dropped quads leave gaps, so the kept ones are packed together and sources records
            // where each came from.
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
        if (sources != nullptr)
            sources->push_back (q);
    }
    // Swapping hands the rewritten lists to the caller and keeps the old buffers' capacity as
    // scratch for the next call.
    vertices.swap (scratchVertices);
    indices.swap (scratchIndices);
}
} // namespace overlay
