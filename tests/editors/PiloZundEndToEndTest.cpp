// Pilo and Zund recalls from the user's side: the main component finds the
// virtual racks, the user chooses the unit, presses Start and brings the
// unit to the store. The legend names a pot, then reads "UNIT RESET"; the
// run ends by itself 2 s later with the stop packets, in mode 5, and only
// then is the entry marked "(Reset)". The Zund runs on the pair reader of
// its role.

#include "PiloZundTestSupport.h"
#include "app/Orvane.h"
#include "controls/VorlKnob.h"
#include "editors/VorlDrovEdit.h"
#include "tests/app/ScanTestSupport.h"
#include "units/UnitTypes.h"

namespace
{
using editortest::imageFor;
using editortest::pump;

template <typename Condition> bool within (int limitMs, Condition condition)
{
    for (int waited = 0; waited < limitMs && !condition (); waited += 10)
        pump (10);
    return condition ();
}

struct PiloCase
{
    const char* name;
    bool acceleration;
};

class PiloRecall : public ::testing::TestWithParam<PiloCase>
{
};

TEST_P (PiloRecall, BringingTheUnitToTheStoreEndsTheRunByItself)
{
    scantest::ScanBench bench;
    auto& o = bench.o;
    const CPilo stored = editortest::piloSetting ();
    CPilo shown = stored;
    shown.CH1_LF_Hz = 200; // off the store on two pots and a switch
    shown.CH2_HMF_kHz = 30;
    shown.CH1_EQ_On = 0;
    auto spec = scantest::spec (vrack::UnitType::Pilo, "Mix");
    spec.useImage = true;
    spec.image = imageFor (shown, vrack::factoryImage (vrack::UnitType::Pilo, true));
    auto rack = vrack::addRack (spec);
    bench.scan ();
    const int index = bench.indexOf (rack);
    ASSERT_GE (index, 0);
    if (!GetParam ().acceleration)
    {
        o.accelerationButton ()->setToggleState (false, juce::dontSendNotification);
        o.buttonClicked (o.accelerationButton ().get ());
    }
    auto& editor = *o.piloEditor ();
    ASSERT_EQ (editor.graphicsAcceleration, GetParam ().acceleration);

    // The store pairs its snapshot with the rack, which is chosen at once.
    scantest::loadStoreOf (o, stored, bench.home.folder.getChildFile ("pilo.xml"));
    pump (300);
    ASSERT_TRUE (editor.isVisible ());
    ASSERT_NE (o.currentReader (), nullptr);
    ASSERT_TRUE (within (2000, [&] { return rack.streaming (); }));
    rack.clearReceived ();

    editor.buttonClicked (editor.startButton.get ());
    EXPECT_EQ (o.appMode (), orvane::modeRecallRunning);
    EXPECT_TRUE (within (2000, [&] { return editor.giantLegend->getText () == "CH1 LF HZ"; }))
        << editor.giantLegend->getText ();
    EXPECT_TRUE (editor.knobs[3]->highlighted);

    // The user turns both pots to the store (the settings already set the EQ switch).
    rack.setImage (imageFor (stored, rack.image ()));
    EXPECT_TRUE (within (3000, [&] { return editor.giantLegend->getText () == "UNIT RESET"; }))
        << editor.giantLegend->getText ();
    EXPECT_FALSE (editor.overlay->renderEnabled.load ());
    EXPECT_FALSE (editor.bigKnob->isVisible ());
    EXPECT_EQ (editor.unitList->getText (), "Pilo [Mix]") << "reset only once the run ends complete";

    EXPECT_TRUE (within (3500, [&] { return o.appMode () == orvane::modeRecallStopped; }));
    EXPECT_EQ (editor.unitList->getText (), "Pilo [Mix](Reset)");
    EXPECT_EQ (editor.startButton->getButtonText (), "Start");
    EXPECT_FALSE (o.isTimerRunning (orvane::editorUpdateTimer));
    EXPECT_TRUE (editor.copy1to2Button->isEnabled ());
    rack.waitForReceived (4, 2000);
    pump (100);
    const std::vector<std::string> expected = { "streamStart", "settings 42 24", "streamStop", "settings 42 24" };
    EXPECT_EQ (editortest::piloReceived (rack), expected);
    EXPECT_FALSE (rack.streaming ());
}

INSTANTIATE_TEST_SUITE_P (DrawingPaths, PiloRecall,
                          ::testing::Values (PiloCase { "overlay", true }, PiloCase { "frameworkBigKnob", false }),
                          [] (const auto& info) { return std::string (info.param.name); });

struct ZundCase
{
    const char* name;
    bool primary;
};

class ZundRecall : public ::testing::TestWithParam<ZundCase>
{
};

TEST_P (ZundRecall, BringingTheUnitToTheStoreEndsTheRunOnItsOwnPairReader)
{
    const bool primary = GetParam ().primary;
    scantest::ScanBench bench;
    auto& o = bench.o;
    CZund stored = editortest::zundSetting ();
    stored.Master = primary ? rolePrimary : roleSecondary;
    CZund shown = stored;
    shown.channels[6].Pan = 220; // off the store on a pan and a level
    shown.channels[1].Level = 40;
    auto makeZund = [] (bool isPrimary, const CZund& model)
    {
        auto spec = scantest::spec (vrack::UnitType::Zund, isPrimary ? "Main" : "Side", 8, isPrimary);
        spec.useImage = true;
        CZund m = model;
        m.Master = isPrimary ? rolePrimary : roleSecondary;
        spec.image = imageFor (m, vrack::factoryImage (vrack::UnitType::Zund, isPrimary));
        return vrack::addRack (spec);
    };
    auto primaryRack = makeZund (true, primary ? shown : stored);
    auto secondaryRack = makeZund (false, primary ? stored : shown);
    auto& rack = primary ? primaryRack : secondaryRack;
    auto& other = primary ? secondaryRack : primaryRack;
    bench.scan ();
    const int index = bench.indexOf (rack);
    ASSERT_GE (index, 0);
    ASSERT_EQ (o.rackList ()[(size_t)index].primary, primary);
    ASSERT_NE (primary ? o.zundPrimaryReader () : o.zundSecondaryReader (), nullptr);

    // The store pairs its snapshot with the rack of its role, which is chosen at once.
    auto& editor = *o.zundEditor ();
    scantest::loadStoreOf (o, stored, bench.home.folder.getChildFile ("zund.xml"));
    ASSERT_EQ (o.currentDevice (), index);
    pump (300);
    ASSERT_TRUE (editor.isVisible ());
    ASSERT_EQ (editor.isPrimary, primary ? 1 : 0);
    rack.clearReceived ();
    other.clearReceived ();

    editor.buttonClicked (editor.startButton.get ());
    EXPECT_EQ (o.appMode (), orvane::modeRecallRunning);
    EXPECT_TRUE (within (2000, [&] { return editor.giantLegend->getText () == "PAN 7"; }))
        << editor.giantLegend->getText ();

    CZund m = stored;
    m.Master = primary ? rolePrimary : roleSecondary;
    rack.setImage (imageFor (m, rack.image ()));
    EXPECT_TRUE (within (3000, [&] { return editor.giantLegend->getText () == "UNIT RESET"; }))
        << editor.giantLegend->getText ();
    const juce::String entry = primary ? "Zund [Main] (Primary)" : "Zund [Side] (Secondary)";
    EXPECT_EQ (editor.unitList->getText (), entry) << "reset only once the run ends complete";

    EXPECT_TRUE (within (3500, [&] { return o.appMode () == orvane::modeRecallStopped; }));
    EXPECT_EQ (editor.unitList->getText (), entry + "(Reset)");
    EXPECT_EQ (editor.startButton->getButtonText (), "Start");
    rack.waitForReceived (5, 2000);
    pump (100);
    unsigned char p[32] = {};
    stored.setXilinx (p);
    char s[32];
    std::snprintf (s, sizeof s, "settings %02X %02X", p[15], p[16]);
    const std::vector<std::string> expected = { "streamStart", s, s, "streamStop", s };
    EXPECT_EQ (editortest::zundReceived (rack), expected);
    EXPECT_TRUE (other.receivedBytes ().empty ()) << "the other Zund got packets";
    EXPECT_FALSE (rack.streaming ());
}

INSTANTIATE_TEST_SUITE_P (Roles, ZundRecall,
                          ::testing::Values (ZundCase { "primary", true }, ZundCase { "secondary", false }),
                          [] (const auto& info) { return std::string (info.param.name); });
} // namespace
