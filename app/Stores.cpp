// The recall stores as the main component offers them: the choosers, the
// window title, the unit lists and the readers. What a store holds, how it is
// read and written and how snapshots pair with racks is decided in stores/.

#include "app/Orvane.h"
#include "app/Platform.h"
#include "editors/VorlDrovEdit.h"
#include "editors/VorlMavnEdit.h"
#include "editors/VorlPiloEdit.h"
#include "editors/VorlToskEdit.h"
#include "editors/VorlZundEdit.h"
#include "link/PacketReader.h"
#include "link/Protocol.h"
#include "stores/Selection.h"
#include "stores/StoreDocument.h"
#include "stores/StoreSave.h"
#include "units/CZund.h"
#include "units/Outboard.h"

namespace stores = orvane::stores;

namespace
{
// Converting through UTF-8 keeps any non-ASCII characters in the text stores/ returns.
juce::String fromStd (const std::string& text) { return juce::String::fromUTF8 (text.c_str ()); }
} // namespace

//==============================================================================
// StoreHost

int Orvane::rackCount () const { return (int)rackList_.size (); }

// There is no bounds check: the index must lie in [0, rackCount()).
stores::StoreHost::Rack Orvane::rackAt (int index) const
{
    const auto& entry = rackList_[(size_t)index];
    return { entry.unit.get (), entry.hidPath, entry.type, entry.primary, entry.excluded };
}

// A reference is returned, so the caller can replace or reset the reader this component holds as
// current.
std::unique_ptr<PacketReader>& Orvane::singleReader () { return currentReader (); }

juce::Array<hid::DeviceInfo> Orvane::enumeratedDevices () const { return deviceList_; }

juce::String Orvane::currentStoreName () const { return storeFileName_; }

void Orvane::forgetStoreName ()
{
    storeFileName_ = {};
    setWindowTitle ("Orvane");
}

// These rows are kept as members so that confirmedPairs can read them after the match dialog's
// modal loop has returned.
void Orvane::takeMatchRows (const std::vector<_UnitSnap>& units, const std::vector<_UnitSnap>& snaps)
{
    matchSnapRows = snaps;
    matchUnitRows = units;
}

//==============================================================================
// Save

void Orvane::handleStoreSave ()
{
    // The chooser does not ask about overwriting: the store may get another
    // name than the one chosen, and the question is asked for that one.
    auto chooser
        = orvane::platform::makeFileChooser ("Save - select a name and location for the file", lastFolder_, "*.xml");
    // Passing false turns off the chooser's own overwrite prompt; handleSaveChoice asks instead.
    if (chooser->browseForFileToSave (false))
        handleSaveChoice (chooser->getResult ());
}

void Orvane::handleSaveChoice (const juce::File& chosen)
{
    // The path is taken from storeFileFor, not from the chooser, so the existence check and the
    // prompt concern the file actually written.
    const auto file = stores::storeFileFor (chosen);
    if (file.exists ()
        && !handleOkCancelScreen ("Save", "A file named \"" + file.getFileName () + "\" already exists.",
                                  "Do you want to replace it?"))
        return; // as for a cancelled chooser: nothing changes
    // savePath_ and the folder change only after the replace question is answered, so a "Cancel"
    // keeps the previous save target.
    savePath_ = file.getFullPathName ();
    rememberFolder (file.getParentDirectory ());
    handleSave ();
}

void Orvane::handleSave ()
{
    // Saving before any name was chosen falls back to the file last loaded; with neither, it
    // silently does nothing.
    if (savePath_.isEmpty ())
        savePath_ = loadPath_;
    if (savePath_.isEmpty ())
        return;
    saveStoreTo (savePath_);
}

void Orvane::saveStoreTo (const juce::String& path)
{
    const RackExchange exchange (*this);
    const juce::File file (path);
    if (stores::saveStore (*this, file) != stores::SaveOutcome::saved)
        return; // nothing included, a silent unit or a failed write: title and name stay
    storeFileName_ = file.getFileName ();
    setWindowTitle ("Orvane - " + storeFileName_);
}

//==============================================================================
// Load

