// The Mavn editor against virtual Mavn racks, Primary and Secondary: the
// armed cut/solo and direct-output packets of a run as the rack received
// them, the faders and lamps a tick shows in and outside a run, completion,
// and the units it must leave alone.

#include "EditorTestSupport.h"
#include "controls/VorlButton.h"
#include "controls/VorlKnob.h"
#include "editors/VorlMavnEdit.h"
#include "link/Readers.h"
#include "units/CDrov.h"
#include "units/CMavn.h"

namespace
{
using namespace editortest;

/** A stored Mavn snapshot: levels, cuts and solos, direct outputs. */
CMavn storedSnapshot ()
{
    // Levels run 20, 31, 42 and so on up to 20 + 11 * 15 = 185 for channel 16, so every channel
    // has its own level and each stays under the 214 that levels are limited to.
    CMavn m;
    for (int k = 0; k < 16; ++k)
        m.channels[(size_t)k].Level = (juce::uint8) (20 + 11 * k);
    m.MainMixL = 150;
    m.MainMixR = 160;
    // With CutSoloIn set the store is in solo mode, so the solo on channel 2 decides the lamps
    // while the cut on channel 10 still travels in the cut/solo packet.
    m.CutSoloIn = 1;
    m.channels[1].Solo = 1; // solo channel 2
    m.channels[9].Cut = 1; // cut channel 10
    m.channels[0].Pfl = 1; // channel 1 post-fader
    m.channels[8].Pfl = 1; // channel 9 post-fader
    m.channels[15].DO = 1; // channel 16 post-cut
    return m;
}

// Each test runs once as Primary and once as Secondary; the parameter picks the reader class, the
// pair-reader slot and the role of the rack and the editor.
class MavnEditor : public ::testing::TestWithParam<bool> // Primary?
{
protected:
    void SetUp () override
    {
        // The virtual racks are cleared before this one is added, so each test starts with only
        // its own rack.
        vrack::reset ();
        primary = GetParam ();
        rack = vrack::addRack (vrack::RackSpec (vrack::UnitType::Mavn, primary));
        // The editor gets its host, role and size before any tick; the host then points back at
        // the editor as its frame and at this fixture's live and stored models, which tests change
        // in place.
        editor = std::make_unique<VorlMavnEdit> ();
        editor->host = &host;
        editor->isPrimary = primary;
        editor->handleSizeChange (orvane::sizeSmall);
        host.frame = editor.get ();
        host.modelText = "Mavn";
        host.live = &live;
        host.stored = &stored;
        // One entry with id 1 is listed and selected; completion reports that id in host.recalled
        // and appends its mark to this entry's text.
        editor->unitList->addItem ("Mavn (Primary)", 1);
        editor->unitList->setSelectedId (1, juce::dontSendNotification);
        // host.stored already points at this member, so the snapshot assigned after the wiring is
        // what the editor sees.
        stored = storedSnapshot ();
    }

    void TearDown () override
    {
        // Teardown reverses SetUp: the editor goes first, then the host's readers, then the
        // virtual racks.
        editor.reset ();
        host.dropReaders ();
        vrack::reset ();
    }

    /** The slot of the rack's role: the Mavn pair reader the editor uses. */
    std::unique_ptr<PacketReader>& mavnReader ()
    {
        // The slot is returned by reference, so assigning to it installs the reader where the
        // editor looks for it.
        return host.slots[primary ? hid::Slot::mavnPrimary : hid::Slot::mavnSecondary];
    }

    /** The scan's pair reader of the rack's role, streaming. */
    void openReader ()
    {
        const auto devices = hid::getAllDevicesAvailable ();
        const juce::String path (rack.path ());
        // A Primary rack is paired with ReaderMavn and a Secondary one with ReaderMavnSlave; both
        // land in the slot of that role.
        if (primary)
            mavnReader () = std::make_unique<ReaderMavn> (path, devices, "ReaderMavn");
        else
            mavnReader () = std::make_unique<ReaderMavnSlave> (path, devices, "ReaderMavnS");
        mavnReader ()->startThread ();
        FastTime::settle (); // past the reader's start-up discard
    }

