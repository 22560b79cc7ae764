#include "editors/VorlPiloEdit.h"

#include "controls/ButtonPictures.h"
#include "controls/VorlButton.h"
#include "controls/VorlKnob.h"
#include "controls/buttonLookAndFeel.h"
#include "editors/RoundPotLookSet.h"
#include "editors/recall/PiloRun.h"
#include "link/PacketReader.h"
#include "link/Protocol.h"
#include "resources/Pictures.h"
#include "units/CPilo.h"

namespace
{
juce::Rectangle<int> rect (const pilo::Box& b) { return { b.x, b.y, b.w, b.h }; }

constexpr auto relaxed = std::memory_order_relaxed;

/** The overlay's value range and sweep for the Pilo's pots. */
constexpr int knobRangeMin = 23, knobRangeMax = 238, knobAngleMin = 20, knobAngleMax = 340;

/** The shown state of one indicator: the EQ switch's face or the LED's light. */
bool showsOn (const VorlButton& b, bool isSwitch) { return isSwitch ? b.displayState == pilo::faceYellow : b.ledOn; }

void show (VorlButton& b, bool isSwitch, bool on)
{
    if (isSwitch)
        b.displayState = on ? pilo::faceYellow : pilo::faceGrey;
    else
        b.ledOn = on;
}

bool isEqSwitch (int indicator) { return indicator % 7 == 0; }
} // namespace

VorlPiloEdit::VorlPiloEdit ()
    : VorlEditorFrame (frame::rulesFor (5), pilo::panelSmallName, pilo::panelLargeName)
{
    overlay->knobStyle.store (potstyle::red, relaxed);
    copyLook = std::make_unique<VorlTextButtonLNF> ();

    switchLookSmall = std::make_unique<VorlButtonSmallLnF> ();
    switchLookLarge = std::make_unique<VorlButtonLargeLnF> ();
    for (auto& eq : eqSwitches)
    {
        eq = std::make_unique<VorlButton> (juce::String (), VorlButton::labelNone);
        eq->displayState = pilo::faceGrey;
        eq->setLookAndFeel (switchLookSmall.get ());
        addAndMakeVisible (*eq);
    }
    boltIndicator = std::make_unique<VorlButton> (juce::String (), VorlButton::labelNone);
    boltIndicator->displayState = pilo::faceGreyBolt;
    boltIndicator->setLookAndFeel (switchLookSmall.get ());
    addAndMakeVisible (*boltIndicator);

    setUpKnobs ();

    ledLookSmall = std::make_unique<VorlButtonSmallLedLnF> ();
    ledLookLarge = std::make_unique<VorlButtonLargeLedLnF> ();
    for (int i = 0; i < pilo::ledCount; ++i)
    {
        auto& led = leds[(size_t)i];
        led = std::make_unique<VorlButton> (pilo::ledNames[i], VorlButton::labelNone);
        led->displayState = pilo::ledColours[i];
        led->setLookAndFeel (ledLookSmall.get ());
        addAndMakeVisible (*led);
    }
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
        b->setColour (juce::TextButton::buttonColourId, juce::Colours::grey);
        b->setColour (juce::TextButton::buttonOnColourId, juce::Colours::grey);
        b->addListener (this);
        addAndMakeVisible (*b);
        return b;
    };
    copy1to2Button = makeCopy (pilo::copy1to2Name);
    copy2to1Button = makeCopy (pilo::copy2to1Name);

    setSize (1184, 400);
    bigKnobLegend->setVisible (false);
    bigKnob->setVisible (false);
    overlay->renderEnabled.store (false, relaxed);
}

VorlPiloEdit::~VorlPiloEdit ()
{
    stopTimer (recall::doneTimerId);
    for (auto& k : potKnobs)
        k->setLookAndFeel (nullptr);
    bigKnob->setLookAndFeel (nullptr);
    for (auto& e : eqSwitches)
        e->setLookAndFeel (nullptr);
    for (auto& l : leds)
        l->setLookAndFeel (nullptr);
    boltIndicator->setLookAndFeel (nullptr);
    copy1to2Button->setLookAndFeel (nullptr);
    copy2to1Button->setLookAndFeel (nullptr);
}