void Orvane::handleStoreLoad ()
{
    auto chooser = orvane::platform::makeFileChooser ("Load - browse to load a file (.xml or old .txt format)",
                                                      lastFolder_, "*.xml; *.txt");
    const bool chosen = chooser->browseForFileToOpen ();
    // The result is passed on even when the chooser was dismissed, because handleLoadChoice
    // decides on the chosen flag.
    handleLoadChoice (chosen, chooser->getResult ());
}

void Orvane::handleLoadChoice (bool chosen, const juce::File& file)
{
    // The load path and folder are remembered even when the file is then turned away, so the next
    // chooser opens where the user last looked.
    if (chosen && file != juce::File ())
    {
        loadPath_ = file.getFullPathName ();
        rememberFolder (file.getParentDirectory ());
    }
    const auto extension = file.getFileExtension ();
    // The extension check is a plain case-sensitive comparison, so a file named "a.XML" is refused
    // here just like any other extension.
    if (!chosen || !file.existsAsFile () || (extension != ".xml" && extension != ".txt"))
    {
        // A refused or cancelled choice forgets the store's name and title, but the store units
        // already loaded and their pairings stay.
        storeFileName_ = {};
        setWindowTitle ("Orvane");
        return;
    }
    // ".txt" selects the line-based legacy reader; everything else that got here is XML.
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
    // The stored units are plain owning pointers, deleted one by one here; clearing the vector
    // afterwards leaves no dangling entries.
    for (auto* stored : storeUnits_)
        delete stored;
    storeUnits_.clear ();
}

void Orvane::loadStoreFile (const juce::File& file, bool legacyText)
{
    // An XML store that cannot be read ends nothing: the store loaded before,
    // its pairs and the title stay as they were.
    stores::XmlStore xml;
    // The XML store is read before emptyStoreUnits for the reason given above. The text store is
    // read only after emptying, so a bad header leaves no store loaded while the title still names
    // the old file.
    if (!legacyText)
    {
        xml = stores::loadXmlStore (file);
        if (!xml.readable)
        {
            warning ("Store not loaded: " + xml.error);
            return;
        }
    }

    emptyStoreUnits ();

    bool pairAfterwards = false;
    bool valuesCorrected = false;
    stores::StoredModels models;
    if (legacyText)
    {
        auto text = stores::loadTextStore (file);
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
        // Pairing runs after a text load only when its last line loaded.
        pairAfterwards = text.lastLineLoaded;
        valuesCorrected = text.valuesCorrected;
        models = std::move (text.models);
    }
    else
    {
        // After an XML load, pairing runs whenever at least one model came out.
        pairAfterwards = !xml.models.empty ();
        valuesCorrected = xml.valuesCorrected;
        models = std::move (xml.models);
    }
    // Ownership moves from the unique_ptrs to storeUnits_, and is given back up only in
    // emptyStoreUnits.
    for (auto& model : models)
        storeUnits_.push_back (model.release ());

    storeFileName_ = file.getFileName ();
    setWindowTitle ("Orvane - " + storeFileName_);
    if (valuesCorrected)
        warning (stores::valuesCorrectedText);
    // The new store units are matched to the racks, and the first paired unit is opened.
    if (pairAfterwards)
        handleEditing ();
}

//==============================================================================
// Pairing

std::array<juce::ComboBox*, 5> Orvane::unitLists () const
{
    // All five editors' lists are filled and selected alike, so they always hold the same ids.
    // editorFor must return an editor for each of these types.
    return { &editorFor (protocol::unitDrov)->unitCombo (), &editorFor (protocol::unitTosk)->unitCombo (),
             &editorFor (protocol::unitPilo)->unitCombo (), &editorFor (protocol::unitMavn)->unitCombo (),
             &editorFor (protocol::unitZund)->unitCombo () };
}

std::vector<stores::RackRow> Orvane::rackRows () const
{
    // There is one row per rack, in rack order, so a row's index is the rack index that the
    // pairing functions and matchingUp use.
    std::vector<stores::RackRow> rows;
    for (const auto& rack : rackList_)
        rows.push_back (
            stores::rackRowOf (rack.type, rack.model, rack.name, rack.primary, rack.excluded, rack.unit.get ()));
    return rows;
}

