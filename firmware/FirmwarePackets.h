#pragma once

// The four packets of a firmware update. Each is 27 bytes: byte 0 is the
// report id 0, which is not transmitted, so bytes 1-26 travel as one output
// report. Every byte a builder does not name is 0.

#include <array>
#include <cstdint>

struct CHexLine;

namespace firmware
{

inline constexpr int packetLength = 27;
using Packet = std::array<std::uint8_t, packetLength>;

inline constexpr std::uint8_t cmdUpdateMode = 0x0B; // request and erase
inline constexpr std::uint8_t cmdWriteRow = 0x0C;
inline constexpr std::uint8_t cmdFinish = 0x0E;

// Row packets count from these, both going up by one per row (wrapping).
inline constexpr std::uint8_t firstSeqLow = 0x00;
inline constexpr std::uint8_t firstSeqHigh = 0x80;

// Where a row packet carries its data and its sum.
inline constexpr int rowDataByte = 10;
inline constexpr int rowSumByte = 26;
inline constexpr int rowDataRoom = rowSumByte - rowDataByte; // 16

// dfuRequest: asks a rack running its own firmware to restart in its update
// mode (product id 0).
Packet dfuRequest ();

// dfuErase: erase `blocks` 64-byte blocks from `startAddress`. Writes 27
// bytes at `packet`.
void buildErase (std::uint8_t* packet, std::uint16_t startAddress, int blocks);

// dfuWriteRow: one HEX row with its row counters, its byte count, address
// (low byte first), data from byte 10 and the 8-bit sum of the data in byte
// 26. A row carries at most 16 data bytes; more are not written.
Packet dfuWriteRow (const CHexLine& row, std::uint8_t seqLow, std::uint8_t seqHigh);

// dfuFinish: ends the update; the rack restarts with its own firmware.
Packet dfuFinish ();

} // namespace firmware
