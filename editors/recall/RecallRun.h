#pragma once

// The decisions of a recall run, as plain code: how a pot's stored and live
// values are compared, which pot the big knob names, when a run counts as
// complete, when the completion is reported and when the run ends by itself.
// The editors only show what these say; nothing here knows a window, a timer
// or a reader thread, so every rule is tested with plain numbers and times.

#include "editors/layout/Pots.h"

#include <array>
#include <juce_core/juce_core.h>

namespace recall
{
/** A completed run ends this long after its last break. */
constexpr int doneDelayMs = 2000;

/** The editor's own timer that ends a completed run (MultiTimer id). */
constexpr int doneTimerId = 0;

/** The legend when every pot matches, and when only switches differ. */
using editorlayout::switchesChangedText;
using editorlayout::unitResetText;

/** How close a live pot has to be to its stored value. */
enum class Tolerance
{
    exact, // stepped controls: the same step
    withinOne // continuous pots: one step either side
};

constexpr bool matches (Tolerance tolerance, int stored, int live) noexcept
{
    const int d = stored - live;
    return tolerance == Tolerance::exact ? d == 0 : (d >= -1 && d <= 1);
}

/** The big knob's legend of a pot index: "UNIT RESET" for -1 (no pot
    named), the pot's own, "????" for an index that names no pot. */
constexpr const char* legendOf (const editorlayout::PotPanelRules& panel, int potIndex) noexcept
{
    if (potIndex == -1)
        return unitResetText;
    return potIndex >= 0 && potIndex < panel.potCount ? panel.pots[potIndex].legend : editorlayout::noPotText;
}

/** A table of N entries, entry i being valueOf (i). */
template <class T, int N, class ValueOf> std::array<T, N> tableOf (ValueOf valueOf)
{
    std::array<T, N> table {};
    for (int i = 0; i < N; ++i)
        table[(std::size_t)i] = valueOf (i);
    return table;
}

/** Marks in `shown` every pot whose live value is not within one step of
    its stored one; the lowest pot marked, or -1 when all match. */
template <class Values, class Shown> int markMismatches (const Values& stored, const Values& live, Shown& shown)
{
    int first = -1;
    for (std::size_t i = 0; i < stored.size (); ++i)
    {
        shown[i] = !matches (Tolerance::withinOne, stored[i], live[i]);
        if (shown[i] && first < 0)
            first = (int)i;
    }
    return first;
}

/** Marks in `shown` every entry that differs between the two tables (every
    entry when `forced`); true when none is marked. */
template <class Table, class Shown>
bool markDifferences (const Table& stored, const Table& live, Shown& shown, bool forced)
{
    bool none = true;
    for (std::size_t i = 0; i < stored.size (); ++i)
    {
        shown[i] = forced || stored[i] != live[i];
        none = none && !shown[i];
    }
    return none;
}

/** The lowest index whose pot is outside its tolerance, or -1 when all
    `count` match. */
int firstMismatch (const juce::uint8* stored, const juce::uint8* live, const Tolerance* tolerances, int count) noexcept;

/** The completion bookkeeping of one run, from Start to its end.

    A tick that finds every control matching completes the run only when the
    unit has sent a state report since Start: a silent or unplugged unit is
    compared against an old buffer and must not look reset. The first
    complete tick starts the countdown; a tick that is not complete cancels
    it; a later complete tick starts a full countdown again. The run ends when
    the countdown has run doneDelayMs without a break, and only then does the
    unit count as reset (finish): a control that passes through its stored
    position for a tick or two never marks the unit reset. */
class Completion
{
public:
    /** What one tick decided. */
    struct Outcome
    {
        bool complete = false; // show "UNIT RESET"
        bool countdownStarted = false; // start the done timer now
        bool countdownStopped = false; // stop the done timer now
    };

    /** A new run (Start) or a new binding (reset): nothing reported, no countdown. */
    void begin () noexcept;

    /** One tick: `allMatch` every compared control matches; `reportSeen` the
        reader counted a state report since Start; `nowMs` the tick's time. */
    Outcome tick (bool allMatch, bool reportSeen, juce::int64 nowMs) noexcept;

    /** The done timer fired: the run ends here. True when it ends complete
        (the countdown was running, so every tick since it started was
        complete) and the completion has not been reported in this run yet:
        report it now, once. */
    bool finish () noexcept;

    /** The run ended (Stop, Home, Exit, or the countdown fired). */
    void end () noexcept { countdownSinceMs = -1; }

    bool isCountdownRunning () const noexcept { return countdownSinceMs >= 0; }
    bool isReported () const noexcept { return reported; }

    /** The countdown has run its full time by `nowMs`. */
    bool isDue (juce::int64 nowMs) const noexcept
    {
        return isCountdownRunning () && nowMs - countdownSinceMs >= doneDelayMs;
    }

    /** When the running countdown falls due, or -1. */
    juce::int64 dueAtMs () const noexcept { return isCountdownRunning () ? countdownSinceMs + doneDelayMs : -1; }

private:
    juce::int64 countdownSinceMs = -1;
    bool reported = false;
};
} // namespace recall
