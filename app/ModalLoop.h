#pragma once

// A nested modal loop that sleeps until something happens. The framework's
// own modal loop polls its queue every millisecond while a dialog is open,
// waking the message thread a thousand times a second for nothing; this one
// waits in the event loop until there is an event, a message or a timer.

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvane
{
/** Runs the message loop until `modal`, which must be in its modal state,
    leaves it (or the application quits); returns its modal result (0 on
    quit). The keyboard focus goes back where it was. Message thread only. */
int runModalLoop (juce::Component& modal);

/** Runs the message loop for `ms` milliseconds the way the application's
    main loop runs it: asleep until an event, a message or a timer is due.
    (The framework's runDispatchLoopUntil wakes every millisecond instead,
    which is no measure of what the application costs.) Returns early when
    the application quits. Message thread only. */
void runMessageLoopFor (int ms);
} // namespace orvane
