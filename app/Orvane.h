#pragma once

// The main component: content of the main window and hub of the program.
// It shows the home screen (toolbar, text buttons, version label, up to
// sixteen rack buttons, two logos), owns every long-lived object (settings,
// reader threads, rack list, stored models, the five editors, the looks) and
// runs the six main timers. Every method runs on the message thread.
//
// Where the methods are defined:
//   Orvane.cpp           construction, settings, paint, handleMessage, timerCallback dispatch,
//                        the editor accessors
//   Layout.cpp           resized, handleSizeChange, setSmall, hide, handleGoInitial,
//                        handleGoInitialExit, serviceCloseRequest, the reader slots
//                        (stopAll, pairSlot, pairReader), destructor
//   HomeButtons.cpp      buttonClicked and the home-screen actions
//   Dialogs.cpp          warning, handleInformationScreen, handleOkCancelScreen, showPendingWarning
//   OrvaneScan.cpp       handleScan and its steps                     (scan)
//   RackList.cpp         namePriorty, DupRackAndName, DupRackBlankName,
//                        selectButton, createReaderThread             (scan)
//   OrvaneTimers.cpp     the bodies of the six timers                 (scan)
//   Stores.cpp           store save/load, pairing, unit-list selection (glue to stores/)
//   OrvaneFirmware.cpp   handleFirmwareUpdate, handleFirmwareInformationScreen (firmware update glue)

