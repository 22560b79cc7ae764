// The rack scan: enumerate the HID devices, identify every rack through a
// short-lived reader on the default slot, read its state once, check the
// results, build the rack list and its buttons, and make the long-lived
// readers of the Zund and Mavn racks. Runs on the message thread and blocks
// it with fixed pauses and bounded polls.

#include "app/Orvane.h"
#include "app/RackOrder.h"
#include "app/ScanRules.h"
#include "controls/ButtonPictures.h"
#include "controls/VorlButton.h"
#include "link/Clock.h"
#include "link/Protocol.h"
#include "link/Readers.h"
#include "resources/Pictures.h"
#include "units/CDrov.h"
#include "units/CMavn.h"
#include "units/CPilo.h"
#include "units/CTosk.h"
#include "units/CZund.h"

namespace
{
// Pauses and poll limits of the exchanges with a rack being identified.
constexpr int beforeIdentifyMs = 10;
// Worked bounds for the identify wait: 101 polls of 10 ms give about 1010 ms, plus 20 ms after
// each stream stop.
constexpr int afterStreamStopMs = 20;
constexpr int identifyPollMs = 10;
constexpr int identifyPolls = 101;
constexpr int identifyRepeatAtPoll = 30;
// The state wait allows 99 polls of 25 ms, about 2475 ms, with a resend at poll 50.
constexpr int statePollMs = 25;
constexpr int statePolls = 99;
constexpr int stateRepeatAtPoll = 50;
// Extra wait for a Zund before its state image is copied.
constexpr int zundSettleMs = 250;

std::unique_ptr<PacketReader> makeDiscoveryReader (int type, const juce::String& path,
                                                   const juce::Array<hid::DeviceInfo>& devices)
{
    // Discovery readers are chosen by product id. Zund and Mavn get their D variants here, not the
    // pair readers made later; other ids give null.
    switch (type)
    {
        case protocol::unitZund:
            return std::make_unique<ReaderZundD> (path, devices, "ReaderZund");
        case protocol::unitDrov:
            return std::make_unique<ReaderDrov> (path, devices, "ReaderDrov");
        case protocol::unitMavn:
            return std::make_unique<ReaderMavnD> (path, devices, "ReaderMavn");
        case protocol::unitTosk:
            return std::make_unique<ReaderTosk> (path, devices, "ReaderTosk");
        case protocol::unitPilo:
            return std::make_unique<ReaderPilo> (path, devices, "ReaderPilo");
        default:
            return nullptr;
    }
}

// The long-lived reader of a Zund's or Mavn's connection slot.
std::unique_ptr<PacketReader> makePairReader (hid::Slot slot, const juce::String& path,
                                              const juce::Array<hid::DeviceInfo>& devices)
{
    // Only the four pair slots get a reader; the default slot gives null.
    switch (slot)
    {
        case hid::Slot::zundPrimary:
            return std::make_unique<ReaderZund> (path, devices, "ReaderZund");
        case hid::Slot::zundSecondary:
            return std::make_unique<ReaderZundS> (path, devices, "ReaderZundS");
        case hid::Slot::mavnPrimary:
            return std::make_unique<ReaderMavn> (path, devices, "ReaderMavn");
        case hid::Slot::mavnSecondary:
            return std::make_unique<ReaderMavnS> (path, devices, "ReaderMavnS");
        case hid::Slot::defaultSlot:
            break;
    }
    return nullptr;
}

std::shared_ptr<Outboard> makeLiveModel (int type)
{
    // Each live model is shared-owned, held by the rack entry's unit.
    switch (type)
    {
        case protocol::unitZund:
            return std::make_shared<CZund> ();
        case protocol::unitDrov:
            return std::make_shared<CDrov> ();
        case protocol::unitMavn:
            return std::make_shared<CMavn> ();
        case protocol::unitTosk:
            return std::make_shared<CTosk> ();
        case protocol::unitPilo:
            return std::make_shared<CPilo> ();
        default:
            return nullptr;
    }
}

// The first state request of a unit type: a session packet where the type
// wants one, and a request for every report of its state image.
void sendStateRequest (PacketReader& reader, const units::UnitTypeRow& row)
{
    // The session packet goes first only for types whose row asks for it, and the high-half
    // request only when the state image spans more than one report.
    if (row.sessionBeforeState)
        protocol::queueSession (reader, true);
    protocol::queueStateRequest (reader);
    if (row.stateReports > 1)
        protocol::queueStateRequestHigh (reader);
}

using units::isPairType;

// This helper works on the buttons it is given, so abortScan and buildRackList can clear them.
void clearRackButtonTexts (Orvane::RackButtons& buttons)
{
    for (auto& button : buttons)
    {
        button->rackTitle = {};
        button->rackLine2 = {};
        button->rackLine3 = {};
    }
}

} // namespace

