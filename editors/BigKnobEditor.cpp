/*
 * Compares each pot's stored value with the value the unit reports, and moves the first pot that
 * differs onto one big knob with a legend above it. setUpPotPanel builds the controls once, and
 * the place methods size them and choose their looks. Outside a run, each tick shows every pot.
 * During a run, it hides the pots that match, shows those that differ and puts the lowest
 * differing one on the big knob. With graphics acceleration the overlay draws the big knob, and
 * the editor writes its atomic fields and then asks for a frame; without it, the bigKnob slider
 * draws it. bigKnobIndex is -1 while no pot is on the big knob.
 */
#include "editors/BigKnobEditor.h"

#include "controls/KnobLooks.h"
#include "controls/VorlKnob.h"
#include "editors/PotLookSets.h"
#include "editors/layout/FrameLayout.h"

#include <cstdlib>

namespace
{
// Each overlay field is written on its own, and no store in this file needs ordering against
// another.
constexpr auto relaxed = std::memory_order_relaxed;
using orvane::knobs::LookSize;
} // namespace

BigKnobEditor::BigKnobEditor (units::UnitType unitType, const editorlayout::PotPanelRules& panelRules)
    : VorlEditorFrame (unitType)
    , potRules (panelRules)
{
    // The overlay starts with the panel's first knob style, and setBigKnobLnF later replaces it
    // with the style of the pot being shown.
    overlay->knobStyle.store (potRules.firstKnobStyle, relaxed);
    // Parked, the overlay shows nothing; hidden, it holds no GL context
    // (nor its threads and the atlas) until a run shows the big knob.
    overlay->setVisible (false);
}

BigKnobEditor::~BigKnobEditor () = default;

void BigKnobEditor::setUpPotPanel (std::unique_ptr<PotLookSet> potLooks, MakeKnob makeKnob)
{
    // A second call is ignored, so the controls from the first call stay in place and the looks
    // passed this time are dropped.
    if (giantLegend != nullptr)
        return;
    looks = std::move (potLooks);

    giantLegend = std::make_unique<LegendLabel> (potRules.legendName, juce::translate (potRules.firstLegend));
    giantLegend->setLegendFont (juce::Font ("Arial", 32.0f, juce::Font::plain));
    giantLegend->setJustificationType (juce::Justification::centred);
    giantLegend->setEditable (false);
    giantLegend->setColour (juce::Label::textColourId, juce::Colours::black);
    giantLegend->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    addAndMakeVisible (*giantLegend);

    // Every control, including the big knob, comes from the caller's factory and gets a rotary
    // style, no text box and a whole-number range taken from the rules.
    const auto make = [this, makeKnob] (const char* name, editorlayout::SliderRange range)
    {
        auto knob = makeKnob (name);
        knob->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob->setTextBoxStyle (juce::Slider::NoTextBox, true, 80, 20);
        knob->setRange (range.min, range.max, 1);
        addAndMakeVisible (*knob);
        return knob;
    };
    bigKnob = make (potRules.bigKnobName, potRules.bigKnobRange);
    knobs.resize ((size_t)potRules.potCount);
    for (int n = 0; n < potRules.potCount; ++n)
    {
        // makeOrder changes only the order in which the knobs are made and added as children
        // (later ones lie on top). Each knob still lands at its own pot index: with makeOrder {2,
        // 0, 1}, pot 2 is made first but is stored in knobs[2].
        const int k = potRules.makeOrder != nullptr ? potRules.makeOrder[n] : n;
        knobs[(size_t)k] = make (potRules.pots[k].componentName, potRules.pots[k].slider);
    }
    // Until a run shows them.
    giantLegend->setVisible (false);
    bigKnob->setVisible (false);

    // A panel-wide sweep is written to the overlay once, here. Without one, setBigKnobLnF writes
    // the sweep of each pot as the big knob moves to it.
    if (const auto* sweep = potRules.sweep)
    {
        overlay->knobRangeMin.store (sweep->rangeMin, relaxed);
        overlay->knobRangeMax.store (sweep->rangeMax, relaxed);
        overlay->knobAngleMin.store (sweep->angleMin, relaxed);
        overlay->knobAngleMax.store (sweep->angleMax, relaxed);
    }
}

