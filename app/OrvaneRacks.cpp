// The racks as the main component shows and serves them: the scan and its
// door, the rack buttons, selecting a rack by its button, the reader of a
// single-unit rack, and the two timers that serve the racks between scans
// (the editor update and the cut/solo link).

#include "app/Orvane.h"
#include "app/OrvaneDoors.h"
#include "app/RackOrder.h"
#include "app/ScanRules.h"
#include "controls/ButtonPictures.h"
#include "controls/VorlButton.h"
#include "editors/UnitEditor.h"
#include "link/PacketReader.h"
#include "resources/Pictures.h"
#include "units/CMavn.h"
#include "units/CZund.h"

//==============================================================================
// The scan.

void Orvane::handleScan ()
{
    scan.forgetScanList ();
    for (auto& button : rackButtons_)
        if (button != nullptr)
            button->rackTitle = {};
    stopTimer (orvane::postScanHoldTimer);

    if (appMode_ != orvane::modeHome)
        return;

    RackScan::Outcome outcome;
    {
        const RackExchange exchange (*this);
        outcome = scan.run ();
    }

    if (outcome.aborted)
    {
        clearRackButtonTexts ();
        scanEnded ();
        return;
    }

    rackList_ = std::move (outcome.racks);
    showRacksOnButtons ();
    cutSoloLink.readersReplaced ();

    for (auto& button : rackButtons_)
        button->setVisible (button->rackTitle.isNotEmpty ());
    scanEnded ();

    if (rackList_.empty () && !outcome.dfuSeen)
        handleInformationScreen ("Warning", scanrules::noRacksFound, {});

    startTimer (orvane::postScanHoldTimer, orvane::postScanHoldPeriodMs);
}

void Orvane::showRacksOnButtons ()
{
    for (size_t i = 0; i < rackList_.size () && i < rackButtons_.size (); ++i)
    {
        const auto& entry = rackList_[i];
        auto& button = *rackButtons_[i];
        if (const auto* picture = orvane::buttonpictures::unitPicture (entry.type))
            button.rackPicture = orvane::pictures::image (picture);
        button.rackTitle = juce::String::fromUTF8 (entry.model.c_str ());
        button.rackLine2 = juce::String::fromUTF8 (entry.name.c_str ());
        const int master = entry.unit != nullptr ? entry.unit->Master : roleStandAlone;
        button.rackLine3 = master == rolePrimary ? "(Primary)" : master == roleSecondary ? "(Secondary)" : "";
        button.repaint ();
    }
}

void Orvane::clearRackButtonTexts ()
{
    for (auto& button : rackButtons_)
    {
        button->rackTitle = {};
        button->rackLine2 = {};
        button->rackLine3 = {};
    }
}

void Orvane::scanEnded ()
{
    // The Rescan button shows its active look from the click until the scan
    // is over, also when it ends early.
    rescanButton_->buttonMode = VorlButtonWithImage::modeNormal;
    rescanButton_->repaint ();
}

void Orvane::ScanDoor::warnNow (const juce::String& text) { o.warning (text); }

void Orvane::ScanDoor::queueWarning (const juce::String& text) { o.queueWarning (text); }

void Orvane::ScanDoor::rackRead (units::UnitType type, int position, bool listed)
{
    o.currentType_ = units::code (type);
    o.currentIndex_ = position;
    if (listed)
        o.currentDevice_ = (int)o.rackList_.size () - 1; // the rack list is rebuilt when the scan ends
}

//==============================================================================
// The rack list: order and duplicate tests (see RackOrder.h), selecting a
// rack by its button, and the reader of a single-unit rack.

bool Orvane::namePriorty (juce::String candidate, juce::String best) { return racklist::namePriorty (candidate, best); }

bool Orvane::DupRackAndName (const CDevices& rack, const std::vector<CDevices>& list)
{
    return racklist::DupRackAndName (rack, list);
}

bool Orvane::DupRackBlankName (const CDevices& rack, const std::vector<CDevices>& list)
{
    return racklist::DupRackBlankName (rack, list);
}

bool Orvane::selectButton (int slot, bool toggle)
{
    bool found = false;
    for (size_t i = 0; i < rackList_.size (); ++i)
    {
        auto& entry = rackList_[i];
        if (entry.buttonSlot != slot)
            continue;

        currentDevice_ = (int)i;
        found = false;
        for (const auto& device : scan.deviceList ())
            if (device.path == entry.hidPath)
                found = true;

        if (found && toggle && slot >= 0 && slot < (int)rackButtons_.size () && rackButtons_[(size_t)slot] != nullptr)
        {
            auto& button = *rackButtons_[(size_t)slot];
            entry.excluded = !entry.excluded;
            button.setToggleState (entry.excluded, juce::dontSendNotification);
            entry.excluded = button.getToggleState ();
        }
    }
    return found;
}

void Orvane::createReaderThread (int index)
{
    if (index < 0 || index >= (int)rackList_.size ())
        return;

    // Constructing a reader opens the default slot and destroying one closes
    // it, so a reader still held there goes before the new one is made.
    readers.drop (hid::Slot::defaultSlot);
    const auto& entry = rackList_[(size_t)index];
    const auto type = static_cast<units::UnitType> (entry.type);
    if (units::isSingleUnitType (entry.type))
        readers.startSingle (type, entry.hidPath, scan.deviceList (),
                             type == units::UnitType::pilo ? "ReaderPilo" : "ReaderZund");
}

//==============================================================================
// The timers that serve the racks between scans.

void Orvane::updateCurrentEditor ()
{
    if (appMode_ != orvane::modeRecallRunning)
    {
        // The Mavn editor follows its unit outside a recall run too.
        if (currentType_ == units::code (units::UnitType::mavn))
            editorFor (units::UnitType::mavn)->handleUpdate ();
        return;
    }

    if (currentIndex_ < 0)
        return;

    // currentType is read before each editor: an update that changes it lets
    // the editor of the new type (later in this order) run in the same tick.
    using units::UnitType;
    for (auto type : { UnitType::zund, UnitType::tosk, UnitType::mavn, UnitType::pilo, UnitType::drov })
        if (currentType_ == units::code (type))
            editorFor (type)->handleUpdate ();
}

void Orvane::serveCutSoloLink ()
{
    if (scan.running () || scanMessagesPosted_ < 1)
        return;
    cutSoloLink.serveRoles (readers, rackList_, isTimerRunning (orvane::postScanHoldTimer));
}
