#pragma once

// What a pot panel is built from, as data: the overlay's sprite sets, how
// the overlay turns the big knob, the framework slider's own range, one row
// per pot (its names, its look, its sprite set and sweep), and the rules of
// one unit's panel. Every editor with a big knob is built from its unit's
// PotPanelRules; the art generator prints the scales from the same rows.

#include <array>

/** The overlay's sprite sets (its knobStyle). A round pot's colour is also
    the key of its looks. */
namespace potstyle
{
constexpr int pointer = 1; // the Drov's grey pointer knob
constexpr int blue = 2;
constexpr int red = 3;
constexpr int grey = 4;
} // namespace potstyle

namespace editorlayout
{
/** How the overlay turns a pot: values rangeMin..rangeMax onto angleMin..
    angleMax degrees, clockwise from 6 o'clock. */
struct Sweep
{
    int rangeMin, rangeMax;
    int angleMin, angleMax;
};

/** Every round pot's sweep: symmetric about the top. */
inline constexpr Sweep roundPotSweep { 23, 238, 20, 340 };

/** The framework slider's own range (drawn by nothing; the looks draw the
    stored and live values). */
struct SliderRange
{
    int min, max;
};

inline constexpr SliderRange roundPotRange { 23, 238 };

/** The most pots a panel has (the Zund's 39). */
constexpr int maxPotCount = 39;

/** One pot of a panel. */
struct PotRow
{
    const char* componentName = "";
    const char* legend = ""; // the legend while the big knob shows this pot
    int look = potstyle::grey; // the key of its looks in the editor's look set
    int knobStyle = potstyle::grey; // the overlay's sprite set while it is on the big knob
    Sweep sweep = roundPotSweep;
    SliderRange slider = roundPotRange;
};

/** A round pot: its colour is its look and its sprite set. */
constexpr PotRow roundPot (const char* componentName, const char* legend, int colour)
{
    return { componentName, legend, colour, colour, roundPotSweep, roundPotRange };
}

/** A table of rows from a function of the pot index. */
template <int N, typename RowOf> constexpr std::array<PotRow, N> rowsOf (RowOf rowOf)
{
    std::array<PotRow, N> rows {};
    for (int k = 0; k < N; ++k)
        rows[(std::size_t)k] = rowOf (k);
    return rows;
}

/** What one unit's pot panel is built from. */
struct PotPanelRules
{
    const PotRow* pots;
    int potCount;
    const int* makeOrder; // the order the pot knobs are made in (their z order); null: index order
    const char* legendName; // the legend label's component name
    const char* firstLegend; // its text until a run writes one
    const char* bigKnobName;
    SliderRange bigKnobRange;
    int firstKnobStyle; // the overlay's sprite set until a pot comes on the big knob
    // Every pot's sweep, set on the overlay once; null: each pot's own, set
    // as it comes on the big knob.
    const Sweep* sweep;
    bool bigKnobSizeByWidth; // the big knob's look size follows the editor's width, not the layout in use
    bool idleShowsLive; // outside a run a pot's pointer shows its live value, not its stored one
    int potSlack; // a shown pot follows its live value only when it moved by more than this
    bool matchedPotsFollow; // a matching (hidden) pot still takes each tick's values
    int bigKnobSlack; // the same for the big knob
};

/** The legend's own texts: every pot matches, only switches differ, and an
    index that names no pot. */
inline constexpr const char* unitResetText = "UNIT RESET";
inline constexpr const char* switchesChangedText = "SWITCHES CHANGED";
inline constexpr const char* noPotText = "????";

/** From this width on the big knob of a panel sized by width takes its
    large look. */
constexpr int largeBigKnobFromWidth = 1335;
} // namespace editorlayout
