/*
 * Holds the Mavn editor's and its direct-output panel's geometry as constexpr data, one table per
 * size, for code to read. EditorLayout gives absolute boxes for the toggles and labels, and for
 * each of the 16 channel columns gives one x position plus column-relative boxes that
 * ColumnBox::at turns into editor boxes. Its helpers turn a box into panel-picture coordinates and
 * pick a fader or lamp box by index. PanelLayout holds the direct-output panel's own column
 * positions, button rows and buttons.
 */
#pragma once

// Where everything of the Mavn editor and of its direct-output panel sits, in
// both layouts, as plain data. The editor and the panel place their controls
// from these numbers, and the art generator draws the Mavn front-panel
// pictures from the very same ones, so every fader slot, lamp bezel and
// scale lies under its control.

#include "editors/layout/FrameLayout.h"

namespace mavn
{
using editorlayout::Box;

/** A box placed relative to a channel column X(k): x is added to X(k). */
struct ColumnBox
{
    // dx is an offset from a column's x, while y is already absolute in the editor.
    int dx, y, w, h;
    // For example, the large fader box {180, 428, 68, 490} at column 282 becomes {462, 428, 68,
    // 490}.
    constexpr Box at (int columnX) const { return { columnX + dx, y, w, h }; }
};

// The aggregates below are filled positionally, so a field added or reordered here must be matched
// in both layouts. In the large layout panelTop is 999 - 30 - 651 = 318, so the first lamp {312,
// 372} lies at {132, 54} in the panel picture.
struct EditorLayout
{
    // A reference into frameLarge or frameSmall, which are static constexpr objects.
    const editorlayout::FrameLayout& frame;
    int panelWidth, panelHeight; // the front-panel picture
    Box overlay;
    Box legend;
    float legendFont;
    // Boxes in editor pixels; in the small layout their positions are roughly two thirds of the
    // large ones.
    Box recallCutSolo, recallDirectOut, fromStore, fromUnit, v2Fader;
    float toggleFont;
    Box v2Note;
    float v2NoteFont;
    // Indexed 0..15; column k's lamp, fader, pre, post, cut and number boxes all hang off
    // columns[k].
    int columns[16]; // X(0) .. X(15)
    // The per-channel boxes, placed with at (columns[k]).
    ColumnBox lamp, fader, pre, post, cut, number;
    float numberFont;
    // master is lamp 16; mainLeft and mainRight are faders 16 and 17.
    Box master, mainLeft, mainRight;
    Box preFaderLabel, postFaderLabel, directOutLabel, cutActiveLabel, showSettingsLabel;
    float preFaderFont, postFaderFont, directOutFont, cutActiveFont, showSettingsFont;
    // True only in the large layout.
    bool largeLamps;

    /** The top of the panel picture in the editor. */
    constexpr int panelTop () const { return frame.height - frame.panelMargin - panelHeight; }

    /** A box of the editor in the panel picture's own coordinates. */
    constexpr Box onPanel (const Box& b) const { return { b.x - frame.panelX, b.y - panelTop (), b.w, b.h }; }

