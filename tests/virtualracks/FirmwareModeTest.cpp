// Firmware-update mode: the update request makes the rack come back with
// product id 0; erase, rows and finish write the flash, one acknowledgement
// per row; the faults of a rack that stops answering or stays out of the mode.

#include "VrackFixture.h"

#include <thread>

using vrack::UnitType;

namespace
{

// One flash row: the start address and up to 16 data bytes, which rowPacket copies into bytes 10
// to 25 of the 27-byte packet.
struct Row
{
    int address;
    Bytes data;
};

// A small program: three full rows, one short row, and one row placed below
// the others in the file (rows keep their file order).
const std::vector<Row> program = {
    { 0x1100, { 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10 } },
    { 0x1110, { 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F, 0x30 } },
    { 0x1180, { 0xDE, 0xAD, 0xBE, 0xEF, 0x00 } },
    { 0x1120, { 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F, 0x50 } },
};

Bytes updateRequest ()
{
    return Bytes { 0, 0x0B, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
}

Bytes erase (int minAddress, int maxAddress)
{
    Bytes p (27, 0);
    p[1] = 0x0B;
    p[3] = 0x80;
    // Size in 64-byte blocks, masked to one byte: for 0x1100 to 0x1180 it is (0x80 + 16) / 64 + 1
    // = 3, so 192 bytes from 0x1100 are erased. The start address follows, low byte in 7 and high
    // byte in 8.
    p[5] = (unsigned char)(((maxAddress - minAddress + 16) / 64 + 1) & 0xFF);
    p[7] = (unsigned char)(minAddress & 0xFF);
    p[8] = (unsigned char)(minAddress >> 8);
    return p;
}

Bytes rowPacket (const Row& row, int k, int sumAdjust = 0)
{
    Bytes p (27, 0);
    p[1] = 0x0C;
    // Byte 2 is the row index and byte 3 is 0x80 plus it; byte 5 is the data length, 5 for the
    // short row.
    p[2] = (unsigned char)(k & 0xFF);
    p[3] = (unsigned char)((0x80 + k) & 0xFF);
    p[5] = (unsigned char)row.data.size ();
    p[7] = (unsigned char)(row.address & 0xFF);
    p[8] = (unsigned char)(row.address >> 8);
    // The checksum in byte 26 is the low byte of the data sum. sumAdjust shifts it off: program[0]
    // sums to 136 (0x88), so an adjustment of 1 sends 0x89.
    int sum = sumAdjust;
    for (std::size_t i = 0; i < row.data.size (); ++i)
    {
        p[10 + i] = row.data[i];
        sum += row.data[i];
    }
    p[26] = (unsigned char)(sum & 0xFF);
    return p;
}

Bytes finish ()
{
    Bytes p (27, 0);
    p[1] = 0x0E;
    return p;
}

// Waits until the rack enumerates with this product id (20 s at most, far
// beyond any healthy run); returns its path.
std::string waitForProductId (int productId)
{
    for (int i = 0; i < 4000; ++i)
    {
        // Vendor 0x04D8 with product 0 lists every product of that vendor. If several devices
        // match, the last one wins. The path is copied before the list is freed.
        auto* list = hid_enumerate (0x04D8, 0);
        std::string path;
        for (auto* d = list; d != nullptr; d = d->next)
            if (d->product_id == productId)
                path = d->path;
        hid_free_enumeration (list);
        if (!path.empty ())
            return path;
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }
    return {};
}

vrack::Flash expectedFlash (int minAddress, int maxAddress, const std::vector<Row>& rows)
{
    auto f = vrack::factoryFlash ();
    // Same block formula as erase: erased bytes become 0xFF, stopping at 0x10000. Rows are then
    // written in file order, so a later row overwrites an earlier one where they overlap.
    const int blocks = ((maxAddress - minAddress + 16) / 64 + 1) & 0xFF;
    for (int a = minAddress; a < minAddress + 64 * blocks && a < 0x10000; ++a)
        f[(std::size_t)a] = 0xFF;
    for (const auto& r : rows)
        for (std::size_t i = 0; i < r.data.size (); ++i)
            f[(std::size_t)r.address + i] = r.data[i];
    return f;
}

} // namespace

class FirmwareModeTest : public VrackTest
{
protected:
    // Puts a Tosk into update mode as the firmware update does; returns the
    // path it came back on.
    std::string enterUpdateMode (vrack::Rack& rack)
    {
        Host normal (rack.path ());
        // The request goes through the normal handle; afterwards the rack has re-enumerated, so a
        // send on the old handle returns -1 and the new path is awaited with product id 0, or
        // empty after the timeout.
        EXPECT_EQ (normal.sendRaw (updateRequest ()), 27);
        EXPECT_EQ (normal.send ({ 0x05, 1 }), -1) << "the rack has left: the old handle fails";
        return waitForProductId (0);
    }
};

// A full update on a Tosk: erase, then one acknowledgement per row and no second one, then finish,
// after which the rack is listed again on its old path with product id 4.
TEST_F (FirmwareModeTest, UpdateRequestReEnumeratesWithProductIdZeroAndFlashWritesTheRows)
{
    auto rack = vrack::addRack ({ UnitType::Tosk });
    const auto path = enterUpdateMode (rack);
    ASSERT_FALSE (path.empty ());
    EXPECT_NE (path, "vrack:0") << "a re-enumerated device has a path of its own";
    EXPECT_EQ (rack.productId (), 0);
    EXPECT_EQ (rack.firmware ().updateRequests, 1);

    Host dfu (path);
    ASSERT_TRUE (dfu.isOpen ());
    ASSERT_EQ (dfu.sendRaw (erase (0x1100, 0x1180)), 27);
    EXPECT_FALSE (dfu.read (500).empty ()) << "the erase is acknowledged";
    int acks = 0;
    for (std::size_t k = 0; k < program.size (); ++k)
    {
        ASSERT_EQ (dfu.sendRaw (rowPacket (program[k], (int)k)), 27);
        const auto ack = dfu.read (500);
        acks += ack.empty () ? 0 : 1;
        EXPECT_TRUE (dfu.read (0).empty ()) << "one acknowledgement per row";
    }
    EXPECT_EQ (acks, (int)program.size ());
    EXPECT_EQ (rack.flash (), expectedFlash (0x1100, 0x1180, program));
    EXPECT_EQ (rack.firmware ().rowsWritten, (int)program.size ());
    EXPECT_EQ (rack.firmware ().erases, 1);

    ASSERT_EQ (dfu.sendRaw (finish ()), 27);
    EXPECT_EQ (rack.firmware ().finishes, 1);
    EXPECT_EQ (waitForProductId (4), "vrack:0") << "back with its own product id after the update";
}

// Without an erase, the rows cannot turn the old flash into the expected image, because that image
// has the erased range at 0xFF.
TEST_F (FirmwareModeTest, RowsWithoutEraseDoNotProgramTheOldFirmwareAway)
{
    auto rack = vrack::addRack ({ UnitType::Pilo });
    Host dfu (enterUpdateMode (rack));
    for (std::size_t k = 0; k < program.size (); ++k)
    {
        dfu.sendRaw (rowPacket (program[k], (int)k));
        dfu.read (500);
    }
    EXPECT_NE (rack.flash (), expectedFlash (0x1100, 0x1180, program));
}

TEST_F (FirmwareModeTest, RackStopsAcknowledgingAfterRowK)
{
    vrack::RackSpec spec (UnitType::Zund);
    // Only the first two rows are acknowledged and written; rows 3 and 4 get no reply within 100
    // ms.
    spec.faults.ackRowsThenStop = 2;
    auto rack = vrack::addRack (spec);
    Host dfu (enterUpdateMode (rack));
    dfu.sendRaw (erase (0x1100, 0x1180));
    dfu.read (500);
    std::vector<bool> answered;
    for (std::size_t k = 0; k < program.size (); ++k)
    {
        dfu.sendRaw (rowPacket (program[k], (int)k));
        answered.push_back (!dfu.read (100).empty ());
    }
    EXPECT_EQ (answered, (std::vector<bool> { true, true, false, false }));
    EXPECT_EQ (rack.firmware ().rowsWritten, 2);
}

TEST_F (FirmwareModeTest, RowsWithABadSumOrBelowTheBootBlockAreRefused)
{
    auto rack = vrack::addRack ({ UnitType::Mavn });
    Host dfu (enterUpdateMode (rack));
    dfu.sendRaw (erase (0x1100, 0x1180));
    dfu.read (500);
    const struct
    {
        Row row;
        int sumAdjust;
    } bad[] = { { program[0], 1 }, { { 0x10F0, { 1, 2, 3 } }, 0 } };
    for (const auto& b : bad)
    {
        dfu.sendRaw (rowPacket (b.row, 0, b.sumAdjust));
        const auto ack = dfu.read (500);
        ASSERT_GE (ack.size (), 2u);
        EXPECT_EQ (ack[1], 1) << "acknowledged as refused";
    }
    EXPECT_EQ (rack.firmware ().rowsRefused, 2);
    EXPECT_EQ (rack.firmware ().rowsWritten, 0);
    EXPECT_EQ (rack.flash (), expectedFlash (0x1100, 0x1180, {}));
}

TEST_F (FirmwareModeTest, RackThatStaysOutOfUpdateModeComesBackWithItsProductId)
{
    vrack::RackSpec spec (UnitType::Drov);
    // The rack takes the request but comes back with product id 2 on its old path instead of id 0.
    spec.faults.stayOutOfUpdateMode = true;
    auto rack = vrack::addRack (spec);
    Host normal (rack.path ());
    normal.sendRaw (updateRequest ());
    EXPECT_EQ (waitForProductId (2), "vrack:0");
    EXPECT_EQ (rack.productId (), 2);
    EXPECT_EQ (rack.firmware ().updateRequests, 1);
}

TEST_F (FirmwareModeTest, NormalCommandsAreIgnoredInUpdateMode)
{
    auto rack = vrack::addRack ({ UnitType::Tosk });
    Host dfu (enterUpdateMode (rack));
    // In update mode, ordinary commands 0x05 and 0x07 get no reply and do not start streaming.
    dfu.send ({ 0x05, 1 });
    dfu.send ({ 0x07, 2 });
    EXPECT_TRUE (dfu.read (50).empty ());
    EXPECT_FALSE (rack.streaming ());
}
