// The rack scan against virtual racks: what it lists, which readers it
// leaves, what every rack received, and how it reports failures.

#include "ScanTestSupport.h"
#include "link/PacketReader.h"
#include "units/CMavn.h"
#include "units/CZund.h"

namespace
{
using scantest::packet;
using scantest::ScanBench;
using scantest::spec;
using vrack::UnitType;

// These are the command values expected in byte 1 of each packet a rack receives.
constexpr std::uint8_t stop = 0x08, identify = 0x05, control = 0x0F, state = 0x03, stateHigh = 0x04;

// The sequence byte counts up from 1 within the scan's exchange with one rack. This is the
// exchange a 15-byte Tosk, Pilo or Mavn receives; the Drov and the Zund below differ.
const std::vector<std::vector<std::uint8_t>> sessionThenState
    = { packet (15, stop, 1), packet (15, identify, 2), packet (15, control, 3, { 1, 1 }),
        packet (15, state, 4, { 1, 0 }) };
} // namespace

// Racks are added out of order with a non-rack device among them. The button order is by type, not
// enumeration, and Tosk A is listed before Tosk B even though B was enumerated first.
TEST (Scan, MixedSetIsListedInFixedOrderWithPairReaders)
{
    ScanBench bench;
    auto& o = bench.o;
    auto toskB = vrack::addRack (spec (UnitType::Tosk, "B", 6));
    auto drov = vrack::addRack (spec (UnitType::Drov, "COMP", 5));
    auto mavn = vrack::addRack (spec (UnitType::Mavn, "CUTS", 5, true));
    auto pilo = vrack::addRack (spec (UnitType::Pilo, "EQ2", 3));
    vrack::addDevice (vrack::OtherDevice {});
    auto zund = vrack::addRack (spec (UnitType::Zund, "MIXBUS", 8, true));
    auto toskA = vrack::addRack (spec (UnitType::Tosk, "A", 6));
    // The button is made active so the test can see the scan return it to normal.
    o.rescanButton ()->buttonMode = VorlButtonWithImage::modeActive;

    bench.scan ();

    // A line3 of "(Primary)" appears only on the Zund and Mavn, the two racks added with primary
    // set that have pair readers. The Drov is titled by its model "Drov/R".
    EXPECT_EQ (bench.buttons (),
               (std::vector<std::string> { "Zund:MIXBUS:(Primary)", "Mavn:CUTS:(Primary)",
                                           "Pilo:EQ2:", "Tosk:A:", "Tosk:B:", "Drov/R:COMP:" }));
    ASSERT_EQ (o.rackList ().size (), 6u);
    // Each entry's buttonSlot equals its position in the list.
    for (size_t i = 0; i < o.rackList ().size (); ++i)
        EXPECT_EQ (o.rackList ()[i].buttonSlot, (int)i);
    EXPECT_EQ (bench.indexOf (zund), 0);
    EXPECT_EQ (bench.indexOf (mavn), 1);
    EXPECT_EQ (bench.indexOf (pilo), 2);
    EXPECT_EQ (bench.indexOf (toskA), 3);
    EXPECT_EQ (bench.indexOf (toskB), 4);
    EXPECT_EQ (bench.indexOf (drov), 5);
    EXPECT_EQ (o.rackList ()[0].firmwareVersion, 8);
    EXPECT_EQ (o.rackList ()[5].model, "Drov/R");
    EXPECT_TRUE (o.rackList ()[1].primary);
    EXPECT_NE (dynamic_cast<CZund*> (o.rackList ()[0].unit.get ()), nullptr);
    EXPECT_NE (dynamic_cast<CMavn*> (o.rackList ()[1].unit.get ()), nullptr);
    EXPECT_EQ (o.rackList ()[3].unit->Master, 2);
    EXPECT_EQ (o.rackList ()[3].unit->name, "A");

    // Long-lived readers only for the pair units, pointing at their slots.
    ASSERT_NE (o.zundPrimaryReader (), nullptr);
    ASSERT_NE (o.mavnPrimaryReader (), nullptr);
    EXPECT_EQ (o.zundPrimaryReader ()->deviceIndex, 0);
    EXPECT_EQ (o.mavnPrimaryReader ()->deviceIndex, 1);
    EXPECT_EQ (o.zundPrimaryReader ()->getThreadName (), "ReaderZund");
    EXPECT_EQ (o.mavnPrimaryReader ()->getThreadName (), "ReaderMavn");
    EXPECT_EQ (o.zundSecondaryReader (), nullptr);
    EXPECT_EQ (o.mavnSecondaryReader (), nullptr);
    EXPECT_EQ (o.currentReader (), nullptr);
    // The pair units' devices stay open for their readers, while the Tosk's is closed once the
    // scan is done.
    EXPECT_TRUE (zund.open ());
    EXPECT_TRUE (mavn.open ());
    EXPECT_FALSE (toskA.open ());

    // Exactly the identify exchange and the first state request of each type.
    EXPECT_EQ (toskA.receivedBytes (), sessionThenState);
    EXPECT_EQ (toskB.receivedBytes (), sessionThenState);
    EXPECT_EQ (pilo.receivedBytes (), sessionThenState);
    EXPECT_EQ (mavn.receivedBytes (), sessionThenState);
    // The Drov gets no control packet, so its state request carries sequence 3.
    EXPECT_EQ (drov.receivedBytes (),
               (std::vector<std::vector<std::uint8_t>> { packet (15, stop, 1), packet (15, identify, 2),
                                                         packet (15, state, 3, { 1, 0 }) }));
    // The Zund's packets are 19 bytes long, and it alone gets a stateHigh request, at sequence 5.
    EXPECT_EQ (zund.receivedBytes (),
               (std::vector<std::vector<std::uint8_t>> {
                   packet (19, stop, 1), packet (19, identify, 2), packet (19, control, 3, { 1, 1 }),
                   packet (19, state, 4, { 1, 0 }), packet (19, stateHigh, 5, { 1, 0 }) }));

    // One scan-information line per device, in enumeration order.
    const auto lines = juce::StringArray::fromLines (o.scanInfo ().trimEnd ());
    ASSERT_EQ (lines.size (), 7);
    EXPECT_EQ (lines[0], "[ 0]  1240 (4) Tosk  Vorl Tosk");
    // The non-rack device shows its bare product id with no label.
    EXPECT_EQ (lines[4], "[ 4]  1133 49948 Logitech USB Keyboard");
    EXPECT_EQ (lines[5], "[ 5]  1240 (1) Zund  Vorl Zund");
    EXPECT_TRUE (o.scanInfo ().endsWith ("\n"));

    // After a clean scan nothing is pending, no scan runs, no rack is selected and the rescan
    // button is normal again.
    EXPECT_TRUE (bench.warnings ().empty ());
    EXPECT_TRUE (o.pendingWarning ().isEmpty ());
    EXPECT_FALSE (o.scanning ());
    EXPECT_EQ (o.currentDevice (), -1);
    EXPECT_EQ (o.rescanButton ()->buttonMode, VorlButtonWithImage::modeNormal);
}

