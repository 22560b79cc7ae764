// The wire protocol as a unit answers it: identify replies read by the scan's
// acceptance rules, state requests, streaming, control sub-commands, what the
// rack logs as received, and the hidapi behaviour around open, unplug and
// faults.

#include "VrackFixture.h"

#include <atomic>
#include <cctype>
#include <thread>

using vrack::UnitType;

namespace
{

// The scan's reading of an identify reply.
struct Identity
{
    // Set only when the first byte is 5 and the length is 23, 50, 59 or 62. A refused reply leaves
    // every other field at its default.
    bool accepted = false;
    int version = 0;
    bool primary = false;
    std::string name;
};

Identity judge (const Bytes& r, UnitType type)
{
    Identity id;
    const auto n = r.size ();
    id.accepted = n > 0 && r[0] == 5 && (n == 23 || n == 50 || n == 59 || n == 62);
    if (!id.accepted)
        return id;
    // Version and role come from bytes 2 and 4 for every type, so primary is true exactly when
    // byte 4 is zero.
    id.version = r[2];
    id.primary = r[4] == 0;
    // Each type reads its name from its own start byte, and only from its own minimum version on.
    // Below that version the name stays empty, as the Zund v6, Drov v3 and Mavn v2 cases show.
    struct
    {
        int first, minVersion;
    } place = type == UnitType::Drov ? decltype (place) { 6, 4 }
        : type == UnitType::Pilo     ? decltype (place) { 9, 0 }
        : type == UnitType::Zund     ? decltype (place) { 5, 7 }
                                     : decltype (place) { 5, 3 };
    if (id.version < place.minVersion)
        return id;
    // The name is at most 8 characters and stops at the first rejected one. The highest start, 9
    // for Pilo, reads up to byte 16, which lies inside even the shortest accepted reply of 23
    // bytes.
    for (int i = 0; i < 8; ++i)
    {
        const auto c = (signed char)r[(std::size_t) (place.first + i)];
        // Pilo keeps only letters and digits, so "EQ 2" stops at the space and reads "EQ". Other
        // types also keep spaces, so "CUTS 2" passes whole.
        const bool kept = type == UnitType::Pilo ? (c >= 0x30 && std::isalnum ((unsigned char)c))
                                                 : (c > 0 && (std::isalnum ((unsigned char)c) || c == ' '));
        if (!kept)
            break;
        id.name += (char)c;
    }
    // A unit named RECOVERY is read as having no name.
    if (id.name == "RECOVERY")
        id.name.clear ();
    return id;
}

// Sends 0x08 before the 0x05 request; 0x08 is the first byte the streaming test uses to stop a
// stream. Zund takes 19-byte writes and the others take 15. The second byte of each write is a
// sequence number.
Bytes identify (Host& host, UnitType type)
{
    host.send ({ 0x08, 1 }, type == UnitType::Zund ? 19 : 15);
    host.send ({ 0x05, 2 }, type == UnitType::Zund ? 19 : 15);
    return host.readKind (5, 3);
}

} // namespace

