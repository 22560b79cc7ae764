#pragma once

// The Tosk's audio routing as plain code: where each of the nine blocks of
// the "Audio Router" panel stands (path, side chain or bypassed), the order
// of the three processors in the path, how that maps onto the unit's switch
// flags and order bytes and back, what a dropped block changes, and where
// every block and connector goes on the panel. OrderTosk only draws these
// results and moves blocks under the mouse; every decision is made here and
// tested without a window.

#include "units/ToskOrder.h"

#include <array>
#include <juce_graphics/juce_graphics.h>

class CTosk;

namespace router
{
/** The blocks, in the order the panel creates them. */
enum Block
{
    blockIn,
    blockLpf,
    blockHpf,
    blockEq,
    blockDyn,
    blockIns,
    blockOut,
    blockKey,
    blockSc,
    blockCount
};

/** The block captions, which are also their component names. */
inline constexpr const char* blockNames[blockCount] = { "IN", "LPF", "HPF", "EQ", "DYN", "INS", "OUT", "KEY", "SC" };

/** Whether the user may drag a block. */
inline constexpr bool blockDraggable[blockCount] = { false, true, true, true, true, true, false, true, false };

/** The rows of the panel. */
enum Row
{
    rowPath = 0, // "Channel Path", processed left to right
    rowSide = 1, // "Side Chain", what feeds the dynamics' detector
    rowBypassed = 2 // "Bypassed", switched off
};

/** The panel's codes of the three processors (the unit models' own). */
constexpr int procEQ = tosk::procEQ;
constexpr int procDYN = tosk::procDYN;
constexpr int procINS = tosk::procINS;

/** A processor code of the panel for one order byte of the unit, or 0 when
    the byte names no processor (above 5). */
int panelCodeOf (int unitByte) noexcept;

/** The unit's order byte of a panel code (EQ 4, DYN 3, INS 5), or 0 for a
    code that is no processor. */
juce::uint8 unitByteOf (int panelCode) noexcept;

/** The routing the panel shows. */
struct Routing
{
    int dynRow = rowPath; // path or bypassed
    int eqRow = rowPath; // any row
    int lpfRow = rowPath; // any row
    int hpfRow = rowPath; // any row
    int insRow = rowPath; // path or bypassed
    int keyRow = rowBypassed; // side chain or bypassed
    std::array<int, 3> procOrder { procEQ, procDYN, procINS }; // first to last

    bool operator== (const Routing& o) const noexcept
    {
        return dynRow == o.dynRow && eqRow == o.eqRow && lpfRow == o.lpfRow && hpfRow == o.hpfRow && insRow == o.insRow
            && keyRow == o.keyRow && procOrder == o.procOrder;
    }
    bool operator!= (const Routing& o) const noexcept { return !(*this == o); }
};

/** The routing as the unit holds it: its three order bytes and eight
    routing switches. */
struct UnitRouting
{
    juce::uint8 p1 = 0, p2 = 0, p3 = 0;
    bool eq = false, hpf = false, lpf = false, ins = false, key = false, eqSC = false, fltSC = false, dyn = false;

    bool operator== (const UnitRouting& o) const noexcept
    {
        return p1 == o.p1 && p2 == o.p2 && p3 == o.p3 && eq == o.eq && hpf == o.hpf && lpf == o.lpf && ins == o.ins
            && key == o.key && eqSC == o.eqSC && fltSC == o.fltSC && dyn == o.dyn;
    }
    bool operator!= (const UnitRouting& o) const noexcept { return !(*this == o); }
};

/** The routing fields of a model. */
UnitRouting unitRoutingOf (const CTosk& model) noexcept;

/** The panel's routing of what the unit holds. Order bytes that do not name
    each processor exactly once (repeats, bytes above 5) are laid out
    deterministically: the processors named first keep their places, and a
    processor the bytes do not name goes last and is shown bypassed. */
Routing routingOf (const UnitRouting& unit) noexcept;

/** What the unit gets for a routing: its switches and order bytes. */
UnitRouting unitRoutingFor (const Routing& routing) noexcept;

/** Writes a unit routing into a model's routing switches and order bytes
    (nothing else of the model changes). */
void applyTo (const UnitRouting& unit, CTosk& model) noexcept;

/** The new processor order after `dropped` (procEQ, procDYN or procINS) was
    dropped into the path at x, with the other two processors at their x
    (0 when not in the path). */
std::array<int, 3> orderAfterDrop (int dropped, int x, int xEQ, int xDYN, int xINS) noexcept;

/** The positions of the processors in the path row, for orderAfterDrop: a
    processor's block x when its row is the path, else 0. */
struct PathXs
{
    int eq = 0, dyn = 0, ins = 0;
};

/** A released block: the row its top lies in decides what changes. The
    filters move between path and side chain together; DYN and INS dropped
    anywhere but on the path are bypassed; KEY on the side chain is keyed,
    elsewhere bypassed. Blocks that cannot be dragged change nothing. */
Routing drop (Routing routing, int block, int row, int x, const PathXs& xs) noexcept;

/** The panel's geometry in one size. */
struct Geometry
{
    int width, height;
    int rowBoundary1, rowBoundary2;
    int pathRowY, sideRowY, bypassRowY;
    int firstColumnX, columnStep, blockSize;
    juce::Rectangle<int> close;
    float closeFont;
    juce::Rectangle<int> labels[4]; // "Channel Path", "Side Chain", "Bypassed", the help line
    float labelFonts[4];
    juce::Rectangle<int> bands[3]; // the white row bands

    /** The row a block whose top lies at y is dropped on. */
    int rowAt (int topY) const noexcept
    {
        return topY < rowBoundary1 ? rowPath : topY < rowBoundary2 ? rowSide : rowBypassed;
    }

    int rowY (int row) const noexcept { return row == rowPath ? pathRowY : row == rowSide ? sideRowY : bypassRowY; }
    int columnX (int column) const noexcept { return firstColumnX + column * columnStep; }
};

const Geometry& smallGeometry () noexcept;
const Geometry& largeGeometry () noexcept;

/** Large above this main-component width at construction ... */
constexpr int largeAboveWidthAtOpen = 1334;
/** ... and when painting. */
constexpr int largeAboveWidthAtPaint = 1400;

/** The row colours. */
constexpr juce::uint32 pathColour = 0xffff4500; // orangered
constexpr juce::uint32 sideActiveColour = 0xffffff00; // yellow, while DYN is in the path
constexpr juce::uint32 offColour = 0xffd3d3d3; // lightgrey: bypassed, and the side chain without DYN

constexpr int connectorCount = 12;
constexpr int columnCount = 9;

struct BlockPlace
{
    bool shown = false;
    int row = rowBypassed, column = 0;
    juce::Rectangle<int> bounds;
    juce::uint32 colour = offColour;
    bool noTint = false;
};

struct ConnectorPlace
{
    bool shown = false;
    juce::Rectangle<int> bounds;
    bool vertical = false; // bottom to top
    bool filled = true; // an arrow head at the end
};

/** Everything the panel shows for a routing. */
struct Layout
{
    Routing routing; // as laid out (EQ on the side chain goes first)
    std::array<BlockPlace, blockCount> blocks {};
    std::array<ConnectorPlace, connectorCount> connectors {};
    juce::uint32 sideColour = offColour;
};

/** Lays out every block and connector of a routing. */
Layout organise (const Routing& routing, const Geometry& geometry) noexcept;
} // namespace router
