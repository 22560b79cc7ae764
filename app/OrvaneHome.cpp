// The home screen's buttons and their actions, the message dialogs with the
// one queued warning, and the rack pop-up menu with its door.

#include "app/NameDialog.h"
#include "app/Orvane.h"
#include "app/OrvaneDoors.h"
#include "app/buttonPopupHandler.h"
#include "controls/VorlButton.h"
#include "editors/UnitEditor.h"
#include "link/PacketReader.h"
#include "platform/Platform.h"
#include "resources/ColourScheme.h"
#include "units/Outboard.h"
#include "units/UnitTypes.h"

void Orvane::connectHomeButtons ()
{
    scanInfoButton_->onClick = [this] { showScanInfo (); };
    // The manual's location comes from the platform layer at click time, not when the buttons are
    // connected.
    userManualButton_->onClick = [this] { openUserManual (orvane::platform::userManualFile ()); };
    saveButton_->onClick = [this] { saveButtonClicked (); };
    loadButton_->onClick = [this] { handleLoad (); };
    exitButton_->onClick = [this] { handleGoInitialExit (); };
    rescanButton_->onClick = [this] { handleRescan (); };
    firmwareButton_->onClick = [this] { firmwareButtonClicked (); };
    sizeButton_->onClick = [this] { handleSizeChange (); };
    // The button's toggle has already flipped when onClick runs, so its new state is the wanted
    // setting.
    accelerationButton_->onClick = [this] { setGraphicsAcceleration (accelerationButton_->getToggleState ()); };
    for (int slot = 0; slot < (int)rackButtons_.size (); ++slot)
        rackButtons_[(size_t)slot]->onClick = [this, slot] { rackButtonClicked (slot); };
}

void Orvane::buttonClicked (juce::Button* button)
{
    // Listener callbacks are forwarded to the button's onClick, so buttons wired through either
    // path run the same action.
    if (button != nullptr && button->onClick != nullptr)
        button->onClick ();
}

void Orvane::firmwareButtonClicked ()
{
    // Both timers stop before the update so no scan or editor update can touch the readers during
    // it.
    stopTimer (orvane::scanStartTimer);
    stopTimer (orvane::editorUpdateTimer);
    handleFirmwareUpdate ();
    // The mode returns to home however the update ended.
    appMode_ = orvane::modeHome;
}

void Orvane::rackButtonClicked (int slot)
{
    // The slot is recorded before branching, so RackMenuDoor::popupRackIndex can find the rack
    // later.
    popupSlot_ = slot;
    // A pop-up click opens the rack menu; a plain click toggles the rack's exclusion through
    // selectButton.
    if (rackButtons_[(size_t)slot]->popupClick)
        openRackPopupMenu (slot);
    else
        selectButton (slot, true);
}

void Orvane::showScanInfo ()
{
    juce::String text = scan.scanInfo ();
    // The scan info dialog has no second text, so an empty string is passed, and -1 as its unit
    // type code.
    const juce::String none;
    NameDialog::launch ("USB HID Scan Info", &text, &none, NameDialog::textViewMode, -1);
}

