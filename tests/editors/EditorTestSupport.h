#pragma once

// Helpers of the editor tests: a small host for an editor (the main
// component's part the editors see), a Drov rack with its reader, clocks
// that count the editors' pauses, and a readable name for each packet a
// virtual rack received.

#include "editors/EditorHost.h"
#include "editors/VorlDrovEdit.h"
#include "editors/recall/RecallRun.h"
#include "link/Clock.h"
#include "link/Protocol.h"
#include "link/Readers.h"
#include "link/juce_hid.h"
#include "modes/Modes.h"
#include "units/CDrov.h"
#include "virtualracks/VirtualRacks.h"

#include <atomic>
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include <string>
#include <vector>

namespace editortest
{
inline void pump (int ms) { juce::MessageManager::getInstance ()->runDispatchLoopUntil (ms); }

/** A clock whose pauses take no time at all but are counted; its time moves
    only by pauses and by advance (). */
class CountingClock final : public orvane::Clock
{
public:
    TimePoint now () const override { return TimePoint (std::chrono::milliseconds (nowAt.load ())); }
    void pause (orvane::Millis length) override
    {
        pauses.push_back ((int)length.count ());
        nowAt += length.count ();
    }
    void advance (int ms) { nowAt += ms; }

    std::vector<int> pauses;
    std::atomic<std::int64_t> nowAt { 1000 };
};

/** The host of one editor: the main component's mode, timers, current
    reader and current rack entry, and a record of what the editor asked. */
class FakeHost : public EditorHost
{
public:
    void goHome () override { handleGoInitial (); }
    orvane::AppMode getAppMode () const override { return mode; }
    void setAppMode (orvane::AppMode m) override { mode = m; }
    void startEditorUpdates () override { updatesRunning = true; }
    void stopEditorUpdates () override { updatesRunning = false; }
    PacketReader* editorReader (hid::Slot slot) override
    {
        return slot == hid::Slot::defaultSlot ? reader.get () : nullptr;
    }
    void deleteEditorReader (hid::Slot slot) override
    {
        if (slot == hid::Slot::defaultSlot)
        {
            reader.reset ();
            ++readersDeleted;
        }
    }
    Outboard* currentLiveModel () override { return live; }
    Outboard* currentStoredModel () override { return stored; }
    juce::String currentModelText () const override { return "Drov/R"; }
    void handleComboChange (int id) override { comboChanges.push_back (id); }
    void handleComboRecalled (int id) override
    {
        recalled.push_back (id);
        if (editor != nullptr)
        {
            auto& list = *editor->unitList;
            editor->setEntryText (id, recall::withResetMark (list.getItemText (list.indexOfItemId (id))));
        }
    }
    void handleGoInitial () override { ++goneHome; }
    void handleGoInitialExit () override { ++exited; }
    void handleSizeChange () override { ++sizeChanges; }
    void warning (const juce::String& text) override { warnings.push_back (text); }
    void pauseMs (int ms) override { orvane::Clock::get ().pause (orvane::Millis (ms)); }
    juce::int64 nowMs () const override { return (juce::int64)orvane::Clock::get ().nowMs (); }

    orvane::AppMode mode = orvane::modeHome;
    bool updatesRunning = false;
    std::unique_ptr<PacketReader> reader;
    Outboard* live = nullptr;
    Outboard* stored = nullptr;
    VorlDrovEdit* editor = nullptr;
    std::vector<int> comboChanges, recalled;
    std::vector<juce::String> warnings;
    int goneHome = 0, exited = 0, sizeChanges = 0, readersDeleted = 0;
};

/** A readable name of one packet as a rack received it. */
inline std::string describe (const std::vector<std::uint8_t>& b)
{
    if (b.size () < 2)
        return "short";
    char text[32];
    switch (b[1])
    {
        case 0x01:
            std::snprintf (text, sizeof text, "settings %02X", b.size () > 7 ? b[7] : 0);
            return text;
        case 0x03:
            return "stateRequest";
        case 0x07:
            return "streamStart";
        case 0x08:
            return "streamStop";
        case 0x0F:
            if (b.size () > 4 && b[3] == 1)
                return b[4] ? "sessionOn" : "sessionOff";
            return "control";
        default:
            std::snprintf (text, sizeof text, "command %02X", b[1]);
            return text;
    }
}

inline std::vector<std::string> receivedBy (const vrack::Rack& rack)
{
    std::vector<std::string> out;
    for (const auto& r : rack.receivedBytes ())
        out.push_back (describe (r));
    return out;
}

/** The register image a Drov rack reports for a model's pots and switches. */
inline vrack::Image imageOf (const CDrov& model, const vrack::Image& base)
{
    RegisterImage image {};
    std::copy (base.begin (), base.end (), image.begin ());
    model.toRegisterImage (image);
    vrack::Image out {};
    std::copy (image.begin (), image.end (), out.begin ());
    return out;
}

/** A Drov rack with its reader (as the main component makes it when the
    unit is chosen: state request and stream start queued), a Drov editor
    bound to a stored and a live model, shown idle. */
class DrovEditorFixture : public ::testing::Test
{
protected:
    void SetUp () override
    {
        vrack::reset ();
        rack = vrack::addRack (vrack::RackSpec (vrack::UnitType::Drov));
        editor = std::make_unique<VorlDrovEdit> ();
        editor->host = &host;
        editor->handleSizeChange (orvane::sizeSmall);
        host.editor = editor.get ();
        host.live = &live;
        host.stored = &stored;
        editor->unitList->addItem ("Drov/R (Desk)", 1);
        editor->unitList->setSelectedId (1, juce::dontSendNotification);
    }

    void TearDown () override
    {
        editor.reset ();
        host.reader.reset ();
        hid::changeConnection (hid::Slot::defaultSlot, false, hid::DeviceInfo (), false);
        vrack::reset ();
    }

    /** The unit is chosen: its reader starts streaming, the editor binds. */
    void choose ()
    {
        host.reader
            = std::make_unique<ReaderDrov> (juce::String (rack.path ()), hid::getAllDevicesAvailable (), "ReaderDrov");
        host.reader->startThread ();
        protocol::queueStateRequest (*host.reader);
        protocol::queueStreamStart (*host.reader);
        ASSERT_TRUE (rack.waitForCommand (0x07, 3000));
        host.mode = orvane::modeUnitSelected;
        editor->reset ();
    }

    /** The rack's pots and switches as a model would have them. */
    void rackShows (const CDrov& model) { rack.setImage (imageOf (model, rack.image ())); }

    /** Waits until the reader has counted a report newer than now. */
    void awaitFreshReport ()
    {
        auto* r = host.reader.get ();
        ASSERT_NE (r, nullptr);
        const int before = r->getStateReportCount ();
        for (int i = 0; i < 200 && r->getStateReportCount () == before; ++i)
            pump (5);
        ASSERT_NE (r->getStateReportCount (), before) << "the rack sent no state report";
        pump (30); // and one more, so the buffer holds what the rack shows now
    }

    /** One update tick after the rack's newest state arrived. */
    void tick ()
    {
        awaitFreshReport ();
        editor->handleUpdateDrov ();
    }

    FakeHost host;
    vrack::Rack rack;
    CDrov stored, live;
    std::unique_ptr<VorlDrovEdit> editor;
};
} // namespace editortest
