// The firmware update's sequence against virtual racks, without a window:
// what the user is shown and asked, and what the rack receives and ends up
// with in its flash, for each way the update can go.

#include "SequenceTestSupport.h"
#include "support/FastTime.h"

#include <functional>
#include <hidapi/hidapi.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace seqtest;
using hextest::join;
using hextest::program;
using Outcome = firmware::FirmwareUpdate::Outcome;
using vrack::UnitType;

namespace
{

// First texts of the dialogs the update shows, as the tests compare them.
const std::string intro = "Are you sure you want to update rack firmware?";
const std::string brick = "INSTALLING THE WRONG FIRMWARE CAN BRICK YOUR HARDWARE";
const std::string cancelled = "Update Cancelled";
const std::string done = "Power Off and Disconnect/ Reconnect The Unit";
const std::string rowsFailed = "Unit Not Responding, Power Cycle And Retry";
const std::string notFirmware = "Not A Firmware File";

// Builds the unit question from the unit and version shown. With an empty version, as in the Drov
// case, the text gets two spaces between "Version" and "Firmware".
std::string unitQuestion (const std::string& unit, const std::string& version)
{
    return "Filename Indicates " + unit + " Version " + version + " Firmware Selected";
}

// Puts a rack into its update mode the way a rack left there by an
// interrupted update would be.
void enterUpdateMode (vrack::Rack& rack)
{
    auto* dev = hid_open_path (rack.path ().c_str ());
    ASSERT_NE (dev, nullptr);
    const auto request = firmware::dfuRequest ();
    hid_write (dev, request.data (), request.size ());
    hid_close (dev);
    // It restarts once its delay has passed on the test's clock.
    orvane::Clock::get ().pause (orvane::Millis (vrack::options ().updateModeDelayMs));
    // A product id of 0 is how the virtual rack shows it is in update mode. The received bytes are
    // cleared, so the request sent here is not counted against the update.
    ASSERT_EQ (rack.productId (), 0);
    ASSERT_TRUE (rack.plugged ());
    rack.clearReceived ();
}

} // namespace

class FirmwareSequence : public ::testing::Test
{
protected:
    // Each test starts with no racks and a 5 ms update-mode delay; tests needing a slower rack set
    // their own options.
    void SetUp () override
    {
        vrack::reset ();
        vrack::Options o;
        o.updateModeDelayMs = 5;
        vrack::setOptions (o);
    }
    // The HID slot is disconnected before the racks are reset, so nothing stays open on a removed
    // rack.
    void TearDown () override
    {
        hid::disconnect ();
        vrack::reset ();
    }

    // The chooser's answer is set, then one update runs on the real HID transport and the test's
    // clock. The slot state is read straight afterwards, before TearDown disconnects it.
    Outcome run (const juce::File& file)
    {
        prompter.chosen = file;
        firmware::FirmwareUpdate update (transport, prompter, owner, folder.root, time.virtualClock ());
        const auto outcome = update.handleFirmwareUpdate ();
        slotOpenAfterwards = hid::connectionStatus ();
        return outcome;
    }

    FastTime time;
    // Scripted answers and chooser result; it records every window the update asks for.
    ScriptedPrompter prompter;
    // Counts the owner calls: timers stopped, readers stopped, racks forgotten and racks
    // rescanned.
    CountingOwner owner;
    firmware::HidTransport transport;
    FirmwareFolder folder;
    bool slotOpenAfterwards = false;
};

// ---- The whole update, and how a rack can fail it ------------------------------------

struct RackCase
{
    // One rack, its faults and program size, and everything the update should show and send for
    // it.
    const char* name;
    UnitType type;
    bool startInUpdateMode;
    vrack::Faults faults;
    int rows;
    Outcome outcome;
    std::vector<std::string> texts; // first texts of every dialog, in order
    std::vector<std::string> bars;
    // Requests and erases are both 0x0B packets, told apart in the test by byte 4.
    int requests, erases, rowPackets, finishes; // what the rack received
};

// Names the case in test listings.
inline void PrintTo (const RackCase& c, std::ostream* os) { *os << c.name; }

class FirmwareSequenceRack : public FirmwareSequence, public ::testing::WithParamInterface<RackCase>
{
};

namespace
{
// The rack acknowledges k rows, then goes quiet. With k = 5 it receives 6 row packets: rows 0 to 4
// are answered, and the sixth goes unanswered and ends the update.
vrack::Faults ackRowsThenStop (int k)
{
    vrack::Faults f;
    f.ackRowsThenStop = k;
    return f;
}
// The rack unplugs after that many reports. 2 + 3 is the request, the erase and three rows, so 3
// row packets arrive; 2 is the request and the erase only, so no acknowledgement of the erase
// comes back.
vrack::Faults unplugAfter (int reports)
{
    vrack::Faults f;
    f.unplugAfterReceived = reports;
    return f;
}
// The rack takes the DFU request but never comes back in update mode, so it receives one request
// and no erase.
vrack::Faults staysOut ()
{
    vrack::Faults f;
    f.stayOutOfUpdateMode = true;
    return f;
}
const std::vector<std::string> allBars { "Putting Unit Into DFU Mode", "Erasing Flash", "Updating Firmware" };
} // namespace

