#pragma once

// The main component: content of the main window and hub of the program. It
// shows the home screen (toolbar, text buttons, version label, up to sixteen
// rack buttons, two logos), owns every long-lived object (settings, reader
// threads, rack list, stored models, the five editors, the looks) and runs
// the six main timers. Every method runs on the message thread.
//
// Its parts with state of their own are classes it owns: the reader threads
// (ReaderSlots), the rack scan (RackScan) and the cut/solo link
// (cutsolo::Link). Code elsewhere reaches it through a small interface
// declared on that code's side, which one of its doors implements
// (OrvaneDoors.h): the editors, the recall stores, the firmware update, the
// rack pop-up menu and the scan.
//
// Its methods are grouped in sections named below (Screens, Home, Racks,
// Stores, Firmware); the methods of section X and the door serving it are in
// OrvaneX.cpp, the rest (construction, painting, messages, timers) in
// Orvane.cpp, the editors' door in OrvaneEditors.cpp.

#include "app/CDevices.h"
#include "app/CutSoloLink.h"
#include "app/Modes.h"
#include "app/RackScan.h"
#include "app/ReaderSlots.h"
#include "app/SettingsFile.h"
#include "link/juce_hid.h"
#include "stores/UnitSnap.h"
#include "units/UnitTypes.h"

#include <array>
#include <functional>
#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include <vector>

class Outboard;
class PacketReader;
class OrvaneMenu;
class UnitsAndSnapshots;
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

class Orvane : public juce::Component, public juce::MultiTimer, public juce::MessageListener
{
public:
    explicit Orvane (bool& windowCloseRequested);
    ~Orvane () override;

    void paint (juce::Graphics&) override;
    void handleMessage (const juce::Message&) override;

    /** The six main timers, told apart by their ids (app/Modes.h). */
    void timerCallback (int timerID) override;

    //==============================================================================
    // Screens: sizes, screens and exit
    void resized () override;
    void handleSizeChange ();
    void setSmall ();
    void hide ();
    void handleGoInitial ();
    void handleGoInitialExit ();

    //==============================================================================
    // Home: the home screen's actions and the dialogs

    /** A click on a home-screen button: runs the button's own action (its
        onClick); a button without one is ignored. */
    void buttonClicked (juce::Button* button);

    void warning (const juce::String& text);
    /** The same warning with a second line under the text. */
    void warning (const juce::String& text, const juce::String& detail);
    void handleInformationScreen (juce::String title, juce::String text1, juce::String text2);
    bool handleOkCancelScreen (juce::String title, juce::String text1, juce::String text2);

    /** Queues a warning for warningTimer to show; a newer one replaces one
        that has not been shown yet. */
    void queueWarning (const juce::String& text);

    /** Opens the given manual with the desktop's default application, or shows
        the missing-document alert when it is not an existing file. Returns
        whether the document was handed to the desktop. */
    bool openUserManual (const juce::File& manual);

    //==============================================================================
    // Racks: scan, rack list and readers
    void handleScan ();
    bool selectButton (int slot, bool toggle);
    void createReaderThread (int index);
    static bool namePriorty (juce::String candidate, juce::String best);
    static bool DupRackAndName (const CDevices& rack, const std::vector<CDevices>& list);
    static bool DupRackBlankName (const CDevices& rack, const std::vector<CDevices>& list);

    //==============================================================================
    // Stores: choosers, unit lists, readers and title around the recall-store
    // code of stores/
    void handleSave ();
    void handleLoad ();
    /** What follows the Save chooser's OK: writes to stores::storeFileFor
        (file), asking first when that file exists. */
    void handleSaveChoice (const juce::File& file);
    /** What follows the Load chooser (chosen false: cancelled). */
    void handleLoadChoice (bool chosen, const juce::File& file);
    void handleEditing ();
    bool unitsMatched ();
    bool matchingUp (int rackIndex, int storeIndex, int& selectedId);
    void handleComboChange (int unitListId);
    void handleComboRecalled (int unitListId);

