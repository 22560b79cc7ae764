#pragma once

// For its lifetime, the prescribed waits of the code under test (pauses and
// polls on the shared clock) run on a VirtualClock, and the virtual racks
// stamp what they receive with that same clock. A pause takes no real time
// beyond letting what is already under way happen (settle below), then moves
// the clock on by exactly its length. So a rack's log shows every wait at
// exactly its length, in order, on a loaded machine as on an idle one, and
// a test asserts those lengths exactly. Declare it where the waits to be
// sped up begin; streaming, reply delays and the reader threads' own waits
// keep real time.

#include "link/Clock.h"
#include "link/PacketReader.h"
#include "virtualracks/VirtualRacks.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

class FastTime
{
public:
    FastTime ()
        : scoped (clock)
    {
        // The racks stamp with whichever clock is current, so an inner
        // FastTime needs nothing more of them.
        if (depth ()++ == 0)
            vrack::setTimeSource ([] { return orvane::Clock::get ().now (); });
    }

    ~FastTime ()
    {
        if (--depth () == 0)
            vrack::setTimeSource (nullptr);
    }

    FastTime (const FastTime&) = delete;
    FastTime& operator= (const FastTime&) = delete;

    orvane::VirtualClock& virtualClock () noexcept { return clock; }

    /** Returns once every packet queued on a running reader has reached its
        rack and every answer of the racks that readers read has been filed.
        (Answers the code under test reads itself, as the firmware update
        does, are its own business.) Waits in real time, with a deadline no
        healthy run comes near; passing it fails the test (something was
        queued that can never go) and lets the clock move on. */
    static void settle ()
    {
        using namespace std::chrono;
        const auto deadline = steady_clock::now () + seconds (20);
        const auto settled = []
        {
            std::vector<std::string> paths;
            for (const auto& path : PacketReader::runningReaderPaths ())
                paths.push_back (path.toStdString ());
            return PacketReader::allQueuesSent () && vrack::repliesCollected (paths);
        };
        while (!settled ())
        {
            if (steady_clock::now () > deadline)
            {
                ADD_FAILURE () << "the racks never got what was queued, or a reader never took an answer";
                return;
            }
            std::this_thread::sleep_for (microseconds (200));
        }
    }

private:
    static int& depth () noexcept
    {
        static int d = 0;
        return d;
    }

    orvane::VirtualClock clock { &FastTime::settle };
    orvane::ScopedClock scoped;
};