// Runs one full update per rack case and checks the dialogs, the progress bars, the packet counts
// and the flash.
TEST_P (FirmwareSequenceRack, DialogsPacketsAndFlash)
{
    const auto& c = GetParam ();
    auto rack = vrack::addRack ({ c.type });
    if (c.startInUpdateMode)
        enterUpdateMode (rack);
    const std::string text = join (program (c.rows), "\r\n");
    // The name "down_<type>_3.hex" matches the rack's type, so every case is asked the version 3
    // unit question.
    const auto file = folder.write (juce::String ("down_") + vrack::typeName (c.type) + "_3.hex", text);
    rack.setFaults (c.faults);
    const auto flashBefore = rack.flash ();

    EXPECT_EQ (run (file), c.outcome);

    EXPECT_EQ (prompter.texts (), c.texts);
    EXPECT_EQ (prompter.bars (), c.bars);
    const auto received = commands (rack);
    const auto all = rack.receivedBytes ();
    int requests = 0, erases = 0;
    // Report byte 1 is the command. Among 0x0B reports, byte 4 equal to 0xFF marks the DFU request
    // and any other value an erase.
    for (const auto& p : all)
        if (p.size () > 4 && p[1] == 0x0B)
            (p[4] == 0xFF ? requests : erases) += 1;
    EXPECT_EQ (requests, c.requests);
    EXPECT_EQ (erases, c.erases);
    EXPECT_EQ (countOf (received, 0x0C), c.rowPackets);
    EXPECT_EQ (countOf (received, 0x0E), c.finishes);
    EXPECT_FALSE (slotOpenAfterwards) << "the update leaves the default slot closed";
    EXPECT_EQ (owner.readersStopped, 1);
    EXPECT_EQ (owner.racksForgotten, 1) << "the rack list goes with the readers";
    EXPECT_EQ (owner.racksRescanned, 0) << "the rack was reached: no scan until the user asks";

    if (c.outcome == Outcome::updated)
    {
        EXPECT_EQ (rack.flash (), expectedFlash (text)) << "the flash holds the file's bytes";
        EXPECT_EQ (rack.firmware ().rowsRefused, 0);
        // Progress is reported once per row, before the row is sent. It starts at 0, and for 300
        // rows the last value is 299/300.
        EXPECT_EQ ((int)prompter.rowProgress.size (), c.rows);
        EXPECT_EQ (prompter.rowProgress.front (), 0.0);
        EXPECT_DOUBLE_EQ (prompter.rowProgress.back (), (c.rows - 1) / (double)c.rows);
    }
    // With no erase sent, the flash must be byte for byte what it was before the update.
    if (c.erases == 0)
    {
        EXPECT_EQ (rack.flash (), flashBefore) << "nothing erased";
    }
}

// The rack that starts in update mode gets no request and no DFU bar. Failures during the rows
// still end with the "Power Off…" dialog, while failures before the rows do not.
INSTANTIATE_TEST_SUITE_P (Racks, FirmwareSequenceRack,
                          ::testing::Values (RackCase { "ToskFromItsOwnFirmware",
                                                        UnitType::Tosk,
                                                        false,
                                                        {},
                                                        300,
                                                        Outcome::updated,
                                                        { intro, unitQuestion ("Tosk", "3"), brick, done },
                                                        allBars,
                                                        1,
                                                        1,
                                                        300,
                                                        1 },
                                             RackCase { "RackAlreadyInUpdateModeGetsNoRequest",
                                                        UnitType::Pilo,
                                                        true,
                                                        {},
                                                        40,
                                                        Outcome::updated,
                                                        { intro, unitQuestion ("Pilo", "3"), brick, done },
                                                        { "Erasing Flash", "Updating Firmware" },
                                                        0,
                                                        1,
                                                        40,
                                                        1 },
                                             RackCase { "AcknowledgementLostAtRowFive",
                                                        UnitType::Zund,
                                                        false,
                                                        ackRowsThenStop (5),
                                                        20,
                                                        Outcome::failed,
                                                        { intro, unitQuestion ("Zund", "3"), brick, rowsFailed, done },
                                                        allBars,
                                                        1,
                                                        1,
                                                        6,
                                                        0 },
                                             RackCase { "RackGoneDuringTheRowsIsNoAcknowledgement",
                                                        UnitType::Mavn,
                                                        false,
                                                        unplugAfter (2 + 3),
                                                        20,
                                                        Outcome::failed,
                                                        { intro, unitQuestion ("Mavn", "3"), brick, rowsFailed, done },
                                                        allBars,
                                                        1,
                                                        1,
                                                        3,
                                                        0 },
                                             RackCase { "NoEraseAcknowledgement",
                                                        UnitType::Drov,
                                                        false,
                                                        unplugAfter (2),
                                                        20,
                                                        Outcome::failed,
                                                        { intro, unitQuestion ("Drov", "3"), brick,
                                                          "Unit Didn't Respond After Erase, Power Cycle And Retry" },
                                                        { "Putting Unit Into DFU Mode", "Erasing Flash" },
                                                        1,
                                                        1,
                                                        0,
                                                        0 },
                                             RackCase { "RackStaysOutOfUpdateMode",
                                                        UnitType::Tosk,
                                                        false,
                                                        staysOut (),
                                                        20,
                                                        Outcome::failed,
                                                        { intro, unitQuestion ("Tosk", "3"), brick,
                                                          "Device Not In DFU Mode - Power Cycle And Retry" },
                                                        { "Putting Unit Into DFU Mode" },
                                                        1,
                                                        0,
                                                        0,
                                                        0 }),
                          [] (const auto& info) { return std::string (info.param.name); });

