#pragma once

// The settings file is checked before the framework reads it: the
// framework's XML reader can hang, read past its buffer or overflow the stack
// on a damaged file, before the main window has even opened. A file that
// fails the check is moved aside for inspection and the defaults are used.

#include <juce_core/juce_core.h>

namespace orvane::settings
{
/** Largest settings file read, and deepest element nesting accepted (the
    file the framework writes is two levels deep and a few hundred bytes). */
constexpr std::size_t maxSettingsBytes = 1 << 20;
constexpr int maxSettingsDepth = 8;

struct Check
{
    juce::String problem; // why the file was refused; empty when it is fine or absent
    juce::File movedTo; // where a refused file now is; empty when it could not be moved
    bool damaged () const { return problem.isNotEmpty (); }
};

/** Why the bytes of a settings file are not safe to hand to the framework,
    or an empty text when they are: the hardened parser's verdict (size,
    depth, encoding, well-formedness), a processing instruction other than
    the XML declaration, or a root element other than PROPERTIES. */
juce::String problemWith (const juce::File& settingsFile);

/** Checks the settings file; a damaged one is renamed to
    "<name>.bad" beside it (or the next free "<name> (n).bad"). A missing
    file is fine. */
Check setAsideIfDamaged (const juce::File& settingsFile);

/** The warning the user is shown about a damaged settings file. */
juce::String warningText (const Check& check);
} // namespace orvane::settings
