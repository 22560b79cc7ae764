#pragma once

// Spaces the accelerated display's frames. An editor asks for a frame each
// time it writes new values, up to once a tick; drawing every one of them
// costs more than the eye gains. The pacer lets a frame through at once when
// the last one is at least a period old, and otherwise holds one frame back
// until the period is up. The held frame reads the fields when it is drawn,
// so the last values written are always the ones shown: a moving fader is
// never left standing at an old place.

#include <cstdint>

namespace overlay
{
class FramePacer
{
public:
    explicit FramePacer (int minPeriodMs) noexcept
        : period (minPeriodMs)
    {
    }

    struct Decision
    {
        bool drawNow = false; // ask for the frame now
        int laterMs = 0; // > 0: set a timer for this long, then call held ()
    };

    /** A frame is asked for at `nowMs`. Neither draw nor wait when a frame
        is already held back (it will show these values too). */
    Decision request (std::int64_t nowMs) noexcept
    {
        if (holding)
            return {};
        if (!drawnBefore || nowMs - lastMs >= period || nowMs < lastMs)
        {
            drawnBefore = true;
            lastMs = nowMs;
            return { true, 0 };
        }
        holding = true;
        return { false, (int)(period - (nowMs - lastMs)) };
    }

    /** The timer for the held frame ran out at `nowMs`: ask for it now. */
    void held (std::int64_t nowMs) noexcept
    {
        holding = false;
        drawnBefore = true;
        lastMs = nowMs;
    }

    bool isHolding () const noexcept { return holding; }

private:
    const int period;
    bool drawnBefore = false;
    std::int64_t lastMs = 0;
    bool holding = false;
};
} // namespace overlay
