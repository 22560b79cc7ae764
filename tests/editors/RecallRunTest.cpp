// The decisions of a recall run as plain code: the tolerance of each pot,
// which pot is named first, and when a run completes, reports and ends.

#include "editors/recall/RecallRun.h"

#include "editors/layout/DrovRules.h"
#include "editors/recall/DrovRun.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using recall::Tolerance;

// ---- Tolerance ----------------------------------------------------------------

struct ToleranceCase
{
    const char* name;
    Tolerance tolerance;
    // Stored value and live reading of one pot, compared by recall::matches.
    int stored, live;
    bool matches;
};

class ToleranceTable : public ::testing::TestWithParam<ToleranceCase>
{
};

TEST_P (ToleranceTable, MatchesOnlyWithinItsTolerance)
{
    const auto& c = GetParam ();
    EXPECT_EQ (recall::matches (c.tolerance, c.stored, c.live), c.matches);
}

// withinOne accepts a difference of at most one either way: 130 matches 129, 130 and 131 but not
// 128 or 132; 0 against 1 matches, and 255 against 253 is two apart. exact accepts equality only.
INSTANTIATE_TEST_SUITE_P (
    Pots, ToleranceTable,
    ::testing::Values (ToleranceCase { "exactSame", Tolerance::exact, 7, 7, true },
                       ToleranceCase { "exactOneAbove", Tolerance::exact, 7, 8, false },
                       ToleranceCase { "exactOneBelow", Tolerance::exact, 7, 6, false },
                       ToleranceCase { "withinOneSame", Tolerance::withinOne, 130, 130, true },
                       ToleranceCase { "withinOneAbove", Tolerance::withinOne, 130, 131, true },
                       ToleranceCase { "withinOneBelow", Tolerance::withinOne, 130, 129, true },
                       ToleranceCase { "withinOneTwoAbove", Tolerance::withinOne, 130, 132, false },
                       ToleranceCase { "withinOneTwoBelow", Tolerance::withinOne, 130, 128, false },
                       ToleranceCase { "withinOneAtZero", Tolerance::withinOne, 0, 1, true },
                       ToleranceCase { "withinOneAtTop", Tolerance::withinOne, 255, 253, false }),
    [] (const auto& info) { return std::string (info.param.name); });

// ---- The Drov's pots: tolerance by field, first mismatch in pot order --------------

struct DrovCase
{
    const char* name;
    // Pairs of control field index and value written into the stored and live CDrov; fields not
    // listed keep their constructed value in both.
    std::vector<std::pair<int, int>> stored, live;
    // Index that firstMismatch should return, or -1 when every pot lies within its tolerance.
    int named;
};

class DrovFirstMismatch : public ::testing::TestWithParam<DrovCase>
{
};

TEST_P (DrovFirstMismatch, NamesTheLowestPotOutsideItsTolerance)
{
    const auto& c = GetParam ();
    CDrov stored, live;
    for (const auto& [k, v] : c.stored)
        *stored.controlField (k) = (juce::uint8)v;
    for (const auto& [k, v] : c.live)
        *live.controlField (k) = (juce::uint8)v;
    EXPECT_EQ (drov::firstMismatch (stored, live), c.named);
}

