// Sizes and screens of the main component, the exit path and the destructor.

#include "app/LayoutTables.h"
#include "app/Orvane.h"
#include "controls/ButtonPictures.h"
#include "controls/VorlButton.h"
#include "controls/buttonLookAndFeel.h"
#include "editors/VorlDrovEdit.h"
#include "editors/VorlMavnEdit.h"
#include "editors/VorlPiloEdit.h"
#include "editors/VorlToskEdit.h"
#include "editors/VorlZundEdit.h"
#include "firmware/Hexfile.h"
#include "firmware/ProgressBar.h"
#include "link/PacketReader.h"
#include "link/Protocol.h"
#include "link/juce_hid.h"
#include "resources/Pictures.h"
#include "stores/UnitsAndSnapshots.h"
#include "units/Outboard.h"

namespace
{
juce::Rectangle<int> toRect (const orvane::layout::Box& b) { return { b.x, b.y, b.w, b.h }; }
} // namespace

void Orvane::resized ()
{
    const int w = getWidth ();
    const int h = getHeight ();

    if (w == orvane::smallWidth && h == orvane::smallHeight)
    {
        sizeButton->setButtonText ("Size");
        largeLayout = false;
        zundEditor->handleSizeChange (orvane::sizeSmall);
        toskEditor->handleSizeChange (orvane::sizeSmall);
        piloEditor->handleSizeChange (orvane::sizeSmall);
        mavnEditor->handleSizeChange (orvane::sizeSmall);
        drovEditor->handleSizeChange (orvane::sizeSmall);
        setSmall ();
    }
    else if (w <= orvane::largeWidth && h <= orvane::largeHeight)
    {
        // Any other size up to the large one changes nothing.
    }
    else
    {
        largeLayout = false;
        handleSizeChange ();
        zundEditor->handleSizeChange (orvane::sizeLarge);
        toskEditor->handleSizeChange (orvane::sizeLarge);
        piloEditor->handleSizeChange (orvane::sizeLarge);
        mavnEditor->handleSizeChange (orvane::sizeLarge);
        drovEditor->handleSizeChange (orvane::sizeLarge);
    }
}

void Orvane::handleSizeChange ()
{
    if (largeLayout)
    {
        sizeButton->setButtonText ("Size");
        setBounds (getX (), getY (), orvane::smallWidth, orvane::smallHeight);
        zundEditor->handleSizeChange (orvane::sizeSmall);
        toskEditor->handleSizeChange (orvane::sizeSmall);
        piloEditor->handleSizeChange (orvane::sizeSmall);
        mavnEditor->handleSizeChange (orvane::sizeSmall);
        drovEditor->handleSizeChange (orvane::sizeSmall);
        largeLayout = false;
        setSmall ();
        return;
    }

    largeLayout = true;
    setBounds (getX (), getY (), orvane::largeWidth, orvane::largeHeight);
    sizeButton->setButtonText ("Size");
    zundEditor->handleSizeChange (orvane::sizeLarge);
    toskEditor->handleSizeChange (orvane::sizeLarge);
    piloEditor->handleSizeChange (orvane::sizeLarge);
    mavnEditor->handleSizeChange (orvane::sizeLarge);
    drovEditor->handleSizeChange (orvane::sizeLarge);

    placeHomeScreen (orvane::layout::large, orvane::buttonpictures::toolbarZoomOut.name);
}

void Orvane::setSmall ()
{
    versionLabel->setColour (juce::Label::textColourId, juce::Colour (orvane::layout::versionColour));
    placeHomeScreen (orvane::layout::small, orvane::buttonpictures::toolbarZoomIn.name);
}

void Orvane::placeHomeScreen (const orvane::layout::Geometry& g, const char* sizeIcon)
{
    versionLabel->setFont (juce::Font (g.versionLabel.text, juce::Font::plain));
    versionLabel->setBounds (toRect (g.versionLabel.bounds));

    VorlTextButton* texts[]
        = { scanInfoButton.get (), firmwareButton.get (), userManualButton.get (), accelerationButton.get () };
    for (int i = 0; i < 4; ++i)
    {
        texts[i]->fontHeight = g.textButtons[i].text;
        texts[i]->setBounds (toRect (g.textButtons[i].bounds));
    }
    for (int i = 0; i < orvane::layout::rackSlots; ++i)
    {
        rackButtons[(size_t)i]->setBounds (toRect (orvane::layout::rackBounds (g, i)));
        rackButtons[(size_t)i]->fontHeight = g.rackText;
    }
    VorlButtonWithImage* tools[]
        = { rescanButton.get (), loadButton.get (), saveButton.get (), sizeButton.get (), exitButton.get () };
    for (int i = 0; i < 5; ++i)
    {
        tools[i]->setBounds (toRect (g.toolbar[i].bounds));
        tools[i]->fontHeight = g.toolbar[i].text;
    }
    sizeButton->icon = orvane::pictures::image (sizeIcon);
    repaint ();
}