// Row packets carry two counter bytes. Byte 2 is the row index mod 256; byte 3 is that value plus
// 0x80, mod 256. For row 299 that gives 299 − 256 = 43 = 0x2B, and 0x2B + 0x80 = 0xAB.
TEST_F (FirmwareSequence, RowsCountFromZeroAndEightyAndWrapAfter256)
{
    auto rack = vrack::addRack ({ UnitType::Tosk });
    const auto file = folder.write ("down_Tosk_4.hex", join (program (300)));
    ASSERT_EQ (run (file), Outcome::updated);
    std::vector<std::vector<std::uint8_t>> rows;
    for (const auto& p : rack.receivedBytes ())
        if (p.size () > 3 && p[1] == 0x0C)
            rows.push_back (p);
    ASSERT_EQ (rows.size (), 300u);
    const std::pair<size_t, std::pair<int, int>> expected[]
        = { { 0, { 0x00, 0x80 } },   { 1, { 0x01, 0x81 } },   { 127, { 0x7F, 0xFF } }, { 128, { 0x80, 0x00 } },
            { 255, { 0xFF, 0x7F } }, { 256, { 0x00, 0x80 } }, { 299, { 0x2B, 0xAB } } };
    for (const auto& e : expected)
    {
        EXPECT_EQ (rows[e.first][2], e.second.first) << "row " << e.first;
        EXPECT_EQ (rows[e.first][3], e.second.second) << "row " << e.first;
    }
}

TEST_F (FirmwareSequence, AnEmptyDataRecordNeitherWidensTheEraseNorBecomesARow)
{
    // Two rows, then a data record without data bytes far above them.
    auto rack = vrack::addRack ({ UnitType::Tosk });
    // ":00200000E0" has a length of zero at address 0x2000, so it adds no byte either to the erase
    // or to a row.
    const auto text
        = join ({ hextest::dataRecord (0x1100, hextest::pattern (1)),
                  hextest::dataRecord (0x1110, hextest::pattern (2)), ":00200000E0", hextest::endRecord () });
    const auto flashBefore = rack.flash ();
    ASSERT_EQ (run (folder.write ("down_Tosk_3.hex", text)), Outcome::updated);

    std::vector<std::vector<std::uint8_t>> erases, rows;
    for (const auto& p : rack.receivedBytes ())
    {
        // Erases are 0x0B reports with byte 4 not 0xFF. Byte 5 is the block count, and bytes 7 and
        // 8 carry the start address low byte first: 0x00, 0x11 for 0x1100.
        if (p.size () > 8 && p[1] == 0x0B && p[4] != 0xFF)
            erases.push_back (p);
        if (p.size () > 4 && p[1] == 0x0C)
            rows.push_back (p);
    }
    ASSERT_EQ (erases.size (), 1u);
    EXPECT_EQ (erases[0][5], 1) << "one 64-byte block";
    EXPECT_EQ (erases[0][7], 0x00);
    EXPECT_EQ (erases[0][8], 0x11);
    EXPECT_EQ (rows.size (), 2u);
    EXPECT_EQ (rack.firmware ().rowsWritten, 2);
    const auto flash = rack.flash ();
    EXPECT_EQ (flash, expectedFlash (text));
    // One 64-byte block from 0x1100 ends at 0x113F. Every byte from there up to just past the
    // empty record's 0x2000 must be untouched, which proves the empty record did not widen the
    // erase.
    for (int a = 0x1140; a < 0x2040; ++a)
        ASSERT_EQ (flash[(size_t)a], flashBefore[(size_t)a]) << "erased at " << a << ", which the file never writes";
}

