#include "stores/SafeXml.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

using orvane::stores::parseSafeXml;
using orvane::stores::parseSafeXmlFile;
using orvane::stores::SafeXmlLimits;

namespace
{

orvane::stores::SafeXmlResult parseBytes (const std::string& bytes, SafeXmlLimits limits = {})
{
    return parseSafeXml (bytes.data (), bytes.size (), limits);
}

std::string nested (int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<e>";
    for (int i = 0; i < depth; ++i)
        text += "</e>";
    return text;
}

// `ascii` in UTF-16 (little or big endian) or UTF-32, after its byte-order mark.
std::string wide (const std::string& ascii, int unit, bool little)
{
    std::string out = unit == 2 ? (little ? "\xFF\xFE" : "\xFE\xFF")
                                : (little ? std::string ("\xFF\xFE\0\0", 4) : std::string ("\0\0\xFE\xFF", 4));
    for (const char c : ascii)
        for (int k = 0; k < unit; ++k)
            out += (little ? k == 0 : k == unit - 1) ? c : '\0';
    return out;
}

struct RefusedCase
{
    const char* name;
    std::string bytes;
};

std::ostream& operator<< (std::ostream& out, const RefusedCase& c) { return out << c.name; }

class SafeXmlRefuses : public ::testing::TestWithParam<RefusedCase>
{
};

} // namespace

TEST (SafeXml, BuildsTheTreeTheModelsRead)
{
    const auto result
        = parseBytes ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                      "<!-- comment -->\r\n"
                      "<STORE b=\"2\" a=\"1\">\r\n"
                      "  <Snap name=\"A &amp; B &#x41;&#66;\"><Unit x=\"&lt;&gt;&quot;&apos;\"/></Snap>\r\n"
                      "  <Snap name=\"second\">text<![CDATA[<raw>]]></Snap>\r\n"
                      "</STORE>\r\n");
    ASSERT_TRUE (result) << result.error;
    EXPECT_TRUE (result.error.isEmpty ());
    const auto& root = *result.root;
    EXPECT_EQ (root.getTagName (), "STORE");
    ASSERT_EQ (root.getNumAttributes (), 2);
    EXPECT_EQ (root.getAttributeName (0), "b"); // document order, not sorted
    EXPECT_EQ (root.getAttributeName (1), "a");
    ASSERT_EQ (root.getNumChildElements (), 2); // whitespace-only text is dropped
    const auto* first = root.getChildElement (0);
    EXPECT_EQ (first->getStringAttribute ("name"), "A & B AB");
    ASSERT_EQ (first->getNumChildElements (), 1);
    EXPECT_EQ (first->getChildElement (0)->getStringAttribute ("x"), "<>\"'");
    const auto* second = root.getChildElement (1);
    EXPECT_EQ (second->getStringAttribute ("name"), "second");
    EXPECT_EQ (second->getAllSubText (), "text<raw>");
}

TEST (SafeXml, ProcessingInstructionInsideAnElementReturnsAtOnce)
{
    // Thirteen well-formed bytes on which the framework's parser never returns.
    const auto result = parseBytes ("<a><?x?>b</a>");
    ASSERT_TRUE (result) << result.error;
    EXPECT_EQ (result.root->getTagName (), "a");
    EXPECT_EQ (result.root->getAllSubText (), "b");
}

TEST (SafeXml, AcceptsByteOrderMarkAndDeclaredLatin1)
{
    const auto bom = parseBytes ("\xEF\xBB\xBF<a n=\"caf\xC3\xA9\"/>");
    ASSERT_TRUE (bom) << bom.error;
    EXPECT_EQ (bom.root->getStringAttribute ("n"), juce::String::fromUTF8 ("caf\xC3\xA9"));

    const auto latin1 = parseBytes ("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a n=\"caf\xE9\"/>");
    ASSERT_TRUE (latin1) << latin1.error;
    EXPECT_EQ (latin1.root->getStringAttribute ("n"), juce::String::fromUTF8 ("caf\xC3\xA9"));
}

