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

// Lets scanStartTimer post the scan message and the scan run, as after
// start-up, and waits out the hold that follows the scan: from then on the
// link serves the racks the scan found.
void postTheScan (ScanBench& bench)
{
    auto& o = bench.o;
    o.startTimer (orvane::scanStartTimer, orvane::scanStartPeriodMs);
    ASSERT_TRUE (shelltest::pumpUntil (
        [&]
        {
            return o.scanMessagesPosted () == 1 && !o.rackList ().empty () && !o.scanning ()
                && !o.isTimerRunning (orvane::postScanHoldTimer);
        }));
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
    auto tosk = vrack::addRack (spec (UnitType::Tosk, "T"));

    // scanStartTimer fires while a scan is running (at its first pause).
    int postedWhileScanning = -1;
    bool runningWhileScanning = false;
    {
        const FastTime time; // the scan's pauses on the test's clock
        shelltest::DuringFirstPause whileScanning (
            [&]
            {
                ASSERT_TRUE (o.scanning ());
                o.startTimer (orvane::scanStartTimer, 300);
                o.timerCallback (orvane::scanStartTimer);
                postedWhileScanning = o.scanMessagesPosted ();
                runningWhileScanning = o.isTimerRunning (orvane::scanStartTimer);
            });
        o.handleScan ();
        ASSERT_TRUE (whileScanning.ran ());
    }
    EXPECT_EQ (postedWhileScanning, 0);
    EXPECT_TRUE (runningWhileScanning); // it fires again later
    ASSERT_EQ (o.rackList ().size (), 1u);

    // Once the scan is over, the next firing posts the scan and stops.
    o.timerCallback (orvane::scanStartTimer);
    EXPECT_EQ (o.scanMessagesPosted (), 1);
    EXPECT_FALSE (o.isTimerRunning (orvane::scanStartTimer));
    EXPECT_TRUE (bench.responder.seen.empty ());

    // The posted scan runs: the rack was unplugged meanwhile, so "No Racks Found".
    tosk.unplug ();
    shelltest::pumpUntil ([&] { return !bench.warnings ().empty (); });
    EXPECT_EQ (bench.warnings (), std::vector<std::string> { "No Racks Found" });
}

TEST (Timers, PostScanHoldRunsOnce)
{
    ScanBench bench;
    bench.o.startTimer (orvane::postScanHoldTimer, 300);
    bench.o.timerCallback (orvane::postScanHoldTimer);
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
        o.timerCallback (orvane::cutSoloLinkTimer);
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
    postTheScan (bench);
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
    postTheScan (bench);
    ASSERT_EQ (o.rackList ().size (), 2u);

    // As after an aborted firmware update: every reader gone, the list kept.
    shelltest::dropReader (o, hid::Slot::zundPrimary);
    shelltest::dropReader (o, hid::Slot::mavnPrimary);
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
    postTheScan (bench);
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
