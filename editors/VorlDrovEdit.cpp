#include "editors/VorlDrovEdit.h"

#include "controls/ButtonPictures.h"
#include "controls/KnobLooks.h"
#include "controls/VorlButton.h"
#include "controls/VorlKnob.h"
#include "controls/buttonLookAndFeel.h"
#include "editors/recall/DrovRun.h"
#include "link/PacketReader.h"
#include "link/Protocol.h"
#include "resources/Pictures.h"
#include "units/CDrov.h"

namespace
{
using LookFactory = std::unique_ptr<PictureKnobLook> (*) ();
template <class Look> std::unique_ptr<PictureKnobLook> make () { return std::make_unique<Look> (); }

// By pot index, in the sizes small, large, hugeSmall, hugeLarge.
const LookFactory lookFactories[drov::potCount][4] = {
    { make<VorlKnobLimitLevel_S_LnF>, make<VorlKnobLimitLevel_L_LnF>, make<VorlKnobLimitLevel_SH_LnF>,
      make<VorlKnobLimitLevel_LH_LnF> },
    { make<VorlKnobLimitRecovery_S_LnF>, make<VorlKnobLimitRecovery_L_LnF>, make<VorlKnobLimitRecovery_SH_LnF>,
      make<VorlKnobLimitRecovery_LH_LnF> },
    { make<VorlKnobFastAttack_S_LnF>, make<VorlKnobFastAttack_L_LnF>, make<VorlKnobFastAttack_SH_LnF>,
      make<VorlKnobFastAttack_LH_LnF> },
    { make<VorlKnobCompressRatio_S_LnF>, make<VorlKnobCompressRatio_L_LnF>, make<VorlKnobCompressRatio_SH_LnF>,
      make<VorlKnobCompressRatio_LH_LnF> },
    { make<VorlKnobCompressThreshold_S_LnF>, make<VorlKnobCompressThreshold_L_LnF>,
      make<VorlKnobCompressThreshold_SH_LnF>, make<VorlKnobCompressThreshold_LH_LnF> },
    { make<VorlKnobGainMakeup_S_LnF>, make<VorlKnobGainMakeup_L_LnF>, make<VorlKnobGainMakeup_SH_LnF>,
      make<VorlKnobGainMakeup_LH_LnF> },
    { make<VorlKnobCompressRecovery_S_LnF>, make<VorlKnobCompressRecovery_L_LnF>, make<VorlKnobCompressRecovery_SH_LnF>,
      make<VorlKnobCompressRecovery_LH_LnF> },
    { make<VorlKnobPotMeter_S_LnF>, make<VorlKnobPotMeter_L_LnF>, make<VorlKnobPotMeter_SH_LnF>,
      make<VorlKnobPotMeter_LH_LnF> },
};

constexpr int sizeSmallPanel = 0, sizeLargePanel = 1, sizeHugeSmall = 2, sizeHugeLarge = 3;

juce::Rectangle<int> rect (const drov::Box& b) { return { b.x, b.y, b.w, b.h }; }

// The stored switches in the order of the switch indicators.
bool storedSwitch (const CDrov& m, int i)
{
    switch (i)
    {
        case 0:
            return m.Lim_Fast_Attack_In != 0;
        case 1:
            return m.Limitor_In != 0;
        case 2:
            return m.Compressor_In != 0;
        case 3:
            return m.Meter_In_In != 0;
        default:
            return m.Meter_Link_In != 0;
    }
}

constexpr int faceGrey = 0, faceYellow = 3, faceGreyBolt = 6;
} // namespace

VorlDrovEdit::VorlDrovEdit ()
    : VorlEditorFrame (frame::rulesFor (2), drov::panelSmallName, drov::panelLargeName)
{
    overlay->knobStyle.store (1, std::memory_order_relaxed);

    switchLook = std::make_unique<VorlButtonSmallLnF> ();
    for (auto& indicator : switchIndicators)
    {
        indicator = std::make_unique<VorlButton> (juce::String (), VorlButton::labelNone);
        indicator->setLookAndFeel (switchLook.get ());
        addAndMakeVisible (*indicator);
    }
    boltIndicator = std::make_unique<VorlButton> (juce::String (), VorlButton::labelNone);
    boltIndicator->displayState = faceGreyBolt;
    boltIndicator->setLookAndFeel (switchLook.get ());
    addAndMakeVisible (*boltIndicator);

    setUpKnobs ();
    createToolbar ();
    setSize (1184, 400);
}

VorlDrovEdit::~VorlDrovEdit ()
{
    stopTimer (recall::doneTimerId);
    for (auto& k : potKnobs)
        if (k != nullptr)
            k->setLookAndFeel (nullptr);
    if (bigKnob != nullptr)
        bigKnob->setLookAndFeel (nullptr);
    for (auto& i : switchIndicators)
        i->setLookAndFeel (nullptr);
    boltIndicator->setLookAndFeel (nullptr);
    for (auto& k : potKnobs)
        k.reset ();
    bigKnob.reset ();
    overlay.reset ();
}

