// The recall stores as the main component offers them: the choosers, the
// window title, the unit lists and the readers. What a store holds, how it is
// read and written and how snapshots pair with racks is decided in stores/.

#include "app/Orvane.h"
#include "app/OrvaneDoors.h"
#include "editors/VorlDrovEdit.h"
#include "editors/VorlMavnEdit.h"
#include "editors/VorlPiloEdit.h"
#include "editors/VorlToskEdit.h"
#include "editors/VorlZundEdit.h"
#include "link/PacketReader.h"
#include "link/Protocol.h"
#include "platform/FileChoosers.h"
#include "platform/Platform.h"
#include "stores/OrvaneMenu.h"
#include "stores/Pairing.h"
#include "stores/Selection.h"
#include "stores/StoreDocument.h"
#include "stores/StoreSave.h"
#include "units/CZund.h"
#include "units/Outboard.h"

namespace stores = orvane::stores;

namespace
{
// Reads the std::string's bytes as UTF-8.
juce::String fromStd (const std::string& text) { return juce::String::fromUTF8 (text.c_str ()); }

// Passes the rack's unit as a raw pointer; the rack entry keeps ownership.
stores::RackRow rowOf (const CDevices& rack)
{
    return stores::rackRowOf (rack.type, rack.model, rack.name, rack.primary, rack.excluded, rack.unit.get ());
}

// One row per rack in rackList_ order, so a row's index is the rack's index; matchingUp uses the
// pairs built from these rows as rackList_ indexes.
std::vector<stores::RackRow> rackRows (const std::vector<CDevices>& rackList)
{
    std::vector<stores::RackRow> rows;
    for (const auto& rack : rackList)
        rows.push_back (rowOf (rack));
    return rows;
}

// The same holds for the store: a row's index is its index in storeUnits_.
std::vector<stores::StoredRow> storedRows (const std::vector<std::unique_ptr<Outboard>>& storeUnits)
{
    std::vector<stores::StoredRow> rows;
    for (const auto& stored : storeUnits)
        rows.push_back (stores::storedRowOf (stored.get ()));
    return rows;
}
} // namespace

//==============================================================================
// The stores' door: StoreHost, OrvaneMenu::Owner, UnitsAndSnapshots::Owner

int Orvane::StoreDoor::rackCount () const { return (int)o.rackList_.size (); }

// The index is not checked: it must be in 0 to rackCount() - 1.
stores::StoreHost::Rack Orvane::StoreDoor::rackAt (int index) const
{
    const auto& entry = o.rackList_[(size_t)index];
    return { entry.unit.get (), entry.hidPath, static_cast<units::UnitType> (entry.type), entry.primary,
             entry.excluded };
}

PacketReader* Orvane::StoreDoor::pairReader (units::UnitType type, bool primary)
{
    return o.readers.pair (type, primary);
}

// The reader is made for the device list of the current scan.
PacketReader* Orvane::StoreDoor::startSingleReader (units::UnitType type, const juce::String& path,
                                                    const juce::String& threadName)
{
    return o.readers.startSingle (type, path, o.scan.deviceList (), threadName);
}

void Orvane::StoreDoor::dropSingleReader () { o.readers.drop (hid::Slot::defaultSlot); }

void Orvane::StoreDoor::warning (const juce::String& text) { o.warning (text); }

void Orvane::StoreDoor::handleGoInitial () { o.handleGoInitial (); }

void Orvane::StoreDoor::handleGoInitialExit () { o.handleGoInitialExit (); }

void Orvane::StoreDoor::handleSizeChange () { o.handleSizeChange (); }

void Orvane::StoreDoor::handleEditing () { o.handleEditing (); }

juce::String Orvane::StoreDoor::currentStoreName () const { return o.storeFileName_; }

// Clears the name that saveStoreTo and loadStoreFile set, and puts back the title without a file
// name.
void Orvane::StoreDoor::forgetStoreName ()
{
    o.storeFileName_ = {};
    o.setWindowTitle ("Orvane");
}

void Orvane::StoreDoor::loadStoreFile (const juce::File& file, bool legacyText) { o.loadStoreFile (file, legacyText); }

void Orvane::StoreDoor::saveStoreTo (const juce::String& path) { o.saveStoreTo (path); }

// These copies are what unitsMatched hands to confirmedPairs once the match dialog returns
// matchConfirmed.
void Orvane::StoreDoor::takeMatchRows (const std::vector<_UnitSnap>& units, const std::vector<_UnitSnap>& snaps)
{
    o.matchSnapRows = snaps;
    o.matchUnitRows = units;
}

//==============================================================================
// The title and the folder of the choosers

