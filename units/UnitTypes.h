#pragma once

// The unit types and what the program knows of each, as one row per type.
// A rack's USB product id is its unit type code.

#include <array>
#include <cstdint>

namespace units
{
enum class UnitType : int
{
    firmwareUpdate = 0, // a rack in firmware-update mode: no unit type of its own
    zund = 1,
    drov = 2,
    mavn = 3,
    tosk = 4,
    pilo = 5
};

constexpr int code (UnitType type) noexcept { return static_cast<int> (type); }

/** Everything that differs between the unit types outside the unit models. */
struct UnitTypeRow
{
    UnitType type;
    const char* model; // model text of the rack list and the live model
    bool pair; // a Primary and a Secondary unit, each with its own long-lived reader
    int stateReports; // input reports of kind 3 (and 4) that make one state image
    bool sessionBeforeState; // a state request is preceded by a session packet
    int settingsLength; // length of the settings packet
    int nameByte; // first byte of the name in the identify reply
    int nameMinVersion; // firmware version from which the identify reply carries the name
    bool nameSpaceAllowed; // the name in the identify reply may contain spaces
    int renameMinVersion; // firmware version from which the unit can be renamed
    int editorSlot; // index of the unit's editor among the main component's editors
};

inline constexpr int unitTypeCount = 5;

inline constexpr std::array<UnitTypeRow, unitTypeCount> unitTypeRows { {
    { UnitType::zund, "Zund", true, 2, true, 19, 5, 7, true, 7, 0 },
    { UnitType::drov, "Drov/R", false, 1, false, 18, 6, 4, true, 4, 1 },
    { UnitType::mavn, "Mavn", true, 1, true, 18, 5, 3, true, 3, 2 },
    { UnitType::tosk, "Tosk", false, 1, true, 18, 5, 3, true, 4, 3 },
    { UnitType::pilo, "Pilo", false, 1, true, 19, 9, 0, false, 0, 4 },
} };

/** The row of a unit type code, or nullptr for 0 (firmware update) and any
    code that is no unit type. */
constexpr const UnitTypeRow* rowFor (int typeCode) noexcept
{
    for (const auto& row : unitTypeRows)
        if (code (row.type) == typeCode)
            return &row;
    return nullptr;
}

constexpr const UnitTypeRow* rowFor (UnitType type) noexcept { return rowFor (code (type)); }

/** True for the codes 1 to 5. */
constexpr bool isUnitType (int typeCode) noexcept { return rowFor (typeCode) != nullptr; }

/** Zund and Mavn: units that come as a Primary and a Secondary. */
constexpr bool isPairType (int typeCode) noexcept
{
    const auto* row = rowFor (typeCode);
    return row != nullptr && row->pair;
}

constexpr bool isPairType (UnitType type) noexcept { return isPairType (code (type)); }

/** Drov, Tosk and Pilo: one unit per rack, served by a short-lived reader. */
constexpr bool isSingleUnitType (int typeCode) noexcept
{
    const auto* row = rowFor (typeCode);
    return row != nullptr && !row->pair;
}

/** Whether the rack pop-up menu offers "Rename Unit" for this firmware. */
constexpr bool canRename (int typeCode, int firmwareVersion) noexcept
{
    const auto* row = rowFor (typeCode);
    return row != nullptr && firmwareVersion >= row->renameMinVersion;
}

// One row per type, in code order, each with an editor slot of its own.
static_assert (
    []
    {
        for (int i = 0; i < unitTypeCount; ++i)
        {
            const auto& row = unitTypeRows[(std::size_t)i];
            if (code (row.type) != i + 1 || row.editorSlot < 0 || row.editorSlot >= unitTypeCount)
                return false;
            for (int j = 0; j < i; ++j)
                if (unitTypeRows[(std::size_t)j].editorSlot == row.editorSlot)
                    return false;
        }
        return true;
    }());
} // namespace units