void Orvane::abortScan ()
{
    // The roles warning replaces any warning queued earlier in the scan.
    pendingWarning_ = scanrules::rolesWarning;
    clearRackButtonTexts (rackButtons_);
    scanList_.clear ();
    // Resetting the discovery reader closes the default slot.
    currentReader ().reset ();
    // scanning_ is cleared here because handleScan returns right after an abort and never reaches
    // finishScan.
    scanning_ = false;

    // The Rescan button shows its active look from the click until the scan
    // is over, also when it ends early.
    rescanButton_->buttonMode = VorlButtonWithImage::modeNormal;
    rescanButton_->repaint ();
}

void Orvane::buildRackList ()
{
    // The list comes from the order rules, so an entry's index can differ from its buttonSlot.
    rackList_ = racklist::orderRackList (scanList_);

    // Buttons are filled by list index, while the check below looks up each entry's buttonSlot. If
    // the entry with slot 2 lands at index 0, button 0 shows it and the check fails unless button
    // 2 carries the same model.
    for (size_t i = 0; i < rackList_.size (); ++i)
    {
        const auto& entry = rackList_[i];
        auto& button = *rackButtons_[i];
        if (const auto* picture = orvane::buttonpictures::unitPicture (entry.type))
            button.rackPicture = orvane::pictures::image (picture);
        button.rackTitle = juce::String::fromUTF8 (entry.model.c_str ());
        button.rackLine2 = juce::String::fromUTF8 (entry.name.c_str ());
        // An entry without a live unit shows as stand-alone, with a blank third line.
        const int master = entry.unit != nullptr ? entry.unit->Master : roleStandAlone;
        button.rackLine3 = master == rolePrimary ? "(Primary)" : master == roleSecondary ? "(Secondary)" : "";
        button.repaint ();
    }

    // Every listed rack must still be a rack of the enumeration and be shown
    // by its own button.
    auto isListedRackPath = [this] (const juce::String& path)
    {
        // A path passes only if it is still enumerated with the rack vendor id and a valid unit
        // type.
        for (const auto& d : deviceList_)
            if (d.path == path && d.vendorId == protocol::rackVendorId && protocol::isValidUnitType (d.productId))
                return true;
        return false;
    };
    bool consistent = true;
    for (const auto& entry : rackList_)
    {
        const bool slotOk = entry.buttonSlot >= 0 && entry.buttonSlot < (int)rackButtons_.size ()
            && rackButtons_[(size_t)entry.buttonSlot]->rackTitle == juce::String::fromUTF8 (entry.model.c_str ());
        consistent = consistent && slotOk && isListedRackPath (entry.hidPath);
    }
    // One failed entry empties the whole list and button texts, and queues a warning to be shown
    // later.
    if (!consistent)
    {
        clearRackButtonTexts (rackButtons_);
        rackList_.clear ();
        pendingWarning_ = scanrules::scanProblemWarning;
    }

    // The pair readers are made for the racks that passed the check, so no
    // reader outlives an emptied rack list.
    for (size_t i = 0; i < rackList_.size (); ++i)
    {
        const auto& entry = rackList_[i];
        // Only pair types get a long-lived reader; single-unit racks get theirs on demand.
        if (!isPairType (entry.type))
            continue;

        // The slot comes from the type and the role the rack reported.
        auto& member = readerIn (pairSlot (entry.type, entry.primary));
        // Deleting a reader closes its slot: the old one goes first.
        member.reset ();
        member = makePairReader (pairSlot (entry.type, entry.primary), entry.hidPath, deviceList_);
        member->startThread ();
        // deviceIndex is the entry's index in the ordered rackList_, not its scan position.
        member->deviceIndex = (int)i;
    }
    // The cut/solo link is told its readers changed, also when the list was emptied.
    cutSoloLink.readersReplaced ();
}

