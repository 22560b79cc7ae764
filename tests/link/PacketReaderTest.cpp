// The packet queue and the filing of input reports, on readers without a
// device whose threads are not started: the test plays the reader thread.

#include "link/Protocol.h"
#include "link/Readers.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{

using MakeReader = std::function<std::unique_ptr<PacketReader> ()>;

// The reader's path matches no entry of the empty device list, so no device is opened and the
// queue and filing can be driven directly.
template <typename Reader> MakeReader maker ()
{
    return [] { return std::make_unique<Reader> ("no such device", juce::Array<hid::DeviceInfo> (), "test"); };
}

struct ReaderClass
{
    const char* name;
    MakeReader make;
    // Set for the classes that keep the state image in two 60-byte halves. Kind rptState fills
    // bytes 0-59 and kind rptStateHigh fills bytes 60-119, and only the high half is counted as a
    // state report.
    bool zund;
};

// All nine reader classes; the loops below run every check on each, and the name labels any
// failure.
const ReaderClass readerClasses[] = {
    { "ReaderTosk", maker<ReaderTosk> (), false },
    { "ReaderDrov", maker<ReaderDrov> (), false },
    { "ReaderPilo", maker<ReaderPilo> (), false },
    { "ReaderMavn", maker<ReaderMavn> (), false },
    { "ReaderMavnDiscover", maker<ReaderMavnDiscover> (), false },
    { "ReaderMavnSlave", maker<ReaderMavnSlave> (), false },
    { "ReaderZund", maker<ReaderZund> (), true },
    { "ReaderZundDiscover", maker<ReaderZundDiscover> (), true },
    { "ReaderZundSlave", maker<ReaderZundSlave> (), true },
};

// A report of `length` bytes of `kind` whose byte i (from 2) is base + i.
std::vector<juce::uint8> report (juce::uint8 kind, int length, int base)
{
    // Example: report(3, 5, 10) gives {3, 0x99, 12, 13, 14}; byte 1 is a fixed header byte that
    // filing skips.
    std::vector<juce::uint8> r ((size_t)length, 0);
    r[0] = kind;
    if (length > 1)
        r[1] = 0x99;
    for (int i = 2; i < length; ++i)
        r[(size_t)i] = (juce::uint8) (base + i);
    return r;
}

} // namespace

TEST (PacketQueue, NewReaderStartsEmpty)
{
    for (const auto& c : readerClasses)
    {
        auto reader = c.make ();
        EXPECT_EQ (reader->getQueueLength (), 0) << c.name;
        EXPECT_EQ (reader->getStateReportCount (), 0);
        EXPECT_EQ (reader->getIdentifyReplyLength (), 0);
        // A fresh reader has deviceIndex -1, an empty queue, no state report or identify reply, an
        // all-zero image and an all-zero staging buffer.
        EXPECT_EQ (reader->deviceIndex, -1);
        EXPECT_EQ (reader->copyStateReport (), RegisterImage {});
        for (auto b : reader->writePacket)
            EXPECT_EQ (b, 0);
    }
}

TEST (PacketQueue, StagingTailRepeatsThePreviousEntry)
{
    ReaderTosk reader ("no such device", {}, "ReaderTosk");
    for (int i = 0; i < 32; ++i)
        reader.writePacket[i] = (unsigned char)i;
    // Queues a 19-byte entry. Bytes 19-23 of that 24-byte entry stay zero because there is no
    // earlier entry to copy from.
    reader.setWritePacket (19, reader.writePacket);

    reader.writePacket[16] = 0xA0;
    reader.writePacket[17] = 0xA1;
    reader.writePacket[18] = 0xA2;
    // The second entry is 16 bytes long, and its bytes 16-23 are taken from the previous queue
    // entry, not from writePacket. So the 0xA0-0xA2 written to bytes 16-18 never go out; those
    // bytes hold 16, 17, 18 from the first entry.
    reader.setWritePacket (16, reader.writePacket);

    ASSERT_EQ (reader.getQueueLength (), 2);
    const auto first = *reader.popPacket ();
    const auto second = *reader.popPacket ();
    for (int i = 0; i < 19; ++i)
        EXPECT_EQ (first[(size_t)i], i);
    for (int i = 19; i < 24; ++i)
        EXPECT_EQ (first[(size_t)i], 0) << "nothing was staged there yet";
    for (int i = 16; i < 24; ++i)
        EXPECT_EQ (second[(size_t)i], first[(size_t)i]) << "byte " << i;
}