TEST (SafeXml, ReadsTheSameTreeInEveryEncodingItDecodes)
{
    const std::string document = "<?xml version=\"1.0\"?><a n=\"v\"><!-- c --><?p q?><b>t</b></a>";
    struct Form
    {
        const char* name;
        std::string bytes;
    };
    const Form forms[] = {
        { "utf16le", wide (document, 2, true) },
        { "utf16be", wide (document, 2, false) },
        { "utf32le", wide (document, 4, true) },
        { "utf32be", wide (document, 4, false) },
        { "utf16DeclaredUtf16", wide ("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a n=\"v\"><b>t</b></a>", 2, true) },
        { "ascii", "<?xml version=\"1.0\" encoding=\"US-ASCII\"?><a n=\"v\"><b>t</b></a>" },
    };
    const auto reference = parseBytes (document);
    ASSERT_TRUE (reference) << reference.error;
    ASSERT_EQ (reference.root->getAllSubText (), "t");
    for (const auto& form : forms)
    {
        SCOPED_TRACE (form.name);
        const auto result = parseBytes (form.bytes);
        ASSERT_TRUE (result) << result.error;
        EXPECT_TRUE (result.root->isEquivalentTo (reference.root.get (), false));
    }

    // Beyond ASCII: a surrogate pair in UTF-16, and Latin-1 decoded byte by byte.
    const auto pair = parseBytes (wide ("<a n=\"", 2, true) + std::string ("\x3D\xD8\x00\xDE", 4)
                                  + wide ("\"/>", 2, true).substr (2));
    ASSERT_TRUE (pair) << pair.error;
    EXPECT_EQ (pair.root->getStringAttribute ("n"), juce::String::fromUTF8 ("\xF0\x9F\x98\x80"));
    const auto latin1 = parseBytes ("<?xml version='1.0' encoding='latin1'?><!-- \xFF --><a n=\"\xFF\"/>");
    ASSERT_TRUE (latin1) << latin1.error;
    EXPECT_EQ (latin1.root->getStringAttribute ("n"), juce::String::fromUTF8 ("\xC3\xBF"));
}

TEST (SafeXml, DepthUpToTheLimitLoads)
{
    SafeXmlLimits limits;
    limits.maxDepth = 4;
    const auto ok = parseBytes (nested (4), limits);
    ASSERT_TRUE (ok) << ok.error;
    EXPECT_FALSE (parseBytes (nested (5), limits));
}

TEST (SafeXml, SizeUpToTheLimitLoads)
{
    SafeXmlLimits limits;
    limits.maxBytes = 8;
    EXPECT_FALSE (parseBytes ("<a>bc</a>", limits));
    EXPECT_TRUE (parseBytes ("<a>b</a>", limits));
}

TEST (SafeXml, StringOverloadParsesUtf8)
{
    const auto result = parseSafeXml (juce::String::fromUTF8 ("<a n=\"\xE2\x82\xAC\"/>"));
    ASSERT_TRUE (result) << result.error;
    EXPECT_EQ (result.root->getStringAttribute ("n"), juce::String::fromUTF8 ("\xE2\x82\xAC"));

    // Decoded text keeps its characters whatever its declaration says.
    const auto declared = parseSafeXml (
        juce::String::fromUTF8 ("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a n=\"caf\xC3\xA9\"/>"));
    ASSERT_TRUE (declared) << declared.error;
    EXPECT_EQ (declared.root->getStringAttribute ("n"), juce::String::fromUTF8 ("caf\xC3\xA9"));
}

TEST_P (SafeXmlRefuses, WithAReasonAndNoTree)
{
    const auto result = parseBytes (GetParam ().bytes);
    EXPECT_FALSE (result);
    EXPECT_EQ (result.root, nullptr);
    EXPECT_TRUE (result.error.isNotEmpty ());
}

