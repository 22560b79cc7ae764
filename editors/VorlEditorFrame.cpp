#include "editors/VorlEditorFrame.h"

#include "controls/ButtonPictures.h"
#include "controls/VorlButton.h"
#include "controls/VorlKnob.h"
#include "controls/buttonLookAndFeel.h"
#include "editors/layout/EditorIcons.h"
#include "link/PacketReader.h"
#include "link/Protocol.h"
#include "resources/Pictures.h"

#include <cstdlib>

namespace frame
{
juce::Rectangle<int> overlayPlace (int editorWidth)
{
    return editorWidth > 1399 ? juce::Rectangle<int> (780, 0, 600, 600) : juce::Rectangle<int> (520, 0, 400, 400);
}

const FrameRules& rulesFor (int unitType)
{
    // unitType sessionAroundRun stopResendsSettings homeDeletesReader listChangeSetsMode listChangeSendsStop
    static const FrameRules rules[] = {
        { 1, false, true, false, false, false }, // Zund
        { 2, true, false, true, true, true }, // Drov
        { 3, false, false, false, true, false }, // Mavn
        { 4, false, true, true, true, true }, // Tosk
        { 5, false, true, true, true, true }, // Pilo
    };
    for (const auto& r : rules)
        if (r.unitType == unitType)
            return r;
    return rules[1];
}

juce::String notRespondingText (const juce::String& modelText)
{
    return (modelText.isEmpty () ? juce::String ("Unit") : modelText) + " not responding, recall not started!";
}
} // namespace frame

VorlEditorFrame::VorlEditorFrame (const FrameRules& frameRules, const char* panelSmallName, const char* panelLargeName)
    : rules (frameRules)
{
    overlay = std::make_unique<OpenGLComponent> ();
    addAndMakeVisible (*overlay);
    overlay->setBounds (frame::parkedOverlay);

    panelSmall = orvane::pictures::drawable (panelSmallName);
    panelLarge = orvane::pictures::drawable (panelLargeName);
    logoMark = orvane::pictures::drawable (orvane::buttonpictures::logoMark.name);
}

VorlEditorFrame::~VorlEditorFrame ()
{
    stopTimer (recall::doneTimerId);
    sizeButton.reset ();
    if (unitList != nullptr)
        unitList->setLookAndFeel (nullptr);
}

void VorlEditorFrame::createToolbar ()
{
    toolbarLook = std::make_unique<VorlButtonToolBar> ();
    auto make = [this] (const char* name, const char* icon, const char* caption)
    {
        auto b = std::make_unique<VorlButtonWithImage> (name, orvane::pictures::image (icon));
        b->buttonMode = VorlButtonWithImage::modeNormal;
        b->fontHeight = 20.0f;
        b->iconLeft = false;
        b->setButtonText (caption);
        b->setColour (juce::TextButton::buttonColourId, juce::Colours::grey);
        b->setColour (juce::TextButton::buttonOnColourId, juce::Colours::grey);
        b->setLookAndFeel (toolbarLook.get ());
        b->addListener (this);
        addAndMakeVisible (*b);
        return b;
    };
    startButton = make ("Start", editoricons::start, frame::startCaption);
    homeButton = make ("Home", editoricons::home, "Home");
    exitButton = make ("Exit", orvane::buttonpictures::toolbarExit.name, "Exit");
    sizeButton = make ("Size", orvane::buttonpictures::toolbarZoomOut.name, "Size");

    unitListLook = std::make_unique<juce::LookAndFeel_V4> ();
    unitListLook->setColour (juce::PopupMenu::backgroundColourId, juce::Colours::white);
    unitListLook->setColour (juce::PopupMenu::textColourId, juce::Colours::black);
    unitList = std::make_unique<juce::ComboBox> ("UnitCombo");
    unitList->setEditableText (false);
    unitList->setColour (juce::ComboBox::textColourId, juce::Colours::black);
    unitList->setColour (juce::ComboBox::backgroundColourId, juce::Colours::white);
    unitList->setColour (juce::PopupMenu::backgroundColourId, juce::Colours::white);
    unitList->setColour (juce::PopupMenu::textColourId, juce::Colours::black);
    unitList->setLookAndFeel (unitListLook.get ());
    unitList->setJustificationType (juce::Justification::centredLeft);
    unitList->setTextWhenNothingSelected ({});
    unitList->setTextWhenNoChoicesAvailable ("(no choices)");
    unitList->addListener (this);
    addAndMakeVisible (*unitList);
}

