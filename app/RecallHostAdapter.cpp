// The main component as the unit editors see it (editors/RecallHost.h):
// a narrow view of its mode, timers, reader slots, current rack entry and
// screens, so the editors need no application header.

#include "app/Orvane.h"
#include "editors/RecallHost.h"
#include "link/Clock.h"
#include "link/PacketReader.h"
#include "units/Outboard.h"

// The editors keep their own mode and size numbers, and the host passes them through unchanged.
// These asserts stop the build if the two sets ever differ.
static_assert (editormode::home == orvane::modeHome && editormode::unitSelected == orvane::modeUnitSelected
                   && editormode::recallRunning == orvane::modeRecallRunning
                   && editormode::recallStopped == orvane::modeRecallStopped,
               "the editors' mode numbers are the main component's");
static_assert (editormode::sizeLarge == orvane::sizeLarge && editormode::sizeSmall == orvane::sizeSmall,
               "the editors' size codes are the main component's");

namespace
{
class OrvaneRecallHost final : public RecallHost
{
public:
    explicit OrvaneRecallHost (Orvane& o)
        : owner (o)
    {
    }

    // appMode is a pointer that may be null: reads then report home and writes are dropped.
    int getAppMode () const override { return owner.appMode != nullptr ? *owner.appMode : orvane::modeHome; }
    void setAppMode (int mode) override
    {
        if (owner.appMode != nullptr)
            *owner.appMode = mode;
    }

    // Editor updates use the main component's editor-update timer at its fixed period; stopping
    // touches only that timer.
    void startEditorUpdates () override { owner.startTimer (orvane::editorUpdateTimer, orvane::editorUpdatePeriodMs); }
    void stopEditorUpdates () override { owner.stopTimer (orvane::editorUpdateTimer); }

    PacketReader* readerIn (ReaderSlot slot) override { return slotOf (slot).get (); }
    // Resets the owner's member directly, without sending the reader a stop first.
    void deleteReaderIn (ReaderSlot slot) override { slotOf (slot).reset (); }

    Outboard* currentLiveModel () override
    {
        const auto* entry = currentEntry ();
        return entry != nullptr ? entry->unit.get () : nullptr;
    }
    Outboard* currentStoredModel () override
    {
        const auto* entry = currentEntry ();
        return entry != nullptr ? entry->matchedStoreUnit : nullptr;
    }
    juce::String currentModelText () const override
    {
        // currentEntry is not const, so this const method casts constness away to reuse it; the
        // entry is only read.
        const auto* entry = const_cast<OrvaneRecallHost*> (this)->currentEntry ();
        return entry != nullptr ? juce::String::fromUTF8 (entry->model.c_str ()) : juce::String ();
    }

    void handleComboChange (int unitListId) override { owner.handleComboChange (unitListId); }
    void handleComboRecalled (int unitListId) override { owner.handleComboRecalled (unitListId); }
    void handleGoInitial () override { owner.handleGoInitial (); }
    void handleGoInitialExit () override { owner.handleGoInitialExit (); }
    void handleSizeChange () override { owner.handleSizeChange (); }
    void warning (const juce::String& text) override { owner.warning (text); }
    bool askOkCancel (const juce::String& title, const juce::String& text1, const juce::String& text2) override
    {
        return owner.handleOkCancelScreen (title, text1, text2);
    }

    // Editor pauses and times go through the same shared clock as the rest of the application.
    void pauseMs (int milliseconds) override { orvane::Clock::get ().pause (orvane::Millis (milliseconds)); }
    juce::int64 nowMs () const override { return (juce::int64)orvane::Clock::get ().nowMs (); }

private:
    // Looked up afresh from currentDevice on each call. An index outside the rack list, such as
    // -1, gives nullptr, so the model getters above may return nullptr.
    const CDevices* currentEntry ()
    {
        const int i = owner.currentDevice;
        return i >= 0 && i < (int)owner.rackList.size () ? &owner.rackList[(size_t)i] : nullptr;
    }

    std::unique_ptr<PacketReader>& slotOf (ReaderSlot slot)
    {
        switch (slot)
        {
            case ReaderSlot::zundPrimary:
                return owner.zundPrimaryReader;
            case ReaderSlot::zundSecondary:
                return owner.zundSecondaryReader;
            case ReaderSlot::mavnPrimary:
                return owner.mavnPrimaryReader;
            case ReaderSlot::mavnSecondary:
                return owner.mavnSecondaryReader;
            // Any other slot, the default one included, maps to the current reader.
            default:
                return owner.currentReader;
        }
    }

    Orvane& owner;
};
} // namespace

// Each call makes a new adapter holding a reference to this component, so it must not outlive it.
std::unique_ptr<RecallHost> Orvane::makeRecallHost () { return std::make_unique<OrvaneRecallHost> (*this); }
