// The rack list: order and duplicate tests (see RackOrder.h), selecting a
// rack by its button, and the reader of a single-unit rack.

#include "app/Orvane.h"
#include "app/RackOrder.h"
#include "controls/VorlButton.h"
#include "link/Protocol.h"
#include "link/Readers.h"

bool Orvane::namePriorty (juce::String candidate, juce::String best) { return racklist::namePriorty (candidate, best); }

bool Orvane::DupRackAndName (const CDevices& rack, const std::vector<CDevices>& list)
{
    return racklist::DupRackAndName (rack, list);
}

bool Orvane::DupRackBlankName (const CDevices& rack, const std::vector<CDevices>& list)
{
    return racklist::DupRackBlankName (rack, list);
}

bool Orvane::selectButton (int slot, bool toggle)
{
    bool found = false;
    for (size_t i = 0; i < rackList_.size (); ++i)
    {
        auto& entry = rackList_[i];
        if (entry.buttonSlot != slot)
            continue;

        currentDevice_ = (int)i;
        found = false;
        for (const auto& device : deviceList_)
            if (device.path == entry.hidPath)
                found = true;

        if (found && toggle && slot >= 0 && slot < (int)rackButtons_.size () && rackButtons_[(size_t)slot] != nullptr)
        {
            auto& button = *rackButtons_[(size_t)slot];
            entry.excluded = !entry.excluded;
            button.setToggleState (entry.excluded, juce::dontSendNotification);
            entry.excluded = button.getToggleState ();
        }
    }
    return found;
}

void Orvane::createReaderThread (int index)
{
    if (index < 0 || index >= (int)rackList_.size ())
        return;

    const auto& entry = rackList_[(size_t)index];

    // Constructing a reader opens the default slot and destroying one closes
    // it, so a reader still held here must go before the new one is made.
    currentReader ().reset ();

    switch (entry.type)
    {
        case protocol::unitDrov:
            currentReader () = std::make_unique<ReaderDrov> (entry.hidPath, deviceList_, "ReaderZund");
            break;
        case protocol::unitTosk:
            currentReader () = std::make_unique<ReaderTosk> (entry.hidPath, deviceList_, "ReaderZund");
            break;
        case protocol::unitPilo:
            currentReader () = std::make_unique<ReaderPilo> (entry.hidPath, deviceList_, "ReaderPilo");
            break;
        default:
            return;
    }
    currentReader ()->startThread ();
}