TEST (PacketQueue, LengthsAreCutToTwentyFourBytes)
{
    struct Case
    {
        int length;
        int copied;
    };
    // Lengths above 24 are cut to 24, and negative lengths act as 0. Even a length of 0 queues one
    // all-zero entry.
    const Case cases[] = { { 30, 24 }, { 24, 24 }, { 1, 1 }, { 0, 0 }, { -5, 0 } };
    for (const auto& c : cases)
    {
        ReaderTosk reader ("no such device", {}, "ReaderTosk");
        for (auto& b : reader.writePacket)
            b = 0x5A;
        reader.setWritePacket (c.length, reader.writePacket);
        ASSERT_EQ (reader.getQueueLength (), 1) << "length " << c.length;
        const auto packet = *reader.popPacket ();
        for (int i = 0; i < 24; ++i)
            EXPECT_EQ (packet[(size_t)i], i < c.copied ? 0x5A : 0) << "length " << c.length << " byte " << i;
    }
}

TEST (PacketQueue, KeepsTheOrderOfQueueing)
{
    ReaderDrov reader ("no such device", {}, "ReaderDrov");
    // Each helper appends to the back of the queue and popPacket takes from the front, so the
    // command codes at byte 1 come back in queueing order.
    protocol::queueStreamStop (reader);
    protocol::queueSession (reader, true);
    protocol::queueStateRequest (reader);
    EXPECT_EQ (reader.popPacket ()->at (1), protocol::cmdStreamStop);
    EXPECT_EQ (reader.popPacket ()->at (1), protocol::cmdControl);
    EXPECT_EQ (reader.popPacket ()->at (1), protocol::cmdStateRequest);
    EXPECT_EQ (reader.getQueueLength (), 0);
}

// Every reader class against every report kind: what lands in the state image and
// the identify reply, and what is counted.
TEST (Filing, EveryClassAndReportKind)
{
    for (const auto& c : readerClasses)
    {
        SCOPED_TRACE (c.name);
        auto reader = c.make ();

        // Kind 3, full length: image bytes 0-59 are report bytes 2-61.
        const auto low = report (protocol::rptState, 62, 0);
        reader->fileReport (low.data (), 62);
        auto image = reader->copyStateReport ();
        for (int i = 0; i < 60; ++i)
            ASSERT_EQ (image[(size_t)i], low[(size_t)(i + 2)]) << "byte " << i;
        for (int i = 60; i < 120; ++i)
            ASSERT_EQ (image[(size_t)i], 0);
        // A Zund's state-report count moves only when the high half arrives, which the next step
        // checks.
        EXPECT_EQ (reader->getStateReportCount (), c.zund ? 0 : 1) << "a Zund counts only its second half";

        // Kind 4: the Zund's second half; dropped by the others.
        const auto high = report (protocol::rptStateHigh, 62, 100);
        reader->fileReport (high.data (), 62);
        image = reader->copyStateReport ();
        for (int i = 60; i < 120; ++i)
            ASSERT_EQ (image[(size_t)i], c.zund ? high[(size_t)(i - 58)] : 0) << "byte " << i;
        for (int i = 0; i < 60; ++i)
            ASSERT_EQ (image[(size_t)i], low[(size_t)(i + 2)]) << "byte " << i;
        EXPECT_EQ (reader->getStateReportCount (), 1);

        // Other kinds are dropped without trace.
        for (juce::uint8 kind : { 0, 1, 2, 6, 0x0B, 0xFF })
        {
            const auto other = report (kind, 62, 50);
            reader->fileReport (other.data (), 62);
        }
        // image was copied after the high half was filed, so any image byte changed by the dropped
        // kinds would show here.
        EXPECT_EQ (reader->copyStateReport (), image);
        EXPECT_EQ (reader->getStateReportCount (), 1);
        EXPECT_EQ (reader->getIdentifyReplyLength (), 0);
    }
}

