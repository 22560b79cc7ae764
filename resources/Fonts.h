#pragma once

#include <juce_graphics/juce_graphics.h>

namespace orvane
{
/** Makes the typeface name "Arial", which the looks and dialogs ask for,
    resolve to Liberation Sans (metric-compatible) on Linux, where the
    framework does not consult fontconfig. The same default look draws the
    framework's own windows in the application's light colour scheme
    (resources/ColourScheme.h). Call once, early, on the message thread;
    later calls do nothing. */
void installFontMapping ();

/** The same mapping for programs that draw into images without a desktop
    (the art generator): installs the framework's font hook directly. Only
    valid while no look-and-feel object exists, since constructing one
    replaces the hook. */
void installHeadlessFontMapping ();

/** The face that a request for "Arial" actually renders with. */
const char* arialSubstitute ();

/** The typeface `font` renders with once "Arial" is mapped. */
juce::Typeface::Ptr mappedTypeface (const juce::Font& font);
} // namespace orvane
