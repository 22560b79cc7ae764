#include "app/ScanRules.h"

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
constexpr UnitTexts unitTexts[] = {
    { 1, "Zund", "Zund present but unresponsive, re-power the unit", "Zund Unresponsive", "", "", "" },
    { 2, "Drov/R", "Drov present but unresponsive, re-power the unit", "Drov Unresponsive",
      "Multiple Drov/R racks with the same name, advise rename", "Multiple Drov/R racks with no name, advise naming",
      "Multiple Drovr racks with no name, advise naming" },
    { 3, "Mavn", "Mavn present but unresponsive, re-power the unit", "Mavn Unresponsive", "", "", "" },
    { 4, "Tosk", "Tosk present but unresponsive, re-power the unit", "Tosk Unresponsive",
      "Multiple Tosk racks with the same name, advise rename", "Multiple Tosk racks with no name, advise naming",
      "Multiple Tosk racks with no name, advise naming" },
    { 5, "Pilo", "Pilo present but unresponsive, re-power the unit", "Pilo Unresponsive",
      "Multiple Pilo racks with the same name, advise rename", "Multiple Pilo racks with no name, advise naming",
      "Multiple Pilo racks with no name, advise naming" },
};

const char* productLabel (int productId)
{
    switch (productId)
    {
        case 0:
            return " VORL_DFU_ ";
        case 1:
            return " Zund ";
        case 2:
            return " Drov ";
        case 3:
            return " Mavn ";
        case 4:
            return " Tosk ";
        case 5:
            return " Pilo ";
        default:
            return " UNKNOWN ";
    }
}
} // namespace

const UnitTexts* textsFor (int type)
{
    for (const auto& t : unitTexts)
        if (t.type == type)
            return &t;
    return nullptr;
}

juce::String scanInfoLine (int index, int vendorId, int productId, const juce::String& manufacturer,
                           const juce::String& product)
{
    std::ostringstream line;
    line << "[" << std::setw (2) << index << "]" << std::setw (6) << vendorId;
    if (vendorId == rackVendorId)
        line << " (" << productId << ")" << productLabel (productId);
    else
        line << " " << productId;
    line << " " << manufacturer.toStdString () << " " << product.toStdString ();
    return juce::String::fromUTF8 (line.str ().c_str ()).substring (0, 100);
}

std::string filterRenameName (const juce::String& typed)
{
    static const char* allowed = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890 ";
    return typed.retainCharacters (allowed).substring (0, 8).toStdString ();
}
} // namespace scanrules
