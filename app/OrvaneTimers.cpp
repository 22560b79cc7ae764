// The bodies of the main component's six timers, and the cut/solo link tick.
// All of them run on the message thread.

#include "app/Orvane.h"
#include "editors/VorlMavnEdit.h"
#include "link/PacketReader.h"
#include "link/Protocol.h"
#include "units/CMavn.h"
#include "units/CZund.h"

void Orvane::scanStartTick ()
{
    // A running scan defers the next one: the timer fires again later.
    if (scanning_)
        return;
    postMessage (new RecallMessage ("Scan"));
    stopTimer (orvane::scanStartTimer);
    ++scanMessagesPosted_;
}

void Orvane::editorUpdateTick ()
{
    if (appMode_ == nullptr)
        return;

    if (*appMode_ != orvane::modeRecallRunning)
    {
        // The Mavn editor follows its unit outside a recall run too.
        if (currentType_ == protocol::unitMavn)
            mavnEditor ()->handleUpdate ();
        return;
    }

    if (currentIndex_ < 0)
        return;

    // currentType is read before each editor: an update that changes it lets
    // the editor of the new type (later in this order) run in the same tick.
    using units::UnitType;
    for (auto type : { UnitType::zund, UnitType::tosk, UnitType::mavn, UnitType::pilo, UnitType::drov })
        if (currentType_ == units::code (type))
            editorFor (currentType_)->handleUpdate ();
}

void Orvane::warningTick () { showPendingWarning (); }

void Orvane::closePollTick () { serviceCloseRequest (); }

void Orvane::postScanHoldTick () { stopTimer (orvane::postScanHoldTimer); }

namespace
{
// The live model of the rack shown in the reader's button slot (the last
// entry with that slot), when it is of type T.
template <typename T> T* linkedModel (std::vector<CDevices>& rackList_, const PacketReader* reader)
{
    if (reader == nullptr)
        return nullptr;
    CDevices* entry = nullptr;
    for (auto& d : rackList_)
        if (d.buttonSlot == reader->deviceIndex)
            entry = &d;
    return entry != nullptr ? dynamic_cast<T*> (entry->unit.get ()) : nullptr;
}
} // namespace

void Orvane::cutSoloLinkTick ()
{
    if (scanning_ || scanMessagesPosted_ < 1)
        return;

    const bool hold = isTimerRunning (orvane::postScanHoldTimer);

    struct RoleReaders
    {
        PacketReader* zund;
        PacketReader* mavn;
    };
    const RoleReaders roles[2] = { { pairReader (protocol::unitZund, true), pairReader (protocol::unitMavn, true) },
                                   { pairReader (protocol::unitZund, false), pairReader (protocol::unitMavn, false) } };

    for (int role = 0; role < 2; ++role)
    {
        const auto& r = roles[role];
        if (r.mavn == nullptr)
            continue; // a Zund without its Mavn is not served here

        cutsolo::RoleUnits units;
        units.mavnReader = r.mavn;
        units.mavn = linkedModel<CMavn> (rackList_, r.mavn);
        if (units.mavn == nullptr)
            continue;

        if (r.zund != nullptr)
        {
            units.zundReader = r.zund;
            units.zund = linkedModel<CZund> (rackList_, r.zund);
            if (units.zund == nullptr)
                continue;
        }
        cutSoloLink.serve (role, units, hold);
    }
}
