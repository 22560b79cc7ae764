// libFuzzer target of the firmware file reader: any text must be read to its
// end without a crash, an overrun or undefined behaviour, and a file the
// reader accepts must give rows the rack can take.

#include "firmware/FirmwarePackets.h"
#include "firmware/Hexfile.h"

#include <cstdlib>
#include <sstream>
#include <string>

namespace
{
void require (bool condition)
{
    if (!condition)
        std::abort ();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    std::istringstream in (std::string (reinterpret_cast<const char*> (data), size));
    const CHexFileManip hex (in, "fuzz.hex");

    if (!hex.isUsable ())
    {
        require (hex.lines.empty ());
        require (!hex.problemText ().empty ());
        return 0;
    }

    require (!hex.lines.empty ());
    require (hex.blockCount () >= 1 && hex.blockCount () <= CHexFileManip::maxEraseBlocks);
    firmware::Packet erase {};
    hex.startPacket (erase.data ());
    require (erase[5] == hex.blockCount ());
    for (const auto& row : hex.lines)
    {
        require (row.address >= CHexFileManip::firstFlashAddress && row.address >= hex.minAddress
                 && row.address <= hex.maxAddress);
        require (row.count <= CHexFileManip::maxRowBytes && row.data.size () == row.count);
        require ((int)row.address + row.count <= 0x10000);
        const auto packet = firmware::dfuWriteRow (row, 0, 0x80);
        std::uint8_t sum = 0;
        for (auto b : row.data)
            sum = (std::uint8_t) (sum + b);
        require (packet[firmware::rowSumByte] == sum);
    }
    return 0;
}
