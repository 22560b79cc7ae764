// Test entry point: brings up the framework's message manager (and, for GUI
// test executables, the desktop with Orvane's font mapping) on the main
// thread before any test runs. GUI tests run with the desktop recorder in
// place of the real pointer and focus, except in the real-input area.

#include "resources/Fonts.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#if ORVANE_TEST_GUI
#include "support/DesktopRecorder.h"
#endif
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI framework;
#if ORVANE_TEST_GUI
    orvane::installFontMapping ();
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
