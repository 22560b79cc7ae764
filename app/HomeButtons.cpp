// The home screen's buttons: dispatch and actions.

#include "app/NameDialog.h"
#include "app/Orvane.h"
#include "app/Platform.h"
#include "app/buttonPopupHandler.h"
#include "controls/VorlButton.h"
#include "editors/UnitEditor.h"
#include "link/PacketReader.h"
#include "link/Protocol.h"
#include "resources/ColourScheme.h"
#include "units/UnitTypes.h"

// Buttons are matched by pointer, and the first match acts and returns; a button that matches
// nothing, rack buttons included, does nothing.
void Orvane::buttonClicked (juce::Button* button)
{
    if (button == scanInfoButton_.get ())
    {
        showScanInfo ();
        return;
    }
    if (button == userManualButton_.get ())
    {
        openUserManual (orvane::platform::userManualFile ());
        return;
    }
    if (button == saveButton_.get ())
    {
        // Save and Load only open when checkRacksForStore finds at least one rack that is not
        // excluded.
        if (checkRacksForStore ())
            handleStoreSave ();
        return;
    }
    if (button == loadButton_.get ())
    {
        if (checkRacksForStore ())
            handleStoreLoad ();
        return;
    }
    if (button == exitButton_.get ())
    {
        handleGoInitialExit ();
        return;
    }
    if (button == rescanButton_.get ())
    {
        handleRescan ();
        return;
    }
    if (button == firmwareButton_.get ())
    {
        // Scanning and editor updates stop before the update, and the mode is set back to home
        // afterwards whatever the update did.
        stopTimer (orvane::scanStartTimer);
        stopTimer (orvane::editorUpdateTimer);
        handleFirmwareUpdate ();
        *appMode_ = orvane::modeHome;
        return;
    }
    if (button == sizeButton_.get ())
    {
        handleSizeChange ();
        return;
    }
    if (button == accelerationButton_.get ())
    {
        // The toggle state read here is the one the click has already set.
        setGraphicsAcceleration (accelerationButton_->getToggleState ());
        return;
    }
    for (int slot = 0; slot < (int)rackButtons_.size (); ++slot)
    {
        if (button != rackButtons_[(size_t)slot].get ())
            continue;
        // popupSlot_ is recorded before either branch, so the popup handler and the selection both
        // see the clicked slot.
        popupSlot_ = slot;
        if (rackButtons_[(size_t)slot]->popupClick)
            openRackPopupMenu (slot);
        else
            selectButton (slot, true);
        return;
    }
}

void Orvane::showScanInfo ()
{
    juce::String text = scanInfo_;
    const juce::String none;
    // The scan info is copied into a local and shown in text-view mode with an empty second text.
    NameDialog::launch ("USB HID Scan Info", &text, &none, NameDialog::textViewMode, -1);
}

bool Orvane::openUserManual (const juce::File& manual)
{
    // This returns true only when an opener is set and reports success; a missing file and a
    // failed opener each get their own warning and false.
    if (manual.existsAsFile ())
    {
        if (documentOpener_ != nullptr && documentOpener_ (manual))
            return true;
        juce::AlertWindow::showMessageBox (juce::AlertWindow::WarningIcon, "Warning",
                                           "User Manual Document could not be opened!", {}, nullptr);
        return false;
    }

    juce::AlertWindow::showMessageBox (juce::AlertWindow::WarningIcon, "Warning",
                                       "User Manual Document does not exist!", {}, nullptr);
    return false;
}

bool Orvane::checkRacksForStore ()
{
    if (rackList_.empty ())
    {
        handleInformationScreen ("Warning", "No Racks Found", {});
        return false;
    }
    // With three racks all marked excluded, the second warning appears and nothing is stored or
    // loaded.
    const bool allExcluded
        = std::all_of (rackList_.begin (), rackList_.end (), [] (const CDevices& rack) { return rack.excluded; });
    if (allExcluded)
    {
        handleInformationScreen ("Warning", "All Racks Excluded From Recall", {});
        return false;
    }
    return true;
}

