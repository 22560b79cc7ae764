// The reader threads against virtual racks: what each rack receives, what each
// reader files, and how readers start and stop.

#include "RackFixture.h"
#include "link/Protocol.h"
#include "link/Readers.h"

#include <functional>
#include <memory>

using vrack::UnitType;

namespace
{

using MakeReader = std::function<std::unique_ptr<PacketReader> (const hid::DeviceInfo&)>;

template <typename Reader> MakeReader maker (const char* threadName)
{
    return [threadName] (const hid::DeviceInfo& info)
    {
        juce::Array<hid::DeviceInfo> devices;
        devices.add (info);
        return std::make_unique<Reader> (info.path, devices, threadName);
    };
}

struct ReaderClass
{
    const char* name;
    MakeReader make;
    UnitType type;
    bool primary;
    hid::Slot slot;
    int bytesOnWire; // report id included
    bool discards;
};

const ReaderClass readerClasses[] = {
    { "ReaderTosk", maker<ReaderTosk> ("ReaderTosk"), UnitType::Tosk, true, hid::Slot::defaultSlot, 15, true },
    { "ReaderDrov", maker<ReaderDrov> ("ReaderDrov"), UnitType::Drov, true, hid::Slot::defaultSlot, 15, false },
    { "ReaderPilo", maker<ReaderPilo> ("ReaderPilo"), UnitType::Pilo, true, hid::Slot::defaultSlot, 15, true },
    { "ReaderMavn", maker<ReaderMavn> ("ReaderMavn"), UnitType::Mavn, true, hid::Slot::mavnPrimary, 15, true },
    { "ReaderMavnD", maker<ReaderMavnD> ("ReaderMavn"), UnitType::Mavn, true, hid::Slot::defaultSlot, 15, true },
    { "ReaderMavnS", maker<ReaderMavnS> ("ReaderMavnS"), UnitType::Mavn, false, hid::Slot::mavnSecondary, 15, true },
    { "ReaderZund", maker<ReaderZund> ("ReaderZund"), UnitType::Zund, true, hid::Slot::zundPrimary, 19, false },
    { "ReaderZundD", maker<ReaderZundD> ("ReaderZund"), UnitType::Zund, true, hid::Slot::defaultSlot, 19, false },
    { "ReaderZundS", maker<ReaderZundS> ("ReaderZundS"), UnitType::Zund, false, hid::Slot::zundSecondary, 19, false },
};

// A register image with a distinct value in every byte.
vrack::Image patternImage (int seed)
{
    vrack::Image image {};
    for (size_t i = 0; i < image.size (); ++i)
        image[i] = (std::uint8_t) (seed + 3 * i);
    return image;
}

// Queues `count` stream stops whose bytes 3 onward carry `mark`, so each
// packet can be told apart on the wire. Returns the entries as queued.
std::vector<QueuedPacket> queueMarked (PacketReader& reader, int count, int mark)
{
    std::vector<QueuedPacket> queued;
    for (int i = 0; i < count; ++i)
    {
        for (int b = 3; b < 32; ++b)
            reader.writePacket[b] = (unsigned char)(mark + i + b);
        protocol::queueCommand (reader, protocol::cmdStreamStop);
        QueuedPacket entry {};
        std::copy (reader.writePacket, reader.writePacket + 24, entry.begin ());
        queued.push_back (entry);
    }
    return queued;
}

} // namespace

using ReaderRack = RackTest;

// Every class sends the first 15 or 19 bytes of each entry, report id 0
// first, in the order queued. Packets are queued before the thread starts;
// a class that drops packets at start-up drops exactly the first half of an
// even number of them, so the test queues that many extra in front.
TEST_F (ReaderRack, TransmitsFixedSpanInOrder)
{
    for (const auto& c : readerClasses)
    {
        SCOPED_TRACE (c.name);
        vrack::reset ();
        auto rack = addRack (c.type, c.primary);
        {
            auto reader = c.make (infoOf (rack));
            ASSERT_EQ (reader->getTraits ().slot, c.slot);
            ASSERT_TRUE (hid::connectionStatus (c.slot));

            if (c.discards)
                queueMarked (*reader, 3, 100);
            const auto queued = queueMarked (*reader, 3, 10);

            reader->startThread ();
            ASSERT_TRUE (protocol::waitForQueueEmpty (*reader, 2000, 5));
            ASSERT_TRUE (eventually ([&] { return rack.receivedBytes ().size () >= 3; }));

            const auto received = rack.receivedBytes ();
            ASSERT_EQ (received.size (), 3u);
            for (size_t i = 0; i < 3; ++i)
            {
                const std::vector<std::uint8_t> expected (queued[i].begin (), queued[i].begin () + c.bytesOnWire);
                EXPECT_EQ (received[i], expected) << "packet " << i;
            }
        }
        EXPECT_FALSE (rack.open ()) << "the destructor closes the slot";
        EXPECT_FALSE (hid::connectionStatus (c.slot));
    }
}

