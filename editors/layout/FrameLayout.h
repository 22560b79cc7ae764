#pragma once

// What every editor's two layouts share: the editor's size, where the
// front-panel picture is painted, the toolbar and the unit list, and the
// places of the big-knob overlay.

#include "editors/layout/Box.h"

namespace editorlayout
{
struct FrameLayout
{
    int width, height; // the editor
    int panelX, panelMargin; // the front-panel picture's left edge; its bottom lies this far above the editor's bottom
    Box start, home, size, exit;
    float toolbarFont;
    Box unitList;
};

inline constexpr FrameLayout frameLarge {
    2001,
    999,
    180,
    30,
    { 0, 0, 180, 150 },
    { 0, 150, 180, 150 },
    { 0, 450, 180, 150 },
    { 0, 600, 180, 150 },
    27.0f,
    { 180, 0, 255, 36 },
};

inline constexpr FrameLayout frameSmall {
    1334,
    666,
    120,
    20,
    { 0, 0, 120, 100 },
    { 0, 100, 120, 100 },
    { 0, 300, 120, 100 },
    { 0, 400, 120, 100 },
    18.0f,
    { 120, 0, 170, 24 },
};

constexpr const FrameLayout& frameOf (bool large) { return large ? frameLarge : frameSmall; }

/** An editor up to this wide paints the small front panel; from
    largePanelFromWidth on the large one; between the two none. */
constexpr int smallPanelUpToWidth = 1399;
constexpr int largePanelFromWidth = 1701;

/** Where the big-knob overlay waits, out of sight, while no run shows it. */
inline constexpr Box parkedOverlay { 820, 1300, 40, 40 };

/** Where the overlay covers the big knob: in an editor wider than
    smallPanelUpToWidth the large place, else the small one. */
inline constexpr Box overlayOverLargeBigKnob { 780, 0, 600, 600 };
inline constexpr Box overlayOverSmallBigKnob { 520, 0, 400, 400 };
} // namespace editorlayout
