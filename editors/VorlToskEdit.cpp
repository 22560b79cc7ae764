/*
 * Drives the Tosk editor's LEDs, switch indicators and pot panel over a panel picture, whose
 * height sets where the big knob's legend sits. handleLedSwitches is the shared path for the
 * indicators. Outside a run it shows every LED and switch from the stored model. During a run it
 * shows, with live values, only the flags where the stored and live models differ, and returns
 * false if any differ. reset makes every indicator visible before its tick, and showStopped
 * repaints them all with forceRefresh set before handing over to BigKnobEditor.
 */
#include "editors/VorlToskEdit.h"

#include "controls/VorlButton.h"
#include "controls/VorlKnob.h"
#include "controls/buttonLookAndFeel.h"
#include "editors/PotLookSets.h"
#include "editors/recall/ToskRun.h"
#include "resources/Pictures.h"

namespace
{
// The value an LED shows for a flag.
bool ledValue (const tosk::LedFlag& l, const CTosk& m) { return tosk::flagOf (m, l.flag) != l.inverted; }

constexpr auto relaxed = std::memory_order_relaxed;
} // namespace

VorlToskEdit::VorlToskEdit ()
    : EditorFor (units::UnitType::tosk, tosk::potPanel)
{
    setUpKnobs ();

    // Each switch indicator keeps makeIndicator's default face until handleLedSwitches sets it to
    // grey or yellow.
    for (auto& indicator : switchIndicators)
        indicator = makeIndicator ({}, VorlButton::labelNone, switchLooks.small.get ());
    boltIndicator = makeIndicator ({}, VorlButton::labelNone, switchLooks.small.get (), tosk::faceGreyBolt);

    setUpLeds ();
    createToolbar ();

    setSize (1184, 666);
    overlay->renderEnabled.store (false, relaxed);
}

// Out of line: the looks and controls are complete types only here.
VorlToskEdit::~VorlToskEdit () = default;

void VorlToskEdit::setUpKnobs () { setUpPotPanel<VorlRotary> (std::make_unique<RoundPotLookSet> ()); }

void VorlToskEdit::setUpLeds ()
{
    for (int i = 0; i < tosk::ledCount; ++i)
        leds[(size_t)i] = makeIndicator (tosk::leds[i].componentName, VorlButton::labelNone, ledLooks.small.get (),
                                         tosk::leds[i].colour);
}

juce::String VorlToskEdit::getBigKnobLegend (int knobIndex) const { return tosk::legendOf (knobIndex); }

void VorlToskEdit::setBigKnobLnF (int knobIndex)
{
    // Only indices 0 to potCount-1 name a pot. Any other index, such as -1, gets the grey look in
    // both the overlay and the big knob.
    if (knobIndex >= 0 && knobIndex < tosk::potCount)
    {
        BigKnobEditor::setBigKnobLnF (knobIndex);
        return;
    }
    // No pot named: the grey look.
    overlay->knobStyle.store (potstyle::grey, relaxed);
    setBigKnobLook (potstyle::grey);
}

void VorlToskEdit::readPots (PotValues& stored, PotValues& live) const
{
    readPotsWith (tosk::potValues, *storedModel, *liveModel, stored, live);
}

void VorlToskEdit::layOut (bool large)
{
    const auto& l = large ? tosk::largeLayout : tosk::smallLayout;
    // The legend ends a little above the panel picture, whatever its height.
    const int panelHeight = [&]
    {
        const auto panel = orvane::pictures::sizeOf (panelName (large));
        return panel.isEmpty () ? l.panelHeight : panel.getHeight ();
    }();
    placeBigKnob (l.bigKnob, { l.legend.x, l.legendBase - panelHeight, l.legend.w, l.legend.h }, l.legendFont);

    for (int i = 0; i < tosk::ledCount; ++i)
        placeIndicator (*leds[(size_t)i], l.ledBox (i), ledLooks.forLayout (large));
    for (int i = 0; i < tosk::switchCount; ++i)
        placeIndicator (*switchIndicators[(size_t)i], l.switchBox (i), switchLooks.forLayout (large));
    // The bolt uses one of the switch boxes, the one at tosk::boltIndex.
    placeIndicator (*boltIndicator, l.switchBox (tosk::boltIndex), switchLooks.forLayout (large));
    for (int k = 0; k < tosk::potCount; ++k)
        placePot (k, l.potBox (k), large);
}