TEST_F (VrackTest, IdentifyRepliesPassTheScanRules)
{
    const struct
    {
        UnitType type;
        bool primary;
        int version;
        const char* name;
        const char* expected;
    } cases[] = {
        { UnitType::Zund, true, 6, "MIXBUS", "" },     { UnitType::Zund, false, 7, "MIXBUS", "MIXBUS" },
        { UnitType::Drov, true, 3, "COMP", "" },       { UnitType::Drov, true, 4, "COMP", "COMP" },
        { UnitType::Mavn, true, 2, "CUTS", "" },       { UnitType::Mavn, false, 3, "CUTS 2", "CUTS 2" },
        { UnitType::Tosk, true, 3, "VOX 1", "VOX 1" }, { UnitType::Tosk, true, 9, "ABCDEFGH", "ABCDEFGH" },
        { UnitType::Pilo, true, 0, "EQ2", "EQ2" },     { UnitType::Pilo, true, 5, "EQ 2", "EQ" },
        { UnitType::Tosk, true, 5, "", "" },
    };
    // Each case resets the set, so the new rack is the only one present.
    for (const auto& c : cases)
    {
        vrack::reset ();
        vrack::RackSpec spec (c.type, c.primary);
        spec.firmwareVersion = c.version;
        spec.name = c.name;
        auto rack = vrack::addRack (spec);
        Host host (rack.path ());
        const auto id = judge (identify (host, c.type), c.type);
        const auto what = std::string (vrack::typeName (c.type)) + " v" + std::to_string (c.version) + " " + c.name;
        EXPECT_TRUE (id.accepted) << what;
        EXPECT_EQ (id.version, c.version) << what;
        EXPECT_EQ (id.name, c.expected) << what;
        // Only the Mavn and Zund cases check the role byte.
        if (c.type == UnitType::Mavn || c.type == UnitType::Zund)
        {
            EXPECT_EQ (id.primary, c.primary) << what;
        }
    }
}

TEST_F (VrackTest, WrongIdentifyLengthIsRefusedByTheScanRules)
{
    vrack::RackSpec spec (UnitType::Tosk);
    // 24 is not one of the accepted lengths, so the reply must be refused even though its first
    // byte is right.
    spec.faults.identifyLength = 24;
    auto rack = vrack::addRack (spec);
    Host host (rack.path ());
    const auto reply = identify (host, UnitType::Tosk);
    EXPECT_EQ (reply.size (), 24u);
    EXPECT_FALSE (judge (reply, UnitType::Tosk).accepted);
}

TEST_F (VrackTest, SequenceAndStaleBytesDoNotChangeTheAnswer)
{
    auto rack = vrack::addRack ({ UnitType::Mavn });
    Host host (rack.path ());
    host.send ({ 0x05, 1 });
    const auto first = host.readKind (5);
    // This is the same request kind with another sequence number and trailing bytes, and the reply
    // must match the first one byte for byte.
    host.send ({ 0x05, 200, 0x0F, 0x01, 0xCD, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC });
    EXPECT_EQ (host.readKind (5), first);
}

TEST_F (VrackTest, ControlSubCommandsSessionRenameAndIdentifyUnit)
{
    auto rack = vrack::addRack ({ UnitType::Tosk, true });
    Host host (rack.path ());
    // After 0x0F, the second byte is the sequence number and the third is the sub-command.
    // Sub-command 1 with argument 1 turns the session on and with 0 turns it off; 4 renames the
    // unit; 5 identifies it.
    host.send ({ 0x0F, 1, 1, 1 });
    host.send ({ 0x03, 2, 1, 1 });
    // The state reply to the later write is awaited before the session flag is checked.
    ASSERT_FALSE (host.readKind (3).empty ());
    EXPECT_TRUE (rack.sessionOn ());

    // The name is followed by zeros up to a 16-byte write. The new name must then also come back
    // through the identify reply.
    host.send ({ 0x0F, 3, 4, 'N', 'E', 'W', 0, 0, 0, 0, 0 }, 16);
    EXPECT_EQ (rack.name (), "NEW");
    EXPECT_EQ (judge (identify (host, UnitType::Tosk), UnitType::Tosk).name, "NEW");

    host.send ({ 0x0F, 6, 5, 0 });
    EXPECT_EQ (rack.identifyUnitCount (), 1);
    host.send ({ 0x0F, 7, 1, 0 });
    EXPECT_FALSE (rack.sessionOn ());
}

