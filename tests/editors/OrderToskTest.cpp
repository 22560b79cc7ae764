// The Audio Router panel against a virtual Tosk: what it lays out from the
// unit, what the unit receives after a drop (and only then), a change made
// at the unit, a unit that has not reported, a reader that never sends, and
// a change dropped just before the panel closes.

#include "editors/OrderTosk.h"

#include "EditorTestSupport.h"
#include "controls/VorlButton.h"
#include "link/Readers.h"
#include "units/CTosk.h"
#include "units/Layouts.h"

namespace
{
using namespace editortest;
using namespace router;

/** The rack's routing: DYN, EQ, INS in the path, filters bypassed, 48 V on. */
void routeRack (vrack::Rack& rack, juce::uint8 p1 = 3, juce::uint8 p2 = 4, juce::uint8 p3 = 5)
{
    // The writes that follow are checked against these bits: byte 3 bit 1 reads back as image[3] &
    // 0x02, byte 4 bit 7 as image[4] & 0x80, and byte 5 bit 0 as image[5] & 0x01.
    rack.setBit (3, 1, true); // 48 V: must survive every write
    rack.setBit (4, 7, true); // dynamics
    rack.setBit (5, 0, true); // EQ
    rack.setBit (5, 7, true); // insert
    // The three order bytes name the path's blocks in turn: the default 3, 4, 5 lays out DYN, EQ,
    // INS, and 5, 3, 4 gives INS, DYN, EQ.
    rack.setByte (orvane::layout::toskOrderFirstByte, p1);
    rack.setByte (orvane::layout::toskOrderFirstByte + 1, p2);
    rack.setByte (orvane::layout::toskOrderFirstByte + 2, p3);
}

// A packet over 13 bytes long with 0x01 as its second byte reads as "settings" followed by bytes
// 11 to 13 joined with no separator, so order bytes 4, 3, 5 read "settings 435". Any other packet
// is shown by describe.
std::string settingsText (const std::vector<std::uint8_t>& b)
{
    if (b.size () > 13 && b[1] == 0x01)
        return "settings " + std::to_string (b[11]) + std::to_string (b[12]) + std::to_string (b[13]);
    return describe (b);
}

// Turns every packet the rack took, in arrival order, into text, so that one EXPECT_EQ checks the
// whole exchange.
std::vector<std::string> received (const vrack::Rack& rack)
{
    std::vector<std::string> out;
    for (const auto& r : rack.receivedBytes ())
        out.push_back (settingsText (r));
    return out;
}

// Each test runs openReader before openPanel, because the panel lays itself out from the reader's
// report of the unit.
class RouterFixture : public ::testing::Test
{
protected:
    void SetUp () override
    {
        // Clears any rack left by an earlier test before this test's Tosk is added.
        vrack::reset ();
        rack = vrack::addRack (vrack::RackSpec (vrack::UnitType::Tosk));
        host.live = &live;
    }

    void TearDown () override
    {
        // The panel goes first: closing it can still send through host.reader, as the closing test
        // shows, so the reader must outlive it.
        panel.reset ();
        host.reader.reset ();
        hid::changeConnection (hid::Slot::defaultSlot, false, hid::DeviceInfo (), false);
        vrack::reset ();
    }

    /** As the pop-up item does: a new reader, state request, stream start. */
    void openReader (bool awaitReport = true)
    {
        host.reader
            = std::make_unique<ReaderTosk> (juce::String (rack.path ()), hid::getAllDevicesAvailable (), "ReaderTosk");
        host.reader->startThread ();
        protocol::queueStateRequest (*host.reader);
        protocol::queueStreamStart (*host.reader);
        // Waits until the stream start reaches the rack, so the reader is streaming before a
        // report is awaited; the silent-unit test passes false and skips that wait.
        ASSERT_TRUE (rack.waitForCommand (protocol::cmdStreamStart));
        if (awaitReport)
            awaitFreshReport ();
    }

    void openPanel (int width = 1334)
    {
        panel = std::make_unique<OrderTosk> (
            &host, [width] { return width; }, 0);
        panel->stopTimer (OrderTosk::stepTimerId); // the tests take the steps
        // Drops the reader's state request and stream start, so only packets the panel sends are
        // counted.
        rack.clearReceived ();
    }

    void awaitFreshReport () { ASSERT_TRUE (testwait::freshReport (*host.reader, rack)); }

    /** One step, then until the rack has taken what it was sent. */
    void step (std::size_t expectReceived)
    {
        // A release only queues a write, and it goes out here. awaitAllSent then waits for exactly
        // expectReceived packets; 0 marks a step that must send nothing.
        panel->readFromUnit ();
        awaitAllSent (rack, expectReceived);
    }

    void dragTo (int block, int x, int y)
    {
        panel->moveBlock (block, { x, y });
        panel->releaseBlock (block);
    }

