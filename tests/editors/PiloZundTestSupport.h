#pragma once

// Helpers of the Pilo and Zund editor tests: a Pilo rack with its reader and
// editor, a Primary and a Secondary Zund rack with their pair readers and the
// Zund editor, and readable names for what a rack received.

#include "EditorTestSupport.h"
#include "editors/VorlPiloEdit.h"
#include "editors/VorlZundEdit.h"
#include "link/Readers.h"
#include "units/CPilo.h"
#include "units/CZund.h"

namespace editortest
{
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

/** The Pilo rack and editor; the unit is chosen as the main component
    chooses a Pilo (session on, state request and stream start queued). */
class PiloEditorFixture : public SingleUnitFixture<VorlPiloEdit, ReaderPilo>
{
protected:
    PiloEditorFixture ()
        : SingleUnitFixture (vrack::UnitType::Pilo, "Pilo", "Pilo (Mix)")
    {
    }

    PacketReader* reader () { return host.reader.get (); }

    void choose ()
    {
        openReader (true);
        host.mode = orvane::modeUnitSelected;
        awaitFreshReport ();
        editor->reset ();
    }

    void tick ()
    {
        awaitFreshReport ();
        editor->handleUpdatePilo ();
    }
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
        host.dropReaders ();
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
        ASSERT_TRUE (rack ().waitForCommand (protocol::cmdStreamStart));
        awaitFreshReport ();
        // The main component's binding of a Zund entry.
        editor->isPrimary = primary;
        editor->reset ();
    }

    void rackShows (const CZund& model)
    {
        CZund m = model;
        m.Master = primary ? rolePrimary : roleSecondary; // the rack keeps its role
        rack ().setImage (imageOf (m, rack ().image ()));
    }

    /** Waits until the chosen unit's reader has filed a report of its rack
        as it is now. */
    void awaitFreshReport ()
    {
        ASSERT_NE (reader (), nullptr);
        ASSERT_TRUE (testwait::freshReport (*reader (), rack ()));
    }

    void tick ()
    {
        awaitFreshReport ();
        editor->handleUpdateZund ();
    }

    FakeHost host;
    vrack::Rack primaryRack, secondaryRack;
    bool primary = true;
    CZund stored, live;
    std::unique_ptr<VorlZundEdit> editor;
};
} // namespace editortest
