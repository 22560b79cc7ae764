// SEAM: temporary definitions of the scan's methods of Orvane, so the
// application builds and starts before the rack scan lands. The scan work
// (OrvaneScan.cpp, RackList.cpp, OrvaneTimers.cpp) replaces each of these;
// whoever defines one deletes it here, and the file goes when it is empty.

#include "app/Orvane.h"

void Orvane::handleScan()
{
    // No scan yet: leave the home screen as it is.
    scanning = false;
}

bool Orvane::selectButton (int slot, bool)
{
    for (size_t i = 0; i < rackList.size(); ++i)
        if (rackList[i].buttonSlot == slot)
            currentDevice = (int) i;
    return false;
}

void Orvane::createReaderThread (int) {}

bool Orvane::namePriorty (juce::String, juce::String) { return true; }

bool Orvane::DupRackAndName (const CDevices&, const std::vector<CDevices>&) { return false; }

bool Orvane::DupRackBlankName (const CDevices&, const std::vector<CDevices>&) { return false; }

void Orvane::scanStartTick()
{
    if (scanning)
        return;
    postMessage (new RecallMessage ("Scan"));
    stopTimer (orvane::scanStartTimer);
}

void Orvane::editorUpdateTick() {}

void Orvane::warningTick() { showPendingWarning(); }

void Orvane::cutSoloLinkTick() {}

void Orvane::closePollTick() { serviceCloseRequest(); }

void Orvane::postScanHoldTick() { stopTimer (orvane::postScanHoldTimer); }

namespace
{
// Stand-in for ButtonPopupHandler: every item only runs the common end.
struct RackPopupSeam : juce::ModalComponentManager::Callback
{
    explicit RackPopupSeam (Orvane* o) : owner (o) {}
    void modalStateFinished (int) override
    {
        owner->repaint();
        *owner->appMode = orvane::modeHome;
    }
    Orvane* owner;
};
} // namespace

juce::ModalComponentManager::Callback* Orvane::makeRackPopupHandler() { return new RackPopupSeam (this); }
