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

void OrvaneApplication::MainWindow::childBoundsChanged (juce::Component* child)
{
    // The window's size for the content's, asked for before the window
    // resizes itself to it.
    if (child != nullptr && child == getContentComponent ())
    {
        const auto border = getContentComponentBorder ();
        size.ask ({ child->getWidth () + border.getLeftAndRight (), child->getHeight () + border.getTopAndBottom () },
                  { getWidth (), getHeight () });
    }
    DocumentWindow::childBoundsChanged (child);
}

void OrvaneApplication::MainWindow::moved ()
{
    DocumentWindow::moved ();
    holdSize ();
}

void OrvaneApplication::MainWindow::resized ()
{
    if (size.takes ({ getWidth (), getHeight () }))
        DocumentWindow::resized ();
    // Otherwise the window manager has yet to carry out the latest resize:
    // its configure brings the window to the size the content keeps.
    holdSize ();
}

void OrvaneApplication::MainWindow::visibilityChanged ()
{
    DocumentWindow::visibilityChanged ();
    holdSize ();
}

void OrvaneApplication::MainWindow::holdSize ()
{
    const auto held = size.held ();
    orvane::platform::holdNativeWindowSize (*this, held.width, held.height);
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
