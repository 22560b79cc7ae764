/*
 * Orders the scanned racks into button order and tests for same-named duplicates. orderRackList
 * copies primary Zunds, other Zunds, primary Mavns and other Mavns in scan order, then Pilo, Tosk
 * and Drov/R entries by repeated best-name picks through namePriorty. Entries of any other model
 * are left out. Both duplicate tests use the first other entry with the same type and name,
 * skipping the rack's own path.
 */
#include "app/RackOrder.h"

namespace racklist
{
namespace
{
juce::String digitsOf (const juce::String& text) { return text.retainCharacters ("0123456789"); }

juce::int64 characterSum (const juce::String& text)
{
    juce::int64 sum = 0;
    for (auto p = text.getCharPointer (); !p.isEmpty (); ++p)
        sum += (juce::int64)*p;
    return sum;
}

// First entry of `list` (other than the rack itself) of the rack's type whose
// name equals the rack's; nullptr when there is none.
const CDevices* firstSameName (const CDevices& rack, const std::vector<CDevices>& list)
{
    for (const auto& other : list)
    {
        if (other.hidPath == rack.hidPath)
            continue;
        if (other.type == rack.type && other.name == rack.name)
            return &other;
    }
    return nullptr;
}
} // namespace

// True when candidate should replace best. An empty best always yields; a name with digits beats
// one without; two digit runs compare as numbers with ties going to candidate ("Tosk 2" beats
// "Tosk 10", as 2 <= 10); digitless names compare by first character, then by the sum of their
// character codes.
bool namePriorty (juce::String candidate, juce::String best)
{
    if (best.isEmpty ())
        return true;
    if (candidate.isEmpty ())
        return false;

    const auto dc = digitsOf (candidate);
    const auto db = digitsOf (best);

    if (dc.isNotEmpty () && db.isEmpty ())
        return true;
    if (dc.isEmpty () && db.isNotEmpty ())
        return false;
    if (dc.isNotEmpty () && db.isNotEmpty ())
        return dc.getLargeIntValue () <= db.getLargeIntValue ();

    if (candidate[0] != best[0])
        return candidate[0] < best[0];
    return characterSum (candidate) < characterSum (best);
}

// The match found carries the rack's own name, so this is true when that name is non-empty, and
// DupRackBlankName covers the empty case.
bool DupRackAndName (const CDevices& rack, const std::vector<CDevices>& list)
{
    const auto* other = firstSameName (rack, list);
    return other != nullptr && !other->name.empty ();
}

bool DupRackBlankName (const CDevices& rack, const std::vector<CDevices>& list)
{
    const auto* other = firstSameName (rack, list);
    return other != nullptr && other->name.empty ();
}

std::vector<CDevices> orderRackList (std::vector<CDevices>& scanList)
{
    std::vector<CDevices> rackList;
    std::vector<bool> taken (scanList.size (), false);

    auto take = [&] (size_t i)
    {
        // The slot is the entry's place in the result, and it is written into the scan list as
        // well as the copy.
        scanList[i].buttonSlot = (int)rackList.size ();
        taken[i] = true;
        rackList.push_back (scanList[i]);
    };

    auto takeRole = [&] (const char* model, bool primary)
    {
        for (size_t i = 0; i < scanList.size (); ++i)
            if (!taken[i] && scanList[i].model == model && scanList[i].primary == primary)
                take (i);
    };

    auto takeByName = [&] (const char* model)
    {
        // Each round takes at most one entry, so scanList.size() rounds place every entry of the
        // model. With <= in namePriorty, the later of two equal numbers wins.
        for (size_t round = 0; round < scanList.size (); ++round)
        {
            int best = -1;
            juce::String bestName;
            for (size_t i = 0; i < scanList.size (); ++i)
            {
                if (taken[i] || scanList[i].model != model)
                    continue;
                const auto name = juce::String::fromUTF8 (scanList[i].name.c_str ());
                if (namePriorty (name, bestName))
                {
                    best = (int)i;
                    bestName = name;
                }
            }
            if (best >= 0)
                take ((size_t)best);
        }
    };

    takeRole ("Zund", true);
    takeRole ("Zund", false);
    takeRole ("Mavn", true);
    takeRole ("Mavn", false);
    takeByName ("Pilo");
    takeByName ("Tosk");
    takeByName ("Drov/R");
    return rackList;
}
} // namespace racklist