void VorlEditorFrame::paint (juce::Graphics& g)
{
    const int w = getWidth (), h = getHeight ();
    g.fillAll (juce::Colour (0xfff3f3f3));

    auto drawPanel = [&] (juce::Drawable* panel, int x, int margin)
    {
        if (panel == nullptr)
            return;
        const auto b = panel->getDrawableBounds ();
        const int pw = juce::roundToInt (b.getWidth ()), ph = juce::roundToInt (b.getHeight ());
        panel->drawWithin (g, juce::Rectangle<float> ((float)x, (float)(h - margin - ph), (float)pw, (float)ph),
                           juce::RectanglePlacement::centred, 1.0f);
    };
    if (w <= 1399)
        drawPanel (panelSmall.get (), 120, 20);
    else if (w >= 1701)
        drawPanel (panelLarge.get (), 180, 30);

    if (logoMark != nullptr)
        logoMark->drawWithin (
            g, juce::Rectangle<float> ((float)(w / 50), (float)(h - h / 7), (float)(w / 20), (float)(w / 20)),
            juce::RectanglePlacement::centred, 1.0f);
}

bool VorlEditorFrame::isRunning () const
{
    return startButton != nullptr && startButton->getButtonText () == frame::stopCaption;
}

void VorlEditorFrame::showRunCaption (bool running)
{
    startButton->setButtonText (running ? frame::stopCaption : frame::startCaption);
    startButton->icon = orvane::pictures::image (running ? editoricons::stop : editoricons::start);
    startButton->repaint ();
}

void VorlEditorFrame::placeToolbar (const std::array<juce::Rectangle<int>, 4>& startHomeSizeExit, float fontHeight,
                                    juce::Rectangle<int> list, bool large)
{
    VorlButtonWithImage* const buttons[]
        = { startButton.get (), homeButton.get (), sizeButton.get (), exitButton.get () };
    for (std::size_t i = 0; i < startHomeSizeExit.size (); ++i)
    {
        buttons[i]->setBounds (startHomeSizeExit[i]);
        buttons[i]->fontHeight = fontHeight;
    }
    sizeButton->icon = orvane::pictures::image (large ? orvane::buttonpictures::toolbarZoomOut.name
                                                      : orvane::buttonpictures::toolbarZoomIn.name);
    unitList->setBounds (list);
}

PacketReader* VorlEditorFrame::reader () { return host != nullptr ? host->editorReader (readerSlot ()) : nullptr; }

void VorlEditorFrame::leaveSequence (PacketReader& r)
{
    if (rules.sessionAroundRun)
        protocol::queueSession (r, false);
    protocol::queueStreamStop (r);
    // Bounded: a unit that never takes its packets holds us up 275 ms at most.
    for (int i = 0; i < frame::leavePauses && r.getQueueLength () > 0; ++i)
        host->pauseMs (frame::leavePauseMs);
}

bool VorlEditorFrame::reportSeenSinceStart (int stateReportCount) const
{
    return stateReportCount != reportCountAtStart;
}

void VorlEditorFrame::reportCompletion ()
{
    const int id = unitList->getSelectedId ();
    if (id != 0)
        host->handleComboRecalled (id);
}