void VorlToskEdit::showStopped ()
{
    // The switches and LEDs once more from the live model, forced.
    forceRefresh = true;
    if (liveModel != nullptr && storedModel != nullptr)
        handleLedSwitches (liveModel);
    forceRefresh = false;
    BigKnobEditor::showStopped ();
}

void VorlToskEdit::reset ()
{
    resetPanel ();
    for (auto& l : leds)
        l->setVisible (true);
    for (auto& s : switchIndicators)
        s->setVisible (true);
    tick ();
}

bool VorlToskEdit::handleLedSwitches (CTosk* live)
{
    // If either model is missing, nothing is shown and the result counts as a match.
    if (storedModel == nullptr || live == nullptr)
        return true;
    bool match = true;

    if (!runActive ())
    {
        // Idle: each LED named in ledFlags takes its stored value, flipped by inverted, so a set
        // flag with inverted true shows the LED off.
        for (const auto& lf : tosk::ledFlags)
        {
            auto& led = *leds[(size_t)lf.led];
            const bool v = ledValue (lf, *storedModel);
            if (led.ledOn != v || forceRefresh)
            {
                led.ledOn = v;
                led.repaint ();
            }
        }
        // Every LED is made visible here, including any LEDs not listed in ledFlags and any that a
        // run hid.
        for (auto& led : leds)
        {
            if (!led->isVisible ())
                led->setVisible (true);
            else if (forceRefresh)
                led->repaint ();
        }
        for (int i = 0; i < tosk::switchCount; ++i)
        {
            auto& indicator = *switchIndicators[(size_t)i];
            int face = tosk::faceGrey;
            // A switch shows yellow if any switchFlags entry for it is set in the stored model,
            // and grey otherwise.
            for (const auto& sf : tosk::switchFlags)
                if (sf.indicator == i && tosk::flagOf (*storedModel, sf.flag))
                    face = tosk::faceYellow;
            const bool changed = indicator.displayState != face;
            indicator.displayState = face;
            if (!indicator.isVisible ())
                indicator.setVisible (true);
            if (changed || forceRefresh)
                indicator.repaint ();
        }
        return true;
    }

    // Running: an LED shows the live value only where the stored and live flags differ, and is
    // hidden where they agree. Any difference makes the result false.
    for (const auto& lf : tosk::ledFlags)
    {
        auto& led = *leds[(size_t)lf.led];
        if (tosk::flagOf (*storedModel, lf.flag) != tosk::flagOf (*live, lf.flag))
        {
            const bool v = ledValue (lf, *live);
            if (led.ledOn != v || forceRefresh)
            {
                led.ledOn = v;
                led.repaint ();
            }
            if (!led.isVisible ())
                led.setVisible (true);
            match = false;
        }
        else if (led.isVisible ())
            led.setVisible (false);
    }

    // Indicators 6 and 9 are hidden at the start of every running tick; the loop below shows one
    // again only if a flag on it differs.
    for (int i : { 6, 9 })
        if (switchIndicators[(size_t)i]->isVisible ())
            switchIndicators[(size_t)i]->setVisible (false);
    // Entries are checked in table order. Where stored and live differ, the indicator shows the
    // live face; where they agree, it is hidden. So with two flags on one indicator, the later
    // entry decides whether it is visible.
    for (const auto& sf : tosk::switchFlags)
    {
        auto& indicator = *switchIndicators[(size_t)sf.indicator];
        const bool liveOn = tosk::flagOf (*live, sf.flag);
        if (tosk::flagOf (*storedModel, sf.flag) != liveOn)
        {
            const int face = liveOn ? tosk::faceYellow : tosk::faceGrey;
            if (indicator.displayState != face || forceRefresh)
            {
                indicator.displayState = face;
                indicator.repaint ();
            }
            if (!indicator.isVisible ())
                indicator.setVisible (true);
            match = false;
        }
        else if (indicator.isVisible ())
            indicator.setVisible (false);
    }
    return match;
}
