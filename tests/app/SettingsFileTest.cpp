// A damaged settings file never reaches the framework's XML reader: the
// application starts on the defaults, shows its window and keeps the damaged
// file beside the settings as Orvane.settings.bad.

#include "app/SettingsFile.h"

#include "ShellTestSupport.h"
#include "app/OrvaneApplication.h"

namespace
{
using shelltest::ScratchHome;

juce::MemoryBlock bytesOf (const std::string& text) { return juce::MemoryBlock (text.data (), text.size ()); }

std::string deeplyNested ()
{
    std::string s = "<PROPERTIES>";
    for (int i = 0; i < 200000; ++i)
        s += "<a>";
    return s;
}

const std::string frameworkWritten = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<PROPERTIES>\n"
                                     "  <VALUE name=\"Path\" val=\"/home/someone/Stores\"/>\n"
                                     "  <VALUE name=\"PrefScale\" val=\"0\"/>\n</PROPERTIES>\n";

struct FileCase
{
    const char* name;
    std::string bytes;
    bool damaged;
};

void PrintTo (const FileCase& c, std::ostream* os) { *os << c.name; }

const FileCase fileCases[] = {
    { "instructionInsideTheRoot", "<PROPERTIES><?x?>b</PROPERTIES>", true }, // hangs the framework's reader
    { "cutInsideAUtf8Sequence", std::string ("<PROPERTIES") + char (0xED), true }, // read past its end
    { "deeplyNested", deeplyNested (), true }, // overflows its stack
    { "otherRootElement", "<STORE><VALUE name=\"Path\" val=\"/x\"/></STORE>", true },
    { "blank", " \n", true },
    { "writtenByTheFramework", frameworkWritten, false },
    { "noDeclaration", "<PROPERTIES><VALUE name=\"PrefScale\" val=\"1\"/></PROPERTIES>", false },
};

class SettingsCheck : public ::testing::TestWithParam<FileCase>
{
};

TEST_P (SettingsCheck, DamagedFilesAreSetAsideSoundOnesStay)
{
    const auto& c = GetParam ();
    ScratchHome home;
    const auto file = home.settingsFile ();
    ASSERT_TRUE (file.getParentDirectory ().createDirectory ());
    ASSERT_TRUE (file.replaceWithData (c.bytes.data (), c.bytes.size ()));

    const auto check = orvane::settings::setAsideIfDamaged (file);

    EXPECT_EQ (check.damaged (), c.damaged) << check.problem;
    const auto kept = c.damaged ? file.getSiblingFile ("Orvane.settings.bad") : file;
    juce::MemoryBlock stored;
    ASSERT_TRUE (kept.loadFileAsData (stored));
    EXPECT_EQ (stored, bytesOf (c.bytes)); // nothing is lost
    EXPECT_EQ (file.exists (), !c.damaged);
}

INSTANTIATE_TEST_SUITE_P (Files, SettingsCheck, ::testing::ValuesIn (fileCases),
                          [] (const ::testing::TestParamInfo<FileCase>& info)
                          { return std::string (info.param.name); });

TEST (SettingsCheckAside, AnEarlierDamagedFileIsKeptToo)
{
    ScratchHome home;
    const auto file = home.settingsFile ();
    ASSERT_TRUE (file.getParentDirectory ().createDirectory ());
    ASSERT_TRUE (file.replaceWithText ("<PROPERTIES><?x?>first</PROPERTIES>"));
    orvane::settings::setAsideIfDamaged (file);
    ASSERT_TRUE (file.replaceWithText ("<PROPERTIES><?x?>second</PROPERTIES>"));
    const auto check = orvane::settings::setAsideIfDamaged (file);

    EXPECT_EQ (file.getSiblingFile ("Orvane.settings.bad").loadFileAsString (), "<PROPERTIES><?x?>first</PROPERTIES>");
    EXPECT_EQ (check.movedTo.loadFileAsString (), "<PROPERTIES><?x?>second</PROPERTIES>");
    EXPECT_NE (check.movedTo, file.getSiblingFile ("Orvane.settings.bad"));
}

class StartWithDamagedSettings : public ::testing::TestWithParam<FileCase>
{
};

TEST_P (StartWithDamagedSettings, ShowsTheWindowOnDefaultsAndKeepsTheFile)
{
    const auto& c = GetParam ();
    ScratchHome home;
    const auto file = home.settingsFile ();
    ASSERT_TRUE (file.getParentDirectory ().createDirectory ());
    ASSERT_TRUE (file.replaceWithData (c.bytes.data (), c.bytes.size ()));

    auto window = OrvaneApplication::createMainWindow ("Orvane");

    ASSERT_NE (window, nullptr);
    EXPECT_TRUE (window->isShowing ());
    auto* orvane = dynamic_cast<Orvane*> (window->getContentComponent ());
    ASSERT_NE (orvane, nullptr);
    orvane->stopTimer (orvane::scanStartTimer);
    EXPECT_EQ (orvane->lastFolder (), juce::File::getSpecialLocation (juce::File::userDocumentsDirectory));
    EXPECT_TRUE (orvane->prefScale ());
    EXPECT_TRUE (orvane->pendingWarning ().contains ("Orvane.settings.bad")) << orvane->pendingWarning ();

    juce::MemoryBlock kept;
    ASSERT_TRUE (file.getSiblingFile ("Orvane.settings.bad").loadFileAsData (kept));
    EXPECT_EQ (kept, bytesOf (c.bytes));
    window = nullptr;
}

INSTANTIATE_TEST_SUITE_P (Files, StartWithDamagedSettings, ::testing::ValuesIn (fileCases, fileCases + 3),
                          [] (const ::testing::TestParamInfo<FileCase>& info)
                          { return std::string (info.param.name); });

TEST (StartWithSoundSettings, ReadsThemAndWarnsOfNothing)
{
    ScratchHome home;
    const auto file = home.settingsFile ();
    ASSERT_TRUE (file.getParentDirectory ().createDirectory ());
    ASSERT_TRUE (file.replaceWithText (frameworkWritten));

    bool closeRequested = false;
    Orvane orvane (closeRequested);
    orvane.stopTimer (orvane::scanStartTimer);
    EXPECT_EQ (orvane.lastFolder (), juce::File ("/home/someone/Stores"));
    EXPECT_FALSE (orvane.prefScale ());
    EXPECT_TRUE (orvane.pendingWarning ().isEmpty ());
    EXPECT_FALSE (file.getSiblingFile ("Orvane.settings.bad").exists ());
}
} // namespace
