#pragma once

// Which stored snapshot belongs to which connected rack: the rules of the
// automatic pairing, the rows the match dialog starts from, the pairs read back
// from the dialog and the texts of the unit lists. Pure functions over plain
// rows, so every rule is checked without a window or a rack.

#include "stores/UnitSnap.h"

#include <string>
#include <utility>
#include <vector>

class Outboard;

namespace orvane::stores
{

// One rack of the rack list as the pairing sees it.
struct RackRow
{
    int type = 0; // unit type code: 1 Zund, 2 Drov, 3 Mavn, 4 Tosk, 5 Pilo
    std::string model; // the rack's model text ("Zund", "Drov/R", ...)
    std::string name; // may be empty
    bool primary = false; // Primary unit of a Mavn or Zund
    bool excluded = false; // takes no part in pairing
    // The rack's live model as the scan set it.
    std::string liveModel;
    std::string liveName;
    int liveMaster = 0;
};

// One stored model of the loaded store.
struct StoredRow
{
    int type = 0; // class of the model as a unit type code; 0: no model
    std::string model;
    std::string name;
    int master = 0; // 1 Primary, 0 Secondary, 2 stand-alone
};

RackRow rackRowOf (int type, const std::string& model, const std::string& name, bool primary, bool excluded,
                   const Outboard* liveModel);
StoredRow storedRowOf (const Outboard* storedModel);

struct Pair
{
    int rack = -1; // index in the rack list
    int store = -1; // index in the stored models

    bool operator== (const Pair& o) const { return rack == o.rack && store == o.store; }
};

// The dialog rows can hold this many entries per column.
constexpr int matchRows = 16;

// Same role: the rack is neither a Zund nor a Mavn by model text, or the
// stored role equals the rack's Primary flag (so a stand-alone role, 2, never
// matches a Zund or Mavn rack).
bool sameRole (const RackRow& rack, const StoredRow& stored);

// The binding test: the stored model's class must be the rack's type; the
// Zund and the Mavn then compare model texts by containment and roles by
// Primary/Secondary, the others compare model texts exactly.
bool canPair (const RackRow& rack, const StoredRow& stored);

// True when a single-unit type (Drov, Tosk, Pilo) is ambiguous: two included
// racks and a stored model of it, or one rack and two stored models.
bool needsMatchDialog (const std::vector<RackRow>& racks, const std::vector<StoredRow>& stored);

// Automatic pairing: for each included rack in order, the first stored model
// with the rack's model text and role that passes canPair and is not taken.
std::vector<Pair> automaticPairs (const std::vector<RackRow>& racks, const std::vector<StoredRow>& stored);

// Pre-pairing for the dialog: by exact name first, then an orphan (a stored
// model whose name no included rack of its model and role carries).
std::vector<Pair> prePairs (const std::vector<RackRow>& racks, const std::vector<StoredRow>& stored);

// The dialog's two columns: the pre-paired entries row by row (matched when
// the pair is a Zund or Mavn pair or the names agree and are not empty), then
// the unpaired racks, then the unpaired stored models; at most matchRows
// entries per column, pre-paired ones first.
struct MatchColumns
{
    std::vector<_UnitSnap> units;
    std::vector<_UnitSnap> snaps;
};
MatchColumns matchColumns (const std::vector<RackRow>& racks, const std::vector<StoredRow>& stored);

// The confirmed pairs of the dialog's columns, in rack-list order: a unit
// entry and a snapshot entry with the same row, tied to the rack and the stored
// model by the indexes they carry. Entries that name no included rack or no
// stored model, and second uses of either, are left out.
std::vector<Pair> confirmedPairs (const std::vector<_UnitSnap>& units, const std::vector<_UnitSnap>& snaps,
                                  const std::vector<RackRow>& racks, const std::vector<StoredRow>& stored);

// A row label: model, then "[bracket]" when there is a bracket text.
std::string labelText (const _UnitSnap& entry);

// A unit-list entry: live model text, " [name]" when named, and for the Zund
// and Mavn " (Primary)" or " (Secondary)".
std::string unitListText (const RackRow& rack);

// What a unit list entry gets once its unit's recall run completed.
inline constexpr const char* resetMark = "(Reset)";

// The entry text with the reset mark appended once: unchanged when it
// already carries the mark. The one rule for every unit list.
std::string withResetMark (const std::string& text);

} // namespace orvane::stores