TEST_F (ReaderRack, StartupDiscardDropsTheFirstHalf)
{
    struct Case
    {
        const char* name;
        MakeReader make;
        int queued;
        std::vector<int> sent; // sequence bytes that reach the rack
    };
    const Case cases[] = {
        { "Pilo", maker<ReaderPilo> ("ReaderPilo"), 1, {} },
        { "Pilo", maker<ReaderPilo> ("ReaderPilo"), 2, { 2 } },
        { "Pilo", maker<ReaderPilo> ("ReaderPilo"), 3, { 3 } },
        { "Pilo", maker<ReaderPilo> ("ReaderPilo"), 4, { 3, 4 } },
        { "Drov", maker<ReaderDrov> ("ReaderDrov"), 1, { 1 } },
        { "Drov", maker<ReaderDrov> ("ReaderDrov"), 2, { 1, 2 } },
        { "Drov", maker<ReaderDrov> ("ReaderDrov"), 3, { 1, 2, 3 } },
        { "Drov", maker<ReaderDrov> ("ReaderDrov"), 4, { 1, 2, 3, 4 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.name) + ", " + std::to_string (c.queued) + " queued");
        vrack::reset ();
        auto rack = addRack (UnitType::Pilo);
        {
            auto reader = c.make (infoOf (rack));
            for (int i = 0; i < c.queued; ++i)
                protocol::queueStreamStop (*reader);
            reader->startThread ();
            ASSERT_TRUE (protocol::waitForQueueEmpty (*reader, 2000, 5));
            ASSERT_TRUE (eventually ([&] { return rack.receivedBytes ().size () >= c.sent.size (); }));
        } // the destructor joins the thread: every write it made has landed

        std::vector<int> sequence;
        for (const auto& r : rack.receivedBytes ())
            sequence.push_back (r.at (2));
        EXPECT_EQ (sequence, c.sent);
    }
}

// A state request answered by each type of rack lands in the state image.
TEST_F (ReaderRack, FilesTheRacksStateByClass)
{
    for (const auto& c : readerClasses)
    {
        SCOPED_TRACE (c.name);
        vrack::reset ();
        auto rack = addRack (c.type, c.primary);
        const auto image = patternImage (c.bytesOnWire + (int)c.type);
        rack.setImage (image);
        const auto reported = rack.image ();

        auto reader = c.make (infoOf (rack));
        reader->startThread ();
        protocol::queueSession (*reader, true);
        protocol::queueStateRequest (*reader);
        if (c.type == UnitType::Zund)
            protocol::queueStateRequestHigh (*reader);

        ASSERT_TRUE (protocol::waitForStateReport (*reader, 0, 2000, 5));
        EXPECT_EQ (reader->getStateReportCount (), 1);
        const auto state = reader->copyStateReport ();
        const size_t filled = c.type == UnitType::Zund ? 120 : 60;
        for (size_t i = 0; i < 120; ++i)
            ASSERT_EQ (state[i], i < filled ? reported[i] : 0) << "byte " << i;
    }
}

