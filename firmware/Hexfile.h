#pragma once

// The firmware file: an Intel HEX text read and checked completely before a
// single packet reaches a rack.
//
// CHexFileManip reads the file at construction. Every record must be sound
// (start code, hex digits only, a byte count that matches the line, a correct
// checksum, at most 16 data bytes, a known record type) and the file must end
// with its end-of-file record; one unsound record refuses the whole file.
// Of a sound file it keeps, in file order, the data records that the rack's
// update mode programs: those at 0x1100 or above (the boot block lies below)
// and not under a non-zero extended address (configuration and EEPROM
// sections, which the rack's row packet cannot address); a data record
// without data bytes writes nothing and is not a row. Records after the
// end-of-file record are not read. No two kept rows may write the same
// address (the flash would keep both, ANDed), and the kept rows must fit one
// erase request: at most 255 blocks of 64 bytes, ending inside the flash.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

// One kept data record.
struct CHexLine
{
    std::string line; // the line as read, without its line feed
    std::string checksumText; // `checksum` as two upper-case hex digits
    std::vector<std::uint8_t> data; // the data bytes, `byteCount` of them
    std::uint16_t address = 0; // load address
    std::uint8_t count = 0; // byte count
    std::uint8_t type = 0; // record type (always 00 for a kept line)
    std::uint8_t checksum = 0; // the record's checksum (verified)
    int byteCount = 0; // `count` as an int
};

class CHexFileManip
{
public:
    // Rows below this address are not flashed: the boot block lives there.
    static constexpr std::uint16_t firstFlashAddress = 0x1100;
    // One row packet carries at most this many data bytes.
    static constexpr int maxRowBytes = 16;
    // The erase request counts its 64-byte blocks in one byte.
    static constexpr int eraseBlockBytes = 64;
    static constexpr int maxEraseBlocks = 255;
    // The flash ends at 0xFFFF.
    static constexpr int flashBytes = 0x10000;
    // Longest line read; a sound record has at most 11 + 2 x 255 characters.
    static constexpr std::size_t maxLineLength = 4094;
    // Largest file read. A firmware file holds at most the 64 KiB address
    // space; even written one data byte per record with CR LF line ends that
    // is 65 536 x 15 bytes, under 1 MiB.
    static constexpr std::size_t maxFileBytes = std::size_t (1) << 20;

    // Why a file cannot be flashed.
    enum class Problem
    {
        none,
        cannotOpen, // the file cannot be opened or read
        notRegularFile, // a directory, a pipe, a device: refused before it is opened for reading
        fileTooLarge, // larger than maxFileBytes: refused before it is read
        badStartCode, // a record does not start with ':'
        badDigits, // a character that is not a hex digit, or an odd number of digits
        shortRecord, // fewer characters than a record's fixed fields
        countMismatch, // the byte count does not match the line's length
        badChecksum, // the record's checksum does not match its bytes
        tooManyBytes, // more than 16 data bytes in one record
        badRecordType, // an unknown record type, or a known one with the wrong length
        lineTooLong, // a line longer than maxLineLength
        pastAddressSpace, // a data record that runs past 0xFFFF
        noEndRecord, // the file ends before its end-of-file record
        noRows, // nothing at 0x1100 or above to flash
        tooManyBlocks, // the rows need an erase of more than 255 blocks
        overlappingRecords, // a record writes an address an earlier record writes
        erasePastFlash, // the erase the rows need runs past 0xFFFF
    };

    // Reads the file at `path` whole, then its records (see the top of this
    // file). Only a regular file of at most maxFileBytes is read; anything
    // else is refused before it is opened for reading.
    explicit CHexFileManip (std::string path);

    // Reads HEX text from a stream; `path` is only kept. For the tests and
    // the fuzz target, which have the text in memory.
    CHexFileManip (std::istream& text, std::string path);

    ~CHexFileManip ();

    // Writes the 27-byte erase request for the kept rows: 0x0B, 0x80 in
    // byte 3, the block count in byte 5, minAddress low and high in bytes 7
    // and 8, every other byte 0.
    void startPacket (std::uint8_t* packet) const;

    // 64-byte blocks from minAddress to 16 bytes past maxAddress (not cut to
    // a byte; startPacket sends it only for a usable file, where it fits).
    int blockCount () const;

    // True when the file may be flashed: read, sound, with rows that fit
    // one erase.
    bool isUsable () const { return problem == Problem::none; }

    // Line number (from 1) of the record that refused the file, 0 when the
    // problem is not one record's.
    int problemLine = 0;
    Problem problem = Problem::none;

    // A sentence for the user: why this file cannot be flashed. Empty for a
    // usable file.
    std::string problemText () const;

    std::uint16_t minAddress = 0xFFFF; // lowest address of a kept row
    std::uint16_t maxAddress = 0; // highest address of a kept row
    std::string filePath;
    std::vector<CHexLine> lines; // kept rows in file order; empty for a refused file
    int lineIndex = 0; // next row to flash
    bool fileOk = false; // the file was read

private:
    void parse (std::istream& in);
    void refuse (Problem why, int lineNumber);
};
