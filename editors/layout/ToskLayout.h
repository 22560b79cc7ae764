/*
 * Holds the Tosk's fixed tables of pots, switch indicators and LEDs, each entry carrying one
 * corner for the large layout and one for the small. A Layout picks the corner by its large flag
 * and makes a square Box from it using the side that layout gives that kind of control. onPanel
 * moves any such box into the panel picture's coordinates through the frame's panelX and panelTop.
 * The table index is the control's index everywhere: the rules header builds its pot rows from the
 * same pots table by the same k.
 */
#pragma once

// Where everything of the Tosk editor sits, in both layouts, as plain data:
// the editor places its pots, switch indicators and LEDs from these numbers
// and the art generator prints the front-panel pictures from the very same
// ones, so every scale, bezel and lamp hole lies under its control.
//
// Positions are top-left corners in the editor's coordinates. The panel
// picture is painted with its left edge at panelX and its bottom panelMargin
// above the editor's bottom, so its top lies at height - panelMargin -
// panelHeight (537 small, 806 large).

#include "editors/layout/FrameLayout.h"
#include "editors/layout/Pots.h"

namespace tosk
{
using editorlayout::Box;
using editorlayout::Point;

// Sizes the pots table; ToskRules builds exactly this many PotRows with rowsOf<potCount>, one per
// index 0..21.
constexpr int potCount = 22;
// The switches table holds switchCount + 1 rows, the extra last row being the bolt indicator at
// boltIndex.
constexpr int switchCount = 10;
// Valid LED indices run 0..43, in the order of the leds table.
constexpr int ledCount = 44;

/** Pot colour families. */
enum class Family
{
    // colourOf in ToskRules maps red to potstyle::red and blue to potstyle::blue; every other
    // family, that is grey, becomes potstyle::grey.
    red,
    blue,
    grey
};

/** The lit colours of the LEDs (their displayState). */
constexpr int ledRed = 1, ledBlue = 2, ledGreen = 3, ledYellow = 4;

// One entry serves both layouts, so a pot's large and small corners cannot drift apart in order.
struct Pot
{
    const char* componentName;
    // Not unique: "THRESHOLD" and "RELEASE" each appear twice, so only the index tells those pots
    // apart.
    const char* legend;
    Family family;
    // Top-left corners; potAt returns large when the layout's large flag is set, else small.
    Point large, small;
};

// clang-format off
inline constexpr Pot pots[potCount] = {
    { "Pot1IPGain",   "I/P GAIN",     Family::red,  { 444, 871 },  { 296, 581 } },
    { "Pot2HPF",      "HI PASS",      Family::blue, { 563, 871 },  { 376, 581 } },
    { "Pot3LPF",      "LOW PASS",     Family::blue, { 609, 814 },  { 406, 543 } },
    { "Pot4GAMKUP",   "GAIN MAKE-UP", Family::red,  { 701, 814 },  { 467, 543 } },
    { "Pot5THRES1",   "THRESHOLD",    Family::red,  { 793, 814 },  { 529, 543 } },
    { "Pot6RATIO",    "RATIO",        Family::blue, { 885, 814 },  { 590, 543 } },
    { "Pot7REL1",     "RELEASE",      Family::grey, { 977, 814 },  { 652, 543 } },
    { "Pot8HYST",     "HYSTERESIS",   Family::grey, { 655, 871 },  { 437, 581 } },
    { "Pot9THRES2",   "THRESHOLD",    Family::red,  { 746, 871 },  { 498, 581 } },
    { "Pot10RANGE",   "RANGE",        Family::blue, { 839, 871 },  { 560, 581 } },
    { "Pot11REL2",    "RELEASE",      Family::grey, { 930, 871 },  { 621, 581 } },
    { "Pot12LF",      "LF",           Family::blue, { 1202, 871 }, { 801, 581 } },
    { "Pot13LFGAIN",  "LF GAIN",      Family::red,  { 1248, 814 }, { 832, 543 } },
    { "Pot14LMF",     "LMF",          Family::blue, { 1293, 871 }, { 862, 581 } },
    { "Pot15LMFGAIN", "LO MID GAIN",  Family::red,  { 1339, 814 }, { 893, 543 } },
    { "Pot16LMFQ",    "LO MID Q",     Family::grey, { 1385, 871 }, { 924, 581 } },
    { "Pot17HMF",     "HMF HZ",       Family::blue, { 1477, 871 }, { 985, 581 } },
    { "Pot18HMFGAIN", "HI MID GAIN",  Family::red,  { 1524, 814 }, { 1016, 543 } },
    { "Pot19HMFQ",    "HI MID Q",     Family::grey, { 1432, 814 }, { 955, 543 } },
    { "Pot20HF",      "HF HZ",        Family::blue, { 1571, 871 }, { 1046, 581 } },
    { "Pot21HFGAIN",  "HF GAIN",      Family::red,  { 1616, 814 }, { 1077, 543 } },
    { "Pot22OPGAIN",  "O/P GAIN",     Family::red,  { 1738, 871 }, { 1159, 581 } },
};

/** Switch indicators, then the bolt indicator (index switchCount). The
    panel's own names of the switches go on the art. */
struct Switch
{
    // Printed on the panel art only; the last row, index 10, is the bolt indicator and reads
    // "METER".
    const char* panelLegend;
    Point large, small;
};

// Eleven rows, so switchBox(boltIndex) stays inside the array.
inline constexpr Switch switches[switchCount + 1] = {
    { "-20dB",  { 399, 818 },  { 266, 545 } },
    { "48V",    { 399, 894 },  { 266, 596 } },
    { "PHASE",  { 528, 818 },  { 352, 545 } },
    { "SC",     { 528, 894 },  { 352, 596 } },
    { "DYN",    { 1062, 822 }, { 708, 549 } },
    { "INS",    { 1113, 822 }, { 742, 549 } },
    { "ROUTE",  { 1113, 890 }, { 742, 592 } },
    { "EQ",     { 1164, 822 }, { 776, 549 } },
    { "EQ SC",  { 1164, 890 }, { 776, 592 } },
    { "DIG",    { 1711, 818 }, { 1141, 545 } },
    { "METER",  { 1779, 818 }, { 1186, 545 } },
};
// Equals 10, the last row of switches.
constexpr int boltIndex = switchCount;

struct Led
{
    const char* componentName;
    // One of ledRed, ledBlue, ledGreen or ledYellow, used as the LED's displayState when lit.
    int colour;
    Point large, small;
};

inline constexpr Led leds[ledCount] = {
    { "LedLine",          ledGreen,  { 452, 832 },  { 301, 553 } },
    { "LedMic",           ledRed,    { 470, 832 },  { 313, 553 } },
    { "LedDI",            ledYellow, { 488, 832 },  { 325, 553 } },
    { "LedDig",           ledBlue,   { 506, 832 },  { 337, 553 } },
    { "LedLPFIn",         ledRed,    { 596, 832 },  { 397, 553 } },
    { "LedHardKnee",      ledYellow, { 689, 832 },  { 459, 553 } },
    { "LedLink",          ledYellow, { 781, 832 },  { 520, 553 } },
    { "LedRatioFast",     ledYellow, { 873, 832 },  { 581, 553 } },
    { "LedAutoRelease",   ledYellow, { 965, 832 },  { 642, 553 } },
    { "LedLFShelf",       ledYellow, { 1234, 832 }, { 823, 553 } },
    { "LedHFShelf",       ledYellow, { 1602, 832 }, { 1068, 553 } },
    { "LedHPFIn",         ledRed,    { 643, 922 },  { 429, 614 } },
    { "LedExpander",      ledYellow, { 735, 922 },  { 490, 614 } },
    { "LedKey",           ledYellow, { 827, 922 },  { 551, 614 } },
    { "LedRangeFast",     ledYellow, { 919, 922 },  { 612, 614 } },
    { "LedInvert",        ledYellow, { 1011, 922 }, { 673, 614 } },
    { "LedGainReduct0",   ledYellow, { 1029, 922 }, { 685, 614 } },
    { "LedGainReduct5",   ledYellow, { 1045, 922 }, { 696, 614 } },
    { "LedGainReduct10",  ledYellow, { 1061, 922 }, { 707, 614 } },
    { "LedGainReduct25",  ledYellow, { 1078, 922 }, { 718, 614 } },
    { "LedGainReduct40",  ledYellow, { 1094, 922 }, { 729, 614 } },
    { "LedCompression0",  ledRed,    { 1029, 896 }, { 685, 597 } },
    { "LedCompression5",  ledRed,    { 1045, 896 }, { 696, 597 } },
    { "LedCompression10", ledRed,    { 1061, 896 }, { 707, 597 } },
    { "LedCompression25", ledRed,    { 1078, 896 }, { 718, 597 } },
    { "LedCompression40", ledRed,    { 1094, 896 }, { 729, 597 } },
    { "LedLFHiQ",         ledYellow, { 1281, 922 }, { 856, 614 } },
    { "LedHFHiQ",         ledYellow, { 1650, 922 }, { 1100, 614 } },
    { "LedWCLK",          ledGreen,  { 1758, 824 }, { 1172, 548 } },
    { "LedAES",           ledGreen,  { 1758, 847 }, { 1172, 563 } },
    { "LedDig441",        ledYellow, { 1693, 861 }, { 1128, 573 } },
    { "LedDig48",         ledYellow, { 1710, 861 }, { 1139, 573 } },
    { "LedDig96",         ledYellow, { 1725, 861 }, { 1150, 573 } },
    { "LedDig192",        ledYellow, { 1742, 861 }, { 1161, 573 } },
    { "LedDigdso",        ledYellow, { 1758, 861 }, { 1172, 573 } },
    { "LedIP2Meter",      ledGreen,  { 1706, 905 }, { 1136, 601 } },
    { "LedOP2Meter",      ledRed,    { 1722, 905 }, { 1147, 601 } },
    { "LedMeterNeg30",    ledGreen,  { 1722, 944 }, { 1148, 627 } },
    { "LedMeterNeg10",    ledGreen,  { 1739, 944 }, { 1159, 627 } },
    { "LedMeter0",        ledYellow, { 1755, 944 }, { 1170, 627 } },
    { "LedMeter5",        ledYellow, { 1772, 944 }, { 1181, 627 } },
    { "LedMeter14",       ledYellow, { 1789, 944 }, { 1192, 627 } },
    { "LedMeter18",       ledRed,    { 1806, 944 }, { 1203, 627 } },
    { "LedMeter24",       ledRed,    { 1823, 944 }, { 1214, 627 } },
};
// clang-format on

/** One layout's sizes and the fixed places of the editor's other children. */
struct Layout
{
    // panelTop and onPanel read height, panelMargin and panelX from this frame; the two constants
    // bind it to frameLarge and frameSmall.
    const editorlayout::FrameLayout& frame;
    int panelWidth, panelHeight;
    // Every box is square with one of these sides: pots 88 or 58, switches 50 or 33, LEDs 20 or
    // 14.
    int potSide, switchSide, ledSide;
    // With legendBase this gives a top of 894 - 163 = 731 in the large layout and 596 - 109 = 487
    // in the small.
    Box legend; // y counted from (legendBase - panelHeight)
    int legendBase;
    float legendFont;
    Box bigKnob;
    // Chooses the large or small corner in every lookup, so it must agree with frame; both
    // constants set the two together.
    bool large;