void VorlPiloEdit::setUpKnobs ()
{
    if (bigKnobLegend != nullptr)
        return;
    potLooks = std::make_unique<RoundPotLookSet> ();

    bigKnobLegend = std::make_unique<juce::Label> ("BigKnobLegend");
    bigKnobLegend->setText (recall::unitResetText, juce::dontSendNotification);
    bigKnobLegend->setFont (juce::Font ("Arial", 32.0f, juce::Font::plain));
    bigKnobLegend->setJustificationType (juce::Justification::centred);
    bigKnobLegend->setEditable (false);
    bigKnobLegend->setColour (juce::Label::textColourId, juce::Colours::black);
    bigKnobLegend->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    addAndMakeVisible (*bigKnobLegend);

    auto makeKnob = [this] (const juce::String& name)
    {
        auto knob = std::make_unique<VorlRotary> (name);
        knob->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob->setTextBoxStyle (juce::Slider::NoTextBox, false, 80, 20);
        addAndMakeVisible (*knob);
        return knob;
    };
    bigKnob = makeKnob ("BigKnob");
    for (int k = 0; k < pilo::potCount; ++k)
    {
        auto& knob = potKnobs[(size_t)k];
        knob = makeKnob (pilo::potNames[k].componentName);
        knob->setRange (23.0, 238.0, 1.0);
        knobs[(size_t)k] = knob.get ();
    }

    overlay->knobRangeMin.store (knobRangeMin, relaxed);
    overlay->knobRangeMax.store (knobRangeMax, relaxed);
    overlay->knobAngleMin.store (knobAngleMin, relaxed);
    overlay->knobAngleMax.store (knobAngleMax, relaxed);
}

juce::String VorlPiloEdit::getControlLegend (int knobIndex) { return pilo::legendFor (knobIndex); }

void VorlPiloEdit::setBigKnobLnF (int knobIndex)
{
    if (knobIndex < 0 || knobIndex >= pilo::potCount)
        return;
    const int style = pilo::styleOf (knobIndex);
    bigKnob->setLookAndFeel (potLooks->huge (style, isLarge));
    overlay->knobStyle.store (style, relaxed);
}

void VorlPiloEdit::handleSizeChange (int sizeCode)
{
    if (sizeCode != orvane::sizeLarge && sizeCode != orvane::sizeSmall)
    {
        repaint ();
        return;
    }
    const bool large = sizeCode == orvane::sizeLarge;
    const auto& l = large ? pilo::largeLayout : pilo::smallLayout;

    sizeButton->setButtonText ("Size");
    setBounds (getX (), getY (), l.frame.width, l.frame.height);
    overlay->setBounds (frame::parkedOverlay);
    isLarge = large;

    placeToolbar (l.frame, large);
    copy1to2Button->setBounds (rect (l.copy1to2));
    copy2to1Button->setBounds (rect (l.copy2to1));
    copy1to2Button->fontHeight = copy2to1Button->fontHeight = l.copyFont;

    bigKnob->setBounds (rect (l.bigKnob));
    bigKnobLegend->setBounds (rect (l.legendBox ()));
    bigKnobLegend->setFont (juce::Font ("Arial", l.legendFont, juce::Font::plain));
    boltIndicator->setBounds (rect (l.bolt));
    boltIndicator->setLookAndFeel (large ? (juce::LookAndFeel*)switchLookLarge.get () : switchLookSmall.get ());
    for (int ch = 0; ch < 2; ++ch)
    {
        eqSwitches[(size_t)ch]->setBounds (rect (l.eq (ch)));
        eqSwitches[(size_t)ch]->setLookAndFeel (large ? (juce::LookAndFeel*)switchLookLarge.get ()
                                                      : switchLookSmall.get ());
    }
    for (int i = 0; i < pilo::ledCount; ++i)
    {
        leds[(size_t)i]->setBounds (rect (l.led (i)));
        leds[(size_t)i]->setLookAndFeel (large ? (juce::LookAndFeel*)ledLookLarge.get () : ledLookSmall.get ());
    }
    if (bigKnobIndex >= 0 && bigKnobIndex < pilo::potCount)
    {
        setBigKnobLnF (bigKnobIndex);
        bigKnob->repaint ();
    }
    for (int k = 0; k < pilo::potCount; ++k)
    {
        knobs[(size_t)k]->setBounds (rect (l.knob (k)));
        knobs[(size_t)k]->setLookAndFeel (potLooks->panel (pilo::styleOf (k), large));
    }
    repaint ();
}

