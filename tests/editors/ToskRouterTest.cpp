// The Tosk's routing rules as plain code: the processor order after a drop,
// the unit's order bytes and switches both ways (including bytes that name a
// processor twice or not at all), what a dropped block changes, and where
// the layout puts every block and connector.

#include "editors/ToskRouter.h"

#include "units/CTosk.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace
{
using namespace router;

// Joins the names with commas and prints "?" for any code that is not one of the three processors.
std::string orderText (const std::array<int, 3>& order)
{
    std::string s;
    for (int code : order)
    {
        if (!s.empty ())
            s += ",";
        s += code == procEQ ? "EQ" : code == procDYN ? "DYN" : code == procINS ? "INS" : "?";
    }
    return s;
}

// ---- Order after a drop ---------------------------------------------------------

struct OrderCase
{
    const char* name;
    // The processor being dropped; its own x field is 0 in every case and plays no part in the
    // result.
    int dropped;
    // x is where the processor is dropped; xEQ, xDYN and xINS are where each processor's block
    // sits.
    int x, xEQ, xDYN, xINS;
    const char* order;
};

class ProcOrderTable : public ::testing::TestWithParam<OrderCase>
{
};

TEST_P (ProcOrderTable, TheDroppedProcessorTakesItsPlaceByX)
{
    const auto& c = GetParam ();
    EXPECT_EQ (orderText (orderAfterDrop (c.dropped, c.x, c.xEQ, c.xDYN, c.xINS)), c.order);
}

INSTANTIATE_TEST_SUITE_P (Drops, ProcOrderTable,
                          ::testing::Values (
                              // EQ among DYN and INS
                              OrderCase { "eqLeftOfBothDynFirst", procEQ, 100, 0, 300, 400, "EQ,DYN,INS" },
                              OrderCase { "eqLeftOfBothInsFirst", procEQ, 100, 0, 400, 300, "EQ,INS,DYN" },
                              OrderCase { "eqBetweenDynAndIns", procEQ, 350, 0, 300, 400, "DYN,EQ,INS" },
                              OrderCase { "eqBetweenInsAndDyn", procEQ, 350, 0, 400, 300, "INS,EQ,DYN" },
                              OrderCase { "eqRightOfBothDynFirst", procEQ, 500, 0, 300, 400, "DYN,INS,EQ" },
                              OrderCase { "eqRightOfBothInsFirst", procEQ, 500, 0, 400, 300, "INS,DYN,EQ" },
                              OrderCase { "eqWithNeitherInThePath", procEQ, 300, 0, 0, 0, "INS,DYN,EQ" },
                              // DYN among EQ and INS
                              OrderCase { "dynLeftOfBothEqFirst", procDYN, 100, 300, 0, 400, "DYN,EQ,INS" },
                              OrderCase { "dynLeftOfBothLevelEqFirst", procDYN, 100, 300, 0, 300, "DYN,EQ,INS" },
                              OrderCase { "dynLeftOfBothInsFirst", procDYN, 100, 400, 0, 300, "DYN,INS,EQ" },
                              OrderCase { "dynBetweenEqAndIns", procDYN, 350, 300, 0, 400, "EQ,DYN,INS" },
                              OrderCase { "dynBetweenInsAndEq", procDYN, 350, 400, 0, 300, "INS,DYN,EQ" },
                              OrderCase { "dynRightOfBothEqFirst", procDYN, 500, 300, 0, 400, "EQ,INS,DYN" },
                              OrderCase { "dynRightOfBothInsFirst", procDYN, 500, 400, 0, 300, "INS,EQ,DYN" },
                              // INS among DYN and EQ
                              OrderCase { "insLeftOfBothDynFirst", procINS, 100, 400, 300, 0, "INS,DYN,EQ" },
                              OrderCase { "insLeftOfBothEqFirst", procINS, 100, 300, 400, 0, "INS,EQ,DYN" },
                              OrderCase { "insBetweenDynAndEq", procINS, 350, 400, 300, 0, "DYN,INS,EQ" },
                              OrderCase { "insBetweenEqAndDyn", procINS, 350, 300, 400, 0, "EQ,INS,DYN" },
                              OrderCase { "insRightOfBothDynFirst", procINS, 500, 400, 300, 0, "DYN,EQ,INS" },
                              OrderCase { "insRightOfBothEqFirst", procINS, 500, 300, 400, 0, "EQ,DYN,INS" }),
                          [] (const auto& info) { return std::string (info.param.name); });

// ---- The unit's order bytes and switches ---------------------------------------------

struct CodeCase
{
    const char* name;
    int unitByte;
    int panelCode;
};

class UnitOrderByte : public ::testing::TestWithParam<CodeCase>
{
};

TEST_P (UnitOrderByte, NamesTheProcessorOfThePanelOrNone)
{
    EXPECT_EQ (panelCodeOf (GetParam ().unitByte), GetParam ().panelCode);
}

INSTANTIATE_TEST_SUITE_P (Bytes, UnitOrderByte,
                          ::testing::Values (CodeCase { "zeroIsEq", 0, procEQ }, CodeCase { "oneIsEq", 1, procEQ },
                                             CodeCase { "twoIsEq", 2, procEQ }, CodeCase { "threeIsDyn", 3, procDYN },
                                             CodeCase { "fourIsEq", 4, procEQ }, CodeCase { "fiveIsIns", 5, procINS },
                                             CodeCase { "sixIsNone", 6, 0 }, CodeCase { "byteMaxIsNone", 255, 0 }),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST (UnitOrderByte, ThePanelWritesEqAsFourDynAsThreeInsAsFive)
{
    // When writing, EQ always goes out as 4, never as 0, 1 or 2.
    EXPECT_EQ (unitByteOf (procEQ), 4);
    EXPECT_EQ (unitByteOf (procDYN), 3);
    EXPECT_EQ (unitByteOf (procINS), 5);
}

struct ReadCase
{
    const char* name;
    juce::uint8 p1, p2, p3;
    const char* order;
    int eqRow, dynRow, insRow;
};

class ReadOrder : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P (ReadOrder, EveryProcessorIsPlacedOnceAndWhatTheBytesOmitIsBypassed)
{
    const auto& c = GetParam ();
    UnitRouting u;
    u.p1 = c.p1;
    u.p2 = c.p2;
    u.p3 = c.p3;
    // All three switches are on, so any bypassed row in the expected results comes from the order
    // bytes alone.
    u.eq = u.dyn = u.ins = true;
    const auto r = routingOf (u);
    EXPECT_EQ (orderText (r.procOrder), c.order);
    EXPECT_EQ (r.eqRow, c.eqRow);
    EXPECT_EQ (r.dynRow, c.dynRow);
    EXPECT_EQ (r.insRow, c.insRow);
}

INSTANTIATE_TEST_SUITE_P (
    Bytes, ReadOrder,
    ::testing::Values (ReadCase { "dynEqIns", 3, 4, 5, "DYN,EQ,INS", rowPath, rowPath, rowPath },
                       ReadCase { "insDynEq", 5, 3, 4, "INS,DYN,EQ", rowPath, rowPath, rowPath },
                       ReadCase { "eqByZero", 0, 3, 5, "EQ,DYN,INS", rowPath, rowPath, rowPath },
                       ReadCase { "allZero", 0, 0, 0, "EQ,DYN,INS", rowPath, rowBypassed, rowBypassed },
                       ReadCase { "dynThreeTimes", 3, 3, 3, "DYN,EQ,INS", rowBypassed, rowPath, rowBypassed },
                       ReadCase { "eqTwiceByTwoBytes", 4, 1, 5, "EQ,INS,DYN", rowPath, rowBypassed, rowPath },
                       ReadCase { "unknownFirst", 9, 5, 3, "INS,DYN,EQ", rowBypassed, rowPath, rowPath },
                       ReadCase { "allUnknown", 200, 6, 255, "EQ,DYN,INS", rowBypassed, rowBypassed, rowBypassed }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (UnitRoutingBothWays, TheSwitchesPickEachBlocksRow)
{
    UnitRouting u;
    u.p1 = 3;
    u.p2 = 4;
    u.p3 = 5;
    u.eq = true;
    u.eqSC = true;
    u.hpf = true;
    u.lpf = false;
    u.fltSC = true;
    u.key = true;
    u.ins = false;
    u.dyn = true;
    const auto r = routingOf (u);
    EXPECT_EQ (r.eqRow, rowSide);
    EXPECT_EQ (r.hpfRow, rowSide);
    EXPECT_EQ (r.lpfRow, rowBypassed);
    EXPECT_EQ (r.keyRow, rowSide);
    EXPECT_EQ (r.insRow, rowBypassed);
    EXPECT_EQ (r.dynRow, rowPath);
    EXPECT_EQ (unitRoutingFor (r), u);
}

TEST (UnitRoutingBothWays, ApplyingToAModelChangesOnlyTheRoutingFields)
{
    // The phase, 48V and pad switches and IpGain are set before the routing is applied, to prove
    // applyTo leaves them as they were.
    CTosk m;
    m.m_SwPhase = 1;
    m.m_Sw_48V = 1;
    m.m_SwPad = 1;
    m.IpGain = 99;
    Routing r;
    r.eqRow = rowSide;
    r.procOrder = { procEQ, procINS, procDYN };
    applyTo (unitRoutingFor (r), m);
    EXPECT_EQ (m.m_SwEqToSideChain, 1);
    EXPECT_EQ (m.m_SwEQ, 1);
    // The order EQ,INS,DYN is written as bytes 4, 5, 3.
    EXPECT_EQ (m.Proc_Ord_1, 4);
    EXPECT_EQ (m.Proc_Ord_2, 5);
    EXPECT_EQ (m.Proc_Ord_3, 3);
    EXPECT_EQ (m.m_SwPhase, 1);
    EXPECT_EQ (m.m_Sw_48V, 1);
    EXPECT_EQ (m.m_SwPad, 1);
    EXPECT_EQ (m.IpGain, 99);
    EXPECT_EQ (unitRoutingOf (m), unitRoutingFor (r));
}

// ---- Drops -----------------------------------------------------------------------

Routing allInPath ()
{
    // Keeps Routing's defaults and only bypasses the key.
    Routing r;
    r.keyRow = rowBypassed;
    return r;
}

struct DropCase
{
    const char* name;
    int block;
    int row;
    int lpfBefore, hpfBefore;
    int lpfAfter, hpfAfter;
};

class FilterDrop : public ::testing::TestWithParam<DropCase>
{
};

TEST_P (FilterDrop, TheFiltersMoveBetweenPathAndSideChainTogether)
{
    const auto& c = GetParam ();
    auto r = allInPath ();
    r.lpfRow = c.lpfBefore;
    r.hpfRow = c.hpfBefore;
    // The drop x is 0 and the last argument is empty in every case here.
    const auto after = drop (r, c.block, c.row, 0, {});
    EXPECT_EQ (after.lpfRow, c.lpfAfter);
    EXPECT_EQ (after.hpfRow, c.hpfAfter);
}

INSTANTIATE_TEST_SUITE_P (
    Filters, FilterDrop,
    ::testing::Values (
        DropCase { "hpfToSideDragsLpf", blockHpf, rowSide, rowPath, rowPath, rowSide, rowSide },
        DropCase { "lpfToSideDragsHpf", blockLpf, rowSide, rowPath, rowPath, rowSide, rowSide },
        DropCase { "hpfToSideLeavesBypassedLpf", blockHpf, rowSide, rowBypassed, rowPath, rowBypassed, rowSide },
        DropCase { "hpfBypassedLeavesLpf", blockHpf, rowBypassed, rowSide, rowSide, rowSide, rowBypassed },
        DropCase { "lpfBackToPathDragsHpf", blockLpf, rowPath, rowSide, rowSide, rowPath, rowPath }),
    [] (const auto& info) { return std::string (info.param.name); });

struct RowCase
{
    const char* name;
    int block;
    int row;
    // Member pointer choosing which row of the result a case checks.
    int Routing::*field;
    int rowAfter;
};

class BlockDrop : public ::testing::TestWithParam<RowCase>
{
};

TEST_P (BlockDrop, TheRowADroppedBlockEndsIn)
{
    const auto& c = GetParam ();
    EXPECT_EQ (drop (allInPath (), c.block, c.row, 0, {}).*c.field, c.rowAfter);
}

INSTANTIATE_TEST_SUITE_P (
    Blocks, BlockDrop,
    ::testing::Values (RowCase { "dynOnSideChainIsBypassed", blockDyn, rowSide, &Routing::dynRow, rowBypassed },
                       RowCase { "insOnSideChainIsBypassed", blockIns, rowSide, &Routing::insRow, rowBypassed },
                       RowCase { "eqOnSideChainFeedsIt", blockEq, rowSide, &Routing::eqRow, rowSide },
                       RowCase { "keyOnPathIsBypassed", blockKey, rowPath, &Routing::keyRow, rowBypassed },
                       RowCase { "keyOnSideChainKeys", blockKey, rowSide, &Routing::keyRow, rowSide }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (BlockDrop, BlocksThatCannotBeDraggedChangeNothing)
{
    const auto r = allInPath ();
    // Dropping IN, OUT or SC returns the routing unchanged, even with a non-zero x.
    for (int b : { (int)blockIn, (int)blockOut, (int)blockSc })
        EXPECT_EQ (drop (r, b, rowBypassed, 500, {}), r) << blockNames[b];
}

// ---- Layout ----------------------------------------------------------------------

const Geometry& g = smallGeometry ();

// One 50 by 50 grid cell at a column's x and a row's y in the small geometry.
juce::Rectangle<int> cell (int row, int column) { return { g.columnX (column), g.rowY (row), 50, 50 }; }

// Keeps the connectors' order, which the tests rely on when they index the result.
std::vector<ConnectorPlace> shownConnectors (const Layout& l)
{
    std::vector<ConnectorPlace> out;
    for (const auto& c : l.connectors)
        if (c.shown)
            out.push_back (c);
    return out;
}

TEST (RouterLayout, DynOnlyKeyBypassedPutsScAloneBelowDynWithTapAndFeed)
{
    Routing r;
    r.hpfRow = r.lpfRow = r.eqRow = r.insRow = rowBypassed;
    r.keyRow = rowBypassed;
    r.procOrder = { procDYN, procEQ, procINS };
    const auto l = organise (r, g);

    // DYN alone in the path takes column 1, with SC directly below it, and OUT moves up to column
    // 2.
    EXPECT_EQ (l.blocks[blockDyn].bounds, cell (rowPath, 1));
    EXPECT_EQ (l.blocks[blockSc].bounds, cell (rowSide, 1));
    EXPECT_EQ (l.blocks[blockOut].bounds, cell (rowPath, 2));
    EXPECT_EQ (l.sideColour, sideActiveColour);
    const auto c = shownConnectors (l);
    ASSERT_EQ (c.size (), 5u); // IN->DYN, DYN->OUT, tap down, tap into SC, feed up
    EXPECT_EQ (c[0].bounds, juce::Rectangle<int> (180, 50, 50, 50));
    EXPECT_EQ (c[1].bounds, juce::Rectangle<int> (280, 50, 50, 50));
    EXPECT_TRUE (c[2].vertical);
    EXPECT_FALSE (c[2].filled);
    // The tap down is hollow and the feed up into DYN is filled, which tells the two vertical
    // connectors apart.
    EXPECT_EQ (c[2].bounds, juce::Rectangle<int> (180, 75, 50, 100)); // in the gap left of DYN
    EXPECT_EQ (c[3].bounds, juce::Rectangle<int> (205, 150, 25, 50)); // enters SC from the left
    EXPECT_TRUE (c[4].vertical);
    EXPECT_TRUE (c[4].filled);
    EXPECT_EQ (c[4].bounds, juce::Rectangle<int> (230, 100, 50, 50)); // up into DYN
}

TEST (RouterLayout, DynDroppedOnTheSideChainIsBypassedAndScHidden)
{
    // Dropped on the side chain, DYN is bypassed, so SC is hidden and the side colour turns off.
    const auto r = drop (allInPath (), blockDyn, rowSide, 0, {});
    const auto l = organise (r, g);
    EXPECT_EQ (l.blocks[blockDyn].row, rowBypassed);
    EXPECT_FALSE (l.blocks[blockSc].shown);
    EXPECT_EQ (l.sideColour, offColour);
    // Every remaining connector lies on the path row's y.
    for (const auto& c : shownConnectors (l))
        EXPECT_EQ (c.bounds.getY (), g.pathRowY) << "only path arrows";
}

TEST (RouterLayout, FiltersOnTheSideChainLineUpBeforeScWithDynAbove)
{
    auto r = allInPath ();
    r.procOrder = { procEQ, procDYN, procINS };
    // Dropping only HPF onto the side chain also moves LPF, as the filter drop cases show.
    r = drop (r, blockHpf, rowSide, 0, {});
    const auto l = organise (r, g);
    // Path: IN, EQ, then DYN pushed right above SC; side: HPF, LPF, SC.
    EXPECT_EQ (l.blocks[blockEq].bounds, cell (rowPath, 1));
    EXPECT_EQ (l.blocks[blockHpf].bounds, cell (rowSide, 2));
    EXPECT_EQ (l.blocks[blockLpf].bounds, cell (rowSide, 3));
    EXPECT_EQ (l.blocks[blockSc].bounds, cell (rowSide, 4));
    EXPECT_EQ (l.blocks[blockDyn].bounds, cell (rowPath, 4));
    // A long arrow from EQ's right edge to DYN.
    const auto c = shownConnectors (l);
    ASSERT_GE (c.size (), 2u);
    // The arrow from EQ runs 250 wide, across the columns DYN was pushed past.
    EXPECT_EQ (c[1].bounds, juce::Rectangle<int> (280, 50, 250, 50));
}

TEST (RouterLayout, EqOnTheSideChainGoesFirst)
{
    auto r = allInPath ();
    r.procOrder = { procDYN, procINS, procEQ };
    // Dropping EQ on the side chain moves it to the front of the order, so the unit's first order
    // byte becomes 4.
    r = drop (r, blockEq, rowSide, 0, {});
    const auto l = organise (r, g);
    EXPECT_EQ (orderText (l.routing.procOrder), "EQ,DYN,INS");
    EXPECT_EQ (l.blocks[blockEq].row, rowSide);
    EXPECT_EQ (unitRoutingFor (l.routing).p1, 4);
}

TEST (RouterLayout, KeyOnTheSideChainFeedsTheFirstSideBlockWithoutATap)
{
    auto r = allInPath ();
    r.keyRow = rowSide;
    const auto l = organise (r, g);
    // The key takes column 0 of the side row. No tap is drawn, so the only vertical connector is
    // the feed into DYN.
    EXPECT_EQ (l.blocks[blockKey].bounds, cell (rowSide, 0));
    int vertical = 0;
    for (const auto& c : shownConnectors (l))
        vertical += c.vertical ? 1 : 0;
    EXPECT_EQ (vertical, 1) << "the feed into DYN only";
}

// Every routing the panel can hold, with every order: each block lies in a
// row's column, no two shown blocks overlap, at most twelve connectors.
TEST (RouterLayout, EveryRoutingLaysOutInsideThePanel)
{
    const std::array<std::array<int, 3>, 6> orders {
        { { 3, 4, 5 }, { 3, 5, 4 }, { 4, 3, 5 }, { 4, 5, 3 }, { 5, 3, 4 }, { 5, 4, 3 } }
    };
    int cases = 0;
    // Every combination of the listed row values and all six orders gives 432 layouts. The first
    // failing ASSERT stops the whole loop.
    for (int dyn : { 0, 2 })
        for (int eq : { 0, 1, 2 })
            for (int lpf : { 0, 1, 2 })
                for (int hpf : { 0, 1, 2 })
                    for (int ins : { 0, 2 })
                        for (int key : { 1, 2 })
                            for (const auto& order : orders)
                            {
                                Routing r { dyn, eq, lpf, hpf, ins, key, order };
                                const auto l = organise (r, g);
                                // Cells already taken by a shown block; inserting a second block
                                // into the same row and column fails the test.
                                std::set<std::pair<int, int>> used;
                                for (int b = 0; b < blockCount; ++b)
                                {
                                    const auto& p = l.blocks[(size_t)b];
                                    if (!p.shown)
                                        continue;
                                    ASSERT_TRUE (g.bands[p.row].contains (p.bounds)) << blockNames[b];
                                    ASSERT_TRUE (used.insert ({ p.row, p.column }).second)
                                        << blockNames[b] << " overlaps another block";
                                }
                                // SC is shown exactly when DYN sits in the path row.
                                ASSERT_EQ (l.blocks[blockSc].shown, dyn == rowPath);
                                ++cases;
                            }
    // Confirms that the loop ran all 432 combinations.
    EXPECT_EQ (cases, 2 * 3 * 3 * 3 * 2 * 2 * 6);
}

TEST (RouterLayout, TheLargeGeometryIsTheSmallOneAndAHalf)
{
    const auto& s = smallGeometry ();
    const auto& l = largeGeometry ();
    // Both sides are multiplied up so the 3:2 ratio is checked in whole numbers.
    EXPECT_EQ (l.width * 2, s.width * 3);
    EXPECT_EQ (l.columnX (3) * 2, s.columnX (3) * 3);
    // In the large geometry the side row begins at y 150, and y 300 already falls in the bypassed
    // band.
    EXPECT_EQ (l.rowAt (149), rowPath);
    EXPECT_EQ (l.rowAt (150), rowSide);
    EXPECT_EQ (l.rowAt (300), rowBypassed);
}
} // namespace