    /** The unit is chosen: its pair reader streams, the editor binds. */
    void choose ()
    {
        // The reader is opened at most once per test; MavnZundRole calls choose several times and
        // reuses the same streaming reader.
        if (mavnReader () == nullptr)
            openReader ();
        // Session, state request and stream start are queued in that order; waiting for the stream
        // start and then a fresh report means the editor's reset works on the rack's current
        // image.
        protocol::queueSession (*mavnReader (), true);
        protocol::queueStateRequest (*mavnReader ());
        protocol::queueStreamStart (*mavnReader ());
        ASSERT_TRUE (rack.waitForCommand (protocol::cmdStreamStart));
        awaitFreshReport ();
        host.mode = orvane::modeUnitSelected;
        editor->reset ();
        // The packets sent while choosing are dropped, so received() counts only what the run
        // sends, beginning with the run's own stream start.
        rack.clearReceived ();
    }

    /** The rack shows a model's levels, cuts, solos and direct outputs. */
    void rackShows (const CMavn& model)
    {
        // The rack's current image is the base, so registers the model does not write keep their
        // values; the copies convert between the register image the model writes and the virtual
        // rack's image type.
        const auto base = rack.image ();
        RegisterImage image {};
        std::copy (base.begin (), base.end (), image.begin ());
        model.toRegisterImage (image);
        image[2] = base[2]; // the rack keeps its role
        vrack::Image out {};
        std::copy (image.begin (), image.end (), out.begin ());
        rack.setImage (out);
    }

    void awaitFreshReport ()
    {
        ASSERT_NE (mavnReader (), nullptr);
        ASSERT_TRUE (testwait::freshReport (*mavnReader (), rack));
    }

    void tick ()
    {
        // Waiting for a report newer than the last change means each handleUpdateMavn call works
        // on what the rack holds now.
        awaitFreshReport ();
        editor->handleUpdateMavn ();
    }

    /** The packets the rack received, waiting until `count` arrived. */
    std::vector<std::vector<std::uint8_t>> received (std::size_t count)
    {
        // Waits until at least count packets arrived and returns all of them, so callers check the
        // size to catch extra packets.
        awaitAllSent (rack, count);
        return rack.receivedBytes ();
    }

