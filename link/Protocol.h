#pragma once

// What travels between the application and a rack: how racks are recognised,
// the command codes and their lengths, the input report kinds, the identify
// reply, and helpers that queue each command on a reader the way every sender
// builds it (command byte, sequence byte incremented, argument bytes; every
// other byte of the reader's `writePacket` stays as the previous packet left
// it).

#include "link/juce_hid.h"

#include <array>
#include <juce_core/juce_core.h>

class PacketReader;

namespace protocol
{

// ---- Recognising racks ------------------------------------------------------

inline constexpr juce::uint16 rackVendorId = 0x04D8;

// Unit type codes; a rack's USB product id is its unit type code.
inline constexpr int unitFirmwareUpdate = 0; // a rack in firmware-update mode
inline constexpr int unitZund = 1;
inline constexpr int unitDrov = 2;
inline constexpr int unitMavn = 3;
inline constexpr int unitTosk = 4;
inline constexpr int unitPilo = 5;

constexpr bool isValidUnitType (int code) noexcept { return code >= unitZund && code <= unitPilo; }

inline bool isRack (const hid::DeviceInfo& device) noexcept { return device.vendorId == rackVendorId; }

// ---- Command packets --------------------------------------------------------

// Byte positions of a command packet.
inline constexpr int reportIdByte = 0; // always 0, not transmitted
inline constexpr int commandByte = 1;
inline constexpr int sequenceByte = 2;
inline constexpr int payloadByte = 3;

inline constexpr juce::uint8 cmdSettings = 0x01;
inline constexpr juce::uint8 cmdStateRequest = 0x03;
inline constexpr juce::uint8 cmdStateRequestHigh = 0x04;
inline constexpr juce::uint8 cmdIdentify = 0x05;
inline constexpr juce::uint8 cmdStreamStart = 0x07;
inline constexpr juce::uint8 cmdStreamStop = 0x08;
inline constexpr juce::uint8 cmdControl = 0x0F;

// Sub-codes of cmdControl, in byte 3.
inline constexpr juce::uint8 ctlSession = 1;
inline constexpr juce::uint8 ctlDirectOutputs = 3;
inline constexpr juce::uint8 ctlRename = 4;
inline constexpr juce::uint8 ctlIdentifyUnit = 5;

// Lengths handed to setWritePacket.
inline constexpr int commandLength = 19;
inline constexpr int renameLength = 16;
inline constexpr int directOutputsLength = 18;
inline constexpr int settingsLengthTosk = 18;
inline constexpr int settingsLengthDrov = 18;
inline constexpr int settingsLengthPilo = 19;
inline constexpr int settingsLengthMavn = 18;
inline constexpr int settingsLengthZund = 19;

// Settings packet length of a unit type (0 for an unknown type).
constexpr int settingsLength (int unitType) noexcept
{
    switch (unitType)
    {
        case unitZund:
            return settingsLengthZund;
        case unitDrov:
            return settingsLengthDrov;
        case unitMavn:
            return settingsLengthMavn;
        case unitTosk:
            return settingsLengthTosk;
        case unitPilo:
            return settingsLengthPilo;
        default:
            return 0;
    }
}

// A rename carries at most this many characters, from byte 4.
inline constexpr int renameNameByte = 4;
inline constexpr int maxNameLength = 8;

// The direct-output packet fills bytes 8 to 13 with this marker.
inline constexpr juce::uint8 directOutputsFill = 0xCD;

// ---- Input reports ----------------------------------------------------------

inline constexpr juce::uint8 rptState = 3; // state, register image bytes 0-59
inline constexpr juce::uint8 rptStateHigh = 4; // Zund: register image bytes 60-119
inline constexpr juce::uint8 rptIdentify = 5; // identify reply, kept whole

inline constexpr int reportHeaderBytes = 2; // kind byte and one unread byte
inline constexpr int stateHalfBytes = 60;
inline constexpr int maxReportBytes = 62;

// ---- Identify reply ---------------------------------------------------------

inline constexpr std::array<int, 4> identifyReplyLengths { 23, 50, 59, 62 };

inline constexpr int identifyVersionByte = 2;
inline constexpr int identifyRoleByte = 4;

// Where a unit type keeps its name in the identify reply and from which
// firmware version the name is there.
struct IdentifyNameRule
{
    int unitType;
    int firstByte;
    int minVersion;
    bool spaceAllowed;
};

inline constexpr std::array<IdentifyNameRule, 5> identifyNameRules { {
    { unitZund, 5, 7, true },
    { unitDrov, 6, 4, true },
    { unitMavn, 5, 3, true },
    { unitTosk, 5, 3, true },
    { unitPilo, 9, 0, false },
} };

// A name that reads exactly this counts as no name.
inline constexpr const char* recoveryName = "RECOVERY";

// What the application takes from an identify reply.
struct IdentifyReplyInfo
{
    bool accepted = false; // kind 5 and one of the accepted lengths
    int firmwareVersion = 0;
    int master = 0; // Zund and Mavn: 1 Primary (role byte 0), 0 Secondary; 0 for other types
    juce::String name; // empty below the type's version threshold
};

// True for a kind-5 reply of 23, 50, 59 or 62 bytes.
bool isIdentifyReplyAccepted (const juce::uint8* reply, int length) noexcept;

// Reads an identify reply of a rack of `unitType`. A reply that is not
// accepted gives a record with `accepted` false and nothing else filled.
IdentifyReplyInfo parseIdentifyReply (const juce::uint8* reply, int length, int unitType);

// ---- Queueing commands on a reader (message thread) ---------------------------

// Writes `code` into byte 1, increments byte 2 (wrapping at 256) and queues
// `length` bytes of the reader's writePacket. Argument bytes are the caller's:
// write them into writePacket first.
void queueCommand (PacketReader& reader, juce::uint8 code, int length = commandLength);

void queueStreamStart (PacketReader& reader);
void queueStreamStop (PacketReader& reader);
void queueIdentify (PacketReader& reader);

// cmdStateRequest with bytes 3 and 4 set to 1 and 0. The store save instead
// sends queueCommand (reader, cmdStateRequest) right after a session packet,
// which leaves the session packet's 1 and 1 there.
void queueStateRequest (PacketReader& reader);
void queueStateRequestHigh (PacketReader& reader);

void queueSession (PacketReader& reader, bool on);

// ctlRename, length 16: bytes 4 to 11 the first eight characters of `name`
// (one byte per character, characters above 255 as '?'), 0 after the last.
void queueRename (PacketReader& reader, const juce::String& name);

void queueIdentifyUnit (PacketReader& reader);

// Fills bytes 3 to 13 of a packet with the direct-output settings: bit n of
// each mask is channel n + 1. Does not touch bytes 0 to 2.
void fillDirectOutputs (unsigned char* packet, juce::uint16 pflMask, juce::uint16 directOutMask) noexcept;

// ctlDirectOutputs, length 18.
void queueDirectOutputs (PacketReader& reader, juce::uint16 pflMask, juce::uint16 directOutMask);

// ---- Bounded waits of the exchanges (message thread) ---------------------------

// Polls up to `maxPolls` times, `pollMs` apart, until the reader's send queue
// is empty. Returns true when it emptied.
bool waitForQueueEmpty (PacketReader& reader, int maxPolls, int pollMs);

// Polls until the reader's stateReportCount differs from `previousCount`.
bool waitForStateReport (PacketReader& reader, int previousCount, int maxPolls, int pollMs);

// Polls until the reader holds an identify reply (non-zero length).
bool waitForIdentifyReply (PacketReader& reader, int maxPolls, int pollMs);

} // namespace protocol
