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
#include "link/Clock.h"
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
        sizeButton_->setButtonText ("Size");
        largeLayout_ = false;
        sizeEditors (orvane::sizeSmall);
        setSmall ();
    }
    else if (w <= orvane::largeWidth && h <= orvane::largeHeight)
    {
        // Any other size up to the large one changes nothing.
    }
    else
    {
        largeLayout_ = false;
        handleSizeChange ();
        sizeEditors (orvane::sizeLarge);
    }
}

void Orvane::handleSizeChange ()
{
    if (largeLayout_)
    {
        sizeButton_->setButtonText ("Size");
        setBounds (getX (), getY (), orvane::smallWidth, orvane::smallHeight);
        sizeEditors (orvane::sizeSmall);
        largeLayout_ = false;
        setSmall ();
        return;
    }

    largeLayout_ = true;
    setBounds (getX (), getY (), orvane::largeWidth, orvane::largeHeight);
    sizeButton_->setButtonText ("Size");
    sizeEditors (orvane::sizeLarge);

    placeHomeScreen (orvane::layout::large, orvane::buttonpictures::toolbarZoomOut.name);
}

void Orvane::sizeEditors (int sizeCode)
{
    for (auto& editor : editors)
        editor->handleSizeChange (sizeCode);
    if (storeMenu_ != nullptr)
        storeMenu_->handleSizeChange (sizeCode);
}

void Orvane::setSmall ()
{
    versionLabel_->setColour (juce::Label::textColourId, juce::Colour (orvane::layout::versionColour));
    placeHomeScreen (orvane::layout::small, orvane::buttonpictures::toolbarZoomIn.name);
}

void Orvane::placeHomeScreen (const orvane::layout::Geometry& g, const char* sizeIcon)
{
    versionLabel_->setFont (juce::Font (g.versionLabel.text, juce::Font::plain));
    versionLabel_->setBounds (toRect (g.versionLabel.bounds));

    VorlTextButton* texts[]
        = { scanInfoButton_.get (), firmwareButton_.get (), userManualButton_.get (), accelerationButton_.get () };
    for (int i = 0; i < 4; ++i)
    {
        texts[i]->fontHeight = g.textButtons[i].text;
        texts[i]->setBounds (toRect (g.textButtons[i].bounds));
    }
    for (int i = 0; i < orvane::layout::rackSlots; ++i)
    {
        rackButtons_[(size_t)i]->setBounds (toRect (orvane::layout::rackBounds (g, i)));
        rackButtons_[(size_t)i]->fontHeight = g.rackText;
    }
    VorlButtonWithImage* tools[]
        = { rescanButton_.get (), loadButton_.get (), saveButton_.get (), sizeButton_.get (), exitButton_.get () };
    for (int i = 0; i < 5; ++i)
    {
        tools[i]->setBounds (toRect (g.toolbar[i].bounds));
        tools[i]->fontHeight = g.toolbar[i].text;
    }
    sizeButton_->icon = orvane::pictures::image (sizeIcon);
    repaint ();
}

void Orvane::showHomeControls (bool visible)
{
    // Load and Save stay: the editors cover them.
    for (juce::Component* c :
         { static_cast<juce::Component*> (scanInfoButton_.get ()),
           static_cast<juce::Component*> (userManualButton_.get ()),
           static_cast<juce::Component*> (accelerationButton_.get ()),
           static_cast<juce::Component*> (firmwareButton_.get ()), static_cast<juce::Component*> (sizeButton_.get ()),
           static_cast<juce::Component*> (rescanButton_.get ()), static_cast<juce::Component*> (exitButton_.get ()) })
        c->setVisible (visible);
}

void Orvane::hide ()
{
    editorShown_ = true;
    showHomeControls (false);
    for (auto& rack : rackButtons_)
        rack->setVisible (false);
    repaint ();
}

void Orvane::handleGoInitial ()
{
    storeMenu_->setVisible (false);
    for (auto& editor : editors)
        editor->setVisible (false);
    editorShown_ = false;
    showHomeControls (true);
    for (auto& rack : rackButtons_)
        rack->setVisible (rack->rackTitle.isNotEmpty ());
    *appMode_ = orvane::modeHome;
    stopTimer (orvane::editorUpdateTimer);
    repaint ();
}

bool Orvane::isExitDeferred () const
{
    auto* modal = juce::ModalComponentManager::getInstanceWithoutCreating ();
    const bool modalLoopOpen = modal != nullptr && modal->getNumModalComponents () > 0;
    const bool rackMenuOpen = appMode_ != nullptr && *appMode_ == orvane::modeRackMenu;
    return modalLoopOpen || scanning_ || exchangeDepth > 0 || rackMenuOpen;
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

    stopAll ();

    storeMenu_->setVisible (false);
    for (auto& editor : editors)
        editor->setVisible (false);

    if (quitHandler_)
        quitHandler_ ();
}

void Orvane::stopAndDeleteReader (std::unique_ptr<PacketReader>& reader)
{
    if (reader == nullptr)
        return;
    protocol::queueStreamStop (*reader);
    // The reader thread sends the stop meanwhile, within a few milliseconds;
    // a loaded machine may take longer, so give it a bounded while more
    // before deleting it: a reader deleted with the stop still queued drops
    // it. A reader whose slot
    // never opened sends nothing; the bound keeps it from holding us up.
    orvane::pauseMs (stopPauseMs);
    protocol::waitForQueueEmpty (*reader, stopQueuePolls, stopQueuePollMs);
    reader.reset ();
}

void Orvane::stopAll ()
{
    for (auto& reader : readers)
        stopAndDeleteReader (reader);
}

hid::Slot Orvane::pairSlot (int unitType, bool primary)
{
    if (unitType == protocol::unitZund)
        return primary ? hid::Slot::zundPrimary : hid::Slot::zundSecondary;
    if (unitType == protocol::unitMavn)
        return primary ? hid::Slot::mavnPrimary : hid::Slot::mavnSecondary;
    return hid::Slot::defaultSlot;
}

PacketReader* Orvane::pairReader (int unitType, bool primary)
{
    if (!units::isPairType (unitType))
        return nullptr;
    return readerIn (pairSlot (unitType, primary)).get ();
}

Orvane::~Orvane ()
{
    settings_->setValue ("PrefScale", mavnEditor ()->v2Fader);

    for (auto& reader : readers)
        reader.reset ();

    if (hid::connectionStatus ())
        hid::disconnect ();
    hid::closeManager ();

    for (auto* stored : storeUnits_)
        delete stored;
    storeUnits_.clear ();

    rackList_.clear ();
    scanList_.clear ();

    for (auto& rack : rackButtons_)
        rack.reset ();
    exitButton_.reset ();
    rescanButton_.reset ();
    loadButton_.reset ();
    saveButton_.reset ();
    firmwareButton_.reset ();
    accelerationButton_.reset ();
    sizeButton_.reset ();
    for (auto& editor : editors)
        editor.reset ();

    // Members destroyed in reverse order from here; the properties file is
    // written last if a change is still waiting for its save delay.
    stopTimer (orvane::closePollTimer);
    stopTimer (orvane::warningTimer);
}
