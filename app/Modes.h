#pragma once

// Numbers shared by the main component, the editors and the rack pop-up menu:
// the application mode, the two size codes and the ids of the main timers.
// Header only, so the editors can use them without linking the application.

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

// The main component's timers (juce::MultiTimer ids) and their periods in ms.
constexpr int scanStartTimer = 10401;
constexpr int editorUpdateTimer = 10402;
constexpr int warningTimer = 10403;
constexpr int cutSoloLinkTimer = 10404;
constexpr int closePollTimer = 10405;
constexpr int postScanHoldTimer = 10406;

constexpr int scanStartPeriodMs = 300;
constexpr int editorUpdatePeriodMs = 20;
constexpr int warningPeriodMs = 200;
constexpr int cutSoloLinkPeriodMs = 100;
constexpr int closePollPeriodMs = 100;
constexpr int postScanHoldPeriodMs = 300;
} // namespace orvane
