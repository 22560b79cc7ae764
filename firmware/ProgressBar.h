#pragma once

// The progress window of the firmware update: a modal window with a progress
// bar and no cancel button, and its own thread that does the work (the timed
// bars, the row loop). The message thread waits in the window's modal loop,
// still serving events, until the work has returned.

#include "firmware/FirmwareUpdate.h"

#include <atomic>
#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

class VorlProgressBar : public juce::ThreadWithProgressWindow, private firmware::Progress
{
public:
    using Work = std::function<void (firmware::Progress&)>;

    // How long the window waits for its thread when the framework stops it.
    static constexpr int stopTimeoutMs = 10000;
    // Longest turn of the modal wait between two looks at the thread.
    static constexpr int dispatchTurnMs = 5;

    //==========================================================================
    // Message thread

    // A window titled `title`, dark red with a white outline, not yet shown.
    VorlProgressBar (const juce::String& title, Work work);
    ~VorlProgressBar () override;

    // Shows the window, starts the thread and waits in the modal loop until
    // the work has returned and the window has closed.
    void runModal ();

private:
    // Hands the thread's latest progress to the window's bar.
    void publishProgress ();

    //==========================================================================
    // The window's own thread
    void run () override;
    void setProgress (double fraction) override;
    bool stopRequested () override;

    Work work;
    // Written by the window's thread, read by the message thread.
    std::atomic<double> latestProgress { 0.0 };

    JUCE_DECLARE_NON_COPYABLE (VorlProgressBar)
};
