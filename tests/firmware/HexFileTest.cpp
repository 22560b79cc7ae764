// The firmware file reader: what it keeps of a sound file, the erase it asks
// for, and every file it refuses before a packet is sent.

#include "firmware/Hexfile.h"

#include "HexTestSupport.h"
#include "firmware/FirmwarePackets.h"

#include <functional>
#include <gtest/gtest.h>
#include <juce_core/juce_core.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace hextest;
using Problem = CHexFileManip::Problem;

namespace
{

// Parses the given text as if it were a file named "test.hex", so most tests build their input
// from record helpers and never touch the disk.
CHexFileManip read (const std::string& text)
{
    std::istringstream in (text);
    return CHexFileManip (in, "test.hex");
}

// Returns each kept row's address in the order the reader stored it, so a comparison checks both
// which rows survived and their order.
std::vector<int> addressesOf (const CHexFileManip& hex)
{
    std::vector<int> a;
    for (const auto& l : hex.lines)
        a.push_back (l.address);
    return a;
}

} // namespace

// ---- Erase size --------------------------------------------------------------

struct BlockCase
{
    const char* name;
    // Start address of the lowest row.
    int lowest;
    // Start address of the highest row; when it equals lowest, the file holds a single row.
    int highest;
    int blocks; // -1: refused as too large for one erase
};

// Names the case in test listings.
inline void PrintTo (const BlockCase& c, std::ostream* os) { *os << c.name; }

// Empty fixture; it exists only so the block cases can run as one parameterised test.
class HexBlockCount : public ::testing::TestWithParam<BlockCase>
{
};

TEST_P (HexBlockCount, EraseCoversTheRowsOrTheFileIsRefused)
{
    const auto& c = GetParam ();
    // One row when both ends are the same address: two would write it twice.
    const auto hex
        = read (c.highest == c.lowest
                    ? join ({ dataRecord (c.lowest, pattern (2)), endRecord () })
                    : join ({ dataRecord (c.highest, pattern (1)), dataRecord (c.lowest, pattern (2)), endRecord () }));
    // A negative expected count means the reader must refuse the file rather than report a count.
    if (c.blocks < 0)
    {
        EXPECT_FALSE (hex.isUsable ());
        EXPECT_EQ (hex.problem, Problem::tooManyBlocks);
        // The refusal must also drop the rows it had already parsed, so nothing half-read can be
        // flashed.
        EXPECT_TRUE (hex.lines.empty ()) << "a refused file offers no rows";
        return;
    }
    ASSERT_TRUE (hex.isUsable ()) << hex.problemText ();
    // The expected counts grow by one for every 64 bytes of span. From 0x1100, a highest row at
    // 0x5070 gives 255; at 0x50B0, 64 bytes higher, it would give 256 and is refused.
    EXPECT_EQ (hex.blockCount (), c.blocks);
    // Builds the erase packet from a zeroed packet, so every byte the reader does not set is
    // expected to stay 0.
    firmware::Packet erase {};
    hex.startPacket (erase.data ());
    // Byte 1 is 0x0B and byte 3 is 0x80. Byte 5 holds the block count in a single byte, which is
    // why 255 is the largest accepted count. Bytes 7 and 8 hold the lowest address low byte first,
    // so 0x1100 becomes 0x00 then 0x11.
    const firmware::Packet expected {
        0, 0x0B, 0, 0x80, 0, (std::uint8_t)c.blocks, 0, (std::uint8_t) (c.lowest & 0xFF), (std::uint8_t) (c.lowest >> 8)
    };
    EXPECT_EQ (erase, expected);
}

// Each case's name becomes its test suffix. LastBlockOfTheFlash shows that a row at 0xFFC0 is
// accepted, while a row at 0xFFF0 is refused further down as erasePastFlash.
INSTANTIATE_TEST_SUITE_P (Sizes, HexBlockCount,
                          ::testing::Values (BlockCase { "OneBlock", 0x1100, 0x1100, 1 },
                                             BlockCase { "SixtyOneBlocks", 0x1100, 0x1FF0, 61 },
                                             BlockCase { "TwoHundredFiftyFiveBlocks", 0x1100, 0x5070, 255 },
                                             BlockCase { "LastBlockOfTheFlash", 0xFFC0, 0xFFC0, 1 },
                                             BlockCase { "TwoHundredFiftySixRefused", 0x1100, 0x50B0, -1 },
                                             BlockCase { "TwoHundredFiftySevenRefused", 0x1100, 0x50F0, -1 },
                                             BlockCase { "FourHundredFortyFiveRefused", 0x1100, 0x7FF0, -1 }),
                          [] (const auto& info) { return std::string (info.param.name); });

