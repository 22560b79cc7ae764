#include "app/OrvaneApplication.h"

#include "app/Orvane.h"
#include "resources/Fonts.h"

OrvaneApplication::MainWindow::MainWindow (const juce::String& name)
    : DocumentWindow (
        name,
        juce::Desktop::getInstance ().getDefaultLookAndFeel ().findColour (juce::ResizableWindow::backgroundColourId),
        DocumentWindow::allButtons, true)
{
    setUsingNativeTitleBar (true);
}

OrvaneApplication::MainWindow::~MainWindow () = default;

void OrvaneApplication::MainWindow::closeButtonPressed () { closeRequested = true; }

OrvaneApplication::~OrvaneApplication () { mainWindow = nullptr; }

const juce::String OrvaneApplication::getApplicationName () { return "Orvane"; }

const juce::String OrvaneApplication::getApplicationVersion () { return ORVANE_VERSION; }

bool OrvaneApplication::moreThanOneInstanceAllowed () { return true; }

std::unique_ptr<OrvaneApplication::MainWindow> OrvaneApplication::createMainWindow (const juce::String& title)
{
    auto window = std::make_unique<MainWindow> (title);
    auto* content = new Orvane (window->closeRequested);
    window->setContentOwned (content, true);
    window->setResizable (false, false);
    window->centreWithSize (window->getWidth (), window->getHeight ());
    window->setVisible (true);
    return window;
}

void OrvaneApplication::initialise (const juce::String&)
{
    orvane::installFontMapping ();
    mainWindow = createMainWindow (getApplicationName ());
}

void OrvaneApplication::shutdown () { mainWindow = nullptr; }

void OrvaneApplication::anotherInstanceStarted (const juce::String&) { }

void OrvaneApplication::systemRequestedQuit () { quit (); }
