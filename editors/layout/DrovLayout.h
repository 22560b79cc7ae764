#pragma once

// Where everything of the Drov editor sits, in both layouts, as plain data:
// the editor places its controls from these numbers and the art generator
// draws the front-panel pictures from the very same ones, so every printed
// scale, recess and legend lies under its control.
//
// Panel controls are placed relative to P, the editor's height less the
// panel picture's height: the panel picture is painted with its top at
// P - panelMargin and its left edge at panelX (FrameLayout.h).

#include "editors/layout/FrameLayout.h"

namespace drov
{
using editorlayout::Box;

struct Layout
{
    const editorlayout::FrameLayout& frame;
    int panelWidth, panelHeight; // the front-panel picture
    Box legend; // y counted from (legendBase - panelHeight)
    int legendBase;
    float legendFont;
    Box bigKnob;
    Box bolt; // absolute
    Box switches[5]; // y from P
    Box pots[8]; // y from P

    constexpr int p () const { return frame.height - panelHeight; }

    /** A panel control's box in the panel picture's own coordinates. */
    constexpr Box onPanel (const Box& b) const { return { b.x - frame.panelX, b.y + frame.panelMargin, b.w, b.h }; }

    /** A panel control's box in the editor. */
    constexpr Box inEditor (const Box& b) const { return { b.x, p () + b.y, b.w, b.h }; }

    /** The legend's box in the editor: it ends a little above the panel. */
    constexpr Box legendBox () const { return { legend.x, legendBase - panelHeight, legend.w, legend.h }; }
};

constexpr int potCount = 8;
constexpr int switchCount = 5;

constexpr Layout largeLayout {
    editorlayout::frameLarge,
    1776,
    163,
    { 870, 0, 420, 60 },
    894,
    48.0f,
    { 595, 0, 810, 810 },
    { 1449, 818, 50, 50 },
    { { 651, -18, 50, 50 }, { 722, -18, 50, 50 }, { 1375, -18, 50, 50 }, { 1449, 25, 50, 50 }, { 1449, 69, 50, 50 } },
    { { 362, -6, 112, 112 },
      { 510, -6, 112, 112 },
      { 669, 28, 88, 88 },
      { 810, -6, 112, 112 },
      { 958, -6, 112, 112 },
      { 1104, -6, 112, 112 },
      { 1252, -6, 112, 112 },
      { 1506, 6, 88, 88 } }
};

constexpr Layout smallLayout {
    editorlayout::frameSmall,
    1184,
    109,
    { 577, 0, 280, 40 },
    596,
    36.0f,
    { 397, 0, 540, 540 },
    { 966, 545, 33, 33 },
    { { 435, -12, 33, 33 }, { 482, -12, 33, 33 }, { 915, -12, 33, 33 }, { 966, 17, 33, 33 }, { 966, 46, 33, 33 } },
    { { 242, -3, 74, 74 },
      { 340, -3, 74, 74 },
      { 446, 19, 58, 58 },
      { 540, -3, 74, 74 },
      { 638, -3, 74, 74 },
      { 736, -3, 74, 74 },
      { 834, -3, 74, 74 },
      { 1004, 4, 58, 58 } }
};

/** The panel picture names and sizes. */
inline constexpr const char* panelSmallName = "drovPanel1184";
inline constexpr const char* panelLargeName = "drovPanel1776";

/** The switch legends printed above the switches (index order of the
    editor's switch indicators), and the meter column's head. */
inline constexpr const char* switchLegends[switchCount] = { "FAST", "LIMIT", "COMP", "IN", "LINK" };
} // namespace drov