std::vector<stores::StoredRow> Orvane::storedRows () const
{
    // Likewise, row i describes storeUnits_[i].
    std::vector<stores::StoredRow> rows;
    for (const auto* stored : storeUnits_)
        rows.push_back (stores::storedRowOf (stored));
    return rows;
}

void Orvane::handleEditing ()
{
    // A false result means no included rack or a dismissed dialog; neither gets a warning.
    if (!unitsMatched ())
        return;
    // currentDevice_ is set only by a successful matchingUp, so -1 here means no store unit
    // paired. Any list would serve for the selected id, since all hold the same entries.
    if (currentDevice_ >= 0)
        handleComboChange (zundEditor ()->unitCombo ().getSelectedId ());
    else
        warning ("No unit matches that recall store");
}

bool Orvane::unitsMatched ()
{
    // The lists are emptied first and refilled by each successful matchingUp, so they end up
    // naming only the paired racks.
    for (auto* list : unitLists ())
        list->clear (juce::sendNotificationAsync);

    const auto racks = rackRows ();
    const auto stored = storedRows ();
    // When every rack is excluded, or there are none, this returns before any pairing, leaving the
    // lists empty and the racks' earlier pairings in place.
    if (std::none_of (racks.begin (), racks.end (), [] (const stores::RackRow& r) { return !r.excluded; }))
        return false;

    int selectedId = 0;
    if (!stores::needsMatchDialog (racks, stored))
    {
        // The reset comes before pairing, so that currentDevice_ stays -1 when no pair is accepted
        // and handleEditing can warn.
        currentDevice_ = -1;
        for (auto& rack : rackList_)
            rack.matchedStoreUnit = nullptr;
        for (const auto& pair : stores::automaticPairs (racks, stored))
            matchingUp (pair.rack, pair.store, selectedId);
        return true;
    }

    // The dialog is made anew for each match. setNonOwned below means the window does not delete
    // it; matchDialog_ keeps ownership.
    matchDialog_ = std::make_unique<UnitsAndSnapshots> ();
    matchDialog_->owner = this;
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
    // Escape, the close button or any other result leaves currentDevice_ and the racks' pairings
    // untouched.
    if (options.runModal () != UnitsAndSnapshots::matchConfirmed)
        return false;

    currentDevice_ = -1;
    // The pairs are built from the rows last handed to takeMatchRows.
    for (const auto& pair : stores::confirmedPairs (matchUnitRows, matchSnapRows, racks, stored))
        matchingUp (pair.rack, pair.store, selectedId);
    return true;
}