void BigKnobEditor::setBigKnobLook (int lookKey)
{
    // The big knob's size is decided either by the editor's width against largeBigKnobFromWidth or
    // by the isLarge flag.
    const bool large = potRules.bigKnobSizeByWidth ? getWidth () >= editorlayout::largeBigKnobFromWidth : isLarge;
    bigKnob->setLookAndFeel (looks->look (lookKey, large ? LookSize::hugeLarge : LookSize::hugeSmall));
}

void BigKnobEditor::setBigKnobLnF (int potIndex)
{
    // Any index outside the pots, -1 included, leaves the big knob's look and the overlay's style
    // and sweep as they were.
    if (potIndex < 0 || potIndex >= potRules.potCount)
        return;
    const auto& pot = potRules.pots[potIndex];
    setBigKnobLook (pot.look);
    overlay->knobStyle.store (pot.knobStyle, relaxed);
    if (potRules.sweep == nullptr)
    {
        overlay->knobRangeMin.store (pot.sweep.rangeMin, relaxed);
        overlay->knobRangeMax.store (pot.sweep.rangeMax, relaxed);
        overlay->knobAngleMin.store (pot.sweep.angleMin, relaxed);
        overlay->knobAngleMax.store (pot.sweep.angleMax, relaxed);
    }
}

void BigKnobEditor::placeBigKnob (editorlayout::Box knob, editorlayout::Box legend, float legendFont)
{
    // The overlay is parked here, and showForRun moves it into place when an accelerated run
    // starts.
    overlay->setBounds (editorlayout::parkedOverlay.toRect ());
    bigKnob->setBounds (knob.toRect ());
    setBigKnobLnF (bigKnobIndex);
    bigKnob->repaint ();
    giantLegend->setBounds (legend.toRect ());
    giantLegend->setLegendFont (juce::Font ("Arial", legendFont, juce::Font::plain));
}

void BigKnobEditor::setPotLook (int potIndex, bool large)
{
    // An index outside the pots changes nothing.
    if (potIndex >= 0 && potIndex < potRules.potCount)
        knobs[(size_t)potIndex]->setLookAndFeel (
            looks->look (potRules.pots[potIndex].look, large ? LookSize::large : LookSize::small));
}

void BigKnobEditor::placePot (int potIndex, editorlayout::Box box, bool large)
{
    knobs[(size_t)potIndex]->setBounds (box.toRect ());
    setPotLook (potIndex, large);
}

bool BigKnobEditor::resetPanel ()
{
    giantLegend->setVisible (false);
    bigKnob->setVisible (false);
    // exchange returns the earlier flag, so a frame is requested only when this call is the one
    // that turned rendering off.
    if (overlay->renderEnabled.exchange (false, relaxed))
        overlay->requestFrame ();
    bigKnobIndex = -1;
    // If binding fails, the panel stays hidden, the pots keep their old values, and the caller
    // gets false.
    if (!beginBinding ())
        return false;
    PotValues stored {}, live {};
    readPots (stored, live);
    // Forcing repaints every pot, even one whose fields already hold these values.
    showPots (stored, live, true);
    return true;
}

void BigKnobEditor::showForRun ()
{
    bigKnobIndex = -1;
    if (graphicsAcceleration)
    {
        overlay->setBounds (frame::overlayPlace (getWidth ()));
        if (overlay->renderEnabled.exchange (false, relaxed))
            overlay->requestFrame ();
    }
    showOverlayIfAccelerated ();
    // With acceleration the overlay draws the big knob, so the slider stays hidden; without
    // acceleration the slider is shown instead.
    bigKnob->setVisible (!graphicsAcceleration);
    // The legend names the first pot once the first tick has compared them.
    giantLegend->setText ({}, juce::dontSendNotification);
    giantLegend->setVisible (true);
}

