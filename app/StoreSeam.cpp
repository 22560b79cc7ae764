// SEAM: the recall-store entry points of the main component, as little as
// keeps the home screen working until the recall stores land: the file
// choosers and the remembered folder are real; reading, writing and matching
// stores are not there yet and say so. The recall-store work replaces this
// file.

#include "app/Orvane.h"
#include "app/Platform.h"
#include "editors/EditorSeam.h"
#include "editors/RecallRun.h"
#include "editors/VorlDrovEdit.h"
#include "editors/VorlPiloEdit.h"
#include "editors/VorlZundEdit.h"
#include "link/PacketReader.h"
#include "link/Protocol.h"
#include "units/CZund.h"
#include "units/Outboard.h"
#include "units/UnitTypes.h"

void Orvane::handleStoreSave ()
{
    auto chooser
        = orvane::platform::makeFileChooser ("Save - select a name and location for the file", lastFolder_, "*.xml");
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
                                                      lastFolder_, "*.xml; *.txt");
    const bool chosen = chooser->browseForFileToOpen ();
    const auto file = chooser->getResult ();
    if (chosen && file != juce::File ())
        rememberFolder (file.getParentDirectory ());
    const auto extension = file.getFileExtension ();
    if (!chosen || !file.existsAsFile () || (extension != ".xml" && extension != ".txt"))
    {
        storeFileName_ = {};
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
    for (auto& rack : rackList_)
        rack.matchedStoreUnit = nullptr;
    currentDevice_ = -1;
}

void Orvane::matchingUp (int rackIndex, Outboard* storedModel)
{
    if (rackIndex < 0 || rackIndex >= (int)rackList_.size ())
        return;
    rackList_[(size_t)rackIndex].matchedStoreUnit = storedModel;
    currentDevice_ = rackIndex;
}

void Orvane::handleComboChange (int unitListId)
{
    const int index = unitListId - 1;
    if (index < 0 || index >= (int)rackList_.size ())
        return;

    for (VorlEditorFrame* e :
         { static_cast<VorlEditorFrame*> (drovEditor ()), static_cast<VorlEditorFrame*> (piloEditor ()),
           static_cast<VorlEditorFrame*> (zundEditor ()) })
        e->unitList->setSelectedId (unitListId, juce::sendNotificationAsync);

    // Release the unit chosen before: a Zund's pair reader stops its stream;
    // a single unit's reader stops its stream and goes (bounded wait, so the
    // stop is sent before the reader is deleted).
    const int zund = units::code (units::UnitType::zund);
    if (currentType_ == zund && currentIndex_ >= 0 && currentIndex_ < (int)rackList_.size ())
        if (auto* pair = pairReader (zund, rackList_[(size_t)currentIndex_].primary))
            protocol::queueStreamStop (*pair);
    if (currentReader () != nullptr)
        stopAndDeleteReader (currentReader ());

    currentDevice_ = index;
    currentIndex_ = index;
    currentType_ = rackList_[(size_t)index].type;

    auto* editor = editorFor (currentType_);
    if (editor == nullptr)
        return;
    hide ();
    for (auto& other : editors)
        if (other.get () != editor)
            other->setVisible (false);
    editor->setVisible (true);
    editor->setBounds (getLocalBounds ());

    if (currentType_ == units::code (units::UnitType::drov))
    {
        createReaderThread (index);
        if (currentReader () != nullptr)
        {
            protocol::queueStateRequest (*currentReader ());
            protocol::queueStreamStart (*currentReader ());
        }
        drovEditor ()->reset ();
    }
    else if (currentType_ == units::code (units::UnitType::pilo))
    {
        createReaderThread (index);
        if (currentReader () != nullptr)
        {
            protocol::queueSession (*currentReader (), true);
            protocol::queueStateRequest (*currentReader ());
            protocol::queueStreamStart (*currentReader ());
        }
        piloEditor ()->reset ();
    }
    else if (currentType_ == zund)
    {
        // The Zund editor has no reset of its own: it is bound here.
        stopTimer (orvane::editorUpdateTimer);
        stopTimer (orvane::scanStartTimer);
        const auto& entry = rackList_[(size_t)index];
        if (auto* pair = pairReader (zund, entry.primary))
        {
            protocol::queueStreamStart (*pair);
            protocol::queueSession (*pair, true);
            protocol::queueStateRequest (*pair);
        }
        auto& z = *zundEditor ();
        z.isPrimary = entry.primary ? 1 : 0;
        z.bigKnobIndex = -1;
        z.forceRefresh = true;
        z.settingsResent = false;
        z.recallReported = false;
        z.giantLegend->setVisible (false);
        z.storedModel = dynamic_cast<CZund*> (entry.matchedStoreUnit);
        if (z.storedModel != nullptr)
            z.storedModel->m_Smooth = false;
        z.handleUpdateZund ();
    }

    const int sizeCode = largeLayout_ ? orvane::sizeLarge : orvane::sizeSmall;
    for (auto& e : editors)
        e->handleSizeChange (sizeCode);
}

void Orvane::handleComboRecalled (int unitListId)
{
    // By the entry's id, never by its text: two entries may read the same.
    auto& list = *drovEditor ()->unitList;
    const int item = list.indexOfItemId (unitListId);
    if (item < 0)
        return;
    const auto text = recall::withResetMark (list.getItemText (item));
    for (VorlEditorFrame* e :
         { static_cast<VorlEditorFrame*> (drovEditor ()), static_cast<VorlEditorFrame*> (piloEditor ()),
           static_cast<VorlEditorFrame*> (zundEditor ()) })
        e->setEntryText (unitListId, text);
}
