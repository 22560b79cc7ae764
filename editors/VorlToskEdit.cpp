#include "editors/VorlToskEdit.h"

#include "controls/ButtonPictures.h"
#include "controls/KnobLooks.h"
#include "controls/VorlButton.h"
#include "controls/VorlKnob.h"
#include "controls/buttonLookAndFeel.h"
#include "editors/recall/ToskRun.h"
#include "link/PacketReader.h"
#include "link/Protocol.h"
#include "resources/Pictures.h"
#include "units/CTosk.h"

namespace
{
constexpr int sizeSmallPanel = 0, sizeLargePanel = 1, sizeHugeSmall = 2, sizeHugeLarge = 3;
constexpr int familyRed = 0, familyBlue = 1, familyGrey = 2;

int familySlot (tosk::Family f)
{
    return f == tosk::Family::red ? familyRed : f == tosk::Family::blue ? familyBlue : familyGrey;
}

juce::Rectangle<int> rect (const tosk::Box& b) { return { b.x, b.y, b.w, b.h }; }

// The value an LED shows for a flag.
bool ledValue (const tosk::LedFlag& l, const CTosk& m) { return tosk::flagOf (m, l.flag) != l.inverted; }

constexpr auto relaxed = std::memory_order_relaxed;

// The big knob's picture is this wide in the small layout and narrower than
// the large editor's; the editor's width picks the size.
constexpr int hugeSmallBelowWidth = 1335;
} // namespace

VorlToskEdit::VorlToskEdit ()
    : VorlEditorFrame (frame::rulesFor (protocol::unitTosk), tosk::panelSmallName, tosk::panelLargeName)
{
    overlay->knobStyle.store (3, relaxed);

    setUpKnobs ();

    switchLookSmall = std::make_unique<VorlButtonSmallLnF> ();
    switchLookLarge = std::make_unique<VorlButtonLargeLnF> ();
    for (auto& indicator : switchIndicators)
    {
        indicator = std::make_unique<VorlButton> (juce::String (), VorlButton::labelNone);
        indicator->setLookAndFeel (switchLookSmall.get ());
        addAndMakeVisible (*indicator);
    }
    boltIndicator = std::make_unique<VorlButton> (juce::String (), VorlButton::labelNone);
    boltIndicator->displayState = tosk::faceGreyBolt;
    boltIndicator->setLookAndFeel (switchLookSmall.get ());
    addAndMakeVisible (*boltIndicator);

    setUpLeds ();
    createToolbar ();

    setSize (1184, 666);
    legendLabel->setVisible (false);
    bigKnob->setVisible (false);
    overlay->renderEnabled.store (false, relaxed);
    bigKnobIndex = -1;
    recallReported = false;
}

VorlToskEdit::~VorlToskEdit ()
{
    stopTimer (recall::doneTimerId);
    for (auto& k : potKnobs)
        if (k != nullptr)
            k->setLookAndFeel (nullptr);
    if (bigKnob != nullptr)
        bigKnob->setLookAndFeel (nullptr);
    for (auto& l : leds)
        if (l != nullptr)
            l->setLookAndFeel (nullptr);
    for (auto& i : switchIndicators)
        if (i != nullptr)
            i->setLookAndFeel (nullptr);
    if (boltIndicator != nullptr)
        boltIndicator->setLookAndFeel (nullptr);
    for (auto& k : potKnobs)
        k.reset ();
    bigKnob.reset ();
    overlay.reset ();
}