bool VorlPiloEdit::bindModels ()
{
    // Checked casts: an entry of another type, or one without models, binds nothing.
    liveModel = host != nullptr ? dynamic_cast<CPilo*> (host->currentLiveModel ()) : nullptr;
    storedModel = host != nullptr ? dynamic_cast<CPilo*> (host->currentStoredModel ()) : nullptr;
    return liveModel != nullptr && storedModel != nullptr;
}

bool VorlPiloEdit::modelsBound () { return bindModels (); }

void VorlPiloEdit::rebindStored ()
{
    if (bindModels ())
        storedModel->m_Smooth = false;
}

void VorlPiloEdit::sendSettings (PacketReader& r)
{
    if (storedModel == nullptr)
        return;
    storedModel->setXilinx (r.writePacket);
    r.setWritePacket (protocol::settingsLength (protocol::unitPilo), r.writePacket);
}

void VorlPiloEdit::showForRun ()
{
    copy1to2Button->setEnabled (false);
    copy2to1Button->setEnabled (false);
    if (graphicsAcceleration)
    {
        overlay->setBounds (frame::overlayPlace (getWidth ()));
        overlay->renderEnabled.store (false, relaxed);
        overlay->requestFrame ();
    }
    bigKnob->setVisible (!graphicsAcceleration);
    bigKnobLegend->setVisible (true);
    handleUpdatePilo ();
}

void VorlPiloEdit::afterStop ()
{
    if (auto* r = reader ())
        if (bindModels ())
            sendSettings (*r);
    host->setAppMode (orvane::modeRecallStopped);
    showRunCaption (false);
    bigKnobLegend->setVisible (false);
    unitList->setEnabled (true);
    copy1to2Button->setEnabled (true);
    copy2to1Button->setEnabled (true);
    if (graphicsAcceleration)
    {
        overlay->renderEnabled.store (false, relaxed);
        overlay->requestFrame ();
    }
    else
        bigKnob->setVisible (false);
    reset ();
}

