/*
 * Measures the process's CPU share and the overlay's frame rate while an editor is shown in a
 * window. A timer ticks the editor every 20 ms and the loop settles for one second first. Five
 * one-second rounds follow, each starting with `hand`, and the CPU time from getrusage is divided
 * by the wall time of those rounds.
 */
#include "BenchSupport.h"

#include "app/ModalLoop.h"

#include <sys/resource.h>

namespace benchsupport
{
namespace
{
/** Process CPU time in seconds (user + system, every thread). */
double processCpuSeconds ()
{
    rusage u {};
    getrusage (RUSAGE_SELF, &u);
    // Adds user and system time: 1.2 s user plus 0.3 s system gives 1.5 s.
    return (double)u.ru_utime.tv_sec + (double)u.ru_utime.tv_usec * 1e-6 + (double)u.ru_stime.tv_sec
        + (double)u.ru_stime.tv_usec * 1e-6;
}

struct Ticker final : juce::Timer
{
    std::function<void ()> tick;
    void timerCallback () override { tick (); }
};
} // namespace

ShownCpu measureShownEditor (juce::Component& editor, const OpenGLComponent& overlay,
                             const std::function<void ()>& tick, const std::function<void (int round)>& hand)
{
    editor.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    editor.setVisible (true);

    Ticker ticker;
    ticker.tick = tick;
    ticker.startTimer (20);
    orvane::runMessageLoopFor (1000); // settle: context, first frames

    ShownCpu shown;
    // The baselines are taken after the settle, so context creation and first frames stay out of
    // the figures.
    const double cpu0 = processCpuSeconds ();
    const int frames0 = overlay.framesDrawn ();
    const auto t0 = juce::Time::getMillisecondCounterHiRes ();
    for (int round = 0; round < 5; ++round)
    {
        hand (round);
        orvane::runMessageLoopFor (1000);
    }
    const double wall = (juce::Time::getMillisecondCounterHiRes () - t0) / 1000.0;
    // This is a percentage of one core: 1.5 s of CPU over 5 s of wall time gives 30. Busy threads
    // can push it past 100.
    shown.percent = 100.0 * (processCpuSeconds () - cpu0) / wall;
    shown.overlayFramesPerSecond = (overlay.framesDrawn () - frames0) / wall;
    ticker.stopTimer ();
    return shown;
}
} // namespace benchsupport
