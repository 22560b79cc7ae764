// The cut/solo link between a Zund and the Mavn of the same role, driven tick
// by tick against virtual racks; the checks look at what the racks received
// and at the switch state they then report.

#include "app/CutSoloLink.h"

#include "ScanTestSupport.h"
#include "link/Protocol.h"
#include "link/Readers.h"
#include "support/FastTime.h"
#include "support/FreshReports.h"
#include "units/CMavn.h"
#include "units/CZund.h"

namespace
{
using cutsolo::Outcome;
using scantest::spec;
using vrack::UnitType;

constexpr int settings = 0x01;

// Image bytes of the switches the link carries (first channel of a group:
// Zund bit 7, Mavn bit 0).
constexpr int zundSolo1_8 = 8, zundCut1_8 = 10;
constexpr int mavnSolo1_8 = 3, mavnCut1_8 = 5;

bool zundBit (const vrack::Rack& r, int byte, int channel) { return (r.image ()[(size_t)byte] >> (8 - channel)) & 1; }
bool mavnBit (const vrack::Rack& r, int byte, int channel) { return (r.image ()[(size_t)byte] >> (channel - 1)) & 1; }
void setZundBit (vrack::Rack& r, int byte, int channel, bool on) { r.setBit (byte, 8 - channel, on); }
void setMavnBit (vrack::Rack& r, int byte, int channel, bool on) { r.setBit (byte, channel - 1, on); }

int countOf (const std::vector<int>& commands, int command)
{
    return (int)std::count (commands.begin (), commands.end (), command);
}

/** The Zund and Mavn of one role, each with its long-lived reader and live model. */
struct Pair
{
    Pair (bool primary, bool withZund, bool withMavn)
    {
        if (withZund)
            zundRack = vrack::addRack (spec (UnitType::Zund, "", 8, primary));
        if (withMavn)
            mavnRack = vrack::addRack (spec (UnitType::Mavn, "", 5, primary));
        const auto devices = hid::getAllDevicesAvailable ();
        const juce::String zp (zundRack.path ()), mp (mavnRack.path ());
        if (withZund)
            zundReader = primary ? std::unique_ptr<PacketReader> (new ReaderZund (zp, devices, "ReaderZund"))
                                 : std::unique_ptr<PacketReader> (new ReaderZundS (zp, devices, "ReaderZundS"));
        if (withMavn)
            mavnReader = primary ? std::unique_ptr<PacketReader> (new ReaderMavn (mp, devices, "ReaderMavn"))
                                 : std::unique_ptr<PacketReader> (new ReaderMavnS (mp, devices, "ReaderMavnS"));
        for (auto* r : { zundReader.get (), mavnReader.get () })
            if (r != nullptr)
                r->startThread ();
    }

    cutsolo::RoleUnits units ()
    {
        cutsolo::RoleUnits u;
        u.zundReader = zundReader.get ();
        u.zund = zundReader != nullptr ? &zund : nullptr;
        u.mavnReader = mavnReader.get ();
        u.mavn = mavnReader != nullptr ? &mavn : nullptr;
        return u;
    }

    void clearReceived ()
    {
        zundRack.clearReceived ();
        mavnRack.clearReceived ();
    }

    // What the link's timer period gives it: every rack that streams has
    // sent a state report since the previous tick, and its reader has filed
    // one that shows the rack as it is now (changes made before the tick
    // included). Waited for, not slept for.
    void awaitFreshReports ()
    {
        const std::pair<PacketReader*, vrack::Rack*> units[]
            = { { zundReader.get (), &zundRack }, { mavnReader.get (), &mavnRack } };
        for (size_t u = 0; u < 2; ++u)
        {
            auto* reader = units[u].first;
            auto& rack = *units[u].second;
            if (reader == nullptr || !rack.streaming () || rack.faults ().silent)
                continue;
            EXPECT_TRUE (testwait::waitUntil ([&] { return testwait::filedAsItIsNow (*reader, rack, lastCounts[u]); },
                                              reader->getThreadName ().toStdString ()
                                                  + " filed no report of the rack as it is"));
            lastCounts[u] = reader->getStateReportCount ();
        }
    }

    vrack::Rack zundRack, mavnRack;
    std::unique_ptr<PacketReader> zundReader, mavnReader;
    int lastCounts[2] = { 0, 0 };
    CZund zund;
    CMavn mavn;
};

class CutSoloLinkTest : public ::testing::Test
{
protected:
    scantest::FreshRacks racks;
    cutsolo::Link link;