void VorlEditorFrame::showOnBigKnob (VorlKnobBase& knob, int stored, int live, int liveSlack)
{
    const auto moved = [liveSlack] (int shown, int now) { return std::abs (shown - now) > liveSlack; };
    if (graphicsAcceleration)
    {
        constexpr auto relaxed = std::memory_order_relaxed;
        bool changed = !overlay->renderEnabled.exchange (true, relaxed);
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
    if (!knob.isVisible ())
        knob.setVisible (true);
    if (moved (knob.liveValue, live) || knob.storedValue != stored)
    {
        knob.storedValue = (juce::uint8)stored;
        knob.liveValue = (juce::uint8)live;
        knob.repaint ();
    }
}

void VorlEditorFrame::hideBigKnob (VorlKnobBase& knob)
{
    if (graphicsAcceleration)
    {
        if (overlay->renderEnabled.exchange (false, std::memory_order_relaxed))
            overlay->requestFrame ();
    }
    else if (knob.isVisible ())
        knob.setVisible (false);
}

void VorlEditorFrame::setEntryText (int entryId, const juce::String& text)
{
    if (unitList == nullptr || unitList->indexOfItemId (entryId) < 0)
        return;
    // Asked before the change: the list only counts an entry as selected
    // while its text is the one shown.
    const bool shown = unitList->getSelectedId () == entryId;
    unitList->changeItemText (entryId, text);
    if (shown)
        unitList->setSelectedId (entryId, juce::dontSendNotification);
}

void VorlEditorFrame::handleStart ()
{
    if (host == nullptr)
        return;
    auto* r = reader ();
    if (r == nullptr || !modelsBound ())
    {
        host->warning (frame::notRespondingText (host->currentModelText ()));
        return;
    }

    protocol::queueStreamStart (*r);
    if (rules.sessionAroundRun)
    {
        host->pauseMs (frame::sessionPauseMs);
        protocol::queueSession (*r, true);
    }
    forceRefresh = true;
    bigKnobIndex = -1;
    unitList->setEnabled (false);
    host->setAppMode (orvane::modeRecallRunning);
    rebindStored ();
    sendSettings (*r);
    completion.begin ();
    reportCountAtStart = r->getStateReportCount ();
    showForRun ();
    showRunCaption (true);
    host->startEditorUpdates ();
}

void VorlEditorFrame::handleStop ()
{
    stopTimer (recall::doneTimerId);
    completion.end ();
    if (host == nullptr)
        return;
    host->stopEditorUpdates ();
    if (auto* r = reader ())
        leaveSequence (*r);
    afterStop ();
}

void VorlEditorFrame::handleHome ()
{
    if (host == nullptr)
        return;
    if (isRunning ())
        handleStop ();
    host->stopEditorUpdates ();
    if (auto* r = reader ())
        leaveSequence (*r);
    if (rules.homeDeletesReader)
        host->deleteEditorReader (readerSlot ());
    host->setAppMode (orvane::modeHome);
    showRunCaption (false);
    if (graphicsAcceleration)
        overlay->setBounds (frame::parkedOverlay);
    host->handleGoInitial ();
}

void VorlEditorFrame::handleExit ()
{
    if (host == nullptr)
        return;
    if (isRunning ())
        handleStop ();
    if (auto* r = reader ())
        leaveSequence (*r);
    host->deleteEditorReader (readerSlot ());
    host->stopEditorUpdates ();
    host->setAppMode (orvane::modeHome);
    showRunCaption (false);
    host->handleGoInitialExit ();
}

void VorlEditorFrame::handleSize ()
{
    if (host == nullptr)
        return;
    host->handleSizeChange ();
    overlay->setBounds (frame::overlayPlace (getWidth ()));
}

void VorlEditorFrame::timerCallback (int timerId)
{
    if (timerId != recall::doneTimerId)
        return;
    stopTimer (recall::doneTimerId);
    unitList->setEnabled (true);
    handleStop ();
    repaint ();
}

void VorlEditorFrame::comboBoxChanged (juce::ComboBox* box)
{
    if (box != unitList.get () || host == nullptr)
        return;
    const int id = unitList->getSelectedId ();
    if (!isVisible () || host->getAppMode () == orvane::modeRecallRunning)
        return;
    if (rules.listChangeSetsMode)
        host->setAppMode (orvane::modeUnitSelected);
    if (rules.listChangeSendsStop)
        if (auto* r = reader ())
            protocol::queueStreamStop (*r);
    host->handleComboChange (id);
}

void VorlEditorFrame::buttonClicked (juce::Button* button)
{
    if (button == sizeButton.get ())
        handleSize ();
    else if (button == startButton.get ())
    {
        if (isRunning ())
            handleStop ();
        else
            handleStart ();
    }
    else if (button == homeButton.get ())
        handleHome ();
    else if (button == exitButton.get ())
        handleExit ();
}