    //==============================================================================
    // Firmware: the firmware update (the update itself is firmware::FirmwareUpdate)
    void handleFirmwareUpdate ();
    /** Yes/No question with the picture of the unit of that type code; true
        for Yes. */
    bool handleFirmwareInformationScreen (juce::String title, juce::String text1, juce::String text2, int unitTypeCode);

    //==============================================================================
    // What the main component holds and shows, to look at, by the names of
    // its members.
    const juce::File& lastFolder () const { return lastFolder_; }
    orvane::AppMode appMode () const { return appMode_; }
    const std::vector<std::unique_ptr<Outboard>>& storeUnits () const { return storeUnits_; }
    const std::vector<CDevices>& rackList () const { return rackList_; }
    const std::vector<CDevices>& scanList () const { return scan.scanList (); }
    const juce::Array<hid::DeviceInfo>& deviceList () const { return scan.deviceList (); }
    const juce::String& scanInfo () const { return scan.scanInfo (); }
    bool scanning () const { return scan.running (); }
    const juce::String& pendingWarning () const { return pendingWarning_; }
    int currentDevice () const { return currentDevice_; }
    int currentIndex () const { return currentIndex_; }
    int currentType () const { return currentType_; }
    int popupSlot () const { return popupSlot_; }
    bool prefScale () const { return prefScale_; }
    bool largeLayout () const { return largeLayout_; }
    bool editorShown () const { return editorShown_; }
    const juce::String& savePath () const { return savePath_; }
    const juce::String& loadPath () const { return loadPath_; }
    const juce::String& storeFileName () const { return storeFileName_; }
    /** The last match dialog (kept until the next one), or nullptr. */
    UnitsAndSnapshots* matchDialog () const { return matchDialog_.get (); }
    /** The store menu: built, sized with the other screens, never shown. */
    OrvaneMenu* storeMenu () const { return storeMenu_.get (); }
    /** The last update's firmware file, kept until the next update. */
    const CHexFileManip* hexFile () const { return hexFile_.get (); }
    /** The progress window while one is open. */
    const VorlProgressBar* progressWindow () const { return progressWindow_.get (); }
    /** "Scan" messages posted by scanStartTimer so far. */
    int scanMessagesPosted () const { return scanMessagesPosted_; }
    bool graphicsAcceleration () const { return graphicsAcceleration_; }

    // The readers, one per connection slot.
    const PacketReader* currentReader () const { return readers.in (hid::Slot::defaultSlot); }
    const PacketReader* zundPrimaryReader () const { return readers.in (hid::Slot::zundPrimary); }
    const PacketReader* zundSecondaryReader () const { return readers.in (hid::Slot::zundSecondary); }
    const PacketReader* mavnPrimaryReader () const { return readers.in (hid::Slot::mavnPrimary); }
    const PacketReader* mavnSecondaryReader () const { return readers.in (hid::Slot::mavnSecondary); }

    // The editors, one per unit type.
    VorlZundEdit* zundEditor () const;
    VorlDrovEdit* drovEditor () const;
    VorlMavnEdit* mavnEditor () const;
    VorlToskEdit* toskEditor () const;
    VorlPiloEdit* piloEditor () const;

    // The home screen's children.
    using RackButtons = std::array<std::unique_ptr<VorlButtonWithRack>, 16>;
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

    //==============================================================================
    // What the main component asks of the desktop. Each has its real answer
    // from construction on; a test gives its own instead.

    /** Asks the application to quit (the exit path's last step). */
    void setQuitHandler (std::function<void ()> quit);

    /** Hands a document to the desktop's default application; false when
        that failed. */
    void setDocumentOpener (std::function<bool (const juce::File&)> open);