// ---- What a sound file keeps ---------------------------------------------------

TEST (HexFile, KeepsRowsInFileOrderWithTheirFields)
{
    // Rows are deliberately out of address order, to show that the reader keeps them as read and
    // does not sort them.
    const auto row = pattern (5);
    const auto hex = read (join ({ dataRecord (0x1200, pattern (1)), dataRecord (0x1100, row),
                                   dataRecord (0x1180, { 0xDE, 0xAD, 0xBE }), endRecord () }));
    ASSERT_TRUE (hex.isUsable ()) << hex.problemText ();
    // Order is file order: 0x1200, then 0x1100, then 0x1180.
    EXPECT_EQ (addressesOf (hex), (std::vector<int> { 0x1200, 0x1100, 0x1180 }));
    EXPECT_EQ (hex.minAddress, 0x1100);
    // maxAddress is the highest row's start, 0x1200, not the end of its data.
    EXPECT_EQ (hex.maxAddress, 0x1200);
    // The send position starts at the first row.
    EXPECT_EQ (hex.lineIndex, 0);

    const auto& second = hex.lines[1];
    // A full row reports 16 both as its record count and as its number of data bytes.
    EXPECT_EQ (second.count, 16);
    EXPECT_EQ (second.byteCount, 16);
    EXPECT_EQ (second.data, row);
    // The record's text is kept as read, so the checksum text can be taken from its last two
    // characters.
    EXPECT_EQ (second.line, dataRecord (0x1100, row));
    EXPECT_EQ (second.checksumText, second.line.substr (second.line.size () - 2));
    // A three-byte record keeps only its three bytes; nothing is padded.
    EXPECT_EQ (hex.lines[2].data, (Bytes { 0xDE, 0xAD, 0xBE }));
}

TEST (HexFile, LineFeedAndCarriageReturnLineFeedFilesReadAlike)
{
    // The same twenty records are joined with each line ending in turn, so only the separator
    // differs between the two reads.
    const auto lines = program (20);
    const auto lf = read (join (lines, "\n"));
    const auto crlf = read (join (lines, "\r\n"));
    ASSERT_TRUE (lf.isUsable ());
    ASSERT_TRUE (crlf.isUsable ()) << crlf.problemText ();
    // A stray carriage return must not add, lose or corrupt a row, so counts, addresses, data and
    // extremes must all match.
    ASSERT_EQ (lf.lines.size (), crlf.lines.size ());
    for (size_t i = 0; i < lf.lines.size (); ++i)
    {
        EXPECT_EQ (lf.lines[i].address, crlf.lines[i].address);
        EXPECT_EQ (lf.lines[i].data, crlf.lines[i].data);
    }
    EXPECT_EQ (lf.minAddress, crlf.minAddress);
    EXPECT_EQ (lf.maxAddress, crlf.maxAddress);
}

// Records a real file holds that the rack is not given.
struct KeptCase
{
    const char* name;
    std::vector<std::string> lines;
    // Start addresses expected to survive filtering, in file order. When blocks is checked, the
    // first one must also be the lowest.
    std::vector<int> keptAddresses;
    int blocks = 0; // the erase asked for; 0: not looked at
};

// Names the case in test listings.
inline void PrintTo (const KeptCase& c, std::ostream* os) { *os << c.name; }

// Empty fixture; it carries the KeptCase parameter.
class HexKept : public ::testing::TestWithParam<KeptCase>
{
};

TEST_P (HexKept, AcceptedButOnlyTheProgramIsFlashed)
{
    const auto& c = GetParam ();
    const auto hex = read (join (c.lines));
    ASSERT_TRUE (hex.isUsable ()) << hex.problemText ();
    EXPECT_EQ (addressesOf (hex), c.keptAddresses);
    // Only the empty-data-record cases set blocks. For them this checks that the ignored record
    // neither widened the erase nor moved minAddress.
    if (c.blocks > 0)
    {
        EXPECT_EQ (hex.blockCount (), c.blocks);
        EXPECT_EQ (hex.minAddress, c.keptAddresses.front ());
    }
}

