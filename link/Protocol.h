#pragma once

// What travels between the application and a rack: how racks are recognised,
// the command codes and their lengths, the input report kinds, the identify
// reply, and helpers that queue each command on a reader the way every sender
// builds it (command byte, sequence byte incremented, argument bytes; every
// other byte of the reader's `writePacket` stays as the previous packet left
// it).

#include "link/juce_hid.h"
#include "units/UnitTypes.h"
#include "units/WireCodes.h"

#include <array>
#include <juce_core/juce_core.h>

class PacketReader;

namespace protocol
{

// ---- Recognising racks ------------------------------------------------------

using wire::rackVendorId;

// Unit type codes as the product ids carry them (see units/UnitTypes.h).
inline constexpr int unitFirmwareUpdate = units::code (units::UnitType::firmwareUpdate);
inline constexpr int unitZund = units::code (units::UnitType::zund);
inline constexpr int unitDrov = units::code (units::UnitType::drov);
inline constexpr int unitMavn = units::code (units::UnitType::mavn);
inline constexpr int unitTosk = units::code (units::UnitType::tosk);
inline constexpr int unitPilo = units::code (units::UnitType::pilo);

constexpr bool isValidUnitType (int code) noexcept { return units::isUnitType (code); }

inline bool isRack (const hid::DeviceInfo& device) noexcept { return device.vendorId == rackVendorId; }

// ---- Command packets --------------------------------------------------------

// Byte positions of a command packet.
inline constexpr int reportIdByte = 0; // always 0, not transmitted
inline constexpr int commandByte = 1;
inline constexpr int sequenceByte = 2;
inline constexpr int payloadByte = 3;

using wire::cmdControl;
using wire::cmdIdentify;
using wire::cmdSettings;
using wire::cmdStateRequest;
using wire::cmdStateRequestHigh;
using wire::cmdStreamStart;
using wire::cmdStreamStop;
using wire::ctlDirectOutputs;
using wire::ctlIdentifyUnit;
using wire::ctlRename;
using wire::ctlSession;

// Lengths handed to setWritePacket.
inline constexpr int commandLength = 19;
inline constexpr int renameLength = 16;
inline constexpr int directOutputsLength = 18;

// Settings packet length of a unit type (0 for an unknown type).
constexpr int settingsLength (int unitType) noexcept
{
    const auto* row = units::rowFor (unitType);
    return row != nullptr ? row->settingsLength : 0;
}

// A rename carries at most this many characters, from byte 4.
inline constexpr int renameNameByte = 4;
inline constexpr int maxNameLength = 8;

// The direct-output packet fills bytes 8 to 13 with this marker.
inline constexpr juce::uint8 directOutputsFill = 0xCD;

// ---- Input reports ----------------------------------------------------------

using wire::rptIdentify;
using wire::rptState;
using wire::rptStateHigh;

inline constexpr int reportHeaderBytes = 2; // kind byte and one unread byte
inline constexpr int stateHalfBytes = 60;
inline constexpr int maxReportBytes = 62;

// ---- Identify reply ---------------------------------------------------------

inline constexpr std::array<int, 4> identifyReplyLengths { 23, 50, 59, 62 };

inline constexpr int identifyVersionByte = 2;
inline constexpr int identifyRoleByte = 4;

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