TEST_F (ReaderRack, ShortStateReportsLeaveNoStaleBytes)
{
    for (auto type : { UnitType::Tosk, UnitType::Zund })
    {
        vrack::reset ();
        auto rack = addRack (type);
        rack.setImage (patternImage (1));
        const auto reported = rack.image ();

        std::unique_ptr<PacketReader> reader;
        if (type == UnitType::Zund)
            reader = std::make_unique<ReaderZund> (infoOf (rack).path, hid::getAllDevicesAvailable (), "ReaderZund");
        else
            reader = std::make_unique<ReaderDrov> (infoOf (rack).path, hid::getAllDevicesAvailable (), "ReaderDrov");
        reader->startThread ();

        auto requestState = [&]
        {
            const int before = reader->getStateReportCount ();
            protocol::queueStateRequest (*reader);
            if (type == UnitType::Zund)
                protocol::queueStateRequestHigh (*reader);
            return protocol::waitForStateReport (*reader, before, 2000, 5);
        };
        ASSERT_TRUE (requestState ());

        vrack::Faults faults;
        faults.shortReportLength = 20;
        rack.setFaults (faults);
        ASSERT_TRUE (requestState ());

        const auto state = reader->copyStateReport ();
        for (size_t half : { 0u, 60u })
        {
            if (half == 60 && type != UnitType::Zund)
                break;
            for (size_t i = 0; i < 60; ++i)
                ASSERT_EQ (state[half + i], i < 18 ? reported[half + i] : 0)
                    << (type == UnitType::Zund ? "Zund" : "Tosk") << " byte " << half + i;
        }
    }
}

TEST_F (ReaderRack, IdentifyReplyOfEachType)
{
    struct Case
    {
        UnitType type;
        bool primary;
        int version;
        const char* name;
        int identifyLength; // 0: the rack's own
        int expectedLength;
        bool accepted;
        const char* expectedName;
        int master;
    };
    const Case cases[] = {
        { UnitType::Zund, true, 7, "Bus A", 0, 62, true, "Bus A", 1 },
        { UnitType::Zund, false, 6, "Bus B", 0, 23, true, "", 0 },
        { UnitType::Mavn, false, 3, "Cuts", 0, 62, true, "Cuts", 0 },
        { UnitType::Drov, true, 4, "Comp", 50, 50, true, "Comp", 0 },
        { UnitType::Pilo, true, 1, "EQ", 59, 59, true, "EQ", 0 },
        { UnitType::Tosk, true, 8, "RECOVERY", 0, 62, true, "", 0 },
        { UnitType::Tosk, true, 8, "Vox", 24, 24, false, "", 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (vrack::typeName (c.type)) + " " + c.name);
        vrack::reset ();
        vrack::RackSpec setup;
        setup.type = c.type;
        setup.primary = c.primary;
        setup.firmwareVersion = c.version;
        setup.name = c.name;
        setup.faults.identifyLength = c.identifyLength;
        auto rack = vrack::addRack (setup);

        std::unique_ptr<PacketReader> reader;
        const auto path = infoOf (rack).path;
        if (c.type == UnitType::Zund)
            reader = std::make_unique<ReaderZundD> (path, hid::getAllDevicesAvailable (), "ReaderZund");
        else
            reader = std::make_unique<ReaderDrov> (path, hid::getAllDevicesAvailable (), "ReaderDrov");
        reader->startThread ();
        protocol::queueStreamStop (*reader);
        protocol::queueIdentify (*reader);
        ASSERT_TRUE (protocol::waitForIdentifyReply (*reader, 2000, 5));

        const int length = reader->getIdentifyReplyLength ();
        const auto reply = reader->copyIdentifyReply ();
        EXPECT_EQ (length, c.expectedLength);
        const auto info = protocol::parseIdentifyReply (reply.data (), length, (int)c.type);
        EXPECT_EQ (info.accepted, c.accepted);
        if (c.accepted)
        {
            EXPECT_EQ (info.firmwareVersion, c.version);
            EXPECT_EQ (info.name, juce::String (c.expectedName));
            EXPECT_EQ (info.master, c.master);
        }
    }
}

// A silent rack sends nothing back, so every turn of the loop waits the full
// read time: queued packets leave one per turn, never two back to back.
TEST_F (ReaderRack, OnePacketPerTurn)
{
    vrack::RackSpec setup;
    setup.type = UnitType::Drov;
    setup.faults.silent = true;
    auto rack = vrack::addRack (setup);
    {
        ReaderDrov reader (infoOf (rack).path, hid::getAllDevicesAvailable (), "ReaderDrov");
        for (int i = 0; i < 3; ++i)
            protocol::queueStreamStop (reader);
        reader.startThread ();
        ASSERT_TRUE (eventually ([&] { return rack.received ().size () >= 3; }));
    }
    // Each packet is followed by at least one read of its turn (a slice, as
    // more are queued) before the next goes: never two in one burst.
    ASSERT_EQ (rack.received ().size (), 3u);
    int writes = 0, readsSinceWrite = 0;
    for (const auto& call : rack.calls ())
    {
        if (call.kind == vrack::HidCall::read)
        {
            ++readsSinceWrite;
            continue;
        }
        if (writes > 0)
        {
            EXPECT_GE (readsSinceWrite, 1) << "packets " << writes - 1 << " and " << writes;
        }
        ++writes;
        readsSinceWrite = 0;
    }
    EXPECT_EQ (writes, 3);
}