// With a 7000 ms delay against the 4 s bar, the update finds the rack only by looking again after
// the bar.
TEST_F (FirmwareSequence, SlowRackIsLookedForUntilItComesBackInUpdateMode)
{
    // The rack takes longer to restart than the 4 s bar lasts: one look
    // after the bar would not find it.
    vrack::Options o;
    o.updateModeDelayMs = 7000;
    vrack::setOptions (o);
    auto rack = vrack::addRack ({ UnitType::Drov });
    prompter.chosen = folder.write ("down_Drov_5.hex", join (program (10)));
    firmware::FirmwareUpdate update (transport, prompter, owner, folder.root, time.virtualClock ());
    EXPECT_EQ (update.handleFirmwareUpdate (), Outcome::updated);
    EXPECT_EQ (rack.firmware ().rowsWritten, 10);
    EXPECT_EQ (rack.firmware ().finishes, 1);
}

// ---- Names, refusals and the user's answers: nothing reaches the rack -----------------

struct AskCase
{
    const char* name;
    UnitType type;
    const char* file; // relative to the scratch folder
    std::string content; // empty: a sound program
    std::map<std::string, bool> answers;
    std::vector<std::string> dialogs; // "kind|title|text1|text2", the chooser left out
    // Pictures seen in these cases: Zund 1, Drov 2, Mavn 3, Tosk 4, Pilo 5; -1 when no unit
    // question is asked.
    int unitPicture; // the unit question's picture, -1 when not asked
};

// Names the case in test listings.
inline void PrintTo (const AskCase& c, std::ostream* os) { *os << c.name; }

class FirmwareSequenceAsk : public FirmwareSequence, public ::testing::WithParamInterface<AskCase>
{
};

// Every ending here is neither updated nor failed. Chooser entries are dropped before comparing,
// and the picture is taken from the last unit question shown.
TEST_P (FirmwareSequenceAsk, DialogsInOrderAndNoPacket)
{
    const auto& c = GetParam ();
    auto rack = vrack::addRack ({ c.type });
    const auto file = folder.write (c.file, c.content.empty () ? join (program (8)) : c.content);
    prompter.answers = c.answers;

    const auto outcome = run (file);
    EXPECT_NE (outcome, Outcome::updated);
    EXPECT_NE (outcome, Outcome::failed);

    auto dialogs = prompter.dialogs ();
    dialogs.erase (std::remove_if (dialogs.begin (), dialogs.end (),
                                   [] (const std::string& d) { return d.rfind ("chooser|", 0) == 0; }),
                   dialogs.end ());
    EXPECT_EQ (dialogs, c.dialogs);
    int picture = -1;
    for (const auto& s : prompter.shown)
        if (s.kind == "unit")
            picture = s.unitType;
    EXPECT_EQ (picture, c.unitPicture);
    EXPECT_TRUE (rack.receivedBytes ().empty ()) << "no packet before every check has passed";
    EXPECT_EQ (rack.flash (), vrack::factoryFlash ());
    EXPECT_EQ (owner.racksForgotten, 0);
    // The rack was never reached, so it is rescanned at once rather than waiting for the user.
    EXPECT_EQ (owner.racksRescanned, 1) << "an untouched rack comes back at once";
    EXPECT_FALSE (slotOpenAfterwards);
}

namespace
{
// Expected dialog entries use the prompter's "kind|title|text1|text2" form; a message with no
// detail keeps a trailing "|".
const std::string introQ = "question|Firmware Update|" + intro
    + "|Only connect one Vorl outboard rack to your computer and click OK to select the firmware .hex file, the file "
      "name will start with 'down' and include the rack name eg 'down_Zund_7.hex' for the Zund rack.";
const std::string brickQ = "question|Firmware Update|" + brick
    + "|ARE YOU ABSOLUTELY SURE YOU HAVE SELECTED THE CORRECT FIRMWARE AND WANT TO REFLASH THE "
      "ATTACHED RACK?";
const std::string cancelledM = "message|Firmware Update|" + cancelled + "|";
// The piece is passed as the expected text gives it, "AN Zund" or "A Drov", and is not worked out
// here.
std::string unitQ (const std::string& unit, const std::string& version, const std::string& piece)
{
    return "unit|Firmware Update|" + unitQuestion (unit, version) + "|IS THE ATTACHED RACK " + piece + "?";
}
const std::string badChecksumFile = join ({ hextest::dataRecord (0x1100, hextest::pattern (1)),
                                            ":10111000" + std::string (32, '0') + "00", hextest::endRecord () });
} // namespace

