#pragma once

// What the firmware update needs of the component that runs it: the user's
// answers and the progress windows (Prompter), and the owner's readers and
// rack list (UpdateOwner). The main component implements both; the update
// knows nothing else of the application.

#include "units/UnitTypes.h"

#include <functional>
#include <juce_core/juce_core.h>

namespace firmware
{

//==============================================================================
// What a progress window offers the work it runs (on the window's thread).
class Progress
{
public:
    virtual ~Progress () = default;
    virtual void setProgress (double fraction) = 0; // 0 .. 1
    // True when the window wants its thread to end (it cannot be cancelled by
    // the user; this is only the framework stopping it).
    virtual bool stopRequested () = 0;
};

class Prompter
{
public:
    virtual ~Prompter () = default;

    // OK/Cancel question; true for OK (closing the window counts as Cancel).
    virtual bool askOkCancel (const juce::String& title, const juce::String& text1, const juce::String& text2) = 0;

    // A message with OK.
    virtual void tell (const juce::String& title, const juce::String& text1, const juce::String& text2) = 0;

    // Yes/No question with the picture of the unit of that type; true for
    // Yes.
    virtual bool askUnit (const juce::String& title, const juce::String& text1, const juce::String& text2,
                          units::UnitType type)
        = 0;

    // Lets the user pick one existing file; an empty File when cancelled.
    virtual juce::File chooseFile (const juce::String& title, const juce::File& startFolder,
                                   const juce::String& pattern)
        = 0;

    // Shows a modal progress window titled `title` and runs `work` on its own
    // thread; returns when `work` has returned and the window has closed.
    virtual void runWithProgress (const juce::String& title, const std::function<void (Progress&)>& work) = 0;
};

class UpdateOwner
{
public:
    virtual ~UpdateOwner () = default;

    // Stops the scan and editor-update timers.
    virtual void stopScanAndEditorTimers () = 0;

    // Sends the stop command to every reader, waits for it to leave and
    // deletes the reader; afterwards nothing else uses the default slot.
    virtual void stopAndDeleteReaders () = 0;

    // Empties the rack list and hides every rack button (a Rescan brings them
    // back), so nothing reaches for a reader that is gone.
    virtual void forgetRacks () = 0;

    // The update ended before anything reached the rack: brings the rack list
    // and its buttons back as a Rescan does, without asking.
    virtual void rescanRacks () = 0;
};

} // namespace firmware
