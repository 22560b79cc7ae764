#include "link/PacketReader.h"

#include "link/Protocol.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <tuple>
#include <vector>

namespace
{

// Which reader holds each connection slot. Readers are made and destroyed on
// the message thread, but the table has its own small lock so that a test
// thread or a stray owner cannot race it.
struct SlotOwners
{
    std::mutex lock;
    std::array<const PacketReader*, 5> owner {};
};

SlotOwners& slotOwners ()
{
    static SlotOwners owners;
    return owners;
}

// Every reader that exists, for allQueuesSent. Readers enter at the end of
// their constructor and leave first thing in shutDown.
struct Registry
{
    std::mutex lock;
    std::vector<PacketReader*> readers;
};

Registry& registry ()
{
    static Registry r;
    return r;
}

} // namespace

// ---- Message thread: construction and destruction ------------------------------

PacketReader::PacketReader (const juce::String& threadName, const Traits& readerTraits, const juce::String& devicePath,
                            juce::Array<hid::DeviceInfo> devices)
    : juce::Thread (threadName)
    , traits (readerTraits)
    , deviceList (std::move (devices))
{
    hid::DeviceInfo record;
    for (const auto& device : deviceList)
    {
        if (device.path == devicePath)
        {
            record = device;
            break;
        }
    }

    {
        auto& owners = slotOwners ();
        const std::lock_guard<std::mutex> guard (owners.lock);
        auto& owner = owners.owner[(size_t)traits.slot];
        if (owner != nullptr)
        {
            // Opening the slot now would close the device under the other
            // reader's running thread: this reader stays without a device.
            return;
        }
        owner = this;
        ownsSlot = true;
    }

    hid::changeConnection (traits.slot, true, record, false);
    if (!hid::connectionStatus (traits.slot))
        hid::changeConnection (traits.slot, true, record, false);
    if (hid::connectionStatus (traits.slot))
        lease = hid::DeviceLease (traits.slot);

    auto& r = registry ();
    const std::lock_guard<std::mutex> guard (r.lock);
    r.readers.push_back (this);
}

PacketReader::~PacketReader ()
{
    // The reader classes call shutDown first thing; this covers a class that
    // does not, so the thread is never left running into a half-destroyed
    // object.
    shutDown ();
}

void PacketReader::shutDown ()
{
    if (shutDownDone)
        return;
    shutDownDone = true;

    {
        auto& r = registry ();
        const std::lock_guard<std::mutex> guard (r.lock);
        r.readers.erase (std::remove (r.readers.begin (), r.readers.end (), this), r.readers.end ());
    }

    // The loop looks at the stop request at least every readSliceMs: after a
    // write (hidraw's write returns once the kernel has handed the report
    // over, within the USB core's own timeout), between the short reads of a
    // turn, and its pauses end at the notify. So the thread ends within a few
    // milliseconds, and only then does the reader let go of its device: a
    // device is never closed under a read or write that is still using it.
    signalThreadShouldExit ();
    notify ();
    waitForThreadToExit (-1);

    lease.release ();
    if (!ownsSlot)
        return;

    if (hid::connectionStatus (traits.slot))
        hid::changeConnection (traits.slot, false, hid::DeviceInfo (), false);

    auto& owners = slotOwners ();
    const std::lock_guard<std::mutex> guard (owners.lock);
    owners.owner[(size_t)traits.slot] = nullptr;
    ownsSlot = false;
}

// ---- Send queue -----------------------------------------------------------------

void PacketReader::setWritePacket (int length, unsigned char* bytes)
{
    shared.with (
        [&] (Shared& sh)
        {
            if (length > 0 && bytes != nullptr)
                std::memcpy (sh.stagingPacket.data (), bytes, (size_t)std::min (length, queuedBytes));
            sh.sendQueue.push_back (sh.stagingPacket);
        });
    // Wakes a quiet reader, so the packet leaves now.
    notify ();
}

