/*
 * Drives the Pilo editor's indicators, copy buttons and pot panel: the constructor builds the
 * looks, indicators, knobs, toolbar and copy buttons, and layOut places them for the small or
 * large size. Each tick ends in showSwitches. Outside a run it shows the stored model's switches.
 * During a run it shows only the indicators that pilo::compare marks, with the live values, and
 * reports whether they all match. showForRun disables the copy buttons and showStopped enables
 * them again, and copyChannel also refuses while a run is going.
 */
#include "editors/VorlPiloEdit.h"

#include "controls/VorlButton.h"
#include "controls/VorlKnob.h"
#include "controls/buttonLookAndFeel.h"
#include "editors/PotLookSets.h"
#include "editors/recall/PiloRun.h"

namespace
{
constexpr auto relaxed = std::memory_order_relaxed;

/** The shown state of one indicator: the EQ switch's face or the LED's light. */
bool showsOn (const VorlButton& b, bool isSwitch) { return isSwitch ? b.displayState == pilo::faceYellow : b.ledOn; }

// Writes the same state that showsOn reads: the EQ switch's face or the LED's light.
void show (VorlButton& b, bool isSwitch, bool on)
{
    if (isSwitch)
        b.displayState = on ? pilo::faceYellow : pilo::faceGrey;
    else
        b.ledOn = on;
}

// Indicators 0 and 7 are the two EQ switches, following the constructor's layout of seven slots
// per channel with the switch first; the other twelve slots are LEDs.
bool isEqSwitch (int indicator) { return indicator % 7 == 0; }
} // namespace

VorlPiloEdit::VorlPiloEdit ()
    : EditorFor (units::UnitType::pilo, pilo::potPanel)
{
    copyLook = std::make_unique<VorlTextButtonLNF> ();

    for (auto& eq : eqSwitches)
        eq = makeIndicator ({}, VorlButton::labelNone, switchLooks.small.get (), pilo::faceGrey);
    boltIndicator = makeIndicator ({}, VorlButton::labelNone, switchLooks.small.get (), pilo::faceGreyBolt);

    setUpKnobs ();

    for (int i = 0; i < pilo::ledCount; ++i)
        leds[(size_t)i]
            = makeIndicator (pilo::ledNames[i], VorlButton::labelNone, ledLooks.small.get (), pilo::ledColours[i]);
    // Each channel takes seven indicator slots but eight LEDs, so channel 2's slot 3 (index 10)
    // points at leds[8 + ledOfIndicator[3]]. switchIndicators only borrows these pointers; the
    // unique_ptr members keep ownership.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 7; ++i)
            switchIndicators[(size_t)(7 * ch + i)]
                = i == 0 ? eqSwitches[(size_t)ch].get () : leds[(size_t)(8 * ch + pilo::ledOfIndicator[i])].get ();

    createToolbar ();
    sizeButton->setName ("Large");
    sizeButton->setColour (juce::TextButton::buttonOnColourId, juce::Colour ());

    auto makeCopy = [this] (const char* name)
    {
        auto b = std::make_unique<VorlTextButton> (name);
        b->setButtonText (name);
        b->setLookAndFeel (copyLook.get ());
        // The normal and on colours are both grey, so a copy button looks the same whatever its
        // toggle state.
        b->setColour (juce::TextButton::buttonColourId, juce::Colours::grey);
        b->setColour (juce::TextButton::buttonOnColourId, juce::Colours::grey);
        b->addListener (this);
        addAndMakeVisible (*b);
        return b;
    };
    copy1to2Button = makeCopy (pilo::copy1to2Name);
    copy2to1Button = makeCopy (pilo::copy2to1Name);

    setSize (1184, 400);
    overlay->renderEnabled.store (false, relaxed);
}

// Out of line: the looks and controls are complete types only here.
VorlPiloEdit::~VorlPiloEdit () = default;

void VorlPiloEdit::setUpKnobs () { setUpPotPanel<VorlRotary> (std::make_unique<RoundPotLookSet> ()); }

juce::String VorlPiloEdit::getControlLegend (int knobIndex) { return pilo::legendFor (knobIndex); }

void VorlPiloEdit::readPots (PotValues& stored, PotValues& live) const
{
    readPotsWith (pilo::potValues, *storedModel, *liveModel, stored, live);
}

