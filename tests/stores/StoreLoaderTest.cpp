/*
 * Checks how stores are read and written. Table-driven cases pass XML documents to readXmlStore
 * and legacy text files to readTextStore. Each case compares the readable or header flags, the
 * bad-line count and the loaded models, which describe turns into "type:model:name" strings.
 * Further tests load through files, including an external entity and a missing path. Another
 * writes a name with control characters using makeSnapshot and storeDocumentText and reads it
 * back, and two more check that replaceFileAtomically keeps permissions and leaves no temporary
 * file on success or failure.
 */
#include "stores/StoreDocument.h"
#include "units/CDrov.h"
#include "units/CMavn.h"
#include "units/CPilo.h"
#include "units/CTosk.h"
#include "units/CZund.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace orvane::stores;

namespace
{

// A legacy line of `count` comma-terminated tokens, the first given, the rest "0".
std::string legacy (const std::string& first, int count)
{
    // The first token is followed by count-1 "0," tokens, so legacy ("ToskA", 3) gives
    // "ToskA,0,0,", and every token, the last included, ends in a comma.
    std::string line = first + ",";
    for (int i = 1; i < count; ++i)
        line += "0,";
    return line;
}

// A Tosk line has 72 tokens. The text cases expect it to load as model Tosk named A, shown as
// "4:Tosk:A".
const std::string toskLine = legacy ("ToskA", 72);
// Zund, Pilo and Mavn lines have 257 tokens each; the text cases expect them as "1:Zund:",
// "5:Pilo:B" and "3:Mavn:".
const std::string zundLine = legacy ("ZundM", 257);
const std::string piloLine = legacy ("PiloB", 257);
const std::string mavnLine = legacy ("Mavn", 257);

// All openings come before all closings, so nested (2) gives "<e><e></e></e>" and depth is the
// nesting level the loader must cope with or refuse.
std::string nested (int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<e>";
    for (int i = 0; i < depth; ++i)
        text += "</e>";
    return text;
}

// Each stored model as "<type code>:<model text>:<name>".
std::vector<std::string> describe (const StoredModels& models)
{
    // The numeric type code comes from unitTypeOf. The EachUnitType case expects Zund 1, Drov 2,
    // Mavn 3, Tosk 4 and Pilo 5, so one string comparison checks type, model and name together.
    std::vector<std::string> out;
    for (const auto& m : models)
        out.push_back (std::to_string (unitTypeOf (m.get ())) + ":" + m->model.toStdString () + ":"
                       + m->name.toStdString ());
    return out;
}

// One XML load case, with the input document, the expected readable flag and the expected models
// in load order.
struct XmlCase
{
    const char* name;
    std::string document;
    bool readable;
    std::vector<std::string> models;
};

// Lets gtest print a failing parameter as its case name instead of dumping the whole document.
std::ostream& operator<< (std::ostream& out, const XmlCase& c) { return out << c.name; }

class XmlStoreLoads : public ::testing::TestWithParam<XmlCase>
{
};

// Builds a self-closing Tosk element with Model and Name attributes; the values are pasted in
// unescaped.
std::string tosk (const char* model, const char* name)
{
    return std::string ("<VorlTosk Model=\"") + model + "\" Name=\"" + name + "\"/>";
}

std::string snap (const std::string& inner) { return "<VorlSnapshot>" + inner + "</VorlSnapshot>"; }
std::string store (const std::string& inner) { return "<OrvaneData>" + inner + "</OrvaneData>"; }

} // namespace

TEST_P (XmlStoreLoads, ModelsInDocumentOrder)
{
    const auto& c = GetParam ();
    // The reader takes a pointer and byte count, so the empty and cut-short documents are passed
    // exactly as written.
    const auto result = readXmlStore (c.document.data (), c.document.size ());
    // The loader's error text is streamed so a wrong readable flag shows why the document was
    // refused or accepted.
    EXPECT_EQ (result.readable, c.readable) << result.error;
    EXPECT_EQ (describe (result.models), c.models);
}