void Orvane::handleRescan ()
{
    // The button is shown as active even when a scan is running, but only its look changes then.
    rescanButton_->buttonMode = VorlButtonWithImage::modeActive;
    rescanButton_->repaint ();
    if (scanning_)
        return;

    // Readers are stopped before the rack list is cleared, so none is left running for a rack that
    // has been removed.
    stopAll ();

    // Only indices present in both lists are reset: each button is hidden and untoggled, and each
    // entry is cleared of exclusion before the list is emptied.
    for (size_t i = 0; i < rackList_.size () && i < rackButtons_.size (); ++i)
    {
        auto& rack = *rackButtons_[i];
        rack.setVisible (false);
        rackList_[i].excluded = false;
        rack.setToggleState (false, juce::dontSendNotification);
        rack.repaint ();
    }
    rackList_.clear ();

    // The new scan is started by the scan start timer, not from this call.
    startTimer (orvane::scanStartTimer, orvane::scanStartPeriodMs);
}

void Orvane::openRackPopupMenu (int slot)
{
    const CDevices* entry = nullptr;
    // Unlike linkedModel in the cut/solo link, this takes the first entry with the slot.
    for (const auto& rack : rackList_)
        if (rack.buttonSlot == slot)
        {
            entry = &rack;
            break;
        }

    // The menu opens only when the slot can be selected and a rack entry shows in it.
    if (!selectButton (slot, false) || entry == nullptr)
        return;

    *appMode_ = orvane::modeRackMenu;
    stopTimer (orvane::scanStartTimer);
    currentReader ().reset ();

    // A fresh look-and-feel is made on each opening and replaces the previous one, which the menu
    // keeps using while it is shown.
    popupLook = std::make_unique<juce::LookAndFeel_V4> ();
    orvane::applyLightScheme (*popupLook);
    popupLook->setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xFFFFFFFF));
    popupLook->setColour (juce::PopupMenu::textColourId, juce::Colour (0xFF000000));

    auto* handler = makeRackPopupHandler ();

    const int type = entry->type;
    const int version = entry->firmwareVersion;

    using Item = ButtonPopupHandler::Item;
    juce::PopupMenu menu;
    // A Mavn gets no Identify Unit item but does get Direct Out Ctrls, and a Tosk adds Audio
    // Router. Every type gets the firmware version item and Back, and renaming depends on
    // units::canRename for the type and version.
    if (type != protocol::unitMavn)
        menu.addItem (Item::identifyUnit, "Identify Unit");
    if (units::canRename (type, version))
        menu.addItem (Item::renameUnit, "Rename Unit");
    if (type == protocol::unitMavn)
        menu.addItem (Item::directOutCtrls, "Direct Out Ctrls");
    if (type == protocol::unitTosk)
        menu.addItem (Item::audioRouter, "Audio Router");
    menu.addItem (Item::firmwareVersion, "Unit Firmware Version");
    menu.addItem (Item::back, "Back...");

    menu.setLookAndFeel (popupLook.get ());
    const auto& button = *rackButtons_[(size_t)slot];
    const auto screen = button.getScreenPosition ();
    // The menu is anchored 10 pixels right of the button's screen position. It is shown
    // asynchronously, so this returns at once and the handler receives the chosen item.
    menu.showMenuAsync (juce::PopupMenu::Options ().withTargetScreenArea ({ screen.x + 10, screen.y, 60, 40 }),
                        handler);
}

void Orvane::rememberFolder (const juce::File& folder)
{
    lastFolder_ = folder;
    // The folder is also stored in the settings under "Path".
    settings_->setValue ("Path", folder.getFullPathName ());
}

void Orvane::setGraphicsAcceleration (bool on)
{
    graphicsAcceleration_ = on;
    // The button is updated without notification, so buttonClicked is not called again.
    accelerationButton_->setToggleState (on, juce::dontSendNotification);
    for (auto& editor : editors)
        editor->graphicsAcceleration = on;
}