INSTANTIATE_TEST_SUITE_P (
    Inputs, SafeXmlRefuses,
    ::testing::Values (
        RefusedCase { "Empty", "" }, RefusedCase { "OnlyWhiteSpace", " \r\n\t" },
        RefusedCase { "CharacterReferenceCutShort", "<a>&#x" },
        RefusedCase { "CharacterReferenceNoDigits", "<a>&#x;</a>" },
        RefusedCase { "CharacterReferenceToNul", "<a n=\"&#0;\"/>" },
        RefusedCase { "CharacterReferenceBeyondUnicode", "<a>&#x110000;</a>" },
        RefusedCase { "CharacterReferenceHugeNumber", "<a>&#99999999999999999999;</a>" },
        RefusedCase { "UndeclaredEntity", "<a>&nbsp;</a>" }, RefusedCase { "AmpersandAlone", "<a n=\"a & b\"/>" },
        RefusedCase { "LessThanInAttribute", "<a n=\"a<b\"/>" }, RefusedCase { "UnclosedElement", "<a><b></b>" },
        RefusedCase { "MismatchedEndTag", "<a></b>" }, RefusedCase { "TwoRoots", "<a/><b/>" },
        RefusedCase { "TextOutsideRoot", "<a/>text" }, RefusedCase { "DuplicateAttribute", "<a x=\"1\" x=\"2\"/>" },
        RefusedCase { "UnquotedAttribute", "<a x=1/>" }, RefusedCase { "DoctypeOnly", "<!DOCTYPE a><a/>" },
        RefusedCase { "DoctypeInternalEntity", "<!DOCTYPE a [<!ENTITY e \"boom\">]><a n=\"&e;\">&e;</a>" },
        RefusedCase { "EntityExpansionBomb",
                      "<!DOCTYPE a [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]><a>&b;</a>" },
        RefusedCase { "NulByte", std::string ("<a>b\0c</a>", 10) },
        RefusedCase { "CutInsideUtf8Sequence", "<a n=\"caf\xC3" },
        RefusedCase { "CutUtf8SequenceInText", "<a>caf\xC3</a>" },
        RefusedCase { "CutUtf8SequenceInAttribute", "<a n=\"caf\xE2\x82\"/>" },
        RefusedCase { "OverlongUtf8", "<a n=\"\xC0\xAF\"/>" },
        RefusedCase { "Utf8Surrogate", "<a n=\"\xED\xA0\x80\"/>" }, RefusedCase { "DeepNesting", nested (100000) },
        RefusedCase { "DeeperThanDefault", nested (33) },
        RefusedCase { "TooLarge", "<a>" + std::string ((8u << 20) + 1, 'x') + "</a>" },
        // Valid UTF-8 everywhere, also where the tree keeps nothing.
        RefusedCase { "InvalidUtf8InTheDeclaration", "<?xml " + std::string (2000, '\xFF') + "?><a/>" },
        RefusedCase { "InvalidUtf8InAComment", "<!--" + std::string (2000, '\xFF') + "--><a/>" },
        RefusedCase { "InvalidUtf8InAnInstruction", "<a><?x \xFF?></a>" },
        RefusedCase { "InvalidUtf8InCdata", "<a><![CDATA[\xC3]]></a>" },
        RefusedCase { "CutUtf8SequenceInACommentAfterTheRoot", "<a/><!--\xE2\x82-->" },
        // Encodings: decoded strictly, or refused.
        RefusedCase { "Utf16CutInAUnit", wide ("<a/>", 2, true) + "x" },
        RefusedCase { "Utf16LoneHighSurrogate",
                      wide ("<a>", 2, true) + std::string ("\x00\xD8", 2) + wide ("</a>", 2, true).substr (2) },
        RefusedCase { "Utf16LoneLowSurrogate",
                      wide ("<a>", 2, false) + std::string ("\xDC\x00", 2) + wide ("</a>", 2, false).substr (2) },
        RefusedCase { "Utf16Nul", wide ("<a>", 2, true) + std::string (2, '\0') + wide ("</a>", 2, true).substr (2) },
        RefusedCase { "Utf32BeyondUnicode",
                      wide ("<a>", 4, true) + std::string ("\0\0\x11\0", 4) + wide ("</a>", 4, true).substr (4) },
        RefusedCase { "Utf16WithoutAMark", std::string ("<\0a\0/\0>\0", 8) },
        RefusedCase { "DeclaredAnEncodingNotDecoded",
                      "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a n=\"\x80\"/>" },
        RefusedCase { "DeclaredUtf16WrittenIn8Bits", "<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>" },
        RefusedCase { "Utf16MarkDeclaredUtf8", wide ("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>", 2, true) },
        RefusedCase { "Utf8MarkDeclaredLatin1", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>" },
        RefusedCase { "DeclaredAsciiWithAHighByte",
                      "<?xml version=\"1.0\" encoding=\"US-ASCII\"?><a n=\"\xC3\xA9\"/>" },
        RefusedCase { "MalformedEncodingName", "<?xml version=\"1.0\" encoding=\"UTF 8\"?><a/>" }),
    [] (const ::testing::TestParamInfo<RefusedCase>& info) { return std::string (info.param.name); });

class SafeXmlFile : public ::testing::Test
{
protected:
    juce::TemporaryFile tempDir { "safexml" };
    juce::File dir;

    void SetUp () override
    {
        dir = tempDir.getFile ();
        ASSERT_TRUE (dir.createDirectory ());
    }
    void TearDown () override { dir.deleteRecursively (); }
};

TEST_F (SafeXmlFile, ReadsARegularFile)
{
    const auto file = dir.getChildFile ("store.xml");
    ASSERT_TRUE (file.replaceWithText ("<a x=\"1\"><b/></a>"));
    const auto result = parseSafeXmlFile (file);
    ASSERT_TRUE (result) << result.error;
    EXPECT_EQ (result.root->getIntAttribute ("x"), 1);
    EXPECT_EQ (result.root->getNumChildElements (), 1);
}

TEST_F (SafeXmlFile, ExternalEntityNamingAFileIsNotRead)
{
    const auto secret = dir.getChildFile ("secret.txt");
    ASSERT_TRUE (secret.replaceWithText ("TOPSECRET"));
    const auto file = dir.getChildFile ("store.xml");
    ASSERT_TRUE (file.replaceWithText ("<?xml version=\"1.0\"?>\n<!DOCTYPE a [<!ENTITY s SYSTEM \"file://"
                                       + secret.getFullPathName () + "\">]>\n<a n=\"&s;\">&s;</a>\n"));
    const auto result = parseSafeXmlFile (file);
    EXPECT_FALSE (result);
    EXPECT_FALSE (result.error.contains ("TOPSECRET"));

    // Also with the entity named by a relative path next to the document.
    ASSERT_TRUE (file.replaceWithText ("<!DOCTYPE a SYSTEM \"secret.txt\"><a>&s;</a>"));
    EXPECT_FALSE (parseSafeXmlFile (file));
}

TEST_F (SafeXmlFile, RefusesWhatIsNotARegularFileWithoutWaiting)
{
    EXPECT_FALSE (parseSafeXmlFile (dir.getChildFile ("missing.xml")));
    EXPECT_FALSE (parseSafeXmlFile (dir));
    const auto fifo = dir.getChildFile ("pipe.xml");
    ASSERT_EQ (::mkfifo (fifo.getFullPathName ().toRawUTF8 (), 0600), 0);
    EXPECT_FALSE (parseSafeXmlFile (fifo)); // no writer: a blocking read would never return
    EXPECT_FALSE (parseSafeXmlFile (juce::File ("/dev/zero")));

    std::vector<char> bytes;
    juce::String error;
    EXPECT_FALSE (orvane::stores::readRegularFile (fifo, 100, bytes, error));
    EXPECT_TRUE (error.contains ("not a regular file")) << error;
}

TEST_F (SafeXmlFile, ReadsTheBytesOfARegularFileUpToTheLimit)
{
    const auto file = dir.getChildFile ("store.txt");
    ASSERT_TRUE (file.replaceWithData ("Orvane Data\n", 12));
    std::vector<char> bytes;
    juce::String error;
    ASSERT_TRUE (orvane::stores::readRegularFile (file, 12, bytes, error)) << error;
    EXPECT_EQ (std::string (bytes.begin (), bytes.end ()), "Orvane Data\n");
    EXPECT_FALSE (orvane::stores::readRegularFile (file, 11, bytes, error));
    EXPECT_TRUE (bytes.empty ());
}

TEST_F (SafeXmlFile, RefusesAFileOverTheLimitAndACutOne)
{
    SafeXmlLimits limits;
    limits.maxBytes = 16;
    const auto file = dir.getChildFile ("big.xml");
    ASSERT_TRUE (file.replaceWithText ("<a>0123456789abcdef</a>"));
    EXPECT_FALSE (parseSafeXmlFile (file, limits));

    // A store cut off inside a two-byte sequence.
    ASSERT_TRUE (file.replaceWithData ("<a n=\"M\xC3\xBCller\"/>", 10));
    EXPECT_FALSE (parseSafeXmlFile (file));
}
