#include "app/OrvaneApplication.h"

#include "app/Orvane.h"
#include "app/Platform.h"
#include "resources/Fonts.h"

OrvaneApplication::MainWindow::MainWindow (const juce::String& name)
    : DocumentWindow (
        name,
        juce::Desktop::getInstance ().getDefaultLookAndFeel ().findColour (juce::ResizableWindow::backgroundColourId),
        DocumentWindow::allButtons, false)
{
    setUsingNativeTitleBar (true);
}

OrvaneApplication::MainWindow::~MainWindow () = default;

void OrvaneApplication::MainWindow::closeButtonPressed () { closeRequested = true; }

void OrvaneApplication::MainWindow::moved ()
{
    DocumentWindow::moved ();
    orvane::platform::holdNativeWindowSize (*this);
}

void OrvaneApplication::MainWindow::resized ()
{
    DocumentWindow::resized ();
    orvane::platform::holdNativeWindowSize (*this);
}

void OrvaneApplication::MainWindow::visibilityChanged ()
{
    DocumentWindow::visibilityChanged ();
    orvane::platform::holdNativeWindowSize (*this);
}

OrvaneApplication::~OrvaneApplication ()
{
    mainWindow = nullptr;
    windowEvents = nullptr;
}

const juce::String OrvaneApplication::getApplicationName () { return "Orvane"; }

const juce::String OrvaneApplication::getApplicationVersion () { return ORVANE_VERSION; }

bool OrvaneApplication::moreThanOneInstanceAllowed () { return true; }

std::unique_ptr<OrvaneApplication::MainWindow> OrvaneApplication::createMainWindow (const juce::String& title)
{
    auto window = std::make_unique<MainWindow> (title);
    auto* content = new Orvane (window->closeRequested);
    window->setContentOwned (content, true);
    window->setResizable (false, false);
    // On the desktop only now, at its final size: a native window made at the
    // framework's first small size and grown afterwards can be left at that
    // size by a window manager.
    window->addToDesktop ();
    window->centreWithSize (window->getWidth (), window->getHeight ());
    window->setVisible (true);
    return window;
}

void OrvaneApplication::initialise (const juce::String&)
{
    orvane::installFontMapping ();
    orvane::platform::fillInUnknownRefreshRates ();
    windowEvents = std::make_unique<orvane::platform::QueuedWindowEvents> ();
    mainWindow = createMainWindow (getApplicationName ());
}

void OrvaneApplication::shutdown ()
{
    mainWindow = nullptr;
    windowEvents = nullptr;
}

void OrvaneApplication::anotherInstanceStarted (const juce::String&) { }

void OrvaneApplication::systemRequestedQuit () { quit (); }