TEST (Filing, ShortStateReportsLeaveNoStaleBytes)
{
    struct Case
    {
        juce::uint8 kind;
        int length;
        int offset; // where the half starts in the image
    };
    const Case cases[] = {
        { protocol::rptState, 20, 0 },      { protocol::rptState, 2, 0 },      { protocol::rptState, 1, 0 },
        { protocol::rptStateHigh, 20, 60 }, { protocol::rptStateHigh, 3, 60 },
    };

    for (const auto& rc : readerClasses)
    {
        for (const auto& c : cases)
        {
            // Only a Zund takes the high half, so those cases are skipped for the other classes.
            if (c.kind == protocol::rptStateHigh && !rc.zund)
                continue;
            SCOPED_TRACE (std::string (rc.name) + " kind " + std::to_string (c.kind) + " length "
                          + std::to_string (c.length));
            auto reader = rc.make ();
            const auto full = report (c.kind, 62, 7);
            // A full report is filed first to fill the half with base-7 bytes; a short report that
            // failed to clear the rest would leave those behind.
            reader->fileReport (full.data (), 62);
            const int countBefore = reader->getStateReportCount ();

            const auto shortOne = report (c.kind, c.length, 40);
            reader->fileReport (shortOne.data (), c.length);
            const auto image = reader->copyStateReport ();
            // Bytes 0 and 1 are the kind and the header byte, so n report bytes carry n - 2 image
            // bytes. Length 20 carries 18 image bytes, and lengths 1 and 2 carry none yet must
            // still zero the half.
            const int arrived = std::max (0, c.length - 2);
            for (int i = 0; i < 60; ++i)
                ASSERT_EQ (image[(size_t)(c.offset + i)], i < arrived ? shortOne[(size_t)(i + 2)] : 0)
                    << "byte " << c.offset + i;
            // A Zund counts only high-half reports, while every other class counts each rptState
            // report, short ones included.
            const bool counts = !(rc.zund && c.kind == protocol::rptState);
            EXPECT_EQ (reader->getStateReportCount (), countBefore + (counts ? 1 : 0));
        }
    }
}

TEST (Filing, IdentifyReplyIsKeptWholeWithItsLength)
{
    for (const auto& c : readerClasses)
    {
        SCOPED_TRACE (c.name);
        auto reader = c.make ();
        const auto longReply = report (protocol::rptIdentify, 62, 1);
        reader->fileReport (longReply.data (), 62);
        // The identify reply is kept from report byte 0, kind included, unlike the state image,
        // which starts at byte 2.
        EXPECT_EQ (reader->getIdentifyReplyLength (), 62);

        const auto shortReply = report (protocol::rptIdentify, 23, 9);
        reader->fileReport (shortReply.data (), 23);
        EXPECT_EQ (reader->getIdentifyReplyLength (), 23);
        const auto reply = reader->copyIdentifyReply ();
        for (int i = 0; i < 23; ++i)
            EXPECT_EQ (reply[(size_t)i], shortReply[(size_t)i]);
        // Filing a 23-byte reply after a 62-byte one zeroes bytes 23 onward, so the stored length
        // and buffer always match the latest reply.
        for (size_t i = 23; i < reply.size (); ++i)
            EXPECT_EQ (reply[i], 0) << "nothing of the longer reply may stay behind, byte " << i;
        // Identify replies never count as state reports.
        EXPECT_EQ (reader->getStateReportCount (), 0);
    }
}

TEST (Filing, EmptyReportIsIgnored)
{
    ReaderTosk reader ("no such device", {}, "ReaderTosk");
    const juce::uint8 kind = protocol::rptState;
    // A zero length and a null pointer are each ignored, and neither one moves the count.
    reader.fileReport (&kind, 0);
    reader.fileReport (nullptr, 62);
    EXPECT_EQ (reader.getStateReportCount (), 0);
}
