#include "editors/VorlZundEdit.h"

#include "controls/ButtonPictures.h"
#include "controls/VorlButton.h"
#include "controls/VorlKnob.h"
#include "controls/buttonLookAndFeel.h"
#include "editors/RoundPotLookSet.h"
#include "editors/recall/ZundRun.h"
#include "link/PacketReader.h"
#include "link/Protocol.h"
#include "resources/Pictures.h"
#include "units/CZund.h"

namespace
{
juce::Rectangle<int> rect (const zund::Box& b) { return { b.x, b.y, b.w, b.h }; }

constexpr auto relaxed = std::memory_order_relaxed;

/** The overlay's value range and sweep for the Zund's pots. */
constexpr int knobRangeMin = 23, knobRangeMax = 238, knobAngleMin = 20, knobAngleMax = 340;

/** From this width on the big knob takes its large look. */
constexpr int largeBigKnobWidth = 1335;

/** The order the pots are made in (z order): levels, pans, then the masters
    in the order of the master section's rows. */
constexpr int makeOrder[zund::potCount]
    = { 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 0,  1,  2, 3,
        4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 32, 34, 33, 35, 36, 37, 38 };
} // namespace

VorlZundEdit::VorlZundEdit ()
    : VorlEditorFrame (frame::rulesFor (1), zund::panelSmallName, zund::panelLargeName)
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
    isPrimary = 0;
    forceRefresh = true;

    createToolbar ();

    giantLegend->setVisible (false);
    bigKnob->setVisible (false);
    overlay->renderEnabled.store (false, relaxed);
    setSmall ();
    setSize (1184, 666);

    overlay->knobStyle.store (potstyle::grey, relaxed);
    bigKnob->setLookAndFeel (potLooks->huge (potstyle::grey, getWidth () >= largeBigKnobWidth));
    settingsResent = false;
}

VorlZundEdit::~VorlZundEdit ()
{
    stopTimer (recall::doneTimerId);
    for (auto& k : potKnobs)
        k->setLookAndFeel (nullptr);
    bigKnob->setLookAndFeel (nullptr);
    for (auto& i : indicators)
        i->setLookAndFeel (nullptr);
    for (auto& l : leds)
        l->setLookAndFeel (nullptr);
}

void VorlZundEdit::setUpKnobs ()
{
    if (giantLegend != nullptr)
        return;
    potLooks = std::make_unique<RoundPotLookSet> ();

    giantLegend = std::make_unique<juce::Label> ("giantLegend");
    giantLegend->setText (juce::translate ("LEVEL 16"), juce::dontSendNotification);
    giantLegend->setFont (juce::Font ("Arial", 32.0f, juce::Font::plain));
    giantLegend->setJustificationType (juce::Justification::centred);
    giantLegend->setEditable (false);
    giantLegend->setColour (juce::Label::textColourId, juce::Colours::black);
    giantLegend->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    addAndMakeVisible (*giantLegend);

    auto makeKnob = [this] (const juce::String& name)
    {
        auto knob = std::make_unique<VorlRotary> (name);
        knob->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob->setTextBoxStyle (juce::Slider::NoTextBox, true, 80, 20);
        knob->setRange (23.0, 238.0, 1.0);
        addAndMakeVisible (*knob);
        return knob;
    };
    bigKnob = makeKnob ("BigKnob");
    for (int i : makeOrder)
        potKnobs[(size_t)i] = makeKnob (zund::componentNameOf (i));
    for (int i = 0; i < zund::potCount; ++i)
        knobs[(size_t)i] = potKnobs[(size_t)i].get ();

    overlay->knobRangeMin.store (knobRangeMin, relaxed);
    overlay->knobRangeMax.store (knobRangeMax, relaxed);
    overlay->knobAngleMin.store (knobAngleMin, relaxed);
    overlay->knobAngleMax.store (knobAngleMax, relaxed);
}

void VorlZundEdit::setUpButtons ()
{
    if (switchLookSmall != nullptr)
        return;
    switchLookSmall = std::make_unique<VorlButtonSmallLnF> ();
    switchLookLarge = std::make_unique<VorlButtonLargeLnF> ();
    for (int i = 0; i < zund::indicatorCount; ++i)
    {
        auto& b = indicators[(size_t)i];
        b = std::make_unique<VorlButton> (juce::String (), zund::labelOf (i));
        b->setLookAndFeel (switchLookSmall.get ());
        addAndMakeVisible (*b);
        switchIndicators[(size_t)i] = b.get ();
    }
    switchIndicators[zund::boltIndicator]->displayState = zund::faceGreyBolt;
}