// Rows below 0x1100 are dropped, even the one-byte row at 0x10FF. Rows under a nonzero extended
// linear (type 04) or segment (type 02) address are dropped until a zero one returns. Type 03 and
// 05 records are skipped, and nothing after the end record is read, not even garbage. Blank lines,
// trailing spaces, a leading UTF-8 byte order mark and lower-case hex digits are all tolerated.
INSTANTIATE_TEST_SUITE_P (
    Records, HexKept,
    ::testing::Values (
        KeptCase { "BootBlockRowsDropped",
                   { dataRecord (0x0000, pattern (1)), dataRecord (0x10F0, pattern (2)), dataRecord (0x10FF, { 1 }),
                     dataRecord (0x1100, pattern (3)), endRecord () },
                   { 0x1100 } },
        KeptCase { "ConfigurationSectionUnderExtendedAddress",
                   { extendedLinear (0), dataRecord (0x1100, pattern (1)), extendedLinear (0x0030),
                     dataRecord (0x1100, { 0x12, 0x34 }), dataRecord (0x2000, { 0x56 }), extendedLinear (0),
                     dataRecord (0x1110, pattern (2)), endRecord () },
                   { 0x1100, 0x1110 } },
        KeptCase { "EepromUnderExtendedSegmentAddress",
                   { dataRecord (0x1100, pattern (1)), record (0x02, 0, { 0xF0, 0x00 }), dataRecord (0x1200, { 7, 8 }),
                     record (0x02, 0, { 0, 0 }), dataRecord (0x1120, pattern (3)), endRecord () },
                   { 0x1100, 0x1120 } },
        KeptCase { "StartAddressRecords",
                   { record (0x03, 0, { 0, 0, 0x11, 0 }), dataRecord (0x1100, pattern (1)),
                     record (0x05, 0, { 0, 0, 0x11, 0 }), endRecord () },
                   { 0x1100 } },
        KeptCase { "NothingAfterTheEndRecord",
                   { dataRecord (0x1100, pattern (1)), endRecord (), dataRecord (0x1200, pattern (2)), "garbage" },
                   { 0x1100 } },
        KeptCase { "BlankLinesAndTrailingBlanks",
                   { "", dataRecord (0x1100, pattern (1)) + "  ", "   ", endRecord () },
                   { 0x1100 } },
        KeptCase { "ByteOrderMarkBeforeTheFirstRecord",
                   { "\xEF\xBB\xBF" + dataRecord (0x1100, pattern (1)), endRecord () },
                   { 0x1100 } },
        // A data record without data bytes writes nothing: it neither
        // widens the erase nor counts as a row.
        KeptCase { "EmptyDataRecordAboveTheRows",
                   { dataRecord (0x1100, pattern (1)), dataRecord (0x1110, pattern (2)), ":00200000E0", endRecord () },
                   { 0x1100, 0x1110 },
                   1 },
        KeptCase { "EmptyDataRecordNearTheEndOfTheFlash",
                   { dataRecord (0x1100, pattern (1)), dataRecord (0x1110, pattern (2)), ":00F0000010", endRecord () },
                   { 0x1100, 0x1110 },
                   1 },
        KeptCase { "EmptyDataRecordOnARow",
                   { dataRecord (0x1100, pattern (1)), dataRecord (0x1100, {}), endRecord () },
                   { 0x1100 },
                   1 },
        KeptCase { "LowerCaseDigits",
                   { juce::String (dataRecord (0x1100, pattern (9))).toLowerCase ().toStdString (), endRecord () },
                   { 0x1100 } }),
    [] (const auto& info) { return std::string (info.param.name); });

// ---- Refused files ------------------------------------------------------------

struct RefusedCase
{
    const char* name;
    std::vector<std::string> lines;
    // The reason the reader must report for the file.
    Problem problem;
    int line; // the record that refuses the file, 0 for the whole file
};

// Names the case in test listings.
inline void PrintTo (const RefusedCase& c, std::ostream* os) { *os << c.name; }

// Empty fixture; it carries the RefusedCase parameter.
class HexRefused : public ::testing::TestWithParam<RefusedCase>
{
};

