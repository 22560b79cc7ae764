#include "editors/recall/RecallRun.h"

namespace recall
{
int firstMismatch (const juce::uint8* stored, const juce::uint8* live, const Tolerance* tolerances, int count) noexcept
{
    if (stored == nullptr || live == nullptr || tolerances == nullptr)
        return -1;
    for (int i = 0; i < count; ++i)
        if (!matches (tolerances[i], stored[i], live[i]))
            return i;
    return -1;
}

void Completion::begin () noexcept
{
    countdownSinceMs = -1;
    reported = false;
}

Completion::Outcome Completion::tick (bool allMatch, bool reportSeen, juce::int64 nowMs) noexcept
{
    Outcome out;
    if (!allMatch)
    {
        out.countdownStopped = isCountdownRunning ();
        countdownSinceMs = -1;
        return out;
    }

    // Everything matches, but against what? Without a report since Start the
    // buffer is old (or empty): nothing completes, the countdown stays as it is.
    if (!reportSeen)
        return out;

    out.complete = true;
    if (!isCountdownRunning ())
    {
        countdownSinceMs = nowMs;
        out.countdownStarted = true;
    }
    return out;
}

bool Completion::finish () noexcept
{
    const bool endsComplete = isCountdownRunning ();
    countdownSinceMs = -1;
    if (!endsComplete || reported)
        return false;
    reported = true;
    return true;
}
} // namespace recall
