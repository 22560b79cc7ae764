// The Tosk editor against a virtual Tosk rack: the packets of a run as the
// rack received them, the tick's pots, LEDs, switch indicators, big knob and
// legend, the completion, both layouts, and a whole run in which the rack's
// pots are turned to the stored values.

#include "EditorTestSupport.h"
#include "controls/KnobLooks.h"
#include "controls/VorlButton.h"
#include "controls/VorlKnob.h"
#include "controls/buttonLookAndFeel.h"
#include "editors/VorlToskEdit.h"
#include "editors/recall/ToskRun.h"
#include "link/Readers.h"
#include "units/CTosk.h"

#include <functional>

namespace
{
using namespace editortest;

/** The host of a Tosk editor: marks the entry in the Tosk editor's list. */
class ToskHost : public FakeHost
{
public:
    juce::String currentModelText () const override { return "Tosk"; }
    // Records every recalled id in call order, so tests can compare `recalled` against an exact
    // list. When an editor is attached, it also relabels that entry with the reset mark. That
    // relabel is how the list text becomes "Tosk (Vocal)(Reset)" once a completed run ends.
    void handleComboRecalled (int id) override
    {
        recalled.push_back (id);
        if (tosk != nullptr)
        {
            auto& list = *tosk->unitList;
            tosk->setEntryText (id, recall::withResetMark (list.getItemText (list.indexOfItemId (id))));
        }
    }
    // Stays null until the fixture's SetUp attaches the editor; while null, handleComboRecalled
    // only records the id.
    VorlToskEdit* tosk = nullptr;
};

// Copies `base` into a register image and lets the model write its fields over it, so whatever
// toRegisterImage leaves untouched keeps the rack's current bytes. It then copies the result back
// into the rack's image type.
vrack::Image imageOf (const CTosk& model, const vrack::Image& base)
{
    RegisterImage image {};
    std::copy (base.begin (), base.end (), image.begin ());
    model.toRegisterImage (image);
    vrack::Image out {};
    std::copy (image.begin (), image.end (), out.begin ());
    return out;
}

/** A stored setting as a unit would have reported it: Line input, a few
    switches on, pots away from the rack's factory 128. */
CTosk storedSetting ()
{
    // Starts from the factory image decoded through fromXilinx, so every field not set below keeps
    // that decoded value.
    CTosk m;
    RegisterImage factory {};
    const auto f = vrack::factoryImage (vrack::UnitType::Tosk, true);
    std::copy (f.begin (), f.end (), factory.begin ());
    m.fromXilinx (factory);
    m.m_Sw_48V = 1;
    m.m_SwEQ = 1;
    m.m_SwDynamics = 1;
    m.m_SwIpToMeter = 1;
    // The three order bytes 3, 4, 5 are what describeTosk later prints as "order 345".
    m.Proc_Ord_1 = 3;
    m.Proc_Ord_2 = 4;
    m.Proc_Ord_3 = 5;
    // Each pot gets its own value: 60 for pot 0, rising by 6 per pot (pot 5 is 90, pot 21 is 186).
    // No two pots share a value, and none equals 128.
    for (int k = 0; k < tosk::potCount; ++k)
        *m.knobField (k) = (juce::uint8) (60 + 6 * k);
    return m;
}

class ToskEditorFixture : public ::testing::Test
{
protected:
    // The rack exists before the editor, and the editor is laid out small here, so layout tests
    // that never change size see the small table. The host points at `live` and `stored`, which
    // the editor reads through it.
    void SetUp () override
    {
        vrack::reset ();
        rack = vrack::addRack (vrack::RackSpec (vrack::UnitType::Tosk));
        editor = std::make_unique<VorlToskEdit> ();
        editor->host = &host;
        editor->handleSizeChange (orvane::sizeSmall);
        host.tosk = editor.get ();
        host.live = &live;
        host.stored = &stored;
        // Entry id 1 is selected, so a run that ends complete reports id 1 to handleComboRecalled.
        editor->unitList->addItem ("Tosk (Vocal)", 1);
        editor->unitList->setSelectedId (1, juce::dontSendNotification);
        stored = storedSetting ();
    }