// A Mavn added first still lands after the Zund, and each secondary reader's deviceIndex is its
// list slot, not its enumeration index.
TEST (Scan, SecondaryPairUnitsGetTheSecondaryReaders)
{
    ScanBench bench;
    auto& o = bench.o;
    vrack::addRack (spec (UnitType::Mavn, "", 5, false));
    vrack::addRack (spec (UnitType::Zund, "Z", 6, false));
    bench.scan ();

    // An empty name leaves the middle field blank, and non-primary pair units show "(Secondary)".
    EXPECT_EQ (bench.buttons (), (std::vector<std::string> { "Zund::(Secondary)", "Mavn::(Secondary)" }));
    ASSERT_NE (o.zundSecondaryReader (), nullptr);
    ASSERT_NE (o.mavnSecondaryReader (), nullptr);
    EXPECT_EQ (o.zundSecondaryReader ()->getThreadName (), "ReaderZundS");
    EXPECT_EQ (o.mavnSecondaryReader ()->getThreadName (), "ReaderMavnS");
    EXPECT_EQ (o.zundSecondaryReader ()->deviceIndex, 0);
    EXPECT_EQ (o.mavnSecondaryReader ()->deviceIndex, 1);
    EXPECT_EQ (o.zundPrimaryReader (), nullptr);
    EXPECT_EQ (o.mavnPrimaryReader (), nullptr);
}

