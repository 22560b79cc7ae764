// hidapi's C API over the virtual racks. Every function of <hidapi/hidapi.h>
// is defined here with its exact signature; those a rack does not support
// (feature reports, indexed strings) fail as hidapi does for such a device.

#include "virtualracks/RackSet.h"

#pragma GCC visibility push(default)
#include <hidapi/hidapi.h>
#pragma GCC visibility pop

#include <cstdlib>
#include <cstring>
#include <cwchar>

using namespace vrack;
using namespace vrack::detail;

// A handle names a device by its index in the set, plus the set epoch and the device generation
// current at open. live compares all three, so a handle outlives neither a reset of the set nor an
// unplug or restart of its device.
struct hid_device_
{
    int deviceIndex = -1;
    std::uint64_t epoch = 0;
    int generation = 0;
    bool nonblocking = false;
    // The last error on this handle, which hid_error returns. Every successful call clears it.
    std::wstring error;
    // Built on the first hid_get_device_info call and kept until hid_close frees it.
    hid_device_info* info = nullptr;
};

namespace
{

std::wstring widen (const std::string& s)
{
    // Maps each byte to the wide character with the same value, so multi-byte UTF-8 text is not
    // decoded.
    std::wstring w;
    for (unsigned char c : s)
        w += (wchar_t)c;
    return w;
}

wchar_t* wideCopy (const std::string& s)
{
    const auto w = widen (s);
    // calloc leaves the last element zero, which terminates the string. The result is null when
    // allocation fails, and it is freed with free by freeInfo.
    auto* p = (wchar_t*)std::calloc (w.size () + 1, sizeof (wchar_t));
    if (p != nullptr)
        std::wmemcpy (p, w.c_str (), w.size ());
    return p;
}

// The error of the last failed open or enumeration, per thread, so that
// hid_error (NULL) never reads what another thread is writing.
std::wstring& globalError ()
{
    static thread_local std::wstring e;
    return e;
}

// Builds a one-node hid_device_info from the device's current view. In update mode this means the
// "/dfu" path, product id 0 for racks and the " Update" product name. Every string is
// heap-allocated with the C allocator so that freeInfo can release it.
hid_device_info* makeInfo (const Device& d)
{
    auto* i = (hid_device_info*)std::calloc (1, sizeof (hid_device_info));
    if (i == nullptr)
        return nullptr;
    i->path = strdup (d.currentPath ().c_str ());
    i->vendor_id = d.vendorId;
    i->product_id = d.currentProductId ();
    i->serial_number = wideCopy (d.serial);
    // Example: a rack on firmware 3 reports release 0x0103. A device that is not a rack always
    // reports 0x0100.
    i->release_number = (unsigned short)(d.isRack ? 0x0100 + d.firmwareVersion : 0x0100);
    i->manufacturer_string = wideCopy (d.manufacturer);
    i->product_string = wideCopy (d.currentProduct ());
    i->usage_page = d.usagePage;
    i->usage = d.usage;
    i->interface_number = 0;
    i->next = nullptr;
    i->bus_type = HID_API_BUS_USB;
    return i;
}

void freeInfo (hid_device_info* i)
{
    // Frees every node of the chain, following next. Each string field may be null, and free
    // accepts null.
    while (i != nullptr)
    {
        auto* next = i->next;
        std::free (i->path);
        std::free (i->serial_number);
        std::free (i->manufacturer_string);
        std::free (i->product_string);
        std::free (i);
        i = next;
    }
}

// The device a handle refers to, or null when it has gone away since the
// handle was opened (unplugged, restarted, or the set was replaced).
Device* live (hid_device* dev)
{
    auto& s = set ();
    // Callers hold the set lock. The epoch and index checks come before the devices vector is
    // indexed.
    if (dev == nullptr || dev->epoch != s.epoch || dev->deviceIndex < 0 || dev->deviceIndex >= (int)s.devices.size ())
        return nullptr;
    auto* d = s.devices[(std::size_t)dev->deviceIndex].get ();
    // Applies anything that has fallen due first (a scheduled return, knob motions, streamed
    // states), so that the checks below see the present state.
    advance (*d, Clock::now ());
    if (!d->present || d->generation != dev->generation)
        return nullptr;
    // Any call through a live handle ends the "reply just taken" mark that readReport sets.
    // repliesCollected therefore treats a reply as handled only once the reader has come back
    // after taking it.
    d->replyTaken = false;
    return d;
}

void advanceAll (Clock::time_point now)
{
    for (auto& d : set ().devices)
        advance (*d, now);
}

// Caller holds the set lock. Only one handle can be open on a device at a time. Reports queued
// before the open are dropped, so a new reader never sees stale data.
hid_device* openDevice (std::size_t index)
{
    auto& s = set ();
    auto& d = *s.devices[index];
    if (d.opened)
    {
        globalError () = L"Device is already open (exclusive access)";
        return nullptr;
    }
    d.opened = true;
    d.queue.clear ();
    d.replyTaken = false;
    auto* h = new hid_device_;
    h->deviceIndex = (int)index;
    h->epoch = s.epoch;
    h->generation = d.generation;
    globalError ().clear ();
    return h;
}

// milliseconds == 0 polls once; a positive value waits at most that long; a negative value waits
// until a report arrives or the device goes away. Returns the byte count, 0 on timeout and -1 once
// the device is gone.
int readReport (hid_device* dev, unsigned char* data, size_t length, int milliseconds)
{
    pollControlNow ();
    auto& s = set ();
    std::unique_lock<std::mutex> g (s.lock);
    const auto start = Clock::now ();
    // A negative timeout gives a deadline of start. That is harmless, because the checks below
    // only use the deadline when milliseconds > 0.
    const auto deadline = start + std::chrono::milliseconds (milliseconds > 0 ? milliseconds : 0);
    for (;;)
    {
        auto* d = live (dev);
        if (d == nullptr)
        {
            if (dev != nullptr)
                dev->error = L"Device disconnected";
            return -1;
        }
        const auto now = Clock::now ();
        // Reports are queued with a readyAt time (reply delay, stream period). One that is not yet
        // due stays hidden even when it is at the front.
        if (!d->queue.empty () && d->queue.front ().readyAt <= now)
        {
            auto report = std::move (d->queue.front ().bytes);
            d->replyTaken = d->queue.front ().reply;
            d->queue.pop_front ();
            noteCall (*d, { HidCall::read, milliseconds, true });
            // A report longer than the caller's buffer is truncated, and the returned length is
            // the truncated length.
            const auto n = std::min (length, report.size ());
            if (n > 0 && data != nullptr)
                std::memcpy (data, report.data (), n);
            dev->error.clear ();
            return (int)n;
        }
        if (milliseconds == 0 || (milliseconds > 0 && now >= deadline))
        {
            noteCall (*d, { HidCall::read, milliseconds, false });
            dev->error.clear ();
            return 0;
        }

        // Without a timeout the wait is capped at an hour and the loop simply waits again. A
        // notify or the next due event ends it earlier.
        auto wake = milliseconds > 0 ? deadline : now + std::chrono::hours (1);
        Clock::time_point next;
        if (nextEvent (*d, next) && next < wake)
            wake = next;
        // wait_until releases the lock while waiting. Writes, unplugs, option changes and closes
        // call notify_all on changed, which wakes this reader.
        s.changed.wait_until (g, wake);
        // A report that fell due while waiting is built below: take what the
        // control file says first, as a rack takes a turn of its knob at once.
        g.unlock ();
        // Called without the set lock held, the same as at entry to this function.
        pollControlNow ();
        g.lock ();
    }
}

} // namespace

