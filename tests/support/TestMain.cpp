// Test entry point: brings up the framework's message manager (and, for GUI
// test executables, the desktop with Orvane's font mapping) on the main
// thread before any test runs. GUI tests run with the desktop recorder in
// place of the real pointer and focus, except in the real-input area, and
// with the framework's own file chooser only: a desktop chooser (zenity,
// kdialog) on the machine would wait for a person.

#include "resources/Fonts.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#if ORVANE_TEST_GUI
#include "platform/FileChoosers.h"
#include "support/DesktopRecorder.h"

#include <X11/Xlib.h>
#endif
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#if ORVANE_TEST_GUI
namespace
{
/** The application's X error handling, which the framework sets up only for
    an application object of its own, never in a test executable: Xlib made
    safe for the render threads before the first connection, and an X error
    (a window that another client or this one has just destroyed, say) is
    passed over instead of ending the process from Xlib's default handler,
    which would run the static destructors under live reader threads. */
int passOverXError (Display*, XErrorEvent*) { return 0; }

void setUpXAsTheApplicationDoes ()
{
    XInitThreads ();
    XSetErrorHandler (passOverXError);
}
} // namespace
#endif

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
#if ORVANE_TEST_GUI
    setUpXAsTheApplicationDoes ();
#endif
    juce::ScopedJuceInitialiser_GUI framework;
#if ORVANE_TEST_GUI
    orvane::installFontMapping ();
    orvane::useFrameworkFileChoosersOnly ();
#else
    orvane::installHeadlessFontMapping ();
#endif
#if ORVANE_TEST_GUI && !ORVANE_TEST_REAL_INPUT
    const orvane::ScopedDesktopInput recordedDesktop (testdesktop::recorder ());
#endif
    const int result = RUN_ALL_TESTS ();
#if defined(__SANITIZE_ADDRESS__)
    // Look for leaks now, while the OpenGL driver the framework loaded is
    // still loaded: shutting the framework down closes the display, which
    // unloads the driver, and what the driver's globals still point to would
    // then look leaked. (This replaces the check at exit.)
    __lsan_do_leak_check ();
#endif
#if ORVANE_TEST_GUI
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
#endif
    return result;
}
