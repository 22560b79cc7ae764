// The main timers' bodies on the main component: scan start, the link tick
// with the rack list, editor update dispatch and the post-scan hold.

#include "ScanTestSupport.h"
#include "link/PacketReader.h"
#include "support/FastTime.h"
#include "support/FreshReports.h"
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
    ASSERT_TRUE (shelltest::waitUntil (
        [&]
        {
            return o.scanMessagesPosted () == 1 && !o.rackList ().empty () && !o.scanning ()
                && !o.isTimerRunning (orvane::postScanHoldTimer);
        },
        "the posted scan ran and its hold ended"));
}

/** A pair rack and the reader the scan left for it. */
struct Served
{
    const PacketReader* reader;
    vrack::Rack* rack;
};

// One firing of the link timer with what its period gives it: what was
// sent has reached the racks, and the reader of every pair rack that streams
// has filed a report of its rack as it is now. Waited for, not slept for.
void linkTick (Orvane& o, std::initializer_list<Served> pairs)
{
    FastTime::settle ();
    for (const auto& p : pairs)
    {
        if (p.reader != nullptr && p.rack->streaming ())
        {
            ASSERT_TRUE (testwait::freshReport (*p.reader, *p.rack));
        }
    }
    o.timerCallback (orvane::cutSoloLinkTimer);
}

// Ticks until the pair streams and three ticks in a row send nothing more:
// the first agreement has settled.
void settleLink (Orvane& o, vrack::Rack& zund, vrack::Rack& mavn)
{
    const auto sent = [&] { return zund.received ().size () + mavn.received ().size (); };
    int quiet = 0;
    for (int i = 0; i < 40 && quiet < 3; ++i)
    {
        const auto before = sent ();
        linkTick (o, { { o.zundPrimaryReader (), &zund }, { o.mavnPrimaryReader (), &mavn } });
        FastTime::settle ();
        quiet = zund.streaming () && mavn.streaming () && sent () == before ? quiet + 1 : 0;
    }
    ASSERT_EQ (quiet, 3) << "the link never settled";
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
    EXPECT_TRUE (shelltest::waitUntil ([&] { return !bench.warnings ().empty (); }, "the posted scan warned"));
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

    settleLink (o, zund, mavn);
    for (auto* r : { &zund, &mavn, &zundS })
        r->clearReceived ();

    // Cut on channel 3 of the Primary Zund; the ticks after it see the
    // Mavn take it over, and nothing more is sent.
    zund.setBit (10, 5, true);
    for (int i = 0; i < 4; ++i)
        linkTick (o, { { o.zundPrimaryReader (), &zund }, { o.mavnPrimaryReader (), &mavn } });
    FastTime::settle ();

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
    for (int i = 0; i < 4; ++i)
        o.timerCallback (orvane::cutSoloLinkTimer);
    FastTime::settle (); // anything queued has reached the racks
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
    settleLink (o, zund, mavn);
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