juce::String VorlZundEdit::getBigKnobLegend (int potIndex) { return zund::legendFor (potIndex); }

void VorlZundEdit::setBigKnobLnF (int potIndex)
{
    if (potIndex < 0 || potIndex >= zund::potCount)
        return;
    const int style = zund::styleOf (potIndex);
    overlay->knobStyle.store (style, relaxed);
    bigKnob->setLookAndFeel (potLooks->huge (style, getWidth () >= largeBigKnobWidth));
}

void VorlZundEdit::setSmall () { layOut (zund::smallLayout, false); }

void VorlZundEdit::handleSizeChange (int sizeCode)
{
    if (sizeCode != orvane::sizeLarge && sizeCode != orvane::sizeSmall)
        return;
    const bool large = sizeCode == orvane::sizeLarge;
    const auto& l = large ? zund::largeLayout : zund::smallLayout;
    sizeButton->setButtonText ("Size");
    setBounds (getX (), getY (), l.frame.width, l.frame.height);
    if (large)
        layOut (l, true);
    else
        setSmall ();
}

void VorlZundEdit::layOut (const zund::Layout& l, bool large)
{
    isLarge = large;
    overlay->setBounds (frame::parkedOverlay);
    placeToolbar (l.frame, large);

    bigKnob->setBounds (rect (l.bigKnob));
    setBigKnobLnF (bigKnobIndex);
    giantLegend->setBounds (rect (l.legend));
    giantLegend->setFont (juce::Font ("Arial", l.legendFont, juce::Font::plain));

    for (int i = 0; i < zund::potCount; ++i)
    {
        knobs[(size_t)i]->setBounds (rect (l.pot (i)));
        knobs[(size_t)i]->setLookAndFeel (potLooks->panel (zund::styleOf (i), large));
    }
    juce::LookAndFeel* switchLook = large ? (juce::LookAndFeel*)switchLookLarge.get () : switchLookSmall.get ();
    for (int i = 0; i < zund::indicatorCount; ++i)
    {
        switchIndicators[(size_t)i]->setBounds (rect (l.indicator (i)));
        switchIndicators[(size_t)i]->setLookAndFeel (switchLook);
    }
    juce::LookAndFeel* ledLook = large ? (juce::LookAndFeel*)ledLookLarge.get () : ledLookSmall.get ();
    for (int i = 0; i < zund::ledCount; ++i)
    {
        leds[(size_t)i]->setBounds (rect (l.led (i)));
        leds[(size_t)i]->setLookAndFeel (ledLook);
    }
    repaint ();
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

CZund* VorlZundEdit::currentLive () const
{
    return host != nullptr ? dynamic_cast<CZund*> (host->currentLiveModel ()) : nullptr;
}

bool VorlZundEdit::modelsBound ()
{
    storedModel = host != nullptr ? dynamic_cast<CZund*> (host->currentStoredModel ()) : nullptr;
    return storedModel != nullptr && currentLive () != nullptr;
}

void VorlZundEdit::rebindStored ()
{
    if (modelsBound ())
        storedModel->m_Smooth = false;
}

void VorlZundEdit::sendSettings (PacketReader& r)
{
    if (storedModel == nullptr)
        return;
    storedModel->setXilinx (r.writePacket);
    r.setWritePacket (protocol::settingsLength (protocol::unitZund), r.writePacket);
}

void VorlZundEdit::showForRun ()
{
    // Bounds only: the first tick decides whether the overlay draws.
    if (graphicsAcceleration)
        overlay->setBounds (frame::overlayPlace (getWidth ()));
    bigKnob->setVisible (!graphicsAcceleration);
    giantLegend->setVisible (true);
}

void VorlZundEdit::afterStop ()
{
    host->setAppMode (orvane::modeRecallStopped);
    showRunCaption (false);
    if (auto* r = reader ())
        if (modelsBound ())
            sendSettings (*r);
    if (graphicsAcceleration)
    {
        if (overlay->renderEnabled.exchange (false, relaxed))
            overlay->requestFrame ();
    }
    else
        bigKnob->setVisible (false);
    giantLegend->setVisible (false);
    unitList->setEnabled (true);
    reset ();
}

void VorlZundEdit::reset ()
{
    giantLegend->setVisible (false);
    bigKnobIndex = -1;
    forceRefresh = true;
    settingsResent = false;
    recallReported = false;
    completion.begin ();
    if (modelsBound ())
        storedModel->m_Smooth = false;
    handleUpdateZund ();
}

void VorlZundEdit::showIdle (const CZund& stored)
{
    const auto faces = zund::facesOf (stored, zund::soloMode (stored));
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
    const auto flags = zund::monitorFlags (stored);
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
    for (int i = 0; i < zund::potCount; ++i)
    {
        auto& knob = *knobs[(size_t)i];
        const auto s = zund::potValue (stored, i);
        if (!knob.isVisible ())
            knob.setVisible (true);
        if (knob.storedValue != s || forceRefresh)
        {
            knob.highlighted = false;
            knob.storedValue = s;
            knob.liveValue = s;
            knob.repaint ();
        }
    }
}

void VorlZundEdit::showRun (PacketReader& r, int stateReportCount, const CZund& stored, const CZund& live)
{
    const auto c = zund::compare (stored, live, forceRefresh);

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
    const auto liveFlags = zund::monitorFlags (live);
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

    // The stored settings once more, on the first tick of the run.
    if (!settingsResent)
    {
        sendSettings (r);
        settingsResent = true;
    }

    for (int i = 0; i < zund::potCount; ++i)
    {
        auto& knob = *knobs[(size_t)i];
        if (!c.potShown[(size_t)i])
        {
            if (knob.isVisible ())
                knob.setVisible (false);
            continue;
        }
        const int s = zund::potValue (stored, i), l = zund::potValue (live, i);
        if (knob.storedValue != s || std::abs (knob.liveValue - l) >= 2 || forceRefresh)
        {
            knob.highlighted = i == bigKnobIndex;
            knob.storedValue = (juce::uint8)s;
            knob.liveValue = (juce::uint8)l;
            knob.repaint ();
        }
        if (!knob.isVisible ())
            knob.setVisible (true);
    }

    firstMismatch = c.firstMismatch;
    if (firstMismatch != bigKnobIndex)
    {
        if (bigKnobIndex >= 0 && bigKnobIndex < zund::potCount)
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
        giantLegend->setText (getBigKnobLegend (bigKnobIndex), juce::dontSendNotification);
        setBigKnobLnF (bigKnobIndex);
    }

    const bool allMatch = c.allMatch ();
    const auto outcome = completion.tick (allMatch, reportSeenSinceStart (stateReportCount), host->nowMs ());
    if (!allMatch && isTimerRunning (recall::doneTimerId))
        stopTimer (recall::doneTimerId);

    if (bigKnobIndex >= 0)
    {
        const int s = zund::potValue (stored, bigKnobIndex), l = zund::potValue (live, bigKnobIndex);
        showOnBigKnob (*bigKnob, s, l, 1);
        return;
    }

    hideBigKnob (*bigKnob);

    if (!c.switchesMatch)
    {
        giantLegend->setText (recall::switchesChangedText, juce::dontSendNotification);
        return;
    }
    if (!outcome.complete)
        return; // nothing heard from the unit since Start: nothing to call reset

    if (outcome.report)
    {
        recallReported = true;
        reportCompletion ();
    }
    giantLegend->setText (getBigKnobLegend (-1), juce::dontSendNotification);
    if (!giantLegend->isVisible ())
        giantLegend->setVisible (true);
    if (!isTimerRunning (recall::doneTimerId))
        startTimer (recall::doneTimerId, recall::doneDelayMs);
}

void VorlZundEdit::handleUpdateZund ()
{
    if (overlay->isVisible () != graphicsAcceleration)
        overlay->setVisible (graphicsAcceleration);
    if (host == nullptr)
        return;

    // Checked: without its pair reader, its stored model or its live model
    // (or with models of another type) the tick does nothing.
    auto* r = reader ();
    auto* live = currentLive ();
    storedModel = dynamic_cast<CZund*> (host->currentStoredModel ());
    if (r == nullptr || live == nullptr || storedModel == nullptr)
        return;

    storedModel->m_Smooth = false;
    live->m_Smooth = !forceRefresh;
    // One locked copy of the reader's state and its report count.
    const auto state = r->takeState ();
    live->fromXilinx (state.image);

    if (host->getAppMode () != orvane::modeRecallRunning)
        showIdle (*storedModel);
    else
        showRun (*r, state.count, *storedModel, *live);
    forceRefresh = false;
}