// Each FailureCase names its test through what. setUp runs after the bench's FreshRacks has
// emptied the set, so only its devices are enumerated.
struct FailureCase
{
    const char* what;
    std::function<void ()> setUp;
    std::vector<std::string> warnings; // dialogs titled "Warning", in order
    std::vector<std::string> listed; // visible buttons
};

class ScanFailure : public ::testing::TestWithParam<FailureCase>
{
};

// Every failure must still end with no scan running, no current reader and the rescan button
// normal.
TEST_P (ScanFailure, WarnsAndListsAsExpected)
{
    ScanBench bench;
    GetParam ().setUp ();
    bench.scan ();
    EXPECT_EQ (bench.warnings (), GetParam ().warnings);
    EXPECT_EQ (bench.buttons (), GetParam ().listed);
    EXPECT_FALSE (bench.o.scanning ());
    EXPECT_EQ (bench.o.currentReader (), nullptr);
    EXPECT_EQ (bench.o.rescanButton ()->buttonMode, VorlButtonWithImage::modeNormal);
}

namespace
{
vrack::RackSpec withFaults (vrack::RackSpec s, vrack::Faults f)
{
    s.faults = f;
    return s;
}

vrack::Faults silent ()
{
    vrack::Faults f;
    f.silent = true;
    return f;
}

vrack::Faults identifyLength (int n)
{
    vrack::Faults f;
    f.identifyLength = n;
    return f;
}

// Answers the identify exchange, then goes away before its state is asked.
vrack::Faults goneAfterIdentify ()
{
    vrack::Faults f;
    // The third packet a Tosk receives is control, so it leaves before the state request arrives.
    f.unplugAfterReceived = 3;
    return f;
}

// This is a device with the rack vendor id, but the product id is chosen by the case, not by a
// rack type.
vrack::OtherDevice rackWithProductId (std::uint16_t pid)
{
    vrack::OtherDevice d;
    d.vendorId = vrack::rackVendorId;
    d.productId = pid;
    d.manufacturer = "Vorl";
    d.product = "Boot";
    return d;
}

// This warning comes first whenever nothing is listed, ahead of any warning specific to a unit.
const std::string noRacks = "No Racks Found";

const FailureCase failureCases[] = {
    { "noIdentifyReply",
      [] { vrack::addRack (withFaults (spec (UnitType::Tosk, "T"), silent ())); },
      { noRacks, "Tosk present but unresponsive, re-power the unit" },
      {} },
    { "noStateReport",
      []
      {
          // Because the Pilo is still listed, the Tosk's failure gives only its own warning and no
          // "No Racks Found".
          vrack::addRack (withFaults (spec (UnitType::Tosk, "T"), goneAfterIdentify ()));
          vrack::addRack (spec (UnitType::Pilo, "P"));
      },
      { "Tosk Unresponsive" },
      { "Pilo:P:" } },
    { "unpoweredZund",
      []
      {
          auto s = spec (UnitType::Zund, "Z");
          s.powered = false;
          vrack::addRack (s);
      },
      { noRacks, "Zund present but not powered" },
      {} },
    { "badReplyLength",
      [] { vrack::addRack (withFaults (spec (UnitType::Mavn, "M"), identifyLength (24))); },
      { noRacks },
      {} },
    { "productIdZero",
      [] { vrack::addDevice (rackWithProductId (0)); },
      { "Rack Reported In DFU Mode! Firmware Update Needed" },
      {} },
    { "productIdSix",
      []
      {
          // After an invalid product id is reported, the scan goes on and lists the Drov.
          vrack::addDevice (rackWithProductId (6));
          vrack::addRack (spec (UnitType::Drov, "D", 5));
      },
      { "Rack Reported With Invalid PID!" },
      { "Drov/R:D:" } },
    { "twoPrimaryMavns",
      []
      {
          // Two Primary Mavns abort the scan, so even the healthy Tosk is not listed.
          vrack::addRack (spec (UnitType::Tosk, "T"));
          vrack::addRack (spec (UnitType::Mavn, "", 5, true));
          vrack::addRack (spec (UnitType::Mavn, "", 5, true));
      },
      { "Multiple Primary or Secondary units.\nCorrect before continuing" },
      {} },
    { "sameToskNames",
      []
      {
          // Duplicate or missing names only warn, and both racks are still listed.
          vrack::addRack (spec (UnitType::Tosk, "VOX"));
          vrack::addRack (spec (UnitType::Tosk, "VOX"));
      },
      { "Multiple Tosk racks with the same name, advise rename" },
      { "Tosk:VOX:", "Tosk:VOX:" } },
    { "unnamedPilos",
      []
      {
          vrack::addRack (spec (UnitType::Pilo, ""));
          vrack::addRack (spec (UnitType::Pilo, ""));
      },
      { "Multiple Pilo racks with no name, advise naming" },
      { "Pilo::", "Pilo::" } },
    { "seventeenRacks",
      []
      {
          // Seventeen racks fill only the sixteen buttons, with no warning.
          for (int i = 1; i <= 17; ++i)
              vrack::addRack (spec (UnitType::Drov, "D" + std::to_string (i), 5));
      },
      {},
      { "Drov/R:D1:", "Drov/R:D2:", "Drov/R:D3:", "Drov/R:D4:", "Drov/R:D5:", "Drov/R:D6:", "Drov/R:D7:", "Drov/R:D8:",
        "Drov/R:D9:", "Drov/R:D10:", "Drov/R:D11:", "Drov/R:D12:", "Drov/R:D13:", "Drov/R:D14:", "Drov/R:D15:",
        "Drov/R:D16:" } },
};
} // namespace

