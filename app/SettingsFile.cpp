/*
 * Reads the framework's properties-file format through the hardened XML parser and refuses
 * anything this program's own writer would not produce. At start-up, readOrSetAside reads the file
 * under a size cap and hands the bytes to readSettings; a refused file is renamed beside itself,
 * and warningText turns the resulting Check into the user's message. SettingsFile is then filled
 * from the Check's values without reading the file again. Each change marks it as needing a write
 * and either starts the timer or saves at once. save writes settingsDocument of the current
 * properties under the property set's lock, and clears the flag only when the write succeeds.
 */
#include "app/SettingsFile.h"

#include "stores/SafeXml.h"

namespace orvane::settings
{
namespace
{
// The names the framework's properties file uses.
constexpr const char* fileTag = "PROPERTIES";
constexpr const char* valueTag = "VALUE";
constexpr const char* nameAttribute = "name";
constexpr const char* valueAttribute = "val";

// A non-empty problem is what makes damaged() true, while values stay empty so the caller falls
// back to defaults.
Check refused (juce::String why)
{
    Check check;
    check.problem = std::move (why);
    return check;
}
} // namespace

Check readSettings (const void* data, std::size_t size)
{
    stores::SafeXmlLimits limits;
    limits.maxBytes = maxSettingsBytes;
    limits.maxDepth = maxSettingsDepth;
    // Size and depth are enforced by the parser before any element is looked at, so an oversized
    // or deeply nested file fails here with the parser's own error text.
    const auto parsed = stores::parseSafeXml (data, size, limits);
    if (!parsed)
        return refused (parsed.error);
    const auto& root = *parsed.root;
    // The tag comparison ignores case, so a root named "properties" is accepted too.
    if (!root.getTagName ().equalsIgnoreCase (fileTag))
        return refused ("the root element is " + root.getTagName () + ", not " + fileTag);

    Check check;
    // Any refusal inside the loop returns a fresh Check, so values collected from earlier children
    // are dropped rather than half-used.
    for (const auto* value : root.getChildIterator ())
    {
        if (value->isTextElement ())
            return refused (juce::String ("text in ") + fileTag);
        if (!value->getTagName ().equalsIgnoreCase (valueTag))
            return refused ("a " + value->getTagName () + " element in " + fileTag);
        const auto name = value->getStringAttribute (nameAttribute);
        if (name.isEmpty ())
            return refused (juce::String ("a ") + valueTag + " without a name");

        // The framework writes a value that parses as XML as an element
        // inside its VALUE; this program never sets such a value, and the
        // framework's single-line writing of an element from a file (as its
        // reader would take it) can crash, so such a file is not read.
        if (value->getNumChildElements () > 0)
            return refused (juce::String ("the ") + valueTag + " \"" + name + "\" holds more than a value");
        // A name seen twice keeps its last value. A VALUE with no "val" attribute gives an empty
        // string, not a refusal.
        check.values.set (name, value->getStringAttribute (valueAttribute));
    }
    return check;
}

Check readOrSetAside (const juce::File& settingsFile)
{
    // A missing file is not damage: empty values, empty problem and nothing moved.
    if (!settingsFile.exists ())
        return {};

    std::vector<char> bytes;
    juce::String error;
    // A failed read, such as a file over maxSettingsBytes, is treated like an unparsable one and
    // so is also set aside.
    auto check = stores::readRegularFile (settingsFile, maxSettingsBytes, bytes, error)
        ? readSettings (bytes.data (), bytes.size ())
        : refused (error);
    if (!check.damaged ())
        return check;

    // For example, "Orvane.settings" becomes "Orvane.settings.bad", and if that is taken, a
    // bracketed number is added to keep the earlier copy.
    auto aside = settingsFile.getSiblingFile (settingsFile.getFileName () + ".bad");
    if (aside.exists ())
        aside = aside.getNonexistentSibling (true);
    // When the move fails, movedTo stays a default File, and warningText reports that the file
    // could not be set aside.
    if (settingsFile.moveFileTo (aside))
        check.movedTo = aside;
    return check;
}

juce::String warningText (const Check& check)
{
    if (!check.damaged ())
        return {};
    if (check.movedTo != juce::File ())
        return "Settings file damaged (" + check.problem + "), kept as " + check.movedTo.getFileName ()
            + ", default settings used";
    return "Settings file damaged (" + check.problem + ") and could not be set aside, default settings used";
}

std::unique_ptr<juce::XmlElement> settingsDocument (const juce::StringPairArray& values)
{
    auto document = std::make_unique<juce::XmlElement> (fileTag);
    for (int i = 0; i < values.size (); ++i)
    {
        auto* value = document->createNewChildElement (valueTag);
        value->setAttribute (nameAttribute, values.getAllKeys ()[i]);
        value->setAttribute (valueAttribute, values.getAllValues ()[i]);
    }
    return document;
}

// Key case handling comes from the options, as for the framework's own properties file.
SettingsFile::SettingsFile (const juce::PropertiesFile::Options& storage, const juce::StringPairArray& values)
    : juce::PropertySet (storage.ignoreCaseOfKeyNames)
    , options (storage)
    , file (storage.getDefaultFile ())
{
    // Straight into the set: taking what the file holds is no change to it.
    for (int i = 0; i < values.size (); ++i)
        getAllProperties ().set (values.getAllKeys ()[i], values.getAllValues ()[i]);
}

// A change still waiting for its timer is written here, so it is not lost when the object goes.
SettingsFile::~SettingsFile () { saveIfNeeded (); }

bool SettingsFile::save ()
{
    // The property set's own lock keeps a save from interleaving with a set. Stopping the timer
    // drops any pending timed save, which this write makes redundant.
    const juce::ScopedLock sl (getLock ());
    stopTimer ();
    if (options.doNotSave || file == juce::File () || file.isDirectory ()
        || !file.getParentDirectory ().createDirectory ())
        return false;
    // On a failed write, needsWriting stays true, so the next saveIfNeeded or the destructor tries
    // again.
    if (!settingsDocument (getAllProperties ())->writeTo (file, {}))
        return false;
    needsWriting = false;
    return true;
}

bool SettingsFile::saveIfNeeded ()
{
    const juce::ScopedLock sl (getLock ());
    return !needsWriting || save ();
}

bool SettingsFile::needsToBeSaved () const
{
    const juce::ScopedLock sl (getLock ());
    return needsWriting;
}

void SettingsFile::propertyChanged ()
{
    // A positive delay restarts the timer on every change, so a burst of changes is written once,
    // that long after the last one. Zero writes at once, and a negative delay leaves writing to
    // save or the destructor.
    needsWriting = true;
    if (options.millisecondsBeforeSaving > 0)
        startTimer (options.millisecondsBeforeSaving);
    else if (options.millisecondsBeforeSaving == 0)
        saveIfNeeded ();
}

void SettingsFile::timerCallback () { saveIfNeeded (); }

} // namespace orvane::settings
