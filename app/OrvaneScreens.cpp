// Sizes and screens of the main component, and the exit path.

#include "app/LayoutTables.h"
#include "app/Orvane.h"
#include "controls/ButtonPictures.h"
#include "controls/VorlButton.h"
#include "controls/buttonLookAndFeel.h"
#include "editors/UnitEditor.h"
#include "resources/Pictures.h"
#include "stores/OrvaneMenu.h"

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
    else if (w == orvane::largeWidth && h == orvane::largeHeight)
    {
        // The large size itself, given back by a window manager that kept
        // the window at it (a refused Size from large to small): the large
        // layout again. The Size toggle sets the large layout first, so
        // there it changes nothing.
        if (!largeLayout_)
            handleSizeChange ();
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
    appMode_ = orvane::modeHome;
    stopTimer (orvane::editorUpdateTimer);
    repaint ();
}

bool Orvane::isExitDeferred () const
{
    auto* modal = juce::ModalComponentManager::getInstanceWithoutCreating ();
    const bool modalLoopOpen = modal != nullptr && modal->getNumModalComponents () > 0;
    const bool rackMenuOpen = appMode_ == orvane::modeRackMenu;
    return modalLoopOpen || scan.running () || exchangeDepth > 0 || rackMenuOpen;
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

    readers.stopAll ();

    storeMenu_->setVisible (false);
    for (auto& editor : editors)
        editor->setVisible (false);

    if (quitHandler)
        quitHandler ();
}
