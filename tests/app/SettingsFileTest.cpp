// The settings file is read by the hardened reader only, never by the
// framework's: a damaged file leaves the application starting on the
// defaults, showing its window and keeping the damaged file beside the
// settings as Orvane.settings.bad; a sound one, in whichever encoding the
// reader decodes, gives its settings.

#include "app/SettingsFile.h"

#include "ShellTestSupport.h"
#include "app/OrvaneApplication.h"

namespace
{
using shelltest::ScratchHome;

// Copies every byte of the string, embedded nulls included, so the comparison against data loaded
// from disk is exact.
juce::MemoryBlock bytesOf (const std::string& text) { return juce::MemoryBlock (text.data (), text.size ()); }

// `ascii` in UTF-16 after its byte-order mark.
std::string utf16 (const std::string& ascii, bool little)
{
    // Starts with the byte-order mark, FF FE for little-endian or FE FF for big-endian. Each
    // character then becomes one 16-bit unit whose high byte is zero, so '<' (3C) gives 3C 00
    // little-endian and 00 3C big-endian. The input must be ASCII for that to hold.
    std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
    for (const char c : ascii)
        out += little ? std::string { c, '\0' } : std::string { '\0', c };
    return out;
}

using Values = std::vector<std::pair<std::string, std::string>>;

// Pairs keys with values by index and keeps the array's order, so the comparisons check the order
// of the settings as well as their content.
Values valuesOf (const juce::StringPairArray& values)
{
    Values v;
    for (int i = 0; i < values.size (); ++i)
        v.emplace_back (values.getAllKeys ()[i].toStdString (), values.getAllValues ()[i].toStdString ());
    return v;
}

// Opens 200000 nested elements under the root and never closes them. A reader that recurses once
// per element runs out of stack long before it reaches the end.
std::string deeplyNested ()
{
    std::string s = "<PROPERTIES>";
    for (int i = 0; i < 200000; ++i)
        s += "<a>";
    return s;
}

// Laid out the way the framework's writer lays out a properties file: a declaration, a blank line,
// then one VALUE element per setting. The utf16 case reuses it with the declared encoding swapped.
const std::string frameworkWritten = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<PROPERTIES>\n"
                                     "  <VALUE name=\"Path\" val=\"/home/someone/Stores\"/>\n"
                                     "  <VALUE name=\"PrefScale\" val=\"0\"/>\n</PROPERTIES>\n";

// One settings file. Both the direct reader tests and the two startup suites take it; the startup
// suites filter the table below.
struct FileCase
{
    const char* name;
    std::string bytes;
    // Whether readOrSetAside must report the file as damaged and move it aside.
    bool damaged;
    // Left empty in every damaged case, because the test requires a damaged file to give no values
    // at all.
    Values values = {}; // what a sound file gives
};

// Googletest prints a parameter through this. Printing only the name keeps megabytes of nesting
// and raw binary bytes out of failure messages.
void PrintTo (const FileCase& c, std::ostream* os) { *os << c.name; }

// Reused as UTF-8 and in both UTF-16 byte orders, so the same hang is covered in every encoding
// the reader decodes.
const std::string instructionInsideTheRoot = "<PROPERTIES><?x?>b</PROPERTIES>";
// The é is the single byte E9, as ISO-8859-1 stores it. A sound reader must hand it back as UTF-8
// C3 A9, which is what declaredLatin1 expects.
const std::string latin1Written = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<PROPERTIES>\n"
                                  "  <VALUE name=\"Path\" val=\"/home/someone/Caf\xE9\"/>\n"
                                  "  <VALUE name=\"PrefScale\" val=\"0\"/>\n</PROPERTIES>\n";
// The framework's reader would never return from the value's instruction
// followed by text.
const std::string valueHoldingAnElement = "<PROPERTIES><VALUE name=\"Path\" val=\"/home/someone/Stores\"/>"
                                          "<VALUE name=\"Layout\"><a x=\"1\"><?x?>b</a></VALUE>"
                                          "<VALUE name=\"PrefScale\" val=\"0\"/></PROPERTIES>";
// Found by fuzzing: taken as the framework's reader takes a value, this
// element's single-line text would be written with a null line break (an
// element after text, with attributes longer than a line).
const std::string elementAfterTextInAValue = "<PROPERTIES><VALUE name=\"Layout\"><a>t<b x=\"" + std::string (100, 'x')
    + "\" y=\"1\"/></a></VALUE></PROPERTIES>";

// Damaged cases come first, then sound ones. noDeclaration has no Path, so soundWithAPath drops it
// from the startup suite.
const FileCase fileCases[] = {
    { "instructionInsideTheRoot", instructionInsideTheRoot, true }, // hangs the framework's reader
    { "cutInsideAUtf8Sequence", std::string ("<PROPERTIES") + char (0xED), true }, // read past its end
    { "deeplyNested", deeplyNested (), true }, // overflows its stack
    // The same hang in UTF-16, which a check of the bytes as UTF-8 missed.
    { "utf16LittleEndianInstructionInsideTheRoot", utf16 (instructionInsideTheRoot, true), true },
    { "utf16BigEndianInstructionInsideTheRoot", utf16 (instructionInsideTheRoot, false), true },
    // Invalid UTF-8 where the tree keeps nothing; the framework's reader
    // stepped past its buffer on these.
    { "invalidUtf8InTheDeclaration", "<?xml " + std::string (2000, '\xFF') + "?><PROPERTIES/>", true },
    { "invalidUtf8InAComment", "<!--" + std::string (2000, '\xFF') + "--><PROPERTIES/>", true },
    { "otherRootElement", "<STORE><VALUE name=\"Path\" val=\"/x\"/></STORE>", true },
    { "blank", " \n", true },
    { "otherElementInTheRoot", "<PROPERTIES><VALUE name=\"Path\" val=\"/x\"/><OTHER/></PROPERTIES>", true },
    { "valueWithoutAName", "<PROPERTIES><VALUE val=\"/x\"/></PROPERTIES>", true },
    { "valueHoldingAnElement", valueHoldingAnElement, true },
    { "elementAfterTextInAValue", elementAfterTextInAValue, true },
    { "textInAValue", "<PROPERTIES><VALUE name=\"Path\" val=\"/x\">y</VALUE></PROPERTIES>", true },
    { "encodingNotDecoded",
      "<?xml version=\"1.0\" encoding=\"windows-1252\"?><PROPERTIES><VALUE name=\"Path\" val=\"/\x80\"/></PROPERTIES>",
      true },
    { "writtenByTheFramework", frameworkWritten, false, { { "Path", "/home/someone/Stores" }, { "PrefScale", "0" } } },
    { "noDeclaration",
      "<PROPERTIES><VALUE name=\"PrefScale\" val=\"1\"/></PROPERTIES>",
      false,
      { { "PrefScale", "1" } } },
    { "declaredLatin1", latin1Written, false, { { "Path", "/home/someone/Caf\xC3\xA9" }, { "PrefScale", "0" } } },
    { "utf16",
      utf16 (juce::String (frameworkWritten).replace ("UTF-8", "UTF-16").toStdString (), true),
      false,
      { { "Path", "/home/someone/Stores" }, { "PrefScale", "0" } } },
};

class SettingsCheck : public ::testing::TestWithParam<FileCase>
{
};

// Writes the case's bytes, then checks four things: the damage verdict, the values given, that the
// bytes survive byte for byte at the original path or at the .bad sibling, and that the original
// path is empty only when the file was damaged.
TEST_P (SettingsCheck, DamagedFilesAreSetAsideSoundOnesStay)
{
    const auto& c = GetParam ();
    ScratchHome home;
    const auto file = home.settingsFile ();
    // A fresh scratch home may not have the settings folder yet.
    ASSERT_TRUE (file.getParentDirectory ().createDirectory ());
    ASSERT_TRUE (file.replaceWithData (c.bytes.data (), c.bytes.size ()));

    const auto check = orvane::settings::readOrSetAside (file);

    // The problem text is printed so that a sound file wrongly judged damaged shows why.
    EXPECT_EQ (check.damaged (), c.damaged) << check.problem;
    EXPECT_EQ (valuesOf (check.values), c.values);
    // This exact name is expected because a fresh scratch home has no earlier .bad file in the
    // way.
    const auto kept = c.damaged ? file.getSiblingFile ("Orvane.settings.bad") : file;
    juce::MemoryBlock stored;
    ASSERT_TRUE (kept.loadFileAsData (stored));
    EXPECT_EQ (stored, bytesOf (c.bytes)); // nothing is lost
    // Checks that a damaged file is moved away, not copied.
    EXPECT_EQ (file.exists (), !c.damaged);
}

INSTANTIATE_TEST_SUITE_P (Files, SettingsCheck, ::testing::ValuesIn (fileCases),
                          [] (const ::testing::TestParamInfo<FileCase>& info)
                          { return std::string (info.param.name); });

// A second damaged file must not overwrite the first one set aside. It goes under another name,
// which is reported in movedTo.
TEST (SettingsCheckAside, AnEarlierDamagedFileIsKeptToo)
{
    ScratchHome home;
    const auto file = home.settingsFile ();
    ASSERT_TRUE (file.getParentDirectory ().createDirectory ());
    ASSERT_TRUE (file.replaceWithText ("<PROPERTIES><?x?>first</PROPERTIES>"));
    // This first call moves the first file to Orvane.settings.bad, so the second call finds that
    // name taken.
    orvane::settings::readOrSetAside (file);
    ASSERT_TRUE (file.replaceWithText ("<PROPERTIES><?x?>second</PROPERTIES>"));
    const auto check = orvane::settings::readOrSetAside (file);

    EXPECT_EQ (file.getSiblingFile ("Orvane.settings.bad").loadFileAsString (), "<PROPERTIES><?x?>first</PROPERTIES>");
    EXPECT_EQ (check.movedTo.loadFileAsString (), "<PROPERTIES><?x?>second</PROPERTIES>");
    EXPECT_NE (check.movedTo, file.getSiblingFile ("Orvane.settings.bad"));
}

// The application started with the case's settings file in place: its main
// window shown, the first scan held back.
class StartWithSettings : public ::testing::TestWithParam<FileCase>
{
protected:
    // Builds the main window through the application's own factory, so the settings are read on
    // the real startup path. It returns null on any failure, which lets each test stop with one
    // assertion.
    Orvane* start ()
    {
        const auto& c = GetParam ();
        const auto file = home.settingsFile ();
        if (!file.getParentDirectory ().createDirectory () || !file.replaceWithData (c.bytes.data (), c.bytes.size ()))
            return nullptr;
        window = OrvaneApplication::createMainWindow ("Orvane");
        if (window == nullptr || !window->isShowing ())
            return nullptr;
        // The cast yields null if the content is not an Orvane, and start then returns that null.
        auto* orvane = dynamic_cast<Orvane*> (window->getContentComponent ());
        // Stopping scanStartTimer keeps the first scan from running during the test.
        if (orvane != nullptr)
            orvane->stopTimer (orvane::scanStartTimer);
        return orvane;
    }
    // Destroys the window here, before the fixture's members (the scratch home among them) are
    // destroyed.
    void TearDown () override { window = nullptr; }