// Whatever the reader is doing, a packet queued or a stop asked is not held
// back by a long read: between the queueing (or the stop) and the packet (or
// the end), no read of the rack ran out a wait longer than a slice. A reader
// that sat out its reads would run out whole readWaitMs waits. (How soon the
// packet goes in real time is measured by the benchmarks.)
enum class ReaderState
{
    exchange, // it sent a packet moments ago, to a rack that does not answer
    quiet, // nothing sent or heard for longer than a read's wait
    streaming, // the rack streams its state
};

std::string stateName (ReaderState state)
{
    switch (state)
    {
        case ReaderState::exchange:
            return "Exchange";
        case ReaderState::quiet:
            return "Quiet";
        case ReaderState::streaming:
            return "Streaming";
    }
    return "Unknown";
}

class ReaderPromptness : public ReaderRack, public ::testing::WithParamInterface<ReaderState>
{
protected:
    // Brings a fresh reader into the state; returns it running.
    std::unique_ptr<PacketReader> readerIn (ReaderState state, vrack::Rack& rack)
    {
        auto reader = std::make_unique<ReaderDrov> (infoOf (rack).path, hid::getAllDevicesAvailable (), "ReaderDrov");
        reader->startThread ();
        if (state == ReaderState::streaming)
        {
            protocol::queueStreamStart (*reader);
            EXPECT_TRUE (eventually ([&] { return reader->getStateReportCount () >= 3; }));
        }
        else
        {
            protocol::queueStreamStop (*reader);
            EXPECT_TRUE (rack.waitForReceived (1));
            if (state == ReaderState::quiet)
            {
                EXPECT_TRUE (becomesQuiet (rack));
            }
        }
        return reader;
    }

    // Waits until the reader has stopped expecting an answer to its last
    // packet: its turns have become quiet ones, each a look at the rack that
    // does not wait, twice in a row.
    static bool becomesQuiet (vrack::Rack& rack)
    {
        const auto look = [] (const vrack::HidCall& c) { return c.kind == vrack::HidCall::read && c.timeoutMs == 0; };
        return eventually (
            [&]
            {
                const auto calls = rack.calls ();
                return calls.size () >= 2 && look (calls[calls.size () - 1]) && look (calls[calls.size () - 2]);
            });
    }

    static bool ranOutALongWait (const vrack::HidCall& call)
    {
        return call.kind == vrack::HidCall::read && !call.gotReport
            && (call.timeoutMs < 0 || call.timeoutMs > PacketReader::readSliceMs);
    }
};

TEST_P (ReaderPromptness, AQueuedPacketLeavesAtOnce)
{
    vrack::RackSpec setup;
    setup.type = UnitType::Drov;
    setup.faults.silent = GetParam () != ReaderState::streaming;
    auto rack = vrack::addRack (setup);
    auto reader = readerIn (GetParam (), rack);

    for (int i = 0; i < 3; ++i)
    {
        rack.clearReceived ();
        protocol::queueCommand (*reader, protocol::cmdIdentify);
        ASSERT_TRUE (rack.waitForCommand (protocol::cmdIdentify));
        for (const auto& call : rack.calls ())
        {
            if (call.kind == vrack::HidCall::write)
                break;
            EXPECT_FALSE (ranOutALongWait (call)) << "packet " << i << ": a read of " << call.timeoutMs << " ms";
        }
        if (GetParam () == ReaderState::quiet)
        {
            EXPECT_TRUE (becomesQuiet (rack));
        }
    }
}

TEST_P (ReaderPromptness, DestroyingDoesNotWaitOutARead)
{
    vrack::RackSpec setup;
    setup.type = UnitType::Drov;
    setup.faults.silent = GetParam () != ReaderState::streaming;
    auto rack = vrack::addRack (setup);
    auto reader = readerIn (GetParam (), rack);

    rack.clearReceived ();
    reader.reset ();
    EXPECT_FALSE (rack.open ());
    for (const auto& call : rack.calls ())
        EXPECT_FALSE (ranOutALongWait (call)) << "a read of " << call.timeoutMs << " ms";
}

