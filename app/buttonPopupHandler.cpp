// The rack pop-up menu's items: identify, rename, firmware version, and the
// Mavn direct-output and Tosk audio-router panels. Message thread only; the
// sleeps and waits block it.

#include "app/buttonPopupHandler.h"

#include "app/CDevices.h"
#include "app/NameDialog.h"
#include "app/RackOrder.h"
#include "app/ScanRules.h"
#include "editors/EditorHost.h"
#include "editors/OrderTosk.h"
#include "editors/PrePostMavn.h"
#include "link/Clock.h"
#include "link/PacketReader.h"
#include "link/Protocol.h"
#include "units/CMavn.h"
#include "units/Outboard.h"
#include "units/UnitTypes.h"

namespace
{
using units::isPairType;
using units::isSingleUnitType;

// Runs the panel in a modal dialog with fixed look (light grey background, native title bar, not
// resizable, Escape closes it) and returns the dialog's result. The launch options take ownership
// of the panel, so the caller must not keep or delete it. The call blocks the message thread until
// the dialog is dismissed.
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

ButtonPopupHandler::ButtonPopupHandler (RackMenuHost& h)
    : host (h)
{
}

// The Exchange guard calls exchangeStarts before the item runs and exchangeEnds when the inner
// block ends, including when an item returns early. That keeps menuDone strictly after
// exchangeEnds. A dismissed menu (0), back and any unknown id go to the default case and get only
// the common end.
void ButtonPopupHandler::modalStateFinished (int result)
{
    {
        // The items exchange packets with the rack: the exit waits for them.
        struct Exchange
        {
            explicit Exchange (RackMenuHost& h)
                : host (h)
            {
                host.exchangeStarts ();
            }
            ~Exchange () { host.exchangeEnds (); }
            RackMenuHost& host;
        } const exchange (host);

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
    host.menuDone ();
}

// The rack entry keeps its type as a number. It is cast to the unit-type enum and passed with the
// entry's primary flag to look up the long-lived reader.
PacketReader* ButtonPopupHandler::pairReaderOf (const CDevices& rack)
{
    return host.pairReader (static_cast<units::UnitType> (rack.type), rack.primary);
}

void ButtonPopupHandler::warnNotResponding (const CDevices& rack, const char* what)
{
    host.queueWarning (juce::String::fromUTF8 (rack.model.c_str ()) + " not responding to " + what + "!");
}

// Works on popupRackIndex, the clicked slot's first entry, where the other items use the current
// rack. A single unit gets a fresh reader on the default slot, which is dropped at the end. A pair
// unit uses its long-lived reader, which stays running. The sequence is a 300 ms pause, a state
// request, 300 ms, the identify command, then 5 s while the unit flashes.
void ButtonPopupHandler::runIdentify ()
{
    const int index = host.popupRackIndex ();
    if (index < 0)
        return;

    const auto& rack = host.racks ()[(size_t)index];
    const bool single = isSingleUnitType (rack.type);
    auto* reader = single ? host.startSingleReader (index) : pairReaderOf (rack);
    if (reader == nullptr)
    {
        warnNotResponding (rack, "Identify Unit");
        return;
    }

    orvane::pauseMs (identifyStartPauseMs);
    protocol::queueStateRequest (*reader);
    orvane::pauseMs (identifyStatePauseMs);
    protocol::queueIdentifyUnit (*reader);
    orvane::pauseMs (identifyFlashPauseMs);

    // The wait is bounded at 12 polls of 250 ms, about 3 s. A queue still holding packets after
    // that counts as not responding, but a single reader is still dropped below.
    if (!protocol::waitForQueueEmpty (*reader, identifyQueuePolls, identifyQueuePollMs))
        warnNotResponding (rack, "Identify Unit");

    if (single)
        host.dropSingleReader ();
}

// The name is asked for before any reader is touched, so a cancelled dialog (result 0 or less)
// costs no packets. A type that is neither single nor pair gets no reader and only the warning at
// the null check.
void ButtonPopupHandler::runRename ()
{
    juce::String typed;
    const juce::String none;
    const int result = NameDialog::launch ("Unit Rename", &typed, &none, NameDialog::nameEntryMode, -1);
    if (result <= 0)
        return;

    const int index = host.currentRackIndex ();
    if (index < 0)
        return;

    const auto& rack = host.racks ()[(size_t)index];
    // The typed text goes through the scan-rules filter, and only the filtered name is sent to the
    // unit and stored.
    const auto name = scanrules::filterRenameName (typed);
    const bool single = isSingleUnitType (rack.type);

    PacketReader* reader = nullptr;
    if (single)
    {
        reader = host.startSingleReader (index);
        if (reader != nullptr)
        {
            orvane::pauseMs (readerStartPauseMs);
            protocol::queueStateRequest (*reader);
            orvane::pauseMs (stateRequestPauseMs);
        }
    }
    else if (isPairType (rack.type))
    {
        reader = pairReaderOf (rack);
        if (reader != nullptr)
        {
            // A pair reader streams state continuously, so the stream is stopped first. It gets 40
            // polls of 25 ms, 1 s, to leave before the rename is given up.
            protocol::queueStreamStop (*reader);
            if (!protocol::waitForQueueEmpty (*reader, renameStopPolls, renameStopPollMs))
            {
                // The stop never left: the unit would not get the new name either.
                warnNotResponding (rack, "Rename Unit, name not changed");
                return;
            }
        }
    }
    if (reader == nullptr)
    {
        warnNotResponding (rack, "Rename Unit, name not changed");
        return;
    }

    protocol::queueRename (*reader, juce::String (name));
    // The wait is bounded at 40 polls of 50 ms, 2 s, and its outcome decides everything after it.
    const bool sent = protocol::waitForQueueEmpty (*reader, renameQueuePolls, renameQueuePollMs);
    orvane::pauseMs (afterRenamePauseMs);

    // The rack list, the live model and the button change only when the rename packet actually
    // left the queue.
    if (sent)
        host.renameRack (index, name);

    // On a pair reader the stream is restarted even when the rename did not leave, so a failed
    // rename does not leave the unit silent.
    if (single)
        host.dropSingleReader ();
    else
        protocol::queueStreamStart (*reader); // the state stream resumes

    if (!sent)
    {
        warnNotResponding (rack, "Rename Unit, name not changed");
        return;
    }

    // Only single units get the duplicate checks. They run after renameRack, so rack already holds
    // the new name when it is sent. The sameName text takes precedence over noNameRename.
    if (single)
    {
        const auto* texts = scanrules::textsFor (rack.type);
        if (racklist::DupRackAndName (rack, host.racks ()))
            host.queueWarning (texts->sameName);
        else if (racklist::DupRackBlankName (rack, host.racks ()))
            host.queueWarning (texts->noNameRename);
    }
}

void ButtonPopupHandler::runFirmwareVersion ()
{
    // Reports the version held in the rack-list entry; nothing is sent to the unit.
    const int index = host.currentRackIndex ();
    if (index < 0)
        return;
    host.showInformation ("Orvane Unit Firmware",
                          "Firmware version is " + juce::String (host.racks ()[(size_t)index].firmwareVersion), {});
}

// Example: a width of 1334 gives the small Direct Out panel of 1034 x 248, and 1335 gives the
// large one of 1551 x 372. Each large size is 1.5 times its small one, for instance 834 x 400
// becomes 1251 x 600.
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

namespace
{
// The direct-output panel's view of the main component: the current rack,
// looked up afresh on every call (the panel's modal loop lets timers run).
class PanelHost final : public DirectOutHost
{
public:
    explicit PanelHost (RackMenuHost& h)
        : host (h)
    {
    }

    // Only a CMavn unit passes the dynamic_cast. Any other current unit, or no current rack,
    // yields nullptr.
    CMavn* liveMavn () override
    {
        const auto* rack = rackEntry ();
        return rack != nullptr ? dynamic_cast<CMavn*> (rack->unit.get ()) : nullptr;
    }
    // Only a Mavn entry yields a reader, so the panel never reaches another unit's reader, even if
    // the current rack changes while it is open.
    PacketReader* pairReader () override
    {
        const auto* rack = rackEntry ();
        if (rack == nullptr || rack->type != units::code (units::UnitType::mavn))
            return nullptr;
        return host.pairReader (units::UnitType::mavn, rack->primary);
    }
    bool askOkCancel (const juce::String& title, const juce::String& text1, const juce::String& text2) override
    {
        return host.askOkCancel (title, text1, text2);
    }
    void warning (const juce::String& text) override { host.warning (text); }
    int ownerWidth () const override { return host.ownerWidth (); }

private:
    // The index is re-read on every call, and -1 gives nullptr.
    const CDevices* rackEntry () const
    {
        const int i = host.currentRackIndex ();
        return i >= 0 ? &host.racks ()[(size_t)i] : nullptr;
    }

    RackMenuHost& host;
};
} // namespace

// The panel keeps a pointer to panelHost, a local variable; showPanel blocks in the modal loop
// until the dialog closes. The load timer is started before the dialog opens, so loading begins
// once the loop runs.
void ButtonPopupHandler::runDirectOutCtrls ()
{
    PanelHost panelHost (host);
    auto panel = std::make_unique<PrePostMavn> (&panelHost);
    panel->startTimer (PrePostMavn::loadTimerId, PrePostMavn::loadPeriodMs);
    showPanel ("Direct Output Controls", std::move (panel));
}

// Only a Tosk current rack opens the router, on a fresh reader on the default slot. The
// state-report count is read before the state request is queued and handed to the panel.
void ButtonPopupHandler::runAudioRouter ()
{
    const int index = host.currentRackIndex ();
    if (index < 0 || host.racks ()[(size_t)index].type != units::code (units::UnitType::tosk))
        return;

    auto* reader = host.startSingleReader (index);
    if (reader == nullptr)
    {
        warnNotResponding (host.racks ()[(size_t)index], "Audio Router");
        return;
    }
    const int reportsAtOpen = reader->getStateReportCount ();
    orvane::pauseMs (readerStartPauseMs);
    protocol::queueStateRequest (*reader);
    orvane::pauseMs (stateRequestPauseMs);
    protocol::queueStreamStart (*reader);

    // The width lambda captures the host by reference, so the panel reads the current width on
    // every call.
    auto& rackHost = host;
    showPanel ("Audio Router",
               std::make_unique<OrderTosk> (
                   &host.editorHost (), [&rackHost] { return rackHost.ownerWidth (); }, reportsAtOpen));

    // The panel's dialog is closed; its loop may have let another path
    // replace or delete the reader meanwhile.
    if (auto* stillThere = host.singleReader ())
    {
        // Let the stop leave before the reader (and its queue) goes.
        protocol::queueStreamStop (*stillThere);
        // The wait is bounded at 11 polls of 25 ms, 275 ms. Its outcome is ignored: the reader is
        // dropped whether or not the stop left.
        protocol::waitForQueueEmpty (*stillThere, releaseQueuePolls, releaseQueuePollMs);
        host.dropSingleReader ();
    }
}