void VorlToskEdit::setUpKnobs ()
{
    if (legendLabel != nullptr)
        return;

    // By family (red, blue, grey) and size (small, large, hugeSmall, hugeLarge).
    looks[familyRed] = { std::make_unique<RedKnobSmallLnF> (), std::make_unique<RedKnobLargeLnF> (),
                         std::make_unique<RedKnobHugeSmallLnF> (), std::make_unique<RedKnobHugeLargeLnF> () };
    looks[familyBlue] = { std::make_unique<BlueKnobSmallLnF> (), std::make_unique<BlueKnobLargeLnF> (),
                          std::make_unique<BlueKnobHugeSmallLnF> (), std::make_unique<BlueKnobHugeLargeLnF> () };
    looks[familyGrey] = { std::make_unique<GreyKnobSmallLnF> (), std::make_unique<GreyKnobLargeLnF> (),
                          std::make_unique<GreyKnobHugeSmallLnF> (), std::make_unique<GreyKnobHugeLargeLnF> () };

    legendLabel = std::make_unique<juce::Label> ("BigKnobLegendTosk", juce::translate ("Tosk Legend"));
    addAndMakeVisible (*legendLabel);
    legendLabel->setFont (juce::Font ("Arial", 32.0f, juce::Font::plain));
    legendLabel->setJustificationType (juce::Justification::centred);
    legendLabel->setEditable (false);
    legendLabel->setColour (juce::Label::textColourId, juce::Colours::black);
    legendLabel->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);

    auto makeKnob = [this] (const juce::String& name)
    {
        auto knob = std::make_unique<VorlRotary> (name);
        knob->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        knob->setRange (23, 238, 1);
        addAndMakeVisible (*knob);
        return knob;
    };
    bigKnob = makeKnob ("BigKnobTosk");
    for (int k = 0; k < tosk::potCount; ++k)
    {
        potKnobs[(size_t)k] = makeKnob (tosk::pots[k].componentName);
        knobs[(size_t)k] = potKnobs[(size_t)k].get ();
    }

    overlay->knobRangeMin.store (23, relaxed);
    overlay->knobRangeMax.store (238, relaxed);
    overlay->knobAngleMin.store (20, relaxed);
    overlay->knobAngleMax.store (340, relaxed);
}

void VorlToskEdit::setUpLeds ()
{
    if (ledLookSmall != nullptr)
        return;
    ledLookSmall = std::make_unique<VorlButtonSmallLedLnF> ();
    ledLookLarge = std::make_unique<VorlButtonLargeLedLnF> ();
    for (int i = 0; i < tosk::ledCount; ++i)
    {
        auto& led = leds[(size_t)i];
        led = std::make_unique<VorlButton> (tosk::leds[i].componentName, VorlButton::labelNone);
        led->setLookAndFeel (ledLookSmall.get ());
        addAndMakeVisible (*led);
    }
    for (int i = 0; i < tosk::ledCount; ++i)
        leds[(size_t)i]->displayState = tosk::leds[i].colour;
}

juce::String VorlToskEdit::getBigKnobLegend (int knobIndex) const { return tosk::legendOf (knobIndex); }

PictureKnobLook* VorlToskEdit::lookOf (int knobIndex, int size) const
{
    return looks[(size_t)familySlot (tosk::familyOf (knobIndex))][(size_t)size].get ();
}

void VorlToskEdit::setBigKnobLnF (int knobIndex)
{
    const auto family = tosk::familyOf (knobIndex);
    overlay->knobStyle.store (tosk::overlayStyleOf (family), relaxed);
    bigKnob->setLookAndFeel (lookOf (knobIndex, getWidth () < hugeSmallBelowWidth ? sizeHugeSmall : sizeHugeLarge));
}

void VorlToskEdit::setLargeKnobLnF (int knobIndex)
{
    if (knobIndex >= 0 && knobIndex < tosk::potCount)
        knobs[(size_t)knobIndex]->setLookAndFeel (lookOf (knobIndex, sizeLargePanel));
}

void VorlToskEdit::setSmallKnobLnF (int knobIndex)
{
    if (knobIndex >= 0 && knobIndex < tosk::potCount)
        knobs[(size_t)knobIndex]->setLookAndFeel (lookOf (knobIndex, sizeSmallPanel));
}

