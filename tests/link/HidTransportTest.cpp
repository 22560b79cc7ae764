// Enumeration, connection slots and raw report I/O against virtual racks.

#include "RackFixture.h"
#include "link/Protocol.h"

#include <cstdlib>
#include <hidapi/hidapi.h>
#include <memory>

using vrack::UnitType;

using HidEnumeration = RackTest;
using HidSlots = RackTest;
using HidDeviceIO = RackTest;

TEST_F (HidEnumeration, EmptySetGivesEmptyList) { EXPECT_TRUE (hid::getAllDevicesAvailable ().isEmpty ()); }

TEST_F (HidEnumeration, ListsRacksAndOtherDevicesInOrder)
{
    vrack::RackSpec setup;
    setup.type = UnitType::Mavn;
    setup.serial = "M-0042";
    setup.product = "Mavn rack";
    auto mavn = vrack::addRack (setup);
    vrack::OtherDevice keyboard;
    vrack::addDevice (keyboard);
    auto zund = addRack (UnitType::Zund);

    const auto devices = hid::getAllDevicesAvailable ();
    ASSERT_EQ (devices.size (), 3);

    EXPECT_EQ (devices[0].path, juce::String (mavn.path ()));
    EXPECT_EQ (devices[0].vendorId, protocol::rackVendorId);
    EXPECT_EQ (devices[0].productId, protocol::unitMavn);
    EXPECT_EQ (devices[0].serialNumber, "M-0042");
    EXPECT_EQ (devices[0].manufacturer, "Vorl");
    EXPECT_EQ (devices[0].product, "Mavn rack");
    EXPECT_TRUE (protocol::isRack (devices[0]));

    EXPECT_EQ (devices[1].vendorId, keyboard.vendorId);
    EXPECT_EQ (devices[1].productId, keyboard.productId);
    EXPECT_EQ (devices[1].product, "USB Keyboard");
    EXPECT_EQ (devices[1].usagePage, 1);
    EXPECT_EQ (devices[1].usage, 6);
    EXPECT_FALSE (protocol::isRack (devices[1]));

    EXPECT_EQ (devices[2].path, juce::String (zund.path ()));
    EXPECT_EQ (devices[2].productId, protocol::unitZund);
}

// The slots live for the whole process, so the check of a never-used slot runs
// in a fresh child process.
TEST (HidSlotsFresh, UnusedSlotIsClosedAndEmpty)
{
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    EXPECT_EXIT (
        {
            bool fresh = true;
            for (auto slot : allSlots)
            {
                const auto io = hid::getConnectedDevice (slot);
                fresh = fresh && io.device == nullptr && io.info == hid::DeviceInfo () && !hid::connectionStatus (slot);
            }
            std::exit (fresh ? 0 : 1);
        },
        ::testing::ExitedWithCode (0), "");
}

TEST_F (HidSlots, OpenCloseAndFailedOpenKeepTheStoredRecord)
{
    auto rack = addRack (UnitType::Tosk);
    const auto info = infoOf (rack);

    auto io = hid::changeConnection (true, info, false);
    ASSERT_NE (io.device, nullptr);
    EXPECT_EQ (io.info, info);
    EXPECT_TRUE (hid::connectionStatus ());
    EXPECT_TRUE (rack.open ());

    // Closing keeps the record of the device last opened.
    io = hid::changeConnection (false, hid::DeviceInfo (), false);
    EXPECT_EQ (io.device, nullptr);
    EXPECT_EQ (io.info, info);
    EXPECT_FALSE (hid::connectionStatus ());
    EXPECT_FALSE (rack.open ());

    // Closing a closed slot changes nothing.
    io = hid::changeConnection (false, hid::DeviceInfo (), false);
    EXPECT_EQ (io.device, nullptr);
    EXPECT_EQ (io.info, info);

    // A path that does not exist opens nothing and leaves the record.
    hid::DeviceInfo bogus;
    bogus.path = "/dev/hidraw-none";
    io = hid::changeConnection (true, bogus, false);
    EXPECT_EQ (io.device, nullptr);
    EXPECT_EQ (io.info, info);
    EXPECT_FALSE (hid::connectionStatus ());

    // So does an empty record.
    io = hid::changeConnection (true, hid::DeviceInfo (), false);
    EXPECT_EQ (io.device, nullptr);
    EXPECT_FALSE (hid::connectionStatus ());

    // A query reports without changing anything.
    hid::changeConnection (true, info, false);
    const auto query = hid::changeConnection (false, bogus, true);
    EXPECT_NE (query.device, nullptr);
    EXPECT_TRUE (hid::connectionStatus ());
    EXPECT_EQ (query.device, hid::getConnectedDevice ().device);
}