void VorlPiloEdit::reset ()
{
    bigKnobLegend->setVisible (false);
    bigKnob->setVisible (false);
    if (overlay->renderEnabled.exchange (false, relaxed))
        overlay->requestFrame ();
    forceRefresh = true;
    recallReported = false;
    completion.begin ();
    if (bindModels ())
    {
        storedModel->m_Smooth = false;
        const auto stored = pilo::potValues (*storedModel);
        const auto live = pilo::potValues (*liveModel);
        for (int k = 0; k < pilo::potCount; ++k)
        {
            auto* knob = knobs[(size_t)k];
            knob->liveValue = live[(size_t)k];
            knob->storedValue = stored[(size_t)k];
            knob->highlighted = false;
            knob->setVisible (true);
            knob->repaint ();
        }
    }
    for (auto* indicator : switchIndicators)
        indicator->setVisible (true);
    handleUpdatePilo ();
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

void VorlPiloEdit::showSwitches (bool running, bool& switchesMatch)
{
    const auto stored = pilo::switchValues (*storedModel);
    if (running)
    {
        const auto c = pilo::compare (*storedModel, *liveModel, forceRefresh);
        const auto live = pilo::switchValues (*liveModel);
        switchesMatch = c.switchesMatch;
        for (int i = 0; i < pilo::switchCount; ++i)
        {
            auto& b = *switchIndicators[(size_t)i];
            const bool isSwitch = isEqSwitch (i);
            if (c.switchShown[(size_t)i])
            {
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
        return;
    }
    switchesMatch = true;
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
}

void VorlPiloEdit::showIdle ()
{
    const auto stored = pilo::potValues (*storedModel);
    const auto live = pilo::potValues (*liveModel);
    for (int k = 0; k < pilo::potCount; ++k)
    {
        auto* knob = knobs[(size_t)k];
        const auto s = stored[(size_t)k], l = live[(size_t)k];
        if (!forceRefresh && knob->liveValue == l && knob->storedValue == s && knob->isVisible ())
            continue;
        knob->liveValue = l;
        knob->storedValue = s;
        knob->highlighted = false;
        knob->setVisible (true);
        knob->repaint ();
    }
}

void VorlPiloEdit::showRun (int stateReportCount, bool switchesMatch)
{
    const auto stored = pilo::potValues (*storedModel);
    const auto live = pilo::potValues (*liveModel);
    int first = -1;
    for (int k = 0; k < pilo::potCount; ++k)
    {
        auto* knob = knobs[(size_t)k];
        const auto s = stored[(size_t)k], l = live[(size_t)k];
        const bool show = !pilo::potMatches (s, l);
        if (show && first < 0)
            first = k;
        if (!forceRefresh && knob->liveValue == l && knob->storedValue == s && knob->isVisible () == show)
            continue;
        knob->liveValue = l;
        knob->storedValue = s;
        knob->highlighted = k == bigKnobIndex;
        knob->setVisible (show);
        knob->repaint ();
    }

    firstMismatch = first;
    if (firstMismatch != bigKnobIndex)
    {
        if (bigKnobIndex >= 0 && bigKnobIndex < pilo::potCount)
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
        setBigKnobLnF (bigKnobIndex);
        bigKnobLegend->setText (getControlLegend (bigKnobIndex), juce::dontSendNotification);
    }

    const bool allMatch = firstMismatch < 0 && switchesMatch;
    const auto outcome = completion.tick (allMatch, reportSeenSinceStart (stateReportCount), host->nowMs ());
    if (!allMatch && isTimerRunning (recall::doneTimerId))
        stopTimer (recall::doneTimerId);

    if (firstMismatch >= 0)
    {
        const int s = stored[(size_t)firstMismatch], l = live[(size_t)firstMismatch];
        showOnBigKnob (*bigKnob, s, l, 1);
        return;
    }

    hideBigKnob (*bigKnob);

    if (!switchesMatch)
    {
        bigKnobLegend->setText (recall::switchesChangedText, juce::dontSendNotification);
        return;
    }
    if (!outcome.complete)
        return; // nothing heard from the unit since Start: nothing to call reset

    bigKnobLegend->setText (getControlLegend (-1), juce::dontSendNotification);
    if (!bigKnobLegend->isVisible ())
        bigKnobLegend->setVisible (true);
    if (outcome.report)
    {
        recallReported = true;
        reportCompletion ();
    }
    if (!isTimerRunning (recall::doneTimerId))
        startTimer (recall::doneTimerId, recall::doneDelayMs);
}

void VorlPiloEdit::handleUpdatePilo ()
{
    if (overlay->isVisible () != graphicsAcceleration)
        overlay->setVisible (graphicsAcceleration);
    if (host == nullptr)
        return;

    // A unit without models or without a reader has nothing to show: leave
    // the controls as they are.
    auto* r = reader ();
    if (r == nullptr || !bindModels ())
        return;

    storedModel->m_Smooth = false;
    liveModel->m_Smooth = !forceRefresh;
    // One locked copy of the reader's state and its report count.
    const auto state = r->takeState ();
    liveModel->fromXilinx (state.image);

    const bool running = host->getAppMode () == orvane::modeRecallRunning;
    bool switchesMatch = true;
    showSwitches (running, switchesMatch);
    if (running)
        showRun (state.count, switchesMatch);
    else
        showIdle ();
    forceRefresh = false;
}
