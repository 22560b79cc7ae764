#include "app/OrvaneApplication.h"

#include "app/Orvane.h"
#include "platform/Platform.h"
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

orvane::WindowSize OrvaneApplication::MainWindow::windowSize () const { return { getWidth (), getHeight () }; }

orvane::WindowSize OrvaneApplication::MainWindow::contentSize ()
{
    auto* content = getContentComponent ();
    if (content == nullptr)
        return {};
    const auto border = getContentComponentBorder ();
    return { content->getWidth () + border.getLeftAndRight (), content->getHeight () + border.getTopAndBottom () };
}

void OrvaneApplication::MainWindow::takeAnswers ()
{
    if (const auto answer = answers.latest ())
        size.answer (answer->after, { answer->width, answer->height });
}

void OrvaneApplication::MainWindow::childBoundsChanged (juce::Component* child)
{
    // The window's size for the content's, asked for before the window
    // resizes itself to it; no request when the window manager has just kept
    // the window at another size.
    if (child != nullptr && child == getContentComponent ())
    {
        takeAnswers ();
        if (!size.ask (contentSize (), windowSize (), answers.nextRequest (*this)))
        {
            holdSize ();
            return;
        }
    }
    // Asked as the window's size alone (platform::TopLevelWindows): its
    // place is the window manager's and the user's.
    DocumentWindow::childBoundsChanged (child);
}

void OrvaneApplication::MainWindow::moved ()
{
    DocumentWindow::moved ();
    holdSize ();
}

void OrvaneApplication::MainWindow::resized ()
{
    takeAnswers ();
    if (size.takes (windowSize ()))
        handOver ();
    // Otherwise the window manager has yet to answer the latest resize, or
    // the content keeps a size of its own in this window.
    holdSize ();
}

void OrvaneApplication::MainWindow::handOver ()
{
    size.handOver (windowSize ());
    DocumentWindow::resized ();
    size.handedOver ();
}

void OrvaneApplication::MainWindow::answered ()
{
    // The framework may have read the answered size before the answer came,
    // passed it over then, and will not report it again.
    takeAnswers ();
    if (size.handsOverAfterAnswer (windowSize (), contentSize ()))
    {
        handOver ();
        holdSize ();
    }
}

void OrvaneApplication::MainWindow::visibilityChanged ()
{
    DocumentWindow::visibilityChanged ();
    holdSize ();
}

void OrvaneApplication::MainWindow::prepareToShow ()
{
    // Drawn once before it is shown. The framework sends a window's bounds to
    // the server again when it makes its drawing buffer, as it last read
    // them; at the first drawing after the window is shown, that could be a
    // place the window manager gave it only for a moment while placing it
    // (i3 does), and the window would stay there, partly off screen. The
    // buffer is kept from then on.
    if (auto* peer = getPeer ())
    {
        peer->repaint (getLocalBounds ());
        peer->performAnyPendingRepaintsNow ();
        bufferKeeper = std::make_unique<orvane::platform::DrawingBufferKeeper> (*this);
    }
    // Its size and limits are final before the window manager first maps it
    // (the drawing above rewrote the framework's hints without them).
    holdSize ();
}

void OrvaneApplication::MainWindow::holdSize ()
{
    answers.follow (*this);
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

std::unique_ptr<OrvaneApplication::MainWindow> OrvaneApplication::buildMainWindow (const juce::String& title)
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
    window->prepareToShow ();
    return window;
}

std::unique_ptr<OrvaneApplication::MainWindow> OrvaneApplication::createMainWindow (const juce::String& title)
{
    auto window = buildMainWindow (title);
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
