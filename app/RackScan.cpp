/*
 * Runs the rack scan on the message thread. run enumerates the HID devices and writes one info
 * line for each. For every rack-vendor device with a unit product id, run calls readRack, which
 * opens a discovery reader on the default slot, polls for an identify reply, fills a live model
 * and polls for a first state report. Accepted racks join the scan list with their listing
 * position as buttonSlot, after role and name checks that can warn or abort the scan. listRacks
 * then orders that list, checks it against the enumeration and starts the long-lived Zund and Mavn
 * readers on their pair slots.
 */
#include "app/RackScan.h"

#include "app/RackOrder.h"
#include "app/ReaderSlots.h"
#include "app/ScanRules.h"
#include "link/Clock.h"
#include "link/Protocol.h"
#include "link/Readers.h"
#include "units/CDrov.h"
#include "units/CMavn.h"
#include "units/CPilo.h"
#include "units/CTosk.h"
#include "units/CZund.h"

namespace
{
using units::UnitType;

// Pauses and poll limits of the exchanges with a rack being identified.
constexpr int beforeIdentifyMs = 10;
constexpr int afterStreamStopMs = 20;
constexpr int identifyPollMs = 10;
// Each poll pauses first and then rereads. With 101 polls of 10 ms plus the stream-stop pauses,
// the identify wait is bounded at roughly a second. With 99 polls of 25 ms, the state wait is
// about 2.5 s.
constexpr int identifyPolls = 101;
constexpr int identifyRepeatAtPoll = 30;
constexpr int statePollMs = 25;
constexpr int statePolls = 99;
constexpr int stateRepeatAtPoll = 50;
constexpr int zundSettleMs = 250;

// Firmware-update mode gives nullptr here; run filters those products out before readRack asks for
// a reader.
std::unique_ptr<PacketReader> makeDiscoveryReader (UnitType type, const juce::String& path,
                                                   const juce::Array<hid::DeviceInfo>& devices)
{
    switch (type)
    {
        case UnitType::zund:
            return std::make_unique<ReaderZundD> (path, devices, "ReaderZund");
        case UnitType::drov:
            return std::make_unique<ReaderDrov> (path, devices, "ReaderDrov");
        case UnitType::mavn:
            return std::make_unique<ReaderMavnD> (path, devices, "ReaderMavn");
        case UnitType::tosk:
            return std::make_unique<ReaderTosk> (path, devices, "ReaderTosk");
        case UnitType::pilo:
            return std::make_unique<ReaderPilo> (path, devices, "ReaderPilo");
        case UnitType::firmwareUpdate:
            break;
    }
    return nullptr;
}

// The long-lived reader of a Zund's or Mavn's connection slot.
std::unique_ptr<PacketReader> makePairReader (hid::Slot slot, const juce::String& path,
                                              const juce::Array<hid::DeviceInfo>& devices)
{
    // Slots outside the four pair slots give nullptr; listRacks asks only for pairSlot results of
    // pair types.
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

// Gives nullptr for firmware-update mode, the one enum value without a model class.
std::shared_ptr<Outboard> makeLiveModel (UnitType type)
{
    switch (type)
    {
        case UnitType::zund:
            return std::make_shared<CZund> ();
        case UnitType::drov:
            return std::make_shared<CDrov> ();
        case UnitType::mavn:
            return std::make_shared<CMavn> ();
        case UnitType::tosk:
            return std::make_shared<CTosk> ();
        case UnitType::pilo:
            return std::make_shared<CPilo> ();
        case UnitType::firmwareUpdate:
            break;
    }
    return nullptr;
}

// The first state request of a unit type: a session packet where the type
// wants one, and a request for every report of its state image.
void sendStateRequest (PacketReader& reader, const units::UnitTypeRow& row)
{
    // The session packet, where the type's row wants one, is queued ahead of the state request.
    if (row.sessionBeforeState)
        protocol::queueSession (reader, true);
    protocol::queueStateRequest (reader);
    // Types whose state image spans more than one report also get the request for the higher
    // report.
    if (row.stateReports > 1)
        protocol::queueStateRequestHigh (reader);
}

// CDevices keeps the type as the product id number that readRack stores.
UnitType typeOf (const CDevices& entry) { return static_cast<UnitType> (entry.type); }

} // namespace

RackScan::RackScan (ReaderSlots& r, Host& h)
    : readers (r)
    , host (h)
{
}

// Only the found racks go; the device list and the scan information stay until the next run.
void RackScan::forgetScanList () { found.clear (); }

RackScan::Outcome RackScan::run ()
{
    Outcome outcome;
    // running() reports true for the whole blocking call, also to code reached from the nested
    // message loops of warnNow.
    scanning = true;

    devices = hid::getAllDevicesAvailable ();
    // Rebuilt from scratch: one line per enumerated device, rack or not, before any rack is
    // opened.
    info = {};
    for (int i = 0; i < devices.size (); ++i)
    {
        const auto& d = devices.getReference (i);
        info << scanrules::scanInfoLine (i, d.vendorId, d.productId, d.manufacturer, d.product) << "\n";
    }

    // position counts listed racks only. Skipped devices do not advance it, so the buttonSlots
    // given here run 0, 1, 2 … without gaps.
    int position = 0;
    for (int deviceNumber = 0; deviceNumber < devices.size (); ++deviceNumber)
    {
        // A copy: the at-once warnings below run nested message loops.
        const auto device = devices[deviceNumber];
        // Devices of other vendors get only their info line.
        if (device.vendorId != protocol::rackVendorId)
            continue;

        // Firmware-update mode is warned about at once and noted in the outcome, but never
        // identified.
        if (device.productId == units::code (UnitType::firmwareUpdate))
        {
            host.warnNow (scanrules::dfuWarning);
            outcome.dfuSeen = true;
            continue;
        }
        if (!units::isUnitType (device.productId))
        {
            host.warnNow (scanrules::invalidPidWarning);
            continue;
        }

        // A path already in the scan list is not read a second time.
        bool known = false;
        for (const auto& d : found)
            known = known || d.hidPath == device.path;
        if (known)
            continue;

        CDevices entry;
        if (!readRack (device, entry))
            continue;

        const auto type = typeOf (entry);
        if (units::isPairType (type))
        {
            bool roleTaken = false;
            for (const auto& d : found)
                roleTaken = roleTaken || (d.type == entry.type && d.primary == entry.primary);
            // A second Zund or Mavn claiming a role already taken empties the scan list, drops the
            // discovery reader and ends the scan before any pair reader is made. Pair types skip
            // the name tests below.
            if (roleTaken)
            {
                host.queueWarning (scanrules::rolesWarning);
                found.clear ();
                readers.drop (hid::Slot::defaultSlot);
                scanning = false;
                outcome.aborted = true;
                return outcome;
            }
        }
        else if (racklist::DupRackAndName (entry, found))
        {
            // A name clash only queues a warning and the rack is still listed. queueWarning
            // replaces an older unshown warning, so a later clash in the same scan supersedes this
            // one.
            host.queueWarning (scanrules::textsFor (entry.type)->sameName);
        }
        else if (racklist::DupRackBlankName (entry, found))
        {
            host.queueWarning (scanrules::textsFor (entry.type)->noNameScan);
        }

        // Racks beyond the sixteenth are read but not listed.
        const bool listed = position < scanrules::maxRacks;
        if (listed)
        {
            entry.buttonSlot = position;
            found.push_back (entry);
        }
        // Once 16 racks are listed, position stays at 16, so every further rack is reported as
        // rackRead(type, 16, false).
        host.rackRead (type, position, listed);
        if (listed)
            ++position;
    }

    outcome.racks = listRacks ();
    // Also ends the reader that a failed last readRack left running.
    readers.drop (hid::Slot::defaultSlot);
    scanning = false;
    return outcome;
}

bool RackScan::readRack (const hid::DeviceInfo& device, CDevices& entry)
{
    // run has already checked the product id with isUnitType, so rowFor and textsFor are
    // dereferenced without a null test.
    const auto type = static_cast<UnitType> (device.productId);
    const auto& row = *units::rowFor (type);
    const auto* texts = scanrules::textsFor (device.productId);

    entry.hidPath = device.path;
    entry.vendorId = device.vendorId;
    entry.type = (juce::uint16)device.productId;
    entry.manufacturer = device.manufacturer;
    entry.product = device.product;

    // One reader on the default slot at a time: the previous one goes before
    // the new one opens the slot.
    readers.drop (hid::Slot::defaultSlot);
    auto& reader = *readers.start (hid::Slot::defaultSlot, makeDiscoveryReader (type, device.path, devices));

    // Identify exchange, asked once more after the 30th poll.
    orvane::pauseMs (beforeIdentifyMs);
    protocol::queueStreamStop (reader);
    orvane::pauseMs (afterStreamStopMs);
    protocol::queueIdentify (reader);
    int replyLength = reader.getIdentifyReplyLength ();
    // The loop stops at the first non-zero length or after poll 101. At poll 30 the stop and
    // identify are queued again after that poll's read.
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
        host.queueWarning (texts->unresponsive);
        return false;
    }