void BigKnobEditor::showStopped ()
{
    hideBigKnob ();
    giantLegend->setVisible (false);
    overlay->setVisible (false);
}

void BigKnobEditor::showOverlayIfAccelerated ()
{
    // Only a run draws on the overlay: outside one, or with the framework's
    // drawing, it would show the background's grey at most.
    const bool shown = graphicsAcceleration && runActive ();
    if (overlay->isVisible () != shown)
        overlay->setVisible (shown);
}

void BigKnobEditor::tick ()
{
    showOverlayIfAccelerated ();
    // Without a reader or the unit's models there is nothing to compare:
    // the controls stay as they are.
    const int reports = decodeLive ();
    // A negative count means there is nothing to compare; forceRefresh then stays set until a tick
    // that does compare.
    if (reports < 0)
        return;

    const bool running = runActive ();
    const bool switchesMatch = showSwitches (running);
    PotValues stored {}, live {};
    readPots (stored, live);
    // Outside a run, the pots show the live values only when the rules ask for it; otherwise both
    // markers sit on the stored value.
    if (!running)
        showPots (stored, potRules.idleShowsLive ? live : stored, forceRefresh);
    else
    {
        beforeRunPots ();
        showRunPots (stored, live);
        showRunOutcome (stored, live, switchesMatch, reports);
    }
    // forceRefresh is cleared only after a full pass, so a forced refresh reaches every pot once.
    forceRefresh = false;
}

void BigKnobEditor::showPots (const PotValues& stored, const PotValues& shown, bool force)
{
    for (int k = 0; k < potRules.potCount; ++k)
    {
        auto& knob = *knobs[(size_t)k];
        const auto s = stored[(size_t)k], l = shown[(size_t)k];
        // A visible pot whose fields already hold these values is skipped, so a steady idle tick
        // repaints nothing.
        if (!force && knob.liveValue == l && knob.storedValue == s && knob.isVisible ())
            continue;
        knob.liveValue = l;
        knob.storedValue = s;
        knob.highlighted = false;
        knob.setVisible (true);
        knob.repaint ();
    }
}

void BigKnobEditor::showRunPots (const PotValues& stored, const PotValues& live)
{
    const auto* tolerance = tolerances ();
    int first = -1;
    for (int k = 0; k < potRules.potCount; ++k)
    {
        auto& knob = *knobs[(size_t)k];
        const int s = stored[(size_t)k], l = live[(size_t)k];
        // Without a tolerance table, every pot is compared within one step.
        const bool matches = recall::matches (tolerance != nullptr ? tolerance[k] : recall::Tolerance::withinOne, s, l);
        // A drifting live value redraws only once it moves more than potSlack from what the knob
        // shows. For example, with potSlack 2 and a knob showing 100, a live value of 102 is left
        // alone and 103 redraws.
        const bool redraw = forceRefresh || knob.storedValue != s || std::abs (knob.liveValue - l) > potRules.potSlack;
        if (matches)
        {
            // Matching pots are hidden. With matchedPotsFollow their fields still track the
            // values, so a pot that later differs again reappears showing current values.
            if (redraw && potRules.matchedPotsFollow)
            {
                knob.highlighted = k == bigKnobIndex;
                knob.storedValue = (juce::uint8)s;
                knob.liveValue = (juce::uint8)l;
            }
            if (knob.isVisible ())
                knob.setVisible (false);
            continue;
        }
        // The lowest differing index becomes the big knob's pot.
        if (first < 0)
            first = k;
        if (redraw)
        {
            knob.highlighted = k == bigKnobIndex;
            knob.storedValue = (juce::uint8)s;
            knob.liveValue = (juce::uint8)l;
            knob.repaint ();
        }
        if (!knob.isVisible ())
            knob.setVisible (true);
    }
    firstMismatch = first;
    nameFirstMismatch ();
}