void VorlToskEdit::handleSizeChange (int sizeCode)
{
    if (sizeCode != orvane::sizeLarge && sizeCode != orvane::sizeSmall)
    {
        repaint ();
        return;
    }
    const bool large = sizeCode == orvane::sizeLarge;
    const auto& l = large ? tosk::largeLayout : tosk::smallLayout;

    sizeButton->setButtonText ("Size");
    setBounds (getX (), getY (), l.frame.width, l.frame.height);
    overlay->setBounds (frame::parkedOverlay);
    isLarge = large;

    placeToolbar (l.frame, large);

    // The legend ends a little above the panel picture, whatever its height.
    const int panelHeight = [&]
    {
        auto* panel = (large ? panelLarge : panelSmall).get ();
        return panel != nullptr ? juce::roundToInt (panel->getDrawableBounds ().getHeight ()) : l.panelHeight;
    }();
    legendLabel->setBounds (l.legend.x, l.legendBase - panelHeight, l.legend.w, l.legend.h);
    legendLabel->setFont (juce::Font ("Arial", l.legendFont, juce::Font::plain));
    bigKnob->setBounds (rect (l.bigKnob));
    setBigKnobLnF (bigKnobIndex);

    for (int i = 0; i < tosk::ledCount; ++i)
        leds[(size_t)i]->setBounds (rect (l.ledBox (i)));
    auto* switchLook = large ? static_cast<juce::LookAndFeel*> (switchLookLarge.get ())
                             : static_cast<juce::LookAndFeel*> (switchLookSmall.get ());
    for (int i = 0; i < tosk::switchCount; ++i)
    {
        switchIndicators[(size_t)i]->setBounds (rect (l.switchBox (i)));
        switchIndicators[(size_t)i]->setLookAndFeel (switchLook);
    }
    boltIndicator->setBounds (rect (l.switchBox (tosk::boltIndex)));
    boltIndicator->setLookAndFeel (switchLook);
    for (int k = 0; k < tosk::potCount; ++k)
        knobs[(size_t)k]->setBounds (rect (l.potBox (k)));
    auto* ledLook = large ? static_cast<juce::LookAndFeel*> (ledLookLarge.get ())
                          : static_cast<juce::LookAndFeel*> (ledLookSmall.get ());
    for (auto& led : leds)
        led->setLookAndFeel (ledLook);
    for (int k = 0; k < tosk::potCount; ++k)
    {
        if (large)
            setLargeKnobLnF (k);
        else
            setSmallKnobLnF (k);
    }
    repaint ();
}

CTosk* VorlToskEdit::liveTosk ()
{
    // Checked cast: an entry of another type, or one without a unit, has none.
    return host != nullptr ? dynamic_cast<CTosk*> (host->currentLiveModel ()) : nullptr;
}

bool VorlToskEdit::bindStored ()
{
    storedModel = host != nullptr ? dynamic_cast<CTosk*> (host->currentStoredModel ()) : nullptr;
    return storedModel != nullptr;
}

bool VorlToskEdit::modelsBound () { return bindStored () && liveTosk () != nullptr; }

void VorlToskEdit::rebindStored () { bindStored (); }

void VorlToskEdit::sendSettings (PacketReader& r)
{
    if (storedModel == nullptr)
        return;
    storedModel->setXilinx (settingsPacket);
    r.setWritePacket (protocol::settingsLength (protocol::unitTosk), settingsPacket.data ());
}

void VorlToskEdit::showForRun ()
{
    if (graphicsAcceleration)
    {
        overlay->setBounds (frame::overlayPlace (getWidth ()));
        overlay->renderEnabled.store (false, relaxed);
        overlay->requestFrame ();
    }
    bigKnob->setVisible (false);
    // The legend names the first pot once the first tick has compared them.
    legendLabel->setText ({}, juce::dontSendNotification);
    legendLabel->setVisible (true);
}

void VorlToskEdit::afterStop ()
{
    forceRefresh = true;
    if (auto* r = reader ())
        sendSettings (*r);
    if (auto* live = liveTosk (); live != nullptr && storedModel != nullptr)
        handleLedSwitches (live);
    forceRefresh = false;
    host->setAppMode (orvane::modeRecallStopped);
    showRunCaption (false);
    if (graphicsAcceleration)
    {
        overlay->renderEnabled.store (false, relaxed);
        overlay->requestFrame ();
    }
    else
        bigKnob->setVisible (false);
    legendLabel->setVisible (false);
    unitList->setEnabled (true);
    reset ();
}

void VorlToskEdit::reset ()
{
    for (auto* k : knobs)
        k->setVisible (true);
    for (auto& l : leds)
        l->setVisible (true);
    for (auto& s : switchIndicators)
        s->setVisible (true);
    legendLabel->setVisible (false);
    if (bindStored ())
        storedModel->m_Smooth = false;
    bigKnobIndex = -1;
    recallReported = false;
    completion.begin ();
    forceRefresh = true;
    handleUpdateTosk ();
}

