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
        RefusedCase { "TooLarge", "<a>" + std::string ((8u << 20) + 1, 'x') + "</a>" }),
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
