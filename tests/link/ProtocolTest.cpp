// The wire protocol without a rack: identify replies, and the bytes each
// queueing helper leaves in a reader's queue. The readers here have no device
// (their path is not in the device list) and their threads are never started,
// so every queued packet can be taken out and looked at.

#include "link/Protocol.h"

#include "link/Readers.h"

#include <gtest/gtest.h>
#include <vector>

using namespace protocol;

namespace
{

// Builds a zeroed reply of the given length with rptIdentify at byte 0 and the version and role at
// their protocol offsets. It then copies the name from nameByte, cut at the reply's end. Example:
// length 23, nameByte 9 and "ABCDEFGH" fill bytes 9-16.
std::vector<juce::uint8> identifyReplyWith (int length, int version, int nameByte, const char* name, int role = 0)
{
    std::vector<juce::uint8> reply ((size_t)length, 0);
    reply[0] = rptIdentify;
    reply[identifyVersionByte] = (juce::uint8)version;
    reply[identifyRoleByte] = (juce::uint8)role;
    for (int i = 0; name[i] != 0 && nameByte + i < length; ++i)
        reply[(size_t)(nameByte + i)] = (juce::uint8)name[i];
    return reply;
}

QueuedPacket takeOnly (PacketReader& reader)
{
    // Checks that the helper queued exactly one packet, then returns that packet.
    EXPECT_EQ (reader.getQueueLength (), 1);
    return *reader.popPacket ();
}

} // namespace

TEST (IdentifyReply, AcceptsOnlyKindFiveOfTheKnownLengths)
{
    struct Case
    {
        int length;
        juce::uint8 kind;
        bool accepted;
    };
    // Only lengths 23, 50, 59 and 62 of kind rptIdentify are accepted. Neighbouring lengths 22, 24
    // and 63 fail, as do length 0 and other kinds at an accepted length.
    const Case cases[] = {
        { 23, rptIdentify, true },  { 50, rptIdentify, true },   { 59, rptIdentify, true },  { 62, rptIdentify, true },
        { 22, rptIdentify, false }, { 24, rptIdentify, false },  { 63, rptIdentify, false }, { 0, rptIdentify, false },
        { 62, rptState, false },    { 23, rptStateHigh, false },
    };

    for (const auto& c : cases)
    {
        // At least one byte is allocated so byte 0 can be written for the length-0 case, while 0
        // is still the length passed on.
        std::vector<juce::uint8> reply ((size_t)std::max (c.length, 1), 0);
        reply[0] = c.kind;
        EXPECT_EQ (isIdentifyReplyAccepted (reply.data (), c.length), c.accepted)
            << "length " << c.length << " kind " << (int)c.kind;
        // parseIdentifyReply gives the same verdict in its accepted field.
        EXPECT_EQ (parseIdentifyReply (reply.data (), c.length, unitTosk).accepted, c.accepted);
    }
    EXPECT_FALSE (isIdentifyReplyAccepted (nullptr, 23));
}

TEST (IdentifyReply, NameFollowsTheRulesOfEachUnitType)
{
    struct Case
    {
        int unitType;
        int version;
        int nameByte;
        const char* bytes;
        const char* expectedName;
    };
    // No name is read below a minimum version: 7 for a Zund, 4 for a Drov, 3 for a Mavn. A Pilo
    // takes any version. The name "RECOVERY" gives an empty name for Tosk and Pilo while "RECOVER"
    // is kept, and the firmware-update type never yields a name.
    const Case cases[] = {
        { unitZund, 6, 5, "STUDIO A", "" }, // below the Zund's threshold
        { unitZund, 7, 5, "STUDIO A", "STUDIO A" },
        { unitZund, 7, 5, "AB?CD", "AB" }, // stops at the first byte not kept
        { unitDrov, 3, 6, "COMP", "" },
        { unitDrov, 4, 6, "COMP 2", "COMP 2" },
        { unitDrov, 4, 5, "XCOMP", "COMP" }, // the Drov's name starts at byte 6
        { unitMavn, 2, 5, "CUTS", "" },
        { unitMavn, 3, 5, "CUTS", "CUTS" },
        { unitTosk, 3, 5, "Vox 1", "Vox 1" },
        { unitTosk, 9, 5, "ABCDEFGHIJ", "ABCDEFGH" }, // at most eight characters
        { unitPilo, 0, 9, "EQ1", "EQ1" }, // any version
        { unitPilo, 5, 9, "EQ 2", "EQ" }, // a Pilo's name stops at a space
        { unitTosk, 8, 5, "RECOVERY", "" },
        { unitPilo, 8, 9, "RECOVERY", "" },
        { unitTosk, 8, 5, "RECOVER", "RECOVER" },
        { unitFirmwareUpdate, 9, 5, "ABC", "" },
    };

    for (const auto& c : cases)
    {
        const auto reply = identifyReplyWith (62, c.version, c.nameByte, c.bytes);
        const auto info = parseIdentifyReply (reply.data (), 62, c.unitType);
        EXPECT_TRUE (info.accepted);
        // firmwareVersion is reported even when it is too low for a name to be read.
        EXPECT_EQ (info.firmwareVersion, c.version);
        EXPECT_EQ (info.name, juce::String (c.expectedName)) << "type " << c.unitType << " bytes " << c.bytes;
    }
}

