// The home screen's buttons: dispatch and actions.

#include "app/NameDialog.h"
#include "app/Orvane.h"
#include "app/Platform.h"
#include "controls/VorlButton.h"
#include "editors/VorlDrovEdit.h"
#include "editors/VorlPiloEdit.h"
#include "editors/VorlZundEdit.h"
#include "link/PacketReader.h"
#include "link/Protocol.h"

void Orvane::buttonClicked (juce::Button* button)
{
    if (button == scanInfoButton.get ())
    {
        showScanInfo ();
        return;
    }
    if (button == userManualButton.get ())
    {
        openUserManual (orvane::platform::userManualFile ());
        return;
    }
    if (button == saveButton.get ())
    {
        if (checkRacksForStore ())
            handleStoreSave ();
        return;
    }
    if (button == loadButton.get ())
    {
        if (checkRacksForStore ())
            handleStoreLoad ();
        return;
    }
    if (button == exitButton.get ())
    {
        handleGoInitialExit ();
        return;
    }
    if (button == rescanButton.get ())
    {
        handleRescan ();
        return;
    }
    if (button == firmwareButton.get ())
    {
        stopTimer (orvane::scanStartTimer);
        stopTimer (orvane::editorUpdateTimer);
        handleFirmwareUpdate ();
        *appMode = orvane::modeHome;
        return;
    }
    if (button == sizeButton.get ())
    {
        handleSizeChange ();
        return;
    }
    if (button == accelerationButton.get ())
    {
        setGraphicsAcceleration (accelerationButton->getToggleState ());
        return;
    }
    for (int slot = 0; slot < (int)rackButtons.size (); ++slot)
    {
        if (button != rackButtons[(size_t)slot].get ())
            continue;
        popupSlot = slot;
        if (rackButtons[(size_t)slot]->popupClick)
            openRackPopupMenu (slot);
        else
            selectButton (slot, true);
        return;
    }
}

void Orvane::showScanInfo ()
{
    juce::String text = scanInfo;
    const juce::String none;
    NameDialog::launch ("USB HID Scan Info", &text, &none, NameDialog::textViewMode, -1);
}

bool Orvane::openUserManual (const juce::File& manual)
{
    if (manual.existsAsFile ())
    {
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
    if (rackList.empty ())
    {
        handleInformationScreen ("Warning", "No Racks Found", {});
        return false;
    }
    const bool allExcluded
        = std::all_of (rackList.begin (), rackList.end (), [] (const CDevices& rack) { return rack.excluded; });
    if (allExcluded)
    {
        handleInformationScreen ("Warning", "All Racks Excluded From Recall", {});
        return false;
    }
    return true;
}

void Orvane::handleRescan ()
{
    rescanButton->buttonMode = VorlButtonWithImage::modeActive;
    rescanButton->repaint ();
    if (scanning)
        return;

    for (auto* reader :
         { &currentReader, &zundPrimaryReader, &zundSecondaryReader, &mavnPrimaryReader, &mavnSecondaryReader })
        stopAndDeleteReader (*reader);

    for (size_t i = 0; i < rackList.size () && i < rackButtons.size (); ++i)
    {
        auto& rack = *rackButtons[i];
        rack.setVisible (false);
        rackList[i].excluded = false;
        rack.setToggleState (false, juce::dontSendNotification);
        rack.repaint ();
    }
    rackList.clear ();

    startTimer (orvane::scanStartTimer, orvane::scanStartPeriodMs);
}

void Orvane::openRackPopupMenu (int slot)
{
    const CDevices* entry = nullptr;
    for (const auto& rack : rackList)
        if (rack.buttonSlot == slot)
        {
            entry = &rack;
            break;
        }

    if (!selectButton (slot, false) || entry == nullptr)
        return;

    *appMode = orvane::modeRackMenu;
    stopTimer (orvane::scanStartTimer);
    currentReader.reset ();

    popupLook = std::make_unique<juce::LookAndFeel_V4> ();
    popupLook->setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xFFFFFFFF));
    popupLook->setColour (juce::PopupMenu::textColourId, juce::Colour (0xFF000000));

    auto* handler = makeRackPopupHandler ();

    const int type = entry->type;
    const int version = entry->firmwareVersion;

    juce::PopupMenu menu;
    if (type != 3)
        menu.addItem (1, "Identify Unit");
    const bool canRename = (type == 1 && version >= 7) || (type == 3 && version >= 3) || (type == 4 && version >= 4)
        || (type == 2 && version >= 4) || type == 5;
    if (canRename)
        menu.addItem (2, "Rename Unit");
    if (type == 3)
        menu.addItem (4, "Direct Out Ctrls");
    if (type == 4)
        menu.addItem (6, "Audio Router");
    menu.addItem (3, "Unit Firmware Version");
    menu.addItem (5, "Back...");

    menu.setLookAndFeel (popupLook.get ());
    const auto& button = *rackButtons[(size_t)slot];
    const auto screen = button.getScreenPosition ();
    menu.showMenuAsync (juce::PopupMenu::Options ().withTargetScreenArea ({ screen.x + 10, screen.y, 60, 40 }),
                        handler);
}

void Orvane::rememberFolder (const juce::File& folder)
{
    lastFolder = folder;
    appProperties.getUserSettings ()->setValue ("Path", folder.getFullPathName ());
}

void Orvane::setGraphicsAcceleration (bool on)
{
    graphicsAcceleration = on;
    accelerationButton->setToggleState (on, juce::dontSendNotification);
    drovEditor->graphicsAcceleration = on;
    piloEditor->graphicsAcceleration = on;
    zundEditor->graphicsAcceleration = on;
}
