// The Zund editor against a Primary and a Secondary virtual Zund: the
// packets of a run on the chosen unit's own pair reader (the settings at
// Start, once more on the first tick, again at Stop), the forced first tick,
// the naming order of the pots, cut and solo, the monitor LEDs, the stored
// view outside a run, and a tick without its models or pair reader.

#include "PiloZundTestSupport.h"
#include "controls/KnobLooks.h"
#include "controls/VorlButton.h"
#include "controls/VorlKnob.h"
#include "editors/recall/ZundRun.h"

#include <functional>

namespace
{
using namespace editortest;

/** The settings packet of a model as the rack receives it. */
std::string settingsOf (const CZund& m)
{
    // Fills a zeroed 32-byte buffer through setXilinx and renders only bytes 15 and 16 as hex; the
    // tests compare this text with the entries zundReceived returns, so both must produce it in
    // the same form.
    unsigned char p[32] = {};
    m.setXilinx (p);
    // Enough for the fixed-width text, 14 characters plus the terminator; snprintf truncates
    // rather than overruns if the format ever grows.
    char text[32];
    std::snprintf (text, sizeof text, "settings %02X %02X", p[15], p[16]);
    return text;
}

// One way a run can end: the unit chosen, whether it shows the stored setting, the action that
// ends the run, and what the host mode and pair reader should look like afterwards.
struct SequenceCase
{
    const char* name;
    bool primary;
    bool unitMatches;
    std::function<void (VorlZundEdit&, FakeHost&)> leave;
    // Home and Exit leave the recall screen, which adds a second streamStop and puts the host in
    // modeHome instead of modeRecallStopped.
    bool homeOrExit;
    bool readerDeleted;
};

class ZundPacketSequence : public ZundEditorFixture, public ::testing::WithParamInterface<SequenceCase>
{
};

TEST_P (ZundPacketSequence, TheChosenUnitAloneGetsTheSettingsThreeTimes)
{
    const auto& c = GetParam ();
    stored = zundSetting ();
    // stored and primary are set before rackShows and choose, so both the unit chosen and the
    // setting sent follow this row.
    primary = c.primary;
    CZund shown = stored;
    // The changed channel 9 level keeps the run from completing, so the stop, home and exit rows
    // end it by hand; the done-timer rows use a matching unit so the run can complete on its own.
    if (!c.unitMatches)
        shown.channels[9].Level = 30;
    rackShows (shown);
    choose (c.primary);
    // Waiting for the packets sent on choosing before clearing both racks leaves only the run's
    // own packets to compare; clearing earlier would let late ones leak into the list.
    awaitAllSent (rack ()); // what choosing the unit sent
    primaryRack.clearReceived ();
    secondaryRack.clearReceived ();

    editor->handleStart ();
    tick (); // the first tick sends the settings once more
    EXPECT_TRUE (editor->settingsResent);
    c.leave (*editor, host);

    const auto s = settingsOf (stored);
    std::vector<std::string> expected = { "streamStart", s, s, "streamStop", s };
    if (c.homeOrExit)
        expected.push_back ("streamStop");
    // Waits for the full count so the comparison never runs against a partial list.
    awaitAllSent (rack (), expected.size ());
    EXPECT_EQ (zundReceived (rack ()), expected);
    // The unit not chosen must receive nothing, whichever way the run ends.
    EXPECT_TRUE (otherRack ().receivedBytes ().empty ()) << "the other Zund got packets";
    // Every packet of the run, stream markers included, is 19 bytes long.
    for (const auto& bytes : rack ().receivedBytes ())
        EXPECT_EQ (bytes.size (), 19u);
    EXPECT_EQ (host.mode, c.homeOrExit ? orvane::modeHome : orvane::modeRecallStopped);
    // Only Exit deletes the pair reader; Home keeps it.
    EXPECT_EQ (reader () == nullptr, c.readerDeleted);
    EXPECT_FALSE (host.updatesRunning);
    // The flag is cleared when the run ends, which lets a restarted run resend on its first tick,
    // as the next test checks.
    EXPECT_FALSE (editor->settingsResent);
    EXPECT_EQ (editor->startButton->getButtonText (), "Start");
}

INSTANTIATE_TEST_SUITE_P (
    Zund, ZundPacketSequence,
    ::testing::Values (SequenceCase { "stopPrimary", true, false, pressStop, false, false },
                       SequenceCase { "stopSecondary", false, false, pressStop, false, false },
                       SequenceCase { "doneTimerPrimary", true, true, awaitDoneTimer, false, false },
                       SequenceCase { "doneTimerSecondary", false, true, awaitDoneTimer, false, false },
                       SequenceCase { "homeKeepsThePairReader", false, false, pressHome, true, false },
                       SequenceCase { "exitDeletesThePairReader", true, false, pressExit, true, true }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (ZundEditorFixture, ARestartedRunSendsTheSettingsAtStartAndOnItsFirstTickAgain)
{
    stored = zundSetting ();
    rackShows (stored);
    choose ();
    editor->handleStart ();
    tick ();
    pressStop (*editor, host);
    // The first run's packets are awaited before the clear so none of them land in the second
    // run's list.
    awaitAllSent (rack ()); // what the first run sent
    rack ().clearReceived ();

    editor->handleStart ();
    tick ();
    // The second tick adds nothing, so exactly three packets arrive: the resend belongs only to
    // the first tick of each run.
    tick ();
    awaitAllSent (rack (), 3);
    const auto s = settingsOf (stored);
    EXPECT_EQ (zundReceived (rack ()), (std::vector<std::string> { "streamStart", s, s }));
}

// ---- The run ---------------------------------------------------------------------

TEST_F (ZundEditorFixture, TheFirstTickShowsTheMonitorLedsAndCompletesOnlyOnTheNext)
{
    stored = zundSetting ();
    rackShows (stored);
    choose ();
    editor->handleStart ();
    // Although the unit matches, the first tick still shows the monitor LEDs and the switch
    // legend, starts no done timer and recalls nothing.
    tick ();
    for (int m = 0; m < zund::monitorLedCount; ++m)
        EXPECT_TRUE (editor->leds[(size_t)(zund::firstMonitorLed + m)]->isVisible ()) << "LED " << m;
    EXPECT_EQ (editor->giantLegend->getText (), "SWITCHES CHANGED");
    EXPECT_FALSE (editor->isTimerRunning (recall::doneTimerId));
    EXPECT_TRUE (host.recalled.empty ());

    // The second tick finds everything matching: it hides the monitor LEDs and every pot, changes
    // the legend to UNIT RESET and starts the done timer.
    tick ();
    for (int m = 0; m < zund::monitorLedCount; ++m)
        EXPECT_FALSE (editor->leds[(size_t)(zund::firstMonitorLed + m)]->isVisible ()) << "LED " << m;
    EXPECT_EQ (editor->giantLegend->getText (), "UNIT RESET");
    EXPECT_TRUE (editor->giantLegend->isVisible ());
    EXPECT_TRUE (editor->isTimerRunning (recall::doneTimerId));
    EXPECT_EQ (editor->getTimerInterval (recall::doneTimerId), recall::doneDelayMs) << "the run ends 2 s later";
    for (int i = 0; i < zund::potCount; ++i)
        EXPECT_FALSE (editor->knobs[(size_t)i]->isVisible ()) << "pot " << i;
    EXPECT_TRUE (host.recalled.empty ()); // reset only once the run ends complete

    // Firing the done timer by hand ends the run complete; only now does the host record a recall,
    // and the unit list text gains (Reset).
    editor->timerCallback (recall::doneTimerId);
    EXPECT_EQ (host.recalled, std::vector<int> { 1 });
    EXPECT_EQ (editor->unitList->getText (), "Zund (Primary)(Reset)");
}

// One difference between the stored setting and what the unit shows, with the big knob, legend,
// indicators, faces and monitor LEDs that should result.
struct ShownCase
{
    const char* name;
    std::function<void (CZund& shown)> change; // what the unit shows after Start
    // -1 when only switches differ; the big knob is then hidden.
    int bigKnobIndex;
    const char* legend;
    std::vector<int> indicators; // shown, with the live face below
    std::vector<int> faces;
    std::vector<std::pair<int, bool>> monitorLeds; // shown monitor LED (0..3) and whether lit
};

class ZundShowsTheDifference : public ZundEditorFixture, public ::testing::WithParamInterface<ShownCase>
{
};

TEST_P (ZundShowsTheDifference, OnlyWhatDiffersIsShownInTheUnitsState)
{
    const auto& c = GetParam ();
    stored = zundSetting ();
    rackShows (stored);
    choose ();
    awaitAllSent (rack ()); // what choosing the unit sent
    rack ().clearReceived ();
    editor->graphicsAcceleration = false;
    editor->handleStart ();
    tick ();
    ASSERT_TRUE (rack ().waitForReceived (3)); // both settings packets are in the unit
    CZund shown = stored;
    c.change (shown);
    rackShows (shown);
    for (int i = 0; i < 8; ++i) // the live reading is blended in
        tick ();

    EXPECT_EQ (editor->bigKnobIndex, c.bigKnobIndex);
    EXPECT_EQ (editor->giantLegend->getText (), c.legend);
    EXPECT_EQ (editor->bigKnob->isVisible (), c.bigKnobIndex >= 0);
    std::vector<int> indicators, faces;
    // Only indicators below comparedIndicators are collected, so any visible indicator above that
    // bound is ignored here.
    for (int i = 0; i < zund::indicatorCount; ++i)
        if (editor->switchIndicators[(size_t)i]->isVisible () && i < zund::comparedIndicators)
        {
            indicators.push_back (i);
            faces.push_back (editor->switchIndicators[(size_t)i]->displayState);
        }
    EXPECT_EQ (indicators, c.indicators);
    EXPECT_EQ (faces, c.faces);
    std::vector<std::pair<int, bool>> leds;
    for (int m = 0; m < zund::monitorLedCount; ++m)
    {
        const auto& led = *editor->leds[(size_t)(zund::firstMonitorLed + m)];
        // Each visible monitor LED is recorded with whether it is lit; hidden ones drop out of the
        // expected list.
        if (led.isVisible ())
            leds.emplace_back (m, led.ledOn);
    }
    EXPECT_EQ (leds, c.monitorLeds);
    // Something still differs, so the done timer must not have started.
    EXPECT_FALSE (editor->isTimerRunning (recall::doneTimerId));
}

INSTANTIATE_TEST_SUITE_P (Zund, ZundShowsTheDifference,
                          ::testing::Values (ShownCase { "panNamedBeforeLevel",
                                                         [] (CZund& s)
                                                         {
                                                             // Pots 0 to 15 are pans and 16 to 31 levels, as the
                                                             // layout test's knobs[15] and knobs[31] show.
                                                             // Channel 0's level (pot 16) and channel 2's pan
                                                             // (pot 2) both differ, and pot 2 is named, counted
                                                             // from 1 as PAN 3.
                                                             s.channels[0].Level = 220;
                                                             s.channels[2].Pan = 200;
                                                         },
                                                         2,
                                                         "PAN 3",
                                                         {},
                                                         {},
                                                         {} },
                                             ShownCase { "cueBeforeHp",
                                                         [] (CZund& s)
                                                         {
                                                             // The headphone pot and CUE 1-14 both differ, yet
                                                             // pot 32, CUE 1-14, is the one named, so HP comes
                                                             // later in the naming order.
                                                             s.PotHP = 200;
                                                             s.PotCue1_14 = 200;
                                                         },
                                                         32,
                                                         "CUE 1-14",
                                                         {},
                                                         {},
                                                         {} },
                                             ShownCase { "cutModeShowsTheUnitsCut",
                                                         [] (CZund& s) { s.channels[4].Cut = 0; },
                                                         -1,
                                                         "SWITCHES CHANGED",
                                                         { 20 },
                                                         { 0 },
                                                         {} },
                                             ShownCase { "soloModeShowsSoloAndTheSelector",
                                                         [] (CZund& s)
                                                         {
                                                             // With SwCutSolo_On set, a solo on channel 11 shows
                                                             // two indicators, 27 and 33, both with face 3.
                                                             s.SwCutSolo_On = 1;
                                                             s.channels[11].Solo = 1;
                                                         },
                                                         -1,
                                                         "SWITCHES CHANGED",
                                                         { 27, 33 },
                                                         { 3, 3 },
                                                         {} },
                                             ShownCase { "insertWithSumAndDifference",
                                                         [] (CZund& s)
                                                         {
                                                             // Two flags change, but the expected list holds only
                                                             // indicator 37.
                                                             s.SwINS_On = 1;
                                                             s.Ins_Sum_n_Diff_On = 1;
                                                         },
                                                         -1,
                                                         "SWITCHES CHANGED",
                                                         { 37 },
                                                         { 5 },
                                                         {} },
                                             ShownCase { "monitorSourceTwoTrack",
                                                         [] (CZund& s)
                                                         {
                                                             // LED 1 shows lit and LED 2 shows unlit; the monitor
                                                             // LEDs this change leaves alone stay hidden.
                                                             s.Monitor_12_On = 0;
                                                             s.Monitor_2TR_On = 1;
                                                         },
                                                         -1,
                                                         "SWITCHES CHANGED",
                                                         {},
                                                         {},
                                                         { { 1, true }, { 2, false } } }),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST_F (ZundEditorFixture, OutsideARunEveryControlShowsTheStoredSnapshot)
{
    stored = zundSetting ();
    stored.Summing_On = 1;
    CZund shown = stored;
    // The unit differs in a pan and a switch, yet outside a run every control shows only stored
    // values.
    shown.channels[5].Pan = 200;
    shown.SwW_On = 1;
    rackShows (shown);
    choose ();
    // No handleStart has been called, so this tick runs outside a run.
    tick ();
    for (int i = 0; i < zund::potCount; ++i)
    {
        const auto& knob = *editor->knobs[(size_t)i];
        EXPECT_TRUE (knob.isVisible ()) << "pot " << i;
        EXPECT_EQ (knob.storedValue, zund::potValue (stored, i)) << "pot " << i;
        // Live values equal the stored ones too, so no pot is highlighted.
        EXPECT_EQ (knob.liveValue, zund::potValue (stored, i)) << "pot " << i;
        EXPECT_FALSE (knob.highlighted);
    }
    const auto faces = zund::facesOf (stored, false);
    for (int i = 0; i < zund::comparedIndicators; ++i)
        EXPECT_EQ (editor->switchIndicators[(size_t)i]->displayState, faces[(size_t)i]) << "indicator " << i;
    for (const auto& b : editor->switchIndicators)
        EXPECT_TRUE (b->isVisible ());
    // Indicators 40 and 41 lie beyond comparedIndicators and take fixed faces rather than ones
    // from facesOf.
    EXPECT_EQ (editor->switchIndicators[41]->displayState, zund::faceGreyBolt);
    EXPECT_EQ (editor->switchIndicators[40]->displayState, zund::faceGrey);
    EXPECT_TRUE (editor->leds[9]->ledOn); // LedSum
    EXPECT_TRUE (editor->leds[11]->ledOn); // Led12
    EXPECT_FALSE (editor->leds[10]->ledOn);
    awaitAllSent (rack ());
    // The bound leaves room for what choosing the unit sent.
    EXPECT_TRUE (rack ().receivedBytes ().size () <= 3u) << "outside a run the tick sends nothing";
}

TEST_F (ZundEditorFixture, StopsTickShowsTheMonitorLedsAgainWithTheStoredSettings)
{
    stored = zundSetting ();
    rackShows (stored);
    choose ();
    editor->handleStart ();
    tick ();
    tick ();
    // Checks that the second tick hid the monitor LEDs, so what follows proves that Stop brought
    // them back.
    ASSERT_FALSE (editor->leds[11]->isVisible ());
    pressStop (*editor, host);
    for (int m = 0; m < zund::monitorLedCount; ++m)
        EXPECT_TRUE (editor->leds[(size_t)(zund::firstMonitorLed + m)]->isVisible ());
    // LED 11 is lit again from the stored setting.
    EXPECT_TRUE (editor->leds[11]->ledOn);
    EXPECT_FALSE (editor->giantLegend->isVisible ());
    EXPECT_EQ (editor->bigKnobIndex, -1);
    EXPECT_FALSE (editor->recallReported);
}

// ---- Layout ---------------------------------------------------------------------------

struct LayoutCase
{
    const char* name;
    int sizeCode;
    int pan16x, level16x, panY;
    juce::Rectangle<int> bolt, ledIMon, mon, legend;
    bool hugeLarge;
};

class ZundLayout : public ZundEditorFixture, public ::testing::WithParamInterface<LayoutCase>
{
};

TEST_P (ZundLayout, StripsRepeatAtTheirPitchAndTheBigKnobTakesTheSizesLook)
{
    const auto& c = GetParam ();
    editor->setBigKnobLnF (20); // a level pot is named: red
    editor->bigKnobIndex = 20;
    // The size change alone must move every control and give the big knob the look that matches
    // the size.
    editor->handleSizeChange (c.sizeCode);
    EXPECT_EQ (editor->knobs[15]->getX (), c.pan16x);
    EXPECT_EQ (editor->knobs[15]->getY (), c.panY);
    // Pan 16 and level 16 share a column: equal x at small, one pixel apart at large, so both rows
    // pin exact numbers.
    EXPECT_EQ (editor->knobs[31]->getX (), c.level16x);
    EXPECT_EQ (editor->switchIndicators[41]->getBounds (), c.bolt);
    EXPECT_EQ (editor->leds[12]->getBounds (), c.ledIMon);
    EXPECT_EQ (editor->knobs[38]->getBounds (), c.mon);
    EXPECT_EQ (editor->giantLegend->getBounds (), c.legend);
    auto* look = &editor->bigKnob->getLookAndFeel ();
    if (c.hugeLarge)
        EXPECT_NE (dynamic_cast<RedKnobHugeLargeLnF*> (look), nullptr);
    else
        EXPECT_NE (dynamic_cast<RedKnobHugeSmallLnF*> (look), nullptr);
    // The overlay style follows the red family chosen by setBigKnobLnF (20).
    EXPECT_EQ (editor->overlay->knobStyle.load (), potstyle::red);
}

INSTANTIATE_TEST_SUITE_P (Sizes, ZundLayout,
                          ::testing::Values (LayoutCase { "small",
                                                          orvane::sizeSmall,
                                                          849,
                                                          849,
                                                          474,
                                                          { 1186, 434, 33, 33 },
                                                          { 1215, 566, 14, 14 },
                                                          { 1177, 582, 58, 58 },
                                                          { 264, 370, 240, 40 },
                                                          false },
                                             LayoutCase { "large",
                                                          orvane::sizeLarge,
                                                          1283,
                                                          1282,
                                                          710,
                                                          { 1779, 652, 49, 49 },
                                                          { 1825, 850, 20, 20 },
                                                          { 1766, 873, 88, 88 },
                                                          { 396, 555, 360, 60 },
                                                          true }),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST_F (ZundEditorFixture, AnIndexOutsideThePotsOrAnUnknownSizeChangesNothing)
{
    // Pot 33 gives a blue look, whose look object and overlay style must survive the calls below.
    editor->setBigKnobLnF (33);
    auto* look = &editor->bigKnob->getLookAndFeel ();
    // -1, 39 and 1000 lie outside the pots, knobs[38] being the last, so each call must leave the
    // look and style as they were.
    for (int i : { -1, 39, 1000 })
        editor->setBigKnobLnF (i);
    EXPECT_EQ (&editor->bigKnob->getLookAndFeel (), look);
    EXPECT_EQ (editor->overlay->knobStyle.load (), potstyle::blue);

    const auto bounds = editor->getBounds ();
    // 7 is not a known size code, so the bounds stay put.
    editor->handleSizeChange (7);
    EXPECT_EQ (editor->getBounds (), bounds);
    EXPECT_EQ (VorlZundEdit::getBigKnobLegend (39), "????");
}

TEST_F (ZundEditorFixture, AClickCannotSwitchAnIndicatorOn)
{
    auto& b = *editor->switchIndicators[5];
    b.setToggleState (true, juce::dontSendNotification);
    // Forcing the indicator on and then clicking it leaves it off: indicators only show state, and
    // a click cannot set it.
    editor->buttonClicked (&b);
    EXPECT_FALSE (b.getToggleState ());
}

TEST_F (ZundEditorFixture, StoredValuesFromAHandMadeStoreAreShownAndDrawnWithoutHarm)
{
    stored = zundSetting ();
    stored.channels[0].Pan = 0; // outside every pot's travel
    stored.PotMon = 255;
    stored.SwINS_On = 9; // flags that are neither 0 nor 1
    stored.Ins_Sum_n_Diff_On = 4;
    stored.Monitor_iMon_On = 3;
    choose ();
    // Values outside a pot's travel are shown as stored, not clamped.
    EXPECT_EQ (editor->knobs[0]->storedValue, 0);
    EXPECT_EQ (editor->knobs[38]->storedValue, 255);
    // Flags above 1 count as on: SwINS_On 9 with Ins_Sum_n_Diff_On 4 gives indicator 37 the red
    // face, and Monitor_iMon_On 3 lights LED 12.
    EXPECT_EQ (editor->switchIndicators[37]->displayState, zund::faceRed);
    EXPECT_TRUE (editor->leds[12]->ledOn);
    editor->setVisible (true);
    // A snapshot paints the whole editor, so drawing with these values is exercised; it must still
    // yield a valid image.
    EXPECT_TRUE (editor->createComponentSnapshot (editor->getLocalBounds ()).isValid ());

    editor->graphicsAcceleration = false;
    editor->handleStart ();
    tick ();
    // Pot 0, with its stored pan of 0, becomes the big knob, and the second snapshot paints it at
    // that value.
    EXPECT_EQ (editor->bigKnobIndex, 0);
    EXPECT_TRUE (editor->createComponentSnapshot (editor->getLocalBounds ()).isValid ());
}
} // namespace
