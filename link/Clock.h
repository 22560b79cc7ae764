#pragma once

// The one clock every timed wait in Orvane goes through: the pauses between
// commands, the settling times after a reset, the polls that wait for a rack
// to answer. Code asks Clock::get () for the time and for pauses; it never
// calls Thread::sleep or std::this_thread::sleep_for itself.
//
// Production runs on SystemClock. A test installs a FastClock with a
// ScopedClock: the prescribed waits then pass quickly in real time, yet the
// clock (and the virtual racks, which stamp what they receive with it)
// still sees each one last its full length, in the same order.
//
// Threads: any thread may call now () and pause (); a pause only ever stops
// the calling thread. Install overrides before starting the threads that
// use them and remove them after those threads are gone.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>

namespace orvane
{

using Millis = std::chrono::milliseconds;

class Clock
{
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~Clock () = default;

    // Monotonic time; comparable with std::chrono::steady_clock::now () only
    // on SystemClock.
    virtual TimePoint now () const = 0;

    // Stops the calling thread for `length` as this clock measures it.
    virtual void pause (Millis length) = 0;

    // Milliseconds since the clock's epoch, for logs and simple arithmetic.
    std::int64_t nowMs () const;

    // Polls `done` every `step` until it returns true or `limit` has passed
    // on this clock. Returns whether `done` came true (it is asked once more
    // at the limit).
    bool pollUntil (const std::function<bool ()>& done, Millis limit, Millis step);

    // The process-wide clock: the innermost ScopedClock's, else the system
    // clock.
    static Clock& get () noexcept;

private:
    friend class ScopedClock;
    static std::atomic<Clock*> current;
};

// Real time: std::chrono::steady_clock and a real sleep.
class SystemClock final : public Clock
{
public:
    TimePoint now () const override;
    void pause (Millis length) override;

    // The one shared instance Clock::get () falls back to.
    static SystemClock& instance () noexcept;
};

// Test time: a pause of length L sleeps L / speedUp in real time and moves
// this clock on by the rest, so to the pausing thread (and to anything that
// stamps events with now ()) the pause lasts L. Skipped time is shared by all
// threads, so a pause on one thread can only lengthen, never shorten, the
// gaps another thread's events show.
class FastClock final : public Clock
{
public:
    explicit FastClock (int speedUp = 20);

    TimePoint now () const override;
    void pause (Millis length) override;

    // Total time skipped by pauses so far.
    Millis skipped () const noexcept;

private:
    const int speedUp;
    std::atomic<std::int64_t> skippedUs { 0 };
};

// Pauses the calling thread on the process-wide clock.
inline void pause (Millis length) { Clock::get ().pause (length); }
inline void pauseMs (int milliseconds) { Clock::get ().pause (Millis (milliseconds)); }

// Makes `clock` the process-wide clock for its lifetime; restores the
// previous one when destroyed. Scopes must nest.
class ScopedClock
{
public:
    explicit ScopedClock (Clock& clock) noexcept;
    ~ScopedClock ();

    ScopedClock (const ScopedClock&) = delete;
    ScopedClock& operator= (const ScopedClock&) = delete;

private:
    Clock* const previous;
};

} // namespace orvane
