/*
 * Builds the update packets byte by byte. Each starts all zero, takes its command in byte 1 and
 * its operands at fixed offsets, with 16-bit addresses low byte first. buildErase fills a caller's
 * buffer; the other builders return a Packet.
 */
#include "firmware/FirmwarePackets.h"

#include "firmware/Hexfile.h"

#include <algorithm>
#include <cstring>

namespace firmware
{

Packet dfuRequest ()
{
    Packet p {};
    p[1] = cmdUpdateMode;
    p[4] = 0xFF;
    return p;
}

void buildErase (std::uint8_t* packet, std::uint16_t startAddress, int blocks)
{
    std::memset (packet, 0, packetLength);
    packet[1] = cmdUpdateMode;
    packet[3] = 0x80;
    packet[5] = (std::uint8_t) (blocks & 0xFF);
    packet[7] = (std::uint8_t) (startAddress & 0xFF);
    packet[8] = (std::uint8_t) (startAddress >> 8);
}

Packet dfuWriteRow (const CHexLine& row, std::uint8_t seqLow, std::uint8_t seqHigh)
{
    Packet p {};
    p[1] = cmdWriteRow;
    p[2] = seqLow;
    p[3] = seqHigh;
    p[5] = row.count;
    p[7] = (std::uint8_t) (row.address & 0xFF);
    p[8] = (std::uint8_t) (row.address >> 8);
    // Copies at most 16 bytes, and fewer when the row holds less. Byte 5 still carries row.count,
    // and the sum covers only the bytes copied.
    const int n = std::min ({ (int)row.data.size (), (int)row.count, rowDataRoom });
    std::uint8_t sum = 0;
    for (int i = 0; i < n; ++i)
    {
        p[(size_t)(rowDataByte + i)] = row.data[(size_t)i];
        sum = (std::uint8_t) (sum + row.data[(size_t)i]);
    }
    p[rowSumByte] = sum;
    return p;
}

Packet dfuFinish ()
{
    Packet p {};
    p[1] = cmdFinish;
    return p;
}

} // namespace firmware
