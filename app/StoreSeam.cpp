// SEAM: the recall-store entry points of the main component, as little as
// keeps the home screen working until the recall stores land: the file
// choosers and the remembered folder are real; reading, writing and matching
// stores are not there yet and say so. The recall-store work replaces this
// file.

#include "app/Orvane.h"
#include "app/Platform.h"
#include "editors/VorlDrovEdit.h"
#include "editors/VorlMavnEdit.h"
#include "editors/VorlPiloEdit.h"
#include "editors/VorlToskEdit.h"
#include "editors/VorlZundEdit.h"
#include "link/Protocol.h"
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
    currentDevice = index;
    currentIndex = index;
    currentType = rackList[(size_t)index].type;

    juce::Component* editor = nullptr;
    switch (currentType)
    {
        case protocol::unitZund:
            editor = zundEditor.get ();
            break;
        case protocol::unitDrov:
            editor = drovEditor.get ();
            break;
        case protocol::unitMavn:
            editor = mavnEditor.get ();
            break;
        case protocol::unitTosk:
            editor = toskEditor.get ();
            break;
        case protocol::unitPilo:
            editor = piloEditor.get ();
            break;
        default:
            return;
    }
    hide ();
    editor->setBounds (getLocalBounds ());
    editor->setVisible (true);
}

void Orvane::handleComboRecalled (int) { }
