#pragma once

// Helpers of the Pilo and Zund editor tests: a host with every reader
// slot and a scripted answer to OK/Cancel questions, a Pilo rack with its
// reader and editor, a Primary and a Secondary Zund rack with their pair
// readers and the Zund editor, and readable names for what a rack received.

#include "EditorTestSupport.h"
#include "editors/VorlPiloEdit.h"
#include "editors/VorlZundEdit.h"
#include "link/Readers.h"
#include "units/CPilo.h"
#include "units/CZund.h"

#include <map>

namespace editortest
{
/** The host of a Pilo or Zund editor: every reader slot, and the answer
    the user gives to a question. */
class SlotHost : public FakeHost
{
public:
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
    juce::String currentModelText () const override { return modelText; }
    void handleComboRecalled (int id) override
    {
        recalled.push_back (id);
        if (frame != nullptr)
        {
            auto& list = *frame->unitList;
            frame->setEntryText (id, recall::withResetMark (list.getItemText (list.indexOfItemId (id))));
        }
    }
    bool askOkCancel (const juce::String& title, const juce::String& text1, const juce::String& text2) override
    {
        questions.push_back ((title + "|" + text1 + "|" + text2).toStdString ());
        return answerOk;
    }

    std::map<hid::Slot, std::unique_ptr<PacketReader>> slots;
    VorlEditorFrame* frame = nullptr;
    juce::String modelText;
    bool answerOk = true;
    std::vector<std::string> questions;
};

/** A readable name of one packet; a settings packet shows the bytes given. */
inline std::string describeWith (const std::vector<std::uint8_t>& b, std::initializer_list<int> settingsBytes)
{
    if (b.size () > 1 && b[1] == 0x01)
    {
        std::string s = "settings";
        char hex[8];
        for (int i : settingsBytes)
        {
            std::snprintf (hex, sizeof hex, " %02X", (size_t)i < b.size () ? b[(size_t)i] : 0);
            s += hex;
        }
        return s;
    }
    return describe (b);
}

/** Pilo: a settings packet shows its two channel switch bytes. */
inline std::vector<std::string> piloReceived (const vrack::Rack& rack)
{
    std::vector<std::string> out;
    for (const auto& r : rack.receivedBytes ())
        out.push_back (describeWith (r, { 6, 7 }));
    return out;
}

/** Zund: a settings packet shows its switch and monitor bytes. */
inline std::vector<std::string> zundReceived (const vrack::Rack& rack)
{
    std::vector<std::string> out;
    for (const auto& r : rack.receivedBytes ())
        out.push_back (describeWith (r, { 15, 16 }));
    return out;
}

template <class Model> vrack::Image imageFor (const Model& model, const vrack::Image& base)
{
    RegisterImage image {};
    std::copy (base.begin (), base.end (), image.begin ());
    model.toRegisterImage (image);
    vrack::Image out {};
    std::copy (image.begin (), image.end (), out.begin ());
    return out;
}

/** Waits until the reader has counted a report newer than now, and one more. */
inline void awaitFreshReport (PacketReader* r)
{
    ASSERT_NE (r, nullptr);
    const int before = r->getStateReportCount ();
    for (int i = 0; i < 200 && r->getStateReportCount () == before; ++i)
        pump (5);
    ASSERT_NE (r->getStateReportCount (), before) << "the rack sent no state report";
    pump (30);
}

/** Every pot of a Pilo set apart from its neighbours, inside 23..236. */
inline CPilo piloSetting ()
{
    CPilo m;
    for (int k = 0; k < 26; ++k)
        *m.knobField (k) = (juce::uint8) (40 + 7 * k);
    m.CH1_EQ_On = 1;
    m.CH1_Lo_Pass_On = 1;
    m.CH2_Hf_Shelf_On = 1;
    m.CH2_Lf_Q_On = 1;
    return m;
}

/** A Pilo rack, its reader as the main component makes it when the unit is
    chosen, and the Pilo editor bound to a stored and a live model. */
class PiloEditorFixture : public ::testing::Test
{
protected:
    void SetUp () override
    {
        vrack::reset ();
        rack = vrack::addRack (vrack::RackSpec (vrack::UnitType::Pilo));
        editor = std::make_unique<VorlPiloEdit> ();
        editor->host = &host;
        editor->handleSizeChange (orvane::sizeSmall);
        host.frame = editor.get ();
        host.modelText = "Pilo";
        host.live = &live;
        host.stored = &stored;
        editor->unitList->addItem ("Pilo (Mix)", 1);
        editor->unitList->setSelectedId (1, juce::dontSendNotification);
    }

    void TearDown () override
    {
        editor.reset ();
        host.slots.clear ();
        hid::changeConnection (hid::Slot::defaultSlot, false, hid::DeviceInfo (), false);
        vrack::reset ();
    }

    PacketReader* reader () { return host.editorReader (hid::Slot::defaultSlot); }

