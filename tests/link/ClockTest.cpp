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
    FastClock outer;
    {
        ScopedClock useOuter (outer);
        EXPECT_EQ (&Clock::get (), &outer);
        FastClock inner;
        {
            ScopedClock useInner (inner);
            EXPECT_EQ (&Clock::get (), &inner);
        }
        EXPECT_EQ (&Clock::get (), &outer);
    }
    EXPECT_EQ (&Clock::get (), &SystemClock::instance ());
}

TEST (Clock, AFastPauseLastsItsFullLengthOnTheClockButLittleRealTime)
{
    FastClock clock (50);
    const auto realStart = std::chrono::steady_clock::now ();
    const auto start = clock.now ();
    clock.pause (5000ms);
    const auto onClock = clock.now () - start;
    const auto real = std::chrono::steady_clock::now () - realStart;
    EXPECT_GE (onClock, 5000ms);
    EXPECT_LT (onClock, 5000ms + 2000ms);
    EXPECT_LT (real, 5000ms / 2) << "the pause slept nearly its whole length";
    EXPECT_GE (clock.skipped (), 5000ms - 2000ms);
}

TEST (Clock, PausesOnOneThreadNeverShortenTheGapsAnotherThreadSees)
{
    FastClock clock (100);
    std::vector<Clock::TimePoint> marks;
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
    FastClock clock (100);
    int calls = 0;
    const auto start = clock.now ();
    const bool got = clock.pollUntil (
        [&]
        {
            ++calls;
            return c.trueAfterCalls > 0 && calls >= c.trueAfterCalls;
        },
        1000ms, 100ms);
    EXPECT_EQ (got, c.expected);
    if (!c.expected)
    {
        EXPECT_GE (clock.now () - start, 1000ms) << "gave up before the limit";
    }
}

INSTANTIATE_TEST_SUITE_P (Cases, ClockPoll,
                          ::testing::Values (PollCase { "AtOnce", 1, true }, PollCase { "AfterAFewPolls", 4, true },
                                             PollCase { "Never", 0, false }),
                          [] (const auto& info) { return std::string (info.param.name); });

} // namespace
