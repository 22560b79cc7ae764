#include "link/juce_hid.h"

#include <array>
#include <atomic>
#include <hidapi/hidapi.h>
#include <map>
#include <mutex>
#include <string>

namespace hid
{

namespace
{

// hidraw lets any number of clients open one device node, while every caller
// here counts on an open rack being ours alone. So the layer keeps its own
// table of open handles: one open per path, the "removed" mark that a failed
// read leaves on a handle (with the library's text for that failure), and how
// many holders (its slot, the leases) keep it open. The table and the five
// slots share one lock, which is never held while a report is written or read.
struct OpenHandle
{
    std::string path;
    bool removed = false;
    juce::String failure;
    int holders = 1;
};

struct SlotState
{
    MutableDeviceInfo stored;
    hid_device* handle = nullptr;
    bool connected = false;
};

struct Registry
{
    std::mutex lock;
    std::map<hid_device*, OpenHandle> handles;
    std::array<SlotState, 5> slots;
};

Registry& registry ()
{
    static Registry r;
    return r;
}

std::atomic<bool> managerOpen { false };

SlotState& slotState (Registry& r, Slot slot) { return r.slots[(size_t)slot]; }

// Paths are kept one byte per character, so that any byte sequence survives
// the round trip through the framework's text.
juce::String pathFromBytes (const char* bytes)
{
    juce::String s;
    if (bytes != nullptr)
        for (auto* p = reinterpret_cast<const unsigned char*> (bytes); *p != 0; ++p)
            s += juce::String::charToString ((juce::juce_wchar)*p);
    return s;
}

std::string bytesFromPath (const juce::String& path)
{
    std::string s;
    for (auto c : path)
        s.push_back ((char)(unsigned char)(c <= 0xFF ? c : '?'));
    return s;
}

juce::String textFromWide (const wchar_t* text) { return text != nullptr ? juce::String (text) : juce::String (); }

// Opens `path` unless it is empty or already open through this layer.
// Called with the registry lock held.
hid_device* openExclusive (Registry& r, const juce::String& path)
{
    if (path.isEmpty ())
        return nullptr;

    const auto bytes = bytesFromPath (path);
    for (const auto& entry : r.handles)
        if (entry.second.path == bytes)
            return nullptr;

    if (!openManager ())
        return nullptr;

    auto* device = hid_open_path (bytes.c_str ());
    if (device != nullptr)
        r.handles[device].path = bytes;
    return device;
}

// Drops one holder of `device`; the last one closes it. Called with the
// registry lock held.
void releaseHandle (Registry& r, hid_device* device)
{
    if (device == nullptr)
        return;
    auto it = r.handles.find (device);
    if (it == r.handles.end () || --it->second.holders > 0)
        return;
    r.handles.erase (it);
    hid_close (device);
}

// The library's text for the last failure on `device`. Called on the thread
// that saw the failure, right after it.
juce::String libraryError (hid_device* device)
{
    const wchar_t* text = hid_error (device);
    return text != nullptr ? juce::String (text) : juce::String ();
}

void markRemoved (hid_device* device, const juce::String& failure)
{
    auto& r = registry ();
    const std::lock_guard<std::mutex> guard (r.lock);
    auto it = r.handles.find (device);
    if (it != r.handles.end ())
    {
        it->second.removed = true;
        it->second.failure = failure;
    }
}

// The text a removed handle's failure left, if any.
juce::String removedText (hid_device* device)
{
    auto& r = registry ();
    const std::lock_guard<std::mutex> guard (r.lock);
    auto it = r.handles.find (device);
    return it != r.handles.end () ? it->second.failure : juce::String ();
}

juce::String resultText (size_t count, const char* zeroText, const juce::String& failure = {})
{
    if (count == (size_t)-1)
        return failure.isNotEmpty () ? failure : juce::String (unknownErrorText);
    if (count == 0)
    {
        auto text = juce::translate (zeroText);
        return text.isEmpty () ? juce::String (unknownErrorText) : text;
    }
    return {};
}

juce::String finish (size_t count, const char* zeroText, size_t* out, const juce::String& failure = {})
{
    if (out != nullptr)
        *out = count;
    return resultText (count, zeroText, failure);
}

// A device that failed earlier fails again at once, with the text of its
// first failure; no device at all has none.
juce::String failUnusable (hid_device* device, const char* zeroText, size_t* out)
{
    return finish ((size_t)-1, zeroText, out, device != nullptr ? removedText (device) : juce::String ());
}

} // namespace

// ---- DeviceInfo ---------------------------------------------------------------

DeviceInfo::DeviceInfo (const hid_device_info& info)
    : path (pathFromBytes (info.path))
    , vendorId (info.vendor_id)
    , productId (info.product_id)
    , serialNumber (textFromWide (info.serial_number))
    , releaseNumber (info.release_number)
    , manufacturer (textFromWide (info.manufacturer_string))
    , product (textFromWide (info.product_string))
    , usagePage (info.usage_page)
    , usage (info.usage)
    , interfaceNumber (info.interface_number)
{
}

bool DeviceInfo::operator== (const DeviceInfo& o) const noexcept
{
    return path == o.path && vendorId == o.vendorId && productId == o.productId && serialNumber == o.serialNumber
        && releaseNumber == o.releaseNumber && manufacturer == o.manufacturer && product == o.product
        && usagePage == o.usagePage && usage == o.usage && interfaceNumber == o.interfaceNumber;
}

// ---- Report I/O ------------------------------------------------------------------

juce::String DeviceIO::write (const unsigned char* data, size_t length, bool, size_t* bytesWritten) const
{
    if (device == nullptr || data == nullptr || isRemoved (device))
        return failUnusable (data != nullptr ? device : nullptr, noBytesWrittenText, bytesWritten);
    if (length == 0)
        return finish (0, noBytesWrittenText, bytesWritten);

    // hid_write takes the report id in data[0] and leaves a 0 id off the wire.
    const int result = hid_write (device, data, length);
    if (result < 0)
        return finish ((size_t)-1, noBytesWrittenText, bytesWritten, libraryError (device));
    if (result == 0)
        return finish (0, noBytesWrittenText, bytesWritten);
    return finish (length, noBytesWrittenText, bytesWritten);
}

juce::String DeviceIO::read (unsigned char* data, size_t length, size_t* bytesRead) const
{
    return readTimeout (data, length, readLimitMs, bytesRead);
}

juce::String DeviceIO::readTimeout (unsigned char* data, size_t length, int milliseconds, size_t* bytesRead) const
{
    if (device == nullptr || data == nullptr || isRemoved (device))
        return failUnusable (data != nullptr ? device : nullptr, noBytesReadText, bytesRead);
    if (length == 0)
        return finish (0, noBytesReadText, bytesRead);

    const int result = hid_read_timeout (device, data, length, juce::jmax (0, milliseconds));
    if (result < 0)
    {
        // hidraw fails a read once the device has gone (hang-up on its node).
        const auto failure = libraryError (device);
        markRemoved (device, failure);
        return finish ((size_t)-1, noBytesReadText, bytesRead, failure);
    }
    return finish ((size_t)juce::jmin ((size_t)result, length), noBytesReadText, bytesRead);
}

bool isRemoved (hid_device* device)
{
    auto& r = registry ();
    const std::lock_guard<std::mutex> guard (r.lock);
    auto it = r.handles.find (device);
    return it != r.handles.end () && it->second.removed;
}

bool writeBlocking () { return true; }

// ---- Manager and enumeration ---------------------------------------------------

bool openManager ()
{
    static std::mutex initLock;
    const std::lock_guard<std::mutex> guard (initLock);
    if (!managerOpen.load ())
        managerOpen = (hid_init () == 0);
    return managerOpen.load ();
}

void closeManager ()
{
    if (managerOpen.exchange (false))
        hid_exit ();
}

bool isManagerOpen () { return managerOpen.load (); }

juce::Array<DeviceInfo> getAllDevicesAvailable ()
{
    juce::Array<DeviceInfo> result;
    if (!openManager ())
        return result;

    auto* list = hid_enumerate (0, 0);
    for (auto* d = list; d != nullptr; d = d->next)
        result.add (DeviceInfo (*d));
    hid_free_enumeration (list);
    return result;
}

// ---- Connection slots ----------------------------------------------------------

DeviceIO changeConnection (Slot slot, bool connect, const DeviceInfo& info, bool queryOnly)
{
    auto& r = registry ();
    const std::lock_guard<std::mutex> guard (r.lock);
    auto& s = slotState (r, slot);

    if (!queryOnly)
    {
        s.connected = false;

        // An open slot lets go of its handle before it opens again, so no
        // handle is lost; a lease may keep the device open a little longer.
        releaseHandle (r, s.handle);
        s.handle = nullptr;

        if (connect)
        {
            if (auto* device = openExclusive (r, info.path))
            {
                s.handle = device;
                s.stored = info;
                s.connected = true;
            }
        }
    }

    DeviceIO io;
    io.device = s.handle;
    io.info = s.stored;
    return io;
}

DeviceIO getConnectedDevice (Slot slot) { return changeConnection (slot, false, DeviceInfo (), true); }

// ---- Leases ----------------------------------------------------------------------

DeviceLease::DeviceLease (Slot slot)
{
    auto& r = registry ();
    const std::lock_guard<std::mutex> guard (r.lock);
    const auto& s = slotState (r, slot);
    auto it = r.handles.find (s.handle);
    if (it == r.handles.end ())
        return;
    ++it->second.holders;
    io.device = s.handle;
    io.info = s.stored;
}

DeviceLease::~DeviceLease () { release (); }

DeviceLease::DeviceLease (DeviceLease&& other) noexcept
    : io (std::move (other.io))
{
    other.io.device = nullptr;
}

DeviceLease& DeviceLease::operator= (DeviceLease&& other) noexcept
{
    if (this != &other)
    {
        release ();
        io = std::move (other.io);
        other.io.device = nullptr;
    }
    return *this;
}

void DeviceLease::release ()
{
    if (io.device == nullptr)
        return;
    auto& r = registry ();
    const std::lock_guard<std::mutex> guard (r.lock);
    releaseHandle (r, io.device);
    io.device = nullptr;
}

bool connectionStatus (Slot slot, bool change, bool connected)
{
    auto& r = registry ();
    const std::lock_guard<std::mutex> guard (r.lock);
    auto& s = slotState (r, slot);
    if (change)
        s.connected = connected;
    return s.connected;
}

DeviceIO changeConnection (bool c, const DeviceInfo& i, bool q)
{
    return changeConnection (Slot::defaultSlot, c, i, q);
}
DeviceIO changeConnectionZundM (bool c, const DeviceInfo& i, bool q)
{
    return changeConnection (Slot::zundPrimary, c, i, q);
}
DeviceIO changeConnectionZundS (bool c, const DeviceInfo& i, bool q)
{
    return changeConnection (Slot::zundSecondary, c, i, q);
}
DeviceIO changeConnectionMavnM (bool c, const DeviceInfo& i, bool q)
{
    return changeConnection (Slot::mavnPrimary, c, i, q);
}
DeviceIO changeConnectionMavnS (bool c, const DeviceInfo& i, bool q)
{
    return changeConnection (Slot::mavnSecondary, c, i, q);
}

DeviceIO getConnectedDevice () { return getConnectedDevice (Slot::defaultSlot); }
DeviceIO getConnectedDeviceZundM () { return getConnectedDevice (Slot::zundPrimary); }
DeviceIO getConnectedDeviceZundS () { return getConnectedDevice (Slot::zundSecondary); }
DeviceIO getConnectedDeviceMavnM () { return getConnectedDevice (Slot::mavnPrimary); }
DeviceIO getConnectedDeviceMavnS () { return getConnectedDevice (Slot::mavnSecondary); }

void disconnect () { changeConnection (Slot::defaultSlot, false, DeviceInfo (), false); }

bool connectionStatus (bool ch, bool c) { return connectionStatus (Slot::defaultSlot, ch, c); }
bool connectionStatusZundM (bool ch, bool c) { return connectionStatus (Slot::zundPrimary, ch, c); }
bool connectionStatusZundS (bool ch, bool c) { return connectionStatus (Slot::zundSecondary, ch, c); }
bool connectionStatusMavnM (bool ch, bool c) { return connectionStatus (Slot::mavnPrimary, ch, c); }
bool connectionStatusMavnS (bool ch, bool c) { return connectionStatus (Slot::mavnSecondary, ch, c); }

} // namespace hid