    // Tears down in the reverse order of use: the editor first, then the reader thread, then the
    // HID slot is disconnected and the virtual rack cleared.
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
        // The reader is built on the rack's device path, and its thread is started before the
        // state request and stream start are queued on it.
        host.reader
            = std::make_unique<ReaderTosk> (juce::String (rack.path ()), hid::getAllDevicesAvailable (), "ReaderTosk");
        host.reader->startThread ();
        protocol::queueStateRequest (*host.reader);
        protocol::queueStreamStart (*host.reader);
        // A failed wait here returns from choose only, not from the test. The host's mode and the
        // editor reset are skipped in that case.
        ASSERT_TRUE (rack.waitForCommand (0x07, 3000));
        host.mode = orvane::modeUnitSelected;
        editor->reset ();
    }

    // Encodes the model over the rack's present image, so the rack's following state reports carry
    // these values.
    void rackShows (const CTosk& model) { rack.setImage (imageOf (model, rack.image ())); }

    // Polls up to 200 times at 5 ms each for the reader's state-report count to change. It then
    // pumps another 30 ms so the new report can be taken up.
    void awaitFreshReport ()
    {
        auto* r = host.reader.get ();
        ASSERT_NE (r, nullptr);
        const int before = r->getStateReportCount ();
        for (int i = 0; i < 200 && r->getStateReportCount () == before; ++i)
            pump (5);
        ASSERT_NE (r->getStateReportCount (), before) << "the rack sent no state report";
        pump (30);
    }

    /** One tick after the rack's newest state arrived, read unblended. */
    void tick ()
    {
        // forceRefresh makes this tick take the report as read; without it, as in the redraw test,
        // successive readings blend.
        awaitFreshReport ();
        editor->forceRefresh = true;
        editor->handleUpdateTosk ();
    }

    /** Start, then the rack shows `shown` (the settings packet set its
        switches to the stored ones; this puts back what the test wants). */
    void startWithRackShowing (const CTosk& shown)
    {
        // Showing the model before choose means the very first reports already carry it.
        rackShows (shown);
        choose ();
        editor->handleStart ();
        // Command 0x01 is the packet describeTosk labels "settings". Waiting for it, then pumping,
        // puts the second rackShows after that packet has changed the rack; otherwise the packet
        // would overwrite what the test shows.
        ASSERT_TRUE (rack.waitForCommand (0x01, 3000));
        pump (50);
        rackShows (shown);
        tick ();
    }

    // Looks an LED up by component name. If none matches, it records a failure and returns the
    // first LED, so the calling expectation can still evaluate.
    VorlButton& led (const char* name)
    {
        for (auto& l : editor->leds)
            if (l->getName () == name)
                return *l;
        ADD_FAILURE () << "no LED " << name;
        return *editor->leds[0];
    }

    ToskHost host;
    vrack::Rack rack;
    CTosk stored, live;
    std::unique_ptr<VorlToskEdit> editor;
};

/** The Tosk settings packet as the rack received it, with its order bytes. */
std::string describeTosk (const std::vector<std::uint8_t>& b)
{
    // For packets longer than 13 bytes whose byte 1 is 0x01, prints byte 2 and the three order
    // bytes 11 to 13 run together. For storedSetting that gives "settings 1 order 345". Every
    // other packet falls back to describe.
    if (b.size () > 13 && b[1] == 0x01)
        return "settings " + std::to_string (b[2]) + " order " + std::to_string (b[11]) + std::to_string (b[12])
            + std::to_string (b[13]);
    return describe (b);
}

// One text per received packet, in arrival order, so an expectation on the vector checks both the
// order and the count.
std::vector<std::string> toskReceived (const vrack::Rack& rack)
{
    std::vector<std::string> out;
    for (const auto& r : rack.receivedBytes ())
        out.push_back (describeTosk (r));
    return out;
}

// ---- Packets ---------------------------------------------------------------------

struct SequenceCase
{
    const char* name;
    // When false, the rack is shown with LFGain moved to 20, below every stored pot value (all at
    // least 60), so the run cannot complete on its own.
    bool unitMatches;
    // The action that ends the run after the first tick.
    std::function<void (VorlToskEdit&, ToskHost&)> leave;
    // Every packet expected after clearReceived, in order.
    std::vector<std::string> afterStart;
    orvane::AppMode modeAfter;
    bool readerDeleted;
};