namespace
{
// field selects which Device string is copied. The product goes through currentProduct, so in
// update mode it carries the " Update" suffix. The copy is cut to fit and always terminated.
// Example: maxlen 4 and "Tosk" gives "Tos".
int copyString (hid_device* dev, wchar_t* string, size_t maxlen, std::string Device::*field)
{
    auto& s = set ();
    std::lock_guard<std::mutex> g (s.lock);
    auto* d = live (dev);
    if (d == nullptr || string == nullptr || maxlen == 0)
    {
        if (dev != nullptr)
            dev->error = L"Device disconnected";
        return -1;
    }
    const auto w = widen (field == &Device::product ? d->currentProduct () : d->*field);
    const auto n = std::min (w.size (), maxlen - 1);
    std::wmemcpy (string, w.c_str (), n);
    string[n] = 0;
    return 0;
}
} // namespace

extern "C"
{
#pragma GCC visibility push(default)

    int HID_API_EXPORT HID_API_CALL hid_init (void) { return 0; }

    int HID_API_EXPORT HID_API_CALL hid_exit (void) { return 0; }

    // A vendor or product id of 0 matches any device, and absent devices are never listed. If
    // allocating a node fails, the list returned stops at the devices already added.
    struct hid_device_info HID_API_EXPORT* HID_API_CALL hid_enumerate (unsigned short vendor_id,
                                                                       unsigned short product_id)
    {
        pollControlSometimes ();
        auto& s = set ();
        std::lock_guard<std::mutex> g (s.lock);
        advanceAll (Clock::now ());
        hid_device_info* first = nullptr;
        hid_device_info* last = nullptr;
        for (const auto& d : s.devices)
        {
            if (!d->present)
                continue;
            if (vendor_id != 0 && d->vendorId != vendor_id)
                continue;
            if (product_id != 0 && d->currentProductId () != product_id)
                continue;
            auto* i = makeInfo (*d);
            if (i == nullptr)
                break;
            (last == nullptr ? first : last->next) = i;
            last = i;
        }
        return first;
    }

    void HID_API_EXPORT HID_API_CALL hid_free_enumeration (struct hid_device_info* devs) { freeInfo (devs); }

    // Opens the first present device whose vendor id, current product id and, if given, serial all
    // match. An already-open match fails with the exclusive-access error instead of trying the
    // next device.
    HID_API_EXPORT hid_device* HID_API_CALL hid_open (unsigned short vendor_id, unsigned short product_id,
                                                      const wchar_t* serial_number)
    {
        pollControlSometimes ();
        auto& s = set ();
        std::lock_guard<std::mutex> g (s.lock);
        advanceAll (Clock::now ());
        for (std::size_t i = 0; i < s.devices.size (); ++i)
        {
            const auto& d = *s.devices[i];
            if (!d.present || d.vendorId != vendor_id || d.currentProductId () != product_id)
                continue;
            if (serial_number != nullptr && widen (d.serial) != serial_number)
                continue;
            return openDevice (i);
        }
        globalError () = L"No HID device with the requested vendor and product id";
        return nullptr;
    }

    HID_API_EXPORT hid_device* HID_API_CALL hid_open_path (const char* path)
    {
        pollControlSometimes ();
        auto& s = set ();
        std::lock_guard<std::mutex> g (s.lock);
        advanceAll (Clock::now ());
        // Compared against the current path, so a rack in update mode is found only at its "/dfu"
        // path.
        if (path != nullptr)
            for (std::size_t i = 0; i < s.devices.size (); ++i)
                if (s.devices[i]->present && s.devices[i]->currentPath () == path)
                    return openDevice (i);
        globalError () = L"No HID device at this path";
        return nullptr;
    }

    // Devices that are not racks refuse writes. For a rack, the packet goes to receive, which logs
    // it and acts on it under the lock. The full requested length is reported as written.
    int HID_API_EXPORT HID_API_CALL hid_write (hid_device* dev, const unsigned char* data, size_t length)
    {
        pollControlSometimes ();
        auto& s = set ();
        std::lock_guard<std::mutex> g (s.lock);
        auto* d = live (dev);
        if (d == nullptr)
        {
            if (dev != nullptr)
                dev->error = L"Device disconnected";
            return -1;
        }
        if (data == nullptr || length == 0)
        {
            dev->error = L"Nothing to write";
            return -1;
        }
        if (!d->isRack)
        {
            dev->error = L"Device does not accept output reports";
            return -1;
        }
        receive (*d, data, length, Clock::now ());
        dev->error.clear ();
        return (int)length;
    }

    int HID_API_EXPORT HID_API_CALL hid_read_timeout (hid_device* dev, unsigned char* data, size_t length,
                                                      int milliseconds)
    {
        return readReport (dev, data, length, milliseconds);
    }

    // The timeout is 0 for a nonblocking handle, otherwise the blockingReadLimitMs option when
    // that is non-negative, otherwise -1 (wait without limit). It is read under the lock, and the
    // lock is released before readReport takes it again.
    int HID_API_EXPORT HID_API_CALL hid_read (hid_device* dev, unsigned char* data, size_t length)
    {
        int wait = -1;
        {
            auto& s = set ();
            std::lock_guard<std::mutex> g (s.lock);
            if (dev != nullptr && dev->nonblocking)
                wait = 0;
            else if (s.options.blockingReadLimitMs >= 0)
                wait = s.options.blockingReadLimitMs;
        }
        return readReport (dev, data, length, wait);
    }

    int HID_API_EXPORT HID_API_CALL hid_set_nonblocking (hid_device* dev, int nonblock)
    {
        auto& s = set ();
        std::lock_guard<std::mutex> g (s.lock);
        if (dev == nullptr)
            return -1;
        dev->nonblocking = nonblock != 0;
        return 0;
    }

    int HID_API_EXPORT HID_API_CALL hid_send_feature_report (hid_device* dev, const unsigned char*, size_t)
    {
        if (dev != nullptr)
            dev->error = L"Feature reports are not supported by this device";
        return -1;
    }

    int HID_API_EXPORT HID_API_CALL hid_get_feature_report (hid_device* dev, unsigned char*, size_t)
    {
        if (dev != nullptr)
            dev->error = L"Feature reports are not supported by this device";
        return -1;
    }

    int HID_API_EXPORT HID_API_CALL hid_get_input_report (hid_device* dev, unsigned char*, size_t)
    {
        if (dev != nullptr)
            dev->error = L"Input reports on request are not supported by this device";
        return -1;
    }

    // The device is marked closed, and its queue cleared, only when the handle still matches its
    // epoch and generation. A stale handle therefore cannot close a device that was reopened.
    // notify_all wakes any reader blocked on this device. The handle is freed in every case.
    void HID_API_EXPORT HID_API_CALL hid_close (hid_device* dev)
    {
        if (dev == nullptr)
            return;
        {
            auto& s = set ();
            std::lock_guard<std::mutex> g (s.lock);
            if (dev->epoch == s.epoch && dev->deviceIndex >= 0 && dev->deviceIndex < (int)s.devices.size ())
            {
                auto& d = *s.devices[(std::size_t)dev->deviceIndex];
                if (d.generation == dev->generation && d.opened)
                {
                    d.opened = false;
                    d.queue.clear ();
                }
            }
            s.changed.notify_all ();
        }
        freeInfo (dev->info);
        delete dev;
    }

    int HID_API_EXPORT_CALL hid_get_manufacturer_string (hid_device* dev, wchar_t* string, size_t maxlen)
    {
        return copyString (dev, string, maxlen, &Device::manufacturer);
    }

    int HID_API_EXPORT_CALL hid_get_product_string (hid_device* dev, wchar_t* string, size_t maxlen)
    {
        return copyString (dev, string, maxlen, &Device::product);
    }

    int HID_API_EXPORT_CALL hid_get_serial_number_string (hid_device* dev, wchar_t* string, size_t maxlen)
    {
        return copyString (dev, string, maxlen, &Device::serial);
    }

    // The info is built once per handle and cached. Later calls return the same pointer, even if
    // the device's mode has changed since.
    struct hid_device_info HID_API_EXPORT* HID_API_CALL hid_get_device_info (hid_device* dev)
    {
        auto& s = set ();
        std::lock_guard<std::mutex> g (s.lock);
        auto* d = live (dev);
        if (d == nullptr)
        {
            if (dev != nullptr)
                dev->error = L"Device disconnected";
            return nullptr;
        }
        if (dev->info == nullptr)
            dev->info = makeInfo (*d); // owned by the handle, freed by hid_close
        return dev->info;
    }

    int HID_API_EXPORT_CALL hid_get_indexed_string (hid_device* dev, int, wchar_t*, size_t)
    {
        if (dev != nullptr)
            dev->error = L"Indexed strings are not supported by this device";
        return -1;
    }

    HID_API_EXPORT const wchar_t* HID_API_CALL hid_error (hid_device* dev)
    {
        // With a null handle, the error is the calling thread's last open or enumeration error. An
        // empty error reads as "Success".
        const auto& e = dev != nullptr ? dev->error : globalError ();
        return e.empty () ? L"Success" : e.c_str ();
    }

    HID_API_EXPORT const struct hid_api_version* HID_API_CALL hid_version (void)
    {
        static const hid_api_version v { HID_API_VERSION_MAJOR, HID_API_VERSION_MINOR, HID_API_VERSION_PATCH };
        return &v;
    }

    HID_API_EXPORT const char* HID_API_CALL hid_version_str (void) { return HID_API_VERSION_STR; }

#pragma GCC visibility pop
} // extern "C"
