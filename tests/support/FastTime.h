#pragma once

// For its lifetime, the prescribed waits of the code under test (pauses and
// polls on the shared clock) pass `speedUp` times faster in real time, and
// the virtual racks stamp what they receive with that same clock. So a test
// still sees every wait at its full length, in order, in the racks' log,
// without sleeping through it. Declare it where the waits to be sped up
// begin; replies, streaming and reader threads keep real time.

#include "link/Clock.h"
#include "virtualracks/VirtualRacks.h"

class FastTime
{
public:
    explicit FastTime (int speedUp = 10)
        : clock (speedUp)
        , scoped (clock)
    {
        vrack::setTimeSource ([] { return orvane::Clock::get ().now (); });
    }

    ~FastTime () { vrack::setTimeSource (nullptr); }

    FastTime (const FastTime&) = delete;
    FastTime& operator= (const FastTime&) = delete;

private:
    orvane::FastClock clock;
    orvane::ScopedClock scoped;
};
