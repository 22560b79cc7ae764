// A Drov recall from the user's side: the main component finds a virtual
// Drov rack, the user chooses it, presses Start and turns the rack's knobs to
// the stored positions one by one. The legend names each pot in turn, then
// "UNIT RESET"; the run ends by itself 2 s later with the stop packets, in
// mode 5, and only then is the entry marked "(Reset)".

#include "EditorTestSupport.h"
#include "controls/VorlButton.h"
#include "controls/VorlKnob.h"
#include "editors/layout/DrovRules.h"
#include "tests/app/ScanTestSupport.h"
#include "units/Layouts.h"

namespace
{
using editortest::pump;
using editortest::receivedBy;

/** Pumps the message loop until `condition` holds; false after `limitMs`. */
template <typename Condition> bool within (int limitMs, Condition condition)
{
    for (int waited = 0; waited < limitMs && !condition (); waited += 10)
        pump (10);
    return condition ();
}

struct EndToEndCase
{
    const char* name;
    bool acceleration;
};

class DrovRecall : public ::testing::TestWithParam<EndToEndCase>
{
};

TEST_P (DrovRecall, TurningThePotsToTheStoreEndsTheRunByItself)
{
    const bool accelerated = GetParam ().acceleration;
    scantest::ScanBench bench;
    auto& o = bench.o;

    CDrov stored;
    stored.Limit_Level = 4;
    stored.Limit_Recovery = 1;
    stored.Fast_Attack = 120;
    stored.Comp_Ratio = 2;
    stored.Comp_Threshold = 7;
    stored.Gain_Makeup = 5;
    stored.Comp_Recovery = 2;
    stored.Meter = 1;
    stored.Compressor_In = 1;

    // The unit is off the store on three pots.
    CDrov shown = stored;
    shown.Limit_Recovery = 3;
    shown.Fast_Attack = 180;
    shown.Gain_Makeup = 9;
    auto spec = scantest::spec (vrack::UnitType::Drov, "Desk");
    spec.useImage = true;
    spec.image = editortest::imageOf (shown, vrack::factoryImage (vrack::UnitType::Drov, true));
    auto rack = vrack::addRack (spec);
    bench.scan ();
    const int index = bench.indexOf (rack);
    ASSERT_GE (index, 0);

    // The home screen's toggle picks the drawing path of the big knob.
    if (!accelerated)
    {
        o.accelerationButton ()->setToggleState (false, juce::dontSendNotification);
        o.buttonClicked (o.accelerationButton ().get ());
    }
    auto& editor = *o.drovEditor ();
    ASSERT_EQ (editor.graphicsAcceleration, accelerated);

    // The store pairs its snapshot with the rack, which is chosen at once.
    scantest::loadStoreOf (o, stored, bench.home.folder.getChildFile ("drov.xml"));
    pump (300);
    ASSERT_TRUE (editor.isVisible ());
    ASSERT_NE (o.currentReader (), nullptr);
    ASSERT_TRUE (within (2000, [&] { return rack.streaming (); }));
    rack.clearReceived ();

    editor.buttonClicked (editor.startButton.get ());
    EXPECT_EQ (o.appMode (), orvane::modeRecallRunning);
    EXPECT_EQ (editor.startButton->getButtonText (), "Stop");

    // Each pot in turn is named until the rack's knob reaches the store.
    for (int pot : { 1, 2, 5 })
    {
        const juce::String legend = drov::potRows[pot].legend;
        EXPECT_TRUE (within (2000, [&] { return editor.giantLegend->getText () == legend; }))
            << "legend reads " << editor.giantLegend->getText () << ", expected " << legend;
        if (accelerated)
            EXPECT_TRUE (editor.overlay->renderEnabled.load ());
        else
            EXPECT_TRUE (editor.bigKnob->isVisible ());
        EXPECT_TRUE (editor.knobs[(size_t)pot]->highlighted);
        const int byte = orvane::layout::drovByteForPosition (pot, stored.getControlValue (pot));
        rack.setKnob (pot, (std::uint8_t)byte);
    }

    EXPECT_TRUE (within (2000, [&] { return editor.giantLegend->getText () == "UNIT RESET"; }));
    EXPECT_FALSE (editor.overlay->renderEnabled.load ());
    EXPECT_FALSE (editor.bigKnob->isVisible ());
    EXPECT_EQ (editor.unitList->getText (), "Drov/R [Desk]") << "reset only once the run ends complete";

    // 2 s after the last pot matched the run ends as Stop would, and only
    // now is the unit reset.
    EXPECT_TRUE (within (3500, [&] { return o.appMode () == orvane::modeRecallStopped; }));
    EXPECT_EQ (editor.unitList->getText (), "Drov/R [Desk](Reset)");
    EXPECT_EQ (editor.startButton->getButtonText (), "Start");
    EXPECT_FALSE (o.isTimerRunning (orvane::editorUpdateTimer));
    pump (200);
    const std::vector<std::string> expected = { "streamStart", "sessionOn", "settings 74", "sessionOff", "streamStop" };
    EXPECT_EQ (receivedBy (rack), expected);
    EXPECT_FALSE (rack.streaming ());
    EXPECT_FALSE (rack.sessionOn ());
}

INSTANTIATE_TEST_SUITE_P (DrawingPaths, DrovRecall,
                          ::testing::Values (EndToEndCase { "overlay", true },
                                             EndToEndCase { "frameworkBigKnob", false }),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST (GraphicsAcceleration, TheHomeScreenToggleSwitchesTheEditorsDrawingPath)
{
    scantest::ScanBench bench;
    auto& o = bench.o;
    ASSERT_NE (o.accelerationButton (), nullptr);
    EXPECT_EQ (o.accelerationButton ()->getButtonText (), "Graphics Acceleration");
    EXPECT_TRUE (o.accelerationButton ()->getToggleState ());
    EXPECT_TRUE (o.drovEditor ()->graphicsAcceleration);
    for (bool on : { false, true })
    {
        o.accelerationButton ()->setToggleState (on, juce::dontSendNotification);
        o.buttonClicked (o.accelerationButton ().get ());
        EXPECT_EQ (o.graphicsAcceleration (), on);
        EXPECT_EQ (o.drovEditor ()->graphicsAcceleration, on);
    }
    // Its place: the bottom row, beside the other text buttons, in either size.
    EXPECT_EQ (o.accelerationButton ()->getY (), o.firmwareButton ()->getY ());
    EXPECT_GT (o.accelerationButton ()->getX (), o.userManualButton ()->getRight ());
}

TEST (DrovEntryMark, TheResetMarkGoesByIdToTheRightOfTwoEqualEntries)
{
    scantest::ScanBench bench;
    auto& list = *bench.o.drovEditor ()->unitList;
    list.addItem ("Drov/R (Desk)", 1);
    list.addItem ("Drov/R (Desk)", 2);
    list.setSelectedId (2, juce::dontSendNotification);
    bench.o.handleComboRecalled (2);
    bench.o.handleComboRecalled (2);
    EXPECT_EQ (list.getItemText (0), "Drov/R (Desk)");
    EXPECT_EQ (list.getItemText (1), "Drov/R (Desk)(Reset)");
    EXPECT_EQ (list.getText (), "Drov/R (Desk)(Reset)");
}
} // namespace
