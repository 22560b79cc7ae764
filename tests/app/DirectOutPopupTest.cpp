// The "Direct Out Ctrls" item of a Mavn rack's pop-up menu, end to end: the
// panel opens over the scanned rack set, loads the unit's settings, and SET
// changes the rack's direct outputs, Primary and Secondary.

#include "ScanTestSupport.h"
#include "app/buttonPopupHandler.h"
#include "controls/VorlButton.h"
#include "editors/PrePostMavn.h"
#include "link/PacketReader.h"
#include "link/Protocol.h"

namespace
{
using scantest::ScanBench;
using scantest::spec;
using vrack::UnitType;

class DirectOutPopup : public ::testing::TestWithParam<bool> // Primary?
{
};

TEST_P (DirectOutPopup, SetChangesTheRacksDirectOutputs)
{
    const bool primary = GetParam ();
    ScanBench bench;
    auto mavn = vrack::addRack (spec (UnitType::Mavn, "M", 5, primary));
    mavn.setByte (8, 0x04); // channel 3 post-fader at the unit
    bench.scan ();
    // The unit has reported since the scan (in the running application the
    // cut/solo link keeps the pair reader hearing it).
    auto* reader = shelltest::readerIn (bench.o, primary ? hid::Slot::mavnPrimary : hid::Slot::mavnSecondary);
    ASSERT_NE (reader, nullptr);
    protocol::queueStateRequest (*reader);
    for (int i = 0; i < 300 && reader->getStateReportCount () == 0; ++i)
        juce::MessageManager::getInstance ()->runDispatchLoopUntil (10);
    ASSERT_GT (reader->getStateReportCount (), 0);
    mavn.clearReceived ();

    bool loaded = false, setEnabled = false;
    int channel3PostFader = -1;
    bench.responder.onOpen = [&] (juce::Component& modal)
    {
        auto* window = dynamic_cast<juce::DialogWindow*> (modal.getTopLevelComponent ());
        auto* panel = window != nullptr ? dynamic_cast<PrePostMavn*> (window->getContentComponent ()) : nullptr;
        if (panel == nullptr)
            return;
        // Timers do not fire inside this (timer) callback: run the panel's
        // load step as its timer would.
        EXPECT_TRUE (panel->isTimerRunning (PrePostMavn::loadTimerId));
        panel->timerCallback (PrePostMavn::loadTimerId);
        loaded = panel->isLoaded ();
        setEnabled = panel->setButton->isEnabled ();
        channel3PostFader = panel->postFader[2];
        panel->buttonClicked (panel->channelButtons[16].get ()); // POST of channel 1
        panel->buttonClicked (panel->channelButtons[24].get ()); // POST of channel 9
        panel->buttonClicked (panel->channelButtons[47].get ()); // CUT of channel 16
        panel->buttonClicked (panel->setButton.get ());
    };

    const int slot = bench.indexOf (mavn);
    ASSERT_GE (slot, 0);
    scantest::chooseFromRackMenu (bench.o, slot, ButtonPopupHandler::directOutCtrls);
    EXPECT_EQ (bench.o.appMode (), orvane::modeHome);

    ASSERT_FALSE (bench.responder.seen.empty ());
    EXPECT_EQ (bench.responder.seen[0].title, "Direct Output Controls");
    EXPECT_TRUE (loaded);
    EXPECT_TRUE (setEnabled);
    EXPECT_EQ (channel3PostFader, 1) << "loaded from the unit";

    ASSERT_TRUE (mavn.waitForCommand (0x0F, 3000));
    std::vector<std::uint8_t> sent;
    for (const auto& b : mavn.receivedBytes ())
        if (b.size () > 7 && b[1] == 0x0F && b[3] == 0x03)
            sent = b;
    ASSERT_FALSE (sent.empty ());
    EXPECT_EQ (std::vector<int> (sent.begin () + 4, sent.begin () + 8), (std::vector<int> { 0x05, 0x01, 0x00, 0x80 }));
    const auto image = mavn.image ();
    EXPECT_EQ (image[8], 0x05);
    EXPECT_EQ (image[9], 0x01);
    EXPECT_EQ (image[10], 0x00);
    EXPECT_EQ (image[11], 0x80);
}

INSTANTIATE_TEST_SUITE_P (Roles, DirectOutPopup, ::testing::Bool (),
                          [] (const auto& info) { return std::string (info.param ? "Primary" : "Secondary"); });
} // namespace
