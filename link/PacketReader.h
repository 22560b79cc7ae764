#pragma once

// The reader thread of one open rack. The message thread builds command
// packets in `writePacket` and queues them with setWritePacket; the reader
// thread sends them, one per turn of its loop, and files the rack's input
// reports into `stateReport` and `identifyReply`.
//
// Locking: `queueLock` guards the send queue, the staging and popped packets
// and the whole receive side (`stateReport`, `stateReportCount`,
// `identifyReply`, `identifyReplyLength`). The reader thread holds it while it
// takes a packet out or files a report; the message thread must hold it while
// it reads any of those members. The accessors below (copyStateReport,
// getStateReportCount, ...) do that for you; prefer them to the raw members.

#include "link/juce_hid.h"
#include "units/RegisterImage.h"

#include <array>
#include <deque>
#include <juce_core/juce_core.h>

// One queue entry: the first 24 bytes of a command packet.
using QueuedPacket = std::array<juce::uint8, 24>;

// The buffer of the last identify reply, whole from its kind byte on.
using IdentifyReply = std::array<juce::uint8, 64>;

class PacketReader : public juce::Thread
{
public:
    // How many bytes of a queue entry are written to the device, report id
    // included (the rack receives one less).
    static constexpr int shortPacketBytes = 15;
    static constexpr int longPacketBytes = 19;

    // Queue entries hold at most this many bytes of a packet.
    static constexpr int queuedBytes = 24;

    // Input reports are read with at most this many bytes, waiting at most
    // readWaitMs; a turn without a report pauses idlePauseMs.
    static constexpr int reportBytes = 62;
    static constexpr int readWaitMs = 100;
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

    // Takes the oldest queued packet; the pointer stays valid until the next
    // call. Reader thread only, and only when the queue is not empty.
    const QueuedPacket* popPacket ();

    // Message-thread views of the shared state, each taken under queueLock.
    int getQueueLength () const;
    int getStateReportCount () const;
    RegisterImage copyStateReport () const;
    int getIdentifyReplyLength () const;
    IdentifyReply copyIdentifyReply () const;

    const Traits& getTraits () const noexcept { return traits; }

    // Files one input report of `length` bytes as this reader's class does.
    // The reader thread calls it for every report it reads; takes queueLock.
    void fileReport (const juce::uint8* report, int length);

    // Build buffer of the next command packet: byte 0 report id (always 0),
    // byte 1 command code, byte 2 sequence counter, payload from byte 3.
    // Zeroed once, when the reader is made. Message thread only.
    unsigned char writePacket[32] = {};

    std::deque<QueuedPacket> sendQueue;
    juce::CriticalSection queueLock;
    QueuedPacket stagingPacket {};
    QueuedPacket poppedPacket {};

    IdentifyReply identifyReply {};
    RegisterImage stateReport {};
    int identifyReplyLength = 0;
    int stateReportCount = 0;

    // The rack's button slot; set by the scan on the pair readers only.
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
    // most readWaitMs), file it; until asked to stop.
    void run () override;

private:
    void discardStartupPackets ();

    const Traits traits;
    juce::Array<hid::DeviceInfo> deviceList;

    // Whether this reader holds its slot. A slot serves one reader at a time:
    // a reader made while another still holds the slot opens nothing and
    // leaves the other's device alone.
    bool ownsSlot = false;
    bool shutDownDone = false;

    JUCE_DECLARE_NON_COPYABLE (PacketReader)
};
