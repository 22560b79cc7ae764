// The "Audio Router" item of a Tosk rack's pop-up menu, end to end: the
// panel opens in its dialog, a block is dragged with the mouse (events
// delivered to the dialog's window as the windowing system delivers them),
// and the virtual Tosk ends up with the new processing order.

#include "ScanTestSupport.h"
#include "app/buttonPopupHandler.h"
#include "controls/VorlButton.h"
#include "editors/OrderTosk.h"
#include "units/Layouts.h"

namespace
{
using scantest::ScanBench;
using scantest::spec;
using vrack::UnitType;

constexpr int orderByte = orvane::layout::toskOrderFirstByte;

/** Presses, drags and releases the left mouse button through a window's
    peer, as the windowing system delivers mouse events. The X server's own
    pointer sends crossing and motion events without a button, which would
    end the drag half way; the events go in one burst, with no turn of the
    message loop in between, so none of those can come between them. */
void dragWithMouse (juce::Component& window, juce::Component& block, juce::Point<int> by)
{
    auto* peer = window.getPeer ();
    ASSERT_NE (peer, nullptr) << "the dialog is not on the desktop";
    using juce::MouseInputSource;
    const auto start = window.getLocalPoint (&block, block.getLocalBounds ().getCentre ()).toFloat ();
    juce::int64 time = juce::Time::currentTimeMillis ();
    auto send = [peer, &time] (juce::Point<float> at, juce::ModifierKeys mods)
    {
        peer->handleMouseEvent (MouseInputSource::InputSourceType::mouse, at, mods, MouseInputSource::defaultPressure,
                                MouseInputSource::defaultOrientation, time += 20);
    };
    const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    send (start, {});
    send (start, left);
    for (int i = 1; i <= 10; ++i)
        send (start + by.toFloat () * ((float)i / 10.0f), left);
    send (start + by.toFloat (), {});
    juce::MessageManager::getInstance ()->runDispatchLoopUntil (20);
}

TEST (AudioRouter, ABlockDraggedWithTheMouseChangesTheUnitsOrder)
{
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
        // The panel shows the unit's routing once the unit has reported.
        for (int i = 0; i < 300 && router->firstLoad; ++i)
            juce::MessageManager::getInstance ()->runDispatchLoopUntil (10);
        ASSERT_FALSE (router->firstLoad);
        auto& ins = *router->blocks[router::blockIns];
        ASSERT_EQ (ins.getX (), router::smallGeometry ().columnX (3));

        // INS from the third processor's place to the left of DYN.
        dragWithMouse (*window, ins, { -280, -5 });
        dragged = true;
        for (int i = 0; i < 300 && tosk.image ()[orderByte] != 5; ++i)
            juce::MessageManager::getInstance ()->runDispatchLoopUntil (10);
    };

    const int slot = bench.indexOf (tosk);
    ASSERT_GE (slot, 0);
    scantest::chooseFromRackMenu (bench.o, slot, ButtonPopupHandler::audioRouter);

    ASSERT_TRUE (dragged);
    ASSERT_EQ (bench.responder.seen.size (), 1u);
    EXPECT_EQ (bench.responder.seen[0].title, "Audio Router");
    const auto image = tosk.image ();
    EXPECT_EQ (image[orderByte], 5);
    EXPECT_EQ (image[orderByte + 1], 3);
    EXPECT_EQ (image[orderByte + 2], 4);
    EXPECT_EQ (scantest::commands (tosk), (std::vector<int> { 0x03, 0x07, 0x08, 0x01, 0x07, 0x08 }));
    EXPECT_EQ (bench.o.currentReader (), nullptr);
    EXPECT_EQ (bench.o.appMode (), orvane::modeHome);
}

TEST (AudioRouter, AnUnpluggedTosksRouterOpensWritesNothingAndCloses)
{
    ScanBench bench;
    auto tosk = vrack::addRack (spec (UnitType::Tosk, "T", 6));
    bench.scan ();
    tosk.unplug ();
    tosk.clearReceived ();

    bench.responder.onOpen = [&] (juce::Component& modal)
    {
        auto* window = dynamic_cast<juce::DialogWindow*> (&modal);
        ASSERT_NE (window, nullptr);
        auto* router = dynamic_cast<OrderTosk*> (window->getContentComponent ());
        ASSERT_NE (router, nullptr);
        router->releaseBlock (-1);
        for (int i = 0; i < 3; ++i)
            router->readFromUnit ();
    };
    const int slot = bench.indexOf (tosk);
    ASSERT_GE (slot, 0);
    scantest::chooseFromRackMenu (bench.o, slot, ButtonPopupHandler::audioRouter);

    ASSERT_EQ (bench.responder.seen.size (), 1u);
    EXPECT_TRUE (tosk.receivedBytes ().empty ());
    EXPECT_EQ (bench.o.currentReader (), nullptr);
    EXPECT_EQ (bench.o.appMode (), orvane::modeHome);
}
} // namespace
