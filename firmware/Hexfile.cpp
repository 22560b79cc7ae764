/*
 * Reads an Intel HEX firmware file and keeps, as rows, the data records the rack flashes; the
 * first fault refuses the whole file and records its reason and line. The constructor reads the
 * bytes, or takes a stream, and calls parse. parse checks each record's digits, count and
 * checksum, skips records under a non-zero extended address or below firstFlashAddress, and marks
 * every written address to catch overlaps. minAddress and maxAddress then give blockCount and the
 * erase packet built by startPacket, and lineIndex walks the rows during the update.
 */
#include "firmware/Hexfile.h"

#include "files/RegularFile.h"
#include "firmware/FirmwarePackets.h"

#include <istream>
#include <sstream>

namespace
{

enum RecordType : std::uint8_t
{
    dataRecord = 0x00,
    endOfFileRecord = 0x01,
    extendedSegmentAddress = 0x02,
    startSegmentAddress = 0x03,
    extendedLinearAddress = 0x04,
    startLinearAddress = 0x05,
};

// Byte count each record type other than data must carry.
int fixedCount (std::uint8_t type)
{
    // Unknown types give -1, which no count equals, so any record type above 05 is refused.
    switch (type)
    {
        case endOfFileRecord:
            return 0;
        case extendedSegmentAddress:
        case extendedLinearAddress:
            return 2;
        case startSegmentAddress:
        case startLinearAddress:
            return 4;
        default:
            return -1;
    }
}

int hexValue (char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Line feed is left out because readLine has already split on it.
bool isBlank (char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Reads one line (line feed as separator) of at most `limit` characters.
// Returns false at the end of the input. A longer line sets `tooLong` and is
// read to its end, so the reading always comes to an end.
bool readLine (std::istream& in, std::string& line, std::size_t limit, bool& tooLong)
{
    line.clear ();
    tooLong = false;
    std::streambuf* buffer = in.rdbuf ();
    if (buffer == nullptr)
        return false;
    // A last line without a line feed still counts, but input that ends right after a line feed
    // gives no extra empty line.
    bool any = false;
    for (;;)
    {
        const int c = buffer->sbumpc ();
        if (c == std::char_traits<char>::eof ())
            return any;
        any = true;
        if (c == '\n')
            return true;
        // Characters past the limit are dropped but still consumed, so the next call starts on the
        // next line.
        if (line.size () < limit)
            line.push_back ((char)c);
        else
            tooLong = true;
    }
}

std::string twoHexDigits (std::uint8_t value)
{
    // For example, 0x3C gives "3C".
    static const char digits[] = "0123456789ABCDEF";
    return { digits[value >> 4], digits[value & 0x0F] };
}

} // namespace

CHexFileManip::CHexFileManip (std::string path)
    : filePath (std::move (path))
{
    // Not a stream on the path: opening a pipe for reading waits for a
    // writer, and a device such as /dev/zero never ends.
    std::vector<char> bytes;
    // Every read problem other than notRegular and tooLarge, cannotRead included, becomes
    // cannotOpen. The line is 0 because no line was read.
    const auto read = orvane::files::readRegularFile (filePath.c_str (), maxFileBytes, bytes);
    if (!read)
    {
        refuse (read.problem == orvane::files::ReadProblem::notRegular     ? Problem::notRegularFile
                    : read.problem == orvane::files::ReadProblem::tooLarge ? Problem::fileTooLarge
                                                                           : Problem::cannotOpen,
                0);
        return;
    }
    // fileOk is set only once the bytes are in hand; parse may still refuse the content.
    fileOk = true;
    std::istringstream text (std::string (bytes.begin (), bytes.end ()));
    parse (text);
}

// Parses the given stream; path is only kept, never opened.
CHexFileManip::CHexFileManip (std::istream& text, std::string path)
    : filePath (std::move (path))
{
    fileOk = true;
    parse (text);
}

CHexFileManip::~CHexFileManip () = default;

// Clearing the lines and resetting the bounds leaves a refused file with no rows to send.
void CHexFileManip::refuse (Problem why, int lineNumber)
{
    problem = why;
    problemLine = lineNumber;
    lines.clear ();
    minAddress = 0xFFFF;
    maxAddress = 0;
}

void CHexFileManip::parse (std::istream& in)
{
    bool underExtendedAddress = false; // a non-zero 02 or 04 record is in force
    bool ended = false;
    bool anyRecord = false;
    int lineNumber = 0;
    std::string text;
    bool tooLong = false;
    std::vector<std::uint8_t> bytes;
    std::vector<bool> written ((std::size_t)flashBytes, false); // addresses a kept row writes
    int highestRowLine = 0; // the line of the row at maxAddress

    // Nothing after the end-of-file record is read.
    while (!ended && readLine (in, text, maxLineLength, tooLong))
    {
        ++lineNumber;
        if (tooLong)
            return refuse (Problem::lineTooLong, lineNumber);
        // Editors on some systems start a text file with a byte-order mark.
        if (lineNumber == 1 && text.compare (0, 3, "\xEF\xBB\xBF") == 0)
            text.erase (0, 3);

        // Trailing blanks and the carriage return of CRLF files are not part
        // of the record; a blank line holds none.
        std::size_t end = text.size ();
        while (end > 0 && isBlank (text[end - 1]))
            --end;
        if (end == 0)
            continue;

        anyRecord = true;
        if (text[0] != ':')
            return refuse (Problem::badStartCode, lineNumber);
        // After the colon the digits must come in pairs: ":00000001FF" has 10 digits, which make 5
        // bytes.
        if ((end - 1) % 2 != 0)
            return refuse (Problem::badDigits, lineNumber);
        bytes.clear ();
        for (std::size_t i = 1; i + 1 < end; i += 2)
        {
            const int high = hexValue (text[i]);
            const int low = hexValue (text[i + 1]);
            if (high < 0 || low < 0)
                return refuse (Problem::badDigits, lineNumber);
            bytes.push_back ((std::uint8_t) (high * 16 + low));
        }
        // Five bytes is the least a record holds: the count, two address bytes, the type and the
        // checksum.
        if (bytes.size () < 5)
            return refuse (Problem::shortRecord, lineNumber);

        const int count = bytes[0];
        if ((int)bytes.size () != count + 5)
            return refuse (Problem::countMismatch, lineNumber);
        // All bytes, the checksum included, must sum to 0 modulo 256. For ":00000001FF", 0x01 +
        // 0xFF = 0x100, whose low byte is 0.
        unsigned sum = 0;
        for (auto b : bytes)
            sum += b;
        if ((sum & 0xFF) != 0)
            return refuse (Problem::badChecksum, lineNumber);
        if (count > maxRowBytes)
            return refuse (Problem::tooManyBytes, lineNumber);

        // The record gives its address high byte first; the erase and row packets send it low byte
        // first.
        const std::uint16_t address = (std::uint16_t) ((bytes[1] << 8) | bytes[2]);
        const std::uint8_t type = bytes[3];

        if (type != dataRecord)
        {
            // Each non-data type must carry its fixed count, so an end record holding data, or an
            // 04 record of 3 bytes, is refused.
            if (fixedCount (type) != count)
                return refuse (Problem::badRecordType, lineNumber);
            if (type == endOfFileRecord)
                ended = true;
            else if (type == extendedSegmentAddress || type == extendedLinearAddress)
                underExtendedAddress = (bytes[4] | bytes[5]) != 0;
            continue;
        }

        if (underExtendedAddress || address < firstFlashAddress)
            continue; // not part of the program the rack flashes
        if (count == 0)
            continue; // writes nothing: not a row, and no part of the erase

        // A row that ends exactly at flashBytes is kept: when address + count equals it, the last
        // byte written is flashBytes - 1.
        if ((int)address + count > flashBytes)
            return refuse (Problem::pastAddressSpace, lineNumber);
        for (int a = address; a < address + count; ++a)
        {
            if (written[(std::size_t)a])
                return refuse (Problem::overlappingRecords, lineNumber);
            written[(std::size_t)a] = true;
        }

        CHexLine row;
        row.line = text;
        row.data.assign (bytes.begin () + 4, bytes.begin () + 4 + count);
        row.address = address;
        row.count = (std::uint8_t)count;
        row.byteCount = count;
        row.type = type;
        row.checksum = bytes.back ();
        row.checksumText = twoHexDigits (row.checksum);
        lines.push_back (std::move (row));
        if (address < minAddress)
            minAddress = address;
        // The highest row start is kept, not that row's end; blockCount adds maxRowBytes to cover
        // the last row.
        if (address >= maxAddress)
        {
            maxAddress = address;
            highestRowLine = lineNumber;
        }
    }

    if (in.bad ())
        return refuse (Problem::cannotOpen, 0);
    // A file with no record at all is noRows, checked before the missing end record. A file with
    // records but no kept row is noRows after that check.
    if (!anyRecord)
        return refuse (Problem::noRows, 0);
    if (!ended)
        return refuse (Problem::noEndRecord, 0);
    if (lines.empty ())
        return refuse (Problem::noRows, 0);
    if (blockCount () > maxEraseBlocks)
        return refuse (Problem::tooManyBlocks, 0);
    // The erase must fit from minAddress: blockCount blocks of eraseBlockBytes each. The line
    // named is that of the highest row.
    if ((int)minAddress + blockCount () * eraseBlockBytes > flashBytes)
        return refuse (Problem::erasePastFlash, highestRowLine);
    lineIndex = 0;
}

int CHexFileManip::blockCount () const
{
    // span is the distance between the lowest and highest row starts. With maxRowBytes 16 and
    // eraseBlockBytes 64, rows at 0x1000 and 0x10F0 give (240 + 16) / 64 + 1 = 5 blocks.
    const int span = ((int)maxAddress - (int)minAddress) & 0xFFFF;
    return (span + maxRowBytes) / eraseBlockBytes + 1;
}

void CHexFileManip::startPacket (std::uint8_t* packet) const
{
    firmware::buildErase (packet, minAddress, blockCount ());
}

std::string CHexFileManip::problemText () const
{
    // The line prefix appears only when the refusal named a line, so reasons about the whole file
    // read without it.
    const std::string where = problemLine > 0 ? "Line " + std::to_string (problemLine) + ": " : std::string ();
    switch (problem)
    {
        case Problem::none:
            return {};
        case Problem::cannotOpen:
            return "The file cannot be read";
        case Problem::notRegularFile:
            return "The file is not a regular file (a folder, a pipe or a device)";
        case Problem::fileTooLarge:
            return "The file is larger than any firmware file (" + std::to_string (maxFileBytes / 1024)
                + " KiB at most)";
        case Problem::badStartCode:
            return where + "a record must start with a colon";
        case Problem::badDigits:
            return where + "a record must hold pairs of hexadecimal digits only";
        case Problem::shortRecord:
            return where + "the record is too short";
        case Problem::countMismatch:
            return where + "the byte count does not match the record";
        case Problem::badChecksum:
            return where + "the checksum does not match the record";
        case Problem::tooManyBytes:
            return where + "a record may carry at most 16 data bytes";
        case Problem::badRecordType:
            return where + "unknown or malformed record type";
        case Problem::lineTooLong:
            return where + "the line is too long for a record";
        case Problem::pastAddressSpace:
            return where + "the record runs past the end of the flash";
        case Problem::noEndRecord:
            return "The file ends before its end-of-file record";
        case Problem::noRows:
            return "The file holds no firmware for the rack";
        case Problem::tooManyBlocks:
            return "The firmware is larger than the rack's flash erase allows";
        case Problem::overlappingRecords:
            return where + "the record writes an address that an earlier record already writes";
        case Problem::erasePastFlash:
            return where + "the erase for this record would run past the end of the flash";
    }
    return {};
}