TEST_F (HidSlots, EachSlotHasItsOwnFunctions)
{
    struct Case
    {
        hid::Slot slot;
        hid::DeviceIO (*change) (bool, const hid::DeviceInfo&, bool);
        hid::DeviceIO (*query) ();
        bool (*status) (bool, bool);
    };
    const Case cases[] = {
        { hid::Slot::defaultSlot, hid::changeConnection, hid::getConnectedDevice, hid::connectionStatus },
        { hid::Slot::zundPrimary, hid::changeConnectionZundM, hid::getConnectedDeviceZundM,
          hid::connectionStatusZundM },
        { hid::Slot::zundSecondary, hid::changeConnectionZundS, hid::getConnectedDeviceZundS,
          hid::connectionStatusZundS },
        { hid::Slot::mavnPrimary, hid::changeConnectionMavnM, hid::getConnectedDeviceMavnM,
          hid::connectionStatusMavnM },
        { hid::Slot::mavnSecondary, hid::changeConnectionMavnS, hid::getConnectedDeviceMavnS,
          hid::connectionStatusMavnS },
    };

    std::vector<vrack::Rack> racks;
    for (int i = 0; i < 5; ++i)
        racks.push_back (addRack (UnitType::Pilo));

    for (size_t i = 0; i < std::size (cases); ++i)
    {
        const auto& c = cases[i];
        const auto info = infoOf (racks[i]);
        const auto io = c.change (true, info, false);
        ASSERT_NE (io.device, nullptr) << "slot " << i;
        EXPECT_TRUE (c.status (false, false));
        EXPECT_EQ (c.query ().device, io.device);
        EXPECT_EQ (hid::getConnectedDevice (c.slot).info, info);
    }
    for (const auto& rack : racks)
        EXPECT_TRUE (rack.open ());

    hid::disconnect ();
    EXPECT_FALSE (racks[0].open ());
    EXPECT_FALSE (hid::connectionStatus ());
    EXPECT_TRUE (hid::connectionStatusZundM ());
}

TEST_F (HidSlots, ARackOpensOnOneSlotOnly)
{
    auto rack = addRack (UnitType::Zund);
    const auto info = infoOf (rack);

    ASSERT_NE (hid::changeConnectionZundM (true, info, false).device, nullptr);
    auto second = hid::changeConnection (true, info, false);
    EXPECT_EQ (second.device, nullptr);
    EXPECT_FALSE (hid::connectionStatus ());
    EXPECT_TRUE (hid::connectionStatusZundM ());

    // Once the first slot lets go, the other can have it.
    hid::changeConnectionZundM (false, hid::DeviceInfo (), false);
    EXPECT_NE (hid::changeConnection (true, info, false).device, nullptr);
}

TEST_F (HidSlots, OpeningAnOpenSlotClosesTheOldDeviceFirst)
{
    auto first = addRack (UnitType::Tosk);
    auto second = addRack (UnitType::Pilo);

    hid::changeConnection (true, infoOf (first), false);
    ASSERT_TRUE (first.open ());

    const auto io = hid::changeConnection (true, infoOf (second), false);
    EXPECT_NE (io.device, nullptr);
    EXPECT_FALSE (first.open ()) << "the old handle must not be left open";
    EXPECT_TRUE (second.open ());

    // Reopening the same device on its own slot works too.
    EXPECT_NE (hid::changeConnection (true, infoOf (second), false).device, nullptr);
    EXPECT_TRUE (second.open ());

    // A failed open still closes what the slot held.
    hid::changeConnection (true, hid::DeviceInfo (), false);
    EXPECT_FALSE (second.open ());
}

// A lease shares the slot's handle: the device stays open, and usable, until
// the last of the slot and the leases lets go, whichever that is.
TEST_F (HidSlots, ALeaseKeepsTheDeviceOpenUntilTheLastHolderLetsGo)
{
    auto rack = addRack (UnitType::Tosk);
    auto other = addRack (UnitType::Pilo);
    hid::changeConnection (true, infoOf (rack), false);

    auto lease = std::make_unique<hid::DeviceLease> (hid::Slot::defaultSlot);
    ASSERT_TRUE (lease->isOpen ());
    EXPECT_EQ (lease->device ().info, infoOf (rack));

    // The slot moves on to another rack: the leased device stays open.
    hid::changeConnection (true, infoOf (other), false);
    EXPECT_TRUE (other.open ());
    EXPECT_TRUE (rack.open ()) << "a slot call closed a leased device";
    unsigned char packet[15] = { 0, protocol::cmdStreamStop, 7 };
    size_t count = 0;
    EXPECT_EQ (lease->device ().write (packet, sizeof (packet), true, &count), "");
    ASSERT_EQ (rack.receivedBytes ().size (), 1u);
    EXPECT_EQ (rack.receivedBytes ()[0][2], 7);

    // Still exclusive while leased: no slot opens it a second time.
    EXPECT_EQ (hid::changeConnectionZundM (true, infoOf (rack), false).device, nullptr);

    lease.reset ();
    EXPECT_FALSE (rack.open ()) << "the last holder closes the device";
    EXPECT_TRUE (other.open ());

    // The other order: the lease outlives nothing when the slot closes last.
    hid::DeviceLease second (hid::Slot::defaultSlot);
    EXPECT_TRUE (second.isOpen ());
    second.release ();
    EXPECT_TRUE (other.open ());
    hid::disconnect ();
    EXPECT_FALSE (other.open ());

    // A closed slot gives an empty lease.
    EXPECT_FALSE (hid::DeviceLease (hid::Slot::mavnPrimary).isOpen ());
}

