#include "editors/VorlZundEdit.h"

#include "controls/VorlButton.h"
#include "controls/VorlKnob.h"
#include "controls/buttonLookAndFeel.h"
#include "editors/PotLookSets.h"
#include "editors/recall/ZundRun.h"

namespace
{
constexpr auto relaxed = std::memory_order_relaxed;
} // namespace

VorlZundEdit::VorlZundEdit ()
    : EditorFor (frame::rulesFor (units::UnitType::zund), zund::potPanel, zund::panelSmallName, zund::panelLargeName)
{
    overlay->knobStyle.store (potstyle::red, relaxed);

    setUpKnobs ();
    setUpButtons ();

    ledLookSmall = std::make_unique<VorlButtonSmallLedLnF> ();
    ledLookLarge = std::make_unique<VorlButtonLargeLedLnF> ();
    for (int i = 0; i < zund::ledCount; ++i)
    {
        auto& led = leds[(size_t)i];
        led = std::make_unique<VorlButton> (zund::ledNames[i], VorlButton::labelNone);
        led->displayState = zund::ledColours[i];
        led->setLookAndFeel (ledLookSmall.get ());
        addAndMakeVisible (*led);
    }
    isPrimary = false;
    forceRefresh = true;

    createToolbar ();

    overlay->renderEnabled.store (false, relaxed);
    setSmall ();
    setSize (1184, 666);

    overlay->knobStyle.store (potstyle::grey, relaxed);
    bigKnob->setLookAndFeel (looks->look (
        potstyle::grey, bigKnobLarge () ? orvane::knobs::LookSize::hugeLarge : orvane::knobs::LookSize::hugeSmall));
    settingsResent = false;
}

// Out of line: the looks and controls are complete types only here.
VorlZundEdit::~VorlZundEdit () = default;

void VorlZundEdit::setUpKnobs () { setUpPotPanel<VorlRotary> (std::make_unique<RoundPotLookSet> ()); }

void VorlZundEdit::setUpButtons ()
{
    if (switchLookSmall != nullptr)
        return;
    switchLookSmall = std::make_unique<VorlButtonSmallLnF> ();
    switchLookLarge = std::make_unique<VorlButtonLargeLnF> ();
    for (int i = 0; i < zund::indicatorCount; ++i)
    {
        auto& b = switchIndicators[(size_t)i];
        b = std::make_unique<VorlButton> (juce::String (), zund::labelOf (i));
        b->setLookAndFeel (switchLookSmall.get ());
        addAndMakeVisible (*b);
    }
    switchIndicators[zund::boltIndicator]->displayState = zund::faceGreyBolt;
}

juce::String VorlZundEdit::getBigKnobLegend (int potIndex) { return zund::legendFor (potIndex); }

void VorlZundEdit::layOut (bool large)
{
    const auto& l = large ? zund::largeLayout : zund::smallLayout;
    placeBigKnob (l.bigKnob, l.legend, l.legendFont);
    for (int i = 0; i < zund::potCount; ++i)
        placePot (i, l.pot (i), large);
    auto* switchLook = large ? static_cast<juce::LookAndFeel*> (switchLookLarge.get ()) : switchLookSmall.get ();
    for (int i = 0; i < zund::indicatorCount; ++i)
    {
        switchIndicators[(size_t)i]->setBounds (l.indicator (i).toRect ());
        switchIndicators[(size_t)i]->setLookAndFeel (switchLook);
    }
    auto* ledLook = large ? static_cast<juce::LookAndFeel*> (ledLookLarge.get ()) : ledLookSmall.get ();
    for (int i = 0; i < zund::ledCount; ++i)
    {
        leds[(size_t)i]->setBounds (l.led (i).toRect ());
        leds[(size_t)i]->setLookAndFeel (ledLook);
    }
}

void VorlZundEdit::buttonClicked (juce::Button* button)
{
    if (button == startButton.get () || button == homeButton.get () || button == exitButton.get ()
        || button == sizeButton.get ())
    {
        VorlEditorFrame::buttonClicked (button);
        return;
    }
    if (button != nullptr && button->getToggleState ())
        button->setToggleState (false, juce::dontSendNotification);
}

void VorlZundEdit::reset ()
{
    resetPanel ();
    settingsResent = false;
    tick ();
}

void VorlZundEdit::readPots (PotValues& stored, PotValues& live) const
{
    copyPots (zund::potValues (*storedModel), stored);
    copyPots (zund::potValues (*liveModel), live);
}

void VorlZundEdit::beforeRunPots ()
{
    // The stored settings once more, on the first tick of the run.
    if (settingsResent)
        return;
    if (auto* r = reader ())
        queueSettings (*r);
    settingsResent = true;
}

bool VorlZundEdit::showSwitches (bool running)
{
    if (!running)
    {
        const auto faces = zund::facesOf (*storedModel, zund::soloMode (*storedModel));
        for (int i = 0; i < zund::indicatorCount; ++i)
        {
            auto& b = *switchIndicators[(size_t)i];
            if (!b.isVisible ())
                b.setVisible (true);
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
            const bool changed = led.ledOn != flags[(size_t)m];
            led.ledOn = flags[(size_t)m];
            if (changed || forceRefresh)
                led.repaint ();
        }
        return true;
    }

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
    return c.switchesMatch;
}