// Refusals by name come before the unit question. Refusals of the content come after the brick
// question, because the file is read only once every question is answered. "12b" shows only its
// first character, "1", and folder names are ignored.
INSTANTIATE_TEST_SUITE_P (
    Names, FirmwareSequenceAsk,
    ::testing::Values (
        AskCase { "ZundVersionSevenAnsweredNo",
                  UnitType::Zund,
                  "down_Zund_7.hex",
                  {},
                  { { unitQuestion ("Zund", "7"), false } },
                  { introQ, unitQ ("Zund", "7", "AN Zund"), cancelledM },
                  1 },
        AskCase { "DrovWithoutVersion",
                  UnitType::Drov,
                  "down_Drov.hex",
                  {},
                  { { unitQuestion ("Drov", ""), false } },
                  { introQ, unitQ ("Drov", "", "A Drov"), cancelledM },
                  2 },
        AskCase { "LongVersionShowsItsFirstCharacter",
                  UnitType::Mavn,
                  "down_Mavn_12b.hex",
                  {},
                  { { brick, false } },
                  { introQ, unitQ ("Mavn", "1", "AN Mavn"), brickQ, cancelledM },
                  3 },
        AskCase { "FolderNamesIgnoredForUnitAndVersion",
                  UnitType::Tosk,
                  "down_Zund_9/x_y/down_Tosk_3.hex",
                  {},
                  { { unitQuestion ("Tosk", "3"), false } },
                  { introQ, unitQ ("Tosk", "3", "AN Tosk"), cancelledM },
                  4 },
        AskCase { "FolderNameDoesNotMakeADownFile",
                  UnitType::Tosk,
                  "down_Tosk_3/update.hex",
                  {},
                  {},
                  { introQ,
                    "message|Firmware Update|Unexpected Filename|The Filename Should Be In The Format "
                    "down_xxxx_x.hex",
                    cancelledM },
                  -1 },
        AskCase { "CapitalExtensionRefused",
                  UnitType::Pilo,
                  "down_Pilo_3.HEX",
                  {},
                  {},
                  { introQ, "message|Firmware Update|" + notFirmware + "|" },
                  -1 },
        AskCase { "NoUnitMarkerRefused",
                  UnitType::Pilo,
                  "down_Rack_3.hex",
                  {},
                  {},
                  { introQ, "message|Firmware Update|Rack Type Not Part Of File Name, Firmware Cancelled|" },
                  -1 },
        AskCase { "WrongUnitRefusedBeforeTheQuestion",
                  UnitType::Tosk,
                  "down_Zund_7.hex",
                  {},
                  {},
                  { introQ, "message|Firmware Update|Firmware file is for a Zund, the attached rack is a Tosk|" },
                  -1 },
        AskCase { "BadChecksumRefusesTheFile",
                  UnitType::Tosk,
                  "down_Tosk_3.hex",
                  badChecksumFile,
                  {},
                  { introQ, unitQ ("Tosk", "3", "AN Tosk"), brickQ,
                    "message|Firmware Update|" + notFirmware + "|Line 2: the checksum does not match the record" },
                  4 },
        AskCase { "EraseRunningPastTheFlashRefused",
                  UnitType::Zund,
                  "down_Zund_7.hex",
                  join ({ hextest::dataRecord (0xFFF0, hextest::pattern (1)), hextest::endRecord () }),
                  {},
                  { introQ, unitQ ("Zund", "7", "AN Zund"), brickQ,
                    "message|Firmware Update|" + notFirmware
                        + "|Line 1: the erase for this record would run past the end of the flash" },
                  1 },
        AskCase { "AddressWrittenTwiceRefused",
                  UnitType::Pilo,
                  "down_Pilo_2.hex",
                  join ({ hextest::dataRecord (0x1100, hextest::pattern (1)),
                          hextest::dataRecord (0x1100, hextest::pattern (2)), hextest::endRecord () }),
                  {},
                  { introQ, unitQ ("Pilo", "2", "AN Pilo"), brickQ,
                    "message|Firmware Update|" + notFirmware
                        + "|Line 2: the record writes an address that an earlier record already writes" },
                  5 },
        AskCase { "EmptyFileErasesNothing",
                  UnitType::Tosk,
                  "down_Tosk_3.hex",
                  "\n",
                  {},
                  { introQ, unitQ ("Tosk", "3", "AN Tosk"), brickQ,
                    "message|Firmware Update|" + notFirmware + "|The file holds no firmware for the rack" },
                  4 }),
    [] (const auto& info) { return std::string (info.param.name); });

// A pipe or a link to an endless device under a firmware file's name: the
// update goes through its questions, then says why the file is refused, and
// the rack receives nothing.
struct PlacedFileCase
{
    // `place` creates whatever the case needs at the firmware file's path, instead of writing a
    // hex file there.
    const char* name;
    std::function<void (const juce::File& at)> place;
    std::string reason;
};

// Names the case in test listings.
inline void PrintTo (const PlacedFileCase& c, std::ostream* os) { *os << c.name; }

class FirmwareSequencePlacedFile : public FirmwareSequence, public ::testing::WithParamInterface<PlacedFileCase>
{
};

