#pragma once

// The Tosk's part of a recall tick as plain code: which flag each LED and
// switch indicator shows, the legend and look family of each pot, the pot
// values of a model, and one decode-and-compare step. The editor only shows
// what these say.

#include "editors/layout/ToskRules.h"
#include "units/CTosk.h"

#include <array>
#include <juce_core/juce_core.h>

namespace tosk
{
/** The 27 switch flags the editor compares. */
enum class Flag
{
    line,
    mic,
    di,
    dig, // the fourth input (no XML attribute)
    lpf,
    hardKnee,
    link,
    ratioFast,
    autoRelease,
    lfShelf,
    hfShelf,
    hpf,
    expander,
    key,
    rangeFast,
    invert,
    lfHiQ,
    hfHiQ,
    ipToMeter,
    pad,
    v48,
    phase,
    filterToSC,
    dynamics,
    insert,
    eq,
    eqToSC
};
constexpr int flagCount = 27;

/** A flag of a model, as a boolean (any non-zero byte is on). */
bool flagOf (const CTosk& model, Flag flag) noexcept;

/** An LED that shows a flag; `inverted` lights it while the flag is off. */
struct LedFlag
{
    int led;
    Flag flag;
    bool inverted;
};

inline constexpr LedFlag ledFlags[] = {
    { 0, Flag::line, false },      { 1, Flag::mic, false },        { 2, Flag::di, false },
    { 3, Flag::dig, false },       { 4, Flag::lpf, false },        { 5, Flag::hardKnee, false },
    { 6, Flag::link, false },      { 7, Flag::ratioFast, false },  { 8, Flag::autoRelease, false },
    { 9, Flag::lfShelf, false },   { 10, Flag::hfShelf, false },   { 11, Flag::hpf, false },
    { 12, Flag::expander, false }, { 13, Flag::key, false },       { 14, Flag::rangeFast, false },
    { 15, Flag::invert, false },   { 26, Flag::lfHiQ, false },     { 27, Flag::hfHiQ, false },
    { 35, Flag::ipToMeter, true }, { 36, Flag::ipToMeter, false },
};
constexpr int ledFlagCount = (int)(sizeof (ledFlags) / sizeof (ledFlags[0]));

/** The flag a switch indicator shows; indicators 6 and 9 show none. */
struct SwitchFlag
{
    int indicator;
    Flag flag;
};

inline constexpr SwitchFlag switchFlags[] = {
    { 0, Flag::pad },      { 1, Flag::v48 },    { 2, Flag::phase }, { 3, Flag::filterToSC },
    { 4, Flag::dynamics }, { 5, Flag::insert }, { 7, Flag::eq },    { 8, Flag::eqToSC },
};
constexpr int switchFlagCount = (int)(sizeof (switchFlags) / sizeof (switchFlags[0]));

/** The switch faces (displayState of the switch looks). */
constexpr int faceGrey = 0, faceYellow = 3, faceGreyBolt = 6;

/** The legend of a knob index; "UNIT RESET" for -1, "????" for any other
    index outside 0..21. */
const char* legendOf (int knobIndex) noexcept;

/** The colour family of a knob index; outside 0..21 (-1 included) grey. */
Family familyOf (int knobIndex) noexcept;

/** The overlay's knob style of a family: red 3, blue 2, grey 4. */
int overlayStyleOf (Family family) noexcept;

using PotValues = std::array<juce::uint8, potCount>;

/** The 22 pot values of a model, in knob index order. */
PotValues potValues (const CTosk& model) noexcept;

/** A pot matches when stored and live differ by at most 1. */
constexpr bool potMatches (int stored, int live) noexcept { return stored - live >= -1 && stored - live <= 1; }

/** The lowest knob index whose pot does not match, -1 when all 22 do. */
int firstMismatch (const PotValues& stored, const PotValues& live) noexcept;

/** Whether every compared flag of the two models agrees. The processing
    order is not compared. */
bool switchesMatch (const CTosk& stored, const CTosk& live) noexcept;

/** What one tick decided. */
struct TickResult
{
    int firstMismatch = -1;
    bool switchesMatch = true;
};

/** One tick's work on the models: decodes `image` into `live` (blended
    unless `firstReading`), then compares pots and flags. */
TickResult decodeAndCompare (CTosk& live, const CTosk& stored, const RegisterImage& image, bool firstReading);
} // namespace tosk