// Only field 2 tolerates one step: 100 against 99 or 101 matches and 102 is named, while fields 0
// and 7 are named one step away. With fields 1 and 5 both off, 1 is named; once 1 matches, 5 is.
INSTANTIATE_TEST_SUITE_P (
    Drov, DrovFirstMismatch,
    ::testing::Values (DrovCase { "allEqual", {}, {}, -1 },
                       DrovCase { "attackOneAboveMatches", { { 2, 100 } }, { { 2, 101 } }, -1 },
                       DrovCase { "attackOneBelowMatches", { { 2, 100 } }, { { 2, 99 } }, -1 },
                       DrovCase { "attackTwoAwayIsNamed", { { 2, 100 } }, { { 2, 102 } }, 2 },
                       DrovCase { "limitLevelOneStepAwayIsNamed", { { 0, 5 } }, { { 0, 6 } }, 0 },
                       DrovCase { "meterOneStepAwayIsNamed", { { 7, 1 } }, { { 7, 2 } }, 7 },
                       DrovCase { "lowestOfTwoIsNamed", { { 1, 2 }, { 5, 3 } }, { { 1, 0 }, { 5, 9 } }, 1 },
                       DrovCase { "secondOnceFirstMatches", { { 1, 2 }, { 5, 3 } }, { { 1, 2 }, { 5, 9 } }, 5 }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (DrovFirstMismatch, DifferingSwitchesDoNotHoldUpCompletion)
{
    CDrov stored, live;
    stored.Compressor_In = 1;
    live.Meter_Link_In = 1;
    // Compressor_In and Meter_Link_In differ here, yet firstMismatch returns -1, so these fields
    // are not compared as pots.
    EXPECT_EQ (drov::firstMismatch (stored, live), -1);
}

TEST (DrovRules, OnlyTheAttackPotHasTheOneStepTolerance)
{
    // Checks every entry of drov::tolerances from 0 to potCount - 1, so a second tolerant pot
    // added later fails here.
    for (int k = 0; k < drov::potCount; ++k)
        EXPECT_EQ (drov::tolerances[k], k == 2 ? Tolerance::withinOne : Tolerance::exact) << "pot " << k;
}

// ---- Completion ----------------------------------------------------------------

// One tick of a scripted run: at `ms`, everything matches or not, a state
// report has or has not been counted since Start.
struct Tick
{
    int ms;
    bool allMatch;
    // Defaults to true, so most scripted ticks come after a counted report.
    bool reportSeen = true;
};

struct CompletionCase
{
    const char* name;
    std::vector<Tick> ticks;
    int reports; // completions reported over the run
    int endsAtMs; // first tick time at which the run is due to end (-1: never)
};

class CompletionRun : public ::testing::TestWithParam<CompletionCase>
{
};

// The done timer fires at the first tick at which the countdown is due; the
// run ends there, and only then may the unit be reported reset.
TEST_P (CompletionRun, ReportsOnlyWhenARunEndsAFullCountdownAfterTheLastBreak)
{
    const auto& c = GetParam ();
    recall::Completion completion;
    completion.begin ();
    int reports = 0;
    int endedAt = -1;
    for (const auto& t : c.ticks)
    {
        completion.tick (t.allMatch, t.reportSeen, t.ms);
        // The loop stops at the first due tick and calls finish once there, as the done timer
        // would end the run; later ticks are never fed.
        if (completion.isDue (t.ms))
        {
            endedAt = t.ms;
            reports += completion.finish () ? 1 : 0;
            break;
        }
    }
    EXPECT_EQ (reports, c.reports);
    EXPECT_EQ (endedAt, c.endsAtMs);
}

// A tick every 20 ms from fromMs to toMs, both ends included: every20ms (0, 1980, true) gives 100
// ticks.
std::vector<Tick> every20ms (int fromMs, int toMs, bool allMatch, bool reportSeen = true)
{
    std::vector<Tick> ticks;
    for (int ms = fromMs; ms <= toMs; ms += 20)
        ticks.push_back ({ ms, allMatch, reportSeen });
    return ticks;
}

std::vector<Tick> join (std::vector<Tick> a, const std::vector<Tick>& b)
{
    a.insert (a.end (), b.begin (), b.end ());
    return a;
}

/** A pot that passes through its stored position on every `period`-th tick. */
std::vector<Tick> crossingEvery (int period, int toMs)
{
    std::vector<Tick> ticks;
    // With period 2 the pot matches at ticks 0, 2, 4 and so on, never two ticks running; with 10,
    // at one tick in ten.
    for (int ms = 0, i = 0; ms <= toMs; ms += 20, ++i)
        ticks.push_back ({ ms, i % period == 0 });
    return ticks;
}

INSTANTIATE_TEST_SUITE_P (
    Runs, CompletionRun,
    ::testing::Values (
        CompletionCase { "matchingFromTheStartEndsAt2000", every20ms (0, 2500, true), 1, 2000 },
        CompletionCase { "notYetAt1980", every20ms (0, 1980, true), 0, -1 },
        CompletionCase { "mismatchAt1900RestartsTheFullCountdown",
                         join (join (every20ms (0, 1880, true), { { 1900, false } }), every20ms (1920, 4500, true)), 1,
                         3920 },
        CompletionCase { "neverMatchingNeverEnds", every20ms (0, 5000, false), 0, -1 },
        CompletionCase { "silentUnitNeverCompletes", every20ms (0, 5000, true, false), 0, -1 },
        CompletionCase { "completesOnlyOnceTheFirstReportArrived",
                         join (every20ms (0, 480, true, false), every20ms (500, 3000, true)), 1, 2500 },
        CompletionCase {
            "reportedOnceThoughCompletionRecurs",
            join (join (join (every20ms (0, 400, true), every20ms (420, 600, false)), every20ms (620, 800, true)),
                  join (every20ms (820, 900, false), every20ms (920, 3000, true))),
            1, 2920 },
        CompletionCase { "matchingForOneTickThenLeavingNeverReports",
                         join (join (every20ms (0, 980, false), { { 1000, true } }), every20ms (1020, 6000, false)), 0,
                         -1 },
        CompletionCase { "potCrossingItsStoredValueEveryOtherTickNeverReports", crossingEvery (2, 6000), 0, -1 },
        CompletionCase { "potCrossingItsStoredValueEveryTenthTickNeverReports", crossingEvery (10, 6000), 0, -1 },
        CompletionCase { "completeFor1980ThenLeavingNeverReports",
                         join (every20ms (0, 1980, true), every20ms (2000, 6000, false)), 0, -1 }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (Completion, ATickNeverReportsOnlyTheEndOfACompleteRunDoes)
{
    recall::Completion completion;
    completion.begin ();
    // tick reports completeness at once through its result, while the report waits for finish.
    EXPECT_TRUE (completion.tick (true, true, 0).complete);
    EXPECT_FALSE (completion.isReported ());
    // finish returns true for a run whose countdown is running, then stops the countdown and marks
    // the run reported, so a second finish returns false.
    EXPECT_TRUE (completion.finish ());
    EXPECT_TRUE (completion.isReported ());
    EXPECT_FALSE (completion.isCountdownRunning ());
    EXPECT_FALSE (completion.finish ()) << "reported once per run";
}

TEST (Completion, AnEndWithoutARunningCountdownReportsNothing)
{
    recall::Completion completion;
    completion.begin ();
    completion.tick (true, true, 0);
    completion.tick (false, true, 20); // left again: the countdown is cancelled
    // finish without a running countdown returns false and leaves isReported false.
    EXPECT_FALSE (completion.finish ());
    EXPECT_FALSE (completion.isReported ());

    // begin resets the object, so this part is a fresh run.
    completion.begin ();
    completion.tick (true, false, 0); // matching an old buffer: nothing heard yet
    EXPECT_FALSE (completion.finish ());
}

TEST (Completion, BeginClearsTheReportAndTheCountdown)
{
    recall::Completion completion;
    completion.begin ();
    completion.tick (true, true, 0);
    ASSERT_TRUE (completion.finish ());
    // begin clears both the report and the countdown, so the same object can complete and report
    // again, here from a tick at 10.
    completion.begin ();
    EXPECT_FALSE (completion.isCountdownRunning ());
    EXPECT_FALSE (completion.isReported ());
    completion.tick (true, true, 10);
    EXPECT_TRUE (completion.finish ());
}
} // namespace
