// A Tosk recall run driven by the main component: the unit chosen from the
// unit list gets its reader and editor, the main component's update timer
// runs the Tosk editor's tick, and a unit that matches its store ends the
// run by itself with the stored settings sent again.

#include "ScanTestSupport.h"
#include "editors/VorlToskEdit.h"
#include "units/CTosk.h"

namespace
{
using scantest::ScanBench;
using scantest::spec;
using vrack::UnitType;

TEST (ToskRecall, AMatchingUnitEndsItsRunAndIsMarkedReset)
{
    CTosk stored;
    ScanBench bench;
    auto tosk = vrack::addRack (spec (UnitType::Tosk, "T", 6));
    bench.scan ();
    RegisterImage image {};
    const auto shown = tosk.image ();
    std::copy (shown.begin (), shown.end (), image.begin ());
    stored.fromXilinx (image);

    auto& o = bench.o;
    const int index = bench.indexOf (tosk);
    ASSERT_GE (index, 0);
    auto& editor = *o.toskEditor ();
    tosk.clearReceived ();

    // The store paired with the rack: the unit is chosen from the unit list.
    scantest::loadStoreOf (o, stored, bench.home.folder.getChildFile ("tosk.xml"));
    ASSERT_EQ (o.currentDevice (), index);
    ASSERT_NE (o.currentReader (), nullptr);
    EXPECT_TRUE (editor.isVisible ());
    ASSERT_TRUE (tosk.waitForCommand (0x07, 3000));
    tosk.clearReceived ();

    editor.buttonClicked (editor.startButton.get ());
    EXPECT_EQ (o.appMode (), orvane::modeRecallRunning);
    for (int i = 0; i < 300 && o.appMode () == orvane::modeRecallRunning; ++i)
        shelltest::pump (20);

    EXPECT_EQ (o.appMode (), orvane::modeRecallStopped);
    EXPECT_EQ (editor.unitList->getItemText (0), "Tosk [T](Reset)");
    tosk.waitForReceived (4, 3000);
    EXPECT_EQ (scantest::commands (tosk), (std::vector<int> { 0x07, 0x01, 0x08, 0x01 }));
}
} // namespace
