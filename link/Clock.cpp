#include "link/Clock.h"

#include <algorithm>
#include <thread>

namespace orvane
{

std::atomic<Clock*> Clock::current { nullptr };

std::int64_t Clock::nowMs () const { return std::chrono::duration_cast<Millis> (now ().time_since_epoch ()).count (); }

bool Clock::pollUntil (const std::function<bool ()>& done, Millis limit, Millis step)
{
    const auto end = now () + limit;
    for (;;)
    {
        if (done ())
            return true;
        const auto left = end - now ();
        if (left <= Clock::TimePoint::duration::zero ())
            return done ();
        pause (std::min (step, std::chrono::ceil<Millis> (left)));
    }
}

Clock& Clock::get () noexcept
{
    if (auto* c = current.load (std::memory_order_acquire))
        return *c;
    return SystemClock::instance ();
}

Clock::TimePoint SystemClock::now () const { return std::chrono::steady_clock::now (); }

void SystemClock::pause (Millis length)
{
    if (length > Millis::zero ())
        std::this_thread::sleep_for (length);
}

SystemClock& SystemClock::instance () noexcept
{
    static SystemClock clock;
    return clock;
}

FastClock::FastClock (int speedUp_)
    : speedUp (std::max (1, speedUp_))
{
}

Clock::TimePoint FastClock::now () const
{
    return std::chrono::steady_clock::now () + std::chrono::microseconds (skippedUs.load (std::memory_order_acquire));
}

void FastClock::pause (Millis length)
{
    if (length <= Millis::zero ())
        return;
    const auto start = std::chrono::steady_clock::now ();
    std::this_thread::sleep_for (std::chrono::duration_cast<std::chrono::microseconds> (length) / speedUp);
    const auto slept
        = std::chrono::duration_cast<std::chrono::microseconds> (std::chrono::steady_clock::now () - start);
    const auto rest = std::chrono::duration_cast<std::chrono::microseconds> (length) - slept;
    if (rest.count () > 0)
        skippedUs.fetch_add (rest.count (), std::memory_order_acq_rel);
}

Millis FastClock::skipped () const noexcept
{
    return std::chrono::duration_cast<Millis> (std::chrono::microseconds (skippedUs.load (std::memory_order_acquire)));
}

ScopedClock::ScopedClock (Clock& clock) noexcept
    : previous (Clock::current.exchange (&clock, std::memory_order_acq_rel))
{
}

ScopedClock::~ScopedClock () { Clock::current.store (previous, std::memory_order_release); }

} // namespace orvane