// Each placed file must be refused with its own reason, after the questions, and the rack must
// receive nothing.
TEST_P (FirmwareSequencePlacedFile, RefusedWithItsReasonAndNoPacket)
{
    const auto& c = GetParam ();
    auto rack = vrack::addRack ({ UnitType::Tosk });
    const auto file = folder.root.getChildFile ("down_Tosk_3.hex");
    c.place (file);

    EXPECT_EQ (run (file), Outcome::refused);
    const auto dialogs = prompter.dialogs ();
    ASSERT_FALSE (dialogs.empty ());
    EXPECT_EQ (dialogs.back (), "message|Firmware Update|" + notFirmware + "|" + c.reason);
    EXPECT_TRUE (rack.receivedBytes ().empty ());
    EXPECT_EQ (rack.flash (), vrack::factoryFlash ());
}

INSTANTIATE_TEST_SUITE_P (
    Files, FirmwareSequencePlacedFile,
    ::testing::Values (PlacedFileCase { "PipeWithoutAWriter",
                                        [] (const juce::File& at)
                                        { ASSERT_EQ (::mkfifo (at.getFullPathName ().toRawUTF8 (), 0600), 0); },
                                        "The file is not a regular file (a folder, a pipe or a device)" },
                       PlacedFileCase { "LinkToDevZero",
                                        [] (const juce::File& at)
                                        { ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (at, false)); },
                                        "The file is not a regular file (a folder, a pipe or a device)" },
                       PlacedFileCase { "LargerThanAnyFirmwareFile",
                                        [] (const juce::File& at)
                                        {
                                            ASSERT_TRUE (at.create ());
                                            // The empty file is extended to 64 << 20 bytes, 64
                                            // MiB, far beyond the 1024 KiB limit the reason
                                            // states.
                                            ASSERT_EQ (::truncate (at.getFullPathName ().toRawUTF8 (), 64 << 20), 0);
                                        },
                                        "The file is larger than any firmware file (1024 KiB at most)" }),
    [] (const auto& info) { return std::string (info.param.name); });

// Cancel at the intro stops only the owner's timers. The readers, the rack list and the rack are
// left alone, and the rack is never opened.
TEST_F (FirmwareSequence, CancelAtTheFirstQuestionChangesNothing)
{
    auto rack = vrack::addRack ({ UnitType::Tosk });
    prompter.answers[intro] = false;
    EXPECT_EQ (run (folder.write ("down_Tosk_3.hex", join (program (4)))), Outcome::notStarted);
    EXPECT_EQ (prompter.texts (), (std::vector<std::string> { intro }));
    EXPECT_EQ (owner.timersStopped, 1);
    EXPECT_EQ (owner.readersStopped, 0);
    EXPECT_EQ (owner.racksForgotten, 0);
    EXPECT_EQ (owner.racksRescanned, 0);
    EXPECT_FALSE (rack.open ());
}

// Running with a default file makes the chooser return nothing, which ends the update as
// cancelled. The chooser's own entry is still recorded as the second window shown.
TEST_F (FirmwareSequence, ChooserStartsInTheSupportFolderForHexFiles)
{
    vrack::addRack ({ UnitType::Tosk });
    EXPECT_EQ (run ({}), Outcome::cancelled);
    ASSERT_GE (prompter.shown.size (), 2u);
    const auto& chooser = prompter.shown[1];
    EXPECT_EQ (chooser.kind, "chooser");
    EXPECT_EQ (chooser.title, "Select The .hex Firmware File For Your Unit");
    // The chooser entry carries its start folder in text1 and its file pattern in text2.
    EXPECT_EQ (chooser.text1, folder.root.getFullPathName ().toStdString ());
    EXPECT_EQ (chooser.text2, "*.hex");
    EXPECT_EQ (prompter.texts ().back (), cancelled);
}

// The number of racks at the start, and whether the user fixes it when asked or cancels.
struct CountCase
{
    const char* name;
    int racks;
    bool tryAgain; // OK after fixing the racks, or Cancel
    const char* question;
    const char* detail;
};

// Names the case in test listings.
inline void PrintTo (const CountCase& c, std::ostream* os) { *os << c.name; }

class FirmwareSequenceRackCount : public FirmwareSequence, public ::testing::WithParamInterface<CountCase>
{
};

