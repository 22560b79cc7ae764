#pragma once

// What the editor benchmarks share: just enough of the main component for an
// editor's tick, and the measure of a shown editor's CPU.

#include "editors/EditorHost.h"
#include "editors/overlay/OpenGLComponent.h"
#include "link/Clock.h"
#include "link/PacketReader.h"
#include "modes/Modes.h"

#include <functional>
#include <memory>
#include <optional>

namespace benchsupport
{
/** The main component as an editor sees it: a mode, one reader, the models. */
class BenchHost : public EditorHost
{
public:
    void goHome () override { }
    orvane::AppMode getAppMode () const override { return mode; }
    void setAppMode (orvane::AppMode m) override { mode = m; }
    void startEditorUpdates () override { }
    void stopEditorUpdates () override { }
    PacketReader* editorReader (hid::Slot s) override { return !slot || s == *slot ? reader.get () : nullptr; }
    void deleteEditorReader (hid::Slot) override { }
    Outboard* currentLiveModel () override { return live; }
    Outboard* currentStoredModel () override { return stored; }
    juce::String currentModelText () const override { return modelText; }
    void handleComboChange (int) override { }
    void handleComboRecalled (int) override { }
    void handleGoInitial () override { }
    void handleGoInitialExit () override { }
    void handleSizeChange () override { }
    void warning (const juce::String&) override { }
    void pauseMs (int) override { }
    juce::int64 nowMs () const override { return frozenClock ? 0 : (juce::int64)orvane::Clock::get ().nowMs (); }

    orvane::AppMode mode = orvane::modeRecallRunning;
    std::optional<hid::Slot> slot; // the reader serves this slot only; every slot when empty
    std::unique_ptr<PacketReader> reader;
    Outboard* live = nullptr;
    Outboard* stored = nullptr;
    juce::String modelText;
    bool frozenClock = false; // time stands still: a run never completes by itself
};

struct ShownCpu
{
    double percent = 0.0; // of one core, every thread of the process
    double overlayFramesPerSecond = 0.0;
};

/** Shows `editor` in a window, ticks it every 20 ms as the main component
    does and lets it settle for a second; then five rounds of a second each,
    `hand (round)` called at the start of each (a hand on the rack's knobs).
    Run under the X server the application uses. */
ShownCpu measureShownEditor (juce::Component& editor, const OpenGLComponent& overlay,
                             const std::function<void ()>& tick, const std::function<void (int round)>& hand);
} // namespace benchsupport
