// Fuzz target for the store loader: the first byte chooses the format (even:
// XML recall store, odd: legacy text store), the rest is the file's content.
// Every input must return, without a crash or a sanitizer report, and a
// document the reader accepts must survive being written and read again.

#include "stores/StoreDocument.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const bool text = (data[0] & 1) != 0;
    const auto* body = data + 1;
    const auto length = size - 1;

    if (text)
    {
        const auto store = orvane::stores::readTextStore (body, length);
        if (!store.headerOk && !store.models.empty ())
            __builtin_trap ();
        return 0;
    }

    const auto store = orvane::stores::readXmlStore (body, length);
    if (!store.readable && !store.models.empty ())
        __builtin_trap ();

    // What loaded saves and loads back to the same number of models.
    juce::XmlElement root ("OrvaneData");
    int index = 0;
    for (const auto& model : store.models)
        root.addChildElement (orvane::stores::makeSnapshot (index++, model.get ()).release ());
    const auto written = orvane::stores::storeDocumentText (root);
    const auto again = orvane::stores::readXmlStore (written.toRawUTF8 (), written.getNumBytesAsUTF8 ());
    if (!again.readable || again.models.size () != store.models.size ())
        __builtin_trap ();
    return 0;
}
