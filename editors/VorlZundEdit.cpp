/*
 * Builds the Zund editor's pot panel, switch indicators and LEDs, places them for either layout,
 * and on each tick decides what the indicators and monitor LEDs show. While stopped they show the
 * stored model. While running, zund::compare sets each indicator's live face and which indicators
 * and monitor LEDs stay visible, and its switchesMatch is returned. reset clears settingsResent,
 * so the first beforeRunPots of the next run queues the stored settings through the pair reader
 * once more.
 */
#include "editors/VorlZundEdit.h"

#include "controls/VorlButton.h"
#include "controls/VorlKnob.h"
#include "controls/buttonLookAndFeel.h"
#include "editors/PotLookSets.h"
#include "editors/recall/ZundRun.h"

namespace
{
// Used only for the overlay's atomic stores, which need no ordering with other memory.
constexpr auto relaxed = std::memory_order_relaxed;
} // namespace

VorlZundEdit::VorlZundEdit ()
    : EditorFor (units::UnitType::zund, zund::potPanel)
{
    setUpKnobs ();
    setUpButtons ();

    for (int i = 0; i < zund::ledCount; ++i)
        leds[(size_t)i]
            = makeIndicator (zund::ledNames[i], VorlButton::labelNone, ledLooks.small.get (), zund::ledColours[i]);
    // Until the main component sets isPrimary, readerSlot answers zundSecondary.
    isPrimary = false;
    // While set, the stopped path repaints every monitor LED even when its state is unchanged. It
    // is also passed to zund::compare.
    forceRefresh = true;

    createToolbar ();

    // The overlay starts with rendering off and, below, the grey knob style, matching the grey
    // big-knob look set here.
    overlay->renderEnabled.store (false, relaxed);
    setSmall ();
    setSize (1184, 666);

    overlay->knobStyle.store (potstyle::grey, relaxed);
    setBigKnobLook (potstyle::grey);
    settingsResent = false;
}

// Out of line: the looks and controls are complete types only here.
VorlZundEdit::~VorlZundEdit () = default;

void VorlZundEdit::setUpKnobs () { setUpPotPanel<VorlRotary> (std::make_unique<RoundPotLookSet> ()); }

void VorlZundEdit::setUpButtons ()
{
    for (int i = 0; i < zund::indicatorCount; ++i)
        switchIndicators[(size_t)i] = makeIndicator ({}, zund::labelOf (i), switchLooks.small.get ());
    // The bolt indicator starts on the grey bolt face.
    switchIndicators[zund::boltIndicator]->displayState = zund::faceGreyBolt;
}

juce::String VorlZundEdit::getBigKnobLegend (int potIndex) { return zund::legendFor (potIndex); }

void VorlZundEdit::readPots (PotValues& stored, PotValues& live) const
{
    readPotsWith (zund::potValues, *storedModel, *liveModel, stored, live);
}

void VorlZundEdit::layOut (bool large)
{
    const auto& l = large ? zund::largeLayout : zund::smallLayout;
    placeBigKnob (l.bigKnob, l.legend, l.legendFont);
    for (int i = 0; i < zund::potCount; ++i)
        placePot (i, l.pot (i), large);
    for (int i = 0; i < zund::indicatorCount; ++i)
        placeIndicator (*switchIndicators[(size_t)i], l.indicator (i), switchLooks.forLayout (large));
    for (int i = 0; i < zund::ledCount; ++i)
        placeIndicator (*leds[(size_t)i], l.led (i), ledLooks.forLayout (large));
}

void VorlZundEdit::buttonClicked (juce::Button* button)
{
    if (button == startButton.get () || button == homeButton.get () || button == exitButton.get ()
        || button == sizeButton.get ())
    {
        VorlEditorFrame::buttonClicked (button);
        return;
    }
    // A click that toggled an indicator on is undone without notification, so a click never leaves
    // an indicator on.
    if (button != nullptr && button->getToggleState ())
        button->setToggleState (false, juce::dontSendNotification);
}

void VorlZundEdit::reset ()
{
    resetPanel ();
    settingsResent = false;
    tick ();
}

void VorlZundEdit::beforeRunPots ()
{
    // The stored settings once more, on the first tick of the run.
    if (settingsResent)
        return;
    // With no reader nothing is queued, but settingsResent is still set, so the run does not try
    // again.
    if (auto* r = reader ())
        queueSettings (*r);
    settingsResent = true;
}

bool VorlZundEdit::showSwitches (bool running)
{
    if (!running)
    {
        // Stopped: the faces and monitor flags come only from the stored model, and every
        // indicator and monitor LED is made visible.
        const auto faces = zund::facesOf (*storedModel, zund::soloMode (*storedModel));
        for (int i = 0; i < zund::indicatorCount; ++i)
        {
            auto& b = *switchIndicators[(size_t)i];
            if (!b.isVisible ())
                b.setVisible (true);
            // Only the first comparedIndicators indicators take a face from the stored model; the
            // rest are only made visible.
            if (i < zund::comparedIndicators && b.displayState != faces[(size_t)i])
            {
                b.displayState = faces[(size_t)i];
                b.repaint ();
            }
        }
        const auto flags = zund::monitorFlags (*storedModel);
        for (int m = 0; m < zund::monitorLedCount; ++m)
        {
            auto& led = *leds[(size_t)(zund::firstMonitorLed + m)];
            if (!led.isVisible ())
                led.setVisible (true);
            // Compared before the assignment; otherwise it would always be false.
            const bool changed = led.ledOn != flags[(size_t)m];
            led.ledOn = flags[(size_t)m];
            if (changed || forceRefresh)
                led.repaint ();
        }
        return true;
    }

    // Running: each compared indicator takes its live face, even when hidden, and is shown or
    // hidden as c.indicatorShown says.
    const auto c = zund::compare (*storedModel, *liveModel, forceRefresh);
    for (int i = 0; i < zund::comparedIndicators; ++i)
    {
        auto& b = *switchIndicators[(size_t)i];
        const int face = c.liveFaces[(size_t)i];
        const bool changed = b.displayState != face;
        b.displayState = face;
        if (!c.indicatorShown[(size_t)i])
        {
            if (b.isVisible ())
                b.setVisible (false);
            continue;
        }
        if (!b.isVisible ())
            b.setVisible (true);
        if (changed)
            b.repaint ();
    }
    const auto liveFlags = zund::monitorFlags (*liveModel);
    for (int m = 0; m < zund::monitorLedCount; ++m)
    {
        auto& led = *leds[(size_t)(zund::firstMonitorLed + m)];
        // A monitor LED that zund::compare does not show is hidden and its lit state left as it
        // was.
        if (!c.ledShown[(size_t)m])
        {
            if (led.isVisible ())
                led.setVisible (false);
            continue;
        }
        if (!led.isVisible ())
            led.setVisible (true);
        const bool changed = led.ledOn != liveFlags[(size_t)m];
        led.ledOn = liveFlags[(size_t)m];
        if (changed)
            led.repaint ();
    }
    // True when the compared switches of the live model match the stored ones.
    return c.switchesMatch;
}