bool Orvane::openUserManual (const juce::File& manual)
{
    if (manual.existsAsFile ())
    {
        // A manual that exists but cannot be opened, or has no opener installed, gets its own
        // warning.
        if (documentOpener != nullptr && documentOpener (manual))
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
    // With no racks listed, or every listed rack excluded, the store is refused after a warning.
    // For example, three racks all marked excluded give false.
    if (rackList_.empty ())
    {
        handleInformationScreen ("Warning", "No Racks Found", {});
        return false;
    }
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
    // The button shows its active look even when a scan is already running and nothing more is
    // done.
    rescanButton_->buttonMode = VorlButtonWithImage::modeActive;
    rescanButton_->repaint ();
    if (scan.running ())
        return;

    // Readers are stopped before the rack list is emptied, so none keeps serving a rack that is
    // gone.
    readers.stopAll ();

    // The loop is bounded by both sizes. Exclusions are reset on the old entries just before the
    // list is cleared.
    for (size_t i = 0; i < rackList_.size () && i < rackButtons_.size (); ++i)
    {
        auto& rack = *rackButtons_[i];
        rack.setVisible (false);
        rackList_[i].excluded = false;
        rack.setToggleState (false, juce::dontSendNotification);
        rack.repaint ();
    }
    rackList_.clear ();

    // The scan itself is not run here; it is left to the scan start timer.
    startTimer (orvane::scanStartTimer, orvane::scanStartPeriodMs);
}

void Orvane::setGraphicsAcceleration (bool on)
{
    graphicsAcceleration_ = on;
    accelerationButton_->setToggleState (on, juce::dontSendNotification);
    // Every editor gets the same setting as the toggle button.
    for (auto& editor : editors)
        editor->graphicsAcceleration = on;
}

//==============================================================================
// The message dialogs and the one queued warning.

void Orvane::warning (const juce::String& text) { warning (text, {}); }

void Orvane::warning (const juce::String& text, const juce::String& detail)
{
    // Showing any warning discards the one that was waiting.
    pendingWarning_ = {};
    handleInformationScreen ("Warning", text, detail);
}

void Orvane::handleInformationScreen (juce::String title, juce::String text1, juce::String text2)
{
    NameDialog::launch (title, &text1, &text2, NameDialog::infoMode, -1);
}

bool Orvane::handleOkCancelScreen (juce::String title, juce::String text1, juce::String text2)
{
    return NameDialog::launch (title, &text1, &text2, NameDialog::okCancelMode, -1) > 0;
}

void Orvane::queueWarning (const juce::String& text) { pendingWarning_ = text; }

void Orvane::showPendingWarning ()
{
    // An empty string means no warning is queued.
    if (pendingWarning_.isEmpty ())
        return;
    // A copy is needed because warning() clears pendingWarning_ before showing the text.
    const juce::String text = pendingWarning_;
    warning (text);
    pendingWarning_ = {};
}

//==============================================================================
// The rack pop-up menu.

void Orvane::openRackPopupMenu (int slot)
{
    const CDevices* entry = nullptr;
    for (const auto& rack : rackList_)
        if (rack.buttonSlot == slot)
        {
            entry = &rack;
            break;
        }

    // With toggle false, selectButton only sets currentDevice_ and reports whether the rack's HID
    // path is still enumerated. The menu opens only if it is and a list entry uses this slot.
    if (!selectButton (slot, false) || entry == nullptr)
        return;

    // The rack menu mode is set, scans are held off and the default-slot reader is dropped, so
    // menu actions can start their own reader through startSingleReader.
    appMode_ = orvane::modeRackMenu;
    stopTimer (orvane::scanStartTimer);
    readers.drop (hid::Slot::defaultSlot);

    // A new look-and-feel with the light scheme is made at each opening and held in popupLook, not
    // in a local.
    popupLook = std::make_unique<juce::LookAndFeel_V4> ();
    orvane::applyLightScheme (*popupLook);
    popupLook->setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xFFFFFFFF));
    popupLook->setColour (juce::PopupMenu::textColourId, juce::Colour (0xFF000000));

    // The handler is moved into rackMenuShower below, which then owns it.
    auto handler = std::make_unique<ButtonPopupHandler> (*rackMenuDoor);

    const int type = entry->type;
    const int version = entry->firmwareVersion;

    using Item = ButtonPopupHandler::Item;
    juce::PopupMenu menu;
    // The items depend on the unit. A Mavn gets Direct Out Ctrls but no Identify, a Tosk gets
    // Audio Router, and Rename shows only when canRename accepts the type and firmware version.
    if (type != units::code (units::UnitType::mavn))
        menu.addItem (Item::identifyUnit, "Identify Unit");
    if (units::canRename (type, version))
        menu.addItem (Item::renameUnit, "Rename Unit");
    if (type == units::code (units::UnitType::mavn))
        menu.addItem (Item::directOutCtrls, "Direct Out Ctrls");
    if (type == units::code (units::UnitType::tosk))
        menu.addItem (Item::audioRouter, "Audio Router");
    menu.addItem (Item::firmwareVersion, "Unit Firmware Version");
    menu.addItem (Item::back, "Back...");

    menu.setLookAndFeel (popupLook.get ());
    const auto screen = rackButtons_[(size_t)slot]->getScreenPosition ();
    // The menu's target area starts 10 pixels to the right of the button's screen position and is
    // 60 by 40.
    rackMenuShower (menu, { screen.x + 10, screen.y, 60, 40 }, std::move (handler));
}

