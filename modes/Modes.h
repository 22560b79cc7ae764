#pragma once

// The application mode and the two size codes: numbers shared by the main
// component, the editors and the rack pop-up menu. Header only and free of
// any other Orvane header, so every folder can use them.

namespace orvane
{
// Application mode: one value owned by the main component, read and set by
// the editors and the rack pop-up menu. Code names a mode by its constant
// below (orvane::modeHome), never by its number.
enum class AppMode : int
{
    modeRackMenu = 1,
    modeHome = 2,
    modeUnitSelected = 3,
    modeRecallRunning = 4,
    modeRecallStopped = 5
};

constexpr AppMode modeRackMenu = AppMode::modeRackMenu; // a rack's pop-up menu is open
constexpr AppMode modeHome = AppMode::modeHome; // home screen or idle editor; the only mode in which a scan runs
constexpr AppMode modeUnitSelected = AppMode::modeUnitSelected; // an editor's unit list changed while no recall runs
constexpr AppMode modeRecallRunning = AppMode::modeRecallRunning;
constexpr AppMode modeRecallStopped = AppMode::modeRecallStopped;

/** The mode's number (1 to 5). */
constexpr int code (AppMode mode) noexcept { return static_cast<int> (mode); }

// Size codes passed to handleSizeChange of every editor.
constexpr int sizeLarge = 1001; // main component 2001 x 999
constexpr int sizeSmall = 2002; // main component 1334 x 666, the start-up size

constexpr int smallWidth = 1334;
constexpr int smallHeight = 666;
constexpr int largeWidth = 2001;
constexpr int largeHeight = 999;
} // namespace orvane
