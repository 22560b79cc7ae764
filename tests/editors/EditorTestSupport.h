#pragma once

// Helpers of the editor tests: a small host for an editor (the main
// component's part the editors see), the single-unit editors' fixture (a
// rack with its reader and the editor bound to a stored and a live model),
// clocks that count the editors' pauses, the waits of a test that runs in
// real time (for a report, for a run to end, for what a rack received) and
// a readable name for each packet a virtual rack received.

#include "controls/VorlButton.h"
#include "editors/EditorHost.h"
#include "editors/VorlDrovEdit.h"
#include "editors/recall/RecallRun.h"
#include "link/Clock.h"
#include "link/Protocol.h"
#include "link/Readers.h"
#include "link/juce_hid.h"
#include "modes/Modes.h"
#include "stores/Pairing.h"
#include "support/FastTime.h"
#include "support/FreshReports.h"
#include "support/Waits.h"
#include "units/CDrov.h"
#include "virtualracks/VirtualRacks.h"

#include <atomic>
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace editortest
{
using testwait::deliverPosted;
using testwait::waitUntil;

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

/** The host of one editor: the main component's mode, timers, reader slots
    and current rack entry, the answer the user gives to a question, and a
    record of what the editor asked. */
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
        auto it = slots.find (slot);
        return it != slots.end () ? it->second.get () : nullptr;
    }
    void deleteEditorReader (hid::Slot slot) override
    {
        auto it = slots.find (slot);
        if (it != slots.end () && it->second != nullptr)
        {
            it->second.reset ();
            ++readersDeleted;
        }
    }
    Outboard* currentLiveModel () override { return live; }
    Outboard* currentStoredModel () override { return stored; }
    juce::String currentModelText () const override { return modelText; }
    void handleComboChange (int id) override { comboChanges.push_back (id); }
    void handleComboRecalled (int id) override
    {
        recalled.push_back (id);
        if (frame != nullptr)
        {
            // As the main component marks every unit list.
            const auto text = frame->unitList->getItemText (frame->unitList->indexOfItemId (id)).toStdString ();
            frame->setEntryText (id, juce::String::fromUTF8 (orvane::stores::withResetMark (text).c_str ()));
        }
    }
    void handleGoInitial () override { ++goneHome; }
    void handleGoInitialExit () override { ++exited; }
    void handleSizeChange () override { ++sizeChanges; }
    void warning (const juce::String& text) override { warnings.push_back (text); }
    bool askOkCancel (const juce::String& title, const juce::String& text1, const juce::String& text2) override
    {
        questions.push_back ((title + "|" + text1 + "|" + text2).toStdString ());
        return answerOk;
    }
    void pauseMs (int ms) override { orvane::Clock::get ().pause (orvane::Millis (ms)); }

    /** Deletes every reader (the slots stay, so `reader` stays valid). */
    void dropReaders ()
    {
        for (auto& [slot, r] : slots)
            r.reset ();
    }
    juce::int64 nowMs () const override { return (juce::int64)orvane::Clock::get ().nowMs (); }

    orvane::AppMode mode = orvane::modeHome;
    bool updatesRunning = false;
    std::map<hid::Slot, std::unique_ptr<PacketReader>> slots;
    /** The default slot's reader (Drov, Tosk, Pilo). */
    std::unique_ptr<PacketReader>& reader = slots[hid::Slot::defaultSlot];
    Outboard* live = nullptr;
    Outboard* stored = nullptr;
    VorlEditorFrame* frame = nullptr; // whose unit list a completed run marks
    juce::String modelText = "Drov/R";
    bool answerOk = true;
    std::vector<int> comboChanges, recalled;
    std::vector<juce::String> warnings;
    std::vector<std::string> questions;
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

/** The register image a rack of the model's type reports for the model's
    pots and switches, the rest as in `base`. */
template <class Model> vrack::Image imageOf (const Model& model, const vrack::Image& base)
{
    RegisterImage image {};
    std::copy (base.begin (), base.end (), image.begin ());
    model.toRegisterImage (image);
    vrack::Image out {};
    std::copy (image.begin (), image.end (), out.begin ());
    return out;
}

/** Waits until the rack has received `count` packets and every packet
    queued on a running reader has gone out: what the rack received then is
    all it gets of what was queued so far, and a packet more than the test
    expects would be there too. */
inline void awaitAllSent (const vrack::Rack& rack, std::size_t count = 0)
{
    EXPECT_TRUE (rack.waitForReceived (count)) << "the rack received fewer than " << count << " packets";
    FastTime::settle ();
}