// Each instantiated test is named by the case's what.
INSTANTIATE_TEST_SUITE_P (Table, ScanFailure, ::testing::ValuesIn (failureCases),
                          [] (const auto& info) { return std::string (info.param.what); });

// Two secondary Zunds are a duplicate, so the scan aborts.
TEST (Scan, AbortLeavesNoRackListNoReaderAndTheRescanButtonNormal)
{
    ScanBench bench;
    auto& o = bench.o;
    auto first = vrack::addRack (spec (UnitType::Zund, "", 8, false));
    vrack::addRack (spec (UnitType::Mavn, "", 5, true));
    vrack::addRack (spec (UnitType::Zund, "", 8, false));
    o.rescanButton ()->buttonMode = VorlButtonWithImage::modeActive;
    // The hold timer is started to show that the abort stops it.
    o.startTimer (orvane::postScanHoldTimer, 300);

    // handleScan is called directly, with no pumping, so the warning stays pending instead of
    // being shown.
    o.handleScan ();

    EXPECT_TRUE (o.rackList ().empty ());
    EXPECT_TRUE (o.scanList ().empty ());
    EXPECT_EQ (o.zundSecondaryReader (), nullptr);
    EXPECT_EQ (o.mavnPrimaryReader (), nullptr);
    // The device the scan opened first is closed again by the abort.
    EXPECT_FALSE (first.open ());
    EXPECT_FALSE (o.scanning ());
    EXPECT_FALSE (o.isTimerRunning (orvane::postScanHoldTimer));
    EXPECT_EQ (o.rescanButton ()->buttonMode, VorlButtonWithImage::modeNormal);
    EXPECT_EQ (o.pendingWarning (), "Multiple Primary or Secondary units.\nCorrect before continuing");
}