    // onPanel subtracts this from a box's y, so a taller picture moves every control's panel y
    // down by the same amount.
    constexpr int panelTop () const { return frame.height - frame.panelMargin - panelHeight; }

    // No range check: k must lie in 0..potCount-1, and i in switchAt and ledAt within their own
    // tables.
    constexpr Point potAt (int k) const { return large ? pots[k].large : pots[k].small; }
    constexpr Point switchAt (int i) const { return large ? switches[i].large : switches[i].small; }
    constexpr Point ledAt (int i) const { return large ? leds[i].large : leds[i].small; }

    // Pot 0 gives { 444, 871, 88, 88 } in the large layout and { 296, 581, 58, 58 } in the small.
    constexpr Box potBox (int k) const { return { potAt (k).x, potAt (k).y, potSide, potSide }; }
    // The bolt, boltIndex 10, gives { 1779, 818, 50, 50 } in the large layout.
    constexpr Box switchBox (int i) const { return { switchAt (i).x, switchAt (i).y, switchSide, switchSide }; }
    // LedLine, index 0, gives { 301, 553, 14, 14 } in the small layout.
    constexpr Box ledBox (int i) const { return { ledAt (i).x, ledAt (i).y, ledSide, ledSide }; }

    /** A box of the editor in the panel picture's own coordinates. */
    constexpr Box onPanel (const Box& b) const { return { b.x - frame.panelX, b.y - panelTop (), b.w, b.h }; }
};

// Positional aggregate initialisation: the values follow Layout's field order, so reordering those
// fields would silently mismatch these numbers.
inline constexpr Layout largeLayout { editorlayout::frameLarge, 1776, 163, 88, 50, 20, { 895, 0, 360, 60 }, 894, 48.0f,
                                      { 663, -90, 810, 810 },   true };

// Same field order as largeLayout, with large false so every lookup reads the small corners.
inline constexpr Layout smallLayout { editorlayout::frameSmall, 1184, 109, 58, 33, 14, { 592, 0, 240, 40 }, 596, 36.0f,
                                      { 452, -60, 540, 540 },   false };

/** The panel picture names. */
inline constexpr const char* panelSmallName = "toskPanel1184";
// The digits in each name equal the panelWidth of its layout: 1184 small, 1776 large.
inline constexpr const char* panelLargeName = "toskPanel1776";
} // namespace tosk
