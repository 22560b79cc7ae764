#include "editors/SpriteCrop.h"

#include <algorithm>
#include <cmath>

namespace overlay
{
namespace
{
struct Point2
{
    double x, y;
};

/** Keeps the part of a convex polygon where a * x + b * y <= c. */
std::vector<Point2> clipBelow (const std::vector<Point2>& poly, double a, double b, double c)
{
    std::vector<Point2> out;
    for (std::size_t i = 0; i < poly.size (); ++i)
    {
        const auto& p = poly[i];
        const auto& q = poly[(i + 1) % poly.size ()];
        const double fp = a * p.x + b * p.y - c, fq = a * q.x + b * q.y - c;
        if (fp <= 0.0)
            out.push_back (p);
        if ((fp < 0.0 && fq > 0.0) || (fp > 0.0 && fq < 0.0))
        {
            const double t = fp / (fp - fq);
            out.push_back ({ p.x + t * (q.x - p.x), p.y + t * (q.y - p.y) });
        }
    }
    return out;
}
} // namespace

SpriteCoverage::SpriteCoverage (int w, int h, std::vector<std::uint8_t> a)
    : width (w)
    , height (h)
    , alpha (std::move (a))
{
    if (width <= 0 || height <= 0 || alpha.size () != (std::size_t)width * (std::size_t)height)
    {
        width = height = 0;
        alpha.clear ();
    }
}

std::optional<TextureRect> SpriteCoverage::visiblePart (const TextureRect& area, int marginTexels) const
{
    if (isEmpty () || !(area.u0 < area.u1) || !(area.v0 < area.v1))
        return area;

    // Texel edges of the area, and the texels a bilinear sample inside it
    // can read: from the one left of (or under) the first texel centre
    // inside to the one right of (or over) the last, clamped to the texture.
    const double x0 = (double)area.u0 * width, x1 = (double)area.u1 * width;
    const double y0 = (double)area.v0 * height, y1 = (double)area.v1 * height;
    const int readX0 = std::max (0, (int)std::floor (x0 - 0.5)),
              readX1 = std::min (width - 1, (int)std::floor (x1 - 0.5) + 1);
    const int readY0 = std::max (0, (int)std::floor (y0 - 0.5));
    const int readY1 = std::min (height - 1, (int)std::floor (y1 - 0.5) + 1);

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

std::vector<TexturePoint> SpriteCoverage::visibleOutline (const TextureRect& area) const
{
    const auto part = visiblePart (area);
    if (!part)
        return {};
    std::vector<Point2> poly { { (double)part->u0 * width, (double)part->v0 * height },
                               { (double)part->u1 * width, (double)part->v0 * height },
                               { (double)part->u1 * width, (double)part->v1 * height },
                               { (double)part->u0 * width, (double)part->v1 * height } };
    if (!isEmpty () && part->u0 < part->u1 && part->v0 < part->v1)
    {
        // The extent of the visible texels along both diagonals. A sample
        // reads texel (x, y) only from within 1.5 texels of its corner
        // (x, y) in each direction, so along a diagonal within 3; the cut
        // keeps two more to spare.
        const int x0 = std::max (0, (int)std::floor (part->u0 * width) - 1);
        const int x1 = std::min (width - 1, (int)std::ceil (part->u1 * width));
        const int y0 = std::max (0, (int)std::floor (part->v0 * height) - 1);
        const int y1 = std::min (height - 1, (int)std::ceil (part->v1 * height));
        int sumMin = 1 << 30, sumMax = -(1 << 30), diffMin = 1 << 30, diffMax = -(1 << 30);
        for (int y = y0; y <= y1; ++y)
        {
            const auto* row = alpha.data () + (std::size_t)y * (std::size_t)width;
            for (int x = x0; x <= x1; ++x)
                if (row[x] != 0)
                {
                    sumMin = std::min (sumMin, x + y);
                    sumMax = std::max (sumMax, x + y);
                    diffMin = std::min (diffMin, x - y);
                    diffMax = std::max (diffMax, x - y);
                }
        }
        if (sumMax >= sumMin)
        {
            constexpr double spare = 5.0;
            poly = clipBelow (poly, -1.0, -1.0, -(sumMin - spare)); // x + y >= sumMin - spare
            poly = clipBelow (poly, 1.0, 1.0, sumMax + 2.0 + spare);
            poly = clipBelow (poly, -1.0, 1.0, -(diffMin - 1.0 - spare)); // x - y >= ...
            poly = clipBelow (poly, 1.0, -1.0, diffMax + 1.0 + spare);
        }
    }
    std::vector<TexturePoint> outline;
    for (const auto& p : poly)
        outline.push_back ({ (float)(p.x / width), (float)(p.y / height) });
    return outline;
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
    if (!(r.u0 < r.u1) || !(r.v0 < r.v1))
        return std::nullopt;
    int corners = 0; // one bit per corner: (u0,v0), (u1,v0), (u0,v1), (u1,v1)
    for (int k = 0; k < 4; ++k)
    {
        const bool left = quad[k].u == r.u0, right = quad[k].u == r.u1;
        const bool bottom = quad[k].v == r.v0, top = quad[k].v == r.v1;
        if (!(left || right) || !(bottom || top))
            return std::nullopt;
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
        std::copy (quad, quad + 4, out.begin ());
        return out;
    }
    // Where the quad draws its rectangle's corners (u0,v0), (u1,v0), (u0,v1).
    const Vertex* a = nullptr;
    const Vertex* b = nullptr;
    const Vertex* d = nullptr;
    for (int k = 0; k < 4; ++k)
    {
        const bool left = quad[k].u == r->u0, bottom = quad[k].v == r->v0;
        if (left && bottom)
            a = quad + k;
        else if (!left && bottom)
            b = quad + k;
        else if (left && !bottom)
            d = quad + k;
    }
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
        const double s = ((double)u - r->u0) / du, t = ((double)v - r->v0) / dv;
        const double x = a->x + s * ((double)b->x - a->x) + t * ((double)d->x - a->x);
        const double y = a->y + s * ((double)b->y - a->y) + t * ((double)d->y - a->y);
        out[(std::size_t)k] = { (float)x, (float)y, u, v };
    }
    return out;
}

std::vector<PixelRect> outlineBands (const Vertex* quad, const std::vector<TexturePoint>& outline, int width,
                                     int height, int bandPixels)
{
    std::vector<PixelRect> bands;
    const auto r = quadTextureRect (quad);
    if (!r || outline.size () < 3 || width <= 0 || height <= 0)
        return bands;
    const Vertex* a = nullptr;
    const Vertex* b = nullptr;
    const Vertex* d = nullptr;
    for (int k = 0; k < 4; ++k)
    {
        const bool left = quad[k].u == r->u0, bottom = quad[k].v == r->v0;
        if (left && bottom)
            a = quad + k;
        else if (!left && bottom)
            b = quad + k;
        else if (left && !bottom)
            d = quad + k;
    }
    // The outline in pixels, through the quad's texture-to-position map.
    std::vector<Point2> poly;
    double yMin = 1e300, yMax = -1e300;
    for (const auto& p : outline)
    {
        const double s = ((double)p.u - r->u0) / ((double)r->u1 - r->u0);
        const double t = ((double)p.v - r->v0) / ((double)r->v1 - r->v0);
        const double x = a->x + s * ((double)b->x - a->x) + t * ((double)d->x - a->x);
        const double y = a->y + s * ((double)b->y - a->y) + t * ((double)d->y - a->y);
        poly.push_back ({ (x + 1.0) * 0.5 * width, (y + 1.0) * 0.5 * height });
        yMin = std::min (yMin, poly.back ().y);
        yMax = std::max (yMax, poly.back ().y);
    }
    if (!(std::isfinite (yMin) && std::isfinite (yMax)))
        return { { 0, 0, width, height } };
    const int row0 = std::max (0, (int)std::floor (yMin) - 1), row1 = std::min (height, (int)std::ceil (yMax) + 1);
    const int step = std::max (1, bandPixels);
    for (int y = row0; y < row1; y += step)
    {
        const int top = std::min (row1, y + step);
        // The outline's extent across rows y..top, a pixel further each way.
        auto slab = clipBelow (poly, 0.0, -1.0, -(double)(y - 1));
        slab = clipBelow (slab, 0.0, 1.0, (double)(top + 1));
        if (slab.empty ())
            continue;
        double xMin = 1e300, xMax = -1e300;
        for (const auto& p : slab)
        {
            xMin = std::min (xMin, p.x);
            xMax = std::max (xMax, p.x);
        }
        const int left = std::clamp ((int)std::floor (xMin) - 1, 0, width);
        const int right = std::clamp ((int)std::ceil (xMax) + 1, 0, width);
        if (right > left)
            bands.push_back ({ left, y, right - left, top - y });
    }
    return bands;
}

const QuadCropper::Visible& QuadCropper::visible (const TextureRect& area)
{
    const auto key = std::make_tuple (area.u0, area.u1, area.v0, area.v1);
    if (const auto it = known.find (key); it != known.end ())
        return it->second;
    Visible v;
    v.part = coverage.visiblePart (area);
    v.outline = coverage.visibleOutline (area);
    return known.emplace (key, std::move (v)).first->second;
}

std::optional<TextureRect> QuadCropper::visiblePart (const TextureRect& area) { return visible (area).part; }

const std::vector<TexturePoint>* QuadCropper::outlineOf (const TextureRect& area)
{
    if (coverage.isEmpty ())
        return nullptr;
    return &visible (area).outline;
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
    if (coverage.isEmpty () || vertices.size () != quads * 4)
        return asBuilt ();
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
    vertices.swap (scratchVertices);
    indices.swap (scratchIndices);
}
} // namespace overlay