    // One tick of the link: what was sent has reached the racks, and the
    // readers of the streaming racks have news for it.
    Outcome tick (int role, Pair& pair, bool hold = false)
    {
        FastTime::settle ();
        pair.awaitFreshReports ();
        return link.serve (role, pair.units (), hold);
    }

    // Lets the streams start and the first agreement settle, then forgets
    // what the racks received so far.
    void settle (int role, Pair& pair)
    {
        int agreed = 0;
        for (int i = 0; i < 40 && agreed < 3; ++i)
            agreed = tick (role, pair) == Outcome::agreed ? agreed + 1 : 0;
        ASSERT_EQ (agreed, 3) << "the link never settled";
        pair.clearReceived ();
    }

    void ticks (int role, Pair& pair, int n, bool hold = false)
    {
        for (int i = 0; i < n; ++i)
            tick (role, pair, hold);
    }
};
} // namespace

TEST_F (CutSoloLinkTest, ZundChangeGoesToTheMavnOnly)
{
    Pair p (true, true, true);
    settle (0, p);
    setZundBit (p.zundRack, zundCut1_8, 3, true);
    ticks (0, p, 3);

    EXPECT_EQ (countOf (scantest::commands (p.mavnRack), settings), 1);
    EXPECT_EQ (countOf (scantest::commands (p.zundRack), settings), 0);
    EXPECT_TRUE (mavnBit (p.mavnRack, mavnCut1_8, 3));
    EXPECT_EQ (p.mavn.channels[2].Cut, 1);
    for (const auto& bytes : p.mavnRack.receivedBytes ())
        EXPECT_EQ (bytes.size (), 15u); // a Mavn reader sends 14 bytes after the report id
}

TEST_F (CutSoloLinkTest, MavnChangeGoesToTheZundOnly)
{
    Pair p (true, true, true);
    settle (0, p);
    setMavnBit (p.mavnRack, mavnSolo1_8, 5, true);
    ticks (0, p, 3);

    EXPECT_EQ (countOf (scantest::commands (p.zundRack), settings), 1);
    EXPECT_EQ (countOf (scantest::commands (p.mavnRack), settings), 0);
    EXPECT_TRUE (zundBit (p.zundRack, zundSolo1_8, 5));
    for (const auto& bytes : p.zundRack.receivedBytes ())
        EXPECT_EQ (bytes.size (), 19u);
}

TEST_F (CutSoloLinkTest, WhenBothChangedTheZundWins)
{
    Pair p (true, true, true);
    settle (0, p);
    setZundBit (p.zundRack, zundCut1_8, 3, true);
    setMavnBit (p.mavnRack, mavnSolo1_8, 5, true);
    ticks (0, p, 3);

    EXPECT_EQ (countOf (scantest::commands (p.mavnRack), settings), 1);
    EXPECT_EQ (countOf (scantest::commands (p.zundRack), settings), 0);
    EXPECT_TRUE (mavnBit (p.mavnRack, mavnCut1_8, 3));
    EXPECT_FALSE (mavnBit (p.mavnRack, mavnSolo1_8, 5)); // the Mavn's own change is lost
    EXPECT_FALSE (zundBit (p.zundRack, zundSolo1_8, 5));
}

TEST_F (CutSoloLinkTest, HoldDropsSettingsPacketsAndTheUnitsAgreeAfterwards)
{
    Pair p (true, true, true);
    settle (0, p);
    setZundBit (p.zundRack, zundCut1_8, 1, true);
    ticks (0, p, 3, true);

    EXPECT_EQ (countOf (scantest::commands (p.mavnRack), settings), 0);
    EXPECT_EQ (countOf (scantest::commands (p.zundRack), settings), 0);
    EXPECT_FALSE (mavnBit (p.mavnRack, mavnCut1_8, 1));

    // The dropped packets are not sent later; the disagreement is settled
    // afresh once the hold is over, and both units end up alike.
    ticks (0, p, 5, false);
    EXPECT_EQ (zundBit (p.zundRack, zundCut1_8, 1), mavnBit (p.mavnRack, mavnCut1_8, 1));
    EXPECT_EQ (link.state (0).cuts1_8, zundBit (p.zundRack, zundCut1_8, 1) ? 0x80 : 0);
    EXPECT_EQ (
        countOf (scantest::commands (p.mavnRack), settings) + countOf (scantest::commands (p.zundRack), settings), 1);
}

