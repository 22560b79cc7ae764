// The rack pop-up menu's items against virtual racks: what each rack received
// and what the rack list, the buttons and the pending warning show afterwards.

#include "ScanTestSupport.h"
#include "app/buttonPopupHandler.h"
#include "link/PacketReader.h"
#include "support/FastTime.h"
#include "units/Outboard.h"

namespace
{
using scantest::packet;
using scantest::ScanBench;
using scantest::spec;
using shelltest::ModalResponder;
using vrack::UnitType;
using Packets = std::vector<std::vector<std::uint8_t>>;

// Command bytes as they sit at index 1 of a packet. startAfterRename overwrites exactly that byte.
constexpr std::uint8_t stop = 0x08, start = 0x07, control = 0x0F, state = 0x03;

/** A scanned rack set on which menu items are chosen. */
struct PopupBench : ScanBench
{
    using ScanBench::ScanBench;

    /** Opens the menu of the rack's button, as the home screen does, and
        finishes it with `item`. */
    void choose (const vrack::Rack& rack, int item)
    {
        // ASSERT_GE returns only from this helper. A rack missing from the list therefore fails
        // the test, but the caller still runs on.
        const int slot = indexOf (rack);
        ASSERT_GE (slot, 0);
        scantest::chooseFromRackMenu (o, slot, item);
        // Every menu item, including the ones that open a panel or dialog, must have finished and
        // left the application on its home screen by the time choose returns.
        EXPECT_EQ (o.appMode (), orvane::modeHome);
    }

    /** Types `name` into the next name dialog. */
    void typeName (const juce::String& name)
    {
        // Replaces any earlier onOpen callback, and it stays installed for every later modal.
        // Windows whose content is not a NameDialog are left alone. The name is captured by value
        // because the callback runs after typeName has returned.
        responder.onOpen = [name] (juce::Component& modal)
        {
            if (auto* w = dynamic_cast<juce::DialogWindow*> (modal.getTopLevelComponent ()))
                if (auto* body = dynamic_cast<NameDialog*> (w->getContentComponent ()))
                    body->nameField->setText (name);
        };
    }

    // indexOf is not checked here, so the rack must be in the list. The buttons are indexed in
    // parallel with the list entries.
    const CDevices& entryOf (const vrack::Rack& rack) const { return o.rackList ()[(size_t)indexOf (rack)]; }
    juce::String line2Of (const vrack::Rack& rack) const { return o.rackButtons ()[(size_t)indexOf (rack)]->rackLine2; }
};

// The rename packet as a rack receives it: ctlRename, then the name bytes.
std::vector<std::uint8_t> renamePacket (int size, std::uint8_t sequence, const std::string& name)
{
    // The leading 4 is the rename control code. The name is cut or zero-padded to exactly eight
    // bytes, so "NEW" gives a payload of 4, 'N', 'E', 'W' and five zeros.
    std::vector<std::uint8_t> payload { 4 };
    for (size_t i = 0; i < 8; ++i)
        payload.push_back (i < name.size () ? (std::uint8_t)name[i] : 0);
    return packet (size, control, sequence, payload);
}
// The stream start after a rename carries the rename's bytes from byte 3 on.
std::vector<std::uint8_t> startAfterRename (int size)
{
    // Built as a rename with sequence 3, the third packet after stop and rename, with only the
    // command byte replaced.
    auto p = renamePacket (size, 3, "NEW");
    p[1] = start;
    return p;
}
} // namespace