    void choose ()
    {
        auto r
            = std::make_unique<ReaderPilo> (juce::String (rack.path ()), hid::getAllDevicesAvailable (), "ReaderPilo");
        r->startThread ();
        protocol::queueSession (*r, true);
        protocol::queueStateRequest (*r);
        protocol::queueStreamStart (*r);
        host.slots[hid::Slot::defaultSlot] = std::move (r);
        ASSERT_TRUE (rack.waitForCommand (0x07, 3000));
        host.mode = orvane::modeUnitSelected;
        awaitFreshReport (reader ());
        editor->reset ();
    }

    void rackShows (const CPilo& model) { rack.setImage (imageFor (model, rack.image ())); }

    void tick ()
    {
        awaitFreshReport (reader ());
        editor->handleUpdatePilo ();
    }

    SlotHost host;
    vrack::Rack rack;
    CPilo stored, live;
    std::unique_ptr<VorlPiloEdit> editor;
};

/** A Zund setting with every pot apart and a few switches on. */
inline CZund zundSetting ()
{
    CZund m;
    for (int k = 0; k < 16; ++k)
    {
        m.channels[(size_t)k].Pan = (juce::uint8) (60 + 5 * k);
        m.channels[(size_t)k].Level = (juce::uint8) (100 + 6 * k);
    }
    m.PotCue1_14 = 70;
    m.PotHP = 80;
    m.Pot2TR = 90;
    m.PotIMR = 100;
    m.PotMix = 110;
    m.PotWidth = 120;
    m.PotMon = 130;
    m.channels[2].Cue = 1;
    m.channels[4].Cut = 1;
    m.SwHPMon_On = 1;
    m.Monitor_12_On = 1;
    return m;
}

/** A Primary and a Secondary Zund rack with their pair readers streaming, and
    the Zund editor bound to one of them as the main component binds it. */
class ZundEditorFixture : public ::testing::Test
{
protected:
    void SetUp () override
    {
        vrack::reset ();
        primaryRack = vrack::addRack (vrack::RackSpec (vrack::UnitType::Zund, true));
        secondaryRack = vrack::addRack (vrack::RackSpec (vrack::UnitType::Zund, false));
        editor = std::make_unique<VorlZundEdit> ();
        editor->host = &host;
        editor->handleSizeChange (orvane::sizeSmall);
        host.frame = editor.get ();
        host.modelText = "Zund";
        host.live = &live;
        host.stored = &stored;
        editor->unitList->addItem ("Zund (Primary)", 1);
        editor->unitList->setSelectedId (1, juce::dontSendNotification);
    }

    void TearDown () override
    {
        editor.reset ();
        host.slots.clear ();
        vrack::reset ();
    }

    vrack::Rack& rack () { return primary ? primaryRack : secondaryRack; }
    vrack::Rack& otherRack () { return primary ? secondaryRack : primaryRack; }
    PacketReader* reader () { return host.editorReader (primary ? hid::Slot::zundPrimary : hid::Slot::zundSecondary); }

    /** Both pair readers as the scan leaves them; then the entry is chosen. */
    void choose (bool asPrimary = true)
    {
        primary = asPrimary;
        const auto devices = hid::getAllDevicesAvailable ();
        host.slots[hid::Slot::zundPrimary]
            = std::make_unique<ReaderZund> (juce::String (primaryRack.path ()), devices, "ReaderZund");
        host.slots[hid::Slot::zundSecondary]
            = std::make_unique<ReaderZundSlave> (juce::String (secondaryRack.path ()), devices, "ReaderZundS");
        for (auto slot : { hid::Slot::zundPrimary, hid::Slot::zundSecondary })
            host.slots[slot]->startThread ();
        protocol::queueStreamStart (*reader ());
        protocol::queueSession (*reader (), true);
        protocol::queueStateRequest (*reader ());
        ASSERT_TRUE (rack ().waitForCommand (0x07, 3000));
        awaitFreshReport (reader ());
        // The main component's binding of a Zund entry.
        editor->isPrimary = primary ? 1 : 0;
        editor->bigKnobIndex = -1;
        editor->forceRefresh = true;
        editor->settingsResent = false;
        editor->recallReported = false;
        editor->giantLegend->setVisible (false);
        editor->storedModel = &stored;
        stored.m_Smooth = false;
        editor->handleUpdateZund ();
    }

    void rackShows (const CZund& model)
    {
        CZund m = model;
        m.Master = primary ? rolePrimary : roleSecondary; // the rack keeps its role
        rack ().setImage (imageFor (m, rack ().image ()));
    }

    void tick ()
    {
        awaitFreshReport (reader ());
        editor->handleUpdateZund ();
    }

    SlotHost host;
    vrack::Rack primaryRack, secondaryRack;
    bool primary = true;
    CZund stored, live;
    std::unique_ptr<VorlZundEdit> editor;
};
} // namespace editortest