#include "app/CDevices.h"
#include "app/CutSoloLink.h"
#include "app/Modes.h"
#include "app/SettingsFile.h"
#include "editors/EditorHost.h"
#include "firmware/UpdateHost.h"
#include "link/juce_hid.h"
#include "stores/OrvaneMenu.h"
#include "stores/Pairing.h"
#include "stores/StoreHost.h"
#include "stores/UnitsAndSnapshots.h"
#include "units/UnitTypes.h"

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
class UnitEditor;
class VorlZundEdit;
class VorlToskEdit;
class VorlPiloEdit;
class VorlMavnEdit;
class VorlDrovEdit;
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
               public juce::Button::Listener,
               public EditorHost,
               public orvane::stores::StoreHost,
               public UnitsAndSnapshots::Owner,
               public OrvaneMenu::Owner,
               public firmware::Prompter,
               public firmware::UpdateOwner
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
    void handleSizeChange () override;
    void setSmall ();
    /** Places the home-screen children by one layout's geometry and shows
        the Size button's icon for switching to the other layout. */
    void placeHomeScreen (const orvane::layout::Geometry& geometry, const char* sizeIcon);
    void hide ();
    void handleGoInitial () override;
    void handleGoInitialExit () override;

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
    void warning (const juce::String& text) override;
    /** The same warning with a second line under the text. */
    void warning (const juce::String& text, const juce::String& detail);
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
    // Recall stores: the glue between the store code (stores/) and this
    // component: choosers, readers, unit lists, window title (Stores.cpp).
    void handleStoreSave (); // the "Save" branch: chooser, then handleSaveChoice
    void handleStoreLoad (); // the "Load" branch: chooser, then handleLoadChoice
    /** What follows the choosers' OK (and, for Load, a cancel: chosen false).
        Save writes to stores::storeFileFor (file), asking first when that
        file exists. */
    void handleSaveChoice (const juce::File& file);
    void handleLoadChoice (bool chosen, const juce::File& file);
    void handleSave ();
    /** Saves to `path` (the home screen's or the store menu's file). */
    void saveStoreTo (const juce::String& path) override;
    /** Ends the previous store and reads `file` as a legacy text store or an
        XML store; names it in the title and pairs it when it gave models. */
    void loadStoreFile (const juce::File& file, bool legacyText) override;
    /** Ends the loaded store: clears every rack's pairing, then deletes the
        stored models. */
    void emptyStoreUnits ();
    void handleEditing () override;
    bool unitsMatched ();
    bool matchingUp (int rackIndex, int storeIndex, int& selectedId);
    void handleComboChange (int unitListId) override;
    void handleComboRecalled (int unitListId) override;
    /** The five unit lists in the order Drov, Tosk, Pilo, Mavn, Zund. */
    std::array<juce::ComboBox*, 5> unitLists () const;
    std::vector<orvane::stores::RackRow> rackRows () const;
    std::vector<orvane::stores::StoredRow> storedRows () const;

    // StoreHost (pairReader below)
    int rackCount () const override;
    Rack rackAt (int index) const override;
    std::unique_ptr<PacketReader>& singleReader () override;
    juce::Array<hid::DeviceInfo> enumeratedDevices () const override;

    // OrvaneMenu::Owner (the rest above)
    juce::String currentStoreName () const override;
    void forgetStoreName () override;

    // UnitsAndSnapshots::Owner
    void takeMatchRows (const std::vector<_UnitSnap>& units, const std::vector<_UnitSnap>& snaps) override;

    // Store state the store menu, the editors and the tests read and set.
    juce::String& savePath () { return savePath_; }
    juce::String& loadPath () { return loadPath_; }
    juce::String& storeFileName () { return storeFileName_; }
    const std::vector<Outboard*>& storeUnits () const { return storeUnits_; }
    UnitsAndSnapshots* matchDialog () const { return matchDialog_.get (); }
    OrvaneMenu* storeMenu () const { return storeMenu_.get (); }

    //==============================================================================
    // Firmware update (OrvaneFirmware.cpp; the update itself is firmware::FirmwareUpdate)
    void handleFirmwareUpdate ();
    /** Yes/No question with the picture of the unit of that type code; true
        for Yes. */
    bool handleFirmwareInformationScreen (juce::String title, juce::String text1, juce::String text2, int unitTypeCode);

    // firmware::Prompter (askOkCancel also serves EditorHost): the dialogs above, the file chooser and the
    // progress window.
    bool askOkCancel (const juce::String& title, const juce::String& text1, const juce::String& text2) override;
    void tell (const juce::String& title, const juce::String& text1, const juce::String& text2) override;
    bool askUnit (const juce::String& title, const juce::String& text1, const juce::String& text2,
                  int unitType) override;
    juce::File chooseFile (const juce::String& title, const juce::File& startFolder,
                           const juce::String& pattern) override;
    void runWithProgress (const juce::String& title, const std::function<void (firmware::Progress&)>& work) override;

    // firmware::UpdateOwner
    void stopScanAndEditorTimers () override;
    void stopAndDeleteReaders () override;
    void forgetRacks () override;
    void rescanRacks () override; // handleRescan

    /** How the firmware file is chosen (title, start folder, pattern; an
        empty File when cancelled); the desktop's chooser when empty.
        Replaceable in tests. */
    using FileChooserHook = std::function<juce::File (const juce::String&, const juce::File&, const juce::String&)>;
    FileChooserHook& firmwareFileChooser () { return firmwareFileChooser_; }
    /** The last update's firmware file, kept until the next update. */
    const std::unique_ptr<CHexFileManip>& hexFile () const { return hexFile_; }
    /** The progress window while one is open. */
    const std::unique_ptr<VorlProgressBar>& progressWindow () const { return progressWindow_; }

    //==============================================================================
    /** Window title: "Orvane", or "Orvane - " + the store file name. */
    void setWindowTitle (const juce::String& title);

    //==============================================================================
    // EditorHost
    // EditorHost (the rest: EditorHostImpl.cpp)
    void goHome () override { handleGoInitial (); }
    int getAppMode () const override;
    void setAppMode (int mode) override;
    void startEditorUpdates () override;
    void stopEditorUpdates () override;
    PacketReader* editorReader (hid::Slot slot) override;
    void deleteEditorReader (hid::Slot slot) override;
    Outboard* currentLiveModel () override;
    Outboard* currentStoredModel () override;
    juce::String currentModelText () const override;
    void pauseMs (int milliseconds) override;
    juce::int64 nowMs () const override;

    /** The "Graphics Acceleration" button: this component's flag and every
        editor's (HomeButtons.cpp). */
    void setGraphicsAcceleration (bool on);
    bool graphicsAcceleration () const { return graphicsAcceleration_; }

    //==============================================================================
    // Readers: one per connection slot (hid::Slot), the default slot's being
    // the short-lived reader of the scan and of the single-unit racks.
    using ReaderHolder = std::unique_ptr<PacketReader>;
    static constexpr size_t readerSlotCount = 5;

    ReaderHolder& readerIn (hid::Slot slot) { return readers[(size_t)slot]; }
    ReaderHolder& currentReader () { return readerIn (hid::Slot::defaultSlot); }
    ReaderHolder& zundPrimaryReader () { return readerIn (hid::Slot::zundPrimary); }
    ReaderHolder& zundSecondaryReader () { return readerIn (hid::Slot::zundSecondary); }
    ReaderHolder& mavnPrimaryReader () { return readerIn (hid::Slot::mavnPrimary); }
    ReaderHolder& mavnSecondaryReader () { return readerIn (hid::Slot::mavnSecondary); }
    const ReaderHolder& readerIn (hid::Slot slot) const { return readers[(size_t)slot]; }
    const ReaderHolder& currentReader () const { return readerIn (hid::Slot::defaultSlot); }
    const ReaderHolder& zundPrimaryReader () const { return readerIn (hid::Slot::zundPrimary); }
    const ReaderHolder& zundSecondaryReader () const { return readerIn (hid::Slot::zundSecondary); }
    const ReaderHolder& mavnPrimaryReader () const { return readerIn (hid::Slot::mavnPrimary); }
    const ReaderHolder& mavnSecondaryReader () const { return readerIn (hid::Slot::mavnSecondary); }

    /** The connection slot of a Zund's or Mavn's long-lived reader by role;
        the default slot for the other types. */
    static hid::Slot pairSlot (int unitType, bool primary);

    /** The long-lived reader of a Zund or Mavn of that role, or nullptr
        (other types, or no reader made). */
    PacketReader* pairReader (int unitType, bool primary) override;

    /** Sends every reader the stop command and deletes it (stopAndDeleteReader). */
    void stopAll ();

    //==============================================================================
    // Editors: one per unit type, in the type's editor slot.
    /** The editor of a unit type code, or nullptr for any other code. */
    UnitEditor* editorFor (int unitType) const;
    VorlZundEdit* zundEditor () const;
    VorlDrovEdit* drovEditor () const;
    VorlMavnEdit* mavnEditor () const;
    VorlToskEdit* toskEditor () const;
    VorlPiloEdit* piloEditor () const;

    //==============================================================================
    // State the rack pop-up menu, the editors and the tests read and set.
    juce::File& lastFolder () { return lastFolder_; }
    const juce::File& lastFolder () const { return lastFolder_; }
    std::unique_ptr<int>& appMode () { return appMode_; }
    const std::unique_ptr<int>& appMode () const { return appMode_; }
    std::vector<CDevices>& rackList () { return rackList_; }
    const std::vector<CDevices>& rackList () const { return rackList_; }
    std::vector<CDevices>& scanList () { return scanList_; }
    const std::vector<CDevices>& scanList () const { return scanList_; }
    juce::String& scanInfo () { return scanInfo_; }
    const juce::String& scanInfo () const { return scanInfo_; }
    juce::String& pendingWarning () { return pendingWarning_; }
    const juce::String& pendingWarning () const { return pendingWarning_; }
    juce::Array<hid::DeviceInfo>& deviceList () { return deviceList_; }
    const juce::Array<hid::DeviceInfo>& deviceList () const { return deviceList_; }
    int& currentDevice () { return currentDevice_; }
    const int& currentDevice () const { return currentDevice_; }
    int& currentIndex () { return currentIndex_; }
    const int& currentIndex () const { return currentIndex_; }
    int& currentType () { return currentType_; }
    const int& currentType () const { return currentType_; }
    int& popupSlot () { return popupSlot_; }
    const int& popupSlot () const { return popupSlot_; }
    bool& prefScale () { return prefScale_; }
    const bool& prefScale () const { return prefScale_; }
    bool& largeLayout () { return largeLayout_; }
    const bool& largeLayout () const { return largeLayout_; }
    bool& scanning () { return scanning_; }
    const bool& scanning () const { return scanning_; }
    bool& editorShown () { return editorShown_; }
    const bool& editorShown () const { return editorShown_; }
    int& scanMessagesPosted () { return scanMessagesPosted_; }
    const int& scanMessagesPosted () const { return scanMessagesPosted_; }
    std::function<bool (const juce::File&)>& documentOpener () { return documentOpener_; }
    const std::function<bool (const juce::File&)>& documentOpener () const { return documentOpener_; }
    std::function<void ()>& quitHandler () { return quitHandler_; }
    const std::function<void ()>& quitHandler () const { return quitHandler_; }

    // The home screen's children.
    using RackButtons = std::array<std::unique_ptr<VorlButtonWithRack>, 16>;
    RackButtons& rackButtons () { return rackButtons_; }
    const RackButtons& rackButtons () const { return rackButtons_; }
    const std::unique_ptr<VorlTextButton>& scanInfoButton () const { return scanInfoButton_; }
    const std::unique_ptr<VorlTextButton>& userManualButton () const { return userManualButton_; }
    const std::unique_ptr<VorlTextButton>& firmwareButton () const { return firmwareButton_; }
    const std::unique_ptr<VorlTextButton>& accelerationButton () const { return accelerationButton_; }
    const std::unique_ptr<VorlButtonWithImage>& rescanButton () const { return rescanButton_; }
    const std::unique_ptr<VorlButtonWithImage>& loadButton () const { return loadButton_; }
    const std::unique_ptr<VorlButtonWithImage>& saveButton () const { return saveButton_; }
    const std::unique_ptr<VorlButtonWithImage>& sizeButton () const { return sizeButton_; }
    const std::unique_ptr<VorlButtonWithImage>& exitButton () const { return exitButton_; }
    const std::unique_ptr<juce::Label>& versionLabel () const { return versionLabel_; }