    bool primary = true;
    FakeHost host;
    vrack::Rack rack;
    CMavn stored, live;
    std::unique_ptr<VorlMavnEdit> editor;
};

std::string roleName (const ::testing::TestParamInfo<bool>& info) { return info.param ? "Primary" : "Secondary"; }

TEST_P (MavnEditor, ARunSendsTheArmedPacketsOnceAndEndsAtUnitReset)
{
    // Only cut/solo and direct outputs differ from the store; channel 4 is one step above it,
    // which still counts as a match, so no fader holds the run open.
    CMavn shown = stored; // levels match; cut/solo and direct outputs do not
    for (auto& c : shown.channels)
        c.Cut = c.Solo = c.Pfl = c.DO = 0;
    shown.CutSoloIn = 0;
    shown.channels[3].Level = (juce::uint8) (shown.channels[3].Level + 1); // within one step
    rackShows (shown);
    choose ();
    // Choosing the unit arms both toggles, and the V2 note is shown until the run completes.
    EXPECT_TRUE (editor->recallCutSoloToggle->getToggleState ());
    EXPECT_TRUE (editor->recallDirectOutToggle->getToggleState ());
    EXPECT_TRUE (editor->v2NoteLabel->isVisible ());

    editor->handleStart ();
    EXPECT_EQ (host.mode, orvane::modeRecallRunning);
    // Four ticks are more than the run needs; the size check below proves each armed packet goes
    // out once however many ticks follow.
    for (int i = 0; i < 4; ++i)
        tick ();

    const auto got = received (3);
    ASSERT_EQ (got.size (), 3u) << "stream start, cut/solo, direct outputs; nothing more";
    EXPECT_EQ (describe (got[0]), "streamStart");
    // Cut/solo: solo channel 2, cut channel 10, cut/solo mode in.
    ASSERT_GE (got[1].size (), 11u);
    // Byte 1 is the command, 0x01 for cut/solo. Channel 2 and channel 10 are each the second
    // channel of their group of eight, so the solo and the cut both show as 0x02.
    EXPECT_EQ (got[1][1], 0x01);
    EXPECT_EQ (got[1][6], 0x02);
    EXPECT_EQ (got[1][7], 0x00);
    EXPECT_EQ (got[1][8], 0x00);
    EXPECT_EQ (got[1][9], 0x02);
    EXPECT_EQ (got[1][10], 0x01);
    // Direct outputs: channels 1 and 9 post-fader, 16 post-cut.
    ASSERT_GE (got[2].size (), 8u);
    // 0x0F is the direct-output command. Bytes 4 and 5 hold 0x01 for channels 1 and 9, the first
    // of each group of eight, and byte 7 holds 0x80 for channel 16, the last of its group.
    EXPECT_EQ (got[2][1], 0x0F);
    EXPECT_EQ (got[2][3], 0x03);
    EXPECT_EQ (got[2][4], 0x01);
    EXPECT_EQ (got[2][5], 0x01);
    EXPECT_EQ (got[2][6], 0x00);
    EXPECT_EQ (got[2][7], 0x80);
    // Consecutive sequence numbers on the pair reader.
    EXPECT_EQ ((std::uint8_t) (got[1][2] + 1), got[2][2]);

    // The rack took them: its image now holds the stored settings.
    const auto image = rack.image ();
    // Bytes 8, 9 and 11 of the image now hold the values that bytes 4, 5 and 7 of the
    // direct-output packet carried.
    EXPECT_EQ (image[8], 0x01);
    EXPECT_EQ (image[9], 0x01);
    EXPECT_EQ (image[11], 0x80);

    // Both packets went out and every fader matched, so the run shows UNIT RESET and starts the
    // done timer rather than completing at once.
    EXPECT_FALSE (editor->recallCutSoloToggle->getToggleState ());
    EXPECT_FALSE (editor->recallDirectOutToggle->getToggleState ());
    EXPECT_TRUE (editor->giantLegend->isVisible ());
    EXPECT_EQ (editor->giantLegend->getText (), "UNIT RESET");
    EXPECT_FALSE (editor->v2NoteLabel->isVisible ());
    EXPECT_TRUE (host.recalled.empty ()); // reset only once the run ends complete
    EXPECT_TRUE (editor->isTimerRunning (recall::doneTimerId));
    // All 18 caps, the 16 channels and both mains, are hidden because every fader matched.
    for (int k = 0; k < 18; ++k)
        EXPECT_FALSE (editor->overlay->faderCapShown[(size_t)k].load ()) << k;

    // The done timer ends the run as Stop does: the entry is marked, stream
    // stop, idle, still ticking.
    rack.clearReceived ();
    // The done timer is fired by hand here.
    editor->timerCallback (recall::doneTimerId);
    EXPECT_EQ (host.recalled, std::vector<int> { 1 });
    // The mark is appended to the selected entry's text without a space.
    EXPECT_EQ (editor->unitList->getText (), "Mavn (Primary)(Reset)");
    EXPECT_EQ (describe (received (1).at (0)), "streamStop");
    EXPECT_EQ (host.mode, orvane::modeRecallStopped);
    EXPECT_EQ (editor->startButton->getButtonText (), "Start");
    EXPECT_TRUE (host.updatesRunning);
    EXPECT_TRUE (editor->recallDirectOutToggle->getToggleState ()) << "re-armed by the reset";
}

TEST_P (MavnEditor, AToggleSwitchedOnAgainDuringARunIsSentOnTheNextTick)
{
    rackShows (stored);
    choose ();
    editor->handleStart ();
    tick ();
    tick ();
    ASSERT_EQ (received (3).size (), 3u);
    rack.clearReceived ();

    // Setting the toggle and then calling buttonClicked acts as a click, which re-arms the
    // cut/solo packet in the middle of the run.
    editor->recallCutSoloToggle->setToggleState (true, juce::dontSendNotification);
    editor->buttonClicked (editor->recallCutSoloToggle.get ());
    EXPECT_TRUE (editor->recallCutSoloPending);
    tick ();
    tick ();
    // Only the re-armed cut/solo packet, command 0x01, arrives; the direct outputs are not sent
    // again, and the toggle clears once its packet is out.
    const auto got = received (1);
    ASSERT_EQ (got.size (), 1u);
    EXPECT_EQ (got[0][1], 0x01);
    EXPECT_FALSE (editor->recallCutSoloToggle->getToggleState ());
}

// One row per Zund setup: whether a Zund reader is attached, whether its role matches the Mavn's,
// and whether cut/solo should then be armed.
struct ZundCase
{
    const char* name;
    bool zundAttached, zundSameRole;
    bool cutSoloArmed;
};

// Shares the MavnEditor fixture, so every Zund case runs against both a Primary and a Secondary
// Mavn.
class MavnZundRole : public MavnEditor
{
};

TEST_P (MavnZundRole, OnlyAZundOfTheSameRoleDisarmsCutSolo)
{
    const ZundCase cases[]
        = { { "noZund", false, false, true }, { "sameRole", true, true, false }, { "otherRole", true, false, true } };
    rackShows (stored);
    // The cases run in one test on the same Mavn reader; both Zund slots are emptied first so a
    // reader from the previous case cannot count.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        host.slots[hid::Slot::zundPrimary].reset ();
        host.slots[hid::Slot::zundSecondary].reset ();
        if (c.zundAttached)
        {
            // sameRole gives the Zund the Mavn's own role, otherwise the opposite one, and the
            // reader class and slot follow that role.
            const bool zundPrimary = c.zundSameRole ? primary : !primary;
            auto zund = vrack::addRack (vrack::RackSpec (vrack::UnitType::Zund, zundPrimary));
            const auto devices = hid::getAllDevicesAvailable ();
            if (zundPrimary)
                host.slots[hid::Slot::zundPrimary]
                    = std::make_unique<ReaderZund> (juce::String (zund.path ()), devices, "ReaderZund");
            else
                host.slots[hid::Slot::zundSecondary]
                    = std::make_unique<ReaderZundSlave> (juce::String (zund.path ()), devices, "ReaderZundS");
        }
        choose ();
        EXPECT_EQ (editor->recallCutSoloPending, c.cutSoloArmed);
        EXPECT_EQ (editor->recallCutSoloToggle->getToggleState (), c.cutSoloArmed);
        // Direct outputs are armed in every case; only cut/solo depends on the Zund.
        EXPECT_TRUE (editor->recallDirectOutPending);

        editor->handleStart ();
        tick ();
        tick ();
        // Byte 1 is the command: the run's stream start comes first as 0x07, then 0x01 for
        // cut/solo when armed, then 0x0F for direct outputs.
        const auto got = received (c.cutSoloArmed ? 3u : 2u);
        std::vector<int> commands;
        for (const auto& b : got)
            commands.push_back (b[1]);
        EXPECT_EQ (commands,
                   c.cutSoloArmed ? (std::vector<int> { 0x07, 0x01, 0x0F }) : (std::vector<int> { 0x07, 0x0F }));
        // Stopping ends this run, so the next case's choose and start begin from an idle editor.
        editor->handleStop ();
    }
}

