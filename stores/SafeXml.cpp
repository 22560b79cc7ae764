#include "stores/SafeXml.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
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

struct Pending
{
    pugi::xml_node source;
    juce::XmlElement* target;
    int depth;
};

} // namespace

SafeXmlResult parseSafeXml (const void* data, std::size_t size, const SafeXmlLimits& limits)
{
    if (size > limits.maxBytes)
        return refuse ("document too large (" + juce::String ((juce::int64)size) + " bytes, at most "
                       + juce::String ((juce::int64)limits.maxBytes) + ")");
    if (size == 0 || data == nullptr)
        return refuse ("empty document");

    // A NUL byte has no place in a UTF-8 document (the wider encodings carry
    // a byte order mark and are converted by the parser).
    const auto* bytes = static_cast<const unsigned char*> (data);
    const bool wide = size >= 2 && ((bytes[0] == 0xFE && bytes[1] == 0xFF) || (bytes[0] == 0xFF && bytes[1] == 0xFE));
    if (!wide && std::find (bytes, bytes + size, 0) != bytes + size)
        return refuse ("NUL byte in the document");

    // Document type declarations are parsed only so that they can be refused;
    // nothing in one is ever looked at.
    // References are decoded here, strictly, not by the parser, which would pass
    // malformed ones through as text. Text outside the root element is kept
    // (fragment mode) only so that it can be refused.
    constexpr unsigned options = pugi::parse_cdata | pugi::parse_doctype | pugi::parse_fragment;
    pugi::xml_document document;
    const auto parsed = document.load_buffer (data, size, options, pugi::encoding_auto);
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

SafeXmlResult parseSafeXml (const juce::String& text, const SafeXmlLimits& limits)
{
    const auto utf8 = text.toRawUTF8 ();
    return parseSafeXml (utf8, text.getNumBytesAsUTF8 (), limits);
}

bool readRegularFile (const juce::File& file, std::size_t maxBytes, std::vector<char>& bytes, juce::String& error)
{
    bytes.clear ();
    const auto path = file.getFullPathName ();
    // Non-blocking open, so a pipe without a writer cannot stall us before the
    // type check refuses it.
    const int fd = ::open (path.toRawUTF8 (), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
    {
        error = "cannot open " + path;
        return false;
    }
    struct FdCloser
    {
        int fd;
        ~FdCloser () { ::close (fd); }
    } closer { fd };

    struct stat info
    {
    };
    if (::fstat (fd, &info) != 0 || !S_ISREG (info.st_mode))
    {
        error = path + " is not a regular file";
        return false;
    }
    const auto tooLarge = [&] (std::size_t size)
    {
        error = "document too large (" + juce::String ((juce::int64)size) + " bytes, at most "
            + juce::String ((juce::int64)maxBytes) + ")";
        return false;
    };
    if ((std::size_t)info.st_size > maxBytes)
        return tooLarge ((std::size_t)info.st_size);

    // Read to the end, but never past the limit (the file may grow meanwhile).
    const std::size_t cap = maxBytes + 1;
    bytes.resize (std::min<std::size_t> (cap, (std::size_t)info.st_size + 1));
    std::size_t filled = 0;
    for (;;)
    {
        if (filled == bytes.size ())
        {
            if (bytes.size () >= cap)
                break;
            bytes.resize (std::min (cap, bytes.size () * 2 + 4096));
        }
        const auto got = ::read (fd, bytes.data () + filled, bytes.size () - filled);
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            bytes.clear ();
            error = "cannot read " + path;
            return false;
        }
        if (got == 0)
            break;
        filled += (std::size_t)got;
    }
    bytes.resize (filled);
    if (filled > maxBytes)
    {
        bytes.clear ();
        return tooLarge (filled);
    }
    return true;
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