private:
    // The scan's steps (OrvaneScan.cpp).
    void abortScan ();
    void buildRackList ();
    void finishScan (bool dfuSeen);

    /** Every editor gets the size code (orvane::sizeSmall or sizeLarge). */
    void sizeEditors (int sizeCode);
    /** Shows or hides the home screen's toolbar and text buttons. */
    void showHomeControls (bool visible);

    //==============================================================================
    // Members, in declaration order (destroyed in reverse).
    std::unique_ptr<orvane::settings::SettingsFile> settings_;
    juce::File lastFolder_;
    std::unique_ptr<juce::LookAndFeel_V4> popupLook;
    std::unique_ptr<VorlTextButtonLNF> textLook;
    juce::String savePath_, loadPath_;
    std::unique_ptr<CHexFileManip> hexFile_;
    std::unique_ptr<VorlProgressBar> progressWindow_;
    FileChooserHook firmwareFileChooser_;
    juce::String storeFileName_;
    std::unique_ptr<UnitsAndSnapshots> matchDialog_;
    std::unique_ptr<OrvaneMenu> storeMenu_; // built and kept hidden
    std::array<ReaderHolder, readerSlotCount> readers; // indexed by hid::Slot
    std::unique_ptr<int> appMode_;
    std::vector<Outboard*> storeUnits_; // owned; deleted through their dynamic type
    std::vector<CDevices> rackList_; // identified racks in button order, at most 16
    std::vector<CDevices> scanList_; // racks found by the running scan, in discovery order
    std::vector<_UnitSnap> matchUnitRows;
    std::vector<_UnitSnap> matchSnapRows;
    juce::String scanInfo_;
    std::unique_ptr<VorlTextButton> scanInfoButton_;
    std::unique_ptr<VorlTextButton> userManualButton_;
    std::unique_ptr<VorlTextButton> accelerationButton_; // "Graphics Acceleration", a toggle
    bool graphicsAcceleration_ = true;
    int currentDevice_ = 0;
    bool prefScale_ = true;
    bool largeLayout_ = false;
    bool scanning_ = false;
    bool editorShown_ = false;
    bool& closeRequested;
    juce::Array<hid::DeviceInfo> deviceList_;
    juce::Image logoPicture;
    std::unique_ptr<juce::Drawable> logoMark;
    juce::String pendingWarning_;
    int currentIndex_ = -1;
    int currentType_ = 0;
    int logoWidth = 0, logoHeight = 0;
    int popupSlot_ = 0;
    std::unique_ptr<VorlButtonToolBar> toolbarLook;
    std::unique_ptr<VorlButtonRackPresent> rackLook;
    std::array<std::unique_ptr<VorlButtonWithRack>, 16> rackButtons_;
    std::unique_ptr<VorlButtonWithImage> rescanButton_, loadButton_, saveButton_, sizeButton_, exitButton_;
    std::unique_ptr<VorlTextButton> firmwareButton_;
    std::unique_ptr<juce::Label> versionLabel_;
    std::array<std::unique_ptr<UnitEditor>, units::unitTypeCount> editors; // by the type's editor slot

    /** Cut/solo link state of both roles (OrvaneTimers.cpp). */
    cutsolo::Link cutSoloLink;

    /** "Scan" messages posted by scanStartTimer so far; the link stays idle
        until the first one. */
    int scanMessagesPosted_ = 0;

    /** Number of rack exchanges running now (see RackExchange). */
    int exchangeDepth = 0;

    /** How the user manual is handed to the desktop; replaceable in tests. */
    std::function<bool (const juce::File&)> documentOpener_;

    /** How the exit path asks the application to quit; replaceable in tests. */
    std::function<void ()> quitHandler_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Orvane)
};