void VorlDrovEdit::setUpKnobs ()
{
    if (giantLegend != nullptr)
        return;

    giantLegend = std::make_unique<juce::Label> ("giantLegend");
    addAndMakeVisible (*giantLegend);
    giantLegend->setText (recall::unitResetText, juce::dontSendNotification);
    giantLegend->setFont (juce::Font ("Arial", 32.0f, juce::Font::plain));
    giantLegend->setJustificationType (juce::Justification::centred);
    giantLegend->setEditable (false);
    giantLegend->setColour (juce::Label::textColourId, juce::Colours::black);
    giantLegend->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    giantLegend->setVisible (false);

    for (int k = 0; k < drov::potCount; ++k)
        for (int s = 0; s < 4; ++s)
            looks[(size_t)k][(size_t)s] = lookFactories[k][s]();

    auto makeKnob = [this] (const juce::String& name, int lo, int hi)
    {
        auto knob = std::make_unique<VorlKnob> (name);
        knob->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        knob->setRange (lo, hi, 1);
        addAndMakeVisible (*knob);
        return knob;
    };
    bigKnob = makeKnob ("BigKnob", 31, 230);
    bigKnob->setVisible (false);
    for (int k = 0; k < drov::potCount; ++k)
    {
        const auto& rule = drov::potRows[k];
        potKnobs[(size_t)k] = makeKnob (rule.componentName, rule.slider.min, rule.slider.max);
        knobs[(size_t)k] = potKnobs[(size_t)k].get ();
    }
}

void VorlDrovEdit::setBigKnobLnF (int potIndex)
{
    if (potIndex < 0 || potIndex >= drov::potCount)
        return;
    bigKnob->setLookAndFeel (looks[(size_t)potIndex][(size_t)(isLarge ? sizeHugeLarge : sizeHugeSmall)].get ());

    const auto& rule = drov::potRows[potIndex];
    constexpr auto relaxed = std::memory_order_relaxed;
    overlay->knobStyle.store (rule.knobStyle, relaxed);
    overlay->knobRangeMin.store (rule.sweep.rangeMin, relaxed);
    overlay->knobRangeMax.store (rule.sweep.rangeMax, relaxed);
    overlay->knobAngleMin.store (rule.sweep.angleMin, relaxed);
    overlay->knobAngleMax.store (rule.sweep.angleMax, relaxed);
}

void VorlDrovEdit::handleSizeChange (int sizeCode)
{
    if (sizeCode != orvane::sizeLarge && sizeCode != orvane::sizeSmall)
    {
        repaint ();
        return;
    }
    const bool large = sizeCode == orvane::sizeLarge;
    const auto& l = large ? drov::largeLayout : drov::smallLayout;

    sizeButton->setButtonText ("Size");
    setBounds (getX (), getY (), l.frame.width, l.frame.height);
    overlay->setBounds (frame::parkedOverlay);
    isLarge = large;
    giantLegend->setBounds (l.legend.x, l.legendBase - l.panelHeight, l.legend.w, l.legend.h);
    giantLegend->setFont (juce::Font ("Arial", l.legendFont, juce::Font::plain));
    bigKnob->setBounds (rect (l.bigKnob));
    setBigKnobLnF (bigKnobIndex);
    boltIndicator->setBounds (rect (l.bolt));

    placeToolbar (l.frame, large);

    for (int i = 0; i < drov::switchCount; ++i)
        switchIndicators[(size_t)i]->setBounds (rect (l.inEditor (l.switches[i])));
    for (int k = 0; k < drov::potCount; ++k)
    {
        knobs[(size_t)k]->setBounds (rect (l.inEditor (l.pots[k])));
        knobs[(size_t)k]->setLookAndFeel (looks[(size_t)k][(size_t)(large ? sizeLargePanel : sizeSmallPanel)].get ());
    }
    repaint ();
}

bool VorlDrovEdit::bindModels ()
{
    // Checked casts: an entry of another type, or one without models, binds nothing.
    liveModel = host != nullptr ? dynamic_cast<CDrov*> (host->currentLiveModel ()) : nullptr;
    storedModel = host != nullptr ? dynamic_cast<CDrov*> (host->currentStoredModel ()) : nullptr;
    return liveModel != nullptr && storedModel != nullptr;
}

bool VorlDrovEdit::modelsBound () { return bindModels (); }

void VorlDrovEdit::rebindStored () { bindModels (); }

void VorlDrovEdit::sendSettings (PacketReader& r)
{
    if (storedModel == nullptr)
        return;
    storedModel->setXilinx (r.writePacket);
    r.setWritePacket (protocol::settingsLength (protocol::unitDrov), r.writePacket);
}

void VorlDrovEdit::showForRun ()
{
    if (graphicsAcceleration)
    {
        overlay->setBounds (frame::overlayPlace (getWidth ()));
        overlay->renderEnabled.store (false, std::memory_order_relaxed);
        overlay->requestFrame ();
    }
    bigKnob->setVisible (!graphicsAcceleration);
    // The legend names the first pot once the first tick has compared them.
    giantLegend->setText ({}, juce::dontSendNotification);
    giantLegend->setVisible (true);
}

