#pragma once

// A value that only one thread at a time may touch, with its lock. The value
// is reachable only inside with (), which holds the lock for the length of
// the call, so an access outside the lock does not compile.
//
//     Guarded<std::deque<int>> queue;
//     queue.with ([] (auto& q) { q.push_back (1); });
//     const auto n = queue.with ([] (const auto& q) { return q.size (); });
//
// Keep the calls short: never wait, write to a device or take another lock
// inside one.

#include <mutex>
#include <utility>

template <typename T> class Guarded
{
public:
    Guarded () = default;
    explicit Guarded (T initial)
        : value (std::move (initial))
    {
    }

    template <typename Fn> decltype (auto) with (Fn&& fn)
    {
        const std::lock_guard<std::mutex> guard (lock);
        return std::forward<Fn> (fn) (value);
    }

    template <typename Fn> decltype (auto) with (Fn&& fn) const
    {
        const std::lock_guard<std::mutex> guard (lock);
        return std::forward<Fn> (fn) (static_cast<const T&> (value));
    }

    Guarded (const Guarded&) = delete;
    Guarded& operator= (const Guarded&) = delete;

private:
    mutable std::mutex lock;
    T value {};
};