TEST_P (MavnEditor, OutsideARunTheViewShowsStoreOrUnitAndSendsNothing)
{
    // Channel 5's level, the right main, the mode and channel 7's cut differ from the store, so
    // From Unit and From Store show different views.
    CMavn shown = stored;
    shown.channels[4].Level = 200;
    shown.MainMixR = 10;
    shown.CutSoloIn = 0;
    shown.channels[6].Cut = 1;
    rackShows (shown);
    choose ();
    tick ();

    auto* o = editor->overlay.get ();
    // From Unit: caps follow the unit, markers the store; everything shown.
    EXPECT_EQ (o->faderUnitLevel[4].load (), 200);
    EXPECT_EQ (o->faderStoredLevel[4].load (), stored.channels[4].Level);
    EXPECT_EQ (o->faderUnitLevel[17].load (), 10);
    for (int k = 0; k < 18; ++k)
        EXPECT_TRUE (o->faderCapShown[(size_t)k].load () && o->faderMarkerShown[(size_t)k].load ()) << k;
    // In cut mode channel 7's cut gives overlay face 2, and the master at index 16 stays at face
    // 0.
    EXPECT_EQ (o->indicatorFace[6].load (), 2); // the unit's cut, cut mode
    EXPECT_EQ (o->indicatorFace[16].load (), 0);

    // Switching to From Store moves the caps to the stored levels and the lamps to the store's
    // solo mode, and turns From Unit off.
    editor->fromStoreToggle->setToggleState (true, juce::dontSendNotification);
    editor->buttonClicked (editor->fromStoreToggle.get ());
    EXPECT_TRUE (editor->fromStoreToggle->getToggleState ());
    EXPECT_FALSE (editor->fromUnitToggle->getToggleState ());
    EXPECT_EQ (o->faderUnitLevel[4].load (), stored.channels[4].Level);
    EXPECT_EQ (o->faderUnitLevel[17].load (), 160);
    // The store's solo mode: channel 2 amber, the others red, the master amber.
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ (o->indicatorFace[(size_t)k].load (), k == 1 ? 1 : 2) << k;
    EXPECT_EQ (o->indicatorFace[16].load (), 1);
    // The direct-output indicators show the store too.
    EXPECT_EQ (editor->postIndicators[0]->displayState, 4);
    // Channel 1 is post-fader in the store, so its post indicator shows state 4 and its cut-active
    // mark is visible; channel 2 is not, so its pre indicator shows 5 and the mark is hidden.
    EXPECT_TRUE (editor->cutActiveIndicators[0]->isVisible ());
    EXPECT_EQ (editor->preIndicators[1]->displayState, 5);
    EXPECT_FALSE (editor->cutActiveIndicators[1]->isVisible ());

    editor->fromUnitToggle->setToggleState (true, juce::dontSendNotification);
    editor->buttonClicked (editor->fromUnitToggle.get ());
    EXPECT_EQ (o->faderUnitLevel[4].load (), 200);
    EXPECT_FALSE (editor->fromStoreToggle->getToggleState ());

    // Outside a run the ticks send nothing and leave both packets armed for the next start.
    for (int i = 0; i < 3; ++i)
        tick ();
    EXPECT_TRUE (rack.receivedBytes ().empty ());
    EXPECT_TRUE (editor->recallCutSoloPending);
    EXPECT_TRUE (editor->recallDirectOutPending);
}

