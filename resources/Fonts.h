#pragma once

namespace orvane
{
/** Makes the typeface name "Arial", which the looks and dialogs ask for,
    resolve to Liberation Sans (metric-compatible) on Linux, where the
    framework does not consult fontconfig. Call once, early, on the message
    thread; later calls do nothing. */
void installFontMapping ();

/** The same mapping for programs that draw into images without a desktop
    (the art generator): installs the framework's font hook directly. Only
    valid while no look-and-feel object exists, since constructing one
    replaces the hook. */
void installHeadlessFontMapping ();

/** The face that a request for "Arial" actually renders with. */
const char* arialSubstitute ();
} // namespace orvane
