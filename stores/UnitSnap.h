#pragma once

// One entry of a column of the match dialog: a connected unit or a stored
// snapshot. A plain value, copied and exchanged whole.

#include <string>

struct _UnitSnap
{
    std::string model; // model text of the unit or the stored model
    bool primary = false; // role; compared only for the Mavn and the Zund
    std::string bracketText; // shown in brackets after the model; empty: no brackets
    std::string name; // name of the unit or the snapshot
    int sourceIndex = -1; // unit entries: rack index; snapshot entries: store index
    int matchedRow = -1; // row of the pair this entry belongs to, -1 while unmatched

    bool operator== (const _UnitSnap& o) const
    {
        return model == o.model && primary == o.primary && bracketText == o.bracketText && name == o.name
            && sourceIndex == o.sourceIndex && matchedRow == o.matchedRow;
    }
};