// A keyboard-like device is added so that only racks are counted. When the question is asked and
// tryAgain is set, onQuestion plugs a rack in, or unplugs the last one, before the answer is
// given.
TEST_P (FirmwareSequenceRackCount, AsksUntilExactlyOneRack)
{
    const auto& c = GetParam ();
    vrack::addDevice ({}); // a keyboard is not a rack
    std::vector<vrack::Rack> racks;
    for (int i = 0; i < c.racks; ++i)
        racks.push_back (vrack::addRack ({ UnitType::Tosk }));
    // Asked, the user plugs a rack in or takes the second one out.
    prompter.answers[c.question] = c.tryAgain;
    prompter.onQuestion = [&] (const std::string& text)
    {
        if (text != c.question || !c.tryAgain)
            return;
        if (racks.empty ())
            racks.push_back (vrack::addRack ({ UnitType::Tosk }));
        else
            racks.back ().unplug ();
    };

    EXPECT_EQ (run ({}), Outcome::cancelled);
    std::vector<std::string> expected { introQ,
                                        std::string ("question|Firmware Update|") + c.question + "|" + c.detail };
    // After fixing, the chooser opens and returns nothing, so "Update Cancelled" follows. The
    // extra count on the line below is that chooser entry.
    if (c.tryAgain)
        expected.push_back (cancelledM); // the chooser was cancelled: exactly one rack was found
    EXPECT_EQ (prompter.dialogs ().size (), expected.size () + (c.tryAgain ? 1 : 0));
    auto dialogs = prompter.dialogs ();
    dialogs.erase (std::remove_if (dialogs.begin (), dialogs.end (),
                                   [] (const std::string& d) { return d.rfind ("chooser|", 0) == 0; }),
                   dialogs.end ());
    EXPECT_EQ (dialogs, expected);
    for (auto& r : racks)
        EXPECT_TRUE (r.receivedBytes ().empty ());
    // No rack was opened, so the list is kept and the racks are rescanned once.
    EXPECT_EQ (owner.racksForgotten, 0);
    EXPECT_EQ (owner.racksRescanned, 1);
}

INSTANTIATE_TEST_SUITE_P (Racks, FirmwareSequenceRackCount,
                          ::testing::Values (CountCase { "NoRackThenPluggedIn", 0, true, "No racks founds",
                                                         "Connect a rack for firmware update" },
                                             CountCase { "NoRackCancelled", 0, false, "No racks founds",
                                                         "Connect a rack for firmware update" },
                                             CountCase { "TwoRacksThenOneTakenOut", 2, true, "Multiple racks found",
                                                         "Only connect one unit for firmware update" },
                                             CountCase { "TwoRacksCancelled", 2, false, "Multiple racks found",
                                                         "Only connect one unit for firmware update" }),
                          [] (const auto& info) { return std::string (info.param.name); });

// ---- Transport faults the racks cannot show: the real slot behind a filter ---------------

namespace
{

// Report byte 1 is the command. A request is 0x0B with byte 4 equal to 0xFF, an erase is 0x0B with
// byte 3 equal to 0x80, and a finish is 0x0E.
bool isRequest (const std::uint8_t* p) { return p[1] == 0x0B && p[4] == 0xFF; }
bool isErase (const std::uint8_t* p) { return p[1] == 0x0B && p[3] == 0x80; }
bool isFinish (const std::uint8_t* p) { return p[1] == 0x0E; }

// Passes everything to the default slot, except that it refuses the first
// `failures` writes (all of them for -1) that `failWhen` picks, and can leave
// one stale report waiting once the erase has been acknowledged.
class FilteredTransport final : public firmware::Transport
{
public:
    std::function<bool (const std::uint8_t*)> failWhen;
    int failures = -1;
    bool staleAfterErase = false;
    // With 3, every read after the third row has gone out fails, so the rack has the rows but no
    // reply ever arrives.
    int readsFailAfterRows = -1; // >= 0: reads give -1 once this many rows went out
    // Each write failWhen picks is counted, refused or not. With failures = 6 the picks are 6
    // refused and a seventh that passes: 7.
    int picked = 0; // writes failWhen picked, refused or not

    juce::Array<hid::DeviceInfo> enumerate () override { return real.enumerate (); }
    bool open (const hid::DeviceInfo& d) override { return real.open (d); }
    bool isOpen () override { return real.isOpen (); }
    void close () override { real.close (); }

    // A refused write returns the error text without reaching the rack, and it counts toward
    // neither eraseSent nor rowsSent. Only writes that pass are forwarded.
    juce::String write (const std::uint8_t* data, int length) override
    {
        if (failWhen && failWhen (data))
        {
            ++picked;
            if (failures < 0 || picked <= failures)
                return hid::unknownErrorText;
        }
        eraseSent = eraseSent || isErase (data);
        rowsSent += data[1] == 0x0C ? 1 : 0;
        return real.write (data, length);
    }

    int read (std::uint8_t* data, int length, int timeoutMs, juce::String& error) override
    {
        // A waiting stale report is returned as a full-length, error-free report of 0xEE bytes, in
        // place of the reply the update is waiting for.
        if (staleReady)
        {
            staleReady = false;
            std::fill (data, data + length, (std::uint8_t)0xEE);
            error = {};
            return length;
        }
        // Once enough rows have gone out, every read fails with -1 and the error text, without
        // asking the real slot.
        if (readsFailAfterRows >= 0 && rowsSent >= readsFailAfterRows)
        {
            error = hid::unknownErrorText;
            return -1;
        }
        const int n = real.read (data, length, timeoutMs, error);
        // Armed only once: the first successful read after the erase went out, the erase
        // acknowledgement, makes the next read return the stale report.
        if (n > 0 && eraseSent && staleAfterErase)
        {
            staleAfterErase = false;
            staleReady = true;
        }
        return n;
    }

private:
    firmware::HidTransport real;
    bool eraseSent = false;
    bool staleReady = false;
    int rowsSent = 0;
};

} // namespace

