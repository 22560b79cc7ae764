#include "editors/ToskRouter.h"

#include "units/CTosk.h"

#include <algorithm>

namespace router
{
int panelCodeOf (int unitByte) noexcept { return tosk::processorOf (unitByte); }

juce::uint8 unitByteOf (int panelCode) noexcept { return tosk::orderByteOf (panelCode); }

UnitRouting unitRoutingOf (const CTosk& m) noexcept
{
    UnitRouting u;
    u.p1 = m.Proc_Ord_1;
    u.p2 = m.Proc_Ord_2;
    u.p3 = m.Proc_Ord_3;
    u.eq = m.m_SwEQ != 0;
    u.hpf = m.m_SwHLPFilter != 0;
    u.lpf = m.m_SwLPFilter != 0;
    u.ins = m.m_SwInsert != 0;
    u.key = m.m_SwThreshKey != 0;
    u.eqSC = m.m_SwEqToSideChain != 0;
    u.fltSC = m.m_Filt2SC != 0;
    u.dyn = m.m_SwDynamics != 0;
    return u;
}

Routing routingOf (const UnitRouting& u) noexcept
{
    Routing r;
    r.eqRow = u.eq ? (u.eqSC ? rowSide : rowPath) : rowBypassed;
    r.hpfRow = u.hpf ? (u.fltSC ? rowSide : rowPath) : rowBypassed;
    r.lpfRow = u.lpf ? (u.fltSC ? rowSide : rowPath) : rowBypassed;
    r.keyRow = u.key ? rowSide : rowBypassed;
    r.insRow = u.ins ? rowPath : rowBypassed;
    r.dynRow = u.dyn ? rowPath : rowBypassed;

    // Each processor once, in the order the bytes name them first; what the
    // bytes left out goes last, bypassed: the panel never shows a processor
    // in the path that the unit's order does not place.
    const auto order = tosk::processorOrder (u.p1, u.p2, u.p3);
    r.procOrder = order.processors;
    for (int i = order.named; i < 3; ++i)
    {
        const int code = order.processors[(size_t)i];
        if (code == procEQ)
            r.eqRow = rowBypassed;
        else if (code == procDYN)
            r.dynRow = rowBypassed;
        else
            r.insRow = rowBypassed;
    }
    return r;
}

UnitRouting unitRoutingFor (const Routing& r) noexcept
{
    UnitRouting u;
    u.eqSC = r.eqRow == rowSide;
    u.fltSC = r.lpfRow == rowSide || r.hpfRow == rowSide;
    u.eq = r.eqRow != rowBypassed;
    u.hpf = r.hpfRow != rowBypassed;
    u.lpf = r.lpfRow != rowBypassed;
    u.key = r.keyRow != rowBypassed;
    u.ins = r.insRow != rowBypassed;
    u.dyn = r.dynRow != rowBypassed;
    u.p1 = unitByteOf (r.procOrder[0]);
    u.p2 = unitByteOf (r.procOrder[1]);
    u.p3 = unitByteOf (r.procOrder[2]);
    return u;
}

void applyTo (const UnitRouting& u, CTosk& m) noexcept
{
    m.m_SwEqToSideChain = u.eqSC ? 1 : 0;
    m.m_Filt2SC = u.fltSC ? 1 : 0;
    m.m_SwEQ = u.eq ? 1 : 0;
    m.m_SwHLPFilter = u.hpf ? 1 : 0;
    m.m_SwLPFilter = u.lpf ? 1 : 0;
    m.m_SwThreshKey = u.key ? 1 : 0;
    m.m_SwInsert = u.ins ? 1 : 0;
    m.m_SwDynamics = u.dyn ? 1 : 0;
    m.Proc_Ord_1 = u.p1;
    m.Proc_Ord_2 = u.p2;
    m.Proc_Ord_3 = u.p3;
}

namespace
{
// The order for a processor `a` dropped at x, with the two others b and c at
// xb and xc; `bFirstWhenLeft` and `bFirstWhenRight` say whether b goes before
// c when the dropped block is left of both or right of both.
std::array<int, 3> placeAmong (int a, int x, int b, int xb, int c, int xc, bool bFirstWhenLeft, bool bFirstWhenRight)
{
    const bool leftOfC = x <= xc, leftOfB = x <= xb;
    if (leftOfC && leftOfB)
        return bFirstWhenLeft ? std::array<int, 3> { a, b, c } : std::array<int, 3> { a, c, b };
    if (leftOfC && !leftOfB)
        return { b, a, c };
    if (!leftOfC && leftOfB)
        return { c, a, b };
    return bFirstWhenRight ? std::array<int, 3> { b, c, a } : std::array<int, 3> { c, b, a };
}
} // namespace

std::array<int, 3> orderAfterDrop (int dropped, int x, int xE, int xD, int xI) noexcept
{
    switch (dropped)
    {
        case procEQ: // the others: DYN (b) and INS (c)
            return placeAmong (procEQ, x, procDYN, xD, procINS, xI, xD < xI, xD < xI);
        case procDYN: // EQ (b) and INS (c); on the left EQ goes first also when level with INS
            return placeAmong (procDYN, x, procEQ, xE, procINS, xI, xE <= xI, xE < xI);
        case procINS: // DYN (b) and EQ (c)
            return placeAmong (procINS, x, procDYN, xD, procEQ, xE, xD < xE, xD < xE);
        default:
            return { procEQ, procDYN, procINS };
    }
}

Routing drop (Routing r, int block, int row, int x, const PathXs& xs) noexcept
{
    const bool onPath = row == rowPath;
    switch (block)
    {
        case blockLpf:
            r.lpfRow = row;
            if (row != rowBypassed && r.hpfRow != rowBypassed)
                r.hpfRow = row;
            break;
        case blockHpf:
            r.hpfRow = row;
            if (row != rowBypassed && r.lpfRow != rowBypassed)
                r.lpfRow = row;
            break;
        case blockEq:
            r.eqRow = row;
            if (onPath)
                r.procOrder = orderAfterDrop (procEQ, x, xs.eq, xs.dyn, xs.ins);
            break;
        case blockDyn:
            r.dynRow = onPath ? rowPath : rowBypassed;
            if (onPath)
                r.procOrder = orderAfterDrop (procDYN, x, xs.eq, xs.dyn, xs.ins);
            break;
        case blockIns:
            r.insRow = onPath ? rowPath : rowBypassed;
            if (onPath)
                r.procOrder = orderAfterDrop (procINS, x, xs.eq, xs.dyn, xs.ins);
            break;
        case blockKey:
            r.keyRow = row == rowSide ? rowSide : rowBypassed;
            break;
        default:
            break;
    }
    return r;
}

const Geometry& smallGeometry () noexcept
{
    static const Geometry g { 834,
                              400,
                              100,
                              200,
                              50,
                              150,
                              250,
                              130,
                              100,
                              50,
                              { 564, 340, 120, 24 },
                              12.0f,
                              { { 10, 60, 90, 40 }, { 10, 160, 90, 40 }, { 10, 260, 90, 40 }, { 140, 340, 400, 20 } },
                              { 12.0f, 12.0f, 12.0f, 16.0f },
                              { { 100, 30, 710, 90 }, { 100, 130, 710, 90 }, { 100, 230, 710, 90 } } };
    return g;
}

const Geometry& largeGeometry () noexcept
{
    static const Geometry g {
        1251,
        600,
        150,
        300,
        75,
        225,
        375,
        195,
        150,
        75,
        { 901, 510, 180, 36 },
        18.0f,
        { { 15, 90, 135, 60 }, { 15, 240, 135, 60 }, { 15, 390, 135, 60 }, { 210, 510, 600, 30 } },
        { 18.0f, 18.0f, 18.0f, 24.0f },
        { { 150, 45, 1065, 135 }, { 150, 195, 1065, 135 }, { 150, 345, 1065, 135 } }
    };
    return g;
}

namespace
{
/** Places blocks column by column and keeps the right edges of the path and
    side-chain columns for the arrows. */
struct Placer
{
    const Geometry& g;
    Layout& out;
    int path = 0, side = 0, bypass = 0;
    std::array<int, columnCount> pathEnd {}, sideEnd {};