void Orvane::setWindowTitle (const juce::String& title)
{
    // Does nothing while the component has no DocumentWindow above it.
    if (auto* window = findParentComponentOfClass<juce::DocumentWindow> ())
        window->setName (title);
}

// The folder starts the next Load or Save chooser and is kept in the settings under "Path".
void Orvane::rememberFolder (const juce::File& folder)
{
    lastFolder_ = folder;
    settings->setValue ("Path", folder.getFullPathName ());
}

//==============================================================================
// Save

void Orvane::saveButtonClicked ()
{
    // Nothing opens unless checkRacksForStore agrees.
    if (!checkRacksForStore ())
        return;
    // The chooser does not ask about overwriting: the store may get another
    // name than the one chosen, and the question is asked for that one.
    auto chooser = orvane::makeFileChooser ("Save - select a name and location for the file", lastFolder_, "*.xml");
    if (chooser->browseForFileToSave (false))
        handleSaveChoice (chooser->getResult ());
}

void Orvane::handleSaveChoice (const juce::File& chosen)
{
    // The overwrite question is asked for the file storeFileFor returns, which may differ from the
    // chosen one.
    const auto file = stores::storeFileFor (chosen);
    if (file.exists ()
        && !handleOkCancelScreen ("Save", "A file named \"" + file.getFileName () + "\" already exists.",
                                  "Do you want to replace it?"))
        return; // as for a cancelled chooser: nothing changes
    // savePath_ changes only after the question, so a refusal keeps the earlier target.
    savePath_ = file.getFullPathName ();
    rememberFolder (file.getParentDirectory ());
    handleSave ();
}

void Orvane::handleSave ()
{
    // With no Save target chosen yet, the store goes back to the file last loaded; with neither,
    // nothing is written.
    if (savePath_.isEmpty ())
        savePath_ = loadPath_;
    if (savePath_.isEmpty ())
        return;
    saveStoreTo (savePath_);
}

void Orvane::saveStoreTo (const juce::String& path)
{
    // The exchange object lives until the function returns, so it spans the whole save.
    const RackExchange exchange (*this);
    const juce::File file (path);
    if (stores::saveStore (*storeDoor, file) != stores::SaveOutcome::saved)
        return; // nothing included, a silent unit or a failed write: title and name stay
    storeFileName_ = file.getFileName ();
    setWindowTitle ("Orvane - " + storeFileName_);
}

//==============================================================================
// Load

void Orvane::handleLoad ()
{
    if (!checkRacksForStore ())
        return;
    auto chooser = orvane::makeFileChooser ("Load - browse to load a file (.xml or old .txt format)", lastFolder_,
                                            "*.xml; *.txt");
    // handleLoadChoice runs for a cancelled chooser too, which clears the store name and the
    // title.
    const bool chosen = chooser->browseForFileToOpen ();
    handleLoadChoice (chosen, chooser->getResult ());
}

void Orvane::handleLoadChoice (bool chosen, const juce::File& file)
{
    // The path and folder are recorded before the checks below, so they change even for a file
    // that is then refused.
    if (chosen && file != juce::File ())
    {
        loadPath_ = file.getFullPathName ();
        rememberFolder (file.getParentDirectory ());
    }
    const auto extension = file.getFileExtension ();
    // The extension test is case-sensitive: "store.XML" is refused like a missing file. A refusal
    // only resets the name and title; storeUnits_ keeps the previous store.
    if (!chosen || !file.existsAsFile () || (extension != ".xml" && extension != ".txt"))
    {
        storeFileName_ = {};
        setWindowTitle ("Orvane");
        return;
    }
    loadStoreFile (file, extension == ".txt");
}

void Orvane::emptyStoreUnits ()
{
    // Nothing may point into the store once its models are gone: the
    // editors' models and the racks' pairings go first.
    for (auto& editor : editors)
        editor->releaseModels ();
    for (auto& rack : rackList_)
        rack.matchedStoreUnit = nullptr;
    storeUnits_.clear ();
}

