#pragma once

// The main component's timer ids and periods, with the application mode and
// size codes (modes/Modes.h) that the editors share.

#include "modes/Modes.h"

namespace orvane
{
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
