// The rack pop-up menu's items: identify, rename, firmware version, and the
// Mavn direct-output and Tosk audio-router panels. Message thread only; the
// sleeps and waits block it.

#include "app/buttonPopupHandler.h"

#include "app/NameDialog.h"
#include "app/Orvane.h"
#include "app/RackOrder.h"
#include "app/ScanRules.h"
#include "controls/VorlButton.h"
#include "link/Clock.h"
#include "link/PacketReader.h"
#include "link/Protocol.h"
#include "units/Outboard.h"
#include "units/UnitTypes.h"

namespace
{
using units::isPairType;
using units::isSingleUnitType;

// PLACEHOLDER until the unit editors land: stands in for the Mavn
// direct-output panel and the Tosk audio-router panel, with their sizes, so
// the menu items open, show and close as they will with the real panels.
class PanelPlaceholder : public juce::Component
{
public:
    PanelPlaceholder (const juce::String& panelName, int width, int height)
    {
        note.setText (panelName + " - not available in this version", juce::dontSendNotification);
        note.setJustificationType (juce::Justification::centred);
        note.setColour (juce::Label::textColourId, juce::Colours::black);
        addAndMakeVisible (note);
        closeButton.setButtonText ("Close");
        closeButton.onClick = [this]
        {
            if (auto* dw = findParentComponentOfClass<juce::DialogWindow> ())
                dw->exitModalState (1);
        };
        addAndMakeVisible (closeButton);
        setSize (width, height);
    }

    void resized () override
    {
        note.setBounds (getLocalBounds ().reduced (20).withTrimmedBottom (40));
        closeButton.setBounds (getWidth () / 2 - 40, getHeight () - 44, 80, 28);
    }

private:
    juce::Label note;
    juce::TextButton closeButton;
};

int showPanel (const juce::String& title, std::unique_ptr<juce::Component> panel)
{
    juce::DialogWindow::LaunchOptions options;
    options.dialogTitle = juce::translate (title);
    options.content.setOwned (panel.release ());
    options.dialogBackgroundColour = juce::Colour (0xFFF3F3F3);
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = true;
    options.resizable = false;
    return options.runModal ();
}
} // namespace

ButtonPopupHandler::ButtonPopupHandler (Orvane* o)
    : owner (o)
{
}

juce::ModalComponentManager::Callback* Orvane::makeRackPopupHandler () { return new ButtonPopupHandler (this); }

void ButtonPopupHandler::modalStateFinished (int result)
{
    {
        const Orvane::RackExchange exchange (*owner);
        switch (result)
        {
            case identifyUnit:
                runIdentify ();
                break;
            case renameUnit:
                runRename ();
                break;
            case firmwareVersion:
                runFirmwareVersion ();
                break;
            case directOutCtrls:
                runDirectOutCtrls ();
                break;
            case audioRouter:
                runAudioRouter ();
                break;
            default:
                break;
        }
    }

    owner->repaint ();
    *owner->appMode () = orvane::modeHome;
}

CDevices* ButtonPopupHandler::rackOfPopupSlot ()
{
    for (auto& entry : owner->rackList ())
        if (entry.buttonSlot == owner->popupSlot ())
            return &entry;
    return nullptr;
}

CDevices* ButtonPopupHandler::currentRack ()
{
    const int index = owner->currentDevice ();
    if (index < 0 || index >= (int)owner->rackList ().size ())
        return nullptr;
    return &owner->rackList ()[(size_t)index];
}

PacketReader* ButtonPopupHandler::pairReaderOf (const CDevices& rack)
{
    return owner->pairReader (rack.type, rack.primary);
}

void ButtonPopupHandler::warnNotResponding (const CDevices& rack, const char* what)
{
    owner->pendingWarning () = juce::String::fromUTF8 (rack.model.c_str ()) + " not responding to " + what + "!";
}

void ButtonPopupHandler::runIdentify ()
{
    auto* rack = rackOfPopupSlot ();
    if (rack == nullptr)
        return;

    const int index = (int)(rack - owner->rackList ().data ());
    const bool single = isSingleUnitType (rack->type);
    PacketReader* reader = nullptr;
    if (single)
    {
        owner->currentReader ().reset ();
        owner->createReaderThread (index);
        reader = owner->currentReader ().get ();
    }
    else
    {
        reader = pairReaderOf (*rack);
    }
    if (reader == nullptr)
    {
        warnNotResponding (*rack, "Identify Unit");
        return;
    }

    orvane::pauseMs (identifyStartPauseMs);
    protocol::queueStateRequest (*reader);
    orvane::pauseMs (identifyStatePauseMs);
    protocol::queueIdentifyUnit (*reader);
    orvane::pauseMs (identifyFlashPauseMs);

    if (!protocol::waitForQueueEmpty (*reader, identifyQueuePolls, identifyQueuePollMs))
        warnNotResponding (*rack, "Identify Unit");

    if (single)
        owner->currentReader ().reset ();
}