INSTANTIATE_TEST_SUITE_P (States, ReaderPromptness,
                          ::testing::Values (ReaderState::exchange, ReaderState::quiet, ReaderState::streaming),
                          [] (const auto& info) { return stateName (info.param); });

TEST_F (ReaderRack, UnknownPathOpensNothingAndKeepsItsQueue)
{
    auto other = addRack (UnitType::Zund);
    hid::changeConnectionZundM (true, infoOf (other), false);
    ASSERT_TRUE (other.open ());

    {
        ReaderTosk reader ("/dev/not-a-rack", hid::getAllDevicesAvailable (), "ReaderTosk");
        EXPECT_FALSE (hid::connectionStatus ());
        EXPECT_FALSE (reader.isOpen ());
        protocol::queueStreamStop (reader);
        protocol::queueStreamStart (reader);
        reader.startThread ();
        EXPECT_TRUE (reader.waitForThreadToExit (5000)) << "a reader without a device ends at once";
        EXPECT_EQ (reader.getQueueLength (), 2);
    }
    EXPECT_TRUE (other.open ()) << "a reader without a device closes nothing of another slot";
    EXPECT_TRUE (other.receivedBytes ().empty ());
}

TEST_F (ReaderRack, SecondReaderOnABusySlotLeavesTheFirstAlone)
{
    auto first = addRack (UnitType::Tosk);
    auto second = addRack (UnitType::Pilo);
    const auto devices = hid::getAllDevicesAvailable ();

    // A class without the start-up discard, so the state request queued
    // below is sent however late the thread starts.
    ReaderDrov reader (infoOf (first).path, devices, "ReaderDrov");
    EXPECT_TRUE (reader.isOpen ());
    reader.startThread ();
    {
        ReaderPilo intruder (infoOf (second).path, devices, "ReaderPilo");
        EXPECT_FALSE (intruder.isOpen ()) << "the slot is busy";
        intruder.startThread ();
        EXPECT_TRUE (intruder.waitForThreadToExit (5000));
        EXPECT_FALSE (second.open ());
        EXPECT_TRUE (first.open ());
    }
    EXPECT_TRUE (first.open ()) << "the intruder's destructor must not close the first reader's device";

    protocol::queueStateRequest (reader);
    EXPECT_TRUE (protocol::waitForStateReport (reader, 0, 2000, 5));
}

// A slot call that closes or reopens the reader's slot while it streams does
// not close the device under the reader: it keeps reading until destroyed,
// and only then does the rack see its handle go.
TEST_F (ReaderRack, ClosingTheSlotUnderARunningReaderLeavesItsDeviceOpen)
{
    vrack::Options options;
    options.streamPeriodMs = 5;
    vrack::setOptions (options);
    auto rack = addRack (UnitType::Mavn);
    auto other = addRack (UnitType::Tosk);
    {
        ReaderMavn reader (infoOf (rack).path, hid::getAllDevicesAvailable (), "ReaderMavn");
        reader.startThread ();
        protocol::queueStreamStart (reader);
        protocol::queueStreamStart (reader);
        ASSERT_TRUE (eventually ([&] { return reader.getStateReportCount () >= 2; }));

        hid::changeConnectionMavnM (false, hid::DeviceInfo (), false);
        hid::changeConnectionMavnM (true, infoOf (other), false);
        EXPECT_TRUE (rack.open ());
        const int count = reader.getStateReportCount ();
        EXPECT_TRUE (eventually ([&] { return reader.getStateReportCount () >= count + 3; }))
            << "the reader stopped reading when its slot was closed";
        EXPECT_TRUE (reader.isOpen ());
    }
    EXPECT_FALSE (rack.open ()) << "the reader's lease was the last holder";
}

// Destroying a reader while its rack streams stops the thread and only then
// closes the slot; the next reader of the slot gets the rack again.
TEST_F (ReaderRack, DestroyWhileStreamingThenReopen)
{
    auto rack = addRack (UnitType::Mavn);
    for (int round = 0; round < 3; ++round)
    {
        auto reader = std::make_unique<ReaderMavn> (infoOf (rack).path, hid::getAllDevicesAvailable (), "ReaderMavn");
        ASSERT_TRUE (rack.open ()) << "round " << round;
        reader->startThread ();
        protocol::queueSession (*reader, true);
        protocol::queueStateRequest (*reader);
        protocol::queueStreamStart (*reader);
        ASSERT_TRUE (protocol::waitForStateReport (*reader, 0, 2000, 5));
        ASSERT_TRUE (eventually ([&] { return reader->getStateReportCount () >= 3; }));
        reader.reset ();
        EXPECT_FALSE (rack.open ());
        EXPECT_FALSE (hid::connectionStatusMavnM ());
    }
}