int Orvane::RackMenuDoor::popupRackIndex () const
{
    // This is a linear search by button slot; -1 when no rack uses popupSlot_.
    for (size_t i = 0; i < o.rackList_.size (); ++i)
        if (o.rackList_[i].buttonSlot == o.popupSlot_)
            return (int)i;
    return -1;
}

// currentDevice_ is reported only when currentRack() finds an entry for it; otherwise -1.
int Orvane::RackMenuDoor::currentRackIndex () const { return o.currentRack () != nullptr ? o.currentDevice_ : -1; }

const std::vector<CDevices>& Orvane::RackMenuDoor::racks () const { return o.rackList_; }

PacketReader* Orvane::RackMenuDoor::startSingleReader (int rackIndex)
{
    // createReaderThread drops the default-slot reader and makes a new one only for single-unit
    // types, so the returned pointer can be null.
    o.createReaderThread (rackIndex);
    return o.readers.in (hid::Slot::defaultSlot);
}

PacketReader* Orvane::RackMenuDoor::singleReader () { return o.readers.in (hid::Slot::defaultSlot); }

void Orvane::RackMenuDoor::dropSingleReader () { o.readers.drop (hid::Slot::defaultSlot); }

PacketReader* Orvane::RackMenuDoor::pairReader (units::UnitType type, bool primary)
{
    return o.readers.pair (type, primary);
}

void Orvane::RackMenuDoor::renameRack (int rackIndex, const std::string& name)
{
    // rackIndex is used unchecked and must be a valid list index; only the button slot below is
    // range-checked.
    auto& rack = o.rackList_[(size_t)rackIndex];
    // The name is kept in three places, the entry, its live unit and its button's second line, and
    // each is updated.
    rack.name = name;
    if (rack.unit != nullptr)
        rack.unit->name = juce::String (name);
    const int slot = rack.buttonSlot;
    if (slot >= 0 && slot < (int)o.rackButtons_.size ())
        o.rackButtons_[(size_t)slot]->rackLine2 = juce::String (name);
}

void Orvane::RackMenuDoor::queueWarning (const juce::String& text) { o.queueWarning (text); }

void Orvane::RackMenuDoor::showInformation (const juce::String& title, const juce::String& text1,
                                            const juce::String& text2)
{
    o.handleInformationScreen (title, text1, text2);
}

bool Orvane::RackMenuDoor::askOkCancel (const juce::String& title, const juce::String& text1, const juce::String& text2)
{
    return o.handleOkCancelScreen (title, text1, text2);
}

void Orvane::RackMenuDoor::warning (const juce::String& text) { o.warning (text); }

int Orvane::RackMenuDoor::ownerWidth () const { return o.getWidth (); }

EditorHost& Orvane::RackMenuDoor::editorHost () { return *o.editorDoor; }

// Exchanges are counted rather than flagged, so nested ones balance, and each start must be paired
// with an end.
void Orvane::RackMenuDoor::exchangeStarts () { ++o.exchangeDepth; }

void Orvane::RackMenuDoor::exchangeEnds () { --o.exchangeDepth; }

void Orvane::RackMenuDoor::menuDone ()
{
    o.repaint ();
    // Closing the menu returns the component to home mode.
    o.appMode_ = orvane::modeHome;
}
