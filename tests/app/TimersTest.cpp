// The main timers' bodies on the main component: scan start, the link tick
// with the rack list, editor update dispatch and the post-scan hold.

#include "ScanTestSupport.h"
#include "link/PacketReader.h"
#include "support/FastTime.h"
#include "units/CMavn.h"

namespace
{
using scantest::ScanBench;
using scantest::spec;
using vrack::UnitType;

constexpr int settings = 0x01;

int countOf (const std::vector<int>& commands, int command)
{
    return (int)std::count (commands.begin (), commands.end (), command);
}

// Runs the link timer for about `ms` milliseconds.
void runLink (Orvane& o, int ms)
{
    o.startTimer (orvane::cutSoloLinkTimer, orvane::cutSoloLinkPeriodMs);
    shelltest::pump (ms);
    o.stopTimer (orvane::cutSoloLinkTimer);
}
} // namespace

TEST (Timers, ScanStartDefersWhileAScanRunsThenPostsOnce)
{
    ScanBench bench;
    auto& o = bench.o;
    o.scanning () = true;
    o.scanStartTick ();
    EXPECT_EQ (o.scanMessagesPosted (), 0);

    o.scanning () = false;
    o.startTimer (orvane::scanStartTimer, 300);
    o.scanStartTick ();
    EXPECT_EQ (o.scanMessagesPosted (), 1);
    EXPECT_FALSE (o.isTimerRunning (orvane::scanStartTimer));
    EXPECT_TRUE (bench.responder.seen.empty ());
    shelltest::pump (100); // the posted scan runs: no rack, so "No Racks Found"
    EXPECT_EQ (bench.warnings (), std::vector<std::string> { "No Racks Found" });
}

TEST (Timers, PostScanHoldRunsOnce)
{
    ScanBench bench;
    bench.o.startTimer (orvane::postScanHoldTimer, 300);
    bench.o.postScanHoldTick ();
    EXPECT_FALSE (bench.o.isTimerRunning (orvane::postScanHoldTimer));
}

TEST (Timers, LinkSendsNothingBeforeTheFirstScanMessage)
{
    ScanBench bench;
    auto& o = bench.o;
    auto zund = vrack::addRack (spec (UnitType::Zund, "Z"));
    auto mavn = vrack::addRack (spec (UnitType::Mavn, "M"));
    o.handleScan ();
    zund.clearReceived ();
    mavn.clearReceived ();

    ASSERT_EQ (o.scanMessagesPosted (), 0);
    for (int i = 0; i < 5; ++i)
        o.cutSoloLinkTick ();
    FastTime::settle (); // anything queued has reached the racks
    EXPECT_TRUE (zund.receivedBytes ().empty ());
    EXPECT_TRUE (mavn.receivedBytes ().empty ());
}

TEST (Timers, LinkKeepsTheScannedPairInStep)
{
    ScanBench bench;
    auto& o = bench.o;
    auto zund = vrack::addRack (spec (UnitType::Zund, "Z"));
    auto mavn = vrack::addRack (spec (UnitType::Mavn, "M"));
    auto zundS = vrack::addRack (spec (UnitType::Zund, "ZS", 8, false));
    vrack::addRack (spec (UnitType::Tosk, "T"));
    o.scanMessagesPosted () = 1;
    bench.scan ();
    ASSERT_EQ (o.rackList ().size (), 4u);

    runLink (o, 1500); // streams start, the first agreement settles
    for (auto* r : { &zund, &mavn, &zundS })
        r->clearReceived ();

    zund.setBit (10, 5, true); // cut on channel 3 of the Primary Zund
    runLink (o, 500);

    EXPECT_EQ (countOf (scantest::commands (mavn), settings), 1);
    EXPECT_EQ (countOf (scantest::commands (zund), settings), 0);
    EXPECT_TRUE ((mavn.image ()[5] >> 2) & 1);
    // The Secondary Zund has no Mavn: the link leaves it alone entirely.
    EXPECT_TRUE (zundS.receivedBytes ().empty ());
    // The live model in the rack list follows the unit.
    auto* liveMavn = dynamic_cast<CMavn*> (o.rackList ()[(size_t)o.mavnPrimaryReader ()->deviceIndex].unit.get ());
    ASSERT_NE (liveMavn, nullptr);
    EXPECT_EQ (liveMavn->channels[2].Cut, 1);
}

TEST (Timers, LinkWithoutReadersDoesNothing)
{
    ScanBench bench;
    auto& o = bench.o;
    vrack::addRack (spec (UnitType::Zund, "Z"));
    auto mavn = vrack::addRack (spec (UnitType::Mavn, "M"));
    o.scanMessagesPosted () = 1;
    bench.scan ();
    ASSERT_EQ (o.rackList ().size (), 2u);

    // As after an aborted firmware update: every reader gone, the list kept.
    o.zundPrimaryReader ().reset ();
    o.mavnPrimaryReader ().reset ();
    mavn.clearReceived ();
    runLink (o, 400);
    EXPECT_TRUE (mavn.receivedBytes ().empty ());
    EXPECT_EQ (o.rackList ().size (), 2u);
}

TEST (Timers, ExitAfterAScanStopsTheStreamsTheLinkStarted)
{
    ScanBench bench;
    auto& o = bench.o;
    auto zund = vrack::addRack (spec (UnitType::Zund, "Z"));
    auto mavn = vrack::addRack (spec (UnitType::Mavn, "M"));
    o.scanMessagesPosted () = 1;
    bench.scan ();
    runLink (o, 800);
    ASSERT_TRUE (zund.streaming ());
    ASSERT_TRUE (mavn.streaming ());

    o.handleGoInitialExit ();

    EXPECT_EQ (bench.shell.quitRequests, 1);
    EXPECT_EQ (o.zundPrimaryReader (), nullptr);
    EXPECT_EQ (o.mavnPrimaryReader (), nullptr);
    for (auto* r : { &zund, &mavn })
    {
        EXPECT_EQ (scantest::commands (*r).back (), 0x08);
        EXPECT_FALSE (r->streaming ());
        EXPECT_FALSE (r->open ());
    }
}
