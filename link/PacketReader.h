#pragma once

// The reader thread of one open rack. The message thread builds command
// packets in `writePacket` and queues them with setWritePacket; the reader
// thread sends them, one per turn of its loop, and files the rack's input
// reports (state and identify reply).
//
// Locking: the send queue and the whole receive side live in one Guarded
// value, so they can only be touched under its lock; the message thread reads
// them through the accessors below (takeState for the state image and its
// count together). The reader thread reads and writes the device through its
// own lease on the slot's handle, so closing or reopening the slot never
// closes the device under a read.

#include "link/Guarded.h"
#include "link/juce_hid.h"
#include "units/RegisterImage.h"

#include <array>
#include <deque>
#include <juce_core/juce_core.h>
#include <optional>

// One queue entry: the first 24 bytes of a command packet.
using QueuedPacket = std::array<juce::uint8, 24>;

// The buffer of the last identify reply, whole from its kind byte on.
using IdentifyReply = std::array<juce::uint8, 64>;

// The state image as last filed, with the number of whole state reports filed
// so far, taken in one go.
struct StateSnapshot
{
    int count = 0;
    RegisterImage image {};
};

class PacketReader : public juce::Thread
{
public:
    // How many bytes of a queue entry are written to the device, report id
    // included (the rack receives one less).
    static constexpr int shortPacketBytes = 15;
    static constexpr int longPacketBytes = 19;

    // Queue entries hold at most this many bytes of a packet.
    static constexpr int queuedBytes = 24;

    // Input reports are read with at most this many bytes. A turn waits at
    // most readWaitMs for one. Within readWaitMs of a send it reads in slices
    // of readSliceMs and ends early when a packet is queued or a stop is
    // asked; a quiet reader waits for a packet or a stop instead and then
    // takes any report that came. A turn that waited the whole time for
    // nothing pauses idlePauseMs.
    static constexpr int reportBytes = 62;
    static constexpr int readWaitMs = 100;
    static constexpr int readSliceMs = 4;
    static constexpr int idlePauseMs = 1;

    // What one reader class is: its slot, what it sends of each packet,
    // whether it drops the packets queued before its loop starts, and whether
    // it files a Zund's state in two halves.
    struct Traits
    {
        hid::Slot slot = hid::Slot::defaultSlot;
        int bytesTransmitted = shortPacketBytes;
        bool startupDiscard = false;
        bool twoHalfState = false;
    };

    ~PacketReader () override;

    // Queues a copy of the first min(length, 24) bytes of `bytes` (normally
    // this reader's own `writePacket`). Bytes beyond `length` repeat those of
    // the previous packet queued on this reader. Message thread only.
    virtual void setWritePacket (int length, unsigned char* bytes);

    // Takes the oldest queued packet out of the queue; nothing when it is
    // empty. The reader thread's side of the queue (tests play it).
    std::optional<QueuedPacket> popPacket ();

    // Views of the shared state, each taken under the lock.
    int getQueueLength () const;
    int getStateReportCount () const;
    RegisterImage copyStateReport () const;
    StateSnapshot takeState () const;
    int getIdentifyReplyLength () const;
    IdentifyReply copyIdentifyReply () const;

    // Whether this reader got its slot and the slot opened the device. A
    // reader made while another holds the slot opens nothing.
    bool isOpen () const noexcept { return lease.isOpen (); }

    const Traits& getTraits () const noexcept { return traits; }

    // Whether every reader whose thread runs has begun its loop (its start-up
    // discard is over) and written every packet queued on it, none being
    // half-way through a write. A test clock waits for this before it lets
    // time move on, so that a rack receives each packet at the time it was
    // queued. Any thread.
    static bool allQueuesSent ();

    // The device paths of the readers whose threads run: the racks whose
    // answers a reader files. Any thread.
    static juce::StringArray runningReaderPaths ();

    // Files one input report of `length` bytes as this reader's class does.
    // The reader thread calls it for every report it reads; takes the lock.
    void fileReport (const juce::uint8* report, int length);

    // Build buffer of the next command packet: byte 0 report id (always 0),
    // byte 1 command code, byte 2 sequence counter, payload from byte 3.
    // Zeroed once, when the reader is made. Message thread only.
    unsigned char writePacket[32] = {};

    // The rack's button slot; set by the scan on the pair readers only.
    // Message thread only.
    int deviceIndex = -1;

protected:
    // Opens the class's slot on the device of `devices` whose path is
    // `devicePath` (trying twice); does not start the thread.
    PacketReader (const juce::String& threadName, const Traits& traits, const juce::String& devicePath,
                  juce::Array<hid::DeviceInfo> devices);

    // Stops the thread and only then closes the slot. Each reader class calls
    // it first thing in its destructor; calling it again does nothing.
    void shutDown ();

public:
    // The loop: send at most one queued packet, read one report (waiting at
    // most readWaitMs, less when another packet is queued meanwhile), file
    // it; until asked to stop. A queued packet or a stop request is seen
    // within readSliceMs during an exchange, at once when the reader is
    // quiet, and with the next report while the rack streams.
    void run () override;

private:
    void discardStartupPackets ();
    bool hasQueuedPacket () const;

    // The reader thread's side of the queue: takes the next packet to send
    // and marks it as being written until sent () is called.
    std::optional<QueuedPacket> takePacketToSend ();
    void sent ();
    std::optional<QueuedPacket> pop (bool toSend);

    // What the message thread and the reader thread share.
    struct Shared
    {
        std::deque<QueuedPacket> sendQueue;
        QueuedPacket stagingPacket {};
        IdentifyReply identifyReply {};
        RegisterImage stateReport {};
        int identifyReplyLength = 0;
        int stateReportCount = 0;
        bool looping = false; // the loop runs (after the start-up discard)
        bool sending = false; // a packet taken from the queue is being written
    };

    const Traits traits;
    juce::Array<hid::DeviceInfo> deviceList;
    Guarded<Shared> shared;

    // The reader's own share in its slot's handle; empty when it opened
    // nothing. Taken in the constructor, dropped in shutDown after the thread
    // has ended.
    hid::DeviceLease lease;

    // Whether this reader holds its slot. A slot serves one reader at a time:
    // a reader made while another still holds the slot opens nothing and
    // leaves the other's device alone.
    bool ownsSlot = false;
    bool shutDownDone = false;

    JUCE_DECLARE_NON_COPYABLE (PacketReader)
};