TEST_P (HexRefused, WholeFileRefusedWithItsReason)
{
    const auto& c = GetParam ();
    const auto hex = read (join (c.lines));
    // Every fault refuses the whole file, even when earlier rows were sound.
    EXPECT_FALSE (hex.isUsable ());
    EXPECT_EQ (hex.problem, c.problem) << hex.problemText ();
    EXPECT_EQ (hex.problemLine, c.line);
    // Rows parsed before the faulty line, such as goodRow, must be discarded too.
    EXPECT_TRUE (hex.lines.empty ());
    EXPECT_FALSE (hex.problemText ().empty ());
    if (c.line > 0)
    {
        EXPECT_EQ (hex.problemText ().rfind ("Line " + std::to_string (c.line) + ":", 0), 0u) << hex.problemText ();
    }
}

namespace
{
// Overwrites the final character. The BadChecksum case picks '1' if the last digit is '0' and '0'
// otherwise, so the checksum always changes.
std::string withLastCharacter (std::string text, char c)
{
    text.back () = c;
    return text;
}
// Two adjacent full rows, covering 0x1100 to 0x110F and 0x1110 to 0x111F, that other cases corrupt
// or collide with.
const std::string goodRow = dataRecord (0x1100, pattern (1));
const std::string nextRow = dataRecord (0x1110, pattern (2));
} // namespace

