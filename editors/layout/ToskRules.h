#pragma once

// The Tosk's 22 pots as its panel shows them, by knob index: every pot is a
// round pot whose family gives its colour (its looks and the overlay's
// sprite set).

#include "editors/layout/Pots.h"
#include "editors/layout/ToskLayout.h"

namespace tosk
{
/** A family's colour. */
constexpr int colourOf (Family family)
{
    return family == Family::red ? potstyle::red : family == Family::blue ? potstyle::blue : potstyle::grey;
}

inline constexpr auto potRows = editorlayout::rowsOf<potCount> (
    [] (int k) { return editorlayout::roundPot (pots[k].componentName, pots[k].legend, colourOf (pots[k].family)); });

/** The Tosk's panel: round pots; the big knob's size follows the width. */
inline constexpr editorlayout::PotPanelRules potPanel {
    potRows.data (), // pots
    potCount,
    nullptr, // make order
    "BigKnobLegendTosk", // legend name
    "Tosk Legend", // first legend
    "BigKnobTosk", // big knob name
    editorlayout::roundPotRange, // big knob's slider range
    potstyle::red, // first knob style
    &editorlayout::roundPotSweep, // sweep
    true, // big knob size by width
    false, // idle shows live
    1, // pot slack
    false, // matched pots follow
    1, // big knob slack
};
} // namespace tosk