class ToskPacketSequence : public ToskEditorFixture, public ::testing::WithParamInterface<SequenceCase>
{
};

TEST_P (ToskPacketSequence, TheRackReceivesExactlyThePacketsOfTheRun)
{
    const auto& c = GetParam ();
    CTosk shown = stored;
    // 20 is far from any stored value, so this mismatch is never inside the one-step tolerance.
    if (!c.unitMatches)
        shown.LFGain = 20;
    rackShows (shown);
    choose ();
    // Clearing here drops the packets from choose, so afterStart starts with what handleStart
    // sends.
    rack.clearReceived ();

    editor->handleStart ();
    EXPECT_EQ (host.mode, orvane::modeRecallRunning);
    EXPECT_TRUE (host.updatesRunning);
    tick ();
    c.leave (*editor, host);
    // Waits for the expected number of packets, then pumps 50 ms more. Any extra packet would make
    // the comparison on the next lines fail.
    rack.waitForReceived (c.afterStart.size (), 3000);
    pump (50); // and nothing more arrives

    EXPECT_EQ (toskReceived (rack), c.afterStart);
    EXPECT_EQ (host.mode, c.modeAfter);
    EXPECT_EQ (host.reader == nullptr, c.readerDeleted);
    // Every way out of a run stops the updates and puts the button text back to "Start".
    EXPECT_FALSE (host.updatesRunning);
    EXPECT_EQ (editor->startButton->getButtonText (), "Start");
}

// Keeps ticking every 20 ms, up to 200 times (about 4 s), while the mode is still running. It
// stops calling handleUpdateTosk as soon as the done timer has ended the run.
void awaitDoneTimer (VorlToskEdit& e, ToskHost& host)
{
    for (int i = 0; i < 200 && host.mode == orvane::modeRecallRunning; ++i)
    {
        pump (20);
        if (host.mode == orvane::modeRecallRunning)
            e.handleUpdateTosk ();
    }
}

// The text describeTosk produces for storedSetting's settings packet.
const char* const settings = "settings 1 order 345";