std::optional<QueuedPacket> PacketReader::popPacket () { return pop (false); }

std::optional<QueuedPacket> PacketReader::takePacketToSend () { return pop (true); }

std::optional<QueuedPacket> PacketReader::pop (bool toSend)
{
    return shared.with (
        [toSend] (Shared& sh) -> std::optional<QueuedPacket>
        {
            if (sh.sendQueue.empty ())
                return std::nullopt;
            const auto packet = sh.sendQueue.front ();
            sh.sendQueue.pop_front ();
            if (toSend)
                sh.sending = true;
            return packet;
        });
}

void PacketReader::sent ()
{
    shared.with ([] (Shared& sh) { sh.sending = false; });
}

bool PacketReader::allQueuesSent ()
{
    auto& r = registry ();
    const std::lock_guard<std::mutex> guard (r.lock);
    for (const auto* reader : r.readers)
    {
        // A reader without its device ends its thread without sending.
        if (!reader->isThreadRunning () || !reader->ownsSlot || !reader->lease.isOpen ())
            continue;
        const bool done = reader->shared.with ([] (const Shared& sh)
                                               { return sh.looping && sh.sendQueue.empty () && !sh.sending; });
        if (!done)
            return false;
    }
    return true;
}

juce::StringArray PacketReader::runningReaderPaths ()
{
    auto& r = registry ();
    const std::lock_guard<std::mutex> guard (r.lock);
    juce::StringArray paths;
    for (const auto* reader : r.readers)
        if (reader->isThreadRunning () && reader->ownsSlot && reader->lease.isOpen ())
            paths.add (reader->lease.device ().info.path);
    return paths;
}

// ---- Message-thread views ----------------------------------------------------------

int PacketReader::getQueueLength () const
{
    return shared.with ([] (const Shared& sh) { return (int)sh.sendQueue.size (); });
}

int PacketReader::getStateReportCount () const
{
    return shared.with ([] (const Shared& sh) { return sh.stateReportCount; });
}

RegisterImage PacketReader::copyStateReport () const
{
    return shared.with ([] (const Shared& sh) { return sh.stateReport; });
}

StateSnapshot PacketReader::takeState () const
{
    return shared.with ([] (const Shared& sh) { return StateSnapshot { sh.stateReportCount, sh.stateReport }; });
}

int PacketReader::getIdentifyReplyLength () const
{
    return shared.with ([] (const Shared& sh) { return sh.identifyReplyLength; });
}

IdentifyReply PacketReader::copyIdentifyReply () const
{
    return shared.with ([] (const Shared& sh) { return sh.identifyReply; });
}

// ---- Reader thread -------------------------------------------------------------------

void PacketReader::fileReport (const juce::uint8* report, int length)
{
    if (report == nullptr || length < 1)
        return;

    length = std::min (length, (int)std::tuple_size<IdentifyReply>::value);

    // Copies what arrived of one state half and clears the rest of that half,
    // so a short report leaves no bytes of an earlier one behind.
    auto fileHalf = [&] (RegisterImage& image, size_t offset)
    {
        const int payload = std::clamp (length - protocol::reportHeaderBytes, 0, protocol::stateHalfBytes);
        auto* half = image.data () + offset;
        if (payload > 0)
            std::memcpy (half, report + protocol::reportHeaderBytes, (size_t)payload);
        std::fill (half + payload, half + protocol::stateHalfBytes, (juce::uint8)0);
    };

    shared.with (
        [&] (Shared& sh)
        {
            switch (report[0])
            {
                case protocol::rptState:
                    fileHalf (sh.stateReport, 0);
                    if (!traits.twoHalfState)
                        ++sh.stateReportCount;
                    break;

                case protocol::rptStateHigh:
                    if (traits.twoHalfState)
                    {
                        fileHalf (sh.stateReport, (size_t)protocol::stateHalfBytes);
                        ++sh.stateReportCount;
                    }
                    break;

                case protocol::rptIdentify:
                    std::memcpy (sh.identifyReply.data (), report, (size_t)length);
                    std::fill (sh.identifyReply.begin () + length, sh.identifyReply.end (), (juce::uint8)0);
                    sh.identifyReplyLength = length;
                    break;

                default:
                    break;
            }
        });
}