// Readable cases show that letter case of root and tags is ignored and that models come in
// document order, not VorlSnapshotIndex order. Each snapshot yields at most one unit: Zund over
// Pilo, Tosk over Drov, and none for a unit-less snapshot. Unreadable cases cover a wrong root,
// empty or non-XML input, truncation, an entity-declaring DOCTYPE and nesting beyond what a store
// needs. The lambda turns each case name into the test name.
INSTANTIATE_TEST_SUITE_P (
    Documents, XmlStoreLoads,
    ::testing::Values (
        XmlCase { "OneTosk", store (snap (tosk ("Tosk", "A"))), true, { "4:Tosk:A" } },
        XmlCase { "RootAndTagsIgnoreLetterCase",
                  "<orvanedata><Whatever><vorltosk Model=\"Tosk\" Name=\"A\"/></Whatever></orvanedata>",
                  true,
                  { "4:Tosk:A" } },
        XmlCase { "SnapshotIndexIsNotRead",
                  store ("<VorlSnapshot VorlSnapshotIndex=\"3\">" + tosk ("Tosk", "B")
                         + "</VorlSnapshot><VorlSnapshot VorlSnapshotIndex=\"0\">" + tosk ("Tosk", "A")
                         + "</VorlSnapshot>"),
                  true,
                  { "4:Tosk:B", "4:Tosk:A" } },
        XmlCase { "UnknownElementsIgnored",
                  store ("<Foo/>" + snap ("<Bar/>" + tosk ("Tosk", "A") + "<Baz x=\"1\"/>")),
                  true,
                  { "4:Tosk:A" } },
        XmlCase { "SnapshotWithoutUnitGivesNothing",
                  store (snap ("<Channels/>") + snap (tosk ("Tosk", "A"))),
                  true,
                  { "4:Tosk:A" } },
        XmlCase { "ToskBeforeDrovInOneSnapshot",
                  store (snap ("<VorlDrov Model=\"Drov/R\"/>" + tosk ("Tosk", "A"))),
                  true,
                  { "4:Tosk:A" } },
        XmlCase { "ZundBeforeEverythingInOneSnapshot",
                  store (snap ("<VorlPilo Model=\"Pilo\"/><VorlZund Model=\"Zund\" Master=\"1\"/>")),
                  true,
                  { "1:Zund:" } },
        XmlCase { "EachUnitType",
                  store (snap ("<VorlZund Model=\"Zund\"/>") + snap ("<VorlDrov Model=\"Drov/R\"/>")
                         + snap ("<VorlMavn Model=\"Mavn\"/>") + snap ("<VorlPilo Model=\"Pilo\"/>")
                         + snap (tosk ("Tosk", ""))),
                  true,
                  { "1:Zund:", "2:Drov/R:", "3:Mavn:", "5:Pilo:", "4:Tosk:" } },
        XmlCase {
            "ProcessingInstructionInsideAStore", store ("<?x?>" + snap (tosk ("Tosk", "A"))), true, { "4:Tosk:A" } },
        XmlCase { "EmptyRootLoadsNothing", "<OrvaneData/>", true, {} },
        XmlCase { "OtherRoot", "<Store>" + snap (tosk ("Tosk", "A")) + "</Store>", false, {} },
        XmlCase { "EmptyFile", "", false, {} }, XmlCase { "NotXml", "Orvane Data\n" + toskLine, false, {} },
        XmlCase { "CutShort", "<OrvaneData><VorlSnapshot><VorlTosk Model=\"To", false, {} },
        XmlCase { "ProcessingInstructionInElement", "<a><?x?>b</a>", false, {} },
        XmlCase { "CharacterReferenceCutShort", "<a>&#x", false, {} },
        XmlCase { "DeepNesting", "<OrvaneData>" + nested (200000) + "</OrvaneData>", false, {} },
        XmlCase { "DeeperThanAStoreNeeds", store (snap ("<VorlTosk Model=\"Tosk\"/>" + nested (7))), false, {} },
        XmlCase { "DoctypeWithEntity",
                  "<!DOCTYPE OrvaneData [<!ENTITY n \"A\">]>" + store (snap (tosk ("Tosk", "&n;"))),
                  false,
                  {} }),
    [] (const ::testing::TestParamInfo<XmlCase>& info) { return std::string (info.param.name); });

TEST (XmlStoreFile, ExternalEntityFileIsNotRead)
{
    // TemporaryFile only supplies unique paths; writing them creates the files.
    juce::TemporaryFile secret (".txt"), document (".xml");
    ASSERT_TRUE (secret.getFile ().replaceWithText ("SECRETNAME"));
    ASSERT_TRUE (document.getFile ().replaceWithText (
        "<?xml version=\"1.0\"?>\n<!DOCTYPE OrvaneData [<!ENTITY s SYSTEM \"" + secret.getFile ().getFullPathName ()
        + "\">]>\n<OrvaneData><VorlSnapshot><VorlTosk Model=\"Tosk\" Name=\"&s;\"/></VorlSnapshot></OrvaneData>"));
    // loadXmlStore reads from a File rather than a buffer, so the refusal is checked on the same
    // path an app load would take.
    const auto result = loadXmlStore (document.getFile ());
    EXPECT_FALSE (result.readable);
    EXPECT_TRUE (result.models.empty ());
    EXPECT_FALSE (result.error.contains ("SECRETNAME"));
}

