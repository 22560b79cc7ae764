#pragma once

// The application object and its main window, whose only content is the
// main component. The window's close button only raises a flag that the main
// component polls, so that closing the window takes the same exit path as
// the Exit buttons.

#include "app/Platform.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

class OrvaneApplication : public juce::JUCEApplication
{
public:
    class MainWindow : public juce::DocumentWindow
    {
    public:
        explicit MainWindow (const juce::String& name);
        ~MainWindow () override;

        void closeButtonPressed () override;

        // The window is not resizable: each move or size change (the size
        // follows the main component) tells the window manager its new,
        // fixed size again.
        void moved () override;
        void resized () override;
        void visibilityChanged () override;

        bool closeRequested = false;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
    };

    OrvaneApplication () = default;
    ~OrvaneApplication () override;

    const juce::String getApplicationName () override;
    const juce::String getApplicationVersion () override;
    bool moreThanOneInstanceAllowed () override;
    void initialise (const juce::String& commandLine) override;
    void shutdown () override;
    void anotherInstanceStarted (const juce::String& commandLine) override;
    void systemRequestedQuit () override;

    /** Builds the main window with its main component, sized, centred and
        shown; what initialise does. */
    static std::unique_ptr<MainWindow> createMainWindow (const juce::String& title);

    std::unique_ptr<MainWindow> mainWindow;

private:
    // Made before the main window and gone after it.
    std::unique_ptr<orvane::platform::QueuedWindowEvents> windowEvents;
};
