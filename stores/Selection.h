#pragma once

// What choosing a unit in the unit lists does with each unit type: which
// reader it talks to, what it sends, and what else changes on screen.

#include "stores/StoreSave.h"
#include "units/UnitTypes.h"

#include <vector>

namespace orvane::stores
{

struct SelectionStep
{
    bool deleteSingleReaderFirst = false; // the default-slot reader goes before anything else
    bool hideHome = false; // the home-screen controls are hidden
    bool stopTimers = false; // editor-update and scan-start timers stopped
    bool pairReader = false; // Zund, Mavn: the pair reader of the rack's role
    const char* threadName = ""; // Drov, Tosk, Pilo: the new reader's thread
    std::vector<Command> packets; // queued in this order
};

// The step of a unit type; null for a rack in firmware-update mode.
const SelectionStep* selectionStepFor (units::UnitType type);

} // namespace orvane::stores