    void put (int block, int row, int column, juce::uint32 colour, bool noTint = false)
    {
        column = juce::jlimit (0, columnCount - 1, column);
        auto& b = out.blocks[(size_t)block];
        b.shown = true;
        b.row = row;
        b.column = column;
        b.bounds = { g.columnX (column), g.rowY (row), g.blockSize, g.blockSize };
        b.colour = colour;
        b.noTint = noTint;
        if (row == rowPath)
            pathEnd[(size_t)column] = b.bounds.getRight ();
        else if (row == rowSide)
            sideEnd[(size_t)column] = b.bounds.getRight ();
    }

    /** A block placed by its row at that row's counter, which moves on. */
    void byRow (int block, int row)
    {
        if (row == rowPath)
            put (block, rowPath, path++, pathColour);
        else if (row == rowSide)
            put (block, rowSide, side++, out.sideColour);
        else
            put (block, rowBypassed, bypass++, offColour);
    }
};

// The three processors, each placed by its row at that row's counter.
void DoEQ (Placer& p, const Routing& r) { p.byRow (blockEq, r.eqRow); }

void DoINS (Placer& p, const Routing& r) { p.byRow (blockIns, r.insRow == rowPath ? rowPath : rowBypassed); }

// DYN in the path takes the column past both the path and the side chain,
// with SC right below it; bypassed, it goes to the bypassed row and SC is
// not shown.
void DoDYN (Placer& p, const Routing& r)
{
    if (r.dynRow != rowPath)
    {
        p.put (blockDyn, rowBypassed, p.bypass++, offColour);
        return;
    }
    const int c = std::max (p.path, p.side);
    p.put (blockDyn, rowPath, c, pathColour);
    p.put (blockSc, rowSide, c, p.out.sideColour, true);
    p.path = p.side = c + 1;
}
} // namespace

Layout organise (const Routing& routing, const Geometry& g) noexcept
{
    Layout out;
    out.routing = routing;
    auto& r = out.routing;

    // EQ feeding the side chain is always the first processor.
    if (r.eqRow == rowSide && r.procOrder[0] != procEQ)
    {
        auto it = std::find (r.procOrder.begin (), r.procOrder.end (), procEQ);
        if (it != r.procOrder.end ())
            std::rotate (r.procOrder.begin (), it, it + 1);
    }
    auto positionOf = [&r] (int code)
    {
        const auto it = std::find (r.procOrder.begin (), r.procOrder.end (), code);
        return it == r.procOrder.end () ? 3 : (int)(it - r.procOrder.begin ());
    };
    const int pE = positionOf (procEQ), pD = positionOf (procDYN), pI = positionOf (procINS);

    const bool dynInPath = r.dynRow == rowPath;
    out.sideColour = dynInPath ? sideActiveColour : offColour;

    Placer p { g, out };
    p.put (blockIn, rowPath, 0, pathColour, true);
    p.path = 1;

    if (r.keyRow == rowSide)
        p.put (blockKey, rowSide, 0, out.sideColour);
    else
    {
        p.put (blockKey, rowBypassed, 0, offColour);
        p.bypass = 1;
    }
    // The column DYN takes in the path unless side-chain blocks push it on.
    p.side = 1 + (r.hpfRow == rowPath) + (r.lpfRow == rowPath) + (r.eqRow == rowPath && pE < pD)
        + (r.insRow == rowPath && pI < pD);

    p.byRow (blockHpf, r.hpfRow);
    p.byRow (blockLpf, r.lpfRow);

    for (int code : r.procOrder)
    {
        if (code == procEQ)
            DoEQ (p, r);
        else if (code == procINS)
            DoINS (p, r);
        else if (code == procDYN)
            DoDYN (p, r);
    }
    p.put (blockOut, rowPath, p.path, pathColour, true);

    int next = 0;
    auto connector = [&out, &next] () -> ConnectorPlace*
    {
        if (next >= connectorCount)
            return nullptr;
        return &out.connectors[(size_t)next++];
    };
    auto arrows = [&] (const std::array<int, columnCount>& ends, int y)
    {
        for (int j = 0; j < columnCount; ++j)
        {
            if (ends[(size_t)j] == 0)
                continue;
            auto* c = connector (); // one per occupied column, placed or not
            int k = j + 1;
            while (k < columnCount && ends[(size_t)k] == 0)
                ++k;
            if (c == nullptr || k >= columnCount)
                continue;
            *c = { true, { ends[(size_t)j], y, g.columnX (k) - ends[(size_t)j], g.blockSize }, false, true };
        }
    };
    arrows (p.pathEnd, g.pathRowY);
    if (!dynInPath)
        return out;
    arrows (p.sideEnd, g.sideRowY);

    if (r.keyRow != rowSide)
    {
        // The tap comes down from the path one block width left of the
        // first side-chain block and enters it from the left.
        int firstSide = 0;
        while (firstSide < columnCount && p.sideEnd[(size_t)firstSide] == 0)
            ++firstSide;
        const int x0
            = (firstSide < columnCount ? p.sideEnd[(size_t)firstSide] : g.columnX (0) + g.blockSize) - 2 * g.blockSize;
        if (auto* c = connector ())
            *c = { true, { x0, g.pathRowY + g.blockSize / 2, g.blockSize, g.sideRowY - g.pathRowY }, true, false };
        if (auto* c = connector ())
            *c = { true, { x0 + g.blockSize / 2, g.sideRowY, g.blockSize / 2, g.blockSize }, false, true };
    }
    if (auto* c = connector ())
        *c = { true,
               { out.blocks[blockDyn].bounds.getX (), g.pathRowY + g.blockSize, g.blockSize,
                 g.sideRowY - g.pathRowY - g.blockSize },
               true,
               true };
    return out;
}
} // namespace router
