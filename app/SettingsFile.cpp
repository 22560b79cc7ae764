#include "app/SettingsFile.h"

#include "stores/SafeXml.h"

namespace orvane::settings
{
namespace
{
/** The position of the first processing instruction other than a leading
    XML declaration, or -1. (Inside comments or character data the search
    errs on the side of refusing, which only costs the defaults.) */
int strayProcessingInstruction (const std::vector<char>& bytes)
{
    const juce::String text = juce::String::fromUTF8 (bytes.data (), (int)bytes.size ());
    const int firstTag = text.indexOfChar ('<');
    for (int at = text.indexOf ("<?"); at >= 0; at = text.indexOf (at + 2, "<?"))
    {
        const bool declaration = at == firstTag && text.substring (at + 2, at + 6).startsWith ("xml")
            && juce::CharacterFunctions::isWhitespace (text[at + 5]);
        if (!declaration)
            return at;
    }
    return -1;
}
} // namespace

juce::String problemWith (const juce::File& settingsFile)
{
    std::vector<char> bytes;
    juce::String error;
    if (!stores::readRegularFile (settingsFile, maxSettingsBytes, bytes, error))
        return error;

    stores::SafeXmlLimits limits;
    limits.maxBytes = maxSettingsBytes;
    limits.maxDepth = maxSettingsDepth;
    const auto parsed = stores::parseSafeXml (bytes.data (), bytes.size (), limits);
    if (!parsed)
        return parsed.error;
    if (strayProcessingInstruction (bytes) >= 0)
        return "a processing instruction";
    if (!parsed.root->hasTagName ("PROPERTIES"))
        return "the root element is " + parsed.root->getTagName () + ", not PROPERTIES";
    return {};
}

Check setAsideIfDamaged (const juce::File& settingsFile)
{
    Check check;
    if (!settingsFile.exists ())
        return check;
    check.problem = problemWith (settingsFile);
    if (!check.damaged ())
        return check;

    auto aside = settingsFile.getSiblingFile (settingsFile.getFileName () + ".bad");
    if (aside.exists ())
        aside = aside.getNonexistentSibling (true);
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
} // namespace orvane::settings