    /** Lets the user pick the firmware file (title, start folder, pattern);
        an empty File when cancelled. Empty: the desktop's own chooser. */
    using FileChooserHook = std::function<juce::File (const juce::String&, const juce::File&, const juce::String&)>;
    void setFirmwareFileChooser (FileChooserHook choose);

    /** Shows the rack pop-up menu at the given screen area and hands its
        result to the callback, which it then deletes. */
    using RackMenuShower = std::function<void (juce::PopupMenu& menu, juce::Rectangle<int> screenArea,
                                               std::unique_ptr<juce::ModalComponentManager::Callback> whenDone)>;
    void setRackMenuShower (RackMenuShower show);

private:
    // The doors through which the code elsewhere reaches this component
    // (OrvaneDoors.h).
    class EditorDoor;
    class StoreDoor;
    class FirmwareDoor;
    class RackMenuDoor;
    class ScanDoor;

    /** Marks a rack exchange (a sequence of sends, sleeps and polls on the
        message thread, possibly with dialogs in between) for its lifetime;
        the exit path waits until none is running. Nestable. */
    class RackExchange
    {
    public:
        explicit RackExchange (Orvane& o)
            : owner (o)
        {
            ++owner.exchangeDepth;
        }
        ~RackExchange () { --owner.exchangeDepth; }
        RackExchange (const RackExchange&) = delete;
        RackExchange& operator= (const RackExchange&) = delete;

    private:
        Orvane& owner;
    };

    // Screens.
    /** Places the home-screen children by one layout's geometry and shows
        the Size button's icon for switching to the other layout. */
    void placeHomeScreen (const orvane::layout::Geometry& geometry, const char* sizeIcon);
    /** Every editor and the store menu get the size code. */
    void sizeEditors (int sizeCode);
    /** Shows or hides the home screen's toolbar and text buttons. */
    void showHomeControls (bool visible);
    /** True while leaving the program now would pull objects from under a
        caller that is still running: a modal loop (dialog, pop-up menu,
        panel) is open, a scan or rack exchange is in progress, or a rack
        pop-up menu has not reached its end. */
    bool isExitDeferred () const;
    /** closePollTimer's work: serves the window's close request once the
        exit can run safely; until then the request stays pending. */
    void serviceCloseRequest ();

    // Home.
    /** Gives every home-screen button its action. */
    void connectHomeButtons ();
    void rackButtonClicked (int slot);
    void openRackPopupMenu (int slot);
    /** "Save"/"Load" precondition: false after showing "No Racks Found" or
        "All Racks Excluded From Recall". */
    bool checkRacksForStore ();
    void showScanInfo ();
    void handleRescan ();
    void firmwareButtonClicked ();
    /** The "Graphics Acceleration" button: this component's flag and every
        editor's. */
    void setGraphicsAcceleration (bool on);
    /** warningTimer's work: shows the queued warning, then clears it. */
    void showPendingWarning ();

    // Racks.
    /** Shows the racks of the rack list on their buttons. */
    void showRacksOnButtons ();
    void clearRackButtonTexts ();
    /** Sets the Rescan button's look back to normal: the scan is over. */
    void scanEnded ();
    /** cutSoloLinkTimer's work: serves both roles. */
    void serveCutSoloLink ();
    /** editorUpdateTimer's work: the current editor's update tick. */
    void updateCurrentEditor ();

    // Stores.
    /** The "Save" button: the checks, then the chooser. */
    void saveButtonClicked ();
    /** Saves to `path` (the home screen's or the store menu's file). */
    void saveStoreTo (const juce::String& path);
    /** Ends the previous store and reads `file` as a legacy text store or an
        XML store; names it in the title and pairs it when it gave models. */
    void loadStoreFile (const juce::File& file, bool legacyText);
    /** Ends the loaded store: clears every rack's pairing, then deletes the
        stored models. */
    void emptyStoreUnits ();
    /** The five unit lists in the order Drov, Tosk, Pilo, Mavn, Zund. */
    std::array<juce::ComboBox*, 5> unitLists () const;
    /** Sets the folder the store choosers start in and keeps it as "Path". */
    void rememberFolder (const juce::File& folder);
    /** Window title: "Orvane", or "Orvane - " + the store file name. */
    void setWindowTitle (const juce::String& title);

