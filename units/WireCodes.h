#pragma once

// The command codes and input report kinds of the racks' USB protocol: the
// one place the numbers live. The unit models build their settings packets
// with them, the rack link sends and files everything else.

#include <cstdint>

namespace wire
{
// The racks' USB vendor id; a rack's product id is its unit type code.
inline constexpr std::uint16_t rackVendorId = 0x04D8;

// Command codes, in byte 1 of a command packet.
inline constexpr std::uint8_t cmdSettings = 0x01;
inline constexpr std::uint8_t cmdStateRequest = 0x03;
inline constexpr std::uint8_t cmdStateRequestHigh = 0x04;
inline constexpr std::uint8_t cmdIdentify = 0x05;
inline constexpr std::uint8_t cmdStreamStart = 0x07;
inline constexpr std::uint8_t cmdStreamStop = 0x08;
inline constexpr std::uint8_t cmdControl = 0x0F;

// Sub-codes of cmdControl, in byte 3.
inline constexpr std::uint8_t ctlSession = 1;
inline constexpr std::uint8_t ctlDirectOutputs = 3;
inline constexpr std::uint8_t ctlRename = 4;
inline constexpr std::uint8_t ctlIdentifyUnit = 5;

// Input report kinds, in byte 0 of a report.
inline constexpr std::uint8_t rptState = 3; // state, register image bytes 0-59
inline constexpr std::uint8_t rptStateHigh = 4; // Zund: register image bytes 60-119
inline constexpr std::uint8_t rptIdentify = 5; // identify reply, kept whole
} // namespace wire