void VorlDrovEdit::afterStop ()
{
    host->setAppMode (orvane::modeRecallStopped);
    showRunCaption (false);
    if (graphicsAcceleration)
    {
        overlay->renderEnabled.store (false, std::memory_order_relaxed);
        overlay->requestFrame ();
    }
    else
        bigKnob->setVisible (false);
    giantLegend->setVisible (false);
    unitList->setEnabled (true);
    reset ();
}

void VorlDrovEdit::reset ()
{
    giantLegend->setVisible (false);
    bigKnob->setVisible (false);
    forceRefresh = true;
    recallReported = false;
    completion.begin ();
    if (bindModels ())
    {
        storedModel->m_Smooth = false;
        const auto stored = drov::potValues (*storedModel);
        const auto live = drov::potValues (*liveModel);
        for (int k = 0; k < drov::potCount; ++k)
        {
            auto* knob = knobs[(size_t)k];
            knob->liveValue = live[(size_t)k];
            knob->storedValue = stored[(size_t)k];
            knob->highlighted = false;
            knob->setVisible (true);
            knob->repaint ();
        }
    }
    handleUpdateDrov ();
}

void VorlDrovEdit::showStoredSwitches ()
{
    for (int i = 0; i < drov::switchCount; ++i)
    {
        auto& indicator = *switchIndicators[(size_t)i];
        if (!indicator.isVisible ())
            indicator.setVisible (true);
        const bool on = storedSwitch (*storedModel, i);
        const bool disagrees = on ? indicator.displayState == faceGrey : indicator.displayState != faceGrey;
        if (forceRefresh || disagrees)
        {
            indicator.displayState = on ? faceYellow : faceGrey;
            indicator.repaint ();
        }
    }
}

void VorlDrovEdit::showIdle ()
{
    const auto stored = drov::potValues (*storedModel);
    for (int k = 0; k < drov::potCount; ++k)
    {
        auto* knob = knobs[(size_t)k];
        const auto s = stored[(size_t)k];
        if (knob->liveValue == s && knob->storedValue == s && knob->isVisible () && !forceRefresh)
            continue;
        knob->liveValue = s;
        knob->storedValue = s;
        knob->highlighted = false;
        knob->setVisible (true);
        knob->repaint ();
    }
}

void VorlDrovEdit::showRun (int stateReportCount)
{
    const auto stored = drov::potValues (*storedModel);
    const auto live = drov::potValues (*liveModel);
    for (int k = 0; k < drov::potCount; ++k)
    {
        auto* knob = knobs[(size_t)k];
        const auto s = stored[(size_t)k], l = live[(size_t)k];
        const bool show = !recall::matches (drov::tolerances[k], s, l);
        if (!forceRefresh && knob->liveValue == l && knob->storedValue == s && knob->isVisible () == show)
            continue;
        knob->liveValue = l;
        knob->storedValue = s;
        knob->highlighted = k == bigKnobIndex;
        knob->setVisible (show);
        knob->repaint ();
    }

    firstMismatch = recall::firstMismatch (stored.data (), live.data (), drov::tolerances, drov::potCount);
    if (firstMismatch != bigKnobIndex)
    {
        if (bigKnobIndex >= 0)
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
        giantLegend->setText (drov::legendFor (bigKnobIndex), juce::dontSendNotification);
    }

    const auto outcome = completion.tick (bigKnobIndex < 0, reportSeenSinceStart (stateReportCount), host->nowMs ());
    if (outcome.countdownStopped || (bigKnobIndex >= 0 && isTimerRunning (recall::doneTimerId)))
        stopTimer (recall::doneTimerId);

    if (bigKnobIndex >= 0)
    {
        const auto s = stored[(size_t)bigKnobIndex], l = live[(size_t)bigKnobIndex];
        showOnBigKnob (*bigKnob, s, l, 0);
        return;
    }

    hideBigKnob (*bigKnob);

    if (!outcome.complete)
        return; // nothing heard from the unit since Start: nothing to call reset

    giantLegend->setText (recall::unitResetText, juce::dontSendNotification);
    giantLegend->setVisible (true);
    if (outcome.report)
    {
        recallReported = true;
        reportCompletion ();
    }
    if (outcome.countdownStarted || !isTimerRunning (recall::doneTimerId))
        startTimer (recall::doneTimerId, recall::doneDelayMs);
}

void VorlDrovEdit::handleUpdateDrov ()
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

    liveModel->m_Smooth = !forceRefresh;
    // One locked copy of the reader's state and its report count.
    const auto state = r->takeState ();
    liveModel->fromXilinx (state.image);
    showStoredSwitches ();

    if (host->getAppMode () != orvane::modeRecallRunning)
        showIdle ();
    else
        showRun (state.count);
    forceRefresh = false;
}
