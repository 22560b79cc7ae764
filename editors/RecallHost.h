#pragma once

// What a unit editor needs of the main component that owns it, declared on
// the editors' side so that no editor includes the application's headers.
// The main component implements it; tests implement it with a small fake.
// Everything here is called on the message thread.

#include <juce_core/juce_core.h>

class Outboard;
class PacketReader;

/** The reader slots of the main component an editor may use. */
enum class ReaderSlot
{
    current, // the chosen single unit (Drov, Tosk, Pilo)
    zundPrimary,
    zundSecondary,
    mavnPrimary,
    mavnSecondary
};

class RecallHost
{
public:
    virtual ~RecallHost () = default;

    // The application mode (orvane::mode... values).
    virtual int getAppMode () const = 0;
    virtual void setAppMode (int mode) = 0;

    // The main component's editor update timer (20 ms).
    virtual void startEditorUpdates () = 0;
    virtual void stopEditorUpdates () = 0;

    /** The reader in a slot, or null when the slot is empty. */
    virtual PacketReader* readerIn (ReaderSlot slot) = 0;

    /** Empties the slot and deletes its reader (nothing for an empty slot). */
    virtual void deleteReaderIn (ReaderSlot slot) = 0;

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

    /** Home: back to the home screen. */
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

    /** The waits of the editors go through these, so tests keep the order
        of events without depending on the wall clock. */
    virtual void pauseMs (int milliseconds) = 0;
    virtual juce::int64 nowMs () const = 0;
};

/** The application modes and size codes as the editors use them (the main
    component owns the mode; it checks that its numbers agree with these). */
namespace editormode
{
constexpr int home = 2;
constexpr int unitSelected = 3;
constexpr int recallRunning = 4;
constexpr int recallStopped = 5;

constexpr int sizeLarge = 1001;
constexpr int sizeSmall = 2002;
} // namespace editormode
