#include "stores/SafeXml.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <initializer_list>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace orvane::stores
{

bool isValidUtf8 (const char* text, std::size_t size) noexcept
{
    const auto* s = reinterpret_cast<const unsigned char*> (text);
    std::size_t i = 0;
    while (i < size)
    {
        const unsigned c = s[i];
        if (c < 0x80)
        {
            ++i;
            continue;
        }
        int extra = 0;
        unsigned lo = 0x80, hi = 0xBF; // allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF)
            extra = 1;
        else if (c == 0xE0)
            extra = 2, lo = 0xA0;
        else if (c == 0xED)
            extra = 2, hi = 0x9F;
        else if (c >= 0xE1 && c <= 0xEF)
            extra = 2;
        else if (c == 0xF0)
            extra = 3, lo = 0x90;
        else if (c == 0xF4)
            extra = 3, hi = 0x8F;
        else if (c >= 0xF1 && c <= 0xF3)
            extra = 3;
        else
            return false;
        if (size - i <= (std::size_t)extra)
            return false;
        if (s[i + 1] < lo || s[i + 1] > hi)
            return false;
        for (int k = 2; k <= extra; ++k)
            if (s[i + k] < 0x80 || s[i + k] > 0xBF)
                return false;
        i += (std::size_t)extra + 1;
    }
    return true;
}

namespace
{

bool isValidUtf8Text (const char* text) noexcept { return isValidUtf8 (text, std::char_traits<char>::length (text)); }

constexpr int depthCeiling = 1000; // the element tree is freed recursively

SafeXmlResult refuse (juce::String why)
{
    SafeXmlResult result;
    result.error = std::move (why);
    return result;
}

juce::String toJuce (const char* text) { return juce::String::fromUTF8 (text); }

void appendUtf8 (std::string& out, std::uint32_t c)
{
    if (c < 0x80)
        out += (char)c;
    else if (c < 0x800)
        out += { (char)(0xC0 | (c >> 6)), (char)(0x80 | (c & 0x3F)) };
    else if (c < 0x10000)
        out += { (char)(0xE0 | (c >> 12)), (char)(0x80 | ((c >> 6) & 0x3F)), (char)(0x80 | (c & 0x3F)) };
    else
        out += { (char)(0xF0 | (c >> 18)), (char)(0x80 | ((c >> 12) & 0x3F)), (char)(0x80 | ((c >> 6) & 0x3F)),
                 (char)(0x80 | (c & 0x3F)) };
}

// A character reference may name any character a text can hold: the writer
// escapes control characters that way (a unit's name may carry them), so
// refusing them would make such a store unreadable. Only NUL, surrogates and
// values beyond Unicode are refused.
bool isReferenceable (std::uint32_t c) noexcept { return c != 0 && (c < 0xD800 || c > 0xDFFF) && c <= 0x10FFFF; }

// Text or an attribute value with its references replaced: the five
// predefined entities and character references, nothing else (there is no
// document type to declare more). False for a malformed or unknown reference,
// invalid UTF-8, or a "<" in an attribute value.
bool decodeText (const char* raw, bool attribute, juce::String& out)
{
    const std::string_view text (raw);
    if (!isValidUtf8 (text.data (), text.size ()))
        return false;
    std::string decoded;
    decoded.reserve (text.size ());
    for (std::size_t i = 0; i < text.size (); ++i)
    {
        const char c = text[i];
        if (attribute && c == '<')
            return false;
        if (c != '&')
        {
            decoded += c;
            continue;
        }
        const auto end = text.find (';', i + 1);
        if (end == std::string_view::npos)
            return false;
        const auto ref = text.substr (i + 1, end - i - 1);
        i = end;
        if (ref == "lt")
            decoded += '<';
        else if (ref == "gt")
            decoded += '>';
        else if (ref == "amp")
            decoded += '&';
        else if (ref == "apos")
            decoded += '\'';
        else if (ref == "quot")
            decoded += '"';
        else if (ref.size () >= 2 && ref[0] == '#')
        {
            const bool hex = ref[1] == 'x';
            const auto digits = ref.substr (hex ? 2 : 1);
            if (digits.empty ())
                return false;
            std::uint32_t value = 0;
            for (const char d : digits)
            {
                int v;
                if (d >= '0' && d <= '9')
                    v = d - '0';
                else if (hex && d >= 'a' && d <= 'f')
                    v = d - 'a' + 10;
                else if (hex && d >= 'A' && d <= 'F')
                    v = d - 'A' + 10;
                else
                    return false;
                value = value * (hex ? 16u : 10u) + (std::uint32_t)v;
                if (value > 0x10FFFF)
                    return false;
            }
            if (!isReferenceable (value))
                return false;
            appendUtf8 (decoded, value);
        }
        else
            return false;
    }
    out = juce::String::fromUTF8 (decoded.data (), (int)decoded.size ());
    return true;
}

// Makes one element with its attributes in document order.
std::unique_ptr<juce::XmlElement> makeElement (const pugi::xml_node& node, juce::String& error)
{
    if (!isValidUtf8Text (node.name ()))
    {
        error = "invalid UTF-8 in an element name";
        return nullptr;
    }
    const auto tag = toJuce (node.name ());
    if (!juce::XmlElement::isValidXmlName (tag))
    {
        error = "invalid element name \"" + tag + "\"";
        return nullptr;
    }
    auto element = std::make_unique<juce::XmlElement> (tag);

    std::unordered_set<std::string_view> seen;
    for (const auto& attribute : node.attributes ())
    {
        if (!isValidUtf8Text (attribute.name ()))
        {
            error = "invalid UTF-8 in an attribute name of <" + tag + ">";
            return nullptr;
        }
        const auto name = toJuce (attribute.name ());
        juce::String value;
        if (!decodeText (attribute.value (), true, value))
        {
            error = "malformed value of attribute \"" + name + "\" in <" + tag + ">";
            return nullptr;
        }
        if (!juce::XmlElement::isValidXmlName (name))
        {
            error = "invalid attribute name \"" + name + "\" in <" + tag + ">";
            return nullptr;
        }
        if (!seen.insert (std::string_view (attribute.name ())).second)
        {
            error = "attribute \"" + name + "\" given twice in <" + tag + ">";
            return nullptr;
        }
        element->setAttribute (juce::Identifier (name), value);
    }
    return element;
}

// The encodings the reader decodes: what a byte-order mark announces, or
// else what the XML declaration names (UTF-8 when it names none).
enum class Encoding
{
    utf8,
    latin1,
    ascii,
    utf16le,
    utf16be,
    utf32le,
    utf32be,
};

// The byte-order mark's encoding and length; UTF-8 with no length when there
// is none. UTF-32 first: its little-endian mark begins like UTF-16's.
Encoding byteOrderMark (const unsigned char* bytes, std::size_t size, std::size_t& length)
{
    struct Mark
    {
        unsigned char bytes[4];
        std::size_t length;
        Encoding encoding;
    };
    static constexpr Mark marks[] = {
        { { 0xEF, 0xBB, 0xBF }, 3, Encoding::utf8 },
        { { 0x00, 0x00, 0xFE, 0xFF }, 4, Encoding::utf32be },
        { { 0xFF, 0xFE, 0x00, 0x00 }, 4, Encoding::utf32le },
        { { 0xFE, 0xFF }, 2, Encoding::utf16be },
        { { 0xFF, 0xFE }, 2, Encoding::utf16le },
    };
    for (const auto& mark : marks)
        if (size >= mark.length && std::equal (mark.bytes, mark.bytes + mark.length, bytes))
        {
            length = mark.length;
            return mark.encoding;
        }
    length = 0;
    return Encoding::utf8;
}

// Text in UTF-16 or UTF-32 (after its mark) as UTF-8. False for a cut code
// unit, an unpaired surrogate or a value beyond Unicode.
bool wideToUtf8 (const unsigned char* bytes, std::size_t size, Encoding encoding, std::string& out)
{
    const bool utf16 = encoding == Encoding::utf16le || encoding == Encoding::utf16be;
    const bool little = encoding == Encoding::utf16le || encoding == Encoding::utf32le;
    const std::size_t unit = utf16 ? 2 : 4;
    if (size % unit != 0)
        return false;
    const auto read = [&] (std::size_t at)
    {
        std::uint32_t value = 0;
        for (std::size_t k = 0; k < unit; ++k)
            value |= std::uint32_t (bytes[at + k]) << (8 * (little ? k : unit - 1 - k));
        return value;
    };
    out.reserve (size);
    for (std::size_t at = 0; at < size; at += unit)
    {
        auto c = read (at);
        if (utf16 && c >= 0xD800 && c <= 0xDBFF)
        {
            at += unit;
            if (at >= size)
                return false;
            const auto low = read (at);
            if (low < 0xDC00 || low > 0xDFFF)
                return false;
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        }
        else if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
            return false;
        appendUtf8 (out, c);
    }
    return true;
}

bool isXmlSpace (char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The encoding name of a leading XML declaration ("" when there is no
// declaration or it names none). False when the declaration names one in a
// form that is not an encoding name. The declaration is ASCII in every
// encoding read here, so the text may still be undecoded 8-bit bytes.
bool declaredEncoding (std::string_view text, std::string& name)
{
    name.clear ();
    if (text.size () < 6 || text.compare (0, 5, "<?xml") != 0 || !isXmlSpace (text[5]))
        return true;
    const auto end = text.find ("?>");
    const auto declaration = text.substr (5, end == std::string_view::npos ? std::string_view::npos : end - 5);
    auto at = declaration.find ("encoding");
    if (at == std::string_view::npos)
        return true;
    at += 8;
    const auto skipSpace = [&] ()
    {
        while (at < declaration.size () && isXmlSpace (declaration[at]))
            ++at;
    };
    skipSpace ();
    if (at >= declaration.size () || declaration[at] != '=')
        return false;
    ++at;
    skipSpace ();
    if (at >= declaration.size () || (declaration[at] != '"' && declaration[at] != '\''))
        return false;
    const auto close = declaration.find (declaration[at], at + 1);
    if (close == std::string_view::npos)
        return false;
    name = std::string (declaration.substr (at + 1, close - at - 1));
    const auto isNameChar = [] (char c)
    {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_'
            || c == '-';
    };
    return !name.empty () && std::isalpha ((unsigned char)name[0])
        && std::all_of (name.begin (), name.end (), isNameChar);
}

bool namedAs (const std::string& name, std::initializer_list<const char*> names)
{
    for (const auto* candidate : names)
        if (juce::String (name).equalsIgnoreCase (candidate))
            return true;
    return false;
}

// What a declared encoding name means for a document without a byte-order
// mark; false for a name this reader does not decode.
bool eightBitEncoding (const std::string& name, Encoding& encoding)
{
    if (name.empty () || namedAs (name, { "UTF-8", "UTF8" }))
        encoding = Encoding::utf8;
    else if (namedAs (name, { "ISO-8859-1", "ISO8859-1", "ISO_8859-1", "Latin1", "Latin-1" }))
        encoding = Encoding::latin1;
    else if (namedAs (name, { "US-ASCII", "ASCII" }))
        encoding = Encoding::ascii;
    else
        return false;
    return true;
}

// The whole document as UTF-8, decoded as its byte-order mark or else its
// declaration says. Refused (with the reason in `error`): a document whose
// bytes are not valid in that encoding, one in an encoding this reader does
// not decode, one whose mark and declaration disagree, and one holding a NUL
// character. So every part of what the parser sees is valid UTF-8: names,
// values and text, and also declarations, comments, processing instructions
// and CDATA sections, which the tree does not keep.
// Text that is already Unicode (held as UTF-8) is taken as it is: what its
// declaration says was the encoding of bytes it no longer is.
bool decodeDocument (const unsigned char* bytes, std::size_t size, bool alreadyUnicode, std::string& text,
                     juce::String& error)
{
    std::size_t markLength = 0;
    auto encoding = byteOrderMark (bytes, size, markLength);
    if (alreadyUnicode && encoding != Encoding::utf8)
    {
        encoding = Encoding::utf8;
        markLength = 0;
    }
    bytes += markLength;
    size -= markLength;

    std::string name;
    if (encoding == Encoding::utf8 && !alreadyUnicode)
    {
        const std::string_view raw (reinterpret_cast<const char*> (bytes), size);
        if (!declaredEncoding (raw, name))
        {
            error = "malformed encoding in the XML declaration";
            return false;
        }
        if (!eightBitEncoding (name, encoding) || (markLength > 0 && encoding != Encoding::utf8))
        {
            error = "the declared encoding \"" + juce::String (name) + "\" is not one this reader decodes"
                + (markLength > 0 ? " in a document with a UTF-8 byte order mark" : "");
            return false;
        }
    }

    switch (encoding)
    {
        case Encoding::utf8:
        case Encoding::ascii:
            text.assign (reinterpret_cast<const char*> (bytes), size);
            break;
        case Encoding::latin1:
            text.reserve (size * 2);
            for (std::size_t i = 0; i < size; ++i)
                appendUtf8 (text, bytes[i]);
            break;
        case Encoding::utf16le:
        case Encoding::utf16be:
        case Encoding::utf32le:
        case Encoding::utf32be:
        {
            const bool utf16 = encoding == Encoding::utf16le || encoding == Encoding::utf16be;
            if (!wideToUtf8 (bytes, size, encoding, text))
            {
                error = utf16 ? "invalid UTF-16" : "invalid UTF-32";
                return false;
            }
            const char* family = utf16 ? "UTF-16" : "UTF-32";
            if (!declaredEncoding (text, name)
                || (!name.empty () && !juce::String (name).startsWithIgnoreCase (family)))
            {
                error = "the declared encoding \"" + juce::String (name) + "\" is not the " + family
                    + " its byte order mark says";
                return false;
            }
            break;
        }
    }

    if (encoding == Encoding::ascii
        && std::any_of (text.begin (), text.end (), [] (char c) { return (unsigned char)c >= 0x80; }))
    {
        error = "a byte beyond ASCII in a document declared ASCII";
        return false;
    }
    if (!isValidUtf8 (text.data (), text.size ()))
    {
        error = "invalid UTF-8";
        return false;
    }
    if (text.find ('\0') != std::string::npos)
    {
        error = "NUL character in the document";
        return false;
    }
    return true;
}

struct Pending
{
    pugi::xml_node source;
    juce::XmlElement* target;
    int depth;
};

SafeXmlResult parseDocument (const void* data, std::size_t size, bool alreadyUnicode, const SafeXmlLimits& limits)
{
    if (size > limits.maxBytes)
        return refuse ("document too large (" + juce::String ((juce::int64)size) + " bytes, at most "
                       + juce::String ((juce::int64)limits.maxBytes) + ")");
    if (size == 0 || data == nullptr)
        return refuse ("empty document");

    std::string text;
    juce::String why;
    if (!decodeDocument (static_cast<const unsigned char*> (data), size, alreadyUnicode, text, why))
        return refuse (why);

    // Document type declarations are parsed only so that they can be refused;
    // nothing in one is ever looked at.
    // References are decoded here, strictly, not by the parser, which would pass
    // malformed ones through as text. Text outside the root element is kept
    // (fragment mode) only so that it can be refused.
    constexpr unsigned options = pugi::parse_cdata | pugi::parse_doctype | pugi::parse_fragment;
    pugi::xml_document document;
    const auto parsed = document.load_buffer (text.data (), text.size (), options, pugi::encoding_utf8);
    if (!parsed)
        return refuse (juce::String ("not well-formed at byte ") + juce::String ((juce::int64)parsed.offset) + ": "
                       + parsed.description ());

    pugi::xml_node rootNode;
    for (const auto& node : document.children ())
    {
        switch (node.type ())
        {
            case pugi::node_element:
                if (rootNode)
                    return refuse ("more than one root element");
                rootNode = node;
                break;
            case pugi::node_doctype:
                return refuse ("document type declarations are not accepted");
            case pugi::node_pcdata:
            case pugi::node_cdata:
                return refuse ("text outside the root element");
            default:
                break;
        }
    }
    if (!rootNode)
        return refuse ("no root element");

    const int maxDepth = std::clamp (limits.maxDepth, 1, depthCeiling);
    SafeXmlResult result;
    result.root = makeElement (rootNode, result.error);
    if (result.root == nullptr)
        return result;

    // Depth first with an explicit stack, so deep input costs heap, not stack.
    // Children are made last to first and prepended: appending walks the list.
    std::vector<Pending> stack { { rootNode, result.root.get (), 1 } };
    while (!stack.empty ())
    {
        const auto current = stack.back ();
        stack.pop_back ();
        for (auto child = current.source.last_child (); child; child = child.previous_sibling ())
        {
            const auto type = child.type ();
            if (type == pugi::node_element)
            {
                if (current.depth + 1 > maxDepth)
                    return refuse ("elements nested deeper than " + juce::String (maxDepth) + " levels");
                auto element = makeElement (child, result.error);
                if (element == nullptr)
                    return refuse (result.error);
                auto* raw = element.get ();
                current.target->prependChildElement (element.release ());
                stack.push_back ({ child, raw, current.depth + 1 });
            }
            else if (type == pugi::node_pcdata || type == pugi::node_cdata)
            {
                juce::String text;
                const bool ok = type == pugi::node_cdata ? isValidUtf8Text (child.value ())
                                                         : decodeText (child.value (), false, text);
                if (!ok)
                    return refuse ("malformed text in <" + current.target->getTagName () + ">");
                if (type == pugi::node_cdata)
                    text = toJuce (child.value ());
                current.target->prependChildElement (juce::XmlElement::createTextElement (text));
            }
            else if (type == pugi::node_doctype)
            {
                return refuse ("document type declarations are not accepted");
            }
        }
    }
    return result;
}

} // namespace

SafeXmlResult parseSafeXml (const void* data, std::size_t size, const SafeXmlLimits& limits)
{
    return parseDocument (data, size, false, limits);
}

SafeXmlResult parseSafeXml (const juce::String& text, const SafeXmlLimits& limits)
{
    return parseDocument (text.toRawUTF8 (), text.getNumBytesAsUTF8 (), true, limits);
}

SafeXmlResult parseSafeXmlFile (const juce::File& file, const SafeXmlLimits& limits)
{
    std::vector<char> bytes;
    juce::String error;
    if (!readRegularFile (file, limits.maxBytes, bytes, error))
        return refuse (error);
    return parseSafeXml (bytes.data (), bytes.size (), limits);
}

} // namespace orvane::stores
