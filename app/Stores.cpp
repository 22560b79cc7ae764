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
juce::String fromStd (const std::string& text) { return juce::String::fromUTF8 (text.c_str ()); }
} // namespace

//==============================================================================
// StoreHost

int Orvane::rackCount () const { return (int)rackList.size (); }

stores::StoreHost::Rack Orvane::rackAt (int index) const
{
    const auto& entry = rackList[(size_t)index];
    return { entry.unit.get (), entry.hidPath, entry.type, entry.primary, entry.excluded };
}

PacketReader* Orvane::pairReader (int unitType, bool primary)
{
    if (unitType == protocol::unitZund)
        return primary ? zundPrimaryReader.get () : zundSecondaryReader.get ();
    if (unitType == protocol::unitMavn)
        return primary ? mavnPrimaryReader.get () : mavnSecondaryReader.get ();
    return nullptr;
}

std::unique_ptr<PacketReader>& Orvane::singleReader () { return currentReader; }

juce::Array<hid::DeviceInfo> Orvane::enumeratedDevices () const { return deviceList; }

juce::String Orvane::currentStoreName () const { return storeFileName; }

void Orvane::forgetStoreName ()
{
    storeFileName = {};
    setWindowTitle ("Orvane");
}

void Orvane::takeMatchRows (const std::vector<_UnitSnap>& units, const std::vector<_UnitSnap>& snaps)
{
    matchSnapRows = snaps;
    matchUnitRows = units;
}

//==============================================================================
// Save

void Orvane::handleStoreSave ()
{
    auto chooser
        = orvane::platform::makeFileChooser ("Save - select a name and location for the file", lastFolder, "*.xml");
    if (chooser->browseForFileToSave (true))
        handleSaveChoice (chooser->getResult ());
}

void Orvane::handleSaveChoice (const juce::File& file)
{
    savePath = file.getFullPathName ();
    rememberFolder (file.getParentDirectory ());
    handleSave ();
}

void Orvane::handleSave ()
{
    if (savePath.isEmpty ())
        savePath = loadPath;
    if (savePath.isEmpty ())
        return;
    saveStoreTo (savePath);
}

void Orvane::saveStoreTo (const juce::String& path)
{
    const RackExchange exchange (*this);
    const juce::File file (path);
    if (stores::saveStore (*this, file) != stores::SaveOutcome::saved)
        return; // nothing included, a silent unit or a failed write: title and name stay
    storeFileName = file.getFileName ();
    setWindowTitle ("Orvane - " + storeFileName);
}

//==============================================================================
// Load

void Orvane::handleStoreLoad ()
{
    auto chooser = orvane::platform::makeFileChooser ("Load - browse to load a file (.xml or old .txt format)",
                                                      lastFolder, "*.xml; *.txt");
    const bool chosen = chooser->browseForFileToOpen ();
    handleLoadChoice (chosen, chooser->getResult ());
}

void Orvane::handleLoadChoice (bool chosen, const juce::File& file)
{
    if (chosen && file != juce::File ())
    {
        loadPath = file.getFullPathName ();
        rememberFolder (file.getParentDirectory ());
    }
    const auto extension = file.getFileExtension ();
    if (!chosen || !file.existsAsFile () || (extension != ".xml" && extension != ".txt"))
    {
        storeFileName = {};
        setWindowTitle ("Orvane");
        return;
    }
    loadStoreFile (file, extension == ".txt");
}

void Orvane::emptyStoreUnits ()
{
    // Nothing may point into the store once its models are gone: the racks'
    // pairings (and through them the editors' stored models) go first.
    for (auto& rack : rackList)
        rack.matchedStoreUnit = nullptr;
    for (auto* stored : storeUnits)
        delete stored;
    storeUnits.clear ();
}

