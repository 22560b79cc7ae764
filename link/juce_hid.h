#pragma once

// The application's only door to USB HID: enumeration, the five connection
// slots and the raw report I/O of an open device. Built on hidapi's C API
// (hidraw on Linux). Nothing here knows about racks or packets; see
// link/Protocol.h for those.

#include <cstddef>
#include <juce_core/juce_core.h>

struct hid_device_info;
struct hid_device_;
typedef struct hid_device_ hid_device;

namespace hid
{

// One enumerated HID device, copied by value. A rack is addressed by `path`.
// A default-constructed record (texts empty, numbers 0) stands for "no device".
struct DeviceInfo
{
    DeviceInfo () = default;
    explicit DeviceInfo (const hid_device_info& info);

    juce::String path;
    juce::uint16 vendorId = 0;
    juce::uint16 productId = 0;
    juce::String serialNumber;
    juce::uint16 releaseNumber = 0;
    juce::String manufacturer;
    juce::String product;
    juce::uint16 usagePage = 0;
    juce::uint16 usage = 0;
    int interfaceNumber = 0;

    bool operator== (const DeviceInfo& other) const noexcept;
    bool operator!= (const DeviceInfo& other) const noexcept { return !operator== (other); }
};

// The assignable form of the record: a slot's stored record.
using MutableDeviceInfo = DeviceInfo;

// The error texts of the report operations.
inline constexpr const char* noBytesWrittenText = "no bytes written";
inline constexpr const char* noBytesReadText = "no bytes read";
inline constexpr const char* unknownErrorText = "Unknown Error";

// Longest wait of DeviceIO::read. The library's plain read would wait without
// limit in blocking mode; a rack that has gone silent must not hang its caller.
inline constexpr int readLimitMs = 1000;

// What the slot functions return: the slot's open handle (null when it holds
// none) and a copy of its stored record. Destroying it leaves the handle open:
// the handle belongs to the slot.
struct DeviceIO
{
    hid_device* device = nullptr;
    DeviceInfo info;

    // Sends one output report. data[0] is the report id and `length` counts
    // it; a report id of 0 is not transmitted. On success *bytesWritten is
    // `length` and the text is empty; 0 gives "no bytes written"; a refused
    // report or a removed device give -1 (all ones) and the library's text for
    // the failure (for a removed device, that of the failure that removed it);
    // no device gives -1 and "Unknown Error". `blocking` is accepted for every caller's sake; see
    // hid::writeBlocking for the one mode Linux has.
    juce::String write (const unsigned char* data, size_t length, bool blocking, size_t* bytesWritten = nullptr) const;

    // Takes the next input report, waiting at most readLimitMs.
    juce::String read (unsigned char* data, size_t length, size_t* bytesRead = nullptr) const;

    // Takes the next input report, waiting at most `milliseconds`. 0 bytes
    // (nothing arrived in time) gives "no bytes read"; a failed read (device
    // gone) gives -1 and the library's text for the failure, and marks the
    // device removed; no device gives -1 and "Unknown Error".
    juce::String readTimeout (unsigned char* data, size_t length, int milliseconds, size_t* bytesRead = nullptr) const;
};

// Initialises the library (the "HID manager"); safe to call more than once.
// Returns false when the library cannot be initialised.
bool openManager ();

// Shuts the library down if it is open. Close the slots first.
void closeManager ();

bool isManagerOpen ();

// Every HID device attached now, unfiltered, in enumeration order. Opens the
// manager when it is not open yet; an empty list when nothing is attached or
// the library cannot be initialised.
juce::Array<DeviceInfo> getAllDevicesAvailable ();

// The five connection slots.
enum class Slot
{
    defaultSlot,
    zundPrimary,
    zundSecondary,
    mavnPrimary,
    mavnSecondary
};

// Opens (connect true), closes (connect false) or only reports (queryOnly
// true) a slot. Opening clears the slot's connected flag, closes a handle the
// slot still holds, then opens `info.path`; on success the record is stored and
// the flag set. A failed open leaves the slot closed and its stored record as
// it was. Closing leaves the stored record too. The result carries the slot's
// handle and record as they are after the call.
DeviceIO changeConnection (Slot slot, bool connect, const DeviceInfo& info, bool queryOnly);

DeviceIO changeConnection (bool connect, const DeviceInfo& info, bool queryOnly);
DeviceIO changeConnectionZundM (bool connect, const DeviceInfo& info, bool queryOnly);
DeviceIO changeConnectionZundS (bool connect, const DeviceInfo& info, bool queryOnly);
DeviceIO changeConnectionMavnM (bool connect, const DeviceInfo& info, bool queryOnly);
DeviceIO changeConnectionMavnS (bool connect, const DeviceInfo& info, bool queryOnly);

// The slot's present handle and record, unchanged.
DeviceIO getConnectedDevice (Slot slot);

DeviceIO getConnectedDevice ();
DeviceIO getConnectedDeviceZundM ();
DeviceIO getConnectedDeviceZundS ();
DeviceIO getConnectedDeviceMavnM ();
DeviceIO getConnectedDeviceMavnS ();

// A share in the handle a slot holds now. While a lease lives the device stays
// open, even when its slot is closed or opened on another device meanwhile;
// the last of the slot and its leases to let go closes it. A reader thread
// reads and writes through a lease, so no slot call can close the device under
// a read in progress. Take and drop leases on one thread; use device () from
// any thread while the lease lives.
class DeviceLease
{
public:
    DeviceLease () = default;
    explicit DeviceLease (Slot slot);
    ~DeviceLease ();

    DeviceLease (DeviceLease&& other) noexcept;
    DeviceLease& operator= (DeviceLease&& other) noexcept;
    DeviceLease (const DeviceLease&) = delete;
    DeviceLease& operator= (const DeviceLease&) = delete;

    bool isOpen () const noexcept { return io.device != nullptr; }
    const DeviceIO& device () const noexcept { return io; }

    // Lets go now (the destructor does it otherwise).
    void release ();

private:
    DeviceIO io;
};

// Closes the default slot.
void disconnect ();

// The holder of a slot's connected flag: with `change` true it stores
// `connected` (only the slot functions do that); it returns the flag.
bool connectionStatus (Slot slot, bool change = false, bool connected = false);

bool connectionStatus (bool change = false, bool connected = false);
bool connectionStatusZundM (bool change = false, bool connected = false);
bool connectionStatusZundS (bool change = false, bool connected = false);
bool connectionStatusMavnM (bool change = false, bool connected = false);
bool connectionStatusMavnS (bool change = false, bool connected = false);

// The write mode every caller passes to DeviceIO::write. Linux has one: hidraw's
// write() returns once the kernel has handed the report to the device (a USB
// interrupt or control transfer that the USB core bounds with its own
// timeout), so every write is synchronous and this is always true.
bool writeBlocking ();

// True when the device behind `device` has failed a read since it was opened
// (hidraw reports an unplugged device that way). Writes to such a device fail
// at once without reaching the library.
bool isRemoved (hid_device* device);

} // namespace hid