void Orvane::loadStoreFile (const juce::File& file, bool legacyText)
{
    // A store that cannot be read ends nothing: the store loaded before, its
    // pairs and the title stay as they were.
    stores::XmlStore xml;
    // Only the reader for the chosen format fills its result; the other stays default.
    stores::TextStore text;
    if (legacyText)
        text = stores::loadTextStore (file);
    else
        xml = stores::loadXmlStore (file);
    // A text store reports failure through error alone; an XML store's error counts only when it
    // is marked unreadable.
    const auto refusal = legacyText ? text.error : xml.readable ? juce::String () : xml.error;
    if (refusal.isNotEmpty ())
    {
        warning ("Store not loaded: " + refusal);
        return;
    }

    // The old store goes only once the new file has been read.
    emptyStoreUnits ();

    bool pairAfterwards = false;
    bool valuesCorrected = false;
    stores::StoredModels models;
    if (legacyText)
    {
        if (!text.headerOk)
        {
            warning ("Bad file format!");
            return;
        }
        // One warning for the whole file, however many lines were refused.
        if (text.badLines > 0)
            warning ("Bad file format!",
                     text.badLines == 1 ? juce::String ("1 line could not be read")
                                        : juce::String (text.badLines) + " lines could not be read");
        // A text store is paired only when its last line was loaded; an XML store is paired
        // whenever it produced any model.
        pairAfterwards = text.lastLineLoaded;
        valuesCorrected = text.valuesCorrected;
        models = std::move (text.models);
    }
    else
    {
        pairAfterwards = !xml.models.empty ();
        valuesCorrected = xml.valuesCorrected;
        models = std::move (xml.models);
    }
    // storeUnits_ was emptied above, so it ends holding only the new models, in the order models
    // holds them.
    for (auto& model : models)
        storeUnits_.push_back (std::move (model));

    storeFileName_ = file.getFileName ();
    setWindowTitle ("Orvane - " + storeFileName_);
    if (valuesCorrected)
        warning (stores::valuesCorrectedText);
    // Pairing runs last, with storeUnits_ and the title already set; it may open the match dialog.
    if (pairAfterwards)
        handleEditing ();
}

//==============================================================================
// Pairing

std::array<juce::ComboBox*, 5> Orvane::unitLists () const
{
    using units::UnitType;
    // Every pairing change is written to all five lists, so each editor shows the same entries and
    // ids.
    return { &editorFor (UnitType::drov)->unitCombo (), &editorFor (UnitType::tosk)->unitCombo (),
             &editorFor (UnitType::pilo)->unitCombo (), &editorFor (UnitType::mavn)->unitCombo (),
             &editorFor (UnitType::zund)->unitCombo () };
}

// unitsMatched is false when no rack is left unexcluded or the dialog was not confirmed. Otherwise
// currentDevice_ is the first rack matchingUp paired. The id it selected is read back from the
// Zund editor's list, which carries the same ids as the other four.
void Orvane::handleEditing ()
{
    if (!unitsMatched ())
        return;
    if (currentDevice_ >= 0)
        handleComboChange (zundEditor ()->unitCombo ().getSelectedId ());
    else
        warning ("No unit matches that recall store");
}

bool Orvane::unitsMatched ()
{
    // The lists are cleared before the test below, so a refusal leaves them empty.
    for (auto* list : unitLists ())
        list->clear (juce::sendNotificationAsync);

    const auto racks = rackRows (rackList_);
    const auto stored = storedRows (storeUnits_);
    // With no racks, or every rack excluded, there is nothing to pair.
    if (std::none_of (racks.begin (), racks.end (), [] (const stores::RackRow& r) { return !r.excluded; }))
        return false;

    // 0 means nothing is selected yet; matchingUp selects the first pair it accepts and sets this
    // to its id.
    int selectedId = 0;
    if (!stores::needsMatchDialog (racks, stored))
    {
        // The automatic path drops every earlier pairing before pairing again.
        currentDevice_ = -1;
        for (auto& rack : rackList_)
            rack.matchedStoreUnit = nullptr;
        for (const auto& pair : stores::automaticPairs (racks, stored))
            matchingUp (pair.rack, pair.store, selectedId);
        return true;
    }

    // matchDialog_ holds the dialog, which is given as non-owned content, so the window does not
    // delete it; its owner is the store door.
    matchDialog_ = std::make_unique<UnitsAndSnapshots> ();
    matchDialog_->owner = storeDoor.get ();
    const auto columns = stores::matchColumns (racks, stored);
    matchDialog_->fill (columns.units, columns.snaps);

    juce::DialogWindow::LaunchOptions options;
    options.content.setNonOwned (matchDialog_.get ());
    options.dialogTitle = "Units And Recall Stores";
    options.componentToCentreAround = this;
    options.dialogBackgroundColour = juce::Colour (0xFF7F7F7F);
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = true;
    options.resizable = false;
    // runModal blocks until the dialog closes; Escape or any result other than matchConfirmed ends
    // here with the lists empty.
    if (options.runModal () != UnitsAndSnapshots::matchConfirmed)
        return false;

    currentDevice_ = -1;
    // Pairs come from the rows the dialog handed back through takeMatchRows, checked against the
    // current racks and store.
    for (const auto& pair : stores::confirmedPairs (matchUnitRows, matchSnapRows, racks, stored))
        matchingUp (pair.rack, pair.store, selectedId);
    return true;
}

