// Dragging a processing block in the Audio Router with the real mouse: the
// pointer moves, presses, drags and releases through the X server (xdotool,
// the XTest extension), and the virtual Tosk must end up with the new order.
// Runs alone: the X server's pointer is shared by every program on it.

#include "app/ScanTestSupport.h"
#include "app/buttonPopupHandler.h"
#include "editors/OrderTosk.h"
#include "units/Layouts.h"

#include <gtest/gtest.h>

namespace
{
using scantest::ScanBench;
using scantest::spec;
using vrack::UnitType;

constexpr int orderByte = orvane::layout::toskOrderFirstByte;

/** Drags with the left button from `from` by `by` (screen pixels) in ten
    steps, as a hand does, through the X server. */
bool dragWithRealMouse (juce::Point<int> from, juce::Point<int> by)
{
    juce::StringArray args { "xdotool", "mousemove", "--sync", juce::String (from.x), juce::String (from.y), "sleep",
                             "0.1",     "mousedown", "1" };
    for (int i = 1; i <= 10; ++i)
    {
        const auto at = from + by * i / 10;
        args.addArray ({ "sleep", "0.05", "mousemove", juce::String (at.x), juce::String (at.y) });
    }
    args.addArray ({ "sleep", "0.1", "mouseup", "1" });
    juce::ChildProcess xdotool;
    if (!xdotool.start (args, 0))
        return false;
    return xdotool.waitForProcessToFinish (20000) && xdotool.getExitCode () == 0;
}

TEST (RouterDrag, ABlockDraggedWithTheRealMouseChangesTheUnitsOrder)
{
    ASSERT_TRUE (juce::File ("/usr/bin/xdotool").existsAsFile ())
        << "xdotool is missing (scripts/setup.sh installs it)";

    ScanBench bench;
    auto tosk = vrack::addRack (spec (UnitType::Tosk, "T", 6));
    tosk.setBit (4, 7, true); // dynamics
    tosk.setBit (5, 0, true); // EQ
    tosk.setBit (5, 7, true); // insert
    tosk.setByte (orderByte, 3); // DYN, EQ, INS
    tosk.setByte (orderByte + 1, 4);
    tosk.setByte (orderByte + 2, 5);
    bench.scan ();
    tosk.clearReceived ();

    bool dragged = false;
    bench.responder.onOpen = [&] (juce::Component& modal)
    {
        auto* window = dynamic_cast<juce::DialogWindow*> (&modal);
        ASSERT_NE (window, nullptr);
        auto* router = dynamic_cast<OrderTosk*> (window->getContentComponent ());
        ASSERT_NE (router, nullptr);
        ASSERT_TRUE (shelltest::waitUntil ([&] { return !router->firstLoad; }, "the panel loaded the unit's routing"));
        ASSERT_TRUE (shelltest::waitUntil ([&] { return window->isShowing () && window->getPeer () != nullptr; },
                                           "the dialog is on the screen"));
        auto& ins = *router->blocks[router::blockIns];
        ASSERT_EQ (ins.getX (), router::smallGeometry ().columnX (3));

        // INS from the third processor's place to the left of DYN.
        dragged = dragWithRealMouse (ins.getScreenBounds ().getCentre (), { -280, -5 });
        EXPECT_TRUE (
            shelltest::waitUntil ([&] { return tosk.image ()[orderByte] == 5; }, "the unit took the new order"));
    };

    const int slot = bench.indexOf (tosk);
    ASSERT_GE (slot, 0);
    scantest::chooseFromRackMenu (bench.o, slot, ButtonPopupHandler::audioRouter);

    ASSERT_TRUE (dragged) << "xdotool did not run";
    const auto image = tosk.image ();
    EXPECT_EQ (image[orderByte], 5);
    EXPECT_EQ (image[orderByte + 1], 3);
    EXPECT_EQ (image[orderByte + 2], 4);
}
} // namespace