void ButtonPopupHandler::runRename ()
{
    juce::String typed;
    const juce::String none;
    const int result = NameDialog::launch ("Unit Rename", &typed, &none, NameDialog::nameEntryMode, -1);
    if (result <= 0)
        return;

    auto* rack = currentRack ();
    if (rack == nullptr)
        return;

    const auto name = scanrules::filterRenameName (typed);
    const bool single = isSingleUnitType (rack->type);

    PacketReader* reader = nullptr;
    if (single)
    {
        owner->currentReader ().reset ();
        owner->createReaderThread (owner->currentDevice ());
        reader = owner->currentReader ().get ();
        if (reader != nullptr)
        {
            orvane::pauseMs (readerStartPauseMs);
            protocol::queueStateRequest (*reader);
            orvane::pauseMs (stateRequestPauseMs);
        }
    }
    else if (isPairType (rack->type))
    {
        reader = pairReaderOf (*rack);
        if (reader != nullptr)
        {
            protocol::queueStreamStop (*reader);
            if (!protocol::waitForQueueEmpty (*reader, renameStopPolls, renameStopPollMs))
            {
                // The stop never left: the unit would not get the new name either.
                warnNotResponding (*rack, "Rename Unit, name not changed");
                return;
            }
        }
    }
    if (reader == nullptr)
    {
        warnNotResponding (*rack, "Rename Unit, name not changed");
        return;
    }

    protocol::queueRename (*reader, juce::String (name));
    const bool sent = protocol::waitForQueueEmpty (*reader, renameQueuePolls, renameQueuePollMs);
    orvane::pauseMs (afterRenamePauseMs);

    if (sent)
    {
        rack->name = name;
        if (rack->unit != nullptr)
            rack->unit->name = juce::String (name);
        const int slot = rack->buttonSlot;
        if (slot >= 0 && slot < (int)owner->rackButtons ().size () && owner->rackButtons ()[(size_t)slot] != nullptr)
            owner->rackButtons ()[(size_t)slot]->rackLine2 = juce::String (name);
    }

    if (single)
        owner->currentReader ().reset ();
    else
        protocol::queueStreamStart (*reader); // the state stream resumes

    if (!sent)
    {
        warnNotResponding (*rack, "Rename Unit, name not changed");
        return;
    }

    if (single)
    {
        const auto* texts = scanrules::textsFor (rack->type);
        if (racklist::DupRackAndName (*rack, owner->rackList ()))
            owner->pendingWarning () = texts->sameName;
        else if (racklist::DupRackBlankName (*rack, owner->rackList ()))
            owner->pendingWarning () = texts->noNameRename;
    }
}

void ButtonPopupHandler::runFirmwareVersion ()
{
    auto* rack = currentRack ();
    if (rack == nullptr)
        return;
    owner->handleInformationScreen ("Orvane Unit Firmware",
                                    "Firmware version is " + juce::String (rack->firmwareVersion), {});
}

juce::Point<int> ButtonPopupHandler::panelSize (int item, int ownerWidth)
{
    // The small layout is 1334 wide; anything wider gets the large panels.
    const bool large = ownerWidth > 1334;
    if (item == directOutCtrls)
        return large ? juce::Point<int> (1551, 372) : juce::Point<int> (1034, 248);
    if (item == audioRouter)
        return large ? juce::Point<int> (1251, 600) : juce::Point<int> (834, 400);
    return {};
}

void ButtonPopupHandler::runDirectOutCtrls ()
{
    const auto size = panelSize (directOutCtrls, owner->getWidth ());
    showPanel ("Direct Output Controls", std::make_unique<PanelPlaceholder> ("Direct Output Controls", size.x, size.y));
}

void ButtonPopupHandler::runAudioRouter ()
{
    auto* rack = currentRack ();
    if (rack == nullptr || rack->type != protocol::unitTosk)
        return;

    owner->currentReader ().reset ();
    owner->createReaderThread (owner->currentDevice ());
    if (owner->currentReader () != nullptr)
    {
        orvane::pauseMs (readerStartPauseMs);
        protocol::queueStateRequest (*owner->currentReader ());
        orvane::pauseMs (stateRequestPauseMs);
        protocol::queueStreamStart (*owner->currentReader ());
    }

    const auto size = panelSize (audioRouter, owner->getWidth ());
    showPanel ("Audio Router", std::make_unique<PanelPlaceholder> ("Audio Router", size.x, size.y));

    // The panel's dialog is closed; its loop may have let another path
    // replace or delete the reader meanwhile.
    if (owner->currentReader () != nullptr)
    {
        // Let the stop leave before the reader (and its queue) goes.
        protocol::queueStreamStop (*owner->currentReader ());
        protocol::waitForQueueEmpty (*owner->currentReader (), releaseQueuePolls, releaseQueuePollMs);
        owner->currentReader ().reset ();
    }
}
