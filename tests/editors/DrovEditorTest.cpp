// The Drov editor against a virtual Drov rack: the packets of every path
// through a run as the rack received them, the legend and big knob of each
// pot, the completion, and the units that must not look reset.

#include "EditorTestSupport.h"
#include "controls/KnobLooks.h"
#include "controls/VorlButton.h"
#include "controls/VorlKnob.h"
#include "editors/layout/DrovRules.h"
#include "link/Protocol.h"
#include "units/CPilo.h"

#include <functional>

namespace
{
using namespace editortest;

/** The stored switches the settings packet carries in every case below:
    Limitor_In (bit 1) and Meter_In_In (bit 7) over the fixed 0x70. */
void storeSwitches (CDrov& m)
{
    // The bits these two switches set, over the fixed 0x70, give the F2 that storedSettings
    // expects: 0x70 | 0x02 | 0x80 = 0xF2.
    m.Limitor_In = 1;
    m.Meter_In_In = 1;
}
constexpr const char* storedSettings = "settings F2";

// The store every test starts from. A test builds its mismatches by copying it and changing one
// field, for example Gain_Makeup 9 against the stored 5.
CDrov storedSetting ()
{
    CDrov m;
    m.Limit_Level = 4;
    m.Limit_Recovery = 1;
    m.Fast_Attack = 120;
    m.Comp_Ratio = 2;
    m.Comp_Threshold = 7;
    m.Gain_Makeup = 5;
    m.Comp_Recovery = 2;
    m.Meter = 1;
    storeSwitches (m);
    return m;
}

// ---- Packets ---------------------------------------------------------------------

struct SequenceCase
{
    const char* name;
    // When false, the case sets Gain_Makeup to 9 against the stored 5, so the run cannot complete
    // by itself and only `leave` can end it.
    bool unitMatches; // the rack already shows the stored pots
    std::function<void (VorlDrovEdit&, FakeHost&)> leave; // how the run ends
    std::vector<std::string> afterStart; // what the rack receives from Start on
    // The host mode expected once `leave` has run; home and exit expect modeHome, stop and the
    // done timer expect modeRecallStopped.
    orvane::AppMode modeAfter;
    bool readerDeleted;
};

class DrovPacketSequence : public DrovEditorFixture, public ::testing::WithParamInterface<SequenceCase>
{
};

// The rack must already be streaming after choose(), and its record is cleared, so the comparison
// covers only what Start and the leaving step send.
TEST_P (DrovPacketSequence, TheRackReceivesExactlyThePacketsOfTheRun)
{
    const auto& c = GetParam ();
    stored = storedSetting ();
    CDrov shown = stored;
    if (!c.unitMatches)
        shown.Gain_Makeup = 9;
    rackShows (shown);
    choose ();
    ASSERT_TRUE (rack.streaming ());
    rack.clearReceived ();

    editor->handleStart ();
    EXPECT_EQ (host.mode, orvane::modeRecallRunning);
    EXPECT_TRUE (host.updatesRunning);
    EXPECT_EQ (editor->startButton->getButtonText (), "Stop");
    // One tick lets the editor read the rack once before `leave` ends the run, so the done-timer
    // case has seen a matching unit.
    tick ();
    c.leave (*editor, host);

    // The whole ordered list is compared, so an extra, missing or reordered packet fails the case.
    EXPECT_EQ (receivedBy (rack), c.afterStart);
    EXPECT_EQ (host.mode, c.modeAfter);
    EXPECT_EQ (host.reader == nullptr, c.readerDeleted);
    // However the run ends, updates must stop and the start button must read Start again.
    EXPECT_FALSE (host.updatesRunning);
    EXPECT_EQ (editor->startButton->getButtonText (), "Start");
}

// Each press goes through buttonClicked with the button's pointer, the same path a user's click
// takes. The start button pressed during a run is the Stop case, as its text reads Stop then.
void pressStop (VorlDrovEdit& e, FakeHost&) { e.buttonClicked (e.startButton.get ()); }
void pressHome (VorlDrovEdit& e, FakeHost&) { e.buttonClicked (e.homeButton.get ()); }
void pressExit (VorlDrovEdit& e, FakeHost&) { e.buttonClicked (e.exitButton.get ()); }

// Ticks on, as the main component's timer would, until the run ends itself.
void awaitDoneTimer (VorlDrovEdit& e, FakeHost& host)
{
    // At most 200 rounds, so a run that never ends fails its expectations instead of hanging.
    // handleUpdateDrov is called only while the mode is still modeRecallRunning, so no update
    // follows the end.
    for (int i = 0; i < 200 && host.mode == orvane::modeRecallRunning; ++i)
    {
        pump (20);
        if (host.mode == orvane::modeRecallRunning)
            e.handleUpdateDrov ();
    }
}

const std::vector<std::string> startPackets = { "streamStart", "sessionOn", storedSettings };
// `a` is taken by value, so the shared constants stay unchanged; for example plus (startPackets,
// leavePackets) gives the five packets of a stopped run.
std::vector<std::string> plus (std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert (a.end (), b.begin (), b.end ());
    return a;
}
const std::vector<std::string> leavePackets = { "sessionOff", "streamStop" };

// Home or exit during a run expects the leave sequence twice: once for stopping the run and once
// for leaving. Only these two cases expect the reader deleted.
INSTANTIATE_TEST_SUITE_P (
    Drov, DrovPacketSequence,
    ::testing::Values (SequenceCase { "stopPressed", false, pressStop, plus (startPackets, leavePackets),
                                      orvane::modeRecallStopped, false },
                       SequenceCase { "doneTimerEndsAMatchingRun", true, awaitDoneTimer,
                                      plus (startPackets, leavePackets), orvane::modeRecallStopped, false },
                       SequenceCase { "homeDuringARunStopsFirst", false, pressHome,
                                      plus (plus (startPackets, leavePackets), leavePackets), orvane::modeHome, true },
                       SequenceCase { "exitDuringARunStopsFirst", false, pressExit,
                                      plus (plus (startPackets, leavePackets), leavePackets), orvane::modeHome, true }),
    [] (const auto& info) { return std::string (info.param.name); });

// Idle, home sends the leave sequence once, unlike home during a run.
TEST_F (DrovEditorFixture, HomeWhileIdleLeavesWithOneLeaveSequence)
{
    stored = storedSetting ();
    choose ();
    rack.clearReceived ();
    editor->buttonClicked (editor->homeButton.get ());
    EXPECT_EQ (receivedBy (rack), leavePackets);
    EXPECT_EQ (host.goneHome, 1);
    EXPECT_EQ (host.reader, nullptr);
    EXPECT_EQ (host.mode, orvane::modeHome);
}

TEST_F (DrovEditorFixture, ExitEndsWithTheOwnersExit)
{
    stored = storedSetting ();
    choose ();
    editor->buttonClicked (editor->exitButton.get ());
    EXPECT_EQ (host.exited, 1);
    EXPECT_EQ (host.reader, nullptr);
}

// ScopedClock installs the counting clock for this test. The assertion keeps front() from reading
// an empty list, and the first pause recorded must be 100.
TEST_F (DrovEditorFixture, StartPausesBeforeTheSessionPacket)
{
    CountingClock clock;
    orvane::ScopedClock scoped (clock);
    stored = storedSetting ();
    choose ();
    editor->handleStart ();
    ASSERT_FALSE (clock.pauses.empty ());
    EXPECT_EQ (clock.pauses.front (), 100);
}

// ---- Legend and big knob per pot -----------------------------------------------------

struct PotCase
{
    const char* name;
    int pot;
    int storedValue, liveValue;
    const char* legend;
    std::function<bool (juce::LookAndFeel*)> isBigKnobLook;
};

// Each case carries a different look-and-feel class. Wrapping the dynamic_cast check in a
// std::function lets one PotCase type hold them all.
template <class Look> std::function<bool (juce::LookAndFeel*)> is ()
{
    return [] (juce::LookAndFeel* l) { return dynamic_cast<Look*> (l) != nullptr; };
}

class DrovNamedPot : public DrovEditorFixture, public ::testing::WithParamInterface<PotCase>
{
};

// Stored and live values differ only at pot c.pot, so that pot is the first and only mismatch the
// run can name.
TEST_P (DrovNamedPot, LegendBigKnobLookAndOverlayFollowTheFirstMismatchingPot)
{
    const auto& c = GetParam ();
    stored = storedSetting ();
    *stored.controlField (c.pot) = (juce::uint8)c.storedValue;
    CDrov shown = stored;
    *shown.controlField (c.pot) = (juce::uint8)c.liveValue;
    rackShows (shown);
    choose ();
    editor->handleStart ();
    tick ();

    EXPECT_EQ (editor->bigKnobIndex, c.pot);
    EXPECT_EQ (editor->giantLegend->getText (), c.legend);
    EXPECT_TRUE (c.isBigKnobLook (&editor->bigKnob->getLookAndFeel ()));
    // Only the named pot's small knob is expected visible and highlighted; all other pots are
    // hidden.
    for (int k = 0; k < drov::potCount; ++k)
    {
        EXPECT_EQ (editor->knobs[(size_t)k]->isVisible (), k == c.pot) << "pot " << k;
        EXPECT_EQ (editor->knobs[(size_t)k]->highlighted, k == c.pot) << "pot " << k;
    }
    // The overlay is expected to take the knob style and sweep of this pot's row in drov::potRows.
    const auto& rule = drov::potRows[c.pot];
    const auto& o = *editor->overlay;
    EXPECT_EQ (o.knobStyle.load (), rule.knobStyle);
    EXPECT_EQ (o.knobRangeMin.load (), rule.sweep.rangeMin);
    EXPECT_EQ (o.knobRangeMax.load (), rule.sweep.rangeMax);
    EXPECT_EQ (o.knobAngleMin.load (), rule.sweep.angleMin);
    EXPECT_EQ (o.knobAngleMax.load (), rule.sweep.angleMax);
    EXPECT_TRUE (o.renderEnabled.load ());
    EXPECT_EQ (o.knobStoredValue.load (), c.storedValue);
    EXPECT_EQ (o.knobLiveValue.load (), c.liveValue);
    // With a mismatch still showing, no countdown runs and nothing is recalled.
    EXPECT_FALSE (editor->isTimerRunning (recall::doneTimerId));
    EXPECT_TRUE (host.recalled.empty ());
}

INSTANTIATE_TEST_SUITE_P (
    Pots, DrovNamedPot,
    ::testing::Values (
        PotCase { "limitLevel", 0, 4, 5, "LIMIT LEVEL dBu", is<VorlKnobLimitLevel_SH_LnF> () },
        PotCase { "limitRecovery", 1, 1, 3, "LIMIT RECOVERY", is<VorlKnobLimitRecovery_SH_LnF> () },
        PotCase { "attackTwoAway", 2, 120, 122, "ATTACK TIME", is<VorlKnobFastAttack_SH_LnF> () },
        PotCase { "compressRatio", 3, 2, 0, "COMPRESS RATIO", is<VorlKnobCompressRatio_SH_LnF> () },
        PotCase { "compressThreshold", 4, 7, 15, "COMPRESS THRESHOLD", is<VorlKnobCompressThreshold_SH_LnF> () },
        PotCase { "gainMakeup", 5, 5, 9, "GAIN MAKEUP", is<VorlKnobGainMakeup_SH_LnF> () },
        PotCase { "compressRecovery", 6, 2, 0, "COMPRESS RECOVERY", is<VorlKnobCompressRecovery_SH_LnF> () },
        PotCase { "meter", 7, 1, 2, "POT METER", is<VorlKnobPotMeter_SH_LnF> () }),
    [] (const auto& info) { return std::string (info.param.name); });

// Pots 1 (3 against 1) and 5 (9 against 5) both mismatch and the lower index is named first. Once
// pot 1 matches again, the next tick moves the name to pot 5.
TEST_F (DrovEditorFixture, TheNamedPotMovesOnWhenTheFirstComesToMatch)
{
    stored = storedSetting ();
    CDrov shown = stored;
    shown.Limit_Recovery = 3;
    shown.Gain_Makeup = 9;
    rackShows (shown);
    choose ();
    // Graphics acceleration is off here, and the test expects the big knob itself to be visible.
    editor->graphicsAcceleration = false;
    editor->handleStart ();
    tick ();
    EXPECT_EQ (editor->giantLegend->getText (), "LIMIT RECOVERY");
    EXPECT_TRUE (editor->bigKnob->isVisible ());

    shown.Limit_Recovery = stored.Limit_Recovery;
    rackShows (shown);
    tick ();
    EXPECT_EQ (editor->bigKnobIndex, 5);
    EXPECT_EQ (editor->giantLegend->getText (), "GAIN MAKEUP");
    EXPECT_FALSE (editor->knobs[1]->highlighted);
    EXPECT_TRUE (editor->knobs[5]->highlighted);
    EXPECT_NE (dynamic_cast<VorlKnobGainMakeup_SH_LnF*> (&editor->bigKnob->getLookAndFeel ()), nullptr);
    // The big knob carries both values of the pot it names: stored 5, live 9.
    EXPECT_EQ (editor->bigKnob->storedValue, 5);
    EXPECT_EQ (editor->bigKnob->liveValue, 9);
}

// ---- Completion ----------------------------------------------------------------------

TEST_F (DrovEditorFixture, AMatchingUnitShowsUnitResetAndMarksItsEntryOnce)
{
    // All pots match and only live switches differ, so five ticks give UNIT RESET, start the done
    // timer and still recall nothing.
    stored = storedSetting ();
    CDrov shown = stored;
    shown.Compressor_In = 1; // live switches differ: shown nowhere, no hold-up
    shown.Limitor_In = 0;
    rackShows (shown);
    choose ();
    editor->handleStart ();
    for (int i = 0; i < 5; ++i)
        tick ();

    EXPECT_EQ (editor->bigKnobIndex, -1);
    EXPECT_EQ (editor->giantLegend->getText (), "UNIT RESET");
    EXPECT_TRUE (editor->giantLegend->isVisible ());
    EXPECT_FALSE (editor->overlay->renderEnabled.load ());
    EXPECT_TRUE (editor->isTimerRunning (recall::doneTimerId));
    for (const auto& k : editor->knobs)
        EXPECT_FALSE (k->isVisible ());
    // Not reset yet: only a run that stays complete until its end counts.
    EXPECT_TRUE (host.recalled.empty ());
    EXPECT_EQ (editor->unitList->getText (), "Drov/R (Desk)");

    editor->timerCallback (recall::doneTimerId); // the done timer fires
    // The recall is reported with the selected entry's id, here 1, and "(Reset)" is appended to
    // that entry's text.
    EXPECT_EQ (host.recalled, std::vector<int> { 1 });
    EXPECT_EQ (editor->unitList->getText (), "Drov/R (Desk)(Reset)");
    EXPECT_EQ (host.mode, orvane::modeRecallStopped);
}

TEST_F (DrovEditorFixture, TheStoredSwitchesAreShownNotTheLiveOnes)
{
    // The live switches are set against the store (Limitor_In off, Compressor_In on), yet the
    // indicators are expected to follow the stored ones.
    stored = storedSetting ();
    CDrov shown = stored;
    shown.Limitor_In = 0;
    shown.Compressor_In = 1;
    rackShows (shown);
    choose ();
    const int expected[5] = { 0, 3, 0, 3, 0 }; // Limitor_In and Meter_In_In stored on
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (editor->switchIndicators[(size_t)i]->displayState, expected[i]) << "switch " << i;
    // The bolt indicator is expected in state 6 whatever the switches.
    EXPECT_EQ (editor->boltIndicator->displayState, 6);
}

// Outside a run even a mismatching pot, Gain_Makeup live 9, shows its stored value on both
// pointers and no highlight.
TEST_F (DrovEditorFixture, OutsideARunEveryPotShowsItsStoredValueOnBothPointers)
{
    stored = storedSetting ();
    CDrov shown = stored;
    shown.Gain_Makeup = 9;
    rackShows (shown);
    choose ();
    tick ();
    for (int k = 0; k < drov::potCount; ++k)
    {
        const auto& knob = *editor->knobs[(size_t)k];
        EXPECT_TRUE (knob.isVisible ());
        EXPECT_EQ (knob.liveValue, stored.getControlValue (k));
        EXPECT_EQ (knob.storedValue, stored.getControlValue (k));
        EXPECT_FALSE (knob.highlighted);
    }
}

TEST_F (DrovEditorFixture, AMismatchCancelsTheCountdownAndCompletionIsNotReportedAgain)
{
    stored = storedSetting ();
    rackShows (stored);
    choose ();
    editor->handleStart ();
    tick ();
    ASSERT_TRUE (editor->isTimerRunning (recall::doneTimerId));

    CDrov shown = stored;
    shown.Meter = 2;
    rackShows (shown);
    tick ();
    // A mismatch of one pot, Meter 2 against 1, stops the countdown, and the legend names that
    // pot.
    EXPECT_FALSE (editor->isTimerRunning (recall::doneTimerId));
    EXPECT_EQ (editor->giantLegend->getText (), "POT METER");

    rackShows (stored);
    tick ();
    // Matching again starts a new countdown; only its firing reports the recall, exactly once.
    EXPECT_TRUE (editor->isTimerRunning (recall::doneTimerId));
    EXPECT_TRUE (host.recalled.empty ());

    editor->timerCallback (recall::doneTimerId);
    EXPECT_EQ (host.recalled.size (), 1u);
    EXPECT_EQ (editor->unitList->getText (), "Drov/R (Desk)(Reset)");
}

TEST_F (DrovEditorFixture, APotPassingThroughItsStoredValueNeverMarksTheEntry)
{
    // A gain pot swept across its stored step: it matches for one tick at a
    // time, the run shows "UNIT RESET" for that tick and goes on mismatching.
    stored = storedSetting ();
    CDrov away = stored;
    away.Gain_Makeup = 9;
    rackShows (away);
    choose ();
    editor->handleStart ();
    tick ();
    ASSERT_EQ (editor->bigKnobIndex, 5);
    // Three passes of match then mismatch: each matching tick shows UNIT RESET, but no countdown
    // survives the next mismatch.
    for (int pass = 0; pass < 3; ++pass)
    {
        rackShows (stored);
        tick ();
        EXPECT_EQ (editor->giantLegend->getText (), "UNIT RESET");
        rackShows (away);
        tick ();
        EXPECT_EQ (editor->giantLegend->getText (), "GAIN MAKEUP");
        EXPECT_FALSE (editor->isTimerRunning (recall::doneTimerId));
    }

    // The user gives up and stops the run with the unit off its store.
    editor->buttonClicked (editor->startButton.get ());
    EXPECT_EQ (host.mode, orvane::modeRecallStopped);
    EXPECT_TRUE (host.recalled.empty ());
    EXPECT_EQ (editor->unitList->getText (), "Drov/R (Desk)");
    // Stopping with the unit off its store leaves both the entry's text and recallReported
    // untouched.
    EXPECT_FALSE (editor->recallReported);

    // The next run holds the store for the whole countdown: reset, once.
    rackShows (stored);
    editor->handleStart ();
    for (int i = 0; i < 3; ++i)
        tick ();
    ASSERT_TRUE (editor->isTimerRunning (recall::doneTimerId));
    EXPECT_TRUE (host.recalled.empty ());
    editor->timerCallback (recall::doneTimerId);
    // A second firing after the report must not recall again or append a second mark.
    editor->timerCallback (recall::doneTimerId); // a late second firing changes nothing
    EXPECT_EQ (host.recalled, std::vector<int> { 1 });
    EXPECT_EQ (editor->unitList->getText (), "Drov/R (Desk)(Reset)");
    EXPECT_EQ (host.mode, orvane::modeRecallStopped);
}

// Two entries with the same text and id 2 selected: the test expects the recall with id 2, the
// mark only on item index 1, and the selection kept.
TEST_F (DrovEditorFixture, TheResetMarkGoesToTheChosenEntryAmongEqualTexts)
{
    editor->unitList->clear (juce::dontSendNotification);
    editor->unitList->addItem ("Drov/R (Desk)", 1);
    editor->unitList->addItem ("Drov/R (Desk)", 2);
    editor->unitList->setSelectedId (2, juce::dontSendNotification);
    stored = storedSetting ();
    rackShows (stored);
    choose ();
    editor->handleStart ();
    tick ();
    editor->timerCallback (recall::doneTimerId);
    EXPECT_EQ (host.recalled, std::vector<int> { 2 });
    EXPECT_EQ (editor->unitList->getItemText (0), "Drov/R (Desk)");
    EXPECT_EQ (editor->unitList->getItemText (1), "Drov/R (Desk)(Reset)");
    EXPECT_EQ (editor->unitList->getSelectedId (), 2);
}

// ---- Layout --------------------------------------------------------------------------

TEST_F (DrovEditorFixture, ALayoutChangeDuringARunKeepsThePotAndSwitchesTheBigKnobSize)
{
    // Comp_Ratio 4 against 2 names pot 3. After the switch to sizeLarge the same pot stays named,
    // and the big knob takes the large (_LH_) look with the large bounds.
    stored = storedSetting ();
    CDrov shown = stored;
    shown.Comp_Ratio = 4;
    rackShows (shown);
    choose ();
    editor->handleStart ();
    tick ();
    ASSERT_EQ (editor->bigKnobIndex, 3);
    editor->handleSizeChange (orvane::sizeLarge);
    EXPECT_EQ (editor->bigKnobIndex, 3);
    EXPECT_TRUE (editor->knobs[3]->highlighted);
    EXPECT_NE (dynamic_cast<VorlKnobCompressRatio_LH_LnF*> (&editor->bigKnob->getLookAndFeel ()), nullptr);
    EXPECT_EQ (editor->getBounds ().getWidth (), 2001);
    EXPECT_EQ (editor->knobs[3]->getBounds (), juce::Rectangle<int> (810, 830, 112, 112));
    EXPECT_EQ (editor->bigKnob->getBounds (), juce::Rectangle<int> (595, 0, 810, 810));
}

// Size code 1234 is not a known size and must leave every bound as it was.
TEST_F (DrovEditorFixture, AnUnknownSizeCodeOrPotIndexChangesNothing)
{
    const auto bounds = editor->getBounds ();
    const auto knob = editor->knobs[0]->getBounds ();
    editor->handleSizeChange (1234);
    EXPECT_EQ (editor->getBounds (), bounds);
    EXPECT_EQ (editor->knobs[0]->getBounds (), knob);

    // Index 2 sets a known look; -1 and 8 lie outside pots 0 to 7 and must keep that style and
    // look.
    editor->setBigKnobLnF (2);
    const int style = editor->overlay->knobStyle.load ();
    auto* look = &editor->bigKnob->getLookAndFeel ();
    editor->setBigKnobLnF (-1);
    editor->setBigKnobLnF (8);
    EXPECT_EQ (editor->overlay->knobStyle.load (), style);
    EXPECT_EQ (&editor->bigKnob->getLookAndFeel (), look);
}

// The editor starts in the small layout, 1334 wide; the bounds are exact pixel places over the
// panel picture.
TEST_F (DrovEditorFixture, SmallLayoutPlacesThePanelControlsOverThePanel)
{
    EXPECT_EQ (editor->getWidth (), 1334);
    EXPECT_EQ (editor->knobs[0]->getBounds (), juce::Rectangle<int> (242, 554, 74, 74));
    EXPECT_EQ (editor->knobs[2]->getBounds (), juce::Rectangle<int> (446, 576, 58, 58));
    EXPECT_EQ (editor->knobs[7]->getBounds (), juce::Rectangle<int> (1004, 561, 58, 58));
    EXPECT_EQ (editor->switchIndicators[4]->getBounds (), juce::Rectangle<int> (966, 603, 33, 33));
    EXPECT_EQ (editor->giantLegend->getBounds (), juce::Rectangle<int> (577, 487, 280, 40));
}
} // namespace