TEST (IdentifyReply, RoleOfPairUnitsAndVersionAsUnsigned)
{
    struct Case
    {
        int unitType;
        int roleByte;
        int master;
    };
    // For a Zund or a Mavn, role byte 0 gives master 1 and a non-zero byte, here 1 or 200, gives
    // master 0. A Tosk or a Pilo reports master 0.
    const Case cases[] = {
        { unitZund, 0, 1 },   { unitZund, 1, 0 }, { unitMavn, 0, 1 },
        { unitMavn, 200, 0 }, { unitTosk, 0, 0 }, { unitPilo, 0, 0 },
    };
    for (const auto& c : cases)
    {
        // Version 250 is above 127, so a signed read of the byte would be negative; the expected
        // 250 shows the byte is read as unsigned.
        const auto reply = identifyReplyWith (23, 250, 5, "", c.roleByte);
        const auto info = parseIdentifyReply (reply.data (), 23, c.unitType);
        EXPECT_EQ (info.master, c.master) << "type " << c.unitType << " role " << c.roleByte;
        EXPECT_EQ (info.firmwareVersion, 250);
    }
}

TEST (IdentifyReply, ShortestReplyStillCarriesThePiloName)
{
    // Name bytes 9 to 16 must fit in a 23-byte reply.
    const auto reply = identifyReplyWith (23, 1, 9, "ABCDEFGH");
    EXPECT_EQ (parseIdentifyReply (reply.data (), 23, unitPilo).name, "ABCDEFGH");
}

TEST (Commands, EachHelperQueuesItsCodeArgumentsAndLength)
{
    struct Case
    {
        const char* what;
        void (*queue) (PacketReader&);
        std::vector<int> expected; // bytes 1 onward
    };
    // Expected bytes 1-4 are the command code, the sequence byte (1 for a reader's first packet)
    // and two argument bytes.
    const Case cases[] = {
        { "stream start", queueStreamStart, { cmdStreamStart, 1, 0, 0 } },
        { "stream stop", queueStreamStop, { cmdStreamStop, 1, 0, 0 } },
        { "identify", queueIdentify, { cmdIdentify, 1, 0, 0 } },
        { "state request", queueStateRequest, { cmdStateRequest, 1, 1, 0 } },
        { "state request high", queueStateRequestHigh, { cmdStateRequestHigh, 1, 1, 0 } },
        { "session on", [] (PacketReader& r) { queueSession (r, true); }, { cmdControl, 1, ctlSession, 1 } },
        { "session off", [] (PacketReader& r) { queueSession (r, false); }, { cmdControl, 1, ctlSession, 0 } },
        { "identify unit", queueIdentifyUnit, { cmdControl, 1, ctlIdentifyUnit, 0 } },
    };

    for (const auto& c : cases)
    {
        ReaderTosk reader ("no such device", {}, "ReaderTosk");
        c.queue (reader);
        const auto packet = takeOnly (reader);
        EXPECT_EQ (packet[0], 0) << c.what;
        for (size_t i = 0; i < c.expected.size (); ++i)
            EXPECT_EQ (packet[i + 1], c.expected[i]) << c.what << ", byte " << i + 1;
        // A fresh reader has staged nothing past byte 4, so every byte from 5 onward must be 0.
        for (size_t i = 5; i < packet.size (); ++i)
            EXPECT_EQ (packet[i], 0) << c.what << ", byte " << i;
    }
}

TEST (Commands, LeftOverBytesGoOutWithTheNextPacket)
{
    ReaderTosk reader ("no such device", {}, "ReaderTosk");

    // The first stream stop of a new reader carries zeros from byte 3 on.
    queueStreamStop (reader);
    auto first = takeOnly (reader);
    EXPECT_EQ (first[3], 0);
    EXPECT_EQ (first[4], 0);

    // A stream start after a session packet carries its bytes 3 and 4.
    queueSession (reader, true);
    reader.popPacket ();
    queueStreamStart (reader);
    // queueStreamStart writes only bytes 1 and 2, so bytes 3 and 4 still hold the session packet's
    // ctlSession and 1. The sequence byte is 3 because this is the reader's third packet.
    auto start = takeOnly (reader);
    EXPECT_EQ (start[1], cmdStreamStart);
    EXPECT_EQ (start[2], 3);
    EXPECT_EQ (start[3], ctlSession);
    EXPECT_EQ (start[4], 1);

    // The store save's state request, right after a session packet, keeps 1 and 1.
    queueSession (reader, true);
    reader.popPacket ();
    queueCommand (reader, cmdStateRequest);
    // Here queueCommand likewise leaves bytes 3 and 4 as the preceding session packet left them.
    auto saveRequest = takeOnly (reader);
    EXPECT_EQ (saveRequest[1], cmdStateRequest);
    EXPECT_EQ (saveRequest[3], 1);
    EXPECT_EQ (saveRequest[4], 1);
}