    const auto reply = reader.copyIdentifyReply ();
    const auto identity
        = protocol::parseIdentifyReply (reply.data (), juce::jmin (replyLength, (int)reply.size ()), device.productId);
    // A rejected reply skips the rack without a warning.
    if (!identity.accepted)
        return false;

    entry.firmwareVersion = identity.firmwareVersion;
    entry.unit = makeLiveModel (type);
    auto& unit = *entry.unit;
    // Only pair types take the role from the reply; for the others entry.primary keeps its initial
    // value.
    if (row.pair)
    {
        unit.Master = identity.master;
        entry.primary = identity.master == rolePrimary;
    }
    else
    {
        unit.Master = roleStandAlone;
    }
    entry.model = row.model;
    unit.model = row.model;
    // The name is kept twice: as std::string in the entry and as juce::String in the live model.
    entry.name = identity.name.toStdString ();
    unit.name = identity.name;

    // First state request, asked once more after the 50th pause.
    sendStateRequest (reader, row);
    bool answered = reader.getStateReportCount () > 0;
    // The first test comes before any pause, so a report already counted ends this at once. Unlike
    // the identify loop, the repeat at poll 50 is sent before that poll's reread.
    for (int poll = 1; !answered && poll <= statePolls; ++poll)
    {
        orvane::pauseMs (statePollMs);
        if (poll == stateRepeatAtPoll)
            sendStateRequest (reader, row);
        answered = reader.getStateReportCount () > 0;
    }
    if (!answered)
    {
        orvane::pauseMs (statePollMs);
        host.queueWarning (texts->noState);
        return false;
    }