namespace
{
using namespace editortest;

// The size button is expected to count one size change at the host and place the overlay at (520,
// 0, 400, 400); at 2001 by 999, handleSize moves it to (780, 0, 600, 600).
TEST_F (DrovEditorFixture, SizeMovesTheOverlayOverTheBigKnobForTheNewWidth)
{
    editor->buttonClicked (editor->sizeButton.get ());
    EXPECT_EQ (host.sizeChanges, 1);
    EXPECT_EQ (editor->overlay->getBounds (), juce::Rectangle<int> (520, 0, 400, 400));
    editor->setSize (2001, 999);
    editor->handleSize ();
    EXPECT_EQ (editor->overlay->getBounds (), juce::Rectangle<int> (780, 0, 600, 600));
}

/** The editor painted with its controls hidden: the panel picture and logo alone. */
juce::Image paintBare (VorlDrovEdit& e)
{
    // Every child is hidden and stays hidden afterwards, so callers read control bounds before
    // painting.
    for (int i = 0; i < e.getNumChildComponents (); ++i)
        e.getChildComponent (i)->setVisible (false);
    // The image is created cleared, and only the editor's own painting fills it: the panel picture
    // and the logo.
    juce::Image image (juce::Image::RGB, e.getWidth (), e.getHeight (), true, juce::SoftwareImageType ());
    juce::Graphics g (image);
    e.paintEntireComponent (g, false);
    return image;
}

struct PanelCase
{
    const char* name;
    int sizeCode;
};

class DrovPanelPicture : public DrovEditorFixture, public ::testing::WithParamInterface<PanelCase>
{
};

// Control places are taken before paintBare hides the controls. Each control's centre must fall on
// a dark pixel, brightness under 0.2, of the panel's recess.
TEST_P (DrovPanelPicture, EveryControlSitsOverItsRecessOnThePanel)
{
    editor->handleSizeChange (GetParam ().sizeCode);
    std::vector<juce::Rectangle<int>> places;
    for (const auto& k : editor->knobs)
        places.push_back (k->getBounds ());
    for (const auto& s : editor->switchIndicators)
        places.push_back (s->getBounds ());
    places.push_back (editor->boltIndicator->getBounds ());

    const auto image = paintBare (*editor);
    for (const auto& place : places)
    {
        const auto centre = place.getCentre ();
        EXPECT_LT (image.getPixelAt (centre.x, centre.y).getBrightness (), 0.2f)
            << "no recess under the control at " << place.toString ();
    }
    // And beside the panel only the editor's background shows.
    const auto outside = image.getPixelAt (editor->getWidth () - 5, places[0].getCentreY ());
    // Five pixels in from the right edge, on the first knob's row, only the background 0xfff3f3f3
    // may show.
    EXPECT_EQ (outside.getARGB (), 0xfff3f3f3);
}

INSTANTIATE_TEST_SUITE_P (Layouts, DrovPanelPicture,
                          ::testing::Values (PanelCase { "small", orvane::sizeSmall },
                                             PanelCase { "large", orvane::sizeLarge }),
                          [] (const auto& info) { return std::string (info.param.name); });

// 1500 by 800 matches neither layout. Row 720 (800 - 20 - 60) is sampled every 50 pixels from 200
// to 1350 and must be background throughout.
TEST_F (DrovEditorFixture, BetweenTheTwoLayoutsNoPanelIsPaintedButTheLogoMarkIs)
{
    editor->setSize (1500, 800);
    const auto image = paintBare (*editor);
    const int panelRow = 800 - 20 - 60;
    for (int x = 200; x < 1400; x += 50)
        EXPECT_EQ (image.getPixelAt (x, panelRow).getARGB (), 0xfff3f3f3) << x;
    // The logo mark: a square of side w / 20 at (w / 50, h - h / 7).
    const juce::Rectangle<int> logo (1500 / 50, 800 - 800 / 7, 1500 / 20, 1500 / 20);
    int marked = 0;
    for (int y = logo.getY (); y < logo.getBottom (); y += 3)
        for (int x = logo.getX (); x < logo.getRight (); x += 3)
            marked += image.getPixelAt (x, y).getARGB () != 0xfff3f3f3 ? 1 : 0;
    EXPECT_GT (marked, 10);
}
} // namespace