TEST (Commands, SequenceByteCountsPerReaderAndWraps)
{
    ReaderTosk reader ("no such device", {}, "ReaderTosk");
    for (int i = 1; i <= 256; ++i)
    {
        queueStreamStart (reader);
        // The sequence byte is the packet count modulo 256, so packet 256 carries 0; it wraps
        // instead of stopping at 255.
        EXPECT_EQ (reader.popPacket ()->at (2), (juce::uint8) (i & 0xFF)) << "packet " << i;
    }
}

TEST (Commands, RenameWritesTheNameThenZeros)
{
    struct Case
    {
        juce::String name;
        std::vector<int> nameBytes; // bytes 4 to 11
    };
    const Case cases[] = {
        { "Vox", { 'V', 'o', 'x', 0, 0, 0, 0, 0 } },
        { "ABCDEFGH", { 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H' } },
        { "ABCDEFGHIJK", { 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H' } },
        { "", { 0, 0, 0, 0, 0, 0, 0, 0 } },
    };
    for (const auto& c : cases)
    {
        ReaderTosk reader ("no such device", {}, "ReaderTosk");
        // A longer packet first: its bytes 16 to 18 must come back in the
        // rename's queue entry, which is only 16 bytes long.
        for (int i = 12; i < 32; ++i)
            reader.writePacket[i] = 0xEE;
        // The stream stop sends out bytes 12-31 as 0xEE. The 0x11 staged afterwards then shows
        // which bytes the rename takes from writePacket and which it takes from the previous
        // entry.
        queueStreamStop (reader);
        reader.popPacket ();
        for (int i = 12; i < 32; ++i)
            reader.writePacket[i] = 0x11;

        queueRename (reader, c.name);
        const auto packet = takeOnly (reader);
        EXPECT_EQ (packet[1], cmdControl);
        EXPECT_EQ (packet[3], ctlRename);
        // Bytes 4-11 hold up to eight characters of the name, zero-padded. Longer names are cut at
        // eight, so "ABCDEFGHIJK" sends "ABCDEFGH".
        for (size_t i = 0; i < 8; ++i)
            EXPECT_EQ (packet[4 + i], c.nameBytes[i]) << c.name << " byte " << 4 + i;
        // Bytes 12-15 are within the rename's 16-byte entry, so they come from writePacket as
        // staged.
        for (size_t i = 12; i < 16; ++i)
            EXPECT_EQ (packet[i], 0x11);
        for (size_t i = 16; i < 19; ++i)
            EXPECT_EQ (packet[i], 0xEE) << "byte " << i << " comes from the previous entry";
        for (size_t i = 19; i < 24; ++i)
            EXPECT_EQ (packet[i], 0) << "byte " << i << " was never staged";
    }
}

TEST (Commands, DirectOutputPacketLayout)
{
    ReaderTosk reader ("no such device", {}, "ReaderMavn");
    queueDirectOutputs (reader, 0x8001, 0x0180);
    const auto packet = takeOnly (reader);
    // Each 16-bit output word goes out low byte first: 0x8001 as 0x01 0x80 and 0x0180 as 0x80
    // 0x01, followed by 0xCD in bytes 8-13.
    const int expected[]
        = { 0, cmdControl, 1, ctlDirectOutputs, 0x01, 0x80, 0x80, 0x01, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD };
    for (size_t i = 0; i < std::size (expected); ++i)
        EXPECT_EQ (packet[i], expected[i]) << "byte " << i;
}

TEST (Commands, SettingsLengthsByUnitType)
{
    // Pilo and Zund settings are 19 bytes, one more than the other three unit types, and the
    // firmware-update type has none.
    EXPECT_EQ (settingsLength (unitTosk), 18);
    EXPECT_EQ (settingsLength (unitDrov), 18);
    EXPECT_EQ (settingsLength (unitPilo), 19);
    EXPECT_EQ (settingsLength (unitMavn), 18);
    EXPECT_EQ (settingsLength (unitZund), 19);
    EXPECT_EQ (settingsLength (unitFirmwareUpdate), 0);
    // Unit type 3 is valid, while 0 and 6 are not.
    EXPECT_FALSE (isValidUnitType (0));
    EXPECT_FALSE (isValidUnitType (6));
    EXPECT_TRUE (isValidUnitType (3));
}

TEST (Commands, BoundedWaitsGiveUp)
{
    // A reader without a device never sends or receives: each wait ends after
    // its polls with false.
    ReaderZund reader ("no such device", {}, "ReaderZund");
    queueStreamStop (reader);
    EXPECT_FALSE (waitForQueueEmpty (reader, 3, 1));
    EXPECT_FALSE (waitForStateReport (reader, 0, 3, 1));
    EXPECT_FALSE (waitForIdentifyReply (reader, 3, 1));

    reader.popPacket ();
    // Once the queue has been emptied by hand, the wait succeeds even with 0 as its first
    // argument, so an empty queue is seen before any poll is given up.
    EXPECT_TRUE (waitForQueueEmpty (reader, 0, 1));
}
