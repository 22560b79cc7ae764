/*
 * Turns live racks and the models read from a store into plain rows and pairs them by index.
 * Pairing goes by model text, by role for the two paired-role models, and otherwise by name or by
 * the rack's live model. For the match dialog, name-based proposals are laid out as two columns of
 * entries that share a row number when matched, and rows sharing a number are read back into
 * pairs. Excluded racks take part in no pairing, and each stored row is used at most once per
 * result.
 */
#include "stores/Pairing.h"

#include "stores/StoreDocument.h"
#include "units/Outboard.h"

#include <algorithm>

namespace orvane::stores
{
namespace
{

// Zund and Mavn rows carry a primary or secondary role; the other types are told apart by name.
constexpr int typeZund = 1, typeDrov = 2, typeMavn = 3, typeTosk = 4, typePilo = 5;

bool isPairModelText (const std::string& model) { return model == "Zund" || model == "Mavn"; }

bool contains (const std::string& text, const char* part) { return text.find (part) != std::string::npos; }

_UnitSnap unitEntry (const RackRow& rack, int rackIndex, int row)
{
    _UnitSnap entry;
    entry.model = rack.model;
    entry.primary = rack.primary;
    // A role model shows its role in brackets, any other model its name, so labelText gives e.g.
    // "Zund[Primary]".
    entry.bracketText = isPairModelText (rack.model) ? (rack.primary ? "Primary" : "Secondary") : rack.name;
    entry.name = rack.name;
    entry.sourceIndex = rackIndex;
    entry.matchedRow = row;
    return entry;
}

_UnitSnap snapEntry (const StoredRow& stored, int storeIndex, int row)
{
    _UnitSnap entry;
    entry.model = stored.model;
    // Any nonzero master counts as primary.
    entry.primary = stored.master != 0;
    entry.bracketText = isPairModelText (stored.model) ? (stored.master != 0 ? "Primary" : "Secondary") : stored.name;
    entry.name = stored.name;
    entry.sourceIndex = storeIndex;
    entry.matchedRow = row;
    return entry;
}

// Model text and role agree, and the stored model is of the rack's type.
bool candidate (const RackRow& rack, const StoredRow& stored)
{
    return stored.type == rack.type && stored.model == rack.model && sameRole (rack, stored);
}

} // namespace

RackRow rackRowOf (int type, const std::string& model, const std::string& name, bool primary, bool excluded,
                   const Outboard* liveModel)
{
    RackRow row;
    row.type = type;
    row.model = model;
    row.name = name;
    row.primary = primary;
    row.excluded = excluded;
    // Without a live model the live fields keep their defaults, and canPair compares against
    // those.
    if (liveModel != nullptr)
    {
        row.liveModel = liveModel->model.toStdString ();
        row.liveName = liveModel->name.toStdString ();
        row.liveMaster = liveModel->Master;
    }
    return row;
}

StoredRow storedRowOf (const Outboard* storedModel)
{
    StoredRow row;
    // The type is taken before the null check; the other fields keep their defaults when
    // storedModel is null.
    row.type = unitTypeOf (storedModel);
    if (storedModel != nullptr)
    {
        row.model = storedModel->model.toStdString ();
        row.name = storedModel->name.toStdString ();
        row.master = storedModel->Master;
    }
    return row;
}

bool sameRole (const RackRow& rack, const StoredRow& stored)
{
    // Other models always agree on role; for Zund and Mavn the stored master must be exactly 1 for
    // a primary rack and 0 for a secondary one, so a master of 2 matches neither.
    if (!isPairModelText (rack.model))
        return true;
    return stored.master == (rack.primary ? 1 : 0);
}

bool canPair (const RackRow& rack, const StoredRow& stored)
{
    // Type 0 never pairs.
    if (stored.type == 0 || stored.type != rack.type)
        return false;
    switch (stored.type)
    {
        case typeZund:
        case typeMavn:
        {
            const char* word = stored.type == typeZund ? "Zund" : "Mavn";
            // Both the rack's live model and the stored model must contain the type's word, e.g.
            // live "Zund II" with stored "Zund", and their master flags must agree on zero versus
            // nonzero.
            return contains (rack.liveModel, word) && contains (stored.model, word)
                && (rack.liveMaster == 0) == (stored.master == 0);
        }
        default:
            // Every other type needs the stored model to equal the rack's live model exactly.
            return stored.model == rack.liveModel;
    }
}

bool needsMatchDialog (const std::vector<RackRow>& racks, const std::vector<StoredRow>& stored)
{
    for (const int type : { typeDrov, typeTosk, typePilo })
    {
        const auto rackCount = std::count_if (racks.begin (), racks.end (),
                                              [type] (const RackRow& r) { return !r.excluded && r.type == type; });
        const auto storedCount
            = std::count_if (stored.begin (), stored.end (), [type] (const StoredRow& s) { return s.type == type; });
        // Ambiguous when one side has two or more of a type and the other at least one, e.g. two
        // included Drov racks against one stored Drov; one against one is not.
        if ((rackCount >= 2 && storedCount >= 1) || (rackCount >= 1 && storedCount >= 2))
            return true;
    }
    return false;
}

std::vector<Pair> automaticPairs (const std::vector<RackRow>& racks, const std::vector<StoredRow>& stored)
{
    std::vector<Pair> pairs;
    // Marks used stored rows, so two racks of the same model take successive stored rows in store
    // order.
    std::vector<bool> taken (stored.size (), false);
    for (int r = 0; r < (int)racks.size (); ++r)
    {
        const auto& rack = racks[(size_t)r];
        if (rack.excluded)
            continue;
        for (int s = 0; s < (int)stored.size (); ++s)
        {
            const auto& model = stored[(size_t)s];
            // Both the rack's recorded model (equal text and role) and its live model (canPair)
            // must fit the stored row.
            if (taken[(size_t)s] || model.model != rack.model || !sameRole (rack, model) || !canPair (rack, model))
                continue;
            taken[(size_t)s] = true;
            pairs.push_back ({ r, s });
            // The first fitting stored row wins, and later racks can no longer take it.
            break;
        }
    }
    return pairs;
}

std::vector<Pair> prePairs (const std::vector<RackRow>& racks, const std::vector<StoredRow>& stored)
{
    std::vector<Pair> pairs;
    std::vector<bool> taken (stored.size (), false);

    // A stored model is an orphan when no included rack of its model and role
    // carries its name.
    const auto isOrphan = [&] (const StoredRow& model)
    {
        return std::none_of (racks.begin (), racks.end (),
                             [&] (const RackRow& other) {
                                 return !other.excluded && other.model == model.model && sameRole (other, model)
                                     && other.name == model.name;
                             });
    };

    for (int r = 0; r < (int)racks.size (); ++r)
    {
        const auto& rack = racks[(size_t)r];
        if (rack.excluded)
            continue;
        // Two passes: a free candidate carrying the rack's own name first, and only if none, one
        // whose name no included rack of that model and role carries.
        int found = -1;
        for (int s = 0; s < (int)stored.size () && found < 0; ++s)
            if (!taken[(size_t)s] && candidate (rack, stored[(size_t)s]) && stored[(size_t)s].name == rack.name)
                found = s;
        for (int s = 0; s < (int)stored.size () && found < 0; ++s)
            if (!taken[(size_t)s] && candidate (rack, stored[(size_t)s]) && isOrphan (stored[(size_t)s]))
                found = s;
        if (found >= 0)
        {
            taken[(size_t)found] = true;
            pairs.push_back ({ r, found });
        }
    }
    return pairs;
}

MatchColumns matchColumns (const std::vector<RackRow>& racks, const std::vector<StoredRow>& stored)
{
    MatchColumns columns;
    const auto pairs = prePairs (racks, stored);
    std::vector<bool> rackPaired (racks.size (), false), storePaired (stored.size (), false);

    // Each pair takes the next row number in pair order, so matched rows run 0, 1, 2 and so on.
    int row = 0;
    for (const auto& pair : pairs)
    {
        const auto& rack = racks[(size_t)pair.rack];
        const auto& model = stored[(size_t)pair.store];
        // Role models always show as matched; other pairs only on a shared nonempty name, so a
        // pair found through an orphan keeps its place but shows row -1.
        const bool shownMatched
            = rack.type == typeZund || rack.type == typeMavn || (!rack.name.empty () && rack.name == model.name);
        const int matched = shownMatched ? row : -1;
        columns.snaps.push_back (snapEntry (model, pair.store, matched));
        columns.units.push_back (unitEntry (rack, pair.rack, matched));
        rackPaired[(size_t)pair.rack] = storePaired[(size_t)pair.store] = true;
        ++row;
    }
    // Unpaired included racks, then unpaired stored rows, follow unmatched until each column holds
    // matchRows entries.
    for (int r = 0; r < (int)racks.size (); ++r)
        if (!racks[(size_t)r].excluded && !rackPaired[(size_t)r] && (int)columns.units.size () < matchRows)
            columns.units.push_back (unitEntry (racks[(size_t)r], r, -1));
    for (int s = 0; s < (int)stored.size (); ++s)
        if (!storePaired[(size_t)s] && (int)columns.snaps.size () < matchRows)
            columns.snaps.push_back (snapEntry (stored[(size_t)s], s, -1));

    // A rack list holds at most 16 racks, so the pairs always fit; a longer
    // list is cut like the snapshots.
    if ((int)columns.units.size () > matchRows)
        columns.units.resize ((size_t)matchRows);
    if ((int)columns.snaps.size () > matchRows)
        columns.snaps.resize ((size_t)matchRows);
    return columns;
}

std::vector<Pair> confirmedPairs (const std::vector<_UnitSnap>& units, const std::vector<_UnitSnap>& snaps,
                                  const std::vector<RackRow>& racks, const std::vector<StoredRow>& stored)
{
    std::vector<Pair> pairs;
    std::vector<bool> rackTaken (racks.size (), false), storeTaken (stored.size (), false);
    // A unit pairs with the first snap sharing its matchedRow; units at -1 are skipped.
    for (const auto& unit : units)
    {
        if (unit.matchedRow < 0)
            continue;
        const auto snap = std::find_if (snaps.begin (), snaps.end (),
                                        [&] (const _UnitSnap& s) { return s.matchedRow == unit.matchedRow; });
        if (snap == snaps.end ())
            continue;
        const int r = unit.sourceIndex, s = snap->sourceIndex;
        // Out-of-range indices, excluded racks and rows already used by an earlier unit all drop
        // the entry.
        if (r < 0 || r >= (int)racks.size () || s < 0 || s >= (int)stored.size ())
            continue;
        if (racks[(size_t)r].excluded || rackTaken[(size_t)r] || storeTaken[(size_t)s])
            continue;
        rackTaken[(size_t)r] = storeTaken[(size_t)s] = true;
        pairs.push_back ({ r, s });
    }
    // Sorted by rack index, so the result follows rack order whatever order the units came in.
    std::sort (pairs.begin (), pairs.end (), [] (const Pair& a, const Pair& b) { return a.rack < b.rack; });
    return pairs;
}

std::string labelText (const _UnitSnap& entry)
{
    // No space before the bracket, unlike unitListText.
    return entry.bracketText.empty () ? entry.model : entry.model + "[" + entry.bracketText + "]";
}

std::string unitListText (const RackRow& rack)
{
    // Built from the live fields: live model "Mavn", name "A" and master 1 give "Mavn [A]
    // (Primary)".
    auto text = rack.liveModel;
    if (!rack.liveName.empty ())
        text += " [" + rack.liveName + "]";
    if (rack.type == typeZund || rack.type == typeMavn)
        text += rack.liveMaster != 0 ? " (Primary)" : " (Secondary)";
    return text;
}

// Appends resetMark once; text already containing it anywhere comes back unchanged.
std::string withResetMark (const std::string& text) { return contains (text, resetMark) ? text : text + resetMark; }

} // namespace orvane::stores
