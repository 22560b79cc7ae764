#pragma once

// The recall-store document: the snapshot element a saved rack gives, the
// document's text as it goes to disk, writing it without ever leaving a
// half-written store, and reading XML and legacy text stores back into stored
// models. Plain code over models and bytes: no window, no rack.

#include "units/Outboard.h"

#include <cstddef>
#include <juce_core/juce_core.h>
#include <memory>
#include <vector>

namespace orvane::stores
{

using StoredModels = std::vector<std::unique_ptr<Outboard>>;

// Unit type code of a model's class: 1 Zund, 2 Drov, 3 Mavn, 4 Tosk, 5 Pilo;
// 0 for a null pointer.
int unitTypeOf (const Outboard* model) noexcept;

// "VorlZund", "VorlDrov", "VorlMavn", "VorlTosk", "VorlPilo" by type code;
// null for any other code.
const char* unitTag (int unitType) noexcept;

// One "VorlSnapshot" element for the rack at `rackIndex`: the unit element
// filled by the model, and for the Zund and the Mavn the channel wrapper after
// it. Null when the model is null.
std::unique_ptr<juce::XmlElement> makeSnapshot (int rackIndex, const Outboard* liveModel);

// The file a store chosen under `chosen` is written to: that name when it
// ends in ".xml", else the name with ".xml" appended (so "mix" and "mix.XML"
// become "mix.xml" and "mix.XML.xml"), since a store is loaded back only from
// a name ending in exactly ".xml".
juce::File storeFileFor (const juce::File& chosen);

// The document's text as the store file holds it: XML declaration, CR LF line
// ends, attributes wrapped at 60 columns, UTF-8.
juce::String storeDocumentText (const juce::XmlElement& root);

// Writes the bytes to a temporary file beside `target`, flushes it to disk and
// only then moves it over `target`. On any failure the temporary file is
// removed, `target` is left as it was and the reason is returned in `error`.
bool replaceFileAtomically (const juce::File& target, const void* data, std::size_t size, juce::String& error);

// The document's text written to `target` as above.
bool writeStoreDocument (const juce::File& target, const juce::XmlElement& root, juce::String& error);

// Limits of what a store may be: far above any store the program writes
// (sixteen racks of a few kilobytes each, four levels deep).
constexpr std::size_t maxStoreBytes = std::size_t (4) << 20;
constexpr int maxStoreDepth = 8;
// The longest line of a legacy text store: its longest unit line is a few
// kilobytes.
constexpr std::size_t maxLegacyLineBytes = std::size_t (64) << 10;

// An XML store read back. `readable` is false when the file is not a
// well-formed document the parser accepts or its root is not "OrvaneData"
// (letter case aside); `models` then is empty. Otherwise each snapshot (every
// child element of the root, in document order) gives at most one model: the
// first of Zund, Tosk, Pilo, Mavn, Drov whose unit tag is a direct child of
// the snapshot and whose model accepts it. `error` says why a file was not
// readable; `valuesCorrected` tells whether a model had to bring stored values
// into the ranges the units report (Outboard::valuesCorrected).
struct XmlStore
{
    bool readable = false;
    juce::String error;
    StoredModels models;
    bool valuesCorrected = false;
};

XmlStore readXmlStore (const void* data, std::size_t size);
XmlStore loadXmlStore (const juce::File& file);

// A legacy text store read back. A line ends at LF, CR, CR LF or the end of the
// file. A file that cannot be read whole (missing, not a regular file, larger
// than maxStoreBytes) or that holds a line longer than maxLegacyLineBytes is
// refused: `error` says why, and nothing is read. `headerOk` is false when the
// first line is not exactly "Orvane Data"; nothing else is read then.
// Each further line is offered to Zund, Tosk, Mavn and Pilo models in that
// order; `badLines` counts the lines that none accepted, and
// `lastLineLoaded` tells whether the last line read gave a model;
// `valuesCorrected` as for an XML store.
struct TextStore
{
    juce::String error; // why the file was refused; empty when it was read
    bool headerOk = false;
    int badLines = 0;
    bool lastLineLoaded = false;
    StoredModels models;
    bool valuesCorrected = false;
};

TextStore readTextStore (const void* data, std::size_t size);
TextStore loadTextStore (const juce::File& file);

// The warning shown once for a store whose values had to be corrected.
constexpr const char* valuesCorrectedText = "Some values in this store were out of range and have been corrected";

} // namespace orvane::stores