    /** Fader k (0..17) and lamp i (0..16) in the editor. */
    constexpr Box faderBox (int k) const { return k < 16 ? fader.at (columns[k]) : (k == 16 ? mainLeft : mainRight); }
    // faderBox gives 16 for mainLeft and any other index of 16 or more for mainRight; lampBox
    // gives master for every index of 16 or more. Neither checks for negative indices.
    constexpr Box lampBox (int i) const { return i < 16 ? lamp.at (columns[i]) : master; }
};

// The large editor: frame 2001 x 999, with the 1776 x 651 panel picture at x 180.
constexpr EditorLayout largeLayout { editorlayout::frameLarge,
                                     1776,
                                     651,
                                     { 180, 315, 1776, 651 },
                                     { 1686, 235, 230, 80 },
                                     48.0f,
                                     { 1686, 136, 240, 36 },
                                     { 1686, 195, 240, 36 },
                                     { 1536, 136, 100, 36 },
                                     { 1536, 195, 100, 36 },
                                     { 1536, 254, 100, 36 },
                                     18.0f,
                                     { 1636, 254, 250, 36 },
                                     17.0f,
                                     { 136, 209, 282, 357, 441, 515, 588, 661, 746, 819, 893, 967, 1052, 1125, 1198,
                                       1271 },
                                     { 176, 372, 72, 72 },
                                     { 180, 428, 68, 490 },
                                     { 186, 125, 55, 55 },
                                     { 186, 185, 55, 55 },
                                     { 186, 245, 55, 55 },
                                     { 197, 103, 30, 30 },
                                     18.0f,
                                     { 1530, 372, 72, 72 },
                                     { 1660, 428, 68, 490 },
                                     { 1778, 428, 68, 490 },
                                     { 250, 139, 75, 30 },
                                     { 247, 199, 75, 30 },
                                     { 836, 60, 180, 30 },
                                     { 232, 259, 90, 30 },
                                     { 1533, 103, 100, 30 },
                                     18.0f,
                                     18.0f,
                                     22.0f,
                                     18.0f,
                                     19.0f,
                                     true };

// The small editor: frame 1334 x 666, with the 1184 x 434 panel picture at x 120, whose top is 666
// - 20 - 434 = 212.
constexpr EditorLayout smallLayout { editorlayout::frameSmall,
                                     1184,
                                     434,
                                     { 120, 210, 1184, 434 },
                                     { 1093, 140, 230, 80 },
                                     30.0f,
                                     { 1126, 89, 160, 24 },
                                     { 1126, 126, 160, 24 },
                                     { 1026, 89, 75, 24 },
                                     { 1026, 126, 75, 24 },
                                     { 1026, 164, 75, 24 },
                                     12.0f,
                                     { 1101, 164, 190, 24 },
                                     11.0f,
                                     { 88, 137, 186, 234, 291, 339, 388, 437, 494, 542, 591, 640, 697, 745, 794, 843 },
                                     { 122, 250, 48, 48 },
                                     { 120, 292, 48, 320 },
                                     { 126, 82, 40, 40 },
                                     { 126, 118, 40, 40 },
                                     { 126, 154, 40, 40 },
                                     { 134, 62, 24, 24 },
                                     15.0f,
                                     { 1022, 250, 48, 48 },
                                     { 1104, 292, 48, 320 },
                                     { 1182, 292, 48, 320 },
                                     { 159, 88, 60, 24 },
                                     { 157, 124, 60, 24 },
                                     { 549, 38, 128, 24 },
                                     { 145, 160, 70, 24 },
                                     { 1020, 62, 90, 24 },
                                     15.0f,
                                     15.0f,
                                     17.0f,
                                     15.0f,
                                     15.0f,
                                     false };

// Picture names, one per panel width.
inline constexpr const char* panelSmallName = "mavnPanel1184";
inline constexpr const char* panelLargeName = "mavnPanel1776";

// ---- The direct-output panel -----------------------------------------------------------

struct PanelLayout
{
    // The panel's own pixel size; its boxes are in the panel's own coordinates, not the editor's.
    int width, height;
    // In panelSmall these are the same values as the small editor's columns.
    int columns[16];
    // The y of the pre, post and cut button rows, and the buttons' square side.
    int rowPre, rowPost, rowCut, buttonSide;
    // The number square's x offset from its column, its y and its side.
    int numberDx, numberY, numberSide;
    Box preFaderLabel, postFaderLabel, postCutLabel;
    float labelFont;
    // The column-wide buttons and the close and set buttons.
    Box allPreFader, allPostFader, allPreCut, allPostCut, close, set;
    float buttonFont;
};

// The small panel, 1034 x 248.
constexpr PanelLayout panelSmall { 1034,
                                   248,
                                   { 88, 137, 186, 234, 291, 339, 388, 437, 494, 542, 591, 640, 697, 745, 794, 843 },
                                   40,
                                   90,
                                   140,
                                   40,
                                   8,
                                   15,
                                   24,
                                   { 27, 44, 60, 24 },
                                   { 25, 94, 60, 24 },
                                   { 25, 144, 60, 24 },
                                   15.0f,
                                   { 902, 48, 120, 24 },
                                   { 902, 96, 120, 24 },
                                   { 902, 144, 120, 24 },
                                   { 902, 170, 120, 24 },
                                   { 564, 208, 120, 24 },
                                   { 364, 208, 120, 24 },
                                   12.0f };

// The large panel, 1551 x 372, used when the panel is wider than panelLargeFromWidth.
constexpr PanelLayout panelLarge { 1551,
                                   372,
                                   { 88, 161, 234, 309, 393, 467, 540, 613, 698, 771, 845, 919, 1004, 1077, 1150,
                                     1223 },
                                   50,
                                   120,
                                   190,
                                   55,
                                   12,
                                   15,
                                   30,
                                   { 14, 58, 80, 30 },
                                   { 12, 128, 80, 30 },
                                   { 12, 198, 80, 30 },
                                   18.0f,
                                   { 1306, 60, 180, 36 },
                                   { 1306, 130, 180, 36 },
                                   { 1306, 200, 180, 36 },
                                   { 1306, 242, 180, 36 },
                                   { 901, 312, 180, 36 },
                                   { 601, 312, 180, 36 },
                                   18.0f };

/** The panel takes its large layout when it is wider than this. */
constexpr int panelLargeFromWidth = 1401;
} // namespace mavn
