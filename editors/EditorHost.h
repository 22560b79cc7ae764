#pragma once

// What an editor needs of the component that owns it. The main component
// implements it; the editors know nothing else of the application. Every
// call is made on the message thread.

#include "link/juce_hid.h"
#include "modes/Modes.h"

#include <juce_core/juce_core.h>

class Outboard;
class PacketReader;

class EditorHost
{
public:
    virtual ~EditorHost () = default;

    /** Leaves the editor for the home screen (the editor's Home button). */
    virtual void goHome () = 0;

    // The application mode (modes/Modes.h).
    virtual orvane::AppMode getAppMode () const = 0;
    virtual void setAppMode (orvane::AppMode mode) = 0;

    // The main component's editor update timer (20 ms).
    virtual void startEditorUpdates () = 0;
    virtual void stopEditorUpdates () = 0;

    /** The reader of a connection slot, or null when there is none. */
    virtual PacketReader* editorReader (hid::Slot slot) = 0;

    /** Empties the slot and deletes its reader (nothing for an empty slot). */
    virtual void deleteEditorReader (hid::Slot slot) = 0;

    /** The current rack entry's live and stored models; null when there is
        no current entry or it has none. The editor checks their type. */
    virtual Outboard* currentLiveModel () = 0;
    virtual Outboard* currentStoredModel () = 0;

    /** The current rack entry's model text ("Drov/R"), for messages. */
    virtual juce::String currentModelText () const = 0;

    /** A unit list chose the entry with this id (rack index + 1). */
    virtual void handleComboChange (int unitListId) = 0;

    /** The run of the entry with this id completed: mark it "(Reset)" in
        every unit list. */
    virtual void handleComboRecalled (int unitListId) = 0;

    /** Home: hide the editors and show the home screen. */
    virtual void handleGoInitial () = 0;

    /** Exit: stop everything and quit. */
    virtual void handleGoInitialExit () = 0;

    /** Size: switch every editor to the other layout. */
    virtual void handleSizeChange () = 0;

    /** Tells the user something went wrong ("Warning" dialog). */
    virtual void warning (const juce::String& text) = 0;

    /** Asks an OK/Cancel question (title, upper line, lower line); true for
        OK. A host that cannot ask answers Cancel. */
    virtual bool askOkCancel (const juce::String& title, const juce::String& text1, const juce::String& text2)
    {
        juce::ignoreUnused (title, text1, text2);
        return false;
    }

    /** The editors' fixed pauses and their sense of time, through the one
        clock (link/Clock.h), so tests keep the order without sleeping. */
    virtual void pauseMs (int milliseconds) = 0;
    virtual juce::int64 nowMs () const = 0;
};
