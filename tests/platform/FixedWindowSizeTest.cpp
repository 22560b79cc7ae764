// The rule that keeps a window's size and size limits while a window manager
// has yet to carry out a resize, and the size a configure event gives the
// window, as plain code: no window.

#include "platform/FixedWindowSize.h"

#include "WindowPrinting.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace
{
using orvane::FixedWindowSize;
using orvane::RequestNumber;
using orvane::WindowSize;

constexpr WindowSize small { 1334, 666 }, large { 2001, 999 }, other { 1500, 800 }, tile { 2556, 1420 };

/** One thing that happens to the window, and what the rule must say. */
struct Step
{
    enum Kind
    {
        ask, // the content asks for `a` while the window has `b`; `number`: the request's (none: off the desktop)
        answer, // a configure event of the window after request `number`, giving it `a`
        takes, // the framework reads `a` back: handed to the content?
        handOver, // the window hands `a` to the content ...
        handedOver, // ... and is done
        afterAnswer, // an answer came: the window (`a`) hands its size to the content (`b`)?
    };
    Kind kind;
    WindowSize a, b;
    std::optional<RequestNumber> number;
    bool expected = true; // ask: a request may go out; takes, afterAnswer: handed over
};

Step ask (WindowSize size, WindowSize current, std::optional<RequestNumber> number, bool goes = true)
{
    return { Step::ask, size, current, number, goes };
}
Step answer (RequestNumber after, WindowSize size) { return { Step::answer, size, {}, after, true }; }
Step takes (WindowSize reported, bool taken) { return { Step::takes, reported, {}, {}, taken }; }
Step handOver (WindowSize size) { return { Step::handOver, size, {}, {}, true }; }
Step handedOver () { return { Step::handedOver, {}, {}, {}, true }; }
Step afterAnswer (WindowSize window, WindowSize content, bool hands)
{
    return { Step::afterAnswer, window, content, {}, hands };
}

struct RuleCase
{
    const char* name;
    std::vector<Step> steps;
    WindowSize held; // the limits at the end
};

class FixedWindowSizeRule : public ::testing::TestWithParam<RuleCase>
{
};

TEST_P (FixedWindowSizeRule, Case)
{
    const auto& c = GetParam ();
    FixedWindowSize size;
    int index = 0;
    for (const auto& step : c.steps)
    {
        SCOPED_TRACE ("step " + std::to_string (++index));
        switch (step.kind)
        {
            case Step::ask:
                EXPECT_EQ (size.ask (step.a, step.b, step.number), step.expected);
                break;
            case Step::answer:
                size.answer (*step.number, step.a);
                break;
            case Step::takes:
                EXPECT_EQ (size.takes (step.a), step.expected);
                break;
            case Step::handOver:
                size.handOver (step.a);
                break;
            case Step::handedOver:
                size.handedOver ();
                break;
            case Step::afterAnswer:
                EXPECT_EQ (size.handsOverAfterAnswer (step.a, step.b), step.expected);
                break;
        }
    }
    EXPECT_EQ (size.held (), c.held);
}

const RuleCase ruleCases[] = {
    { "before any request any size", { takes (small, true), takes (other, true) }, {} },
    // Read back while the window manager has yet to carry the request out.
    { "small to large, the old size read back before the answer",
      { ask (large, small, 10), takes (small, false), takes (large, true) },
      large },
    { "large to small, the old size read back before the answer",
      { ask (small, large, 10), takes (large, false), takes (small, true) },
      small },
    { "an event sent before the request is no answer",
      { ask (large, small, 10), answer (9, small), takes (small, false) },
      large },
    { "the answer carried the request out",
      { ask (large, small, 10), answer (12, large), takes (large, true) },
      large },
    // The framework reads the size, then asks the server more before it
    // reports it; the answer can come in between.
    { "a size read before the answer came is out of date",
      { ask (small, large, 10), answer (12, small), takes (large, false), takes (small, true) },
      small },
    { "a size from outside is taken once its configure event has come",
      { ask (large, small, 10), answer (12, large), answer (30, other), takes (large, false), takes (other, true) },
      large },
    { "the latest request counts",
      { ask (large, small, 10), answer (12, large), ask (small, large, 20), takes (large, false), takes (small, true) },
      small },
    { "asked again for the size on its way, still waiting",
      { ask (large, small, 10), ask (large, large, 11), takes (small, false) },
      large },
    { "off the desktop nothing is awaited", { ask (large, small, std::nullopt), takes (small, true) }, large },
    // The window manager kept the window as it was: the click has no
    // effect, and the next click asks again.
    { "refused: the kept size is handed over and the content follows it",
      { ask (large, small, 10), answer (11, small), takes (small, true), handOver (small), ask (small, small, 12),
        handedOver (), ask (large, small, 20) },
      large },
    { "refused after a late read: the answer hands the kept size over",
      { ask (large, small, 10), takes (small, false), answer (11, small), afterAnswer (small, large, true) },
      large },
    { "carried out after a late read: the answered size is read again, not handed over now",
      { ask (large, small, 10), takes (small, false), answer (11, large), afterAnswer (small, large, false) },
      large },
    { "an answer that changes nothing hands nothing over",
      { ask (large, small, 10), answer (11, large), afterAnswer (large, large, false) },
      large },
    // A tiling window manager holds the window in its tile.
    { "tiled: the tile handed over, its rule asks for the large size once",
      { answer (5, tile), takes (tile, true), handOver (tile), ask (large, tile, 10, true), handedOver () },
      large },
    { "tiled: the tile kept, the large size is not asked for again",
      { answer (5, tile), handOver (tile), ask (large, tile, 10), handedOver (), answer (11, tile), takes (tile, true),
        handOver (tile), ask (large, tile, 12, false), handedOver () },
      large },
    { "tiled: the content keeps its size in the tile, later reads of the tile change nothing",
      { ask (large, tile, 10), answer (11, tile), handOver (tile), ask (large, tile, 12, false), handedOver (),
        takes (tile, false), answer (30, tile), afterAnswer (tile, large, false) },
      large },
    { "tiled: a click asks once and is kept",
      { ask (large, tile, 10), answer (11, tile), handOver (tile), ask (large, tile, 12, false), handedOver (),
        ask (small, tile, 20, true), answer (21, tile), takes (tile, true), handOver (tile),
        ask (large, tile, 22, false), handedOver () },
      large },
    { "tiled, then floating again: the new size is handed over",
      { ask (large, tile, 10), answer (11, tile), handOver (tile), ask (large, tile, 12, false), handedOver (),
        answer (40, small), takes (small, true), handOver (small), ask (small, small, 41), handedOver () },
      small },
    // The window manager chose a size of its own.
    { "replaced: the size the manager chose is taken and held",
      { ask (large, small, 10), answer (11, other), takes (other, true), handOver (other), ask (other, other, 12),
        handedOver () },
      other },
    { "a refusal is handed over once: the same size later is no refusal",
      { ask (large, small, 10), answer (11, small), handOver (small), handedOver (), handOver (small),
        ask (large, small, 12, true), handedOver () },
      large },
};

INSTANTIATE_TEST_SUITE_P (Sizes, FixedWindowSizeRule, ::testing::ValuesIn (ruleCases),
                          [] (const auto& info) { return testnames::word (info.param.name); });

struct AnsweredCase
{
    const char* name;
    WindowSize given;
    bool synthetic;
    std::optional<WindowSize> lastReal;
    WindowSize size;
};

class AnsweredSize : public ::testing::TestWithParam<AnsweredCase>
{
};

TEST_P (AnsweredSize, Case)
{
    const auto& c = GetParam ();
    EXPECT_EQ (orvane::answeredSize (c.given, c.synthetic, c.lastReal), c.size);
}

const AnsweredCase answeredCases[] = {
    { "the server's own event: its size", small, false, large, small },
    // spectrwm, holding the window in a tile, answers Size with the size
    // asked for; the window keeps the tile's.
    { "a manager's event: the size the server last gave", small, true, tile, tile },
    { "a manager's event before any of the server's: its size", large, true, std::nullopt, large },
};

INSTANTIATE_TEST_SUITE_P (Events, AnsweredSize, ::testing::ValuesIn (answeredCases),
                          [] (const auto& info) { return testnames::word (info.param.name); });
} // namespace
