#pragma once

// What the items of a rack's pop-up menu do. The menu owns the handler and
// deletes it after modalStateFinished has returned; the handler only points
// back at the main component.

#include <juce_gui_basics/juce_gui_basics.h>

class Orvane;
class PacketReader;
struct CDevices;

class ButtonPopupHandler : public juce::ModalComponentManager::Callback
{
public:
    /** Item ids of the menu. 0 arrives when it is dismissed. */
    enum Item
    {
        identifyUnit = 1,
        renameUnit = 2,
        firmwareVersion = 3,
        directOutCtrls = 4,
        back = 5,
        audioRouter = 6
    };

    explicit ButtonPopupHandler (Orvane* owner);
    ~ButtonPopupHandler () override = default;

    /** Runs the chosen item, then the common end: the main component is
        repainted and the application mode returns to the home mode. */
    void modalStateFinished (int result) override;

    // The items, each on the rack the menu was opened for.
    void runIdentify ();
    void runRename ();
    void runFirmwareVersion ();
    void runDirectOutCtrls ();
    void runAudioRouter ();

    /** Size of the panel an item opens (Direct Out Ctrls or Audio Router)
        for the main component's width; 0 x 0 for other items. */
    static juce::Point<int> panelSize (int item, int ownerWidth);

    // Pauses of the exchanges, on the shell's clock. Identify Unit: after the
    // reader starts, then between the state request and the identify-unit
    // command, then while the unit flashes its lights.
    static constexpr int identifyStartPauseMs = 300;
    static constexpr int identifyStatePauseMs = 300;
    static constexpr int identifyFlashPauseMs = 5000;
    // A single unit's new reader: after it starts, and after its state request.
    static constexpr int readerStartPauseMs = 200;
    static constexpr int stateRequestPauseMs = 200;
    // After the rename packet has left.
    static constexpr int afterRenamePauseMs = 50;

    // Bounds of the waits for a reader's send queue to empty. A reader whose
    // device is gone never sends, so no wait may last for ever.
    static constexpr int identifyQueuePollMs = 250;
    static constexpr int identifyQueuePolls = 12;
    static constexpr int renameStopPollMs = 25;
    static constexpr int renameStopPolls = 40;
    static constexpr int renameQueuePollMs = 50;
    static constexpr int renameQueuePolls = 40;
    static constexpr int releaseQueuePollMs = 25;
    static constexpr int releaseQueuePolls = 11;

private:
    /** The rack-list entry the menu was opened for (by the clicked slot, or
        the current device), or nullptr. */
    CDevices* rackOfPopupSlot ();
    CDevices* currentRack ();

    /** The pair reader of a Zund or Mavn entry, or nullptr when it has none
        (for instance after a firmware update deleted every reader). */
    PacketReader* pairReaderOf (const CDevices& rack);

    /** Queues "<model> not responding ..." for a unit that did not take a
        packet or has no reader. */
    void warnNotResponding (const CDevices& rack, const char* what);

    Orvane* owner;

    JUCE_DECLARE_NON_COPYABLE (ButtonPopupHandler)
};