TEST_P (MavnEditor, WithoutAccelerationTheFrameworkFadersAndLampsShowTheRun)
{
    // With acceleration off the overlay is hidden and the editor's own fader and lamp components
    // carry the view.
    editor->graphicsAcceleration = false;
    CMavn shown = stored;
    shown.channels[2].Level = (juce::uint8) (stored.channels[2].Level + 2); // two steps off
    shown.MainMixL = 214; // the most a unit reports...
    stored.MainMixL = 255; // ...and a stored 255 counts as 214
    shown.CutSoloIn = 0;
    shown.channels[5].Cut = 1;
    rackShows (shown);
    choose ();
    editor->handleStart ();
    tick ();
    tick ();

    // Channel 3 is two steps off, so it stays shown with both levels; the left main and channel 4
    // match and are hidden, and with one fader off the run is not complete, so no legend shows.
    EXPECT_FALSE (editor->overlay->isVisible ());
    EXPECT_TRUE (editor->fader (2).isVisible ());
    EXPECT_EQ (editor->fader (2).storedLevel, stored.channels[2].Level);
    EXPECT_EQ (editor->fader (2).unitLevel, stored.channels[2].Level + 2);
    EXPECT_FALSE (editor->fader (16).isVisible ()) << "214 against a stored 255 matches";
    EXPECT_FALSE (editor->fader (3).isVisible ());
    EXPECT_FALSE (editor->giantLegend->isVisible ());
    EXPECT_TRUE (host.recalled.empty ());
    // The lamps show the unit (it applied the stored cut/solo packet by now).
    tick ();
    // Channel 2 is soloed and shows state 2; channel 6 shows 5 because in solo mode another
    // channel's solo reddens it and its own cut no longer counts; the master lamp shows 2.
    EXPECT_EQ (editor->lamp (1).displayState, 2);
    EXPECT_EQ (editor->lamp (5).displayState, 5);
    EXPECT_EQ (editor->lamp (16).displayState, 2);
    EXPECT_TRUE (editor->lamp (16).isVisible ());
}