void PacketReader::discardStartupPackets ()
{
    // The count is read afresh at every step, so of n packets queued when the
    // discard begins the first ceil (n / 2) go and the rest are sent. Creators
    // that queue right after starting rely on this to get their last packet
    // through.
    for (int dropped = 0;; ++dropped)
    {
        const bool more = shared.with (
            [dropped] (Shared& sh)
            {
                if (dropped >= (int)sh.sendQueue.size ())
                    return false;
                sh.sendQueue.pop_front ();
                return true;
            });
        if (!more)
            break;
    }
}

bool PacketReader::hasQueuedPacket () const
{
    return shared.with ([] (const Shared& sh) { return !sh.sendQueue.empty (); });
}

void PacketReader::run ()
{
    using namespace std::chrono;
    const bool blocking = hid::writeBlocking ();

    if (!ownsSlot || !lease.isOpen ())
        return;

    if (traits.startupDiscard)
        discardStartupPackets ();
    shared.with ([] (Shared& sh) { sh.looping = true; });

    const auto& io = lease.device ();
    juce::uint8 buffer[64] = {};

    // The loop starts as if it had just sent: whoever starts a reader is
    // about to talk to the rack.
    auto lastSent = steady_clock::now ();
    auto lastReport = lastSent - milliseconds (readWaitMs);

    while (!threadShouldExit ())
    {
        if (const auto packet = takePacketToSend ())
        {
            io.write (packet->data (), (size_t)traits.bytesTransmitted, blocking);
            sent ();
            lastSent = steady_clock::now ();

            if (threadShouldExit ())
                break;
        }

        size_t received = 0;
        bool cutShort = false;
        const auto turnStart = steady_clock::now ();

        if (turnStart - lastSent < milliseconds (readWaitMs))
        {
            // An exchange is under way: a reply is due and more packets may
            // follow. Wait for one report, readWaitMs at most, in reads of
            // readSliceMs; a queued packet or a stop request ends the wait
            // between two of them, so neither sits out a long read.
            const auto waitEnd = turnStart + milliseconds (readWaitMs);
            for (;;)
            {
                const auto left = duration_cast<milliseconds> (waitEnd - steady_clock::now ()).count ();
                io.readTimeout (buffer, (size_t)reportBytes, (int)std::clamp<long long> (left, 0, readSliceMs),
                                &received);
                if (received != 0 || left <= readSliceMs)
                    break;
                if (threadShouldExit () || hasQueuedPacket ())
                {
                    cutShort = true;
                    break;
                }
            }
        }
        else if (turnStart - lastReport < milliseconds (readWaitMs))
        {
            // The rack is streaming: its next report ends the read soon
            // enough, and a queued packet leaves right after it.
            io.readTimeout (buffer, (size_t)reportBytes, readWaitMs, &received);
        }
        else
        {
            // Quiet: nothing sent and nothing heard for a while. Wait on the
            // thread's own event, which a queued packet or a stop request
            // signals at once, then take whatever report came meanwhile.
            wait (readWaitMs);
            io.readTimeout (buffer, (size_t)reportBytes, 0, &received);
            cutShort = true;
        }

        if (received == 0)
        {
            if (!cutShort)
                wait (idlePauseMs);
            continue;
        }

        if (received == (size_t)-1)
        {
            // The device has gone: every read now fails at once. Pausing as
            // long as a read would wait keeps the loop from spinning at a
            // thousand turns a second until the reader is destroyed; a stop
            // request cuts the pause short.
            wait (readWaitMs);
            continue;
        }

        lastReport = steady_clock::now ();
        fileReport (buffer, (int)received);
    }
    shared.with ([] (Shared& sh) { sh.looping = false; });
}