TEST (RackPopup, RenameSingleUnitRacksTable)
{
    PopupBench bench;
    auto tosk = vrack::addRack (spec (UnitType::Tosk, "OLD", 6));
    auto pilo = vrack::addRack (spec (UnitType::Pilo, "OLD", 3));
    auto drov = vrack::addRack (spec (UnitType::Drov, "OLD", 5));
    bench.scan ();
    ASSERT_EQ (bench.o.rackList ().size (), 3u);

    struct Case
    {
        vrack::Rack& rack;
        const char* typed;
        std::string stored;
    };
    // The typed text is filtered to the allowed characters, then cut to eight. "Ab 12 cd ef" keeps
    // its spaces and ends after "cd".
    const Case cases[] = {
        { tosk, "Ab 12 cd ef", "Ab 12 cd" }, // ten allowed characters: the first eight
        { pilo, "a-b_c!", "abc" }, // hyphen, underscore and mark dropped
        { drov, "", "" }, // an empty name is allowed
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        // Cleared so that only this case's packets are compared.
        c.rack.clearReceived ();
        bench.typeName (c.typed);
        bench.choose (c.rack, ButtonPopupHandler::renameUnit);

        // A new reader on the default slot: state request, then the name.
        EXPECT_EQ (c.rack.receivedBytes (),
                   (Packets { packet (15, state, 1, { 1, 0 }), renamePacket (15, 2, c.stored) }));
        // The new name must agree in four places: at the rack, in the list entry, in the unit
        // object and on the button's second line.
        EXPECT_EQ (c.rack.name (), c.stored);
        EXPECT_EQ (bench.entryOf (c.rack).name, c.stored);
        EXPECT_EQ (bench.entryOf (c.rack).unit->name, juce::String (c.stored));
        EXPECT_EQ (bench.line2Of (c.rack), juce::String (c.stored));
        // The reader made for the rename is gone afterwards, and the rack is no longer held open.
        EXPECT_EQ (bench.o.currentReader (), nullptr);
        EXPECT_FALSE (c.rack.open ());
    }
}

TEST (RackPopup, RenamePairRacksStopsAndRestartsTheirStream)
{
    PopupBench bench;
    auto zund = vrack::addRack (spec (UnitType::Zund, "Z", 8));
    auto mavn = vrack::addRack (spec (UnitType::Mavn, "M", 5, false));
    bench.scan ();
    ASSERT_EQ (bench.o.rackList ().size (), 2u);

    struct Case
    {
        vrack::Rack& rack;
        int size;
    };
    // The packet sizes differ by model: 19 bytes for Zund, 15 for Mavn.
    for (const auto& c : { Case { zund, 19 }, Case { mavn, 15 } })
    {
        c.rack.clearReceived ();
        bench.typeName ("NEW");
        bench.choose (c.rack, ButtonPopupHandler::renameUnit);
        // The stream restart can reach the rack after choose returns, so the test waits for the
        // third packet before comparing.
        EXPECT_TRUE (c.rack.waitForReceived (3, 10000)) << "the stream start never left";
        EXPECT_EQ (c.rack.receivedBytes (),
                   (Packets { packet (c.size, stop, 1), renamePacket (c.size, 2, "NEW"), startAfterRename (c.size) }));
        EXPECT_EQ (c.rack.name (), "NEW");
        EXPECT_EQ (bench.line2Of (c.rack), "NEW");
        EXPECT_TRUE (c.rack.open ()); // the pair reader stays
    }
}

