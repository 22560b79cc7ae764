// Selecting a rack by its button: the exclude toggle, a slot without a rack,
// and a rack whose device has left the device list.

#include "ScanTestSupport.h"

namespace
{
using scantest::ScanBench;
using scantest::spec;
using vrack::UnitType;
} // namespace

TEST (SelectButton, TogglesExclusionOnlyForAListedDevice)
{
    ScanBench bench;
    auto& o = bench.o;
    vrack::addRack (spec (UnitType::Tosk, "A"));
    vrack::addRack (spec (UnitType::Pilo, "B"));
    bench.scan ();
    ASSERT_EQ (o.rackList ().size (), 2u);

    struct Case
    {
        const char* what;
        int slot;
        bool toggle;
        bool result;
        int currentDevice;
        bool excludedPilo, excludedTosk;
    };
    const Case cases[] = {
        { "select without toggling", 1, false, true, 1, false, false },
        { "toggle the Tosk on", 1, true, true, 1, false, true },
        { "toggle the Pilo on", 0, true, true, 0, true, true },
        { "toggle the Tosk off", 1, true, true, 1, true, false },
        { "slot without a rack changes nothing", 5, true, false, 1, true, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (o.selectButton (c.slot, c.toggle), c.result);
        EXPECT_EQ (o.currentDevice (), c.currentDevice);
        EXPECT_EQ (o.rackList ()[0].excluded, c.excludedPilo);
        EXPECT_EQ (o.rackList ()[1].excluded, c.excludedTosk);
        EXPECT_EQ (o.rackButtons ()[0]->getToggleState (), c.excludedPilo);
        EXPECT_EQ (o.rackButtons ()[1]->getToggleState (), c.excludedTosk);
    }
}

TEST (SelectButton, RackWhoseDeviceIsGoneBecomesCurrentButIsNotToggled)
{
    ScanBench bench;
    auto& o = bench.o;
    auto tosk = vrack::addRack (spec (UnitType::Tosk, "A"));
    vrack::addRack (spec (UnitType::Drov, "B", 5));
    bench.scan ();
    ASSERT_EQ (o.rackList ().size (), 2u);

    // The Tosk is unplugged and two Primary Mavn units appear: the next scan
    // enumerates the devices without the Tosk, then aborts, leaving the rack
    // list as it was.
    tosk.unplug ();
    vrack::addRack (spec (UnitType::Mavn, "M1"));
    vrack::addRack (spec (UnitType::Mavn, "M2"));
    bench.scan ();
    ASSERT_EQ (o.rackList ().size (), 2u);
    ASSERT_EQ (o.rackList ()[0].hidPath, juce::String (tosk.path ()));
    for (const auto& device : o.deviceList ())
        ASSERT_NE (device.path, juce::String (tosk.path ()));

    EXPECT_FALSE (o.selectButton (0, true));
    EXPECT_EQ (o.currentDevice (), 0);
    EXPECT_FALSE (o.rackList ()[0].excluded);
    EXPECT_FALSE (o.rackButtons ()[0]->getToggleState ());
}