TEST (XmlStoreFile, MissingFileAndFolderAreNotReadable)
{
    // Neither a path that does not exist nor a directory may be reported as a readable store.
    EXPECT_FALSE (loadXmlStore (juce::File ("/nonexistent/store.xml")).readable);
    EXPECT_FALSE (loadXmlStore (juce::File::getSpecialLocation (juce::File::tempDirectory)).readable);
}

namespace
{

// One legacy text case. headerOk is about the first line, badLines counts skipped lines and
// lastLineLoaded says whether the final line produced a model.
struct TextCase
{
    const char* name;
    std::string text;
    bool headerOk;
    int badLines;
    bool lastLineLoaded;
    std::vector<std::string> models;
    std::string error = {}; // why the whole file is refused
};

// Exactly maxLegacyLineBytes bytes. The error strings below show the limit as 65536, so one extra
// byte gives 65537 and is refused.
const std::string longestLine (maxLegacyLineBytes, 'x');

// Prints the case name on failure, like the XML cases.
std::ostream& operator<< (std::ostream& out, const TextCase& c) { return out << c.name; }

class TextStoreLoads : public ::testing::TestWithParam<TextCase>
{
};

} // namespace

TEST_P (TextStoreLoads, LinesInFileOrder)
{
    const auto& c = GetParam ();
    const auto result = readTextStore (c.text.data (), c.text.size ());
    EXPECT_EQ (result.headerOk, c.headerOk);
    EXPECT_EQ (result.badLines, c.badLines);
    EXPECT_EQ (result.lastLineLoaded, c.lastLineLoaded);
    EXPECT_EQ (describe (result.models), c.models);
    // An empty expected error means the file was not refused as a whole, even if some lines were
    // bad.
    EXPECT_EQ (result.error.toStdString (), c.error);
}

// LF, CRLF and lone CR breaks are all accepted, and the final break may be missing. The header
// must match exactly, with no trailing blank. Bad lines, a trailing empty line included, are
// counted and skipped. A Drov line has no text form. A line of the maximum length is only a bad
// line, but one byte more refuses the whole file and names its line number.
INSTANTIATE_TEST_SUITE_P (
    Files, TextStoreLoads,
    ::testing::Values (
        TextCase { "GoodWithLf",
                   "Orvane Data\n" + zundLine + "\n" + toskLine + "\n" + mavnLine + "\n" + piloLine + "\n",
                   true,
                   0,
                   true,
                   { "1:Zund:", "4:Tosk:A", "3:Mavn:", "5:Pilo:B" } },
        TextCase { "GoodWithCrLfAndNoFinalBreak",
                   "Orvane Data\r\n" + toskLine + "\r\n" + piloLine,
                   true,
                   0,
                   true,
                   { "4:Tosk:A", "5:Pilo:B" } },
        TextCase { "GoodWithCr", "Orvane Data\r" + toskLine + "\r", true, 0, true, { "4:Tosk:A" } },
        TextCase { "BadFirstLine", "Orvane data\n" + toskLine + "\n", false, 0, false, {} },
        TextCase { "FirstLineWithTrailingBlank", "Orvane Data \n" + toskLine + "\n", false, 0, false, {} },
        TextCase { "EmptyFile", "", false, 0, false, {} },
        TextCase { "BadMiddleLine",
                   "Orvane Data\n" + toskLine + "\nrubbish\n" + piloLine + "\n",
                   true,
                   1,
                   true,
                   { "4:Tosk:A", "5:Pilo:B" } },
        TextCase { "BadLastLine", "Orvane Data\n" + toskLine + "\nrubbish\n", true, 1, false, { "4:Tosk:A" } },
        TextCase { "TrailingBlankLine", "Orvane Data\n" + toskLine + "\n\n", true, 1, false, { "4:Tosk:A" } },
        TextCase { "DrovLineHasNoTextForm", "Orvane Data\n" + legacy ("Drov/R", 20) + "\n", true, 1, false, {} },
        TextCase { "OnlyTheFirstLine", "Orvane Data\n", true, 0, false, {} },
        TextCase { "OnlyTheFirstLineWithoutBreak", "Orvane Data", true, 0, false, {} },
        TextCase { "LineOfTheLongestLengthIsRead",
                   "Orvane Data\n" + toskLine + "\n" + longestLine + "\n",
                   true,
                   1,
                   false,
                   { "4:Tosk:A" } },
        TextCase { "LongerLineRefusesTheWholeFile",
                   "Orvane Data\r\n" + toskLine + "\r\n" + longestLine + ",\r\n" + piloLine + "\r\n",
                   false,
                   0,
                   false,
                   {},
                   "line 3 too long (65537 bytes, at most 65536)" },
        TextCase { "LongerLastLineWithoutBreak",
                   "Orvane Data\r" + toskLine + "\r" + longestLine + "x",
                   false,
                   0,
                   false,
                   {},
                   "line 3 too long (65537 bytes, at most 65536)" }),
    [] (const ::testing::TestParamInfo<TextCase>& info) { return std::string (info.param.name); });