TEST (RackPopup, RenameDuplicateWarnings)
{
    PopupBench bench;
    auto toskA = vrack::addRack (spec (UnitType::Tosk, "A", 6));
    auto toskB = vrack::addRack (spec (UnitType::Tosk, "B", 6));
    auto drov1 = vrack::addRack (spec (UnitType::Drov, "", 5));
    auto drov2 = vrack::addRack (spec (UnitType::Drov, "X", 5));
    auto zundP = vrack::addRack (spec (UnitType::Zund, "Z", 8, true));
    auto zundS = vrack::addRack (spec (UnitType::Zund, "Y", 8, false));
    // With the timer stopped, a queued warning stays pending and can be read by pendingWarning.
    bench.o.stopTimer (orvane::warningTimer);
    bench.scan ();
    ASSERT_EQ (bench.o.rackList ().size (), 6u);

    struct Case
    {
        vrack::Rack& rack;
        const char* typed;
        const char* warning;
    };
    // The cases run in order on one rack set and build on each other. After the first case both
    // Tosk racks are named "A", so renaming toskA to "C" in the last case leaves no duplicate and
    // no warning.
    const Case cases[] = {
        { toskB, "A", "Multiple Tosk racks with the same name, advise rename" },
        { drov2, "", "Multiple Drovr racks with no name, advise naming" },
        { zundS, "Z", "" }, // pair units are never warned about
        { toskA, "C", "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        bench.o.timerCallback (orvane::warningTimer); // shows what an earlier case queued
        bench.typeName (c.typed);
        bench.choose (c.rack, ButtonPopupHandler::renameUnit);
        EXPECT_EQ (bench.o.pendingWarning (), juce::String (c.warning));
    }
    // Only the renamed Secondary changed. The Primary Zund and the unnamed Drov keep their names
    // at the rack.
    EXPECT_EQ (bench.entryOf (zundS).name, "Z");
    EXPECT_EQ (drov1.name (), "");
    EXPECT_EQ (zundP.name (), "Z");
}

TEST (RackPopup, CancelledRenameSendsNothing)
{
    struct Case
    {
        const char* what;
        ModalResponder::Answer answer;
    };
    for (const auto& c : { Case { "cancel", ModalResponder::Answer::cancel },
                           Case { "closeButton", ModalResponder::Answer::closeButton } })
    {
        SCOPED_TRACE (c.what);
        // Each answer gets a fresh bench and fresh racks, so the second pass does not see names
        // left over from the first.
        PopupBench bench (c.answer);
        auto tosk = vrack::addRack (spec (UnitType::Tosk, "OLD", 6));
        auto zund = vrack::addRack (spec (UnitType::Zund, "Z", 8));
        bench.scan ();
        for (auto* r : { &tosk, &zund })
        {
            r->clearReceived ();
            bench.typeName ("NEW");
            bench.choose (*r, ButtonPopupHandler::renameUnit);
            FastTime::settle (); // whatever was queued has reached the rack
            EXPECT_TRUE (r->receivedBytes ().empty ());
        }
        // A cancelled dialog leaves the names at the rack and in the list unchanged.
        EXPECT_EQ (tosk.name (), "OLD");
        EXPECT_EQ (bench.entryOf (tosk).name, "OLD");
        EXPECT_EQ (bench.entryOf (zund).name, "Z");
    }
}

TEST (RackPopup, RenameOfAnUnreachableUnitKeepsTheNameAndWarns)
{
    PopupBench bench;
    auto tosk = vrack::addRack (spec (UnitType::Tosk, "OLD", 6));
    auto zund = vrack::addRack (spec (UnitType::Zund, "Z", 8));
    auto mavn = vrack::addRack (spec (UnitType::Mavn, "M", 5));
    bench.o.stopTimer (orvane::warningTimer);
    bench.scan ();
    ASSERT_EQ (bench.o.rackList ().size (), 3u);

    // Each rack in the cases below is made unreachable in a different way, and every one must end
    // with the same kind of warning.
    tosk.unplug (); // its new reader cannot open it: nothing ever leaves
    shelltest::readerIn (bench.o, hid::Slot::zundPrimary)->stopThread (500); // a reader that no longer sends
    shelltest::dropReader (bench.o, hid::Slot::mavnPrimary); // as after an aborted firmware update
    const FastTime fast;

    struct Case
    {
        vrack::Rack& rack;
        const char* oldName;
        const char* warning;
    };
    const Case cases[] = {
        { tosk, "OLD", "Tosk not responding to Rename Unit, name not changed!" },
        { zund, "Z", "Zund not responding to Rename Unit, name not changed!" },
        { mavn, "M", "Mavn not responding to Rename Unit, name not changed!" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.oldName);
        bench.o.timerCallback (orvane::warningTimer); // shows what an earlier case queued
        bench.typeName ("NEW");
        bench.choose (c.rack, ButtonPopupHandler::renameUnit);
        // The failed rename keeps the old name both in the list and on the button.
        EXPECT_EQ (bench.entryOf (c.rack).name, c.oldName);
        EXPECT_EQ (bench.line2Of (c.rack), c.oldName);
        EXPECT_EQ (bench.o.pendingWarning (), c.warning);
    }
    // No reader is left behind, whichever way the rename failed.
    EXPECT_EQ (bench.o.currentReader (), nullptr);
}

TEST (RackPopup, IdentifySingleUnitAndPairRacks)
{
    PopupBench bench;
    auto tosk = vrack::addRack (spec (UnitType::Tosk, "T", 6));
    auto zund = vrack::addRack (spec (UnitType::Zund, "Z", 8));
    bench.scan ();
    tosk.clearReceived ();
    zund.clearReceived ();
    const FastTime fast;

    const auto startedAt = orvane::Clock::get ().now ();
    bench.choose (tosk, ButtonPopupHandler::identifyUnit);
    // The identify command is a control packet with code 5. It follows a state request on a newly
    // created reader.
    EXPECT_EQ (tosk.receivedBytes (), (Packets { packet (15, state, 1, { 1, 0 }), packet (15, control, 2, { 5, 0 }) }));
    EXPECT_EQ (tosk.identifyUnitCount (), 1);
    EXPECT_EQ (bench.o.currentReader (), nullptr);

    // The pauses as the rack saw them, on the test's clock: the state request
    // after the reader's start pause, the identify-unit command after the
    // state pause, and the lights left to flash before the call returns.
    const auto received = tosk.received ();
    ASSERT_EQ (received.size (), 2u);
    using std::chrono::milliseconds;
    // Exact equality holds because the rack stamps its packets with the test's clock, the same one
    // that startedAt reads.
    EXPECT_EQ (received[0].time - startedAt, milliseconds (ButtonPopupHandler::identifyStartPauseMs));
    EXPECT_EQ (received[1].time - received[0].time, milliseconds (ButtonPopupHandler::identifyStatePauseMs));
    EXPECT_EQ (orvane::Clock::get ().now () - received[1].time,
               milliseconds (ButtonPopupHandler::identifyFlashPauseMs));

    // The pair rack gets the same two packets at its own size. Only the pause between them is
    // checked here.
    bench.choose (zund, ButtonPopupHandler::identifyUnit);
    EXPECT_EQ (zund.receivedBytes (), (Packets { packet (19, state, 1, { 1, 0 }), packet (19, control, 2, { 5, 0 }) }));
    EXPECT_EQ (zund.identifyUnitCount (), 1);
    // A successful identify queues no warning.
    EXPECT_TRUE (bench.o.pendingWarning ().isEmpty ());
    const auto zundReceived = zund.received ();
    ASSERT_EQ (zundReceived.size (), 2u);
    EXPECT_EQ (zundReceived[1].time - zundReceived[0].time, milliseconds (ButtonPopupHandler::identifyStatePauseMs));
}

TEST (RackPopup, IdentifyWithoutAReaderWarnsAndSendsNothing)
{
    PopupBench bench;
    auto zund = vrack::addRack (spec (UnitType::Zund, "Z", 8));
    bench.o.stopTimer (orvane::warningTimer);
    bench.scan ();
    shelltest::dropReader (bench.o, hid::Slot::zundPrimary);
    zund.clearReceived ();

    // Without a reader on the rack's slot, nothing reaches the rack at all.
    bench.choose (zund, ButtonPopupHandler::identifyUnit);
    EXPECT_TRUE (zund.receivedBytes ().empty ());
    EXPECT_EQ (bench.o.pendingWarning (), "Zund not responding to Identify Unit!");
}

TEST (RackPopup, IdentifyOfAnUnpluggedRackEndsWithAWarning)
{
    PopupBench bench;
    auto tosk = vrack::addRack (spec (UnitType::Tosk, "T", 6));
    bench.o.stopTimer (orvane::warningTimer);
    bench.scan ();
    tosk.unplug (); // the new reader cannot open it, so its queue never empties
    const FastTime fast;

    // Returns (the queue wait is bounded) and says so instead of succeeding.
    bench.choose (tosk, ButtonPopupHandler::identifyUnit);
    // The identify command never reached the rack, yet choose still returned.
    EXPECT_EQ (tosk.identifyUnitCount (), 0);
    EXPECT_EQ (bench.o.pendingWarning (), "Tosk not responding to Identify Unit!");
    EXPECT_EQ (bench.o.currentReader (), nullptr);
}

TEST (RackPopup, FirmwareVersionIsShownAndNothingSent)
{
    PopupBench bench;
    auto pilo = vrack::addRack (spec (UnitType::Pilo, "P", 12));
    bench.scan ();
    pilo.clearReceived ();
    bench.responder.seen.clear ();

    bench.choose (pilo, ButtonPopupHandler::firmwareVersion);
    ASSERT_EQ (bench.responder.seen.size (), 1u);
    EXPECT_EQ (bench.responder.seen[0].title, "Orvane Unit Firmware");
    // The text reports the firmware number the rack was created with (12). Showing it sends
    // nothing to the unit.
    EXPECT_EQ (bench.responder.seen[0].text1, "Firmware version is 12");
    EXPECT_TRUE (pilo.receivedBytes ().empty ());
}

TEST (RackPopup, PanelSizesFollowTheLayout)
{
    struct Case
    {
        int item, width;
        juce::Point<int> size;
    };
    // The widths are the small and large layouts. Each panel at 2001 is 1.5 times its size at
    // 1334, for example 1034 × 1.5 = 1551. An item without a panel gets a zero size.
    const Case cases[] = {
        { ButtonPopupHandler::directOutCtrls, 1334, { 1034, 248 } },
        { ButtonPopupHandler::directOutCtrls, 2001, { 1551, 372 } },
        { ButtonPopupHandler::audioRouter, 1334, { 834, 400 } },
        { ButtonPopupHandler::audioRouter, 2001, { 1251, 600 } },
        { ButtonPopupHandler::firmwareVersion, 1334, { 0, 0 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ButtonPopupHandler::panelSize (c.item, c.width), c.size) << c.item << " at " << c.width;
}

TEST (RackPopup, PanelsOpenAndTheRouterStreamsWhileOpen)
{
    PopupBench bench;
    auto mavn = vrack::addRack (spec (UnitType::Mavn, "M", 5));
    auto tosk = vrack::addRack (spec (UnitType::Tosk, "T", 6));
    bench.scan ();
    tosk.clearReceived ();
    mavn.clearReceived ();
    bench.responder.seen.clear ();

    bench.choose (mavn, ButtonPopupHandler::directOutCtrls);
    bench.choose (tosk, ButtonPopupHandler::audioRouter);

    ASSERT_EQ (bench.responder.seen.size (), 2u);
    EXPECT_EQ (bench.responder.seen[0].title, "Direct Output Controls");
    EXPECT_EQ (bench.responder.seen[1].title, "Audio Router");
    // Opening Direct Out Ctrls here sends nothing to the Mavn.
    EXPECT_TRUE (mavn.receivedBytes ().empty ());
    // The router's reader asks for the state, streams while the panel is
    // open, stops the stream and goes when it closes.
    EXPECT_EQ (scantest::commands (tosk), (std::vector<int> { state, start, stop }));
    // The router's reader is closed once its panel is.
    EXPECT_EQ (bench.o.currentReader (), nullptr);
}

TEST (RackPopup, BackAndDismissOnlyReturnHome)
{
    PopupBench bench;
    auto tosk = vrack::addRack (spec (UnitType::Tosk, "T", 6));
    bench.scan ();
    tosk.clearReceived ();
    bench.responder.seen.clear ();
    // Item 0, the back item and an unknown number all just return to the home screen. Nothing is
    // sent to the rack and no window opens.
    for (int item : { 0, (int)ButtonPopupHandler::back, 99 })
        bench.choose (tosk, item);
    EXPECT_TRUE (tosk.receivedBytes ().empty ());
    EXPECT_TRUE (bench.responder.seen.empty ());
}
