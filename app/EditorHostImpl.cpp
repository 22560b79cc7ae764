// The main component as the unit editors see it (editors/EditorHost.h): its
// mode, its editor update timer, its reader slots, the current rack entry's
// models, and the one clock for the editors' pauses.

#include "app/Orvane.h"
#include "link/Clock.h"
#include "link/PacketReader.h"
#include "units/Outboard.h"

int Orvane::getAppMode () const { return appMode_ != nullptr ? *appMode_ : orvane::modeHome; }

void Orvane::setAppMode (int mode)
{
    if (appMode_ != nullptr)
        *appMode_ = mode;
}

void Orvane::startEditorUpdates () { startTimer (orvane::editorUpdateTimer, orvane::editorUpdatePeriodMs); }

void Orvane::stopEditorUpdates () { stopTimer (orvane::editorUpdateTimer); }

PacketReader* Orvane::editorReader (hid::Slot slot) { return readerIn (slot).get (); }

void Orvane::deleteEditorReader (hid::Slot slot) { readerIn (slot).reset (); }

Outboard* Orvane::currentLiveModel ()
{
    const int i = currentDevice_;
    return i >= 0 && i < (int)rackList_.size () ? rackList_[(size_t)i].unit.get () : nullptr;
}

Outboard* Orvane::currentStoredModel ()
{
    const int i = currentDevice_;
    return i >= 0 && i < (int)rackList_.size () ? rackList_[(size_t)i].matchedStoreUnit : nullptr;
}

juce::String Orvane::currentModelText () const
{
    const int i = currentDevice_;
    return i >= 0 && i < (int)rackList_.size () ? juce::String::fromUTF8 (rackList_[(size_t)i].model.c_str ())
                                                : juce::String ();
}

void Orvane::pauseMs (int milliseconds) { orvane::Clock::get ().pause (orvane::Millis (milliseconds)); }

juce::int64 Orvane::nowMs () const { return (juce::int64)orvane::Clock::get ().nowMs (); }
