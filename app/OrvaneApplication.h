#pragma once

// The application object and its main window, whose only content is the
// main component. The window's close button only raises a flag that the main
// component polls, so that closing the window takes the same exit path as
// the Exit buttons.

#include "platform/FixedWindowSize.h"
#include "platform/Platform.h"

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

        // The window is not resizable: its size follows the main component
        // alone, and each move or size change tells the window manager that
        // size again as its fixed size. Under a window manager a resize takes
        // effect when the manager answers it (platform/FixedWindowSize.h): a
        // size read back from the server before then (the size the window had
        // before) is not handed to the main component; the manager's answer
        // is, whether it carried the resize out or kept the window as it was.
        void childBoundsChanged (juce::Component* child) override;
        void moved () override;
        void resized () override;
        void visibilityChanged () override;

        /** Once on the desktop and before it is first shown: draws the
            window once and tells the window manager its fixed size. */
        void prepareToShow ();

        bool closeRequested = false;

    private:
        void holdSize ();
        orvane::WindowSize windowSize () const;
        orvane::WindowSize contentSize (); // with the window's border
        void takeAnswers ();
        void handOver ();
        void answered ();

        // Every other window the program opens is a dialog, as the window
        // manager sees it, and no window it has shown is asked to go
        // elsewhere; made before the window is first shown.
        orvane::platform::TopLevelWindows windows { *this };
        orvane::FixedWindowSize size;
        orvane::platform::WindowManagerAnswers answers { [this] { answered (); } };
        std::unique_ptr<orvane::platform::DrawingBufferKeeper> bufferKeeper;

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
        on the desktop with its size limits, not shown yet. */
    static std::unique_ptr<MainWindow> buildMainWindow (const juce::String& title);

    /** buildMainWindow, then shown; what initialise does. */
    static std::unique_ptr<MainWindow> createMainWindow (const juce::String& title);

    std::unique_ptr<MainWindow> mainWindow;

private:
    // Made before the main window and gone after it.
    std::unique_ptr<orvane::platform::QueuedWindowEvents> windowEvents;
};
