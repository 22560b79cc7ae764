#include "StoreTestSupport.h"

#include <gtest/gtest.h>

using namespace storetest;

namespace
{

juce::File fixture (const char* name)
{
    return juce::File (ORVANE_SOURCE_DIR).getChildFile ("tests/stores/fixtures").getChildFile (name);
}

juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return block;
}

} // namespace

// The demo rack set saved through the main component gives, byte for byte,
// the document of the fixture: declaration, CR LF line ends, attributes in
// the models' order wrapped at 60 columns, snapshot indexes in rack order,
// the channel wrappers beside the unit elements.
TEST (GoldenStore, DemoRacksSaveToTheFixture)
{
    StoreBench b;
    std::string error;
    ASSERT_TRUE (vrack::loadRackSetFile (ORVANE_SOURCE_DIR "/virtualracks/demo-racks.ini", error)) << error;
    b.scanAndClear ();
    ASSERT_EQ (b.o.rackList ().size (), 5u);

    const auto saved = b.file ("demo.xml");
    b.o.handleSaveChoice (saved);
    ASSERT_TRUE (b.warnings ().empty ());

    const auto expected = bytesOf (fixture ("demo-store.xml"));
    const auto written = bytesOf (saved);
    ASSERT_GT (expected.getSize (), 0u);
    EXPECT_TRUE (written == expected) << saved.loadFileAsString ();
}

// Loading the fixture, pairing it with the same racks and saving again gives
// the same bytes: nothing is lost or reordered on the way.
TEST (GoldenStore, LoadThenSaveIsTheSameDocument)
{
    StoreBench b;
    std::string error;
    ASSERT_TRUE (vrack::loadRackSetFile (ORVANE_SOURCE_DIR "/virtualracks/demo-racks.ini", error)) << error;
    b.scanAndClear ();
    const auto copy = b.file ("copy.xml");
    ASSERT_TRUE (fixture ("demo-store.xml").copyFileTo (copy));

    b.o.handleLoadChoice (true, copy);
    ASSERT_EQ (b.o.storeUnits ().size (), 5u);
    for (const auto& rack : b.o.rackList ())
        EXPECT_NE (rack.matchedStoreUnit, nullptr);
    b.o.handleGoInitial ();
    b.saveTo ("again.xml");
    ASSERT_TRUE (b.warnings ().empty ());
    EXPECT_EQ (b.file ("again.xml").loadFileAsString (), fixture ("demo-store.xml").loadFileAsString ());
    EXPECT_TRUE (bytesOf (b.file ("again.xml")) == bytesOf (fixture ("demo-store.xml")));
    EXPECT_EQ (b.title (), "Orvane - again.xml");
}
