// The windows the framework draws for Orvane (alert box, its own file
// chooser, dialog windows, the rack pop-up menu) are light, in the
// application's grey, with dark text: none in the framework's dark scheme.

#include "ScanTestSupport.h"

#include <functional>
#include <map>

namespace
{
using scantest::ScanBench;
using scantest::spec;
using shelltest::ModalResponder;

/** The colour most pixels of the window have: its background. */
juce::uint32 dominantColour (const juce::Image& image)
{
    std::map<juce::uint32, int> counts;
    for (int y = 0; y < image.getHeight (); ++y)
        for (int x = 0; x < image.getWidth (); ++x)
            ++counts[image.getPixelAt (x, y).getARGB ()];
    auto best = counts.begin ();
    for (auto it = counts.begin (); it != counts.end (); ++it)
        if (it->second > best->second)
            best = it;
    return best == counts.end () ? 0u : best->first;
}

/** True when some pixels are dark, as text on a light ground is. */
bool hasDarkText (const juce::Image& image)
{
    int dark = 0;
    for (int y = 0; y < image.getHeight (); ++y)
        for (int x = 0; x < image.getWidth (); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            if (c.getAlpha () == 255 && c.getPerceivedBrightness () < 0.3f)
                ++dark;
        }
    return dark >= 10;
}

struct WindowCase
{
    const char* name;
    juce::uint32 background;
    std::function<void (ScanBench&)> open; // opens the window modally; returns once it is closed
};

void PrintTo (const WindowCase& c, std::ostream* os) { *os << c.name; }

class FrameworkWindows : public ::testing::TestWithParam<WindowCase>
{
};

TEST_P (FrameworkWindows, AreLightWithDarkText)
{
    const auto& c = GetParam ();
    ScanBench bench (ModalResponder::Answer::closeButton);
    juce::Image seen;
    bench.responder.onOpen
        = [&] (juce::Component& modal) { seen = modal.createComponentSnapshot (modal.getLocalBounds (), true, 1.0f); };

    c.open (bench);

    ASSERT_TRUE (seen.isValid ()) << "no window opened";
    // The window's own ground, at its right edge, halfway down.
    const auto ground = seen.getPixelAt (seen.getWidth () - 6, seen.getHeight () / 2).getARGB ();
    EXPECT_EQ (juce::String::toHexString ((juce::int64)ground).toUpperCase (),
               juce::String::toHexString ((juce::int64)c.background).toUpperCase ());
    EXPECT_GT (juce::Colour (dominantColour (seen)).getPerceivedBrightness (), 0.8f);
    EXPECT_TRUE (hasDarkText (seen));
}

INSTANTIATE_TEST_SUITE_P (
    Windows, FrameworkWindows,
    ::testing::Values (
        WindowCase { "alertBox", 0xFFF3F3F3,
                     [] (ScanBench& b) { b.o.openUserManual (b.home.folder.getChildFile ("missing.pdf")); } },
        WindowCase { "fileChooser", 0xFFF3F3F3,
                     [] (ScanBench& b)
                     {
                         juce::FileChooser chooser ("Load - browse to load a file (.xml or old .txt format)",
                                                    b.home.folder, "*.xml; *.txt", false);
                         chooser.browseForFileToOpen ();
                     } },
        WindowCase { "messageDialog", 0xFFF3F3F3,
                     [] (ScanBench& b) { b.o.handleInformationScreen ("Warning", "No Racks Found", {}); } },
        WindowCase { "rackMenu", 0xFFFFFFFF,
                     [] (ScanBench& b)
                     {
                         vrack::addRack (spec (vrack::UnitType::Pilo, "EQ2", 3));
                         b.scan ();
                         ASSERT_EQ (b.o.rackList ().size (), 1u);
                         shelltest::clickRackButton (b.o, 0, true);
                         shelltest::pump (300); // the menu opens without blocking
                     } }),
    [] (const ::testing::TestParamInfo<WindowCase>& info) { return std::string (info.param.name); });
} // namespace