TEST_F (CutSoloLinkTest, LoneZundIsNotServed)
{
    Pair p (true, true, false);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (tick (0, p), Outcome::notServed);
    EXPECT_TRUE (p.zundRack.receivedBytes ().empty ());
}

TEST_F (CutSoloLinkTest, RolesAreKeptApart)
{
    Pair primary (true, true, true);
    Pair secondary (false, true, true);
    for (int i = 0; i < 15; ++i)
    {
        tick (0, primary);
        secondary.awaitFreshReports ();
        link.serve (1, secondary.units (), false);
    }
    primary.clearReceived ();
    secondary.clearReceived ();

    setZundBit (primary.zundRack, zundCut1_8, 2, true);
    for (int i = 0; i < 3; ++i)
    {
        tick (0, primary);
        secondary.awaitFreshReports ();
        link.serve (1, secondary.units (), false);
    }

    EXPECT_EQ (countOf (scantest::commands (primary.mavnRack), settings), 1);
    EXPECT_EQ (countOf (scantest::commands (secondary.mavnRack), settings), 0);
    EXPECT_EQ (countOf (scantest::commands (secondary.zundRack), settings), 0);
    EXPECT_FALSE (mavnBit (secondary.mavnRack, mavnCut1_8, 2));
}

TEST_F (CutSoloLinkTest, StalledStreamsAreRestartedInTheirOrder)
{
    struct Case
    {
        const char* what;
        bool withZund;
        std::vector<int> mavnRestart, zundRestart;
    };
    const Case cases[] = {
        { "mavnAlone", false, { 0x0F, 0x03, 0x07 }, {} },
        { "linked", true, { 0x0F, 0x03, 0x07 }, { 0x07, 0x0F, 0x03 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        vrack::reset ();
        link = cutsolo::Link ();
        Pair p (true, c.withZund, true);
        FastTime::settle (); // the Mavn reader drops what is queued before its loop runs
        // Readers that have never counted a report: the first tick restarts.
        link.serve (0, p.units (), true); // restarts are not held back
        FastTime::settle (); // three packets leave, one per reader turn
        EXPECT_EQ (scantest::commands (p.mavnRack), c.mavnRestart);
        EXPECT_EQ (scantest::commands (p.zundRack), c.zundRestart);
    }
}

TEST_F (CutSoloLinkTest, SilentUnitGetsNoPileOfRestarts)
{
    Pair p (true, false, true);
    vrack::Faults f;
    f.silent = true;
    p.mavnRack.setFaults (f);

    int mostQueued = 0;
    for (int i = 0; i < 20; ++i)
    {
        tick (0, p);
        mostQueued = std::max (mostQueued, p.mavnReader->getQueueLength ());
    }
    FastTime::settle (); // what is queued leaves

    // One restart at a time: the next only after the previous one has left.
    EXPECT_LE (mostQueued, 3);
    const auto received = scantest::commands (p.mavnRack);
    EXPECT_GE (received.size (), 6u); // restarted again and again
    ASSERT_EQ (received.size () % 3, 0u);
    for (size_t i = 0; i < received.size (); i += 3)
        EXPECT_EQ (std::vector<int> (received.begin () + (long)i, received.begin () + (long)i + 3),
                   (std::vector<int> { 0x0F, 0x03, 0x07 }));
    EXPECT_EQ (p.mavnReader->getQueueLength (), 0);
}

TEST_F (CutSoloLinkTest, NewReadersDoNotDecodeAnEmptyBuffer)
{
    Pair p (true, false, true);
    setMavnBit (p.mavnRack, mavnCut1_8, 4, true);
    // Long enough for the stream to run and the remembered count to be well
    // above zero; then the reader is replaced, as a rescan does.
    ticks (0, p, 10);
    ASSERT_EQ (p.mavn.channels[3].Cut, 1);

    p.mavnReader.reset ();
    const auto devices = hid::getAllDevicesAvailable ();
    p.mavnReader = std::make_unique<ReaderMavn> (juce::String (p.mavnRack.path ()), devices, "ReaderMavn");
    p.mavnReader->startThread ();
    link.readersReplaced ();

    link.serve (0, p.units (), false);
    EXPECT_EQ (p.mavn.channels[3].Cut, 1); // nothing decoded from the new reader's empty buffer
}
