#pragma once

// Keeps the cut and solo switches of a Zund and of the Mavn of the same role
// (Primary or Secondary) in step, and restarts the state streams of those
// units when their readers stop counting state reports.
//
// Message thread only. One object serves both roles and remembers, per role,
// the last cut/solo state both units are taken to share and the report counts
// seen at the previous tick.

#include "app/CDevices.h"

#include <array>
#include <cstddef>
#include <vector>

class CZund;
class CMavn;
class PacketReader;
class ReaderSlots;

namespace cutsolo
{
/** The five link values of one unit, each 0..255 (-1: nothing known yet):
    cut and solo bytes of channels 1-8 and 9-16 (first channel of the group in
    bit 7) and the cut/solo enable switch. */
struct LinkValues
{
    int cuts1_8 = -1;
    int cuts9_16 = -1;
    int solo1_8 = -1;
    int solo9_16 = -1;
    int cutsolo = -1;

    bool operator== (const LinkValues& o) const
    {
        return cuts1_8 == o.cuts1_8 && cuts9_16 == o.cuts9_16 && solo1_8 == o.solo1_8 && solo9_16 == o.solo9_16
            && cutsolo == o.cutsolo;
    }
    bool operator!= (const LinkValues& o) const { return !(*this == o); }
};

LinkValues linkValuesOf (const CZund& zund);
LinkValues linkValuesOf (const CMavn& mavn);

/** Sets cut, solo and the enable switch of the model from link values; the
    Zund's cue flags, other switches and pots are left as they are. */
void applyLinkValues (CZund& zund, const LinkValues& values);
void applyLinkValues (CMavn& mavn, const LinkValues& values);

/** The units of one role as the link sees them at one tick. A null Mavn
    reader or model means the role is not served. */
struct RoleUnits
{
    PacketReader* zundReader = nullptr;
    CZund* zund = nullptr;
    PacketReader* mavnReader = nullptr;
    CMavn* mavn = nullptr;
};

enum class Outcome
{
    notServed, // no Mavn of the role
    mavnAlone, // Mavn without a Zund: stream watched, nothing linked
    agreed, // both units agree with the link state
    zundWon, // the Zund's cut/solo state went to the Mavn
    mavnWon, // the Mavn's cut/solo state went to the Zund
};

class Link
{
public:
    static constexpr int primaryRole = 0;
    static constexpr int secondaryRole = 1;

    /** One tick for one role. While `holdSettings` is set (the hold after a
        scan) the settings packets the link would send are dropped; the link
        state and the models keep their new values. */
    Outcome serve (int role, const RoleUnits& units, bool holdSettings);

    /** One tick for both roles, Primary first, over the pair readers and the
        rack list: a role is served when its Mavn reader exists and the rack
        shown in that reader's button slot (the last entry with it) has a
        Mavn live model, and, when the role has a Zund reader, the Zund's rack
        a Zund live model. A Zund without its Mavn is not served. */
    void serveRoles (const ReaderSlots& readers, const std::vector<CDevices>& rackList, bool holdSettings);

    /** New pair readers start counting from 0: forget the counts seen on the
        readers they replace, so that no tick takes a count change between
        two readers for a new state report and decodes an empty buffer. The
        link state itself is kept. */
    void readersReplaced ();

    /** The link state of a role (for the owner's and the tests' eyes). */
    const LinkValues& state (int role) const { return roles[(std::size_t)role].state; }

private:
    struct RoleState
    {
        LinkValues state;
        int zundCount = 0; // Zund reader's count at the previous tick
        int mavnCount = 0; // Mavn reader's count, linked path
        int mavnAloneCount = 0; // Mavn reader's count, Mavn-alone path
    };

    std::array<RoleState, 2> roles;
};

/** Reads the reader's count; when it moved since `remembered`, remembers it
    and decodes the reader's state into `model`. When it did not move and the
    reader has sent every packet queued on it, queues the unit's stream restart
    (a reader that still has packets waiting gets none, so a silent unit's
    queue cannot grow without end). Returns true when it decoded. */
bool watchZundStream (PacketReader& reader, int& remembered, CZund& model);
bool watchMavnStream (PacketReader& reader, int& remembered, CMavn& model);
} // namespace cutsolo