// Outside the home mode, a scan clears the button titles and stops the hold timer, but enumerates
// nothing and sends nothing.
TEST (Scan, OutsideTheHomeModeOnlyClearsTitles)
{
    ScanBench bench;
    auto& o = bench.o;
    auto tosk = vrack::addRack (spec (UnitType::Tosk, "T"));
    bench.scan (); // titles the Tosk's button
    ASSERT_EQ (o.rackButtons ()[0]->rackTitle, "Tosk");
    // Both records are cleared so that any traffic from this second call would show.
    tosk.clearReceived ();
    bench.responder.seen.clear ();
    const auto scanInfo = o.scanInfo ();
    // A device is added so that a real enumeration would change scanInfo.
    vrack::addDevice (vrack::OtherDevice ()); // an enumeration now would list it
    o.startTimer (orvane::postScanHoldTimer, 300);
    shelltest::setMode (o, orvane::modeRackMenu);

    o.handleScan ();

    EXPECT_TRUE (o.rackButtons ()[0]->rackTitle.isEmpty ());
    EXPECT_FALSE (o.isTimerRunning (orvane::postScanHoldTimer));
    EXPECT_EQ (o.scanInfo (), scanInfo);
    EXPECT_EQ (o.rackList ().size (), 1u);
    EXPECT_TRUE (tosk.receivedBytes ().empty ());
    EXPECT_TRUE (bench.responder.seen.empty ());
}

// A normal end starts the hold timer and leaves no rack selected.
TEST (Scan, NormalEndStartsTheHoldAndSelectsNoRack)
{
    ScanBench bench;
    auto& o = bench.o;
    vrack::addRack (spec (UnitType::Pilo, "P"));
    o.handleScan ();
    EXPECT_TRUE (o.isTimerRunning (orvane::postScanHoldTimer));
    EXPECT_EQ (o.currentDevice (), -1);
    EXPECT_EQ (o.currentType (), 5);
    EXPECT_EQ (o.currentIndex (), 0);
}

TEST (Scan, RescanReplacesEveryReaderAndListsTheRacksAgain)
{
    ScanBench bench;
    auto& o = bench.o;
    auto zund = vrack::addRack (spec (UnitType::Zund, "Z"));
    auto mavn = vrack::addRack (spec (UnitType::Mavn, "M"));
    vrack::addRack (spec (UnitType::Tosk, "T"));
    bench.scan ();
    ASSERT_EQ (o.rackList ().size (), 3u);
    zund.clearReceived ();
    mavn.clearReceived ();

    // The click empties the list, removes the readers and closes their devices at once, before any
    // rescan.
    o.buttonClicked (o.rescanButton ().get ());
    EXPECT_TRUE (o.rackList ().empty ());
    EXPECT_EQ (o.zundPrimaryReader (), nullptr);
    EXPECT_EQ (o.mavnPrimaryReader (), nullptr);
    EXPECT_FALSE (zund.open ());
    EXPECT_FALSE (mavn.open ());

    // scanStartTimer posts the scan 300 ms later.
    for (int i = 0; i < 100 && (o.rackList ().size () < 3 || o.scanning ()); ++i)
        shelltest::pump (50);
    EXPECT_EQ (bench.buttons (), (std::vector<std::string> { "Zund:Z:(Primary)", "Mavn:M:(Primary)", "Tosk:T:" }));
    EXPECT_NE (o.zundPrimaryReader (), nullptr);
    // The rescan arrives as at least one posted scan message.
    EXPECT_GE (o.scanMessagesPosted (), 1);
}