bool Orvane::matchingUp (int rackIndex, int storeIndex, int& selectedId)
{
    // Out-of-range indexes and pairs that canPair refuses return false and change nothing; the
    // callers here ignore the result.
    if (rackIndex < 0 || rackIndex >= (int)rackList_.size () || storeIndex < 0
        || storeIndex >= (int)storeUnits_.size ())
        return false;
    auto& rack = rackList_[(size_t)rackIndex];
    auto* stored = storeUnits_[(size_t)storeIndex].get ();
    const auto row = rowOf (rack);
    if (!stores::canPair (row, stores::storedRowOf (stored)))
        return false;

    rack.matchedStoreUnit = stored;
    // ComboBox ids must be non-zero, so the id is the rack index plus one: rack 0 is id 1, and
    // handleComboChange subtracts the one again.
    const int id = rackIndex + 1;
    const auto text = fromStd (stores::unitListText (row));
    for (auto* list : unitLists ())
        list->addItem (text, id);
    // Only the first accepted pair is selected and becomes currentDevice_.
    if (selectedId == 0)
    {
        for (auto* list : unitLists ())
            list->setSelectedId (id, juce::sendNotificationAsync);
        selectedId = id;
        currentDevice_ = rackIndex;
    }
    return true;
}

//==============================================================================
// Unit selection

void Orvane::handleComboChange (int unitListId)
{
    using units::UnitType;
    // Example: id 3 names rackList_[2].
    const int index = unitListId - 1;
    if (index < 0 || index >= (int)rackList_.size ())
        return; // the lists only ever name listed racks; anything else is ignored
    const auto& rack = rackList_[(size_t)index];
    const auto type = static_cast<UnitType> (rack.type);
    const auto* step = stores::selectionStepFor (type);
    // A type with no selection step changes nothing, not even the lists.
    if (step == nullptr)
        return;

    for (auto* list : unitLists ())
        list->setSelectedId (unitListId, juce::sendNotificationAsync);

    // Release the unit chosen before.
    if (currentIndex_ >= 0 && currentIndex_ < (int)rackList_.size ())
    {
        const auto& previous = rackList_[(size_t)currentIndex_];
        const auto previousType = static_cast<UnitType> (previous.type);
        // A pair-type unit keeps its reader and only has a stream stop queued; a single unit's
        // default-slot reader is stopped and deleted.
        if (units::isPairType (previousType))
        {
            if (auto* reader = readers.pair (previousType, previous.primary))
                protocol::queueStreamStop (*reader);
        }
        else
        {
            // The stop gets its bounded while to leave before the reader goes.
            readers.stopAndDelete (hid::Slot::defaultSlot);
        }
    }

    currentDevice_ = currentIndex_ = index;

    if (step->deleteSingleReaderFirst)
        readers.drop (hid::Slot::defaultSlot);
    if (step->hideHome)
        hide ();
    if (step->stopTimers)
    {
        stopTimer (orvane::editorUpdateTimer);
        stopTimer (orvane::scanStartTimer);
    }

    // Pair types reuse the reader of their role; other types start a single reader on the rack's
    // device path. With no reader, the step's packets are skipped, but the editor is still shown.
    auto* reader = step->pairReader ? readers.pair (type, rack.primary)
                                    : readers.startSingle (type, rack.hidPath, scan.deviceList (), step->threadName);
    if (reader != nullptr)
        for (const auto& command : step->packets)
            stores::queueCommand (*reader, command);

    auto* chosen = editorFor (type);
    if (units::isPairType (type))
        chosen->isPrimary = rack.primary;
    storeMenu_->setVisible (false);
    // Only the chosen editor stays visible, filling the whole component.
    for (auto& editor : editors)
        if (editor.get () != chosen)
            editor->setVisible (false);
    chosen->setBounds (getLocalBounds ());
    chosen->setVisible (true);
    currentType_ = rack.type;
    // The Zund's reset is its reset steps, run after isPrimary is set.
    chosen->reset ();

    // Every editor is resized to the current layout, not only the chosen one.
    const int sizeCode = largeLayout_ ? orvane::sizeLarge : orvane::sizeSmall;
    for (const auto each : { UnitType::zund, UnitType::tosk, UnitType::pilo, UnitType::mavn, UnitType::drov })
        editorFor (each)->handleSizeChange (sizeCode);
}

void Orvane::handleComboRecalled (int unitListId)
{
    // By the entry's id, never by its text: two entries may read the same.
    for (auto& editor : editors)
    {
        // Editors whose list lacks the id are skipped.
        auto& list = editor->unitCombo ();
        const int position = list.indexOfItemId (unitListId);
        if (position >= 0)
            editor->setEntryText (unitListId,
                                  fromStd (stores::withResetMark (list.getItemText (position).toStdString ())));
    }
}