TEST_F (VrackTest, ReceivedLogHoldsExactlyTheBytesWrittenInOrder)
{
    auto rack = vrack::addRack ({ UnitType::Zund });
    Host host (rack.path ());
    // sendRaw writes its bytes as given, leading 0 included, and returns the count written. The
    // log keeps those exact bytes, with times that never decrease.
    const Bytes a { 0, 0x08, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
    const Bytes b { 0, 0x05, 2, 9, 9 };
    ASSERT_EQ (host.sendRaw (a), 19);
    ASSERT_EQ (host.sendRaw (b), 5);
    const auto log = rack.received ();
    ASSERT_EQ (log.size (), 2u);
    EXPECT_EQ (log[0].bytes, a);
    EXPECT_EQ (log[1].bytes, b);
    EXPECT_LE (log[0].time, log[1].time);
    rack.clearReceived ();
    EXPECT_TRUE (rack.received ().empty ());
}

TEST_F (VrackTest, BytesTheHostDidNotSendReadAsZero)
{
    // A Zund settings packet cut to a 15-byte report loses its switch bytes:
    // the unit sees zeros there and clears them.
    auto rack = vrack::addRack ({ UnitType::Zund });
    // Byte 12 is preset to 0xFF, so only the zero fill can clear it.
    rack.setByte (12, 0xFF);
    Host host (rack.path ());
    host.send ({ 0x01, 1, 0x5A, 0x10, 0x01, 0x08, 0x00, 0x30, 0, 0, 0, 0, 0, 0, 0xFF, 0xF0 }, 15);
    EXPECT_EQ (rack.image ()[12], 0);
}

// --- state and streaming

TEST_F (VrackTest, ZundStateComesInTwoHalves)
{
    auto rack = vrack::addRack ({ UnitType::Zund });
    rack.setByte (59, 0xA1);
    rack.setByte (60, 0xB2);
    Host host (rack.path ());
    // 0x03 asks for the low half and 0x04 for the high half. Each half holds 60 image bytes after
    // a 2-byte header, so image byte 59 lands at low[61] and image byte 60 at high[2].
    host.send ({ 0x03, 1, 1, 0 }, 19);
    const auto low = host.read ();
    ASSERT_EQ (low.size (), 62u);
    EXPECT_EQ (low[0], 3);
    EXPECT_EQ (low[61], 0xA1);
    // A second read of 20 ms must time out, because one request gives exactly one report.
    EXPECT_TRUE (host.read (20).empty ()) << "one request, one report";
    host.send ({ 0x04, 2, 1, 0 }, 19);
    const auto high = host.read ();
    ASSERT_EQ (high.size (), 62u);
    EXPECT_EQ (high[0], 4);
    EXPECT_EQ (high[2], 0xB2);
}

TEST_F (VrackTest, StreamingRunsUntilStopped)
{
    // 0x07 starts streaming and 0x08 stops it, using the same per-type write lengths as identify.
    for (auto type : { UnitType::Tosk, UnitType::Zund })
    {
        vrack::reset ();
        auto rack = vrack::addRack ({ type });
        Host host (rack.path ());
        const std::size_t length = type == UnitType::Zund ? 19 : 15;
        host.send ({ 0x07, 1 }, length);
        EXPECT_TRUE (rack.streaming ());
        std::vector<int> kinds;
        for (int i = 0; i < 8; ++i)
        {
            const auto r = host.read (100);
            ASSERT_FALSE (r.empty ()) << "a stream report arrives within the reader's 100 ms read";
            kinds.push_back (r[0]);
        }
        // Zund streams its two halves alternately, kind 3 then kind 4, while Tosk streams only
        // kind 3.
        if (type == UnitType::Zund)
            EXPECT_EQ (kinds, (std::vector<int> { 3, 4, 3, 4, 3, 4, 3, 4 }));
        else
            EXPECT_EQ (kinds, std::vector<int> (8, 3));

        host.send ({ 0x08, 2 }, length);
        EXPECT_FALSE (rack.streaming ());
        // Reports already queued when the stop arrives may still be read. The loop drains them,
        // capped at 100 reads so that a stream that never stops fails the check instead of
        // hanging.
        int drained = 0;
        while (!host.read (30).empty () && drained < 100)
            ++drained;
        EXPECT_LT (drained, 100);
        EXPECT_TRUE (host.read (50).empty ()) << "no report after the stream stopped";
        // A result of 0 marks a read that timed out empty; a failed read on an unplugged rack
        // gives -1 instead.
        EXPECT_EQ (host.lastResult, 0);
    }
}

TEST_F (VrackTest, KnobMovedWhileStreamingShowsInLaterReports)
{
    auto rack = vrack::addRack ({ UnitType::Tosk });
    Host host (rack.path ());
    host.send ({ 0x07, 1 });
    ASSERT_FALSE (host.read ().empty ());
    rack.setKnob (5, 200);
    rack.setBit (3, 0, true);
    bool seen = false;
    for (int i = 0; i < 50 && !seen; ++i)
    {
        const auto r = host.read ();
        // Tosk knob 5 is word 8 + 5 after the 2-byte header, and its value sits in the word's
        // second byte: 2 + 2 * 13 + 1 = 29. Bit 0 of image byte 3 is report byte 5. Up to 50
        // reports are read because the change shows only in reports built after it.
        seen = r.size () == 62 && r[2 + 2 * (8 + 5) + 1] == 200 && (r[2 + 3] & 1) == 1;
    }
    EXPECT_TRUE (seen);
}

TEST_F (VrackTest, KnobTurnedGraduallyReachesItsTargetStepByStep)
{
    auto rack = vrack::addRack ({ UnitType::Mavn });
    Host host (rack.path ());
    rack.turnKnob (0, 140, 1); // from 128, one step per millisecond
    EXPECT_TRUE (rack.turning ());
    host.send ({ 0x07, 1 });
    int last = 128;
    bool monotonic = true;
    // Values may repeat between reports, so the check is that the value never goes back, not that
    // it strictly increases. 200 reads leave ample room for the 12 steps.
    for (int i = 0; i < 200 && last != 140; ++i)
    {
        const auto r = host.read ();
        // Reports of other lengths are skipped.
        if (r.size () != 62)
            continue;
        const int v = r[2 + 2 * 6 + 1]; // channel 1 level word, high byte
        monotonic = monotonic && v >= last;
        last = v;
    }
    EXPECT_EQ (last, 140);
    EXPECT_TRUE (monotonic);
    EXPECT_FALSE (rack.turning ());
    EXPECT_EQ (rack.knob (0), 140);
}

TEST_F (VrackTest, FullInputQueueDropsItsOldestReport)
{
    auto o = vrack::options ();
    o.inputQueueLength = 4;
    vrack::setOptions (o);
    auto rack = vrack::addRack ({ UnitType::Pilo });
    Host host (rack.path ());
    // Each request queues one state report. With room for only 4, the first 6 are dropped, which
    // leaves the reports made with knob values 30 + 6 through 30 + 9.
    for (int i = 0; i < 10; ++i)
    {
        rack.setKnob (0, (std::uint8_t) (30 + i));
        host.send ({ 0x03, i + 1, 1, 0 });
    }
    EXPECT_EQ (rack.droppedReports (), 6);
    std::vector<int> values;
    // A 0 ms read takes only what is already queued, so the loop ends once the queue is empty.
    for (auto r = host.read (0); !r.empty (); r = host.read (0))
        values.push_back (r[2 + 6]); // knob 0: word 3, low byte
    EXPECT_EQ (values, (std::vector<int> { 36, 37, 38, 39 }));
}

TEST_F (VrackTest, RepliesWaitForTheConfiguredDelay)
{
    auto o = vrack::options ();
    o.replyDelayMs = 150;
    vrack::setOptions (o);
    auto rack = vrack::addRack ({ UnitType::Tosk });
    Host host (rack.path ());
    host.send ({ 0x05, 1 });
    // A 0 ms read right after the request must find nothing, while the later readKind still gets
    // the reply.
    EXPECT_TRUE (host.read (0).empty ()) << "not readable before its delay";
    EXPECT_FALSE (host.readKind (5, 5).empty ());
}

// --- hidapi behaviour: enumeration, exclusive open, unplug, faults

TEST_F (VrackTest, EnumerationListsRacksAndOtherDevicesAndFilters)
{
    vrack::addRack ({ UnitType::Zund });
    vrack::addDevice ({});
    vrack::addRack ({ UnitType::Pilo });

    auto* all = hid_enumerate (0, 0);
    std::vector<std::pair<int, int>> ids;
    // Enumeration keeps the order in which devices were added. Each rack's product id follows its
    // type: 1 for Zund and 5 for Pilo.
    for (auto* d = all; d != nullptr; d = d->next)
        ids.emplace_back (d->vendor_id, d->product_id);
    hid_free_enumeration (all);
    EXPECT_EQ (ids, (std::vector<std::pair<int, int>> { { 0x04D8, 1 }, { 0x046D, 0xC31C }, { 0x04D8, 5 } }));

    // Filtering by vendor leaves only the two racks, each with a path, a serial number and the
    // maker string. A vendor with no devices gives a null list.
    auto* racksOnly = hid_enumerate (0x04D8, 0);
    int n = 0;
    for (auto* d = racksOnly; d != nullptr; d = d->next)
    {
        ++n;
        EXPECT_NE (d->path, nullptr);
        EXPECT_NE (d->serial_number, nullptr);
        EXPECT_STREQ (d->manufacturer_string, L"Vorl");
    }
    hid_free_enumeration (racksOnly);
    EXPECT_EQ (n, 2);
    EXPECT_EQ (hid_enumerate (0x1234, 0), nullptr);
}

TEST_F (VrackTest, EmptySetEnumeratesNothing)
{
    EXPECT_EQ (hid_enumerate (0, 0), nullptr);
    // With no racks, even the first rack path fails to open.
    EXPECT_EQ (hid_open_path ("vrack:0"), nullptr);
}

TEST_F (VrackTest, OpenIsExclusivePerPath)
{
    auto rack = vrack::addRack ({ UnitType::Drov });
    {
        Host first (rack.path ());
        ASSERT_TRUE (first.isOpen ());
        EXPECT_TRUE (rack.open ());
        Host second (rack.path ());
        EXPECT_FALSE (second.isOpen ());
        // While the path is held, opening by vendor and Drov's product id 2 is refused too.
        EXPECT_EQ (hid_open (0x04D8, 2, nullptr), nullptr);
    }
    // Leaving the block destroys both Hosts, which releases the path so a new Host can open it.
    EXPECT_FALSE (rack.open ());
    Host again (rack.path ());
    EXPECT_TRUE (again.isOpen ());
}

TEST_F (VrackTest, UnpluggedRackFailsReadsAndWritesUntilReopenedAfterReplug)
{
    auto rack = vrack::addRack ({ UnitType::Tosk });
    Host host (rack.path ());
    host.send ({ 0x07, 1 });
    ASSERT_FALSE (host.read ().empty ());

    // After unplug, the open handle fails writes with -1 and its reads come back empty with
    // lastResult -1. The error text is set, and the rack disappears both from enumeration and from
    // open by path.
    rack.unplug ();
    EXPECT_EQ (host.send ({ 0x05, 2 }), -1);
    EXPECT_TRUE (host.read (50).empty ());
    EXPECT_EQ (host.lastResult, -1);
    EXPECT_STRNE (hid_error (host.dev), L"Success");
    EXPECT_EQ (hid_enumerate (0x04D8, 0), nullptr);
    EXPECT_EQ (hid_open_path (rack.path ().c_str ()), nullptr);

    rack.replug ();
    // Replug neither revives old handles nor restarts streaming. Only a new open can talk to the
    // unit again.
    EXPECT_EQ (host.send ({ 0x05, 3 }), -1) << "a handle from before the unplug stays dead";
    EXPECT_FALSE (rack.streaming ()) << "a replugged unit starts quiet";
    Host fresh (rack.path ());
    ASSERT_TRUE (fresh.isOpen ());
    fresh.send ({ 0x05, 1 });
    EXPECT_FALSE (fresh.readKind (5).empty ());
}

TEST_F (VrackTest, UnplugAfterChosenNumberOfReports)
{
    vrack::RackSpec spec (UnitType::Mavn);
    // The rack takes two reports and then unplugs itself, so the third write fails and is not
    // logged.
    spec.faults.unplugAfterReceived = 2;
    auto rack = vrack::addRack (spec);
    Host host (rack.path ());
    EXPECT_EQ (host.send ({ 0x08, 1 }), 15);
    EXPECT_EQ (host.send ({ 0x05, 2 }), 15);
    EXPECT_EQ (host.send ({ 0x05, 3 }), -1);
    EXPECT_FALSE (rack.plugged ());
    EXPECT_EQ (rack.received ().size (), 2u);
}

TEST_F (VrackTest, SilentRackReceivesButNeverAnswers)
{
    vrack::RackSpec spec (UnitType::Tosk);
    spec.faults.silent = true;
    auto rack = vrack::addRack (spec);
    Host host (rack.path ());
    host.send ({ 0x05, 1 });
    host.send ({ 0x03, 2, 1, 0 });
    host.send ({ 0x07, 3 });
    // A silent rack logs every write but queues nothing, so the read ends by timeout with result
    // 0.
    EXPECT_TRUE (host.read (50).empty ());
    EXPECT_EQ (host.lastResult, 0);
    EXPECT_EQ (rack.received ().size (), 3u);
}

TEST_F (VrackTest, ShortAndGarbageStateReports)
{
    vrack::RackSpec spec (UnitType::Tosk);
    spec.faults.shortReportLength = 10;
    auto shortRack = vrack::addRack (spec);
    // The faults are cleared before the second add so the short-report fault does not carry over
    // to the garbage rack.
    spec.faults = {};
    spec.faults.garbageReports = true;
    auto garbageRack = vrack::addRack (spec);

    Host a (shortRack.path ());
    a.send ({ 0x03, 1, 1, 0 });
    const auto r = a.read ();
    EXPECT_EQ (r.size (), 10u);

    Host b (garbageRack.path ());
    b.send ({ 0x03, 1, 1, 0 });
    const auto g = b.read ();
    ASSERT_EQ (g.size (), 62u);
    const auto image = garbageRack.image ();
    int same = 0;
    // The 60 bytes after the header are compared with the image. A bound of 20 rather than 0
    // leaves room for bytes that match by coincidence.
    for (int i = 0; i < 60; ++i)
        same += g[(std::size_t) (2 + i)] == image[(std::size_t)i];
    EXPECT_LT (same, 20) << "garbage does not carry the image";
}

TEST_F (VrackTest, NonBlockingReadReturnsAtOnceAndUnsupportedCallsFail)
{
    auto rack = vrack::addRack ({ UnitType::Pilo });
    Host host (rack.path ());
    // In non-blocking mode, a read with nothing queued returns 0 at once.
    ASSERT_EQ (hid_set_nonblocking (host.dev, 1), 0);
    unsigned char buffer[64] = {};
    EXPECT_EQ (hid_read (host.dev, buffer, 62), 0);
    host.send ({ 0x05, 1 });
    EXPECT_EQ (hid_read (host.dev, buffer, 62), 62);
    EXPECT_EQ (buffer[0], 5);

    // Feature-report and input-report calls fail with -1, while the string calls below succeed.
    EXPECT_EQ (hid_send_feature_report (host.dev, buffer, 2), -1);
    EXPECT_EQ (hid_get_feature_report (host.dev, buffer, 2), -1);
    EXPECT_EQ (hid_get_input_report (host.dev, buffer, 2), -1);
    wchar_t text[32] = {};
    EXPECT_EQ (hid_get_product_string (host.dev, text, 32), 0);
    EXPECT_STREQ (text, L"Pilo");
    // A buffer of 4 wide characters holds 3 characters of the serial number plus the terminator.
    EXPECT_EQ (hid_get_serial_number_string (host.dev, text, 4), 0);
    EXPECT_EQ (std::wstring (text).size (), 3u) << "cut to the buffer";
    auto* info = hid_get_device_info (host.dev);
    ASSERT_NE (info, nullptr);
    EXPECT_EQ (info->product_id, 5);
    EXPECT_EQ (hid_init (), 0);
    EXPECT_EQ (hid_version ()->major, 0);
}

TEST_F (VrackTest, BlockingReadWaitsNoLongerThanItsLimit)
{
    auto o = vrack::options ();
    // With a 20 ms limit, a blocking read on an empty queue returns 0 once the limit passes. After
    // a reply is queued, a 5-byte request gets only 5 bytes of the 62-byte report.
    o.blockingReadLimitMs = 20;
    vrack::setOptions (o);
    auto rack = vrack::addRack ({ UnitType::Tosk });
    Host host (rack.path ());
    unsigned char buffer[64] = {};
    EXPECT_EQ (hid_read (host.dev, buffer, 5), 0);
    host.send ({ 0x05, 1 });
    EXPECT_EQ (hid_read (host.dev, buffer, 5), 5) << "copies at most the asked length";
}

TEST_F (VrackTest, ReaderThreadAndDrivingThreadShareARackSafely)
{
    auto rack = vrack::addRack ({ UnitType::Zund });
    std::atomic<bool> stop { false };
    std::atomic<int> reports { 0 }, writes { 0 };
    // The reader thread owns its Host and counts only the writes that returned 19. Meanwhile the
    // main thread changes the image and reads the log and image. At the end, the log size must
    // equal that write count.
    std::thread reader (
        [&]
        {
            Host host (rack.path ());
            host.send ({ 0x07, 1 }, 19);
            // The start write is counted without checking its result.
            ++writes;
            while (!stop)
            {
                if (host.send ({ 0x0F, 2, 1, 1 }, 19) == 19)
                    ++writes;
                if (!host.read (100).empty ())
                    ++reports;
            }
        });
    for (int i = 0; i < 200; ++i)
    {
        rack.setKnob (i % 39, (std::uint8_t) (30 + i % 150));
        rack.setBit (6, i % 8, i % 2 == 0);
        (void)rack.received ();
        (void)rack.image ();
        std::this_thread::sleep_for (std::chrono::microseconds (200));
    }
    // The streamed reports keep coming while the host thread reads; a
    // generous bound keeps a rack that stopped streaming from hanging the run.
    const auto deadline = std::chrono::steady_clock::now () + std::chrono::seconds (30);
    while (reports < 20 && std::chrono::steady_clock::now () < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    // The reader leaves its loop only after its current read returns, so join may wait up to 100
    // ms.
    stop = true;
    reader.join ();
    EXPECT_GE (reports.load (), 20) << "the rack stopped streaming";
    EXPECT_EQ ((int)rack.received ().size (), writes.load ());
}

TEST_F (VrackTest, WaitingForWhatAnotherThreadSends)
{
    auto rack = vrack::addRack ({ UnitType::Tosk });
    // With a 20 ms limit and nothing sent yet, the wait returns false.
    EXPECT_FALSE (rack.waitForCommand (0x07, 20)) << "nothing sent yet";
    std::thread sender (
        [&]
        {
            Host host (rack.path ());
            host.send ({ 0x08, 1 });
            host.send ({ 0x07, 2 });
        });
    // The first wait ends once a 0x07 command has been received. waitForReceived waits until the
    // log holds the given count, so a count of 3 must time out after the sender's two writes.
    EXPECT_TRUE (rack.waitForCommand (0x07));
    EXPECT_TRUE (rack.waitForReceived (2));
    sender.join ();
    EXPECT_FALSE (rack.waitForReceived (3, 20));
}
