/*
 * Checks the time source the link code reads through Clock::get. Clock::get is the process-wide
 * SystemClock until a ScopedClock installs another clock, and nested scopes hand the previous
 * clock back as each one ends. VirtualClock is a simulated clock. Its pause moves time without
 * real waiting and runs a settle callback first. Its time stays exact when two threads pause at
 * once. Its pollUntil moves time in fixed steps while testing a condition.
 */
#include "link/Clock.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace orvane;
using namespace std::chrono_literals;

namespace
{

TEST (Clock, TheSystemClockIsTheDefaultAndAScopedClockReplacesItForItsLifetime)
{
    EXPECT_EQ (&Clock::get (), &SystemClock::instance ());
    VirtualClock outer;
    {
        ScopedClock useOuter (outer);
        EXPECT_EQ (&Clock::get (), &outer);
        VirtualClock inner;
        {
            ScopedClock useInner (inner);
            EXPECT_EQ (&Clock::get (), &inner);
        }
        EXPECT_EQ (&Clock::get (), &outer);
    }
    EXPECT_EQ (&Clock::get (), &SystemClock::instance ());
}

TEST (Clock, AVirtualPauseSettlesFirstThenMovesTheClockByExactlyItsLength)
{
    std::vector<Clock::TimePoint> settledAt;
    VirtualClock* self = nullptr;
    // The settle callback is built before the clock exists, so it reaches the clock through self,
    // which is set on the next line. It records the clock's time at each settle.
    VirtualClock clock ([&] { settledAt.push_back (self->now ()); });
    self = &clock;
    const auto start = clock.now ();

    // An hour: were the pause to sleep, the test would not end.
    clock.pause (std::chrono::hours (1));
    EXPECT_EQ (clock.now () - start, std::chrono::hours (1));
    // Exactly one settle for the hour pause, and that settle recorded at start, shows the callback
    // runs before the time moves and not after.
    ASSERT_EQ (settledAt.size (), 1u);
    EXPECT_EQ (settledAt[0], start) << "settled after the clock moved";

    clock.pause (0ms); // nothing to wait for: no settling either
    clock.advance (250ms); // moved on by hand: no settling
    EXPECT_EQ (settledAt.size (), 1u);
    EXPECT_EQ (clock.now () - start, std::chrono::hours (1) + 250ms);
    // elapsed counts pauses and manual advances alike: 3600 s from the pause plus 250 ms from
    // advance.
    EXPECT_EQ (clock.elapsed (), std::chrono::hours (1) + 250ms);
}

TEST (Clock, PausesOnOneThreadNeverShortenTheGapsAnotherThreadSees)
{
    VirtualClock clock;
    std::vector<Clock::TimePoint> marks;
    // The other thread's twenty 300 ms pauses interleave with this thread's five 200 ms pauses.
    // The other thread's pauses may widen the gaps seen here, but no gap may fall below this
    // thread's own 200 ms.
    std::thread other (
        [&clock]
        {
            for (int i = 0; i < 20; ++i)
                clock.pause (300ms);
        });
    for (int i = 0; i < 5; ++i)
    {
        marks.push_back (clock.now ());
        clock.pause (200ms);
    }
    marks.push_back (clock.now ());
    other.join ();
    for (std::size_t i = 1; i < marks.size (); ++i)
        EXPECT_GE (marks[i] - marks[i - 1], 200ms) << "gap " << i;
    // No pause is lost or merged: 5 × 200 ms + 20 × 300 ms = 7000 ms in total, across both
    // threads.
    EXPECT_EQ (clock.elapsed (), 5 * 200ms + 20 * 300ms);
}

struct PollCase
{
    const char* name;
    int trueAfterCalls; // 0: never
    bool expected;
};

class ClockPoll : public ::testing::TestWithParam<PollCase>
{
};

TEST_P (ClockPoll, ReturnsWhetherTheConditionCameTrueWithinTheLimit)
{
    const auto& c = GetParam ();
    VirtualClock clock;
    int calls = 0;
    const auto start = clock.now ();
    const bool got = clock.pollUntil (
        [&]
        {
            ++calls;
            // Becomes true on the trueAfterCalls-th test and stays true after it; with 0 it is
            // never true.
            return c.trueAfterCalls > 0 && calls >= c.trueAfterCalls;
        },
        1000ms, 100ms);
    EXPECT_EQ (got, c.expected);
    // For Never, the ten tests at 0, 100, …, 900 ms plus two at 1000 ms make 12.
    EXPECT_EQ (calls, c.trueAfterCalls > 0 ? c.trueAfterCalls : 12);
    // Polled every 100 ms: true at the n-th test after n - 1 steps, or given
    // up exactly at the limit, after one test at each step and two there.
    EXPECT_EQ (clock.now () - start, c.expected ? (c.trueAfterCalls - 1) * 100ms : 1000ms);
}

// The name generator gives each instance its case name, so a failure reads as AtOnce,
// AfterAFewPolls or Never.
INSTANTIATE_TEST_SUITE_P (Cases, ClockPoll,
                          ::testing::Values (PollCase { "AtOnce", 1, true }, PollCase { "AfterAFewPolls", 4, true },
                                             PollCase { "Never", 0, false }),
                          [] (const auto& info) { return std::string (info.param.name); });

} // namespace
