#pragma once

// The rules that turn the racks a scan found into the rack list: the fixed
// button order and the duplicate-name tests. Pure functions on CDevices, no
// window and no reader involved.

#include "app/CDevices.h"

#include <vector>

namespace racklist
{
/** True when a rack named `candidate` goes before one named `best`:
    named before unnamed, names with digits before names without (by their
    number, a tie favouring the candidate), the rest by first character and
    then by the sum of their characters. */
bool namePriorty (juce::String candidate, juce::String best);

/** True when `rack` has a name and another rack of the same type in `list`
    (not the rack's own entry, told by its path) has the same name. */
bool DupRackAndName (const CDevices& rack, const std::vector<CDevices>& list);

/** True when `rack` has no name and another rack of the same type in `list`
    has none either. */
bool DupRackBlankName (const CDevices& rack, const std::vector<CDevices>& list);

/** Builds the rack list from the scan list: Zund Primary, Zund Secondary,
    Mavn Primary, Mavn Secondary, then Pilo, Tosk and Drov/R racks by name.
    Each taken entry's buttonSlot (in the scan list and in the copy) becomes
    its rack-list index. Entries of any other model are left out. */
std::vector<CDevices> orderRackList (std::vector<CDevices>& scanList);
} // namespace racklist