    ScratchHome home;
    std::unique_ptr<juce::DocumentWindow> window;
};

class StartWithDamagedSettings : public StartWithSettings
{
};

// Every damaged case must still bring up the window, with defaults: the documents folder,
// prefScale on, and a pending warning that names the file set aside.
TEST_P (StartWithDamagedSettings, ShowsTheWindowOnDefaultsAndKeepsTheFile)
{
    const auto& c = GetParam ();
    auto* orvane = start ();
    ASSERT_NE (orvane, nullptr) << "no main window showing";
    // In the scratch home the documents folder lies under the scratch folder, as
    // NoSettingsFileGivesTheDefaults in ShellExitTest shows.
    EXPECT_EQ (orvane->lastFolder (), juce::File::getSpecialLocation (juce::File::userDocumentsDirectory));
    EXPECT_TRUE (orvane->prefScale ());
    EXPECT_TRUE (orvane->pendingWarning ().contains ("Orvane.settings.bad")) << orvane->pendingWarning ();

    juce::MemoryBlock kept;
    ASSERT_TRUE (home.settingsFile ().getSiblingFile ("Orvane.settings.bad").loadFileAsData (kept));
    EXPECT_EQ (kept, bytesOf (c.bytes));
}

// Builds the list when the suite is instantiated, copying only the cases marked damaged.
std::vector<FileCase> damagedCases ()
{
    std::vector<FileCase> cases;
    for (const auto& c : fileCases)
        if (c.damaged)
            cases.push_back (c);
    return cases;
}

INSTANTIATE_TEST_SUITE_P (Files, StartWithDamagedSettings, ::testing::ValuesIn (damagedCases ()),
                          [] (const ::testing::TestParamInfo<FileCase>& info)
                          { return std::string (info.param.name); });

// Returns an empty string both for a missing key and for a key whose value is empty;
// soundWithAPath counts both as having no Path.
std::string valueOf (const Values& values, const std::string& key)
{
    for (const auto& [k, v] : values)
        if (k == key)
            return v;
    return {};
}

// Keeps only the sound cases with a non-empty Path, so lastFolder has something other than the
// default to match.
std::vector<FileCase> soundWithAPath ()
{
    std::vector<FileCase> cases;
    for (const auto& c : fileCases)
        if (!c.damaged && !valueOf (c.values, "Path").empty ())
            cases.push_back (c);
    return cases;
}

class StartWithSoundSettings : public StartWithSettings
{
};

// Every sound case stores PrefScale 0, so prefScale must come back false and no warning may be
// queued.
TEST_P (StartWithSoundSettings, ReadsThemAndWarnsOfNothing)
{
    const auto& c = GetParam ();
    auto* orvane = start ();
    ASSERT_NE (orvane, nullptr) << "no main window showing";
    // The expected values hold UTF-8 bytes (Café as C3 A9), so they are decoded with fromUTF8
    // before the comparison.
    EXPECT_EQ (orvane->lastFolder (), juce::File (juce::String::fromUTF8 (valueOf (c.values, "Path").c_str ())));
    EXPECT_FALSE (orvane->prefScale ());
    EXPECT_TRUE (orvane->pendingWarning ().isEmpty ()) << orvane->pendingWarning ();
    const auto file = home.settingsFile ();
    EXPECT_FALSE (file.getSiblingFile ("Orvane.settings.bad").exists ());
    // Destroying the window here writes the settings back, so they can be read again below.
    window = nullptr;

    // Written back in the framework's format with every value it held.
    const auto again = orvane::settings::readOrSetAside (file);
    EXPECT_FALSE (again.damaged ()) << again.problem;
    EXPECT_EQ (valuesOf (again.values), c.values);
}

INSTANTIATE_TEST_SUITE_P (Files, StartWithSoundSettings, ::testing::ValuesIn (soundWithAPath ()),
                          [] (const ::testing::TestParamInfo<FileCase>& info)
                          { return std::string (info.param.name); });

// ---- The settings while the program runs -----------------------------------

class SettingsWhileRunning : public ::testing::Test
{
protected:
    // The folder is the scratch settings folder, and the name and suffix give Orvane.settings. The
    // 3000 ms delay outlasts each test, so only the destructor ever writes.
    juce::PropertiesFile::Options options (const ScratchHome& home) const
    {
        juce::PropertiesFile::Options o;
        o.applicationName = "Orvane";
        o.filenameSuffix = ".settings";
        o.folderName = home.settingsFile ().getParentDirectory ().getFullPathName ();
        o.millisecondsBeforeSaving = 3000;
        return o;
    }
};

TEST_F (SettingsWhileRunning, AChangeWaitsForTheDelayOrTheEnd)
{
    ScratchHome home;
    // false makes the keys case-sensitive.
    juce::StringPairArray read (false);
    read.set ("Path", "/x");
    {
        orvane::settings::SettingsFile settings (options (home), read);
        EXPECT_FALSE (settings.needsToBeSaved ()); // what was read is no change
        EXPECT_EQ (settings.getValue ("Path"), "/x");
        settings.setValue ("PrefScale", false);
        EXPECT_TRUE (settings.needsToBeSaved ());
        EXPECT_FALSE (home.settingsFile ().exists ()); // not at once
    }
    // The file was written as the SettingsFile left the scope above.
    const auto written = orvane::settings::readOrSetAside (home.settingsFile ());
    EXPECT_FALSE (written.damaged ()) << written.problem;
    // The bool false is stored as "0", and Path, which was read, stays ahead of PrefScale, which
    // was set later.
    EXPECT_EQ (valuesOf (written.values), (Values { { "Path", "/x" }, { "PrefScale", "0" } }));
    // The file on disk begins with the framework's UTF-8 declaration.
    EXPECT_TRUE (home.settingsFile ().loadFileAsString ().startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
}

TEST_F (SettingsWhileRunning, NothingChangedWritesNothingAndDoNotSaveNeverWrites)
{
    ScratchHome home;
    juce::StringPairArray read (false);
    read.set ("Path", "/x");
    {
        // Constructed and destroyed with no change, so nothing may be written.
        orvane::settings::SettingsFile settings (options (home), read);
    }
    EXPECT_FALSE (home.settingsFile ().exists ());

    auto o = options (home);
    // With doNotSave set, save reports failure and no file appears even though a value changed.
    o.doNotSave = true;
    {
        orvane::settings::SettingsFile settings (o, read);
        settings.setValue ("Path", "/y");
        EXPECT_FALSE (settings.save ());
    }
    EXPECT_FALSE (home.settingsFile ().exists ());
}

// Round-trips through settingsDocument and readSettings, with values that would break the file if
// they were written as markup.
TEST (SettingsDocument, AValueThatLooksLikeXmlIsWrittenAsTextAndReadBackTheSame)
{
    juce::StringPairArray values (false);
    values.set ("Layout", "<a><?x?>b</a>");
    // An ampersand, quotes and a CR LF pair must all be escaped inside the attribute and come back
    // unchanged.
    values.set ("Path", "/a&b \"c\"\r\n");
    const auto text = orvane::settings::settingsDocument (values)->toString ();
    // The byte count leaves out the terminating null, so the reader sees only the document text.
    const auto read = orvane::settings::readSettings (text.toRawUTF8 (), text.getNumBytesAsUTF8 ());
    EXPECT_FALSE (read.damaged ()) << read.problem;
    EXPECT_EQ (valuesOf (read.values), valuesOf (values));
}
} // namespace
