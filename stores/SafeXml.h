#pragma once

#include "files/RegularFile.h"

#include <cstddef>
#include <juce_core/juce_core.h>
#include <memory>
#include <vector>

// XML from outside the program (recall stores, the settings file) is read
// here and nowhere else. The framework's own parser is not safe for such
// input: it can loop forever, read past its buffer, recurse without bound and
// open files named by a document type declaration. This parser accepts plain
// documents only: no document type declaration (so no entities beyond the five
// predefined ones and character references), a bounded size and a bounded
// element depth, exactly one root element. The text is decoded first, whole:
// UTF-8, or UTF-16 or UTF-32 after a byte-order mark, or ISO-8859-1 or ASCII
// when the XML declaration names it; a document in any other encoding, one
// whose mark and declaration disagree and one whose bytes are not valid in its
// encoding are refused, so every part of it (declarations, comments,
// processing instructions and CDATA sections included) is valid Unicode with
// no NUL. It returns the same element tree the framework's parser would build
// from that text (whitespace-only text dropped, comments and processing
// instructions skipped) or a reason.
namespace orvane::stores
{

struct SafeXmlLimits
{
    std::size_t maxBytes = std::size_t (8) << 20; // whole document, before decoding
    int maxDepth = 32; // the root element is depth 1
};

struct SafeXmlResult
{
    std::unique_ptr<juce::XmlElement> root; // null when the document was refused
    juce::String error; // why it was refused; empty on success

    explicit operator bool () const noexcept { return root != nullptr; }
};

// Parses a document held in memory (any bytes; nothing needs to be terminated).
SafeXmlResult parseSafeXml (const void* data, std::size_t size, const SafeXmlLimits& limits = {});
// Parses text that is already decoded: an encoding its declaration names is
// not applied again.
SafeXmlResult parseSafeXml (const juce::String& text, const SafeXmlLimits& limits = {});

// Reads and parses a regular file. Anything else (a directory, a pipe, a
// device) is refused without reading it, and never more than maxBytes + 1
// bytes are read, so a huge or endless file cannot stall the caller.
SafeXmlResult parseSafeXmlFile (const juce::File& file, const SafeXmlLimits& limits = {});

// The bytes of a regular file, by the same rules (files/RegularFile.h).
using files::readRegularFile;

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF and
// no sequence cut short.
bool isValidUtf8 (const char* text, std::size_t size) noexcept;

} // namespace orvane::stores
