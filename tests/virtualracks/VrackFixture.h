#pragma once

// Shared helpers of the virtual-rack tests: a fixture that starts every test
// from an empty rack set, and a small host side that talks to a rack through
// the hidapi calls exactly as the application's readers do.

#include "units/RegisterImage.h"
#include "virtualracks/VirtualRacks.h"

#include <gtest/gtest.h>
#include <hidapi/hidapi.h>
#include <string>
#include <vector>

class VrackTest : public ::testing::Test
{
protected:
    void SetUp () override
    {
        vrack::reset ();
        vrack::Options o;
        o.streamPeriodMs = 5; // keeps streaming tests short
        o.updateModeDelayMs = 5;
        vrack::setOptions (o);
    }
    void TearDown () override { vrack::reset (); }
};

using Bytes = std::vector<unsigned char>;

// One open device, closed when it goes out of scope.
class Host
{
public:
    explicit Host (const std::string& path)
        : dev (hid_open_path (path.c_str ()))
    {
    }
    ~Host ()
    {
        if (dev != nullptr)
            hid_close (dev);
    }
    Host (const Host&) = delete;
    Host& operator= (const Host&) = delete;

    bool isOpen () const { return dev != nullptr; }

    // A command packet as a reader transmits it: report id 0, the command,
    // the sequence byte, the arguments; `length` bytes in all (15 for most
    // readers, 19 for the Zund's).
    int send (std::initializer_list<int> fromByte1, std::size_t length = 15)
    {
        Bytes p (length, 0);
        std::size_t i = 1;
        for (int b : fromByte1)
            if (i < length)
                p[i++] = (unsigned char)b;
        return hid_write (dev, p.data (), p.size ());
    }

    int sendRaw (const Bytes& packet) { return hid_write (dev, packet.data (), packet.size ()); }

    // The next input report (at most 62 bytes), waiting at most `ms`; empty
    // when none arrived.
    Bytes read (int ms = 100)
    {
        Bytes r (64, 0);
        const int n = hid_read_timeout (dev, r.data (), 62, ms);
        lastResult = n;
        r.resize (n > 0 ? (std::size_t)n : 0);
        return r;
    }

    // Reads until a report of the given kind arrives (bounded).
    Bytes readKind (int kind, int attempts = 20)
    {
        for (int i = 0; i < attempts; ++i)
        {
            auto r = read (100);
            if (!r.empty () && r[0] == kind)
                return r;
        }
        return {};
    }

    // The register image as a reader files it: kind 3 into bytes 0-59,
    // kind 4 (Zund) into bytes 60-119.
    RegisterImage state (bool zund)
    {
        RegisterImage image {};
        send ({ 0x03, 1, 1, 0 }, zund ? 19 : 15);
        auto low = readKind (3);
        for (std::size_t i = 2; i < low.size (); ++i)
            image[i - 2] = low[i];
        if (zund)
        {
            send ({ 0x04, 2, 1, 0 }, 19);
            auto high = readKind (4);
            for (std::size_t i = 2; i < high.size (); ++i)
                image[60 + i - 2] = high[i];
        }
        return image;
    }

    hid_device* dev = nullptr;
    int lastResult = 0;
};