TEST (TextStoreLine, InvalidUtf8IsReadByteForByte)
{
    // An old store whose unit name was written in a one-byte encoding keeps
    // every byte of the name.
    const std::string text = "Orvane Data\n" + legacy ("ToskM\xFCller", 72) + "\n";
    // The name holds the lone byte 0xFC, which is not valid UTF-8.
    const auto result = readTextStore (text.data (), text.size ());
    ASSERT_EQ (result.models.size (), 1u);
    // The expected name is the two-byte UTF-8 sequence C3 BC, so the byte is taken as its own
    // character code instead of being dropped or replaced.
    EXPECT_EQ (result.models[0]->name, juce::String::fromUTF8 ("M\xC3\xBCller"));
}

TEST (StoreRoundTrip, NamesWithControlCharactersReadBack)
{
    // The writer escapes control characters as character references; a store
    // holding one must load again.
    CTosk tosk;
    tosk.model = "Tosk";
    // The literal is split so the hex escape \x01 ends before "B", which would otherwise be read
    // as one more hex digit.
    tosk.name = juce::String::fromUTF8 ("A\x01"
                                        "B\x1F\tC");
    juce::XmlElement root ("OrvaneData");
    // makeSnapshot returns an owning pointer; release hands the element to root, which then owns
    // and deletes it.
    root.addChildElement (makeSnapshot (0, &tosk).release ());
    const auto text = storeDocumentText (root);
    // The byte count comes from the UTF-8 form of the written text, as a file on disk would hold
    // it.
    const auto back = readXmlStore (text.toRawUTF8 (), text.getNumBytesAsUTF8 ());
    ASSERT_TRUE (back.readable) << back.error;
    ASSERT_EQ (back.models.size (), 1u);
    EXPECT_EQ (back.models[0]->name, tosk.name);
}

TEST (StoreWrite, ReplacesTheFileWholeKeepingItsPermissions)
{
    // The TemporaryFile only reserves a unique path; a folder is made there and removed by hand at
    // the end.
    juce::TemporaryFile folderHolder ("stores");
    const auto folder = folderHolder.getFile ();
    ASSERT_TRUE (folder.createDirectory ());
    const auto target = folder.getChildFile ("store.xml");
    ASSERT_TRUE (target.replaceWithText ("old"));
    // 0640 differs from the usual default mode, so the later check can tell kept permissions from
    // a freshly created file.
    ASSERT_EQ (::chmod (target.getFullPathName ().toRawUTF8 (), 0640), 0);

    juce::String error;
    const std::string text = "new store";
    ASSERT_TRUE (replaceFileAtomically (target, text.data (), text.size (), error)) << error;
    EXPECT_EQ (target.loadFileAsString (), "new store");
    struct stat info
    {
    };
    ASSERT_EQ (::stat (target.getFullPathName ().toRawUTF8 (), &info), 0);
    // Only the permission bits are compared; st_mode also carries the file type.
    EXPECT_EQ (info.st_mode & 0777, 0640u);
    // A single entry means only store.xml is left, with no leftover temporary beside it.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1); // no temporary left
    folder.deleteRecursively ();
}

TEST (StoreWrite, FailureLeavesTheOldFileAndNoTemporary)
{
    juce::TemporaryFile folderHolder ("stores");
    const auto folder = folderHolder.getFile ();
    ASSERT_TRUE (folder.createDirectory ());
    const std::string text = "new store";
    juce::String error;

    // The target is a folder: the final move fails.
    const auto asFolder = folder.getChildFile ("store.xml");
    // A folder with a file inside stands at the target path, so the write cannot replace it.
    ASSERT_TRUE (asFolder.createDirectory ());
    ASSERT_TRUE (asFolder.getChildFile ("inside").replaceWithText ("kept"));
    EXPECT_FALSE (replaceFileAtomically (asFolder, text.data (), text.size (), error));
    EXPECT_TRUE (error.isNotEmpty ());
    // The folder's contents must survive the failed replace untouched.
    EXPECT_EQ (asFolder.getChildFile ("inside").loadFileAsString (), "kept");
    // Still one entry: the store.xml folder, with no temporary file left behind.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);

    // The folder does not exist: nothing can be created.
    error.clear ();
    // The parent folder is missing, so the write fails before any file can be made and must still
    // set an error.
    EXPECT_FALSE (replaceFileAtomically (folder.getChildFile ("missing/store.xml"), text.data (), text.size (), error));
    EXPECT_TRUE (error.isNotEmpty ());
    folder.deleteRecursively ();
}
