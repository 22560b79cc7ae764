#pragma once

// The one clock every timed wait in Orvane goes through: the pauses between
// commands, the settling times after a reset, the polls that wait for a rack
// to answer. Code asks Clock::get () for the time and for pauses; it never
// calls Thread::sleep or std::this_thread::sleep_for itself.
//
// Production runs on SystemClock. A test installs a VirtualClock with a
// ScopedClock: its time moves only when code pauses on it, by exactly the
// length of each pause, and a pause takes no real time beyond letting what
// was already under way settle (the test decides what that means: the
// packets queued so far have reached the racks, their answers have been
// read). So the prescribed waits pass at once, and everything stamped with
// the clock (the virtual racks stamp what they receive with it) shows each
// wait at exactly its length, in order, however loaded the machine is.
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

// Test time: starts at the real time it is made and then moves only when a
// thread pauses on it (or advance () is called), by exactly the length
// asked. Before each pause moves it, `settle` runs on the pausing thread: it
// returns once what the code under test has set under way has happened (the
// clock itself knows nothing of racks or readers). Concurrent pauses on two
// threads each move the clock by their own length, so a pause can only
// lengthen, never shorten, the gaps another thread's events show.
class VirtualClock final : public Clock
{
public:
    explicit VirtualClock (std::function<void ()> settle = {});

    TimePoint now () const override;
    void pause (Millis length) override;

    // Moves the clock on without a pause (and without settling).
    void advance (Millis length) noexcept;

    // Total time the clock has moved on so far.
    Millis elapsed () const noexcept;

private:
    const TimePoint start;
    const std::function<void ()> settle;
    std::atomic<std::int64_t> elapsedUs { 0 };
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
