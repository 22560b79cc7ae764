/*
 * Implements the process-wide clock with a switchable current instance: Clock::get hands out
 * whichever clock a ScopedClock installed, or the shared SystemClock. SystemClock sleeps for real.
 * VirtualClock keeps an atomic count of microseconds added to its start time, so pauses and
 * advance move it exactly and at once.
 */
#include "link/Clock.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace orvane
{

std::atomic<Clock*> Clock::current { nullptr };

std::int64_t Clock::nowMs () const { return std::chrono::duration_cast<Millis> (now ().time_since_epoch ()).count (); }

bool Clock::pollUntil (const std::function<bool ()>& done, Millis limit, Millis step)
{
    // The deadline is fixed once, so time spent inside done () counts against the limit.
    const auto end = now () + limit;
    for (;;)
    {
        if (done ())
            return true;
        const auto left = end - now ();
        if (left <= Clock::TimePoint::duration::zero ())
            return done ();
        // Ceiling keeps a sub-millisecond remainder from becoming a zero pause, which VirtualClock
        // ignores: 0.4 ms left pauses 1 ms and the next turn ends the loop.
        pause (std::min (step, std::chrono::ceil<Millis> (left)));
    }
}

Clock& Clock::get () noexcept
{
    // Acquire pairs with ScopedClock's exchange, so a clock seen here is fully constructed.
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

VirtualClock::VirtualClock (std::function<void ()> settleFirst)
    : start (std::chrono::steady_clock::now ())
    , settle (std::move (settleFirst))
{
}

Clock::TimePoint VirtualClock::now () const
{
    return start + std::chrono::microseconds (elapsedUs.load (std::memory_order_acquire));
}

void VirtualClock::pause (Millis length)
{
    if (length <= Millis::zero ())
        return;
    // Settling before advancing stamps events already under way with the time before the pause.
    if (settle)
        settle ();
    advance (length);
}

void VirtualClock::advance (Millis length) noexcept
{
    if (length > Millis::zero ())
        elapsedUs.fetch_add (std::chrono::duration_cast<std::chrono::microseconds> (length).count (),
                             std::memory_order_acq_rel);
}

Millis VirtualClock::elapsed () const noexcept
{
    return std::chrono::duration_cast<Millis> (std::chrono::microseconds (elapsedUs.load (std::memory_order_acquire)));
}

ScopedClock::ScopedClock (Clock& clock) noexcept
    : previous (Clock::current.exchange (&clock, std::memory_order_acq_rel))
{
}

ScopedClock::~ScopedClock () { Clock::current.store (previous, std::memory_order_release); }

} // namespace orvane
