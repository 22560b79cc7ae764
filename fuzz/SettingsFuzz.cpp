// libFuzzer target of the start-up read of the settings file: any bytes must
// be read to a verdict without a crash, an overrun or undefined behaviour;
// a refused file gives no settings, and the settings of an accepted one
// survive being written as the program writes them and read again.

#include "app/SettingsFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
void require (bool condition)
{
    if (!condition)
        std::abort ();
}

bool sameSettings (const juce::StringPairArray& a, const juce::StringPairArray& b)
{
    return a.getAllKeys () == b.getAllKeys () && a.getAllValues () == b.getAllValues ();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto read = orvane::settings::readSettings (data, size);
    if (read.damaged ())
    {
        require (read.values.size () == 0);
        return 0;
    }

    const auto written = orvane::settings::settingsDocument (read.values)->toString ();
    const auto again = orvane::settings::readSettings (written.toRawUTF8 (), written.getNumBytesAsUTF8 ());
    require (!again.damaged ());
    require (sameSettings (read.values, again.values));
    return 0;
}