    /** The editor of a unit type, or nullptr for none. */
    UnitEditor* editorFor (units::UnitType type) const;
    /** The current rack-list entry, or nullptr. */
    const CDevices* currentRack () const;

    //==============================================================================
    // Members, in declaration order (destroyed in reverse).
    std::unique_ptr<orvane::settings::SettingsFile> settings;
    std::unique_ptr<EditorDoor> editorDoor;
    std::unique_ptr<StoreDoor> storeDoor;
    std::unique_ptr<FirmwareDoor> firmwareDoor;
    std::unique_ptr<RackMenuDoor> rackMenuDoor;
    std::unique_ptr<ScanDoor> scanDoor;
    juce::File lastFolder_;
    std::unique_ptr<juce::LookAndFeel_V4> popupLook;
    std::unique_ptr<VorlTextButtonLNF> textLook;
    juce::String savePath_, loadPath_;
    std::unique_ptr<CHexFileManip> hexFile_;
    std::unique_ptr<VorlProgressBar> progressWindow_;
    juce::String storeFileName_;
    std::unique_ptr<UnitsAndSnapshots> matchDialog_;
    std::unique_ptr<OrvaneMenu> storeMenu_; // built and kept hidden
    ReaderSlots readers; // currentReader, zundPrimaryReader, ... by connection slot
    orvane::AppMode appMode_ = orvane::modeHome;
    std::vector<std::unique_ptr<Outboard>> storeUnits_; // one per snapshot of the loaded store
    std::vector<CDevices> rackList_; // identified racks in button order, at most 16
    RackScan scan; // the scan list, device list, scan information and scanning flag
    std::vector<_UnitSnap> matchUnitRows;
    std::vector<_UnitSnap> matchSnapRows;
    std::unique_ptr<VorlTextButton> scanInfoButton_;
    std::unique_ptr<VorlTextButton> userManualButton_;
    std::unique_ptr<VorlTextButton> accelerationButton_; // "Graphics Acceleration", a toggle
    bool graphicsAcceleration_ = true;
    int currentDevice_ = 0;
    bool prefScale_ = true;
    bool largeLayout_ = false;
    bool editorShown_ = false;
    bool& closeRequested;
    juce::Image logoPicture;
    std::unique_ptr<juce::Drawable> logoMark;
    juce::String pendingWarning_;
    int currentIndex_ = -1;
    int currentType_ = 0;
    int logoWidth = 0, logoHeight = 0;
    int popupSlot_ = 0;
    std::unique_ptr<VorlButtonToolBar> toolbarLook;
    std::unique_ptr<VorlButtonRackPresent> rackLook;
    RackButtons rackButtons_;
    std::unique_ptr<VorlButtonWithImage> rescanButton_, loadButton_, saveButton_, sizeButton_, exitButton_;
    std::unique_ptr<VorlTextButton> firmwareButton_;
    std::unique_ptr<juce::Label> versionLabel_;
    std::array<std::unique_ptr<UnitEditor>, units::unitTypeCount> editors; // by the type's editor slot

    /** Cut/solo link state of both roles. */
    cutsolo::Link cutSoloLink;

    /** "Scan" messages posted by scanStartTimer so far; the link stays idle
        until the first one. */
    int scanMessagesPosted_ = 0;

    /** Number of rack exchanges running now (see RackExchange). */
    int exchangeDepth = 0;

    // What the main component asks of the desktop (see the setters).
    std::function<void ()> quitHandler;
    std::function<bool (const juce::File&)> documentOpener;
    FileChooserHook firmwareFileChooser;
    RackMenuShower rackMenuShower;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Orvane)
};
