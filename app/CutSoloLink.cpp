/*
 * Keeps the cut/solo state of each role's Zund and Mavn models in step, one tick at a time.
 * serveRoles finds each role's pair readers and live models, and serve then watches both state
 * streams, decoding any new report into its model. After that, serve compares each model's link
 * values with the role's remembered state. A Zund change is checked first; otherwise a Mavn change
 * is checked. The changed side's values are copied into the other model and written into that
 * unit's reader packet. The per-role counts and state live in Link::roles and persist between
 * ticks.
 */
#include "app/CutSoloLink.h"

#include "app/ReaderSlots.h"
#include "link/PacketReader.h"
#include "link/Protocol.h"
#include "units/CMavn.h"
#include "units/CZund.h"

namespace cutsolo
{
namespace
{
// The live model of the rack shown in the reader's button slot (the last
// entry with that slot), when it is of type T.
template <typename T> T* linkedModel (const std::vector<CDevices>& rackList, const PacketReader* reader)
{
    if (reader == nullptr)
        return nullptr;
    const CDevices* entry = nullptr;
    // The loop does not stop at the first match, so the last entry with the slot wins;
    // dynamic_cast gives null when that rack's model is not a T.
    for (const auto& d : rackList)
        if (d.buttonSlot == reader->deviceIndex)
            entry = &d;
    return entry != nullptr ? dynamic_cast<T*> (entry->unit.get ()) : nullptr;
}

// Bit of channel `index` (0..15) in its group's byte: first channel in bit 7.
int bitOf (int index) { return 7 - (index % 8); }

// Channel 1 (i=0) with Cut set gives 0x80 in cuts1_8, and channel 10 (i=9) gives bit 6, 0x40, in
// cuts9_16. channels must hold at least 16 entries.
template <typename Channels>
void collect (const Channels& channels, int& cuts1_8, int& cuts9_16, int& solo1_8, int& solo9_16)
{
    // Starting from 0 replaces the -1 "unknown" values, and any nonzero Cut or Solo counts as set.
    cuts1_8 = cuts9_16 = solo1_8 = solo9_16 = 0;
    for (int i = 0; i < 16; ++i)
    {
        const auto& ch = channels[(size_t)i];
        auto& cut = i < 8 ? cuts1_8 : cuts9_16;
        auto& solo = i < 8 ? solo1_8 : solo9_16;
        if (ch.Cut != 0)
            cut |= 1 << bitOf (i);
        if (ch.Solo != 0)
            solo |= 1 << bitOf (i);
    }
}

// This is the inverse of collect: each channel's Cut and Solo become exactly 0 or 1, taken from
// the bit that collect would set.
template <typename Channels> void spread (Channels& channels, const LinkValues& v)
{
    for (int i = 0; i < 16; ++i)
    {
        auto& ch = channels[(size_t)i];
        const int cut = i < 8 ? v.cuts1_8 : v.cuts9_16;
        const int solo = i < 8 ? v.solo1_8 : v.solo9_16;
        ch.Cut = (juce::uint8) ((cut >> bitOf (i)) & 1);
        ch.Solo = (juce::uint8) ((solo >> bitOf (i)) & 1);
    }
}

template <typename Model, typename Restart>
bool watchStream (PacketReader& reader, int& remembered, Model& model, Restart restart)
{
    // A changed count, not a nonzero one, marks a new report, so the remembered value must come
    // from the same reader.
    const auto state = reader.takeState ();
    if (state.count != remembered)
    {
        remembered = state.count;
        model.fromXilinx (state.image);
        return true;
    }
    // An unmoved count restarts the stream only when the queue is empty, so one restart at most is
    // pending at a time.
    if (reader.getQueueLength () == 0)
        restart (reader);
    return false;
}
} // namespace

LinkValues linkValuesOf (const CZund& zund)
{
    LinkValues v;
    collect (zund.channels, v.cuts1_8, v.cuts9_16, v.solo1_8, v.solo9_16);
    v.cutsolo = zund.SwCutSolo_On;
    return v;
}

LinkValues linkValuesOf (const CMavn& mavn)
{
    LinkValues v;
    v.cuts1_8 = mavn.CutFlags1_8 ();
    v.cuts9_16 = mavn.CutFlags9_16 ();
    v.solo1_8 = mavn.SoloFlags1_8 ();
    v.solo9_16 = mavn.SoloFlags9_16 ();
    v.cutsolo = mavn.CutSoloIn;
    return v;
}

void applyLinkValues (CZund& zund, const LinkValues& values)
{
    zund.SwCutSolo_On = (juce::uint8)values.cutsolo;
    spread (zund.channels, values);
}

void applyLinkValues (CMavn& mavn, const LinkValues& values)
{
    mavn.CutSoloIn = (juce::uint8)values.cutsolo;
    spread (mavn.channels, values);
}

bool watchZundStream (PacketReader& reader, int& remembered, CZund& model)
{
    // The Zund queues its stream start before the session and state request; the Mavn lambda below
    // puts it last.
    return watchStream (reader, remembered, model,
                        [] (PacketReader& r)
                        {
                            protocol::queueStreamStart (r);
                            protocol::queueSession (r, true);
                            protocol::queueStateRequest (r);
                        });
}

bool watchMavnStream (PacketReader& reader, int& remembered, CMavn& model)
{
    return watchStream (reader, remembered, model,
                        [] (PacketReader& r)
                        {
                            protocol::queueSession (r, true);
                            protocol::queueStateRequest (r);
                            protocol::queueStreamStart (r);
                        });
}

void Link::readersReplaced ()
{
    // Both roles and all three counts are zeroed, while state is untouched, so a changed unit is
    // still detected after the swap.
    for (auto& rs : roles)
        rs.zundCount = rs.mavnCount = rs.mavnAloneCount = 0;
}

Outcome Link::serve (int role, const RoleUnits& units, bool holdSettings)
{
    // A role outside 0..1, or a missing Mavn reader or model, is not served and touches nothing.
    if (role < 0 || role > 1 || units.mavnReader == nullptr || units.mavn == nullptr)
        return Outcome::notServed;

    auto& rs = roles[(size_t)role];
    auto& mavnReader = *units.mavnReader;
    auto& mavn = *units.mavn;

    if (units.zundReader == nullptr || units.zund == nullptr)
    {
        // The Mavn-alone path keeps its own count, so moving between paths never compares counts
        // kept for the other path.
        watchMavnStream (mavnReader, rs.mavnAloneCount, mavn);
        return Outcome::mavnAlone;
    }

    auto& zundReader = *units.zundReader;
    auto& zund = *units.zund;
    // Both streams are read before comparing, so each model holds its latest decoded report.
    watchZundStream (zundReader, rs.zundCount, zund);
    watchMavnStream (mavnReader, rs.mavnCount, mavn);

    const auto zundValues = linkValuesOf (zund);
    // state starts at all -1, and link values are never -1, so the first linked tick always takes
    // the Zund's values.
    if (zundValues != rs.state)
    {
        // The Zund wins, also when both changed since the last agreement.
        rs.state = zundValues;
        applyLinkValues (mavn, zundValues);
        // The Mavn's cut/solo bits go into its reader's packet, and the packet is handed for
        // sending with the Mavn settings length unless held.
        mavn.setXilinxCutSolo (mavnReader.writePacket);
        if (!holdSettings)
            mavnReader.setWritePacket (protocol::settingsLength (protocol::unitMavn), mavnReader.writePacket);
        return Outcome::zundWon;
    }

    const auto mavnValues = linkValuesOf (mavn);
    // The Mavn is only compared when the Zund still matches the state, so a Mavn change made
    // during the same tick is overwritten.
    if (mavnValues == rs.state)
        return Outcome::agreed;

    rs.state = mavnValues;
    applyLinkValues (zund, mavnValues);
    zund.setXilinx (zundReader.writePacket);
    if (!holdSettings)
        zundReader.setWritePacket (protocol::settingsLength (protocol::unitZund), zundReader.writePacket);
    return Outcome::mavnWon;
}
void Link::serveRoles (const ReaderSlots& readers, const std::vector<CDevices>& rackList, bool holdSettings)
{
    using units::UnitType;
    // The Primary role is served before the Secondary one.
    for (int role : { primaryRole, secondaryRole })
    {
        const bool primary = role == primaryRole;
        RoleUnits served;
        served.mavnReader = readers.pair (UnitType::mavn, primary);
        if (served.mavnReader == nullptr)
            continue; // a Zund without its Mavn is not served here
        served.mavn = linkedModel<CMavn> (rackList, served.mavnReader);
        if (served.mavn == nullptr)
            continue;

        served.zundReader = readers.pair (UnitType::zund, primary);
        // With no Zund reader, served.zund stays null and serve takes the Mavn-alone path. A Zund
        // reader whose rack lacks a Zund model skips the role for this tick, and neither stream is
        // watched.
        if (served.zundReader != nullptr)
        {
            served.zund = linkedModel<CZund> (rackList, served.zundReader);
            if (served.zund == nullptr)
                continue;
        }
        serve (role, served, holdSettings);
    }
}
} // namespace cutsolo
