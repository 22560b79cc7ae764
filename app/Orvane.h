#pragma once

// The main component: content of the main window and hub of the program.
// It shows the home screen (toolbar, text buttons, version label, up to
// sixteen rack buttons, two logos), owns every long-lived object (settings,
// reader threads, rack list, stored models, the five editors, the looks) and
// runs the six main timers. Every method runs on the message thread.
//
// Where the methods are defined:
//   Orvane.cpp           construction, settings, paint, handleMessage, timerCallback dispatch
//   Layout.cpp           resized, handleSizeChange, setSmall, hide, handleGoInitial,
//                        handleGoInitialExit, serviceCloseRequest, destructor
//   HomeButtons.cpp      buttonClicked and the home-screen actions
//   Dialogs.cpp          warning, handleInformationScreen, handleOkCancelScreen, showPendingWarning
//   OrvaneScan.cpp       handleScan                                   (scan)
//   RackList.cpp         namePriorty, DupRackAndName, DupRackBlankName,
//                        selectButton, createReaderThread             (scan)
//   OrvaneTimers.cpp     the bodies of the six timers                 (scan)
//   StoreSeam.cpp        store save/load, matching, unit-list selection (recall stores, for now a seam)
//   OrvaneFirmware.cpp   handleFirmwareUpdate, handleFirmwareInformationScreen (firmware update glue)

#include "app/CDevices.h"
#include "app/CutSoloLink.h"
#include "app/Modes.h"
#include "link/juce_hid.h"

#include <array>
#include <atomic>
#include <functional>
#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include <vector>

class Outboard;
class PacketReader;
namespace orvane::layout
{
struct Geometry;
}
class VorlTextButton;
class VorlTextButtonLNF;
class VorlButtonWithImage;
class VorlButtonWithRack;
class VorlButtonToolBar;
class VorlButtonRackPresent;
class VorlZundEdit;
class VorlToskEdit;
class VorlPiloEdit;
class VorlMavnEdit;
class VorlDrovEdit;
class UnitsAndSnapshots;
struct _UnitSnap;
class CHexFileManip;
class VorlProgressBar;

/** A framework message carrying one text; "Scan" starts a scan. */
class RecallMessage : public juce::Message
{
public:
    explicit RecallMessage (const juce::String& messageText)
        : text (messageText)
    {
    }
    ~RecallMessage () override = default;

    juce::String text;
};

