/*
 * Declares the five adapters through which other parts of the program call back into the main
 * component. Each door is a final class nested in Orvane that holds only a reference to its owner,
 * so its methods can use Orvane's private members. Orvane keeps one of each in a unique_ptr
 * declared just after its settings. Members are destroyed in reverse order, so the doors outlive
 * the editors, readers, scan and buttons declared after them.
 */
#pragma once

// The doors of the main component: each implements the interface that one
// part of the program declares for what it needs of the main component, and
// nothing more. The main component hands a door to that part itself; nothing
// else reaches into it.
//
//   EditorDoor    the editors' host (editors/EditorHost.h)
//   StoreDoor     the store operations' host (stores/StoreHost.h) and the
//                 owner of the store menu and of the match dialog
//   FirmwareDoor  the firmware update's prompter and owner (firmware/UpdateHost.h)
//   RackMenuDoor  the rack pop-up menu's host (app/buttonPopupHandler.h)
//   ScanDoor      the scan's host (app/RackScan.h)

#include "app/Orvane.h"
#include "app/buttonPopupHandler.h"
#include "editors/EditorHost.h"
#include "firmware/UpdateHost.h"
#include "stores/OrvaneMenu.h"
#include "stores/StoreHost.h"
#include "stores/UnitsAndSnapshots.h"

// Several overrides here share their names with Orvane's public methods (handleComboChange,
// handleGoInitial, handleSizeChange, warning). The others give an editor its readers, the live and
// stored models, the update timer and a clock.
class Orvane::EditorDoor final : public EditorHost
{
public:
    explicit EditorDoor (Orvane& owner)
        : o (owner)
    {
    }

    void goHome () override;
    orvane::AppMode getAppMode () const override;
    void setAppMode (orvane::AppMode mode) override;
    void startEditorUpdates () override;
    void stopEditorUpdates () override;
    // The slot is one of the hid::Slot values by which Orvane's ReaderSlots holds its readers, the
    // same slots behind currentReader, zundPrimaryReader and the other reader accessors.
    PacketReader* editorReader (hid::Slot slot) override;
    void deleteEditorReader (hid::Slot slot) override;
    Outboard* currentLiveModel () override;
    Outboard* currentStoredModel () override;
    juce::String currentModelText () const override;
    void handleComboChange (int unitListId) override;
    void handleComboRecalled (int unitListId) override;
    void handleGoInitial () override;
    void handleGoInitialExit () override;
    void handleSizeChange () override;
    void warning (const juce::String& text) override;
    bool askOkCancel (const juce::String& title, const juce::String& text1, const juce::String& text2) override;
    void pauseMs (int milliseconds) override;
    juce::int64 nowMs () const override;

private:
    Orvane& o;
};

// One object serves three interfaces. The single warning override below satisfies both StoreHost
// and OrvaneMenu::Owner, because both declare it.
class Orvane::StoreDoor final : public orvane::stores::StoreHost,
                                public OrvaneMenu::Owner,
                                public UnitsAndSnapshots::Owner
{
public:
    explicit StoreDoor (Orvane& owner)
        : o (owner)
    {
    }

    // StoreHost
    int rackCount () const override;
    Rack rackAt (int index) const override;
    // A store pairs by unit type and role (primary or secondary); the rack menu's door offers the
    // same call.
    PacketReader* pairReader (units::UnitType type, bool primary) override;
    PacketReader* startSingleReader (units::UnitType type, const juce::String& path,
                                     const juce::String& threadName) override;
    void dropSingleReader () override;

    // StoreHost and OrvaneMenu::Owner
    void warning (const juce::String& text) override;

    // OrvaneMenu::Owner
    void handleGoInitial () override;
    void handleGoInitialExit () override;
    void handleSizeChange () override;
    void handleEditing () override;
    juce::String currentStoreName () const override;
    void forgetStoreName () override;
    // legacyText chooses between reading a legacy text store and an XML store. Orvane's own
    // loadStoreFile and saveStoreTo are private, so this door is where the menu's owner interface
    // reaches them.
    void loadStoreFile (const juce::File& file, bool legacyText) override;
    void saveStoreTo (const juce::String& path) override;

    // UnitsAndSnapshots::Owner
    void takeMatchRows (const std::vector<_UnitSnap>& units, const std::vector<_UnitSnap>& snaps) override;

private:
    Orvane& o;
};

// One door plays two roles. As Prompter it asks the user questions, shows messages and lets them
// pick the firmware file; as UpdateOwner it stops timers and readers, forgets the racks and
// rescans around the update.
class Orvane::FirmwareDoor final : public firmware::Prompter, public firmware::UpdateOwner
{
public:
    explicit FirmwareDoor (Orvane& owner)
        : o (owner)
    {
    }

    // firmware::Prompter
    bool askOkCancel (const juce::String& title, const juce::String& text1, const juce::String& text2) override;
    void tell (const juce::String& title, const juce::String& text1, const juce::String& text2) override;
    bool askUnit (const juce::String& title, const juce::String& text1, const juce::String& text2,
                  units::UnitType type) override;
    // The parameters follow the same order as Orvane's FileChooserHook: title, start folder, then
    // file pattern.
    juce::File chooseFile (const juce::String& title, const juce::File& startFolder,
                           const juce::String& pattern) override;
    void runWithProgress (const juce::String& title, const std::function<void (firmware::Progress&)>& work) override;

    // firmware::UpdateOwner
    void stopScanAndEditorTimers () override;
    void stopAndDeleteReaders () override;
    void forgetRacks () override;
    void rescanRacks () override;

private:
    Orvane& o;
};

// Besides the rack data, this door gives the menu two ways to warn: at once (warning) or queued
// (queueWarning). It also hands over the editors' host through editorHost.
class Orvane::RackMenuDoor final : public RackMenuHost
{
public:
    explicit RackMenuDoor (Orvane& owner)
        : o (owner)
    {
    }

    int popupRackIndex () const override;
    int currentRackIndex () const override;
    const std::vector<CDevices>& racks () const override;
    // Here the reader is started from a rack index, whereas StoreDoor's startSingleReader takes a
    // unit type, a device path and a thread name.
    PacketReader* startSingleReader (int rackIndex) override;
    PacketReader* singleReader () override;
    void dropSingleReader () override;
    PacketReader* pairReader (units::UnitType type, bool primary) override;
    void renameRack (int rackIndex, const std::string& name) override;
    void queueWarning (const juce::String& text) override;
    void showInformation (const juce::String& title, const juce::String& text1, const juce::String& text2) override;
    bool askOkCancel (const juce::String& title, const juce::String& text1, const juce::String& text2) override;
    void warning (const juce::String& text) override;
    int ownerWidth () const override;
    EditorHost& editorHost () override;
    void exchangeStarts () override;
    void exchangeEnds () override;
    void menuDone () override;

private:
    Orvane& o;
};

// The scan reports each rack it reads by unit type and position, with a flag telling whether it
// was listed. It warns either immediately or through the queue.
class Orvane::ScanDoor final : public RackScan::Host
{
public:
    explicit ScanDoor (Orvane& owner)
        : o (owner)
    {
    }

    void warnNow (const juce::String& text) override;
    void queueWarning (const juce::String& text) override;
    void rackRead (units::UnitType type, int position, bool listed) override;

private:
    Orvane& o;
};