    // cell uses the small geometry, so it is only compared against boundsOf on panels opened at
    // the default width.
    juce::Rectangle<int> boundsOf (int block) const { return panel->blocks[(size_t)block]->getBounds (); }
    juce::Rectangle<int> cell (int row, int column) const
    {
        const auto& g = smallGeometry ();
        return { g.columnX (column), g.rowY (row), g.blockSize, g.blockSize };
    }

    FakeHost host;
    vrack::Rack rack;
    CTosk live;
    std::unique_ptr<OrderTosk> panel;
};

TEST_F (RouterFixture, OpensOnTheUnitsRouting)
{
    routeRack (rack);
    openReader ();
    openPanel ();
    // Order bytes 3, 4, 5 fill path columns 1 to 3, and OUT follows in column 4; the bypassed
    // filters sit in the bypass row.
    EXPECT_EQ (boundsOf (blockDyn), cell (rowPath, 1));
    EXPECT_EQ (boundsOf (blockEq), cell (rowPath, 2));
    EXPECT_EQ (boundsOf (blockIns), cell (rowPath, 3));
    EXPECT_EQ (boundsOf (blockOut), cell (rowPath, 4));
    EXPECT_EQ (boundsOf (blockSc), cell (rowSide, 1));
    EXPECT_EQ (boundsOf (blockKey), cell (rowBypassed, 0));
    EXPECT_EQ (boundsOf (blockHpf), cell (rowBypassed, 1));
    EXPECT_EQ (panel->getWidth (), 834);
    EXPECT_EQ (panel->blocks[blockSc]->boxColour.getARGB (), sideActiveColour);
}

TEST_F (RouterFixture, AReleaseWritesStopSettingsAndStartOnceAndNothingMore)
{
    routeRack (rack);
    openReader ();
    openPanel ();
    dragTo (blockEq, 150, 45); // left of DYN
    EXPECT_EQ (boundsOf (blockEq), cell (rowPath, 1));
    // The drop moves the block at once, but writes nothing before the next step.
    EXPECT_TRUE (rack.receivedBytes ().empty ()) << "nothing before the next step";

    step (3);
    EXPECT_EQ (received (rack), (std::vector<std::string> { "streamStop", "settings 435", "streamStart" }));
    // Bytes 13 to 15 of the image are the order bytes, now EQ, DYN, INS.
    const auto image = rack.image ();
    EXPECT_EQ (image[13], 4);
    EXPECT_EQ (image[14], 3);
    EXPECT_EQ (image[15], 5);
    EXPECT_TRUE (image[3] & 0x02) << "48 V kept as the unit reported it";

    // After each fresh report the unit matches the panel, so neither of these two steps adds a
    // packet to the three.
    awaitFreshReport ();
    step (3);
    awaitFreshReport ();
    step (3);
    EXPECT_EQ (rack.receivedBytes ().size (), 3u) << "an unchanged unit gets nothing more";
}

struct ReleaseCase
{
    const char* name;
    // With -1, nothing is moved before the release.
    int block; // -1: the background
    int x, y;
};

class RouterRelease : public RouterFixture, public ::testing::WithParamInterface<ReleaseCase>
{
};

TEST_P (RouterRelease, EveryReleaseWritesTheRoutingOnce)
{
    const auto& c = GetParam ();
    routeRack (rack);
    openReader ();
    openPanel ();
    if (c.block >= 0)
        panel->moveBlock (c.block, { c.x, c.y });
    panel->releaseBlock (c.block);
    step (3);
    // Each of these drops leaves the routing at 3, 4, 5, yet the release still writes it once.
    EXPECT_EQ (received (rack), (std::vector<std::string> { "streamStop", "settings 345", "streamStart" }));
}

INSTANTIATE_TEST_SUITE_P (Releases, RouterRelease,
                          ::testing::Values (ReleaseCase { "onIn", blockIn, 500, 250 },
                                             ReleaseCase { "onOut", blockOut, 130, 250 },
                                             ReleaseCase { "onSc", blockSc, 130, 50 },
                                             ReleaseCase { "onTheBackground", -1, 0, 0 },
                                             ReleaseCase { "eqBackInItsPlace", blockEq, 330, 50 }),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST_F (RouterFixture, DynDroppedOnTheSideChainIsBypassedAtTheUnit)
{
    routeRack (rack);
    openReader ();
    openPanel ();
    // This point lies on the side chain; DYN goes to the bypass row and the SC block is hidden.
    dragTo (blockDyn, 240, 160);
    EXPECT_EQ (panel->routing.dynRow, rowBypassed);
    EXPECT_FALSE (panel->blocks[blockSc]->isVisible ());
    step (3);
    EXPECT_FALSE (rack.image ()[4] & 0x80) << "dynamics off";
    EXPECT_TRUE (rack.image ()[5] & 0x01) << "EQ still on";
}

TEST_F (RouterFixture, AChangeAtTheUnitShowsAfterOneStep)
{
    routeRack (rack);
    openReader ();
    openPanel ();
    // The routing is changed at the unit after the panel has opened; one step reads it, and step
    // (0) checks that nothing is sent.
    routeRack (rack, 5, 3, 4); // INS, DYN, EQ
    awaitFreshReport ();
    step (0);
    EXPECT_EQ (boundsOf (blockIns), cell (rowPath, 1));
    EXPECT_EQ (boundsOf (blockDyn), cell (rowPath, 2));
    EXPECT_EQ (boundsOf (blockEq), cell (rowPath, 3));
    EXPECT_TRUE (rack.receivedBytes ().empty ()) << "reading sends nothing";
}

TEST_F (RouterFixture, OrderBytesThatNameNothingLeaveDynPlacedAndBypassed)
{
    // No order byte names a block, so DYN stays visible in the bypass row and EQ takes the first
    // path cell.
    routeRack (rack, 0, 0, 0);
    openReader ();
    openPanel ();
    EXPECT_TRUE (panel->blocks[blockDyn]->isVisible ());
    EXPECT_EQ (panel->blocks[blockDyn]->getY (), smallGeometry ().bypassRowY);
    EXPECT_TRUE (panel->blocks[blockIns]->isVisible ());
    EXPECT_FALSE (panel->blocks[blockSc]->isVisible ());
    EXPECT_EQ (boundsOf (blockEq), cell (rowPath, 1));
}

TEST_F (RouterFixture, NothingIsWrittenUntilTheUnitHasReported)
{
    auto faults = rack.faults ();
    faults.silent = true;
    rack.setFaults (faults);
    routeRack (rack);
    // A silent rack never reports, so openReader is told not to wait for a report.
    openReader (false);
    openPanel ();
    dragTo (blockEq, 150, 45);
    for (int i = 0; i < 3; ++i)
        step (0);
    EXPECT_TRUE (rack.receivedBytes ().empty ()) << "no settings from a buffer the unit never filled";

    faults.silent = false;
    rack.setFaults (faults);
    // Another stream start makes the rack, no longer silent, report; clearReceived then removes it
    // from the count.
    protocol::queueStreamStart (*host.reader);
    awaitFreshReport ();
    rack.clearReceived ();
    // The drop was made on a routing the unit never reported: it is dropped
    // and the unit's own routing shown.
    step (0);
    EXPECT_TRUE (rack.receivedBytes ().empty ());
    // DYN back in the first path cell shows the earlier drop was thrown away, not written.
    EXPECT_EQ (boundsOf (blockDyn), cell (rowPath, 1));

    dragTo (blockEq, 150, 45);
    step (3);
    EXPECT_EQ (received (rack), (std::vector<std::string> { "streamStop", "settings 435", "streamStart" }));
    EXPECT_TRUE (rack.image ()[3] & 0x02) << "48 V as the unit reported it";
}

TEST_F (RouterFixture, TheWriteWaitsAtMost11PausesOf25MsForAReaderThatNeverSends)
{
    CountingClock clock;
    orvane::ScopedClock scoped (clock);
    // A reader whose device never opened: its loop ends at once and its queue never drains.
    host.reader = std::make_unique<ReaderTosk> ("/dev/none", hid::getAllDevicesAvailable (), "ReaderTosk");
    host.reader->startThread ();
    ASSERT_TRUE (host.reader->waitForThreadToExit (testwait::generousMs));
    panel = std::make_unique<OrderTosk> (
        &host, [] { return 1334; }, -1); // counts as heard
    panel->stopTimer (OrderTosk::stepTimerId);
    // A release on the background queues a write that readFromUnit waits on. The expected record
    // is thirteen pauses of 25 ms each, and all three packets stay queued.
    panel->releaseBlock (-1);
    panel->readFromUnit ();
    std::vector<int> expected (11, 25);
    expected.push_back (25);
    expected.push_back (25);
    EXPECT_EQ (clock.pauses, expected);
    EXPECT_EQ (host.reader->getQueueLength (), 3);
}

TEST_F (RouterFixture, AChangeDroppedJustBeforeClosingStillReachesTheUnit)
{
    routeRack (rack);
    openReader ();
    openPanel ();
    dragTo (blockIns, 150, 45);
    // Closing the panel sends the pending write with no step; "settings 534" puts INS first.
    panel.reset ();
    awaitAllSent (rack, 3);
    EXPECT_EQ (received (rack), (std::vector<std::string> { "streamStop", "settings 534", "streamStart" }));
}

TEST_F (RouterFixture, TheLargeLayoutIsTakenAboveTheSmallWidth)
{
    routeRack (rack);
    openReader ();
    // A width of 2001 selects the large layout, so bounds are given as literals instead of through
    // cell, which uses the small geometry.
    openPanel (2001);
    EXPECT_EQ (panel->getWidth (), 1251);
    EXPECT_EQ (panel->getHeight (), 600);
    EXPECT_EQ (boundsOf (blockDyn), juce::Rectangle<int> (345, 75, 75, 75));
    EXPECT_EQ (panel->closeButton->getBounds (), juce::Rectangle<int> (901, 510, 180, 36));
}
} // namespace
