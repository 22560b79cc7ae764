#pragma once

// The settings file "Orvane.settings": the framework's properties-file format
// (a PROPERTIES element with one VALUE element per key), read and kept here.
//
// Reading goes through the hardened XML reader only (stores/SafeXml.h): the
// framework's properties file reads the file itself when it is made, and its
// XML reader can hang, read past its buffer or overflow the stack on a damaged
// file before the main window has even opened. A file that is not a sound
// settings file is moved aside for inspection and the defaults are used, with
// a warning. Writing is the framework's XML writer, in the format its
// properties file writes, 3000 ms after a change and when the settings object
// goes.

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

namespace orvane::settings
{
/** Largest settings file read, and deepest element nesting accepted (the
    file the framework writes is two levels deep and a few hundred bytes). */
constexpr std::size_t maxSettingsBytes = 1 << 20;
constexpr int maxSettingsDepth = 8;

/** What the start-up read of a settings file found. */
struct Check
{
    juce::StringPairArray values { false }; // the settings in file order (keys with case); empty when refused or absent
    juce::String problem; // why the file was refused; empty when it is fine or absent
    juce::File movedTo; // where a refused file now is; empty when it could not be moved
    bool damaged () const { return problem.isNotEmpty (); }
};

/** The settings held in the bytes of a settings file, or why they are not a
    sound settings file: the hardened parser's verdict (size, depth, encoding,
    well-formedness), a root other than PROPERTIES, or anything in it that
    this program's writer does not write (text, an element other than VALUE,
    a VALUE without a name or with anything inside it). */
Check readSettings (const void* data, std::size_t size);

/** Reads the settings file; a damaged one is renamed to "<name>.bad" beside
    it (or the next free "<name> (n).bad"). A missing file gives no values
    and no problem. */
Check readOrSetAside (const juce::File& settingsFile);

/** The warning the user is shown about a damaged settings file. */
juce::String warningText (const Check& check);

/** The document the framework's properties file writes for these values,
    each as the "val" attribute of its VALUE. (The framework would keep a
    value that parses as XML as an element, parsing it with its own reader;
    no value this program sets looks like XML.) */
std::unique_ptr<juce::XmlElement> settingsDocument (const juce::StringPairArray& values);

/** The settings while the program runs, made from what the start-up read
    found, never by reading the file again. A change reaches the file after
    the options' delay (on the message thread), and at the latest when the
    object goes. */
class SettingsFile : public juce::PropertySet, private juce::Timer
{
public:
    SettingsFile (const juce::PropertiesFile::Options& options, const juce::StringPairArray& values);
    ~SettingsFile () override;

    /** Writes the file now; false when it cannot be written or the options
        say not to save. */
    bool save ();
    /** Writes the file if a value changed since the last write. */
    bool saveIfNeeded ();
    bool needsToBeSaved () const;

    const juce::File& getFile () const noexcept { return file; }

protected:
    void propertyChanged () override;

private:
    void timerCallback () override;

    const juce::PropertiesFile::Options options;
    const juce::File file;
    bool needsWriting = false;

    JUCE_DECLARE_NON_COPYABLE (SettingsFile)
};
} // namespace orvane::settings