void Orvane::finishScan (bool dfuSeen)
{
    // The discovery reader of the last rack tried is released here.
    currentReader ().reset ();

    // Only buttons that were given a title are shown.
    for (auto& button : rackButtons_)
        button->setVisible (button->rackTitle.isNotEmpty ());

    rescanButton_->buttonMode = VorlButtonWithImage::modeNormal;
    rescanButton_->repaint ();
    scanning_ = false;

    // No "no racks" warning is given when a firmware-update device was seen, since that device
    // already had its own warning.
    if (rackList_.empty () && !dfuSeen)
        handleInformationScreen ("Warning", scanrules::noRacksFound, {});

    // The post-scan hold timer starts after every completed scan; serveCutSoloLink reads whether
    // it is still running.
    startTimer (orvane::postScanHoldTimer, orvane::postScanHoldPeriodMs);
}

void Orvane::handleScan ()
{
    // Titles are blanked even when the mode check below returns early.
    scanList_.clear ();
    for (auto& button : rackButtons_)
        if (button != nullptr)
            button->rackTitle = {};
    stopTimer (orvane::postScanHoldTimer);

    if (appMode_ == nullptr || *appMode_ != orvane::modeHome)
        return;

    // scanning_ stays set until finishScan or abortScan clears it, the only two ways this function
    // finishes once past here.
    scanning_ = true;
    // The exchange guard covers the whole scan, including its warnings.
    const RackExchange exchange (*this);

    deviceList_ = hid::getAllDevicesAvailable ();

    // Scan info lists every enumerated device, rack or not, one line each.
    scanInfo_ = {};
    for (int i = 0; i < deviceList_.size (); ++i)
    {
        const auto& d = deviceList_.getReference (i);
        scanInfo_ << scanrules::scanInfoLine (i, d.vendorId, d.productId, d.manufacturer, d.product) << "\n";
    }

    bool dfuSeen = false;
    int position = 0;

    for (int deviceNumber = 0; deviceNumber < deviceList_.size (); ++deviceNumber)
    {
        // A copy: the at-once warnings below run nested message loops.
        const auto device = deviceList_[deviceNumber];
        // Devices of other vendors are skipped silently.
        if (device.vendorId != protocol::rackVendorId)
            continue;

        const int type = device.productId;
        // A device in firmware-update mode is warned about at once and never identified.
        if (type == protocol::unitFirmwareUpdate)
        {
            warning (scanrules::dfuWarning);
            dfuSeen = true;
            continue;
        }
        if (!protocol::isValidUnitType (type))
        {
            warning (scanrules::invalidPidWarning);
            continue;
        }

        // A path already in the scan list is not identified twice.
        bool known = false;
        for (const auto& d : scanList_)
            known = known || d.hidPath == device.path;
        if (known)
            continue;

        // The previous reader goes first because the new one opens the same default slot.
        currentReader ().reset ();

        // The row and texts are looked up only after isValidUnitType passed.
        const auto& row = *units::rowFor (type);
        const auto* texts = scanrules::textsFor (type);
        CDevices entry;
        entry.hidPath = device.path;
        entry.vendorId = device.vendorId;
        entry.type = (juce::uint16)type;
        entry.manufacturer = device.manufacturer;
        entry.product = device.product;

        currentReader () = makeDiscoveryReader (type, device.path, deviceList_);
        currentReader ()->startThread ();
        auto& reader = *currentReader ();

        // Identify exchange, asked once more after the 30th poll.
        orvane::pauseMs (beforeIdentifyMs);
        protocol::queueStreamStop (reader);
        orvane::pauseMs (afterStreamStopMs);
        protocol::queueIdentify (reader);
        // The reply may already be in before the first poll.
        int replyLength = reader.getIdentifyReplyLength ();
        // The loop ends on the first non-zero length. At poll 30 the stop and identify are sent
        // once more, which adds another 20 ms pause.
        for (int poll = 1; replyLength == 0 && poll <= identifyPolls; ++poll)
        {
            orvane::pauseMs (identifyPollMs);
            replyLength = reader.getIdentifyReplyLength ();
            if (poll == identifyRepeatAtPoll)
            {
                protocol::queueStreamStop (reader);
                orvane::pauseMs (afterStreamStopMs);
                protocol::queueIdentify (reader);
            }
        }
        if (replyLength == 0)
        {
            // An unresponsive rack is left out with a queued warning; its reader is released on
            // the next pass or in finishScan.
            pendingWarning_ = texts->unresponsive;
            continue;
        }

        const auto reply = reader.copyIdentifyReply ();
        const auto info
            = protocol::parseIdentifyReply (reply.data (), juce::jmin (replyLength, (int)reply.size ()), type);
        // A reply that is not accepted drops the device without a warning.
        if (!info.accepted)
            continue;

        entry.firmwareVersion = info.firmwareVersion;
        entry.unit = makeLiveModel (type);
        auto& unit = *entry.unit;
        // Only pair types take their role from the reply; all other units are stand-alone.
        if (isPairType (type))
        {
            unit.Master = info.master;
            entry.primary = info.master == rolePrimary;
        }
        else
        {
            unit.Master = roleStandAlone;
        }
        entry.model = row.model;
        unit.model = row.model;
        entry.name = info.name.toStdString ();
        unit.name = info.name;

        // First state request, asked once more after the 50th pause.
        sendStateRequest (reader, row);
        // A state report may already be counted before the first pause.
        bool answered = reader.getStateReportCount () > 0;
        for (int poll = 1; !answered && poll <= statePolls; ++poll)
        {
            orvane::pauseMs (statePollMs);
            if (poll == stateRepeatAtPoll)
                sendStateRequest (reader, row);
            answered = reader.getStateReportCount () > 0;
        }
        if (!answered)
        {
            // One more pause before moving on when no state arrived.
            orvane::pauseMs (statePollMs);
            pendingWarning_ = texts->noState;
            continue;
        }

        if (type == protocol::unitZund)
            orvane::pauseMs (zundSettleMs);

        const auto image = reader.copyStateReport ();
        // The live model is filled from the first state image.
        unit.fromXilinx (image);

        // A Zund whose image shows it unpowered is not listed.
        if (type == protocol::unitZund && !unit.isPowered (image))
        {
            pendingWarning_ = scanrules::zundNotPowered;
            continue;
        }
        currentReader ().reset ();

        // A second pair rack with the same type and role, such as two Zunds both reporting
        // primary, aborts the whole scan.
        if (isPairType (type))
        {
            bool roleTaken = false;
            for (const auto& d : scanList_)
                roleTaken = roleTaken || (d.type == entry.type && d.primary == entry.primary);
            if (roleTaken)
            {
                abortScan ();
                return;
            }
        }
        else if (racklist::DupRackAndName (entry, scanList_))
        {
            pendingWarning_ = texts->sameName;
        }
        else if (racklist::DupRackBlankName (entry, scanList_))
        {
            pendingWarning_ = texts->noNameScan;
        }

        // The current type and index are set even when the rack is then skipped for lack of
        // buttons.
        currentType_ = type;
        currentIndex_ = position;
        // Racks past maxRacks are identified but not listed.
        if (position >= scanrules::maxRacks)
            continue;
        entry.buttonSlot = position;
        scanList_.push_back (entry);
        currentDevice_ = (int)rackList_.size () - 1;
        ++position;
    }

    // The list is built before finishScan, because finishScan shows buttons by their titles and
    // checks whether the list is empty.
    buildRackList ();
    finishScan (dfuSeen);
}