// Stop and the done timer leave the reader in place and end in recall-stopped. Home and exit send
// one more streamStop, delete the reader and go home.
INSTANTIATE_TEST_SUITE_P (
    Tosk, ToskPacketSequence,
    ::testing::Values (SequenceCase { "stopResendsTheSettings",
                                      false,
                                      [] (VorlToskEdit& e, ToskHost&) { e.buttonClicked (e.startButton.get ()); },
                                      { "streamStart", settings, "streamStop", settings },
                                      orvane::modeRecallStopped,
                                      false },
                       SequenceCase { "doneTimerEndsAMatchingRun",
                                      true,
                                      awaitDoneTimer,
                                      { "streamStart", settings, "streamStop", settings },
                                      orvane::modeRecallStopped,
                                      false },
                       SequenceCase { "homeDuringARunStopsFirst",
                                      false,
                                      [] (VorlToskEdit& e, ToskHost&) { e.buttonClicked (e.homeButton.get ()); },
                                      { "streamStart", settings, "streamStop", settings, "streamStop" },
                                      orvane::modeHome,
                                      true },
                       SequenceCase { "exitDuringARunStopsFirst",
                                      false,
                                      [] (VorlToskEdit& e, ToskHost&) { e.buttonClicked (e.exitButton.get ()); },
                                      { "streamStart", settings, "streamStop", settings, "streamStop" },
                                      orvane::modeHome,
                                      true }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (ToskEditorFixture, TheSettingsPacketIsTheStoredModelsWholeRecord)
{
    rackShows (stored);
    choose ();
    rack.clearReceived ();
    editor->handleStart ();
    ASSERT_TRUE (rack.waitForCommand (0x01, 3000));
    // The model is encoded into a 32-byte buffer. Packet byte i is compared with buffer byte i
    // from index 1 on, so byte 0 of the buffer is never checked.
    std::array<juce::uint8, 32> expected {};
    stored.setXilinx (expected);
    const auto got = rack.receivedBytes ().back ();
    ASSERT_EQ (got.size (), 15u); // report id and the 14 bytes a Tosk takes
    for (size_t i = 1; i < got.size (); ++i)
        EXPECT_EQ (got[i], expected[i]) << "byte " << i;
}

// ---- The tick --------------------------------------------------------------------------

struct TickCase
{
    const char* name;
    // Changes the rack's copy of the stored setting; an empty change means the rack matches.
    std::function<void (CTosk&)> unitDiffers;
    const char* legend;
    // Index of the pot the big knob names, or -1 when none is named.
    int namedPot;
    std::vector<const char*> ledsShown; // in a run only differing LEDs show
    std::vector<int> switchesShown;
    // Whether the done countdown is running after the tick.
    bool completes;
};

class ToskTick : public ToskEditorFixture, public ::testing::WithParamInterface<TickCase>
{
};

TEST_P (ToskTick, ShowsOnlyWhatDiffersAndNamesIt)
{
    const auto& c = GetParam ();
    CTosk shown = stored;
    c.unitDiffers (shown);
    startWithRackShowing (shown);

    EXPECT_EQ (editor->giantLegend->getText (), c.legend);
    EXPECT_EQ (editor->bigKnobIndex, c.namedPot);
    // Only the named pot is visible; with namedPot at -1, every pot is hidden.
    for (int k = 0; k < tosk::potCount; ++k)
        EXPECT_EQ (editor->knobs[(size_t)k]->isVisible (), k == c.namedPot) << "pot " << k;
    // An LED listed in tosk::ledFlags is shown only when the case names it. An LED outside that
    // table stays visible in a run.
    for (const auto& l : editor->leds)
    {
        const bool flagged
            = std::any_of (std::begin (tosk::ledFlags), std::end (tosk::ledFlags),
                           [&] (const tosk::LedFlag& f) { return editor->leds[(size_t)f.led].get () == l.get (); });
        const bool listed = std::any_of (c.ledsShown.begin (), c.ledsShown.end (),
                                         [&] (const char* n) { return l->getName () == n; });
        EXPECT_EQ (l->isVisible (), listed || !flagged) << l->getName ();
    }
    for (int i = 0; i < tosk::switchCount; ++i)
        EXPECT_EQ (editor->switchIndicators[(size_t)i]->isVisible (),
                   std::find (c.switchesShown.begin (), c.switchesShown.end (), i) != c.switchesShown.end ())
            << "switch " << i;
    // The bolt indicator shows face 6 in every case of this table.
    EXPECT_TRUE (editor->boltIndicator->isVisible ());
    EXPECT_EQ (editor->boltIndicator->displayState, 6);
    EXPECT_EQ (editor->isTimerRunning (recall::doneTimerId), c.completes);
    EXPECT_TRUE (host.recalled.empty ()); // nothing is reset before the run ends

    // Calling the timer directly stands for the run's end. A recall is reported only when the tick
    // had started the countdown.
    editor->timerCallback (recall::doneTimerId); // the run ends: reset only when complete
    EXPECT_EQ (host.recalled.size (), c.completes ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P (
    Tick, ToskTick,
    ::testing::Values (
        TickCase { "matching", [] (CTosk&) {}, "UNIT RESET", -1, {}, {}, true },
        TickCase { "potOneAboveIsHidden",
                   [] (CTosk& m) { m.Ratio = (juce::uint8) (m.Ratio + 1); },
                   "UNIT RESET",
                   -1,
                   {},
                   {},
                   true },
        TickCase { "potOneBelowIsHidden",
                   [] (CTosk& m) { m.Ratio = (juce::uint8) (m.Ratio - 1); },
                   "UNIT RESET",
                   -1,
                   {},
                   {},
                   true },
        TickCase { "potTwoAwayIsShownAndNamed",
                   [] (CTosk& m) { m.Ratio = (juce::uint8) (m.Ratio + 2); },
                   "RATIO",
                   5,
                   {},
                   {},
                   false },
        TickCase { "orderOnlyDiffers",
                   [] (CTosk& m)
                   {
                       // Orders 5,4,3 against the stored 3,4,5: a difference in order alone still
                       // reads as "UNIT RESET" and completes.
                       m.Proc_Ord_1 = 5;
                       m.Proc_Ord_3 = 3;
                   },
                   "UNIT RESET",
                   -1,
                   {},
                   {},
                   true },
        TickCase { "phaseDiffers", [] (CTosk& m) { m.m_SwPhase = 1; }, "SWITCHES CHANGED", -1, {}, { 2 }, false },
        TickCase { "inputMicInsteadOfLine",
                   [] (CTosk& m)
                   {
                       m.m_SwLine = 0;
                       m.m_SwMic = 1;
                   },
                   "SWITCHES CHANGED",
                   -1,
                   { "LedLine", "LedMic" },
                   {},
                   false },
        TickCase { "inputToMeterOff",
                   [] (CTosk& m) { m.m_SwIpToMeter = 0; },
                   "SWITCHES CHANGED",
                   -1,
                   { "LedIP2Meter", "LedOP2Meter" },
                   {},
                   false },
        TickCase { "potAndSwitchDifferThePotIsNamed",
                   [] (CTosk& m)
                   {
                       // A differing pot wins the legend over a differing switch. Level is pot 21,
                       // and 30 is far below its stored 186.
                       m.m_SwPad = 1;
                       m.Level = 30;
                   },
                   "O/P GAIN",
                   21,
                   {},
                   { 0 },
                   false }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (ToskEditorFixture, DifferingLedsAndSwitchesShowTheUnitsPresentState)
{
    CTosk shown = stored;
    shown.m_SwLine = 0;
    shown.m_SwMic = 1;
    shown.m_SwIpToMeter = 0;
    shown.m_SwPhase = 1;
    shown.m_SwDynamics = 0;
    // All five switch changes are shown together in one run.
    startWithRackShowing (shown);

    // The differing LEDs show the rack's present state, not the stored one. LedDI and LedDig
    // match, so they stay hidden.
    EXPECT_FALSE (led ("LedLine").ledOn);
    EXPECT_TRUE (led ("LedMic").ledOn);
    EXPECT_FALSE (led ("LedDI").isVisible ());
    EXPECT_FALSE (led ("LedDig").isVisible ());
    EXPECT_TRUE (led ("LedIP2Meter").ledOn);
    EXPECT_FALSE (led ("LedOP2Meter").ledOn);
    EXPECT_EQ (led ("LedMic").displayState, 1);
    // Face 3 marks a switch on and 0 marks it off, the same faces the outside-run test expects for
    // the stored switches.
    EXPECT_EQ (editor->switchIndicators[2]->displayState, 3); // phase now on
    EXPECT_EQ (editor->switchIndicators[4]->displayState, 0); // dynamics now off
}

// Two pots differ: HPF (pot 1) by +20 and HF GAIN (pot 20) by -20. The lower index is named first.
TEST_F (ToskEditorFixture, TheHighlightAndBigKnobMoveToTheNextMismatchingPot)
{
    CTosk shown = stored;
    shown.HPF = (juce::uint8) (stored.HPF + 20);
    shown.HFGain = (juce::uint8) (stored.HFGain - 20);
    startWithRackShowing (shown);
    EXPECT_EQ (editor->giantLegend->getText (), "HI PASS");
    // Overlay style 2 goes with the blue huge look; after the move, style 3 goes with the red one.
    EXPECT_EQ (editor->overlay->knobStyle.load (), 2);
    EXPECT_NE (dynamic_cast<BlueKnobHugeSmallLnF*> (&editor->bigKnob->getLookAndFeel ()), nullptr);
    EXPECT_TRUE (editor->knobs[1]->highlighted);
    EXPECT_TRUE (editor->overlay->renderEnabled.load ());
    EXPECT_EQ (editor->overlay->knobStoredValue.load (), stored.HPF);
    EXPECT_EQ (editor->overlay->knobLiveValue.load (), shown.HPF);

    // Once HPF matches, the next tick names the remaining mismatch and moves the highlight with
    // it.
    shown.HPF = stored.HPF;
    rackShows (shown);
    tick ();
    EXPECT_EQ (editor->bigKnobIndex, 20);
    EXPECT_EQ (editor->giantLegend->getText (), "HF GAIN");
    EXPECT_EQ (editor->overlay->knobStyle.load (), 3);
    EXPECT_NE (dynamic_cast<RedKnobHugeSmallLnF*> (&editor->bigKnob->getLookAndFeel ()), nullptr);
    EXPECT_FALSE (editor->knobs[1]->highlighted);
    EXPECT_TRUE (editor->knobs[20]->highlighted);
}

TEST_F (ToskEditorFixture, WithoutAccelerationTheFrameworkBigKnobShowsTheNamedPot)
{
    // With acceleration off, the overlay stays hidden and disabled, and the framework's bigKnob
    // carries the stored and live values instead.
    editor->graphicsAcceleration = false;
    CTosk shown = stored;
    shown.Range = (juce::uint8) (stored.Range + 40);
    startWithRackShowing (shown);
    EXPECT_FALSE (editor->overlay->isVisible ());
    EXPECT_FALSE (editor->overlay->renderEnabled.load ());
    ASSERT_TRUE (editor->bigKnob->isVisible ());
    EXPECT_EQ (editor->bigKnob->storedValue, stored.Range);
    EXPECT_EQ (editor->bigKnob->liveValue, shown.Range);
    EXPECT_FALSE (editor->bigKnob->highlighted);
    EXPECT_EQ (editor->giantLegend->getText (), "RANGE");

    // When the whole unit matches, the big knob hides and the legend reads "UNIT RESET".
    rackShows (stored);
    tick ();
    EXPECT_FALSE (editor->bigKnob->isVisible ());
    EXPECT_EQ (editor->giantLegend->getText (), "UNIT RESET");
}

// LMQ is pot 15, shown at 150 against a stored 162.
TEST_F (ToskEditorFixture, AShownPotIsRedrawnOnlyWhenItMovesMoreThanOneStep)
{
    CTosk shown = stored;
    shown.LMQ = 150;
    startWithRackShowing (shown);
    ASSERT_EQ (editor->knobs[15]->liveValue, 150);

    // Blended readings of 152 settle at 151: one step from what is drawn.
    shown.LMQ = 152;
    rackShows (shown);
    for (int i = 0; i < 5; ++i)
    {
        awaitFreshReport ();
        editor->handleUpdateTosk ();
    }
    // The blended reading has reached 151, yet the drawn value stays 150 because it moved only one
    // step.
    ASSERT_EQ (live.LMQ, 151);
    EXPECT_EQ (editor->knobs[15]->liveValue, 150);

    shown.LMQ = 160;
    rackShows (shown);
    for (int i = 0; i < 5; ++i)
    {
        awaitFreshReport ();
        editor->handleUpdateTosk ();
    }
    // After a jump to 160, the drawn value follows the blended live value to within one step.
    EXPECT_GT (editor->knobs[15]->liveValue, 151);
    EXPECT_LE (std::abs (editor->knobs[15]->liveValue - live.LMQ), 1);
}

TEST_F (ToskEditorFixture, CompletionIsReportedOnceAndTheCountdownRestartsAfterABreak)
{
    startWithRackShowing (stored);
    ASSERT_TRUE (editor->isTimerRunning (recall::doneTimerId));
    // While the countdown runs, the list text is still unmarked.
    EXPECT_EQ (editor->unitList->getText (), "Tosk (Vocal)");

    CTosk shown = stored;
    shown.m_SwHardKnee = 1;
    rackShows (shown);
    // A switch difference stops the running countdown and replaces the legend.
    tick ();
    EXPECT_FALSE (editor->isTimerRunning (recall::doneTimerId));
    EXPECT_EQ (editor->giantLegend->getText (), "SWITCHES CHANGED");

    // Back to matching, the countdown is expected again only after two ticks; no recall is
    // reported before the timer fires.
    rackShows (stored);
    tick ();
    tick ();
    EXPECT_TRUE (editor->isTimerRunning (recall::doneTimerId));
    EXPECT_TRUE (host.recalled.empty ());

    editor->timerCallback (recall::doneTimerId);
    // The single recall carries id 1, and ToskHost appends the reset mark to that entry.
    EXPECT_EQ (host.recalled, std::vector<int> { 1 });
    EXPECT_EQ (editor->unitList->getText (), "Tosk (Vocal)(Reset)");
}

TEST_F (ToskEditorFixture, OutsideARunEveryControlShowsTheStoredSetting)
{
    // The rack differs in a pot and a switch, but no run is started.
    CTosk shown = stored;
    shown.Level = 30;
    shown.m_SwPhase = 1;
    rackShows (shown);
    choose ();
    tick ();
    // Outside a run, each pot shows the stored value as both its stored and live value, whatever
    // the rack reports.
    for (int k = 0; k < tosk::potCount; ++k)
    {
        const auto& knob = *editor->knobs[(size_t)k];
        EXPECT_TRUE (knob.isVisible ());
        EXPECT_EQ (knob.storedValue, stored.getKnobValue (k));
        EXPECT_EQ (knob.liveValue, stored.getKnobValue (k));
    }
    for (const auto& l : editor->leds)
        EXPECT_TRUE (l->isVisible ()) << l->getName ();
    EXPECT_TRUE (led ("LedOP2Meter").ledOn);
    EXPECT_FALSE (led ("LedIP2Meter").ledOn);
    EXPECT_TRUE (led ("LedLine").ledOn);
    EXPECT_FALSE (led ("LedMeter24").ledOn);
    // 3 for the switches storedSetting turns on, 0 for the rest; the phase switch, which differs
    // on the rack, still shows its stored off face.
    const int faces[tosk::switchCount] = { 0, 3, 0, 0, 3, 0, 0, 3, 0, 0 };
    for (int i = 0; i < tosk::switchCount; ++i)
    {
        EXPECT_TRUE (editor->switchIndicators[(size_t)i]->isVisible ());
        EXPECT_EQ (editor->switchIndicators[(size_t)i]->displayState, faces[i]) << "switch " << i;
    }
    EXPECT_FALSE (editor->giantLegend->isVisible ());
}

// ---- A whole run ---------------------------------------------------------------------

TEST_F (ToskEditorFixture, TurningTheRacksPotsToTheStoredValuesEndsInUnitReset)
{
    // Two pots differ: GainMakeUp (pot 3), set to 200, and HMQ (pot 18), set to 40.
    CTosk shown = stored;
    shown.GainMakeUp = 200;
    shown.HMQ = 40;
    rackShows (shown);
    choose ();
    rack.clearReceived ();
    editor->handleStart ();
    ASSERT_TRUE (rack.waitForCommand (0x01, 3000));

    // The rack turns pot 3 towards its stored value at once. Pot 18 is turned only after the big
    // knob names it and the rack has finished turning.
    rack.turnKnob (3, stored.GainMakeUp, 2);
    // Up to 400 ticks of 20 ms each; the loop ends early as soon as the done countdown starts.
    for (int i = 0; i < 400 && !editor->isTimerRunning (recall::doneTimerId); ++i)
    {
        pump (20);
        editor->handleUpdateTosk ();
        if (editor->bigKnobIndex == 18 && !rack.turning ())
            rack.turnKnob (18, stored.HMQ, 2);
    }
    EXPECT_EQ (editor->giantLegend->getText (), "UNIT RESET");
    EXPECT_TRUE (host.recalled.empty ());

    // The run is reported as recalled only when the timer fires, and it then sends the same four
    // packets as a stopped run.
    editor->timerCallback (recall::doneTimerId); // held complete: the run ends by itself
    EXPECT_EQ (host.recalled, std::vector<int> { 1 });
    rack.waitForReceived (4, 3000);
    EXPECT_EQ (toskReceived (rack), (std::vector<std::string> { "streamStart", settings, "streamStop", settings }));
    EXPECT_EQ (host.mode, orvane::modeRecallStopped);
}

// ---- Layout ----------------------------------------------------------------------------

TEST_F (ToskEditorFixture, SmallLayoutPlacesTheControlsFromTheTables)
{
    // The small layout is the one SetUp applies; the bounds are read straight from its tables.
    EXPECT_EQ (editor->getWidth (), 1334);
    EXPECT_EQ (editor->knobs[0]->getBounds (), juce::Rectangle<int> (296, 581, 58, 58));
    EXPECT_EQ (editor->knobs[21]->getBounds (), juce::Rectangle<int> (1159, 581, 58, 58));
    EXPECT_EQ (editor->switchIndicators[8]->getBounds (), juce::Rectangle<int> (776, 592, 33, 33));
    EXPECT_EQ (editor->boltIndicator->getBounds (), juce::Rectangle<int> (1186, 545, 33, 33));
    EXPECT_EQ (editor->leds[43]->getBounds (), juce::Rectangle<int> (1214, 627, 14, 14));
    EXPECT_EQ (editor->giantLegend->getBounds (), juce::Rectangle<int> (592, 487, 240, 40));
    // The big knob's negative y places its top above the editor's top edge.
    EXPECT_EQ (editor->bigKnob->getBounds (), juce::Rectangle<int> (452, -60, 540, 540));
    EXPECT_NE (dynamic_cast<GreyKnobSmallLnF*> (&editor->knobs[6]->getLookAndFeel ()), nullptr);
    EXPECT_NE (dynamic_cast<VorlButtonSmallLedLnF*> (&editor->leds[0]->getLookAndFeel ()), nullptr);
}

TEST_F (ToskEditorFixture, ALayoutChangeDuringARunKeepsTheNamedPotAndSwitchesLookSizes)
{
    CTosk shown = stored;
    shown.LFGain = (juce::uint8) (stored.LFGain + 30);
    startWithRackShowing (shown);
    ASSERT_EQ (editor->bigKnobIndex, 12);
    // Switching to large in mid-run keeps the named pot (12, LF GAIN), its legend and its red
    // look, and gives each control the large look and bounds.
    editor->handleSizeChange (orvane::sizeLarge);
    EXPECT_EQ (editor->giantLegend->getText (), "LF GAIN");
    EXPECT_NE (dynamic_cast<RedKnobHugeLargeLnF*> (&editor->bigKnob->getLookAndFeel ()), nullptr);
    EXPECT_EQ (editor->getWidth (), 2001);
    EXPECT_EQ (editor->knobs[12]->getBounds (), juce::Rectangle<int> (1248, 814, 88, 88));
    EXPECT_NE (dynamic_cast<RedKnobLargeLnF*> (&editor->knobs[12]->getLookAndFeel ()), nullptr);
    EXPECT_EQ (editor->giantLegend->getBounds (), juce::Rectangle<int> (895, 731, 360, 60));
    EXPECT_EQ (editor->bigKnob->getBounds (), juce::Rectangle<int> (663, -90, 810, 810));
    EXPECT_NE (dynamic_cast<VorlButtonLargeLnF*> (&editor->boltIndicator->getLookAndFeel ()), nullptr);
}

TEST_F (ToskEditorFixture, AnUnknownSizeCodeMovesNothingAndNoPotCountsAsGrey)
{
    const auto bounds = editor->getBounds ();
    const auto knob = editor->knobs[3]->getBounds ();
    // An unrecognised size code leaves the editor's bounds and every control where they were.
    editor->handleSizeChange (1234);
    EXPECT_EQ (editor->getBounds (), bounds);
    EXPECT_EQ (editor->knobs[3]->getBounds (), knob);

    // An index outside the pots, such as -1, gets the grey huge look with overlay style 4. Pot 11
    // gets style 2.
    editor->setBigKnobLnF (-1);
    EXPECT_EQ (editor->overlay->knobStyle.load (), 4);
    EXPECT_NE (dynamic_cast<GreyKnobHugeSmallLnF*> (&editor->bigKnob->getLookAndFeel ()), nullptr);
    editor->setBigKnobLnF (11);
    EXPECT_EQ (editor->overlay->knobStyle.load (), 2);
    EXPECT_EQ (editor->getBigKnobLegend (22), "????");
}

TEST_F (ToskEditorFixture, EveryLedKeepsItsColourFromConstruction)
{
    // Each LED's name and colour face match the tosk::leds table entry at the same index.
    for (int i = 0; i < tosk::ledCount; ++i)
    {
        EXPECT_EQ (editor->leds[(size_t)i]->getName (), tosk::leds[i].componentName);
        EXPECT_EQ (editor->leds[(size_t)i]->displayState, tosk::leds[i].colour);
    }
    // The overlay's knob range is 23 to 238.
    EXPECT_EQ (editor->overlay->knobRangeMin.load (), 23);
    EXPECT_EQ (editor->overlay->knobRangeMax.load (), 238);
}
} // namespace
