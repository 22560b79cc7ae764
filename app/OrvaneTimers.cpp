// The bodies of the main component's six timers, and the cut/solo link tick.
// All of them run on the message thread.

#include "app/Orvane.h"
#include "editors/VorlDrovEdit.h"
#include "editors/VorlMavnEdit.h"
#include "editors/VorlPiloEdit.h"
#include "editors/VorlToskEdit.h"
#include "editors/VorlZundEdit.h"
#include "link/PacketReader.h"
#include "link/Protocol.h"
#include "units/CMavn.h"
#include "units/CZund.h"

void Orvane::scanStartTick ()
{
    // A running scan defers the next one: the timer fires again later.
    if (scanning)
        return;
    postMessage (new RecallMessage ("Scan"));
    stopTimer (orvane::scanStartTimer);
    ++scanMessagesPosted;
}

void Orvane::editorUpdateTick ()
{
    if (appMode == nullptr)
        return;

    if (*appMode != orvane::modeRecallRunning)
    {
        // The Mavn editor follows its unit outside a recall run too.
        if (currentType == protocol::unitMavn && mavnEditor != nullptr)
            mavnEditor->handleUpdateMavn ();
        return;
    }

    if (currentIndex < 0)
        return;

    // currentType is read before each test: an update that changes it lets
    // the editor of the new type (later in this order) run in the same tick.
    if (currentType == protocol::unitZund && zundEditor != nullptr)
        zundEditor->handleUpdateZund ();
    if (currentType == protocol::unitTosk && toskEditor != nullptr)
        toskEditor->handleUpdateTosk ();
    if (currentType == protocol::unitMavn && mavnEditor != nullptr)
        mavnEditor->handleUpdateMavn ();
    if (currentType == protocol::unitPilo && piloEditor != nullptr)
        piloEditor->handleUpdatePilo ();
    if (currentType == protocol::unitDrov && drovEditor != nullptr)
        drovEditor->handleUpdateDrov ();
}

void Orvane::warningTick () { showPendingWarning (); }

void Orvane::closePollTick () { serviceCloseRequest (); }

void Orvane::postScanHoldTick () { stopTimer (orvane::postScanHoldTimer); }

namespace
{
// The live model of the rack shown in the reader's button slot (the last
// entry with that slot), when it is of type T.
template <typename T> T* linkedModel (std::vector<CDevices>& rackList, const PacketReader* reader)
{
    if (reader == nullptr)
        return nullptr;
    CDevices* entry = nullptr;
    for (auto& d : rackList)
        if (d.buttonSlot == reader->deviceIndex)
            entry = &d;
    return entry != nullptr ? dynamic_cast<T*> (entry->unit.get ()) : nullptr;
}
} // namespace

void Orvane::cutSoloLinkTick ()
{
    if (scanning || scanMessagesPosted < 1)
        return;

    const bool hold = isTimerRunning (orvane::postScanHoldTimer);

    struct RoleReaders
    {
        PacketReader* zund;
        PacketReader* mavn;
    };
    const RoleReaders roles[2] = { { zundPrimaryReader.get (), mavnPrimaryReader.get () },
                                   { zundSecondaryReader.get (), mavnSecondaryReader.get () } };

    for (int role = 0; role < 2; ++role)
    {
        const auto& r = roles[role];
        if (r.mavn == nullptr)
            continue; // a Zund without its Mavn is not served here

        cutsolo::RoleUnits units;
        units.mavnReader = r.mavn;
        units.mavn = linkedModel<CMavn> (rackList, r.mavn);
        if (units.mavn == nullptr)
            continue;

        if (r.zund != nullptr)
        {
            units.zundReader = r.zund;
            units.zund = linkedModel<CZund> (rackList, r.zund);
            if (units.zund == nullptr)
                continue;
        }
        cutSoloLink.serve (role, units, hold);
    }
}
