/*
 * Holds the scan's fixed warning texts and a five-row table of per-type messages, and builds
 * scan-information lines and rename names. textsFor looks a numeric type up in that table by its
 * wire code. scanInfoLine formats one enumerated device and labels rack-vendor product ids through
 * the unit-type rows.
 */
#include "app/ScanRules.h"

#include "units/WireCodes.h"

#include <iomanip>
#include <sstream>

namespace scanrules
{
const char* const dfuWarning = "Rack Reported In DFU Mode! Firmware Update Needed";
const char* const invalidPidWarning = "Rack Reported With Invalid PID!";
const char* const rolesWarning = "Multiple Primary or Secondary units.\nCorrect before continuing";
const char* const scanProblemWarning = "Problem with scan results - Rescan required";
const char* const noRacksFound = "No Racks Found";
const char* const zundNotPowered = "Zund present but not powered";

namespace
{
using units::UnitType;

// Being constexpr, the table below takes each model text pointer from the type's row when it is
// compiled.
constexpr const char* modelOf (UnitType type) { return units::rowFor (type)->model; }

// Zund and Mavn have empty name-clash texts because the scan runs the name tests only for non-pair
// types.
constexpr UnitTexts unitTexts[] = {
    { UnitType::zund, modelOf (UnitType::zund), "Zund present but unresponsive, re-power the unit", "Zund Unresponsive",
      "", "", "" },
    { UnitType::drov, modelOf (UnitType::drov), "Drov present but unresponsive, re-power the unit", "Drov Unresponsive",
      "Multiple Drov/R racks with the same name, advise rename", "Multiple Drov/R racks with no name, advise naming",
      "Multiple Drovr racks with no name, advise naming" },
    { UnitType::mavn, modelOf (UnitType::mavn), "Mavn present but unresponsive, re-power the unit", "Mavn Unresponsive",
      "", "", "" },
    { UnitType::tosk, modelOf (UnitType::tosk), "Tosk present but unresponsive, re-power the unit", "Tosk Unresponsive",
      "Multiple Tosk racks with the same name, advise rename", "Multiple Tosk racks with no name, advise naming",
      "Multiple Tosk racks with no name, advise naming" },
    { UnitType::pilo, modelOf (UnitType::pilo), "Pilo present but unresponsive, re-power the unit", "Pilo Unresponsive",
      "Multiple Pilo racks with the same name, advise rename", "Multiple Pilo racks with no name, advise naming",
      "Multiple Pilo racks with no name, advise naming" },
};

// The label of a rack's product id in the scan information: the unit's
// model (without the Drov's "/R"), or the firmware-update mode.
std::string productLabel (int productId)
{
    if (productId == units::code (UnitType::firmwareUpdate))
        return " VORL_DFU_ ";
    const auto* row = units::rowFor (productId);
    if (row == nullptr)
        return " UNKNOWN ";
    return " " + std::string (row->model).substr (0, 4) + " ";
}
} // namespace

// A linear search comparing each row's wire code; any type outside the five rows gives nullptr.
const UnitTexts* textsFor (int type)
{
    for (const auto& t : unitTexts)
        if (units::code (t.type) == type)
            return &t;
    return nullptr;
}

juce::String scanInfoLine (int index, int vendorId, int productId, const juce::String& manufacturer,
                           const juce::String& product)
{
    std::ostringstream line;
    // Example: index 3 and vendor id 1234 give "[ 3]  1234", with the index padded to two
    // characters and the vendor id to six.
    line << "[" << std::setw (2) << index << "]" << std::setw (6) << vendorId;
    if (vendorId == wire::rackVendorId)
        line << " (" << productId << ")" << productLabel (productId);
    else
        line << " " << productId;
    line << " " << manufacturer.toStdString () << " " << product.toStdString ();
    // The cut to 100 counts characters of the decoded string, so long manufacturer or product
    // texts lose their ends.
    return juce::String::fromUTF8 (line.str ().c_str ()).substring (0, 100);
}

std::string filterRenameName (const juce::String& typed)
{
    static const char* allowed = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890 ";
    // Filtering comes before the cut: "a-b-c" keeps "abc", and "Rack Name 12" becomes "Rack Nam".
    return typed.retainCharacters (allowed).substring (0, 8).toStdString ();
}
} // namespace scanrules
