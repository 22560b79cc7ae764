#pragma once

// Builders of Intel HEX text for the firmware tests, written independently of
// the reader under test: a record is its fields in hex with the two's
// complement checksum of all its bytes.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace hextest
{

using Bytes = std::vector<std::uint8_t>;

inline std::string hex2 (int value)
{
    char text[4];
    std::snprintf (text, sizeof text, "%02X", value & 0xFF);
    return text;
}

// ":" count address type data checksum.
inline std::string record (int type, int address, const Bytes& data)
{
    int sum = (int)data.size () + (address >> 8) + (address & 0xFF) + type;
    std::string text = ":" + hex2 ((int)data.size ()) + hex2 (address >> 8) + hex2 (address) + hex2 (type);
    for (auto b : data)
    {
        text += hex2 (b);
        sum += b;
    }
    return text + hex2 (-sum);
}

inline std::string dataRecord (int address, const Bytes& data) { return record (0x00, address, data); }
inline std::string endRecord () { return ":00000001FF"; }
inline std::string extendedLinear (int upper)
{
    return record (0x04, 0, { (std::uint8_t) (upper >> 8), (std::uint8_t)upper });
}

// `count` bytes that differ from row to row.
inline Bytes pattern (int seed, int count = 16)
{
    Bytes b;
    for (int i = 0; i < count; ++i)
        b.push_back ((std::uint8_t) (seed * 31 + i * 7 + 1));
    return b;
}

// Joins lines with `eol` after each.
inline std::string join (const std::vector<std::string>& lines, const std::string& eol = "\n")
{
    std::string text;
    for (const auto& l : lines)
        text += l + eol;
    return text;
}

// A program of `rows` full rows from 0x1100 up, with its end record.
inline std::vector<std::string> program (int rows, int firstAddress = 0x1100)
{
    std::vector<std::string> lines;
    for (int k = 0; k < rows; ++k)
        lines.push_back (dataRecord (firstAddress + 16 * k, pattern (k)));
    lines.push_back (endRecord ());
    return lines;
}

// What a HEX text puts into flash, parsed here on its own terms: data records
// with data bytes at 0x1100 and above, while no non-zero extended address is
// in force, up to the end record. Returns the rows in file order.
struct Row
{
    int address;
    Bytes data;
};

inline std::vector<Row> flashedRows (const std::string& text)
{
    std::vector<Row> rows;
    bool extended = false;
    std::size_t pos = 0;
    while (pos < text.size ())
    {
        auto eol = text.find ('\n', pos);
        std::string line = text.substr (pos, eol == std::string::npos ? std::string::npos : eol - pos);
        pos = eol == std::string::npos ? text.size () : eol + 1;
        while (!line.empty () && (line.back () == '\r' || line.back () == ' '))
            line.pop_back ();
        if (line.size () < 11 || line[0] != ':')
            continue;
        auto byteAt = [&line] (std::size_t i) { return (int)std::stoul (line.substr (1 + 2 * i, 2), nullptr, 16); };
        const int count = byteAt (0);
        const int address = byteAt (1) * 256 + byteAt (2);
        const int type = byteAt (3);
        if (type == 1)
            break;
        if (type == 2 || type == 4)
            extended = (byteAt (4) | byteAt (5)) != 0;
        if (type != 0 || extended || address < 0x1100 || count == 0)
            continue;
        Row row { address, {} };
        for (int i = 0; i < count; ++i)
            row.data.push_back ((std::uint8_t)byteAt (4 + (std::size_t)i));
        rows.push_back (row);
    }
    return rows;
}

} // namespace hextest
