// The Pilo editor against a virtual Pilo rack: the packets of a run as the
// rack received them, the forced first tick, the switches and the big knob,
// the live values shown outside a run, the channel copy of the stored model,
// bounded leave waits and units without models.

#include "PiloZundTestSupport.h"
#include "controls/KnobLooks.h"
#include "controls/VorlButton.h"
#include "controls/VorlKnob.h"
#include "editors/recall/PiloRun.h"

#include <functional>

namespace
{
using namespace editortest;

// Stored switches: channel 1 EQ and low-pass (0x42), channel 2 LF high-Q and
// HF shelf (0x24).
constexpr const char* storedSettings = "settings 42 24";

// ---- Packets ---------------------------------------------------------------------

struct SequenceCase
{
    const char* name;
    // When false, the rack is shown the stored setting with CH2_LMF_Gain set to 30, so the run
    // cannot end by matching and must be left by a button.
    bool unitMatches;
    // How the case ends the run; it is called after the first compared tick.
    std::function<void (VorlPiloEdit&, SlotHost&)> leave;
    // The packets the rack must have received since clearReceived, in order; waitForReceived waits
    // for exactly this many.
    std::vector<std::string> afterStart;
    orvane::AppMode modeAfter;
    // Whether reader() must be nullptr at the end; this holds only for the Home and Exit cases.
    bool readerDeleted;
};

class PiloPacketSequence : public PiloEditorFixture, public ::testing::WithParamInterface<SequenceCase>
{
};

// Clicking startButton while a run is going stops it, because the same button reads "Stop" during
// a run, as the packet test asserts right after handleStart.
void pressStop (VorlPiloEdit& e, SlotHost&) { e.buttonClicked (e.startButton.get ()); }
void pressHome (VorlPiloEdit& e, SlotHost&) { e.buttonClicked (e.homeButton.get ()); }
void pressExit (VorlPiloEdit& e, SlotHost&) { e.buttonClicked (e.exitButton.get ()); }
// Pumps the message loop in 20 ms slices, at most 200 times (about 4 s), and calls
// handleUpdatePilo between slices while the host stays in modeRecallRunning. A matching unit is
// ticked this way until the done timer ends the run and moves the mode on.
void awaitDoneTimer (VorlPiloEdit& e, SlotHost& host)
{
    for (int i = 0; i < 200 && host.mode == orvane::modeRecallRunning; ++i)
    {
        pump (20);
        // Checked again after the pump, since the pump itself may have let the done timer end the
        // run. Once the mode has left modeRecallRunning, no further update is driven.
        if (host.mode == orvane::modeRecallRunning)
            e.handleUpdatePilo ();
    }
}

// Start sends streamStart and then the stored switches, and Stop sends streamStop and then the
// same switches again. The Home and Exit cases expect one more streamStop after these (see
// plusStop).
const std::vector<std::string> runPackets = { "streamStart", storedSettings, "streamStop", storedSettings };

TEST_P (PiloPacketSequence, TheRackReceivesTheSettingsAtStartAndAgainAtStop)
{
    const auto& c = GetParam ();
    stored = piloSetting ();
    CPilo shown = stored;
    if (!c.unitMatches)
        shown.CH2_LMF_Gain = 30;
    rackShows (shown);
    choose ();
    // Dropped here so that only the packets from handleStart onwards are compared with afterStart.
    rack.clearReceived ();

    editor->handleStart ();
    EXPECT_EQ (host.mode, orvane::modeRecallRunning);
    EXPECT_EQ (editor->startButton->getButtonText (), "Stop");
    tick ();
    c.leave (*editor, host);
    rack.waitForReceived (c.afterStart.size (), 2000);
    // The extra pump after the wait gives any unexpected trailing packet time to arrive, so it
    // would show up in the comparison.
    pump (50);

    EXPECT_EQ (piloReceived (rack), c.afterStart);
    EXPECT_EQ (host.mode, c.modeAfter);
    EXPECT_EQ (reader () == nullptr, c.readerDeleted);
    // However the run was left, updates stop and the controls locked during the run (unit list and
    // copy buttons) are enabled again.
    EXPECT_FALSE (host.updatesRunning);
    EXPECT_EQ (editor->startButton->getButtonText (), "Start");
    EXPECT_TRUE (editor->copy1to2Button->isEnabled ());
    EXPECT_TRUE (editor->unitList->isEnabled ());
}

// Takes the vector by value and appends to that copy, so runPackets itself stays four packets long
// for the other cases.
std::vector<std::string> plusStop (std::vector<std::string> a)
{
    a.push_back ("streamStop");
    return a;
}

// For example, homeDuringARunStopsFirst expects streamStart, settings, streamStop, settings,
// streamStop, then modeHome with the reader gone.
INSTANTIATE_TEST_SUITE_P (Pilo, PiloPacketSequence,
                          ::testing::Values (SequenceCase { "stopPressed", false, pressStop, runPackets,
                                                            orvane::modeRecallStopped, false },
                                             SequenceCase { "doneTimerEndsAMatchingRun", true, awaitDoneTimer,
                                                            runPackets, orvane::modeRecallStopped, false },
                                             SequenceCase { "homeDuringARunStopsFirst", false, pressHome,
                                                            plusStop (runPackets), orvane::modeHome, true },
                                             SequenceCase { "exitDuringARunStopsFirst", false, pressExit,
                                                            plusStop (runPackets), orvane::modeHome, true }),
                          [] (const auto& info) { return std::string (info.param.name); });

// ---- The run ---------------------------------------------------------------------

TEST_F (PiloEditorFixture, TheFirstTickShowsEveryIndicatorAndNeverCompletes)
{
    stored = piloSetting ();
    rackShows (stored);
    choose ();
    editor->handleStart (); // runs the first tick at once

    // Even though the rack shows exactly the stored values, the forced first tick reports every
    // switch as changed, starts no done timer and recalls nothing.
    for (int i = 0; i < pilo::switchCount; ++i)
        EXPECT_TRUE (editor->switchIndicators[(size_t)i]->isVisible ()) << "indicator " << i;
    EXPECT_EQ (editor->giantLegend->getText (), "SWITCHES CHANGED");
    EXPECT_FALSE (editor->isTimerRunning (recall::doneTimerId));
    EXPECT_TRUE (host.recalled.empty ());

    // The second tick compares for real: everything matches, so the indicators hide, the legend
    // reads UNIT RESET and the done timer starts.
    tick ();
    for (int i = 0; i < pilo::switchCount; ++i)
        EXPECT_FALSE (editor->switchIndicators[(size_t)i]->isVisible ()) << "indicator " << i;
    EXPECT_EQ (editor->giantLegend->getText (), "UNIT RESET");
    EXPECT_TRUE (editor->giantLegend->isVisible ());
    EXPECT_TRUE (editor->isTimerRunning (recall::doneTimerId));
    EXPECT_TRUE (host.recalled.empty ()); // reset only once the run ends complete

    // The done timer is fired by hand. Completing the run records unit 1 in host.recalled and adds
    // "(Reset)" to the unit's name in the list.
    editor->timerCallback (recall::doneTimerId);
    EXPECT_EQ (host.recalled, std::vector<int> { 1 });
    EXPECT_EQ (editor->unitList->getText (), "Pilo (Mix)(Reset)");
}

struct PotCase
{
    const char* name;
    int knob;
    int liveOffset; // from the stored value
    // Whether the offset is large enough for this pot to become the big knob. When false,
    // bigKnobIndex must stay -1 and the legend reads UNIT RESET.
    bool named;
    const char* legend;
    // The potstyle the overlay must be given; it is only checked for named cases, so 0 stands
    // unused in the others.
    int style;
};

class PiloNamedPot : public PiloEditorFixture, public ::testing::WithParamInterface<PotCase>
{
};

TEST_P (PiloNamedPot, APotOneStepOffIsHiddenTwoStepsOffIsNamed)
{
    const auto& c = GetParam ();
    stored = piloSetting ();
    CPilo shown = stored;
    *shown.knobField (c.knob) = (juce::uint8) (stored.getKnobValue (c.knob) + c.liveOffset);
    rackShows (shown);
    choose ();
    editor->handleStart ();
    tick ();

    // Worked cases: oneAboveHidden puts knob 4 one step up and gives -1. trimTwoAbove puts knob 0
    // two steps up and gives 0, with the legend "CH1 INPUT TRIM".
    EXPECT_EQ (editor->bigKnobIndex, c.named ? c.knob : -1);
    EXPECT_EQ (editor->giantLegend->getText (), c.legend);
    EXPECT_EQ (editor->knobs[(size_t)c.knob]->isVisible (), c.named);
    EXPECT_EQ (editor->knobs[(size_t)c.knob]->highlighted, c.named);
    if (c.named)
    {
        // The named pot is handed to the overlay: its style, its stored and live values, and
        // rendering turned on.
        EXPECT_EQ (editor->overlay->knobStyle.load (), c.style);
        EXPECT_TRUE (editor->overlay->renderEnabled.load ());
        EXPECT_EQ (editor->overlay->knobStoredValue.load (), stored.getKnobValue (c.knob));
        EXPECT_EQ (editor->overlay->knobLiveValue.load (), shown.getKnobValue (c.knob));
        // The big knob's look class follows the pot's colour: blue or red by style, and grey for
        // any other style.
        auto* look = &editor->bigKnob->getLookAndFeel ();
        const bool rightLook = c.style == potstyle::blue ? dynamic_cast<BlueKnobHugeSmallLnF*> (look) != nullptr
            : c.style == potstyle::red                   ? dynamic_cast<RedKnobHugeSmallLnF*> (look) != nullptr
                                                         : dynamic_cast<GreyKnobHugeSmallLnF*> (look) != nullptr;
        EXPECT_TRUE (rightLook);
    }
}

INSTANTIATE_TEST_SUITE_P (Pots, PiloNamedPot,
                          ::testing::Values (PotCase { "oneAboveHidden", 4, 1, false, "UNIT RESET", 0 },
                                             PotCase { "oneBelowHidden", 17, -1, false, "UNIT RESET", 0 },
                                             PotCase { "trimTwoAbove", 0, 2, true, "CH1 INPUT TRIM", potstyle::red },
                                             PotCase { "channelTwoHighMidHz", 22, -5, true, "CH2 HI Mid Hz",
                                                       potstyle::blue },
                                             PotCase { "loMidQ", 20, 9, true, "CH2 LO MID Q", potstyle::grey }),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST_F (PiloEditorFixture, AllPotsMatchButASwitchDiffersTheLegendSaysSoAndNothingCompletes)
{
    stored = piloSetting ();
    rackShows (stored);
    choose ();
    editor->graphicsAcceleration = false;
    editor->handleStart ();
    ASSERT_TRUE (rack.waitForCommand (0x01, 2000)); // the settings reached the rack's switches
    // The switch is flipped only after the rack has taken the stored settings. Otherwise the Start
    // packet would overwrite the change.
    CPilo shown = stored;
    shown.CH2_Hi_Pass_On = 1; // the user flips a switch after Start
    rackShows (shown);
    // Two ticks are needed: the first is the forced one that shows every indicator, and only the
    // second compares the live switches.
    tick ();
    tick ();

    EXPECT_EQ (editor->bigKnobIndex, -1);
    EXPECT_FALSE (editor->bigKnob->isVisible ());
    EXPECT_EQ (editor->giantLegend->getText (), "SWITCHES CHANGED");
    EXPECT_FALSE (editor->isTimerRunning (recall::doneTimerId));
    EXPECT_TRUE (host.recalled.empty ());
    // Only the changed switch (index 8) shows, with its LED on. Its neighbour at index 7 still
    // matches and stays hidden.
    auto& hiPass2 = *editor->switchIndicators[8];
    EXPECT_TRUE (hiPass2.isVisible ());
    EXPECT_TRUE (hiPass2.ledOn);
    EXPECT_FALSE (editor->switchIndicators[7]->isVisible ());
    for (int i : { 0, 1, 8, 9 }) // the Clip and Sig LEDs stay dark
        EXPECT_FALSE (editor->leds[(size_t)i]->ledOn);
}

TEST_F (PiloEditorFixture, TheNamedPotMovesOnWhenTheFirstComesToMatch)
{
    stored = piloSetting ();
    CPilo shown = stored;
    // Two pots are 20 steps off, knob 2 (CH1_LoPass) and knob 17 (CH2_LF_Gain); knob 2 is the one
    // named first.
    shown.CH1_LoPass = (juce::uint8) (stored.CH1_LoPass + 20);
    shown.CH2_LF_Gain = (juce::uint8) (stored.CH2_LF_Gain - 20);
    rackShows (shown);
    choose ();
    editor->graphicsAcceleration = false;
    editor->handleStart ();
    tick ();
    ASSERT_EQ (editor->bigKnobIndex, 2);
    EXPECT_EQ (editor->bigKnob->liveValue, shown.CH1_LoPass);

    // Once knob 2 matches on the rack, the loop below ticks (at most 20 times) until the naming
    // moves off knob 2.
    shown.CH1_LoPass = stored.CH1_LoPass;
    rackShows (shown);
    for (int i = 0; i < 20 && editor->bigKnobIndex == 2; ++i) // the live reading is blended in
        tick ();
    EXPECT_EQ (editor->bigKnobIndex, 17);
    EXPECT_EQ (editor->giantLegend->getText (), "CH2 LF GAIN");
    EXPECT_FALSE (editor->knobs[2]->highlighted);
    EXPECT_FALSE (editor->knobs[2]->isVisible ());
    EXPECT_TRUE (editor->knobs[17]->highlighted);
    // Knob 17 brings the red look in its small size.
    EXPECT_NE (dynamic_cast<RedKnobHugeSmallLnF*> (&editor->bigKnob->getLookAndFeel ()), nullptr);

    editor->handleSizeChange (orvane::sizeLarge); // the layout keeps the pot's colour, in its size
    EXPECT_NE (dynamic_cast<RedKnobHugeLargeLnF*> (&editor->bigKnob->getLookAndFeel ()), nullptr);
    // In the large layout the big knob is 810 px square and starts 90 px above the editor's top
    // edge.
    EXPECT_EQ (editor->bigKnob->getBounds (), juce::Rectangle<int> (663, -90, 810, 810));
}

TEST_F (PiloEditorFixture, OutsideARunEveryKnobShowsTheLiveValueAgainstTheStoredOne)
{
    stored = piloSetting ();
    CPilo shown = stored;
    shown.CH1_HF_Gain = 200;
    shown.CH2_EQ_On = 1;
    rackShows (shown);
    choose ();
    // One tick without handleStart: the knobs show live against stored values, and no pot is
    // highlighted or named.
    tick ();
    for (int k = 0; k < pilo::potCount; ++k)
    {
        const auto& knob = *editor->knobs[(size_t)k];
        EXPECT_TRUE (knob.isVisible ()) << "knob " << k;
        EXPECT_EQ (knob.liveValue, shown.getKnobValue (k)) << "knob " << k;
        EXPECT_EQ (knob.storedValue, stored.getKnobValue (k)) << "knob " << k;
        EXPECT_FALSE (knob.highlighted);
    }
    // The indicators show the stored switches.
    EXPECT_EQ (editor->switchIndicators[0]->displayState, 3);
    // Index 7 shows state 0 even though the rack has CH2_EQ_On set, because outside a run the
    // indicators follow the stored model, not the rack.
    EXPECT_EQ (editor->switchIndicators[7]->displayState, 0);
    EXPECT_TRUE (editor->switchIndicators[2]->ledOn);
    EXPECT_FALSE (editor->giantLegend->isVisible ());
    // The overlay stays dark outside a run.
    EXPECT_FALSE (editor->overlay->renderEnabled.load ());
}

// ---- Channel copy ------------------------------------------------------------------

struct CopyCase
{
    const char* name;
    // The copy's direction, which picks copy1to2Button or copy2to1Button.
    bool oneToTwo;
    // The answer the host gives to the confirmation question; false means cancel.
    bool ok;
};

class PiloChannelCopy : public PiloEditorFixture, public ::testing::WithParamInterface<CopyCase>
{
};

TEST_P (PiloChannelCopy, OnOkOnlyTheStoredModelChangesAndTheNextStartCarriesIt)
{
    const auto& c = GetParam ();
    stored = piloSetting ();
    rackShows (stored);
    choose ();
    const CPilo before = stored;
    const CPilo liveBefore = live;
    host.answerOk = c.ok;
    // Pumped, then cleared, so that packets caused by choosing the unit are not counted as sent by
    // the copy.
    pump (100);
    rack.clearReceived ();

    editor->buttonClicked ((c.oneToTwo ? editor->copy1to2Button : editor->copy2to1Button).get ());

    ASSERT_EQ (host.questions.size (), 1u);
    EXPECT_EQ (host.questions[0],
               std::string ("Orvane Info|This will copy the settings in the store from ")
                   + (c.oneToTwo ? "Ch1 to Ch2" : "Ch2 to Ch1") + " as well|");
    // The pots are laid out 13 per channel, so pot k of channel c sits at 13*c+k. For example,
    // after an accepted oneToTwo, stored pots 13..25 equal the old pots 0..12. After a cancel,
    // they still equal the old 13..25.
    const int from = c.oneToTwo ? 0 : 1, to = 1 - from;
    const auto pots = pilo::potValues (stored), potsBefore = pilo::potValues (before);
    for (int k = 0; k < 13; ++k)
        EXPECT_EQ (pots[(size_t)(13 * to + k)], potsBefore[(size_t)(13 * (c.ok ? from : to) + k)]) << "pot " << k;
    // The copy touches only the stored model; the live model read from the rack is unchanged.
    EXPECT_EQ (pilo::potValues (live), pilo::potValues (liveBefore));
    pump (100);
    EXPECT_TRUE (rack.receivedBytes ().empty ()) << "a copy sends nothing";

    // The next Start sends the copied switches and asks for the copied pots.
    editor->handleStart ();
    // Two packets are awaited, and the settings packet is the second one.
    ASSERT_TRUE (rack.waitForReceived (2, 2000));
    const auto got = piloReceived (rack);
    const auto sw = pilo::switchValues (stored);
    juce::uint8 bytes[2] = {};
    // Each channel's seven switches map to one byte: switch 0 goes to bit 6, and switches 1 to 6
    // go to bits 0 to 5. For example, switch 0 alone gives 0x40 and switch 3 alone gives 0x04.
    const int bits[7] = { 6, 0, 1, 2, 3, 4, 5 };
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 7; ++i)
            if (sw[(size_t)(7 * ch + i)])
                bytes[ch] = (juce::uint8) (bytes[ch] | (1 << bits[i]));
    char expected[32];
    // Two uppercase hex digits per channel, e.g. "settings 40 04", matching the form of
    // storedSettings.
    std::snprintf (expected, sizeof expected, "settings %02X %02X", bytes[0], bytes[1]);
    EXPECT_EQ (got[1], expected);
    // A cancelled copy must leave the packet exactly as before, and an accepted one must change
    // it.
    EXPECT_EQ (got[1] == storedSettings, !c.ok);
    tick ();
    // After an accepted copy, the destination channel's first pot (13*to) differs from the rack
    // and is named. After a cancel, nothing differs and the index is -1.
    EXPECT_EQ (editor->bigKnobIndex, c.ok ? 13 * to : -1);
}

INSTANTIATE_TEST_SUITE_P (Copy, PiloChannelCopy,
                          ::testing::Values (CopyCase { "oneToTwo", true, true }, CopyCase { "twoToOne", false, true },
                                             CopyCase { "oneToTwoCancelled", true, false }),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST_F (PiloEditorFixture, TheCopyButtonsAreDisabledDuringARun)
{
    // What the copy buttons look like on screen, over the editor's ground.
    const auto shown
        = [this] (juce::Component& b) { return editor->createComponentSnapshot (b.getBounds (), true, 1.0f); };
    stored = piloSetting ();
    choose ();
    // A snapshot of the button taken before Start, to compare with its look during the run.
    const auto idle = shown (*editor->copy1to2Button);
    editor->handleStart ();
    EXPECT_FALSE (editor->copy1to2Button->isEnabled ());
    EXPECT_FALSE (editor->copy2to1Button->isEnabled ());
    EXPECT_FALSE (editor->unitList->isEnabled ());
    // Clicking the disabled button must not raise the copy question.
    editor->buttonClicked (editor->copy1to2Button.get ());
    EXPECT_TRUE (host.questions.empty ());

    // ... and they look it: drawn dimmed while the run lasts.
    const auto running = shown (*editor->copy1to2Button);
    // The loop stops at the first differing pixel. The test fails only if the two snapshots are
    // identical.
    bool differs = false;
    for (int y = 0; y < idle.getHeight () && !differs; ++y)
        for (int x = 0; x < idle.getWidth () && !differs; ++x)
            differs = idle.getPixelAt (x, y) != running.getPixelAt (x, y);
    EXPECT_TRUE (differs) << "a disabled copy button is drawn like an enabled one";
}

// ---- Layout ---------------------------------------------------------------------------

struct LayoutCase
{
    const char* name;
    int sizeCode;
    // The expected bounds of knob 0, knob 25, channel 2's EQ switch, LED 15, the giant legend and
    // the copy2to1 button.
    juce::Rectangle<int> knob0, knob25, eq2, hfHiQ2, legend, copy2to1;
};

class PiloLayout : public PiloEditorFixture, public ::testing::WithParamInterface<LayoutCase>
{
};

TEST_P (PiloLayout, PanelControlsFollowThePanelHeight)
{
    const auto& c = GetParam ();
    editor->handleSizeChange (c.sizeCode);
    EXPECT_EQ (editor->knobs[0]->getBounds (), c.knob0);
    EXPECT_EQ (editor->knobs[25]->getBounds (), c.knob25);
    EXPECT_EQ (editor->eqSwitches[1]->getBounds (), c.eq2);
    EXPECT_EQ (editor->leds[15]->getBounds (), c.hfHiQ2);
    EXPECT_EQ (editor->giantLegend->getBounds (), c.legend);
    EXPECT_EQ (editor->copy2to1Button->getBounds (), c.copy2to1);
    // Both cases expect the size button to be named "Large" and to read "Size".
    EXPECT_EQ (editor->sizeButton->getName (), "Large");
    EXPECT_EQ (editor->sizeButton->getButtonText (), "Size");
}

INSTANTIATE_TEST_SUITE_P (Sizes, PiloLayout,
                          ::testing::Values (LayoutCase { "small",
                                                          orvane::sizeSmall,
                                                          { 224, 542, 58, 58 },
                                                          { 1105, 580, 58, 58 },
                                                          { 686, 592, 33, 33 },
                                                          { 1127, 612, 14, 14 },
                                                          { 592, 487, 240, 40 },
                                                          { 340, 500, 140, 30 } },
                                             LayoutCase { "large",
                                                          orvane::sizeLarge,
                                                          { 336, 814, 88, 88 },
                                                          { 1657, 870, 88, 88 },
                                                          { 1027, 886, 50, 50 },
                                                          { 1691, 916, 20, 20 },
                                                          { 885, 731, 360, 60 },
                                                          { 480, 750, 210, 45 } }),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST_F (PiloEditorFixture, AnUnknownSizeCodeChangesNothing)
{
    const auto bounds = editor->getBounds ();
    const auto knob = editor->knobs[3]->getBounds ();
    // 1234 is neither sizeSmall nor sizeLarge, so the editor and its knobs must keep their bounds.
    editor->handleSizeChange (1234);
    EXPECT_EQ (editor->getBounds (), bounds);
    EXPECT_EQ (editor->knobs[3]->getBounds (), knob);
}

TEST_F (PiloEditorFixture, StoredValuesFromAHandMadeStoreAreShownAndDrawnWithoutHarm)
{
    stored = piloSetting ();
    stored.CH1_InputTrim = 0; // outside every pot's travel
    stored.CH2_HF_Gain = 255;
    stored.CH2_EQ_On = 7; // a flag that is neither 0 nor 1
    choose ();
    tick ();
    // Raw stored values are kept as given, 0 and 255, even though they lie outside a pot's travel.
    EXPECT_EQ (editor->knobs[0]->storedValue, 0);
    EXPECT_EQ (editor->knobs[25]->storedValue, 255);
    // A flag of 7 is shown with the yellow face rather than treated as on or off.
    EXPECT_EQ (editor->switchIndicators[7]->displayState, pilo::faceYellow);
    editor->setVisible (true);
    EXPECT_TRUE (editor->createComponentSnapshot (editor->getLocalBounds ()).isValid ());

    // During a run the out-of-travel trim is named as the big knob (index 0), and the editor must
    // still produce a valid snapshot.
    editor->handleStart ();
    tick ();
    EXPECT_EQ (editor->bigKnobIndex, 0);
    EXPECT_TRUE (editor->createComponentSnapshot (editor->getLocalBounds ()).isValid ());
}
} // namespace
