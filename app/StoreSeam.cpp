// SEAM: the recall-store entry points of the main component, as little as
// keeps the home screen working until the recall stores land: the file
// choosers and the remembered folder are real; reading, writing and matching
// stores are not there yet and say so. The recall-store work replaces this
// file.

#include "app/Orvane.h"
#include "app/Platform.h"
#include "editors/RecallRun.h"
#include "editors/VorlDrovEdit.h"
#include "editors/VorlMavnEdit.h"
#include "editors/VorlPiloEdit.h"
#include "editors/VorlToskEdit.h"
#include "editors/VorlZundEdit.h"
#include "link/PacketReader.h"
#include "link/Protocol.h"
#include "units/CZund.h"
#include "units/Outboard.h"

void Orvane::handleStoreSave ()
{
    auto chooser
        = orvane::platform::makeFileChooser ("Save - select a name and location for the file", lastFolder, "*.xml");
    if (!chooser->browseForFileToSave (true))
        return;
    const auto file = chooser->getResult ();
    savePath = file.getFullPathName ();
    rememberFolder (file.getParentDirectory ());
    handleSave ();
}

void Orvane::handleStoreLoad ()
{
    auto chooser = orvane::platform::makeFileChooser ("Load - browse to load a file (.xml or old .txt format)",
                                                      lastFolder, "*.xml; *.txt");
    const bool chosen = chooser->browseForFileToOpen ();
    const auto file = chooser->getResult ();
    if (chosen && file != juce::File ())
        rememberFolder (file.getParentDirectory ());
    const auto extension = file.getFileExtension ();
    if (!chosen || !file.existsAsFile () || (extension != ".xml" && extension != ".txt"))
    {
        storeFileName = {};
        setWindowTitle ("Orvane");
        return;
    }
    loadPath = file.getFullPathName ();
    handleInformationScreen ("Orvane Info", "Loading recall stores is not available yet", {});
}

void Orvane::handleSave () { handleInformationScreen ("Orvane Info", "Saving recall stores is not available yet", {}); }

void Orvane::handleEditing () { unitsMatched (); }

void Orvane::unitsMatched ()
{
    for (auto& rack : rackList)
        rack.matchedStoreUnit = nullptr;
    currentDevice = -1;
}

void Orvane::matchingUp (int rackIndex, Outboard* storedModel)
{
    if (rackIndex < 0 || rackIndex >= (int)rackList.size ())
        return;
    rackList[(size_t)rackIndex].matchedStoreUnit = storedModel;
    currentDevice = rackIndex;
}

void Orvane::handleComboChange (int unitListId)
{
    const int index = unitListId - 1;
    if (index < 0 || index >= (int)rackList.size ())
        return;

    for (VorlEditorFrame* e :
         { static_cast<VorlEditorFrame*> (drovEditor.get ()), static_cast<VorlEditorFrame*> (piloEditor.get ()),
           static_cast<VorlEditorFrame*> (zundEditor.get ()) })
        e->unitList->setSelectedId (unitListId, juce::sendNotificationAsync);

    // Release the unit chosen before: a Zund's pair reader stops its stream;
    // a single unit's reader stops its stream and goes (bounded wait, so the
    // stop is sent before the reader is deleted).
    if (currentType == 1 && currentIndex >= 0 && currentIndex < (int)rackList.size ())
    {
        auto& pair = rackList[(size_t)currentIndex].primary ? zundPrimaryReader : zundSecondaryReader;
        if (pair != nullptr)
            protocol::queueStreamStop (*pair);
    }
    if (currentReader != nullptr)
        stopAndDeleteReader (currentReader);

    currentDevice = index;
    currentIndex = index;
    currentType = rackList[(size_t)index].type;

    juce::Component* editor = nullptr;
    switch (currentType)
    {
        case 1:
            editor = zundEditor.get ();
            break;
        case 2:
            editor = drovEditor.get ();
            break;
        case 3:
            editor = mavnEditor.get ();
            break;
        case 4:
            editor = toskEditor.get ();
            break;
        case 5:
            editor = piloEditor.get ();
            break;
        default:
            return;
    }
    hide ();
    for (juce::Component* other :
         { static_cast<juce::Component*> (zundEditor.get ()), static_cast<juce::Component*> (drovEditor.get ()),
           static_cast<juce::Component*> (mavnEditor.get ()), static_cast<juce::Component*> (toskEditor.get ()),
           static_cast<juce::Component*> (piloEditor.get ()) })
        if (other != editor)
            other->setVisible (false);
    editor->setVisible (true);

    if (currentType == 2)
    {
        createReaderThread (index);
        if (currentReader != nullptr)
        {
            protocol::queueStateRequest (*currentReader);
            protocol::queueStreamStart (*currentReader);
        }
        drovEditor->setBounds (getLocalBounds ());
        drovEditor->reset ();
    }
    else if (currentType == 5)
    {
        piloEditor->setBounds (getLocalBounds ());
        createReaderThread (index);
        if (currentReader != nullptr)
        {
            protocol::queueSession (*currentReader, true);
            protocol::queueStateRequest (*currentReader);
            protocol::queueStreamStart (*currentReader);
        }
        piloEditor->reset ();
    }
    else if (currentType == 1)
    {
        // The Zund editor has no reset of its own: it is bound here.
        stopTimer (orvane::editorUpdateTimer);
        stopTimer (orvane::scanStartTimer);
        zundEditor->setBounds (getLocalBounds ());
        const auto& entry = rackList[(size_t)index];
        auto& pair = entry.primary ? zundPrimaryReader : zundSecondaryReader;
        if (pair != nullptr)
        {
            protocol::queueStreamStart (*pair);
            protocol::queueSession (*pair, true);
            protocol::queueStateRequest (*pair);
        }
        zundEditor->isPrimary = entry.primary ? 1 : 0;
        zundEditor->bigKnobIndex = -1;
        zundEditor->forceRefresh = true;
        zundEditor->settingsResent = false;
        zundEditor->recallReported = false;
        zundEditor->giantLegend->setVisible (false);
        zundEditor->storedModel = dynamic_cast<CZund*> (entry.matchedStoreUnit);
        if (zundEditor->storedModel != nullptr)
            zundEditor->storedModel->m_Smooth = false;
        zundEditor->handleUpdateZund ();
    }
    else
        editor->setBounds (getLocalBounds ());

    const int sizeCode = largeLayout ? orvane::sizeLarge : orvane::sizeSmall;
    drovEditor->handleSizeChange (sizeCode);
    piloEditor->handleSizeChange (sizeCode);
    zundEditor->handleSizeChange (sizeCode);
}

void Orvane::handleComboRecalled (int unitListId)
{
    // By the entry's id, never by its text: two entries may read the same.
    auto& list = *drovEditor->unitList;
    if (list.indexOfItemId (unitListId) < 0)
        return;
    const auto text = recall::withResetMark (list.getItemText (list.indexOfItemId (unitListId)));
    drovEditor->setEntryText (unitListId, text);
    piloEditor->setEntryText (unitListId, text);
    zundEditor->setEntryText (unitListId, text);
}
