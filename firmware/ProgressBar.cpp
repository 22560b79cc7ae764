#include "firmware/ProgressBar.h"

// ---- Message thread -------------------------------------------------------------------

VorlProgressBar::VorlProgressBar (const juce::String& title, Work workToRun)
    : juce::ThreadWithProgressWindow (title, true, false, stopTimeoutMs, {}, nullptr)
    , work (std::move (workToRun))
{
    auto* window = getAlertWindow ();
    window->setColour (juce::AlertWindow::backgroundColourId, juce::Colours::darkred);
    window->setColour (juce::AlertWindow::outlineColourId, juce::Colours::white);
}

VorlProgressBar::~VorlProgressBar () { stopThread (stopTimeoutMs); }

void VorlProgressBar::runModal ()
{
    // The framework's own wait notices the end of the thread only on its next
    // 100 ms tick; serve events in short turns instead and close the window as
    // soon as the work is done, so a timed bar takes its time and no more.
    launchThread (juce::Thread::Priority::normal);
    while (isThreadRunning ())
    {
        juce::MessageManager::getInstance ()->runDispatchLoopUntil (dispatchTurnMs);
        publishProgress ();
    }
    publishProgress ();
    auto* window = getAlertWindow ();
    window->exitModalState (1);
    window->setVisible (false);
}

void VorlProgressBar::publishProgress ()
{
    // The window's bar reads the framework's progress value on this thread;
    // only this thread writes it.
    juce::ThreadWithProgressWindow::setProgress (latestProgress.load ());
}

// ---- The window's thread ----------------------------------------------------------------

void VorlProgressBar::run ()
{
    if (work)
        work (*this);
}

void VorlProgressBar::setProgress (double fraction) { latestProgress.store (fraction); }

bool VorlProgressBar::stopRequested () { return threadShouldExit (); }
