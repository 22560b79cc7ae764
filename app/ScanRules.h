#pragma once

// Fixed texts and small rules of the rack scan and the rack pop-up menu,
// kept apart from the window so they can be checked on their own.

#include "units/UnitTypes.h"

#include <juce_core/juce_core.h>
#include <string>

namespace scanrules
{
/** Racks beyond this many are identified and read but not listed. */
constexpr int maxRacks = 16;

/** What the scan and the pop-up menu say and use about one unit type. */
struct UnitTexts
{
    units::UnitType type;
    const char* model; // model text of the rack list and the live model (the type's row)
    const char* unresponsive; // no identify reply
    const char* noState; // no state report after the first request
    const char* sameName; // two racks of the type with one name
    const char* noNameScan; // two unnamed racks, found by the scan
    const char* noNameRename; // two unnamed racks, after a rename
};

/** Texts of type 1 to 5; nullptr for any other type. */
const UnitTexts* textsFor (int type);

/** One line of the USB scan information (without its line break, at most
    100 characters): index, vendor id, product id with its label for racks,
    manufacturer and product. */
juce::String scanInfoLine (int index, int vendorId, int productId, const juce::String& manufacturer,
                           const juce::String& product);

/** The name a rename stores and sends: ASCII letters, digits and spaces of
    the typed text, at most the first eight of them. */
std::string filterRenameName (const juce::String& typed);

/** Pop-up texts. */
extern const char* const dfuWarning;
extern const char* const invalidPidWarning;
extern const char* const rolesWarning;
extern const char* const scanProblemWarning;
extern const char* const noRacksFound;
extern const char* const zundNotPowered;
} // namespace scanrules
