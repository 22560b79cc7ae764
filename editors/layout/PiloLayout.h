#pragma once

// Where everything of the Pilo editor sits, in both layouts, as plain data:
// the editor places its controls from these numbers and the art generator
// draws the front-panel pictures from the very same ones.
//
// Panel controls carry a "base" instead of a y: a control's y in the editor
// is its base less the height H of the layout's panel picture, so the
// controls follow the picture when its height changes. The picture itself
// is painted with its left edge at panelX and its bottom panelMargin above
// the editor's bottom.

#include "editors/layout/FrameLayout.h"

namespace pilo
{
using editorlayout::Box;

/** A panel control's corner: x, and y as base - H. */
struct Spot
{
    int x, base;
};

constexpr int potCount = 26;
constexpr int potsPerChannel = 13;
constexpr int switchCount = 14; // the indicators: per channel the EQ switch and six LEDs
constexpr int ledCount = 16; // every LED on the panel, the unlit Clip and Sig ones included

struct Layout
{
    const editorlayout::FrameLayout& frame;
    int panelWidth, panelHeight; // the front-panel picture (H)
    Box copy1to2, copy2to1; // absolute
    float copyFont;
    Box bigKnob; // absolute
    Box legend; // y is a base
    float legendFont;
    Box bolt; // absolute
    int switchSide;
    Spot eqSwitch[2]; // channel 1, channel 2
    int knobSide;
    int upperBase, lowerBase; // even knob indices stand in the upper row, odd ones in the lower
    int knobX[potCount];
    int ledSide;
    Spot leds[ledCount]; // in the order of ledNames

    /** A base as a y in the editor. */
    constexpr int y (int base) const { return base - panelHeight; }

    /** The top of the panel picture in the editor. */
    constexpr int panelTop () const { return frame.height - frame.panelMargin - panelHeight; }

    constexpr Box knob (int k) const
    {
        return { knobX[k], y (k % 2 == 0 ? upperBase : lowerBase), knobSide, knobSide };
    }
    constexpr Box eq (int channel) const
    {
        return { eqSwitch[channel].x, y (eqSwitch[channel].base), switchSide, switchSide };
    }
    constexpr Box led (int i) const { return { leds[i].x, y (leds[i].base), ledSide, ledSide }; }
    constexpr Box legendBox () const { return { legend.x, y (legend.y), legend.w, legend.h }; }

    /** A box of the editor in the panel picture's own coordinates. */
    constexpr Box onPanel (const Box& b) const { return { b.x - frame.panelX, b.y - panelTop (), b.w, b.h }; }
};

/** The sixteen LEDs in the order they are made: per channel Clip, Sig,
    LoPass, HiPass, LFShelf, LFHiQ, HFShelf, HFHiQ. */
inline constexpr const char* ledNames[ledCount] = {
    "CH1_ClipLED",    "CH1_SigLED",   "CH1_LoPassLED",  "CH1_HiPassLED", "CH1_LFShelfLED", "CH1_LFHiQLED",
    "CH1_HFShelfLED", "CH1_HFHiQLED", "CH2_ClipLED",    "CH2_SigLED",    "CH2_LoPassLED",  "CH2_HiPassLED",
    "CH2_LFShelfLED", "CH2_LFHiQLED", "CH2_HFShelfLED", "CH2_HFHiQLED",
};

/** The lit colour (displayState) of each LED: 1 red, 3 green, 4 yellow. */
inline constexpr int ledColours[ledCount] = { 1, 3, 1, 1, 4, 4, 4, 4, 1, 3, 1, 1, 4, 4, 4, 4 };

/** The LED of each switch indicator of a channel (0 is the EQ switch, no LED). */
inline constexpr int ledOfIndicator[7] = { -1, 3, 2, 5, 4, 7, 6 };

constexpr Layout smallLayout {
    editorlayout::frameSmall,
    1184,
    109,
    { 160, 500, 140, 30 },
    { 340, 500, 140, 30 },
    18.0f,
    { 452, -60, 540, 540 },
    { 592, 596, 240, 40 },
    36.0f,
    { 1186, 545, 33, 33 },
    33,
    { { 195, 701 }, { 686, 701 } },
    58,
    651,
    689,
    { 224, 263, 293, 339, 370, 401, 431, 462, 493, 523,  554,  584,  615,
      714, 753, 783, 829, 860, 891, 921, 952, 983, 1013, 1043, 1074, 1105 },
    14,
    { { 206, 663 },
      { 206, 675 },
      { 284, 663 },
      { 315, 721 },
      { 361, 663 },
      { 392, 721 },
      { 606, 663 },
      { 637, 721 },
      { 696, 663 },
      { 696, 675 },
      { 774, 663 },
      { 805, 721 },
      { 851, 663 },
      { 882, 721 },
      { 1096, 663 },
      { 1127, 721 } },
};

constexpr Layout largeLayout {
    editorlayout::frameLarge,
    1776,
    163,
    { 240, 750, 210, 45 },
    { 480, 750, 210, 45 },
    27.0f,
    { 663, -90, 810, 810 },
    { 885, 894, 360, 60 },
    48.0f,
    { 1779, 848, 50, 50 },
    50,
    { { 291, 1049 }, { 1027, 1049 } },
    88,
    977,
    1033,
    { 336,  393,  440,  509,  554,  601,  647,  693,  739,  785,  831,  877,  923,
      1070, 1128, 1173, 1243, 1289, 1335, 1381, 1427, 1473, 1519, 1566, 1611, 1657 },
    20,
    { { 309, 995 },
      { 309, 1013 },
      { 428, 995 },
      { 474, 1079 },
      { 542, 995 },
      { 588, 1079 },
      { 909, 995 },
      { 956, 1079 },
      { 1043, 995 },
      { 1043, 1013 },
      { 1161, 995 },
      { 1208, 1079 },
      { 1275, 995 },
      { 1323, 1079 },
      { 1644, 995 },
      { 1691, 1079 } },
};

inline constexpr const char* panelSmallName = "piloPanel1184";
inline constexpr const char* panelLargeName = "piloPanel1776";
} // namespace pilo
