// Lists the HID devices that hidapi reports and asks every rack among them
// for its identify reply. Linked against the system hidapi like Orvane; run
// with the virtual racks preloaded it shows the rack set instead of the real
// devices. With --expect-demo it fails unless it sees the demo set: one rack
// of each type, the Mavn and the Zund Primary.

#include <cstdio>
#include <cstring>
#include <hidapi/hidapi.h>
#include <set>

int main (int argc, char** argv)
{
    const bool expectDemo = argc > 1 && std::strcmp (argv[1], "--expect-demo") == 0;
    if (hid_init () != 0)
    {
        std::printf ("hid_init failed\n");
        return 1;
    }

    std::set<int> types;
    bool pairsPrimary = true;
    auto* devices = hid_enumerate (0, 0);
    for (auto* d = devices; d != nullptr; d = d->next)
    {
        std::printf ("%04X:%04X %-12s %ls %ls", d->vendor_id, d->product_id, d->path,
                     d->manufacturer_string != nullptr ? d->manufacturer_string : L"",
                     d->product_string != nullptr ? d->product_string : L"");
        if (d->vendor_id == 0x04D8)
        {
            auto* h = hid_open_path (d->path);
            unsigned char packet[15] = { 0, 0x05, 1 };
            unsigned char reply[64] = {};
            int n = -1;
            if (h != nullptr && hid_write (h, packet, sizeof (packet)) == (int)sizeof (packet))
                n = hid_read_timeout (h, reply, 62, 500);
            if (h != nullptr)
                hid_close (h);
            std::printf ("  identify: %d bytes, kind %d, version %d, role byte %d", n, reply[0], reply[2], reply[4]);
            if (n > 0 && reply[0] == 5)
                types.insert (d->product_id);
            if ((d->product_id == 1 || d->product_id == 3) && reply[4] != 0)
                pairsPrimary = false;
        }
        std::printf ("\n");
    }
    hid_free_enumeration (devices);
    hid_exit ();

    if (expectDemo && (types != std::set<int> { 1, 2, 3, 4, 5 } || !pairsPrimary))
    {
        std::printf ("FAIL: expected one answering rack of each type 1 to 5, Mavn and Zund Primary\n");
        return 1;
    }
    return 0;
}