    if (type == UnitType::zund)
        orvane::pauseMs (zundSettleMs);

    const auto image = reader.copyStateReport ();
    // The same copied image fills the live model and then decides a Zund's power test. An
    // unpowered Zund is skipped even though its model was filled.
    unit.fromXilinx (image);

    if (type == UnitType::zund && !unit.isPowered (image))
    {
        host.queueWarning (scanrules::zundNotPowered);
        return false;
    }
    // Only the success path drops the reader here; the failure returns leave it to the next
    // readRack or to run.
    readers.drop (hid::Slot::defaultSlot);
    return true;
}

std::vector<CDevices> RackScan::listRacks ()
{
    // orderRackList also rewrites buttonSlot in found, so from here on the scan list's buttonSlots
    // are rack-list indices. Racks of unknown models are left out.
    auto racks = racklist::orderRackList (found);

    // Every listed rack must still be a rack of the enumeration, and shown by
    // the button of its own index.
    auto isListedRackPath = [this] (const juce::String& path)
    {
        for (const auto& d : devices)
            if (d.path == path && d.vendorId == protocol::rackVendorId && units::isUnitType (d.productId))
                return true;
        return false;
    };
    bool consistent = true;
    // Example: slots 0, 1, 2 with paths still enumerated as racks keep the list. A single entry
    // failing either test empties the whole list and queues the scan-problem warning.
    for (size_t i = 0; i < racks.size (); ++i)
        consistent = consistent && racks[i].buttonSlot == (int)i && isListedRackPath (racks[i].hidPath);
    if (!consistent)
    {
        racks.clear ();
        host.queueWarning (scanrules::scanProblemWarning);
    }

    // The pair readers are made for the racks that passed the check, so no
    // reader outlives an emptied rack list.
    for (size_t i = 0; i < racks.size (); ++i)
    {
        const auto& entry = racks[i];
        const auto type = typeOf (entry);
        if (!units::isPairType (type))
            continue;
        const auto slot = ReaderSlots::pairSlot (type, entry.primary);
        auto* reader = readers.start (slot, makePairReader (slot, entry.hidPath, devices));
        // start replaces any reader already in that slot, and deviceIndex ties the new reader to
        // its rack-list index i.
        reader->deviceIndex = (int)i;
    }
    return racks;
}