TEST_P (MavnEditor, StartLocksTheViewToTheUnitAndV2FaderStillWorks)
{
    rackShows (stored);
    choose ();
    // The view is set to From Store first, to show that starting forces From Unit and disables
    // both view toggles while V2 Fader stays usable.
    editor->showFromStore = true;
    editor->handleStart ();
    EXPECT_FALSE (editor->showFromStore);
    EXPECT_TRUE (editor->fromUnitToggle->getToggleState ());
    EXPECT_FALSE (editor->fromUnitToggle->isEnabled ());
    EXPECT_FALSE (editor->fromStoreToggle->isEnabled ());
    EXPECT_TRUE (editor->v2FaderToggle->isEnabled ());

    const bool before = editor->v2Fader;
    // A click flips the scale law, and both the overlay's shared faderScaleLaw and the toggle's
    // state follow it.
    editor->buttonClicked (editor->v2FaderToggle.get ());
    EXPECT_NE (editor->v2Fader, before);
    EXPECT_EQ (editor->overlay->faderScaleLaw.load (), editor->v2Fader);
    EXPECT_EQ (editor->v2FaderToggle->getToggleState (), editor->v2Fader);
}

TEST_P (MavnEditor, HomeStopsTheStreamAndKeepsThePairReaderExitDeletesIt)
{
    rackShows (stored);
    choose ();
    editor->handleStart ();
    tick ();
    received (3);
    rack.clearReceived ();

    editor->handleBack (); // a run first stops, then Home sends its own stop
    std::vector<std::string> got;
    for (const auto& b : received (2))
        got.push_back (describe (b));
    EXPECT_EQ (got, (std::vector<std::string> { "streamStop", "streamStop" }));
    EXPECT_EQ (host.mode, orvane::modeHome);
    EXPECT_EQ (host.goneHome, 1);
    // Home keeps the pair reader in its slot; only exit clears it.
    EXPECT_NE (mavnReader (), nullptr);

    editor->handleExit ();
    EXPECT_EQ (mavnReader (), nullptr);
    EXPECT_EQ (host.exited, 1);
}

INSTANTIATE_TEST_SUITE_P (Roles, MavnEditor, ::testing::Bool (), roleName);
INSTANTIATE_TEST_SUITE_P (Roles, MavnZundRole, ::testing::Bool (), roleName);

TEST (MavnEditorLayout, BothLayoutsPlaceEachChannelInOneColumn)
{
    VorlMavnEdit e;
    for (int size : { orvane::sizeSmall, orvane::sizeLarge })
    {
        e.handleSizeChange (size);
        const bool large = size == orvane::sizeLarge;
        // The large layout is 1.5 times the small one: 1334 * 1.5 = 2001, and each overlay
        // coordinate scales the same way, 120 to 180 and 434 to 651.
        EXPECT_EQ (e.getWidth (), large ? 2001 : 1334);
        EXPECT_EQ (e.overlay->getBounds (),
                   large ? juce::Rectangle<int> (180, 315, 1776, 651) : juce::Rectangle<int> (120, 210, 1184, 434));
        for (int k = 0; k < 16; ++k)
        {
            // Each channel's lamp, indicators and label sit at fixed offsets from its fader's x,
            // so the whole channel moves as one column.
            const int x = e.fader (k).getX ();
            EXPECT_EQ (e.lamp (k).getX (), x + (large ? -4 : 2)) << k;
            EXPECT_EQ (e.preIndicators[(size_t)k]->getX (), x + 6) << k;
            EXPECT_EQ (e.cutActiveIndicators[(size_t)k]->getX (), x + 6) << k;
            EXPECT_EQ (e.panelLabels[(size_t)k]->getX (), x + (large ? 17 : 14)) << k;
        }
        // Channel 5 starts a wider step after channel 4.
        EXPECT_EQ (e.fader (4).getX () - e.fader (3).getX (), large ? 84 : 57);
        EXPECT_EQ (e.fader (17).getHeight (), large ? 490 : 320);
    }
    const auto before = e.fader (7).getBounds ();
    // An unknown size code leaves the layout as it was.
    e.handleSizeChange (1234);
    EXPECT_EQ (e.fader (7).getBounds (), before);
    // Panel label names are two characters wide, with single digits padded by a trailing space.
    EXPECT_EQ (e.panelLabels[8]->getName (), "9 ");
    EXPECT_EQ (e.panelLabels[9]->getName (), "10");
    EXPECT_EQ (e.getName (), juce::String ());
}
} // namespace