void Orvane::loadStoreFile (const juce::File& file, bool legacyText)
{
    emptyStoreUnits ();

    bool pairAfterwards = false;
    stores::StoredModels models;
    if (legacyText)
    {
        auto text = stores::loadTextStore (file);
        if (!text.headerOk)
        {
            warning ("Bad file format!");
            return;
        }
        for (int i = 0; i < text.badLines; ++i)
            warning ("Bad file format!");
        pairAfterwards = text.lastLineLoaded;
        models = std::move (text.models);
    }
    else
    {
        auto xml = stores::loadXmlStore (file);
        pairAfterwards = !xml.models.empty ();
        models = std::move (xml.models);
    }
    for (auto& model : models)
        storeUnits.push_back (model.release ());

    storeFileName = file.getFileName ();
    setWindowTitle ("Orvane - " + storeFileName);
    if (pairAfterwards)
        handleEditing ();
}

//==============================================================================
// Pairing

std::array<juce::ComboBox*, 5> Orvane::unitLists () const
{
    return { &drovEditor->UnitCombo, &toskEditor->UnitCombo, &piloEditor->UnitCombo, &mavnEditor->UnitCombo,
             &zundEditor->UnitCombo };
}

std::vector<stores::RackRow> Orvane::rackRows () const
{
    std::vector<stores::RackRow> rows;
    for (const auto& rack : rackList)
        rows.push_back (
            stores::rackRowOf (rack.type, rack.model, rack.name, rack.primary, rack.excluded, rack.unit.get ()));
    return rows;
}

std::vector<stores::StoredRow> Orvane::storedRows () const
{
    std::vector<stores::StoredRow> rows;
    for (const auto* stored : storeUnits)
        rows.push_back (stores::storedRowOf (stored));
    return rows;
}

void Orvane::handleEditing ()
{
    if (!unitsMatched ())
        return;
    if (currentDevice >= 0)
        handleComboChange (zundEditor->UnitCombo.getSelectedId ());
    else
        warning ("No unit matches that recall store");
}

bool Orvane::unitsMatched ()
{
    for (auto* list : unitLists ())
        list->clear (juce::sendNotificationAsync);

    const auto racks = rackRows ();
    const auto stored = storedRows ();
    if (std::none_of (racks.begin (), racks.end (), [] (const stores::RackRow& r) { return !r.excluded; }))
        return false;

    int selectedId = 0;
    if (!stores::needsMatchDialog (racks, stored))
    {
        currentDevice = -1;
        for (auto& rack : rackList)
            rack.matchedStoreUnit = nullptr;
        for (const auto& pair : stores::automaticPairs (racks, stored))
            matchingUp (pair.rack, pair.store, selectedId);
        return true;
    }

    matchWindow.reset ();
    matchDialog = std::make_unique<UnitsAndSnapshots> ();
    matchDialog->owner = this;
    const auto columns = stores::matchColumns (racks, stored);
    matchDialog->fill (columns.units, columns.snaps);

    juce::DialogWindow::LaunchOptions options;
    options.content.setNonOwned (matchDialog.get ());
    options.dialogTitle = "Units And Recall Stores";
    options.componentToCentreAround = this;
    options.dialogBackgroundColour = juce::Colour (0xFF7F7F7F);
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = true;
    options.resizable = false;
    if (options.runModal () != UnitsAndSnapshots::matchConfirmed)
        return false;

    currentDevice = -1;
    for (const auto& pair : stores::confirmedPairs (matchUnitRows, matchSnapRows, racks, stored))
        matchingUp (pair.rack, pair.store, selectedId);
    return true;
}

bool Orvane::matchingUp (int rackIndex, int storeIndex, int& selectedId)
{
    if (rackIndex < 0 || rackIndex >= (int)rackList.size () || storeIndex < 0 || storeIndex >= (int)storeUnits.size ())
        return false;
    auto& rack = rackList[(size_t)rackIndex];
    auto* stored = storeUnits[(size_t)storeIndex];
    const auto row
        = stores::rackRowOf (rack.type, rack.model, rack.name, rack.primary, rack.excluded, rack.unit.get ());
    if (!stores::canPair (row, stores::storedRowOf (stored)))
        return false;

    rack.matchedStoreUnit = stored;
    const int id = rackIndex + 1;
    const auto text = fromStd (stores::unitListText (row));
    for (auto* list : unitLists ())
        list->addItem (text, id);
    if (selectedId == 0)
    {
        for (auto* list : unitLists ())
            list->setSelectedId (id, juce::sendNotificationAsync);
        selectedId = id;
        currentDevice = rackIndex;
    }
    return true;
}