TEST_F (HidDeviceIO, WriteSendsTheReportAsCounted)
{
    auto rack = addRack (UnitType::Tosk);
    const auto io = hid::changeConnection (true, infoOf (rack), false);

    unsigned char packet[15] = { 0, protocol::cmdStreamStop, 7, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 };
    size_t written = 0;
    EXPECT_EQ (io.write (packet, sizeof (packet), hid::writeBlocking (), &written), "");
    EXPECT_EQ (written, 15u);

    const auto received = rack.receivedBytes ();
    ASSERT_EQ (received.size (), 1u);
    EXPECT_EQ (received[0], std::vector<std::uint8_t> (packet, packet + 15));
}

TEST_F (HidDeviceIO, ReadsReportAndTimesOut)
{
    auto rack = addRack (UnitType::Tosk, true, "Vox");
    const auto io = hid::changeConnection (true, infoOf (rack), false);

    unsigned char buffer[64] = {};
    size_t count = 99;
    EXPECT_EQ (io.readTimeout (buffer, 62, 100, &count), "no bytes read");
    EXPECT_EQ (count, 0u);

    unsigned char identify[15] = { 0, protocol::cmdIdentify, 1 };
    io.write (identify, sizeof (identify), true);
    EXPECT_EQ (io.readTimeout (buffer, 62, 100, &count), "");
    EXPECT_EQ (count, 62u);
    EXPECT_EQ (buffer[0], protocol::rptIdentify);
    EXPECT_EQ (protocol::parseIdentifyReply (buffer, (int)count, protocol::unitTosk).name, "Vox");

    // At most `length` bytes are copied.
    io.write (identify, sizeof (identify), true);
    unsigned char small[8] = {};
    EXPECT_EQ (io.readTimeout (small, sizeof (small), 100, &count), "");
    EXPECT_EQ (count, 8u);
}

TEST_F (HidDeviceIO, PlainReadIsBoundedEvenInBlockingMode)
{
    vrack::Options options;
    options.blockingReadLimitMs = -1; // the virtual rack would wait for ever
    vrack::setOptions (options);
    auto rack = addRack (UnitType::Pilo);
    rack.setFaults (
        []
        {
            vrack::Faults f;
            f.silent = true;
            return f;
        }());
    const auto io = hid::changeConnection (true, infoOf (rack), false);
    ASSERT_EQ (hid_set_nonblocking (io.device, 0), 0);

    unsigned char buffer[8] = {};
    size_t count = 99;
    EXPECT_EQ (io.read (buffer, 5, &count), "no bytes read");
    EXPECT_EQ (count, 0u);
}

TEST_F (HidDeviceIO, RemovedDeviceFailsAtOnce)
{
    auto rack = addRack (UnitType::Drov);
    const auto io = hid::changeConnection (true, infoOf (rack), false);
    rack.unplug ();

    unsigned char buffer[64] = {};
    size_t count = 0;
    // The library's own text for the failure, not a made-up one.
    EXPECT_EQ (io.readTimeout (buffer, 62, 100, &count), "Device disconnected");
    EXPECT_EQ (count, (size_t)-1);
    EXPECT_TRUE (hid::isRemoved (io.device));

    // Back on the bus: the old handle stays removed and writes never reach it;
    // each failure repeats the text of the one that removed it.
    rack.replug ();
    rack.clearReceived ();
    unsigned char packet[15] = { 0, protocol::cmdStreamStart, 1 };
    EXPECT_EQ (io.write (packet, sizeof (packet), true, &count), "Device disconnected");
    EXPECT_EQ (count, (size_t)-1);
    EXPECT_EQ (io.read (buffer, 62, &count), "Device disconnected");
    EXPECT_TRUE (rack.receivedBytes ().empty ());
}

TEST_F (HidDeviceIO, NoDeviceGivesUnknownError)
{
    const hid::DeviceIO io;
    unsigned char packet[15] = {};
    size_t count = 0;
    EXPECT_EQ (io.write (packet, sizeof (packet), true, &count), "Unknown Error");
    EXPECT_EQ (count, (size_t)-1);
    EXPECT_EQ (io.readTimeout (packet, sizeof (packet), 10, &count), "Unknown Error");
    EXPECT_EQ (io.read (packet, sizeof (packet), &count), "Unknown Error");
    EXPECT_EQ (count, (size_t)-1);
}