// selectedId is shared across one pairing pass: it stays 0 until the first accepted pair, then
// holds that id. For example, pairs (2,0) then (0,1) add ids 3 and 1 to every list, but only rack
// 2 is selected and becomes currentDevice_.
bool Orvane::matchingUp (int rackIndex, int storeIndex, int& selectedId)
{
    if (rackIndex < 0 || rackIndex >= (int)rackList_.size () || storeIndex < 0
        || storeIndex >= (int)storeUnits_.size ())
        return false;
    auto& rack = rackList_[(size_t)rackIndex];
    auto* stored = storeUnits_[(size_t)storeIndex];
    const auto row
        = stores::rackRowOf (rack.type, rack.model, rack.name, rack.primary, rack.excluded, rack.unit.get ());
    // canPair is checked again here, so a pair that does not fit is refused and leaves this rack's
    // pairing unchanged.
    if (!stores::canPair (row, stores::storedRowOf (stored)))
        return false;

    rack.matchedStoreUnit = stored;
    // Ids are offset by one because a combo box item id may not be 0; handleComboChange subtracts
    // the one again.
    const int id = rackIndex + 1;
    const auto text = fromStd (stores::unitListText (row));
    for (auto* list : unitLists ())
        list->addItem (text, id);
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
    const int index = unitListId - 1;
    if (index < 0 || index >= (int)rackList_.size ())
        return; // the lists only ever name listed racks; anything else is ignored
    const auto& rack = rackList_[(size_t)index];
    // A type with no selection step is ignored before any list or reader is touched.
    const auto* step = stores::selectionStepFor (rack.type);
    if (step == nullptr)
        return;

    for (auto* list : unitLists ())
        list->setSelectedId (unitListId, juce::sendNotificationAsync);

    // Release the unit chosen before.
    if (currentIndex_ >= 0 && currentIndex_ < (int)rackList_.size ())
    {
        const auto& previous = rackList_[(size_t)currentIndex_];
        if (previous.type == protocol::unitZund || previous.type == protocol::unitMavn)
        {
            if (auto* reader = pairReader (previous.type, previous.primary))
                protocol::queueStreamStop (*reader);
        }
        else
        {
            // The stop gets its bounded while to leave before the reader goes.
            stopAndDeleteReader (currentReader ());
        }
    }

    currentDevice_ = currentIndex_ = index;

    if (step->deleteSingleReaderFirst)
        currentReader ().reset ();
    if (step->hideHome)
        hide ();
    if (step->stopTimers)
    {
        stopTimer (orvane::editorUpdateTimer);
        stopTimer (orvane::scanStartTimer);
    }

    PacketReader* reader = nullptr;
    if (step->pairReader)
        reader = pairReader (rack.type, rack.primary);
    else
    {
        // startThread is called on the result without a check, so makeSingleReader must always
        // return a reader.
        currentReader () = stores::makeSingleReader (rack.type, rack.hidPath, deviceList_, step->threadName);
        currentReader ()->startThread ();
        reader = currentReader ().get ();
    }
    // A missing pair reader still shows the editor; only the start packets, queued in the step's
    // order, are skipped.
    if (reader != nullptr)
        for (const auto& command : step->packets)
            stores::queueCommand (*reader, command);

    auto* chosen = editorFor (rack.type);
    // isPrimary is set only for the two types served by pair readers.
    if (rack.type == protocol::unitZund || rack.type == protocol::unitMavn)
        chosen->isPrimary = rack.primary;
    storeMenu_->setVisible (false);
    for (auto& editor : editors)
        if (editor.get () != chosen)
            editor->setVisible (false);
    chosen->setBounds (getLocalBounds ());
    chosen->setVisible (true);
    // The release step above reads the previous rack's type from rackList_, not from currentType_,
    // so updating currentType_ only now is harmless.
    currentType_ = rack.type;
    if (rack.type == protocol::unitDrov)
        drovEditor ()->reset ();
    else if (rack.type == protocol::unitMavn)
        mavnEditor ()->reset ();
    else if (rack.type == protocol::unitTosk)
        toskEditor ()->reset ();
    else if (rack.type == protocol::unitPilo)
        piloEditor ()->reset ();
    else if (rack.type == protocol::unitZund)
    {
        // The Zund editor has no reset of its own: it is bound here.
        auto& z = *zundEditor ();
        z.bigKnobIndex = -1;
        z.forceRefresh = true;
        z.settingsResent = false;
        z.recallReported = false;
        z.giantLegend->setVisible (false);
        // The cast gives null when the rack has no pairing or its stored unit is not a CZund;
        // smoothing is then left alone.
        z.storedModel = dynamic_cast<CZund*> (rack.matchedStoreUnit);
        if (z.storedModel != nullptr)
            z.storedModel->m_Smooth = false;
        z.handleUpdateZund ();
    }

    const int sizeCode = largeLayout_ ? orvane::sizeLarge : orvane::sizeSmall;
    // Every editor gets the size code, hidden ones included, so switching to one later shows it at
    // the current size.
    for (const int type :
         { protocol::unitZund, protocol::unitTosk, protocol::unitPilo, protocol::unitMavn, protocol::unitDrov })
        editorFor (type)->handleSizeChange (sizeCode);
}

void Orvane::handleComboRecalled (int unitListId)
{
    // By the entry's id, never by its text: two entries may read the same.
    for (auto& editor : editors)
    {
        auto& list = editor->unitCombo ();
        // Each list is looked up separately, and a list without that id is skipped.
        const int position = list.indexOfItemId (unitListId);
        if (position >= 0)
            editor->setEntryText (unitListId,
                                  fromStd (stores::withResetMark (list.getItemText (position).toStdString ())));
    }
}