//==============================================================================
// Unit selection

void Orvane::handleComboChange (int unitListId)
{
    const int index = unitListId - 1;
    if (index < 0 || index >= (int)rackList.size ())
        return; // the lists only ever name listed racks; anything else is ignored
    const auto& rack = rackList[(size_t)index];
    const auto* step = stores::selectionStepFor (rack.type);
    if (step == nullptr)
        return;

    for (auto* list : unitLists ())
        list->setSelectedId (unitListId, juce::sendNotificationAsync);

    // Release the unit chosen before.
    if (currentIndex >= 0 && currentIndex < (int)rackList.size ())
    {
        const auto& previous = rackList[(size_t)currentIndex];
        if (previous.type == protocol::unitZund || previous.type == protocol::unitMavn)
        {
            if (auto* reader = pairReader (previous.type, previous.primary))
                protocol::queueStreamStop (*reader);
        }
        else
        {
            // The stop gets its bounded while to leave before the reader goes.
            stopAndDeleteReader (currentReader);
        }
    }

    currentDevice = currentIndex = index;

    if (step->deleteSingleReaderFirst)
        currentReader.reset ();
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
        currentReader = stores::makeSingleReader (rack.type, rack.hidPath, deviceList, step->threadName);
        currentReader->startThread ();
        reader = currentReader.get ();
    }
    if (reader != nullptr)
        for (const auto& command : step->packets)
            stores::queueCommand (*reader, command);

    EditorSeam* chosen = nullptr;
    switch (rack.type)
    {
        case protocol::unitZund:
            chosen = zundEditor.get ();
            zundEditor->isPrimary = rack.primary;
            break;
        case protocol::unitDrov:
            chosen = drovEditor.get ();
            break;
        case protocol::unitMavn:
            chosen = mavnEditor.get ();
            mavnEditor->isPrimary = rack.primary;
            break;
        case protocol::unitTosk:
            chosen = toskEditor.get ();
            break;
        default:
            chosen = piloEditor.get ();
            break;
    }
    storeMenu->setVisible (false);
    for (EditorSeam* editor :
         { static_cast<EditorSeam*> (zundEditor.get ()), static_cast<EditorSeam*> (toskEditor.get ()),
           static_cast<EditorSeam*> (piloEditor.get ()), static_cast<EditorSeam*> (mavnEditor.get ()),
           static_cast<EditorSeam*> (drovEditor.get ()) })
        if (editor != chosen)
            editor->setVisible (false);
    chosen->setBounds (getLocalBounds ());
    chosen->setVisible (true);
    currentType = rack.type;

    const int sizeCode = largeLayout ? orvane::sizeLarge : orvane::sizeSmall;
    for (EditorSeam* editor :
         { static_cast<EditorSeam*> (zundEditor.get ()), static_cast<EditorSeam*> (toskEditor.get ()),
           static_cast<EditorSeam*> (piloEditor.get ()), static_cast<EditorSeam*> (mavnEditor.get ()),
           static_cast<EditorSeam*> (drovEditor.get ()) })
        editor->handleSizeChange (sizeCode);
}

void Orvane::handleComboRecalled (int position)
{
    auto& drovList = drovEditor->UnitCombo;
    if (position < 0 || position >= drovList.getNumItems ())
        return;
    const int id = drovList.getItemId (position);
    const auto text = fromStd (stores::withResetMark (drovList.getItemText (position).toStdString ()));
    for (auto* list : { &drovEditor->UnitCombo, &zundEditor->UnitCombo, &mavnEditor->UnitCombo, &piloEditor->UnitCombo,
                        &toskEditor->UnitCombo })
        list->changeItemText (id, text);
}