bool VorlToskEdit::handleLedSwitches (CTosk* live)
{
    if (storedModel == nullptr || live == nullptr)
        return true;
    const bool running = host != nullptr && host->getAppMode () == orvane::modeRecallRunning;
    bool match = true;

    if (!running)
    {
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

    for (int i : { 6, 9 })
        if (switchIndicators[(size_t)i]->isVisible ())
            switchIndicators[(size_t)i]->setVisible (false);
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

void VorlToskEdit::showIdlePots ()
{
    for (int k = 0; k < tosk::potCount; ++k)
    {
        auto& knob = *knobs[(size_t)k];
        const auto s = storedModel->getKnobValue (k);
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

void VorlToskEdit::showRunPots (const CTosk& live)
{
    const auto stored = tosk::potValues (*storedModel);
    const auto now = tosk::potValues (live);
    for (int k = 0; k < tosk::potCount; ++k)
    {
        auto& knob = *knobs[(size_t)k];
        const int s = stored[(size_t)k], l = now[(size_t)k];
        if (tosk::potMatches (s, l))
        {
            if (knob.isVisible ())
                knob.setVisible (false);
            continue;
        }
        if (knob.storedValue != s || !tosk::potMatches (knob.liveValue, l) || forceRefresh)
        {
            knob.highlighted = k == bigKnobIndex;
            knob.storedValue = (juce::uint8)s;
            knob.liveValue = (juce::uint8)l;
            knob.repaint ();
        }
        if (!knob.isVisible ())
            knob.setVisible (true);
    }

    firstMismatch = tosk::firstMismatch (stored, now);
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
        legendLabel->setText (getBigKnobLegend (bigKnobIndex), juce::dontSendNotification);
        setBigKnobLnF (bigKnobIndex);
    }
}

void VorlToskEdit::handleUpdateTosk ()
{
    if (overlay->isVisible () != graphicsAcceleration)
        overlay->setVisible (graphicsAcceleration);
    if (host == nullptr)
        return;

    // Without a reader or models there is nothing to compare: the controls
    // stay as they are.
    auto* r = reader ();
    auto* live = liveTosk ();
    if (r == nullptr || live == nullptr || !bindStored ())
        return;

    live->m_Smooth = !forceRefresh;
    // One locked copy of the reader's state and its report count.
    const auto state = r->takeState ();
    live->fromXilinx (state.image);
    const bool switchesMatch = handleLedSwitches (live);

    if (host->getAppMode () != orvane::modeRecallRunning)
    {
        showIdlePots ();
        forceRefresh = false;
        return;
    }

    showRunPots (*live);

    const bool potsMatch = bigKnobIndex < 0;
    const auto outcome
        = completion.tick (potsMatch && switchesMatch, reportSeenSinceStart (state.count), host->nowMs ());
    if (outcome.countdownStopped || (!(potsMatch && switchesMatch) && isTimerRunning (recall::doneTimerId)))
        stopTimer (recall::doneTimerId);

    if (!potsMatch)
    {
        const int s = storedModel->getKnobValue (bigKnobIndex), l = live->getKnobValue (bigKnobIndex);
        showOnBigKnob (*bigKnob, s, l, 1);
        forceRefresh = false;
        return;
    }

    hideBigKnob (*bigKnob);

    if (!switchesMatch)
        legendLabel->setText ("SWITCHES CHANGED", juce::dontSendNotification);
    else if (outcome.complete)
    {
        legendLabel->setText (recall::unitResetText, juce::dontSendNotification);
        if (!legendLabel->isVisible ())
            legendLabel->setVisible (true);
        if (outcome.countdownStarted || !isTimerRunning (recall::doneTimerId))
            startTimer (recall::doneTimerId, recall::doneDelayMs);
        if (outcome.report)
        {
            recallReported = true;
            reportCompletion ();
        }
    }
    // else: nothing heard from the unit since Start, nothing to call reset.
    forceRefresh = false;
}
