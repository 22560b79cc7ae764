#pragma once

// Where everything of the Zund editor sits, in both layouts, as plain data
// shared by the editor and the art generator. The sixteen channel strips
// repeat at a fixed pitch; the master section has a place per control.
// Every position is a top-left corner in the editor.

#include "editors/layout/FrameLayout.h"

namespace zund
{
using editorlayout::Box;
using editorlayout::Point;

constexpr int channelCount = 16;
constexpr int potCount = 39; // pan 0..15, level 16..31, masters 32..38
constexpr int masterPotCount = 7;
constexpr int indicatorCount = 42; // cue 0..15, cut/solo 16..31, masters 32..39, two fixed faces 40, 41
constexpr int comparedIndicators = 40;
constexpr int masterIndicatorCount = 10; // indicators 32..41
constexpr int ledCount = 13;

struct Layout
{
    const editorlayout::FrameLayout& frame;
    int panelWidth, panelHeight; // the front-panel picture
    Box bigKnob;
    Box legend;
    float legendFont;
    int potSide, switchSide, ledSide;
    int pitch; // between channel strips
    int panX, panY, levelX, levelY; // channel 1's pots
    int cueX, cueY, cutSoloY; // channel 1's indicators
    Point masterPots[masterPotCount]; // pots 32..38
    Point masterIndicators[masterIndicatorCount]; // indicators 32..41
    Point leds[ledCount]; // in the order of ledNames

    constexpr int panelTop () const { return frame.height - frame.panelMargin - panelHeight; }

    constexpr Box pot (int i) const
    {
        if (i < channelCount)
            return { panX + pitch * i, panY, potSide, potSide };
        if (i < 2 * channelCount)
            return { levelX + pitch * (i - channelCount), levelY, potSide, potSide };
        const auto& s = masterPots[i - 2 * channelCount];
        return { s.x, s.y, potSide, potSide };
    }

    constexpr Box indicator (int i) const
    {
        if (i < channelCount)
            return { cueX + pitch * i, cueY, switchSide, switchSide };
        if (i < 2 * channelCount)
            return { cueX + pitch * (i - channelCount), cutSoloY, switchSide, switchSide };
        const auto& s = masterIndicators[i - 2 * channelCount];
        return { s.x, s.y, switchSide, switchSide };
    }

    constexpr Box led (int i) const { return { leds[i].x, leds[i].y, ledSide, ledSide }; }

    /** A box of the editor in the panel picture's own coordinates. */
    constexpr Box onPanel (const Box& b) const { return { b.x - frame.panelX, b.y - panelTop (), b.w, b.h }; }
};

/** The LEDs in the order they are made; the last four are the monitor LEDs. */
inline constexpr const char* ledNames[ledCount]
    = { "LedDig44",  "LedDig48",  "LedDig88", "LedDig96", "LedDig176", "LedDig192", "LedDigDSD",
        "LedDigWCK", "LedDigAES", "LedSum",   "Led2TR",   "Led12",     "LediMon" };

/** The lit colour (displayState) of each LED: 1 red, 3 green, 4 yellow. */
inline constexpr int ledColours[ledCount] = { 1, 3, 1, 3, 1, 3, 4, 4, 4, 4, 1, 1, 1 };

/** The printed marks beside the nine digital-format LEDs. */
inline constexpr const char* ledMarks[9] = { "44.1", "48", "88.2", "96", "176", "192", "DSD", "WCK", "AES" };

constexpr Layout smallLayout {
    editorlayout::frameSmall,
    1184,
    217,
    { 452, -60, 540, 540 },
    { 264, 370, 240, 40 },
    36.0f,
    58,
    33,
    14,
    44,
    189,
    474,
    189,
    535,
    202,
    434,
    595,
    { { 901, 474 }, { 945, 582 }, { 989, 582 }, { 1033, 582 }, { 1089, 582 }, { 1133, 582 }, { 1177, 582 } },
    { { 909, 434 },
      { 911, 595 },
      { 957, 559 },
      { 1001, 559 },
      { 1046, 559 },
      { 1099, 559 },
      { 1143, 559 },
      { 1072, 472 },
      { 1042, 434 },
      { 1186, 434 } },
    { { 945, 444 },
      { 958, 444 },
      { 972, 444 },
      { 985, 444 },
      { 999, 444 },
      { 1012, 444 },
      { 1026, 444 },
      { 1068, 436 },
      { 1068, 452 },
      { 1182, 566 },
      { 1193, 566 },
      { 1204, 566 },
      { 1215, 566 } },
};

constexpr Layout largeLayout {
    editorlayout::frameLarge,
    1776,
    326,
    { 663, -90, 810, 810 },
    { 396, 555, 360, 60 },
    48.0f,
    88,
    49,
    20,
    67,
    278,
    710,
    277, // the level pots stand 1 px left of the pan pots in this layout
    802,
    298,
    652,
    896,
    { { 1350, 710 }, { 1416, 873 }, { 1484, 873 }, { 1551, 873 }, { 1631, 873 }, { 1699, 873 }, { 1766, 873 } },
    { { 1369, 652 },
      { 1369, 896 },
      { 1436, 840 },
      { 1503, 840 },
      { 1570, 840 },
      { 1649, 840 },
      { 1716, 840 },
      { 1610, 724 },
      { 1560, 652 },
      { 1779, 652 } },
    { { 1420, 666 },
      { 1439, 666 },
      { 1459, 666 },
      { 1478, 666 },
      { 1498, 666 },
      { 1517, 666 },
      { 1537, 666 },
      { 1603, 654 },
      { 1603, 678 },
      { 1771, 850 },
      { 1789, 850 },
      { 1807, 850 },
      { 1825, 850 } },
};

inline constexpr const char* panelSmallName = "zundPanel1184";
inline constexpr const char* panelLargeName = "zundPanel1776";
} // namespace zund
