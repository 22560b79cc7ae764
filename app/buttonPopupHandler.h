#pragma once

// What the items of a rack's pop-up menu do. The menu owns the handler and
// deletes it after modalStateFinished has returned; the handler reaches the
// main component only through its RackMenuHost.

#include "units/UnitTypes.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <string>
#include <vector>

class EditorHost;
class PacketReader;
struct CDevices;

/** What the rack pop-up menu's items need of the main component. */
class RackMenuHost
{
public:
    virtual ~RackMenuHost () = default;

    /** The rack-list index of the rack in the clicked button slot (the first
        entry with that slot), or -1. */
    virtual int popupRackIndex () const = 0;

    /** The rack-list index of the current rack (the click selected it), or -1. */
    virtual int currentRackIndex () const = 0;

    /** The rack list, in button order. */
    virtual const std::vector<CDevices>& racks () const = 0;

    /** Deletes the reader on the default slot (without sending it anything),
        then makes and starts the reader of the Drov, Tosk or Pilo rack at
        that index there. Returns it, or nullptr. */
    virtual PacketReader* startSingleReader (int rackIndex) = 0;

    /** The reader on the default slot, or nullptr. */
    virtual PacketReader* singleReader () = 0;

    /** Deletes the reader on the default slot without sending it anything. */
    virtual void dropSingleReader () = 0;

    /** The long-lived reader of the Zund or Mavn of that role, or nullptr. */
    virtual PacketReader* pairReader (units::UnitType type, bool primary) = 0;

    /** Keeps a unit's new name: in its rack-list entry, its live model and
        the second line of its rack button. */
    virtual void renameRack (int rackIndex, const std::string& name) = 0;

    /** Queues a warning for the warning timer. */
    virtual void queueWarning (const juce::String& text) = 0;

    // The dialogs: a message, an OK/Cancel question (true for OK) and a
    // "Warning".
    virtual void showInformation (const juce::String& title, const juce::String& text1, const juce::String& text2) = 0;
    virtual bool askOkCancel (const juce::String& title, const juce::String& text1, const juce::String& text2) = 0;
    virtual void warning (const juce::String& text) = 0;

    /** The main component's width, which chooses the panels' layouts. */
    virtual int ownerWidth () const = 0;

    /** The main component as the audio-router panel reaches it. */
    virtual EditorHost& editorHost () = 0;

    /** A rack exchange runs from exchangeStarts to exchangeEnds; the exit
        waits until it is over. */
    virtual void exchangeStarts () = 0;
    virtual void exchangeEnds () = 0;

    /** The common end of every item: the main component is repainted and
        the application mode returns to the home mode. */
    virtual void menuDone () = 0;
};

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

    explicit ButtonPopupHandler (RackMenuHost& host);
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
    /** The pair reader of a Zund or Mavn entry, or nullptr when it has none
        (for instance after a firmware update deleted every reader). */
    PacketReader* pairReaderOf (const CDevices& rack);

    /** Queues "<model> not responding ..." for a unit that did not take a
        packet or has no reader. */
    void warnNotResponding (const CDevices& rack, const char* what);

    RackMenuHost& host;

    JUCE_DECLARE_NON_COPYABLE (ButtonPopupHandler)
};
