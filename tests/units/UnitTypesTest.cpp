// The unit-type rows: the thresholds and splits the scan and the rack pop-up
// menu take from them.

#include "units/UnitTypes.h"

#include <gtest/gtest.h>

namespace
{
using units::UnitType;

TEST (UnitTypes, RenameIsOfferedFromEachTypesFirstVersionThatCanTakeAName)
{
    struct Case
    {
        UnitType type;
        int lastWithout; // -1: every version can be renamed
    };
    const Case cases[] = {
        { UnitType::zund, 6 },  { UnitType::drov, 3 },
        { UnitType::mavn, 2 },  { UnitType::tosk, 3 }, // the name shows from 3, renaming from 4
        { UnitType::pilo, -1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (units::rowFor (c.type)->model);
        if (c.lastWithout >= 0)
        {
            EXPECT_FALSE (units::canRename (units::code (c.type), c.lastWithout));
        }
        EXPECT_TRUE (units::canRename (units::code (c.type), c.lastWithout + 1));
        EXPECT_TRUE (units::canRename (units::code (c.type), 255));
    }
}

TEST (UnitTypes, CodesOutsideOneToFiveHaveNoRow)
{
    for (int code : { -1, 0, 6, 255 })
    {
        EXPECT_EQ (units::rowFor (code), nullptr) << code;
        EXPECT_FALSE (units::isPairType (code)) << code;
        EXPECT_FALSE (units::isSingleUnitType (code)) << code;
        EXPECT_FALSE (units::canRename (code, 255)) << code;
    }
}

TEST (UnitTypes, ZundAndMavnComeInPairsTheOthersAlone)
{
    for (const auto& row : units::unitTypeRows)
    {
        const bool pair = row.type == UnitType::zund || row.type == UnitType::mavn;
        EXPECT_EQ (units::isPairType (row.type), pair) << row.model;
        EXPECT_EQ (units::isSingleUnitType (units::code (row.type)), !pair) << row.model;
    }
}

TEST (UnitTypes, OnlyTheZundSendsItsStateInTwoReportsAndOnlyTheDrovWithoutSession)
{
    for (const auto& row : units::unitTypeRows)
    {
        EXPECT_EQ (row.stateReports, row.type == UnitType::zund ? 2 : 1) << row.model;
        EXPECT_EQ (row.sessionBeforeState, row.type != UnitType::drov) << row.model;
    }
}
} // namespace
