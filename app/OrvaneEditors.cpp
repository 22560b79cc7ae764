// The main component as the unit editors see it (editors/EditorHost.h): its
// mode, its editor update timer, its reader slots, the current rack entry's
// models, and the one clock for the editors' pauses.

#include "app/OrvaneDoors.h"
#include "link/Clock.h"
#include "units/Outboard.h"

// Returns home through the same handler as handleGoInitial below.
void Orvane::EditorDoor::goHome () { o.handleGoInitial (); }

orvane::AppMode Orvane::EditorDoor::getAppMode () const { return o.appMode_; }

void Orvane::EditorDoor::setAppMode (orvane::AppMode mode) { o.appMode_ = mode; }

void Orvane::EditorDoor::startEditorUpdates ()
{
    // Starts the shared editor update timer; stopEditorUpdates and the firmware door's
    // stopScanAndEditorTimers stop it by the same id.
    o.startTimer (orvane::editorUpdateTimer, orvane::editorUpdatePeriodMs);
}

void Orvane::EditorDoor::stopEditorUpdates () { o.stopTimer (orvane::editorUpdateTimer); }

PacketReader* Orvane::EditorDoor::editorReader (hid::Slot slot) { return o.readers.in (slot); }

void Orvane::EditorDoor::deleteEditorReader (hid::Slot slot) { o.readers.drop (slot); }

// Gives null when there is no current rack; otherwise a raw pointer into the rack entry's owned
// unit, which stays valid only while that entry is in the rack list.
Outboard* Orvane::EditorDoor::currentLiveModel ()
{
    const auto* rack = o.currentRack ();
    return rack != nullptr ? rack->unit.get () : nullptr;
}

Outboard* Orvane::EditorDoor::currentStoredModel ()
{
    const auto* rack = o.currentRack ();
    // The stored model is the entry's matchedStoreUnit pointer, which forgetRacks sets to null
    // before it clears the list.
    return rack != nullptr ? rack->matchedStoreUnit : nullptr;
}

juce::String Orvane::EditorDoor::currentModelText () const
{
    const auto* rack = o.currentRack ();
    // The model is kept as a UTF-8 std::string in the entry, so it is converted here; no current
    // rack gives an empty String.
    return rack != nullptr ? juce::String::fromUTF8 (rack->model.c_str ()) : juce::String ();
}

void Orvane::EditorDoor::handleComboChange (int unitListId) { o.handleComboChange (unitListId); }

void Orvane::EditorDoor::handleComboRecalled (int unitListId) { o.handleComboRecalled (unitListId); }

void Orvane::EditorDoor::handleGoInitial () { o.handleGoInitial (); }

void Orvane::EditorDoor::handleGoInitialExit () { o.handleGoInitialExit (); }

void Orvane::EditorDoor::handleSizeChange () { o.handleSizeChange (); }

void Orvane::EditorDoor::warning (const juce::String& text) { o.warning (text); }

bool Orvane::EditorDoor::askOkCancel (const juce::String& title, const juce::String& text1, const juce::String& text2)
{
    return o.handleOkCancelScreen (title, text1, text2);
}

// Pauses through the shared Clock instance rather than sleeping directly, so every editor pause
// and nowMs use the same clock.
void Orvane::EditorDoor::pauseMs (int milliseconds) { orvane::Clock::get ().pause (orvane::Millis (milliseconds)); }

juce::int64 Orvane::EditorDoor::nowMs () const { return (juce::int64)orvane::Clock::get ().nowMs (); }