TEST_F (ReaderRack, UnpluggedRackDoesNotStopTheReader)
{
    auto rack = addRack (UnitType::Pilo);
    {
        ReaderDrov reader (infoOf (rack).path, hid::getAllDevicesAvailable (), "ReaderDrov");
        reader.startThread ();
        protocol::queueStreamStart (reader);
        ASSERT_TRUE (protocol::waitForStateReport (reader, 0, 2000, 5));
        rack.unplug ();
        protocol::queueStreamStop (reader);
        EXPECT_TRUE (protocol::waitForQueueEmpty (reader, 2000, 5));
        EXPECT_TRUE (reader.isThreadRunning ());
        EXPECT_TRUE (eventually ([] { return hid::isRemoved (hid::getConnectedDevice ().device); }));
    }
    EXPECT_FALSE (hid::connectionStatus ());
    // The stop went nowhere: the rack was gone.
    const auto received = rack.receivedBytes ();
    ASSERT_FALSE (received.empty ());
    EXPECT_EQ (received.back ().at (1), protocol::cmdStreamStart);
}

// The message thread reads the receive side and queues while the reader
// files a stream and identify replies. Each accessor in turn is the first
// thing the test thread does after a pause in which the reader filed reports,
// so under ThreadSanitizer an access outside the lock shows as a race.
TEST_F (ReaderRack, ReceiveSideIsReadUnderTheLock)
{
    vrack::Options options;
    options.streamPeriodMs = 2;
    vrack::setOptions (options);
    auto rack = addRack (UnitType::Zund, true, "Bus A");
    rack.setImage (patternImage (5));
    const auto reported = rack.image ();

    ReaderZund reader (infoOf (rack).path, hid::getAllDevicesAvailable (), "ReaderZund");
    reader.startThread ();
    protocol::queueStreamStart (reader);

    int count = 0;
    int identifyLength = 0;
    int queued = 0;
    RegisterImage state {};
    StateSnapshot taken {};
    IdentifyReply reply {};
    const std::function<void ()> reads[] = {
        [&] { count = reader.getStateReportCount (); },
        [&] { state = reader.copyStateReport (); },
        [&] { identifyLength = reader.getIdentifyReplyLength (); },
        [&] { reply = reader.copyIdentifyReply (); },
        [&] { queued = reader.getQueueLength (); },
        [&] { taken = reader.takeState (); },
    };

    // At least 300 rounds, and on until the reader has filed 20 states and an
    // identify reply (a loaded machine may give it fewer turns meanwhile).
    const auto enough = [&] { return count >= 20 && taken.count >= 20 && identifyLength != 0; };
    for (int i = 0; i < 300 || (!enough () && i < 30000); ++i)
    {
        juce::Thread::sleep (2);
        reads[i % 6]();
        if (i % 10 == 9 && queued == 0)
        {
            protocol::queueIdentify (reader);
            protocol::queueStreamStart (reader);
        }
    }

    EXPECT_GE (count, 20);
    EXPECT_EQ (identifyLength, 62);
    EXPECT_EQ (protocol::parseIdentifyReply (reply.data (), identifyLength, protocol::unitZund).name, "Bus A");
    for (size_t i = 0; i < state.size (); ++i)
        ASSERT_EQ (state[i], reported[i]) << "byte " << i;
    EXPECT_GE (taken.count, 20);
    EXPECT_EQ (taken.image, state) << "the count and the image it counts come together";
}

// Packets still queued when a reader is destroyed are dropped, not flushed.
TEST_F (ReaderRack, DestroyingDropsWhatIsStillQueued)
{
    auto rack = addRack (UnitType::Tosk);
    {
        ReaderDrov reader (infoOf (rack).path, hid::getAllDevicesAvailable (), "ReaderDrov");
        ASSERT_TRUE (rack.open ());
        for (int i = 0; i < 3; ++i)
            protocol::queueStreamStop (reader);
    }
    EXPECT_TRUE (rack.receivedBytes ().empty ());
    EXPECT_FALSE (rack.open ());
    EXPECT_FALSE (hid::connectionStatus ());
}
