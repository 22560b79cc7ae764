#pragma once

// The Drov's eight pots as its panel shows them, by pot index (the order of
// the model's fields): the component name, the legend, which look draws it
// (its control in the Drov look family, controls/KnobTables.h) and how the
// accelerated big knob turns it. How each is compared is the recall rules'
// (editors/recall/DrovRun.h).

#include "controls/KnobTables.h"
#include "editors/layout/DrovLayout.h"
#include "editors/layout/Pots.h"

namespace drov
{
using editorlayout::PotRow;
using orvane::knobs::DrovControl;

/** The look key of a Drov pot: its control. */
constexpr int lookOf (DrovControl control) { return (int)control; }
constexpr DrovControl controlOf (const PotRow& pot) { return (DrovControl)pot.look; }

// clang-format off
inline constexpr PotRow potRows[potCount] = {
    // component name       legend                look                                        overlay            sweep                  slider
    { "LimiterLevel",      "LIMIT LEVEL dBu",    lookOf (DrovControl::limitLevel),        potstyle::pointer, { 0, 16, 50, 310 },    { 22, 236 } },
    { "LimitRecovery",     "LIMIT RECOVERY",     lookOf (DrovControl::limitRecovery),     potstyle::pointer, { 0, 3, 135, 225 },    { 0, 255 } },
    { "FastAttackTime",    "ATTACK TIME",        lookOf (DrovControl::fastAttack),        potstyle::grey,    editorlayout::roundPotSweep, { 0, 255 } },
    { "CompressRatio",     "COMPRESS RATIO",     lookOf (DrovControl::compressRatio),     potstyle::pointer, { 0, 4, 105, 255 },    { 22, 236 } },
    { "CompressThreshold", "COMPRESS THRESHOLD", lookOf (DrovControl::compressThreshold), potstyle::pointer, { 0, 15, 50, 295 },    { 22, 236 } },
    { "GainMakeup",        "GAIN MAKEUP",        lookOf (DrovControl::gainMakeup),        potstyle::pointer, { 0, 10, 20, 340 },    { 22, 236 } },
    { "CompressRecovery",  "COMPRESS RECOVERY",  lookOf (DrovControl::compressRecovery),  potstyle::pointer, { 0, 3, 135, 225 },    { 22, 236 } },
    { "Meter",             "POT METER",          lookOf (DrovControl::potMeter),          potstyle::grey,    { 0, 2, 143, 217 },    { 0, 255 } },
};
// clang-format on

/** The Drov's panel: pots of their own looks and sweeps, shown exactly. */
inline constexpr editorlayout::PotPanelRules potPanel {
    potRows, // pots
    potCount,
    nullptr, // make order
    "giantLegend", // legend name
    editorlayout::unitResetText, // first legend
    "BigKnob", // big knob name
    { 31, 230 }, // big knob's slider range
    potstyle::pointer, // first knob style
    nullptr, // sweep
    false, // big knob size by width
    false, // idle shows live
    0, // pot slack
    true, // matched pots follow
    0, // big knob slack
};
} // namespace drov
