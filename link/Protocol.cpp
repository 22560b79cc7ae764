/*
 * Checks and parses identify replies, builds command packets in a reader's writePacket, queues
 * them, and polls a reader's shared state with bounded waits. Each queue helper writes its
 * argument bytes first; queueCommand then sets the command and sequence bytes and hands `length`
 * bytes to setWritePacket. Any byte a helper does not write keeps the previous packet's value. The
 * waits run on the message thread and read the reader through its accessors, so each poll takes
 * the reader's lock.
 */
#include "link/Protocol.h"

#include "link/Clock.h"
#include "link/PacketReader.h"

#include <algorithm>

namespace protocol
{

namespace
{

bool isNameCharacter (juce::uint8 c, bool spaceAllowed) noexcept
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || (spaceAllowed && c == ' ');
}

// Checks after each pause and once more at the end, so maxPolls 3 with pollMs 10 makes up to four
// checks over about 30 ms. A maxPolls of 0 makes one check and no pause.
template <typename Condition> bool pollUntil (Condition condition, int maxPolls, int pollMs)
{
    for (int poll = 0; poll < maxPolls; ++poll)
    {
        if (condition ())
            return true;
        orvane::pauseMs (pollMs);
    }
    return condition ();
}

} // namespace

// ---- Identify reply --------------------------------------------------------------

bool isIdentifyReplyAccepted (const juce::uint8* reply, int length) noexcept
{
    // The length test comes before reading reply[0], so a zero-length reply is rejected without
    // being read.
    if (reply == nullptr || length < 1 || reply[0] != rptIdentify)
        return false;
    return std::find (identifyReplyLengths.begin (), identifyReplyLengths.end (), length)
        != identifyReplyLengths.end ();
}

IdentifyReplyInfo parseIdentifyReply (const juce::uint8* reply, int length, int unitType)
{
    IdentifyReplyInfo info;
    if (!isIdentifyReplyAccepted (reply, length))
        return info;

    info.accepted = true;
    info.firmwareVersion = reply[identifyVersionByte];

    // A role byte of 0 marks the Primary (1). Non-pair types keep the default 0.
    if (units::isPairType (unitType))
        info.master = reply[identifyRoleByte] == 0 ? 1 : 0;

    const auto* row = units::rowFor (unitType);
    // An unknown type, or firmware below the row's threshold, still gives an accepted record with
    // version and role but an empty name.
    if (row == nullptr || info.firmwareVersion < row->nameMinVersion)
        return info;

    juce::String name;
    // Reads at most eight characters and stops at the reply's end or at the first byte outside the
    // allowed set. For example, a reply holding 'A','B','1',0 gives "AB1".
    for (int i = row->nameByte; i < row->nameByte + maxNameLength && i < length; ++i)
    {
        if (!isNameCharacter (reply[i], row->nameSpaceAllowed))
            break;
        name += juce::String::charToString ((juce::juce_wchar)reply[i]);
    }

    // Only an exact match is dropped; "RECOVER" or "RECOVERY1" would be kept.
    if (name != recoveryName)
        info.name = name;
    return info;
}

// ---- Queueing commands -------------------------------------------------------------

void queueCommand (PacketReader& reader, juce::uint8 code, int length)
{
    reader.writePacket[commandByte] = code;
    // The cast wraps the counter, so 255 becomes 0.
    reader.writePacket[sequenceByte] = (unsigned char)(reader.writePacket[sequenceByte] + 1);
    reader.setWritePacket (length, reader.writePacket);
}

void queueStreamStart (PacketReader& reader) { queueCommand (reader, cmdStreamStart); }

void queueStreamStop (PacketReader& reader) { queueCommand (reader, cmdStreamStop); }

void queueIdentify (PacketReader& reader) { queueCommand (reader, cmdIdentify); }

void queueStateRequest (PacketReader& reader)
{
    // Both payload bytes are set here, because otherwise the previous packet's bytes 3 and 4 would
    // go out with the request.
    reader.writePacket[payloadByte] = 1;
    reader.writePacket[payloadByte + 1] = 0;
    queueCommand (reader, cmdStateRequest);
}

void queueStateRequestHigh (PacketReader& reader)
{
    reader.writePacket[payloadByte] = 1;
    reader.writePacket[payloadByte + 1] = 0;
    queueCommand (reader, cmdStateRequestHigh);
}

void queueSession (PacketReader& reader, bool on)
{
    reader.writePacket[payloadByte] = ctlSession;
    reader.writePacket[payloadByte + 1] = on ? 1 : 0;
    queueCommand (reader, cmdControl);
}

void queueRename (PacketReader& reader, const juce::String& name)
{
    reader.writePacket[payloadByte] = ctlRename;
    for (int i = 0; i < maxNameLength; ++i)
    {
        const auto c = i < name.length () ? name[i] : (juce::juce_wchar)0;
        // Pads with 0 after the last character. For example, "Bus" gives 'B','u','s' in bytes 4 to
        // 6 and 0 in bytes 7 to 11.
        reader.writePacket[renameNameByte + i] = (unsigned char)(c <= 0xFF ? c : '?');
    }
    queueCommand (reader, cmdControl, renameLength);
}

void queueIdentifyUnit (PacketReader& reader)
{
    reader.writePacket[payloadByte] = ctlIdentifyUnit;
    reader.writePacket[payloadByte + 1] = 0;
    queueCommand (reader, cmdControl);
}

void fillDirectOutputs (unsigned char* packet, juce::uint16 pflMask, juce::uint16 directOutMask) noexcept
{
    packet[payloadByte] = ctlDirectOutputs;
    // Each mask is written low byte first: pflMask 0x0102 puts 0x02 in byte 4 and 0x01 in byte 5.
    packet[4] = (unsigned char)(pflMask & 0xFF);
    packet[5] = (unsigned char)(pflMask >> 8);
    packet[6] = (unsigned char)(directOutMask & 0xFF);
    packet[7] = (unsigned char)(directOutMask >> 8);
    for (int i = 8; i <= 13; ++i)
        packet[i] = directOutputsFill;
}

void queueDirectOutputs (PacketReader& reader, juce::uint16 pflMask, juce::uint16 directOutMask)
{
    fillDirectOutputs (reader.writePacket, pflMask, directOutMask);
    queueCommand (reader, cmdControl, directOutputsLength);
}

// ---- Bounded waits ----------------------------------------------------------------------

bool waitForQueueEmpty (PacketReader& reader, int maxPolls, int pollMs)
{
    // A false result means the queue still held packets after the last poll.
    return pollUntil ([&] { return reader.getQueueLength () == 0; }, maxPolls, pollMs);
}

bool waitForStateReport (PacketReader& reader, int previousCount, int maxPolls, int pollMs)
{
    return pollUntil ([&] { return reader.getStateReportCount () != previousCount; }, maxPolls, pollMs);
}

bool waitForIdentifyReply (PacketReader& reader, int maxPolls, int pollMs)
{
    return pollUntil ([&] { return reader.getIdentifyReplyLength () != 0; }, maxPolls, pollMs);
}

} // namespace protocol