void BigKnobEditor::nameFirstMismatch ()
{
    // While the same pot stays on the big knob, its legend, highlight and look are not rewritten
    // on every tick.
    if (firstMismatch == bigKnobIndex)
        return;
    if (bigKnobIndex >= 0 && bigKnobIndex < potRules.potCount)
    {
        knobs[(size_t)bigKnobIndex]->highlighted = false;
        knobs[(size_t)bigKnobIndex]->repaint ();
    }
    bigKnobIndex = firstMismatch;
    if (bigKnobIndex >= 0)
    {
        knobs[(size_t)bigKnobIndex]->highlighted = true;
        knobs[(size_t)bigKnobIndex]->repaint ();
    }
    // This also runs when the differences are gone and the index becomes -1; setBigKnobLnF then
    // leaves the look alone.
    giantLegend->setText (recall::legendOf (potRules, bigKnobIndex), juce::dontSendNotification);
    setBigKnobLnF (bigKnobIndex);
}

void BigKnobEditor::showRunOutcome (const PotValues& stored, const PotValues& live, bool switchesMatch,
                                    int stateReportCount)
{
    const bool potsMatch = bigKnobIndex < 0;
    // This is called on every run tick, before the early return, with pots and switches judged
    // together, so completion is tracked even while a pot differs.
    const bool complete = tickCompletion (potsMatch && switchesMatch, stateReportCount);
    if (!potsMatch)
    {
        showOnBigKnob (stored[(size_t)bigKnobIndex], live[(size_t)bigKnobIndex]);
        return;
    }
    hideBigKnob ();
    // If everything matches but the run is not yet complete, the legend keeps its current text.
    if (!switchesMatch)
        giantLegend->setText (recall::switchesChangedText, juce::dontSendNotification);
    else if (complete)
    {
        giantLegend->setText (recall::unitResetText, juce::dontSendNotification);
        if (!giantLegend->isVisible ())
            giantLegend->setVisible (true);
    }
}

void BigKnobEditor::showOnBigKnob (int stored, int live)
{
    const auto moved = [this] (int shown, int now) { return std::abs (shown - now) > potRules.bigKnobSlack; };
    if (graphicsAcceleration)
    {
        // Turning rendering on counts as a change, so a frame is requested even when the values
        // are unchanged.
        bool changed = !overlay->renderEnabled.exchange (true, relaxed);
        // The live value must move more than bigKnobSlack to count. For example, with bigKnobSlack
        // 1 and 50 shown, a live value of 52 updates the knob and 51 does not.
        if (moved (overlay->knobLiveValue.load (relaxed), live) || overlay->knobStoredValue.load (relaxed) != stored)
        {
            overlay->knobStoredValue.store ((juce::uint8)stored, relaxed);
            overlay->knobLiveValue.store ((juce::uint8)live, relaxed);
            changed = true;
        }
        if (changed)
            overlay->requestFrame ();
        return;
    }
    if (!bigKnob->isVisible ())
        bigKnob->setVisible (true);
    // Without acceleration the same rule applies, but the values go to the slider's fields instead
    // of the overlay.
    if (moved (bigKnob->liveValue, live) || bigKnob->storedValue != stored)
    {
        bigKnob->storedValue = (juce::uint8)stored;
        bigKnob->liveValue = (juce::uint8)live;
        repaintChanges (*bigKnob); // only where the knob's picture changes
    }
}

void BigKnobEditor::hideBigKnob ()
{
    if (graphicsAcceleration)
    {
        if (overlay->renderEnabled.exchange (false, relaxed))
            overlay->requestFrame ();
    }
    else if (bigKnob->isVisible ())
        bigKnob->setVisible (false);
}