struct TransportCase
{
    const char* name;
    std::function<bool (const std::uint8_t*)> failWhen;
    int failures;
    bool stale;
    int readsFailAfterRows;
    // The rack's own fault: it acknowledges this many rows, then stops. -1 means every row is
    // acknowledged.
    int ackRows; // the rack acknowledges this many rows, -1 all
    Outcome outcome;
    std::string lastWarning; // "" when the update went through
    int picked; // writes the filter picked
    int requests, erases, rowPackets, finishes;
};

inline void PrintTo (const TransportCase& c, std::ostream* os) { *os << c.name; }

class FirmwareSequenceTransport : public FirmwareSequence, public ::testing::WithParamInterface<TransportCase>
{
};

// A 6-row program on one Tosk, behind the filter. Each case's outcome, warning, pick count and
// packet counts are checked.
TEST_P (FirmwareSequenceTransport, FailuresEndTheUpdateAndNothingPassesForAReply)
{
    const auto& c = GetParam ();
    auto rack = vrack::addRack ({ UnitType::Tosk });
    vrack::Faults faults;
    faults.ackRowsThenStop = c.ackRows;
    rack.setFaults (faults);
    FilteredTransport filtered;
    filtered.failWhen = c.failWhen;
    filtered.failures = c.failures;
    filtered.staleAfterErase = c.stale;
    filtered.readsFailAfterRows = c.readsFailAfterRows;
    prompter.chosen = folder.write ("down_Tosk_3.hex", join (program (6)));

    firmware::FirmwareUpdate update (filtered, prompter, owner, folder.root, time.virtualClock ());
    EXPECT_EQ (update.handleFirmwareUpdate (), c.outcome);

    const auto texts = prompter.texts ();
    if (c.lastWarning.empty ())
    {
        EXPECT_EQ (texts.back (), done);
        EXPECT_EQ (std::count (texts.begin (), texts.end (), rowsFailed), 0);
    }
    else
    {
        EXPECT_NE (std::find (texts.begin (), texts.end (), c.lastWarning), texts.end ()) << c.lastWarning;
    }
    EXPECT_EQ (filtered.picked, c.picked);
    int requests = 0, erases = 0;
    for (const auto& p : rack.receivedBytes ())
    {
        requests += isRequest (p.data ()) ? 1 : 0;
        erases += isErase (p.data ()) ? 1 : 0;
    }
    const auto received = commands (rack);
    EXPECT_EQ (requests, c.requests);
    EXPECT_EQ (erases, c.erases);
    EXPECT_EQ (countOf (received, 0x0C), c.rowPackets);
    EXPECT_EQ (countOf (received, 0x0E), c.finishes);
    EXPECT_FALSE (hid::connectionStatus ());
}

// The finish is picked six times and refused each time, and the request six times with none
// reaching the rack. With six erases refused the seventh passes and the update succeeds. With
// every erase refused there are 12 picks and only the request arrives.
INSTANTIATE_TEST_SUITE_P (
    Faults, FirmwareSequenceTransport,
    ::testing::Values (TransportCase { "FailedReadIsNotARowAcknowledgement", nullptr, 0, false, 3, -1, Outcome::failed,
                                       rowsFailed, 0, 1, 1, 3, 0 },
                       TransportCase { "StaleReportIsNotARowAcknowledgement", nullptr, 0, true, -1, 2, Outcome::failed,
                                       rowsFailed, 0, 1, 1, 3, 0 },
                       TransportCase { "FinishThatCannotBeSentIsAFailure", isFinish, -1, false, -1, -1, Outcome::failed,
                                       rowsFailed, 6, 1, 1, 6, 0 },
                       TransportCase { "RequestThatCannotBeSent", isRequest, -1, false, -1, -1, Outcome::failed,
                                       "Unit Didn't Respond To DFU Request, Power Cycle And Retry", 6, 0, 0, 0, 0 },
                       TransportCase { "EraseSentAgainAfterReconnecting", isErase, 6, false, -1, -1, Outcome::updated,
                                       "", 7, 1, 1, 6, 1 },
                       TransportCase { "EraseThatCannotBeSent", isErase, -1, false, -1, -1, Outcome::failed,
                                       "Unit Didn't Respond To Erase Requests, Power Cycle And Retry", 12, 1, 0, 0,
                                       0 }),
    [] (const auto& info) { return std::string (info.param.name); });