class Orvane : public juce::Component,
               public juce::MultiTimer,
               public juce::MessageListener,
               public juce::Button::Listener
{
public:
    explicit Orvane (bool& windowCloseRequested);
    ~Orvane () override;

    void paint (juce::Graphics&) override;
    void resized () override;
    void handleMessage (const juce::Message&) override;
    void timerCallback (int timerID) override;
    void buttonClicked (juce::Button*) override;

    //==============================================================================
    // Layout, screens and exit (Layout.cpp)
    void handleSizeChange ();
    void setSmall ();
    /** Places the home-screen children by one layout's geometry and shows
        the Size button's icon for switching to the other layout. */
    void placeHomeScreen (const orvane::layout::Geometry& geometry, const char* sizeIcon);
    void hide ();
    void handleGoInitial ();
    void handleGoInitialExit ();

    /** Queues the stop command (0x08) on the reader, pauses 50 ms while the
        reader thread sends it, waits (bounded: stopQueuePolls x
        stopQueuePollMs) for its send queue to empty if it has not, then
        deletes the reader and clears the pointer. Nothing for a null reader. */
    void stopAndDeleteReader (std::unique_ptr<PacketReader>& reader);
    static constexpr int stopPauseMs = 50;
    static constexpr int stopQueuePolls = 11;
    static constexpr int stopQueuePollMs = 25;

    /** True while leaving the program now would pull objects from under a
        caller that is still running: a modal loop (dialog, pop-up menu,
        panel) is open, a scan or rack exchange is in progress, or a rack
        pop-up menu has not reached its end. */
    bool isExitDeferred () const;

    /** closePollTimer's work: serves the window's close request once the
        exit can run safely (see isExitDeferred); until then the request
        stays pending and is looked at again on the next tick. */
    void serviceCloseRequest ();

    /** Marks a rack exchange (a sequence of sends, sleeps and polls on the
        message thread, possibly with dialogs in between) for its lifetime;
        the exit path waits until none is running. Nestable. */
    struct RackExchange
    {
        explicit RackExchange (Orvane& o)
            : owner (o)
        {
            ++owner.exchangeDepth;
        }
        ~RackExchange () { --owner.exchangeDepth; }
        RackExchange (const RackExchange&) = delete;
        RackExchange& operator= (const RackExchange&) = delete;
        Orvane& owner;
    };

    //==============================================================================
    // Dialogs (Dialogs.cpp)
    void warning (const juce::String& text);
    void handleInformationScreen (juce::String title, juce::String text1, juce::String text2);
    bool handleOkCancelScreen (juce::String title, juce::String text1, juce::String text2);
    /** warningTimer's work: shows the queued warning, then clears it. */
    void showPendingWarning ();

    //==============================================================================
    // Home-screen actions (HomeButtons.cpp)
    /** "Save"/"Load" precondition: false after showing "No Racks Found" or
        "All Racks Excluded From Recall". */
    bool checkRacksForStore ();
    void showScanInfo ();
    /** Opens the given manual with the desktop's default application, or shows
        the missing-document alert when it is not an existing file. Returns
        whether the document was handed to the desktop. */
    bool openUserManual (const juce::File& manual);
    void handleRescan ();
    void openRackPopupMenu (int slot);
    /** Sets the folder the store choosers start in and keeps it as "Path". */
    void rememberFolder (const juce::File& folder);

    //==============================================================================
    // Rack scan and rack list (OrvaneScan.cpp, RackList.cpp)
    void handleScan ();
    bool selectButton (int slot, bool toggle);
    void createReaderThread (int index);
    static bool namePriorty (juce::String candidate, juce::String best);
    static bool DupRackAndName (const CDevices& rack, const std::vector<CDevices>& list);
    static bool DupRackBlankName (const CDevices& rack, const std::vector<CDevices>& list);

    /** A new ButtonPopupHandler holding this component, for the rack pop-up
        menu, which takes ownership of it (buttonPopupHandler.cpp). */
    juce::ModalComponentManager::Callback* makeRackPopupHandler ();

    //==============================================================================
    // Timer bodies, one per id (OrvaneTimers.cpp). warningTick calls
    // showPendingWarning and closePollTick calls serviceCloseRequest.
    void scanStartTick ();
    void editorUpdateTick ();
    void warningTick ();
    void cutSoloLinkTick ();
    void closePollTick ();
    void postScanHoldTick ();

    //==============================================================================
    // Recall stores and matching (StoreSeam.cpp until the stores land)
    void handleStoreSave (); // the "Save" branch: chooser, then handleSave
    void handleStoreLoad (); // the "Load" branch: chooser, read, handleEditing
    void handleSave ();
    void handleEditing ();
    void unitsMatched ();
    void matchingUp (int rackIndex, Outboard* storedModel);
    void handleComboChange (int unitListId);
    void handleComboRecalled (int unitListId);

    //==============================================================================
    // Firmware update (OrvaneFirmware.cpp; the update itself is firmware::FirmwareUpdate)
    void handleFirmwareUpdate ();
    /** Yes/No question with the picture of the unit of that type code; true
        for Yes. */
    bool handleFirmwareInformationScreen (juce::String title, juce::String text1, juce::String text2, int unitTypeCode);

    /** How the firmware file is chosen (title, start folder, pattern; an
        empty File when cancelled); the desktop's chooser when empty.
        Replaceable in tests. */
    std::function<juce::File (const juce::String&, const juce::File&, const juce::String&)> firmwareFileChooser;

    //==============================================================================
    /** Window title: "Orvane", or "Orvane - " + the store file name. */
    void setWindowTitle (const juce::String& title);

    //==============================================================================
    // Members, in declaration order (destroyed in reverse).
    juce::ApplicationProperties appProperties;
    juce::File lastFolder;
    std::unique_ptr<juce::LookAndFeel_V4> popupLook;
    std::unique_ptr<VorlTextButtonLNF> textLook;
    juce::String savePath, loadPath;
    std::unique_ptr<CHexFileManip> hexFile;
    std::unique_ptr<VorlProgressBar> progressWindow;
    juce::String storeFileName;
    std::unique_ptr<UnitsAndSnapshots> matchDialog;
    std::unique_ptr<juce::DialogWindow> matchWindow;
    std::unique_ptr<PacketReader> currentReader;
    std::unique_ptr<PacketReader> zundPrimaryReader;
    std::unique_ptr<PacketReader> zundSecondaryReader;
    std::unique_ptr<PacketReader> mavnPrimaryReader;
    std::unique_ptr<PacketReader> mavnSecondaryReader;
    std::unique_ptr<int> appMode;
    std::vector<Outboard*> storeUnits; // owned; deleted through their dynamic type
    std::vector<CDevices> rackList; // identified racks in button order, at most 16
    std::vector<CDevices> scanList; // racks found by the running scan, in discovery order
    std::vector<_UnitSnap> matchUnitRows;
    std::vector<_UnitSnap> matchSnapRows;
    juce::String scanInfo;
    std::unique_ptr<VorlTextButton> scanInfoButton;
    std::unique_ptr<VorlTextButton> userManualButton;
    int currentDevice = 0;
    bool prefScale = true;
    bool largeLayout = false;
    bool scanning = false;
    bool editorShown = false;
    bool& closeRequested;
    juce::Array<hid::DeviceInfo> deviceList;
    juce::Image logoPicture;
    std::unique_ptr<juce::Drawable> logoMark;
    juce::String pendingWarning;
    int currentIndex = -1;
    int currentType = 0;
    int logoWidth = 0, logoHeight = 0;
    int popupSlot = 0;
    std::unique_ptr<VorlButtonToolBar> toolbarLook;
    std::unique_ptr<VorlButtonRackPresent> rackLook;
    std::array<std::unique_ptr<VorlButtonWithRack>, 16> rackButtons;
    std::unique_ptr<VorlButtonWithImage> rescanButton, loadButton, saveButton, sizeButton, exitButton;
    std::unique_ptr<VorlTextButton> firmwareButton;
    std::unique_ptr<juce::Label> versionLabel;
    std::unique_ptr<VorlToskEdit> toskEditor;
    std::unique_ptr<VorlPiloEdit> piloEditor;
    std::unique_ptr<VorlMavnEdit> mavnEditor;
    std::unique_ptr<VorlDrovEdit> drovEditor;
    std::unique_ptr<VorlZundEdit> zundEditor;

    /** Cut/solo link state of both roles (OrvaneTimers.cpp). */
    cutsolo::Link cutSoloLink;

    /** "Scan" messages posted by scanStartTimer so far; the link stays idle
        until the first one. */
    int scanMessagesPosted = 0;

    /** Number of rack exchanges running now (see RackExchange). */
    int exchangeDepth = 0;

    /** How the user manual is handed to the desktop; replaceable in tests. */
    std::function<bool (const juce::File&)> documentOpener;

    /** How the exit path asks the application to quit; replaceable in tests. */
    std::function<void ()> quitHandler;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Orvane)
};