INSTANTIATE_TEST_SUITE_P (
    Faults, HexRefused,
    ::testing::Values (
        RefusedCase { "BadChecksum",
                      { goodRow, withLastCharacter (nextRow, nextRow.back () == '0' ? '1' : '0'), endRecord () },
                      Problem::badChecksum,
                      2 },
        RefusedCase { "ShortLine",
                      { goodRow, nextRow.substr (0, nextRow.size () - 8), endRecord () },
                      Problem::countMismatch,
                      2 },
        RefusedCase { "CountSaysLess",
                      { goodRow, ":02110000AABBCC" + hex2 (-(2 + 0x11 + 0xAA + 0xBB + 0xCC)), endRecord () },
                      Problem::countMismatch,
                      2 },
        RefusedCase { "CountOverSixteen",
                      { goodRow, dataRecord (0x1120, pattern (3, 17)), endRecord () },
                      Problem::tooManyBytes,
                      2 },
        RefusedCase { "OddDigits", { goodRow, nextRow + "A", endRecord () }, Problem::badDigits, 2 },
        RefusedCase { "NotAHexDigit",
                      { goodRow, nextRow.substr (0, 12) + "G" + nextRow.substr (13), endRecord () },
                      Problem::badDigits,
                      2 },
        RefusedCase { "NoStartCode", { goodRow, nextRow.substr (1), endRecord () }, Problem::badStartCode, 2 },
        RefusedCase { "StrayText", { "Intel HEX", goodRow, endRecord () }, Problem::badStartCode, 1 },
        RefusedCase { "TooShortForARecord", { goodRow, ":0011", endRecord () }, Problem::shortRecord, 2 },
        RefusedCase {
            "UnknownRecordType", { goodRow, record (0x06, 0, { 1, 2 }), endRecord () }, Problem::badRecordType, 2 },
        RefusedCase { "ExtendedAddressOfWrongLength",
                      { record (0x04, 0, { 0 }), goodRow, endRecord () },
                      Problem::badRecordType,
                      1 },
        RefusedCase { "RowFarAboveTheOthers",
                      { goodRow, dataRecord (0xFFF0, pattern (4)), endRecord () },
                      Problem::tooManyBlocks,
                      0 },
        RefusedCase {
            "EraseRunsPastTheFlash", { dataRecord (0xFFF0, pattern (4)), endRecord () }, Problem::erasePastFlash, 1 },
        RefusedCase { "EraseFromTheLowestRowRunsPastTheFlash",
                      { dataRecord (0xFFD0, pattern (4)), dataRecord (0xFFC8, { 1, 2 }), endRecord () },
                      Problem::erasePastFlash,
                      1 },
        RefusedCase { "AddressWrittenTwice",
                      { goodRow, nextRow, dataRecord (0x1100, pattern (5)), endRecord () },
                      Problem::overlappingRecords,
                      3 },
        RefusedCase { "RecordsOverlap",
                      { goodRow, dataRecord (0x110F, { 0xAA, 0xBB }), endRecord () },
                      Problem::overlappingRecords,
                      2 },
        RefusedCase { "TruncatedWithoutEndRecord", { goodRow, nextRow }, Problem::noEndRecord, 0 },
        RefusedCase { "EmptyFile", {}, Problem::noRows, 0 },
        RefusedCase { "OnlyEmptyDataRecords",
                      { dataRecord (0x1100, {}), dataRecord (0x2000, {}), endRecord () },
                      Problem::noRows,
                      0 },
        RefusedCase { "OnlyBootBlockRows", { dataRecord (0x0800, pattern (1)), endRecord () }, Problem::noRows, 0 },
        RefusedCase { "LineLongerThanAnyRecord",
                      { goodRow, ":" + std::string (5000, '0'), endRecord () },
                      Problem::lineTooLong,
                      2 }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (HexFile, WrapPastTheAddressSpaceIsRefused)
{
    // A 16-byte row at 0xFFF8 would end at 0x10007, beyond 0xFFFF. That is reported as
    // pastAddressSpace, not as an erase problem.
    const auto hex = read (join ({ dataRecord (0xFFF8, pattern (4)), endRecord () }));
    EXPECT_EQ (hex.problem, Problem::pastAddressSpace);
    EXPECT_EQ (hex.problemLine, 1);
}

TEST (HexFile, MissingFileIsRefusedAsUnreadable)
{
    // Built from a path that is not expected to exist in the temporary folder.
    const CHexFileManip hex (juce::File::getSpecialLocation (juce::File::tempDirectory)
                                 .getChildFile ("orvane-no-such-firmware.hex")
                                 .getFullPathName ()
                                 .toStdString ());
    EXPECT_FALSE (hex.isUsable ());
    EXPECT_EQ (hex.problem, Problem::cannotOpen);
    EXPECT_TRUE (hex.lines.empty ());
    // With nothing read, the extremes stay at their starting values: the lowest at 0xFFFF and the
    // highest at 0.
    EXPECT_EQ (hex.minAddress, 0xFFFF);
    EXPECT_EQ (hex.maxAddress, 0);
}

TEST (HexFile, ReadsAFileFromDisk)
{
    const auto file = juce::File::createTempFile (".hex");
    // CRLF endings as a text editor might write them.
    ASSERT_TRUE (file.replaceWithText (join (program (3), "\r\n")));
    const CHexFileManip hex (file.getFullPathName ().toStdString ());
    // The file is deleted before any check, so the rows must already be held in the object once
    // construction returns.
    file.deleteFile ();
    ASSERT_TRUE (hex.isUsable ()) << hex.problemText ();
    EXPECT_EQ (addressesOf (hex), (std::vector<int> { 0x1100, 0x1110, 0x1120 }));
    // The reader records the path it was given.
    EXPECT_EQ (hex.filePath, file.getFullPathName ().toStdString ());
}

// ---- What is not a firmware file at all ------------------------------------------

// A name like a firmware file's on something that is not one: refused before
// it is opened for reading, so the message thread can neither wait for a
// pipe's writer nor read a device without end.
struct PlacedCase
{
    const char* name;
    // Creates the non-file, or the oversized file, at the path before the reader is built.
    std::function<void (const juce::File& at)> place;
    Problem problem;
};

// Names the case in test listings.
inline void PrintTo (const PlacedCase& c, std::ostream* os) { *os << c.name; }

// Each case gets a fresh folder, and TearDown deletes it with whatever the case placed there.
class HexPlaced : public ::testing::TestWithParam<PlacedCase>
{
protected:
    // An assertion failure here stops the test before the case runs.
    void SetUp () override { ASSERT_TRUE (folder.createDirectory ()); }
    void TearDown () override { folder.deleteRecursively (); }
    // createTempFile only supplies an unused name in the temporary folder; SetUp creates the
    // directory.
    juce::File folder = juce::File::createTempFile ("orvane-hex");
};

TEST_P (HexPlaced, RefusedWithItsReasonWithoutReading)
{
    const auto& c = GetParam ();
    // A name that looks like a real firmware file's, so only the file's kind or size can cause the
    // refusal.
    const auto file = folder.getChildFile ("down_Tosk_3.hex");
    c.place (file);
    const CHexFileManip hex (file.getFullPathName ().toStdString ());
    EXPECT_FALSE (hex.isUsable ());
    EXPECT_EQ (hex.problem, c.problem) << hex.problemText ();
    // fileOk must be false for every non-file as well as for a refused file.
    EXPECT_FALSE (hex.fileOk);
    EXPECT_TRUE (hex.lines.empty ());
    EXPECT_FALSE (hex.problemText ().empty ());
}

// Pipes, links to devices and folders are refused as notRegularFile. A dangling link is refused as
// cannotOpen instead, because there is nothing at its target to classify.
INSTANTIATE_TEST_SUITE_P (
    Files, HexPlaced,
    ::testing::Values (PlacedCase { "PipeWithoutAWriter",
                                    [] (const juce::File& at)
                                    { ASSERT_EQ (::mkfifo (at.getFullPathName ().toRawUTF8 (), 0600), 0); },
                                    Problem::notRegularFile },
                       PlacedCase { "LinkToAnEndlessDevice",
                                    [] (const juce::File& at)
                                    { ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (at, false)); },
                                    Problem::notRegularFile },
                       PlacedCase { "Folder", [] (const juce::File& at) { ASSERT_TRUE (at.createDirectory ()); },
                                    Problem::notRegularFile },
                       PlacedCase { "LargerThanAnyFirmwareFile",
                                    [] (const juce::File& at)
                                    {
                                        // Sparse: a sound start and a size past the limit.
                                        ASSERT_TRUE (at.replaceWithText (join (program (3))));
                                        // Extends the file with zero bytes to one byte past the
                                        // limit, while the records at its start stay sound.
                                        ASSERT_EQ (::truncate (at.getFullPathName ().toRawUTF8 (),
                                                               (off_t)CHexFileManip::maxFileBytes + 1),
                                                   0);
                                    },
                                    Problem::fileTooLarge },
                       PlacedCase { "LinkToAMissingFile",
                                    [] (const juce::File& at)
                                    { ASSERT_TRUE (at.getSiblingFile ("gone.hex").createSymbolicLink (at, false)); },
                                    Problem::cannotOpen }),
    [] (const auto& info) { return std::string (info.param.name); });

// Pairs with the LargerThanAnyFirmwareFile case: a file exactly maxFileBytes long is read, so the
// limit is inclusive.
TEST (HexFile, AFileOfTheLargestSizeIsRead)
{
    auto text = join (program (3));
    // Pads with newlines up to exactly the limit. The reader skips them as blank lines, so the
    // rows are unchanged.
    text += std::string (CHexFileManip::maxFileBytes - text.size (), '\n'); // blank lines are skipped
    const auto file = juce::File::createTempFile (".hex");
    // The text is written as raw bytes, so the size on disk is exactly the size computed above.
    ASSERT_TRUE (file.replaceWithData (text.data (), text.size ()));
    const CHexFileManip hex (file.getFullPathName ().toStdString ());
    file.deleteFile ();
    ASSERT_TRUE (hex.isUsable ()) << hex.problemText ();
    EXPECT_EQ (addressesOf (hex), (std::vector<int> { 0x1100, 0x1110, 0x1120 }));
}

// ---- Row packets ----------------------------------------------------------------

TEST (FirmwarePackets, RowCarriesCountersAddressDataAndSum)
{
    const auto hex = read (join ({ dataRecord (0x1234, { 0x80, 0x90, 0xA0 }), endRecord () }));
    ASSERT_TRUE (hex.isUsable ());
    // The two counter bytes are passed in as given; the packet copies them into bytes 2 and 3.
    const auto p = firmware::dfuWriteRow (hex.lines[0], 0x05, 0x85);
    firmware::Packet expected {};
    expected[1] = 0x0C;
    expected[2] = 0x05;
    expected[3] = 0x85;
    expected[5] = 3;
    // The address goes low byte first: 0x1234 becomes 0x34 at byte 7 and 0x12 at byte 8.
    expected[7] = 0x34;
    expected[8] = 0x12;
    // Data starts at byte 10, leaving bytes 10 to 25 for a full 16-byte row.
    expected[10] = 0x80;
    expected[11] = 0x90;
    expected[12] = 0xA0;
    // The sum byte is the low byte of the data sum: 0x80 + 0x90 + 0xA0 = 0x1B0, which stores 0xB0
    // at byte 26.
    expected[26] = (0x80 + 0x90 + 0xA0) & 0xFF;
    EXPECT_EQ (p, expected) << "bytes after a short row's data stay 0";
}

TEST (FirmwarePackets, RequestAndFinish)
{
    // The request uses command 0x0B, as the erase does, but with 0xFF in byte 4 and nothing else
    // set. Finish sets only command 0x0E.
    EXPECT_EQ (firmware::dfuRequest (), (firmware::Packet { 0, 0x0B, 0, 0, 0xFF }));
    EXPECT_EQ (firmware::dfuFinish (), (firmware::Packet { 0, 0x0E }));
}