void Orvane::hide ()
{
    editorShown = true;
    for (juce::Component* c :
         { static_cast<juce::Component*> (scanInfoButton.get ()),
           static_cast<juce::Component*> (userManualButton.get ()),
           static_cast<juce::Component*> (accelerationButton.get ()),
           static_cast<juce::Component*> (firmwareButton.get ()), static_cast<juce::Component*> (sizeButton.get ()),
           static_cast<juce::Component*> (rescanButton.get ()), static_cast<juce::Component*> (exitButton.get ()) })
        c->setVisible (false);
    for (auto& rack : rackButtons)
        rack->setVisible (false);
    repaint ();
}

void Orvane::handleGoInitial ()
{
    mavnEditor->setVisible (false);
    toskEditor->setVisible (false);
    piloEditor->setVisible (false);
    zundEditor->setVisible (false);
    drovEditor->setVisible (false);
    editorShown = false;
    for (juce::Component* c :
         { static_cast<juce::Component*> (scanInfoButton.get ()),
           static_cast<juce::Component*> (userManualButton.get ()),
           static_cast<juce::Component*> (accelerationButton.get ()),
           static_cast<juce::Component*> (firmwareButton.get ()), static_cast<juce::Component*> (sizeButton.get ()),
           static_cast<juce::Component*> (rescanButton.get ()), static_cast<juce::Component*> (exitButton.get ()) })
        c->setVisible (true);
    for (auto& rack : rackButtons)
        rack->setVisible (rack->rackTitle.isNotEmpty ());
    *appMode = orvane::modeHome;
    stopTimer (orvane::editorUpdateTimer);
    repaint ();
}

bool Orvane::isExitDeferred () const
{
    auto* modal = juce::ModalComponentManager::getInstanceWithoutCreating ();
    const bool modalLoopOpen = modal != nullptr && modal->getNumModalComponents () > 0;
    const bool rackMenuOpen = appMode != nullptr && *appMode == orvane::modeRackMenu;
    return modalLoopOpen || scanning || exchangeDepth > 0 || rackMenuOpen;
}

void Orvane::serviceCloseRequest ()
{
    if (!closeRequested || isExitDeferred ())
        return;
    closeRequested = false;
    handleGoInitialExit ();
}

void Orvane::handleGoInitialExit ()
{
    // The exit deletes every reader. Run from inside a dialog, a pop-up menu
    // or a rack exchange, that would pull the readers from under the caller
    // that is still waiting further up the stack; leave the request pending
    // instead, and closePollTimer runs the exit as soon as that caller is done.
    if (isExitDeferred ())
    {
        closeRequested = true;
        return;
    }

    stopTimer (orvane::editorUpdateTimer);
    stopTimer (orvane::scanStartTimer);
    stopTimer (orvane::cutSoloLinkTimer);
    stopTimer (orvane::postScanHoldTimer);

    for (auto* reader :
         { &currentReader, &zundPrimaryReader, &zundSecondaryReader, &mavnPrimaryReader, &mavnSecondaryReader })
        stopAndDeleteReader (*reader);

    piloEditor->setVisible (false);
    mavnEditor->setVisible (false);
    toskEditor->setVisible (false);
    zundEditor->setVisible (false);
    drovEditor->setVisible (false);

    if (quitHandler)
        quitHandler ();
}

void Orvane::stopAndDeleteReader (std::unique_ptr<PacketReader>& reader)
{
    if (reader == nullptr)
        return;
    protocol::queueStreamStop (*reader);
    // The reader thread sends the stop meanwhile. A thread that is waiting
    // for an input report (up to its 100 ms read limit) takes the packet only
    // afterwards, so give it a bounded while longer before deleting it: a
    // reader deleted with the stop still queued drops it. A reader whose slot
    // never opened sends nothing; the bound keeps it from holding us up.
    juce::Thread::sleep (stopPauseMs);
    protocol::waitForQueueEmpty (*reader, stopQueuePolls, stopQueuePollMs);
    reader.reset ();
}

Orvane::~Orvane ()
{
    appProperties.getUserSettings ()->setValue ("PrefScale", mavnEditor->v2Fader);

    currentReader.reset ();
    zundPrimaryReader.reset ();
    zundSecondaryReader.reset ();
    mavnPrimaryReader.reset ();
    mavnSecondaryReader.reset ();

    if (hid::connectionStatus ())
        hid::disconnect ();
    hid::closeManager ();

    for (auto* stored : storeUnits)
        delete stored;
    storeUnits.clear ();

    rackList.clear ();
    scanList.clear ();

    for (auto& rack : rackButtons)
        rack.reset ();
    exitButton.reset ();
    rescanButton.reset ();
    loadButton.reset ();
    saveButton.reset ();
    zundEditor.reset ();
    firmwareButton.reset ();
    accelerationButton.reset ();
    sizeButton.reset ();
    toskEditor.reset ();
    matchWindow.reset ();

    // Members destroyed in reverse order from here; the properties file is
    // written last if a change is still waiting for its save delay.
    stopTimer (orvane::closePollTimer);
    stopTimer (orvane::warningTimer);
}
