#pragma once

// Geometry of the home screen in its two layouts, as data. Bounds are
// (x, y, width, height) in the main component; text heights are the buttons'
// fontHeight or the label's font height.

namespace orvane::layout
{
struct Box
{
    int x, y, w, h;
};

struct Placed
{
    Box bounds;
    float text;
};

struct Geometry
{
    int width, height;

    // Toolbar, top to bottom: Rescan, Load, Save, Size, Exit.
    Placed toolbar[5];

    // Text buttons, left to right: "Show USB Scan Info", "Firmware Update", "User Manual",
    // "Graphics Acceleration".
    Placed textButtons[4];

    Placed versionLabel;

    // Rack button of slot i: x = rackX + rackStepX * (i mod 4), y = rackY + rackStepY * (i div 4).
    int rackX, rackY, rackStepX, rackStepY, rackW, rackH;
    float rackText;
};

inline constexpr int toolbarRescan = 0, toolbarLoad = 1, toolbarSave = 2, toolbarSize = 3, toolbarExit = 4;
inline constexpr int textScanInfo = 0, textFirmware = 1, textUserManual = 2, textAcceleration = 3;
inline constexpr int rackSlots = 16;
inline constexpr int rackColumns = 4;

// clang-format off
inline constexpr Geometry small {
    1334, 666,
    { { { 0, 0, 120, 100 }, 18 }, { { 0, 100, 120, 100 }, 18 }, { { 0, 200, 120, 100 }, 18 },
      { { 0, 300, 120, 100 }, 18 }, { { 0, 400, 120, 100 }, 18 } },
    { { { 200, 623, 120, 30 }, 12 }, { { 350, 623, 120, 30 }, 12 }, { { 500, 623, 120, 30 }, 12 },
      { { 650, 623, 150, 30 }, 12 } },
    { { 7, 636, 100, 24 }, 12 },
    190, 30, 242, 150, 234, 140, 20
};

inline constexpr Geometry large {
    2001, 999,
    { { { 0, 0, 180, 150 }, 27 }, { { 0, 150, 180, 150 }, 27 }, { { 0, 300, 180, 150 }, 27 },
      { { 0, 450, 180, 150 }, 27 }, { { 0, 600, 180, 150 }, 27 } },
    { { { 300, 934, 175, 45 }, 18 }, { { 510, 934, 175, 45 }, 18 }, { { 720, 934, 175, 45 }, 18 },
      { { 930, 934, 225, 45 }, 18 } },
    { { 7, 954, 150, 36 }, 15 },
    285, 45, 363, 225, 351, 210, 30
};
// clang-format on

constexpr Box rackBounds (const Geometry& g, int slot) noexcept
{
    return { g.rackX + g.rackStepX * (slot % rackColumns), g.rackY + g.rackStepY * (slot / rackColumns), g.rackW,
             g.rackH };
}

/** Version label text colour (dark slate grey), set by the small layout only. */
inline constexpr unsigned int versionColour = 0xFF2F4F4F;

/** Home-screen background. */
inline constexpr unsigned int background = 0xFFF3F3F3;
} // namespace orvane::layout
