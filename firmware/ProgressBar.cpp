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

void VorlProgressBar::runModal () { runThread (juce::Thread::Priority::normal); }

// ---- The window's thread ----------------------------------------------------------------

void VorlProgressBar::run ()
{
    if (work)
        work (*this);
}

void VorlProgressBar::setProgress (double fraction) { juce::ThreadWithProgressWindow::setProgress (fraction); }

bool VorlProgressBar::stopRequested () { return threadShouldExit (); }
