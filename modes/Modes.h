#pragma once

// The application mode and the two size codes: numbers shared by the main
// component, the editors and the rack pop-up menu. Header only and free of
// any other Orvane header, so every folder can use them.

namespace orvane
{
// Application mode (one int owned by the main component).
constexpr int modeRackMenu = 1; // a rack's pop-up menu is open
constexpr int modeHome = 2; // home screen or idle editor; the only mode in which a scan runs
constexpr int modeUnitSelected = 3; // an editor's unit list changed while no recall runs
constexpr int modeRecallRunning = 4;
constexpr int modeRecallStopped = 5;

// Size codes passed to handleSizeChange of every editor.
constexpr int sizeLarge = 1001; // main component 2001 x 999
constexpr int sizeSmall = 2002; // main component 1334 x 666, the start-up size

constexpr int smallWidth = 1334;
constexpr int smallHeight = 666;
constexpr int largeWidth = 2001;
constexpr int largeHeight = 999;
} // namespace orvane