void VorlPiloEdit::layOut (bool large)
{
    const auto& l = large ? pilo::largeLayout : pilo::smallLayout;
    copy1to2Button->setBounds (l.copy1to2.toRect ());
    copy2to1Button->setBounds (l.copy2to1.toRect ());
    copy1to2Button->fontHeight = copy2to1Button->fontHeight = l.copyFont;

    placeBigKnob (l.bigKnob, l.legendBox (), l.legendFont);
    placeIndicator (*boltIndicator, l.bolt, switchLooks.forLayout (large));
    for (int ch = 0; ch < 2; ++ch)
        placeIndicator (*eqSwitches[(size_t)ch], l.eq (ch), switchLooks.forLayout (large));
    for (int i = 0; i < pilo::ledCount; ++i)
        placeIndicator (*leds[(size_t)i], l.led (i), ledLooks.forLayout (large));
    for (int k = 0; k < pilo::potCount; ++k)
        placePot (k, l.knob (k), large);
}

void VorlPiloEdit::showForRun ()
{
    // The copy buttons are disabled before the base class switches to the run view, and the tick
    // right after shows the run's first state at once.
    copy1to2Button->setEnabled (false);
    copy2to1Button->setEnabled (false);
    BigKnobEditor::showForRun ();
    tick ();
}

void VorlPiloEdit::showStopped ()
{
    BigKnobEditor::showStopped ();
    copy1to2Button->setEnabled (true);
    copy2to1Button->setEnabled (true);
}

void VorlPiloEdit::reset ()
{
    resetPanel ();
    // A run may have hidden indicators, so reset makes every one visible again before the idle
    // tick.
    for (auto* indicator : switchIndicators)
        indicator->setVisible (true);
    tick ();
}

void VorlPiloEdit::buttonClicked (juce::Button* button)
{
    if (button == copy1to2Button.get ())
        copyChannel (0);
    else if (button == copy2to1Button.get ())
        copyChannel (1);
    else
        VorlEditorFrame::buttonClicked (button);
}

void VorlPiloEdit::copyChannel (int from)
{
    // A missing host, a running recall, a stored model that isn't a CPilo, or Cancel each leave
    // the stored model untouched. With from 0 channel 1 is copied onto channel 2; with from 1 it
    // is the reverse.
    if (host == nullptr || isRunning ())
        return;
    auto* stored = dynamic_cast<CPilo*> (host->currentStoredModel ());
    if (stored == nullptr)
        return;
    if (!host->askOkCancel (pilo::copyTitle, from == 0 ? pilo::copy1to2Question : pilo::copy2to1Question, {}))
        return;
    // Only the stored model in memory changes: nothing is sent or written,
    // and the panel shows it at the next tick that runs.
    pilo::copyChannel (*stored, from);
}

bool VorlPiloEdit::showSwitches (bool running)
{
    if (running)
    {
        // During a run, only the indicators that compare marks in switchShown stay visible, and
        // each shows the live value; the result is compare's switchesMatch.
        const auto c = pilo::compare (*storedModel, *liveModel, forceRefresh);
        const auto live = pilo::switchValues (*liveModel);
        for (int i = 0; i < pilo::switchCount; ++i)
        {
            auto& b = *switchIndicators[(size_t)i];
            const bool isSwitch = isEqSwitch (i);
            if (c.switchShown[(size_t)i])
            {
                // changed is taken before show overwrites the state, so a repaint happens only on
                // a real change or a forced refresh, and setVisible is called only when visibility
                // actually changes.
                const bool changed = showsOn (b, isSwitch) != live[(size_t)i];
                show (b, isSwitch, live[(size_t)i]);
                if (!b.isVisible ())
                    b.setVisible (true);
                if (changed || forceRefresh)
                    b.repaint ();
            }
            else if (b.isVisible ())
                b.setVisible (false);
        }
        return c.switchesMatch;
    }
    // Idle: every indicator shows the stored value and keeps its visibility as it was, and the
    // idle path always reports a match.
    const auto stored = pilo::switchValues (*storedModel);
    for (int i = 0; i < pilo::switchCount; ++i)
    {
        auto& b = *switchIndicators[(size_t)i];
        const bool isSwitch = isEqSwitch (i);
        if (forceRefresh || showsOn (b, isSwitch) != stored[(size_t)i])
        {
            show (b, isSwitch, stored[(size_t)i]);
            b.repaint ();
        }
    }
    return true;
}