/** Ticks the editor, as the main component's update timer does, until the
    run has ended by itself (the done timer, 2 s after the run completed). */
inline void tickUntilTheRunEnds (UnitEditor& editor, const FakeHost& host)
{
    EXPECT_TRUE (testwait::waitUntil (
        [&]
        {
            if (host.mode == orvane::modeRecallRunning)
                editor.handleUpdate ();
            return host.mode != orvane::modeRecallRunning;
        },
        "the done timer never ended the run"));
}

// The ways a run ends, as the user or the editor's done timer ends it. Home
// and Exit delete the reader after their leave waits: they run on the test's
// clock, whose pauses let what was queued reach the rack first, so the rack
// shows everything the leave sent on a loaded machine too.
inline void pressStop (VorlEditorFrame& e, FakeHost&) { e.buttonClicked (e.startButton.get ()); }
inline void pressHome (VorlEditorFrame& e, FakeHost&)
{
    const FastTime time;
    e.buttonClicked (e.homeButton.get ());
}
inline void pressExit (VorlEditorFrame& e, FakeHost&)
{
    const FastTime time;
    e.buttonClicked (e.exitButton.get ());
}
inline void awaitDoneTimer (VorlEditorFrame& e, FakeHost& host) { tickUntilTheRunEnds (e, host); }

/** A rack of one single unit (Drov, Tosk, Pilo) with its reader as the main
    component makes it when the unit is chosen, and the unit's editor bound
    to a stored and a live model, shown idle. */
template <class Editor, class Reader> class SingleUnitFixture : public ::testing::Test
{
protected:
    using Model = std::remove_pointer_t<decltype (Editor::storedModel)>;

    SingleUnitFixture (vrack::UnitType rackType, const char* modelText, const char* entry)
        : type (rackType)
        , entryText (entry)
    {
        host.modelText = modelText;
    }

    void SetUp () override
    {
        vrack::reset ();
        rack = vrack::addRack (vrack::RackSpec (type));
        editor = std::make_unique<Editor> ();
        editor->host = &host;
        editor->handleSizeChange (orvane::sizeSmall);
        host.frame = editor.get ();
        host.live = &live;
        host.stored = &stored;
        editor->unitList->addItem (entryText, 1);
        editor->unitList->setSelectedId (1, juce::dontSendNotification);
    }

    void TearDown () override
    {
        editor.reset ();
        host.dropReaders ();
        hid::changeConnection (hid::Slot::defaultSlot, false, hid::DeviceInfo (), false);
        vrack::reset ();
    }

    /** The unit's reader started on the rack, as the main component makes
        it, with the state request and the stream start queued (and the
        session first, when `session`); once the stream has started. */
    void openReader (bool session = false)
    {
        host.reader = std::make_unique<Reader> (juce::String (rack.path ()), hid::getAllDevicesAvailable (), "Reader");
        host.reader->startThread ();
        if (session)
            protocol::queueSession (*host.reader, true);
        protocol::queueStateRequest (*host.reader);
        protocol::queueStreamStart (*host.reader);
        ASSERT_TRUE (rack.waitForCommand (protocol::cmdStreamStart));
    }

    /** The unit is chosen as the main component chooses a Drov or a Tosk:
        its reader starts streaming, the editor binds. */
    void choose ()
    {
        openReader ();
        host.mode = orvane::modeUnitSelected;
        editor->reset ();
    }

    /** The rack's pots and switches as a model would have them. */
    void rackShows (const Model& model) { rack.setImage (imageOf (model, rack.image ())); }

    /** Waits until the reader has filed a report of the rack as it is now. */
    void awaitFreshReport ()
    {
        ASSERT_NE (host.reader, nullptr);
        ASSERT_TRUE (testwait::freshReport (*host.reader, rack));
    }

    const vrack::UnitType type;
    const juce::String entryText;
    FakeHost host;
    vrack::Rack rack;
    Model stored, live;
    std::unique_ptr<Editor> editor;
};

/** The Drov rack and editor. */
class DrovEditorFixture : public SingleUnitFixture<VorlDrovEdit, ReaderDrov>
{
protected:
    DrovEditorFixture ()
        : SingleUnitFixture (vrack::UnitType::Drov, "Drov/R", "Drov/R (Desk)")
    {
    }

    /** One update tick after the rack's newest state arrived. */
    void tick ()
    {
        awaitFreshReport ();
        editor->handleUpdateDrov ();
    }
};
} // namespace editortest
