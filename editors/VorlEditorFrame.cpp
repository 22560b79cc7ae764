#include "editors/VorlEditorFrame.h"

#include "controls/ButtonPictures.h"
#include "controls/VorlButton.h"
#include "controls/buttonLookAndFeel.h"
#include "editors/layout/DrovLayout.h"
#include "editors/layout/EditorIcons.h"
#include "editors/layout/FrameLayout.h"
#include "editors/layout/MavnLayout.h"
#include "editors/layout/PiloLayout.h"
#include "editors/layout/ToskLayout.h"
#include "editors/layout/ZundLayout.h"
#include "link/Protocol.h"
#include "resources/Pictures.h"

namespace frame
{
juce::Rectangle<int> overlayPlace (int editorWidth)
{
    return (editorWidth > editorlayout::smallPanelUpToWidth ? editorlayout::overlayOverLargeBigKnob
                                                            : editorlayout::overlayOverSmallBigKnob)
        .toRect ();
}

namespace
{
using units::UnitType;
// One row per unit type, in code order (row i is the type of code i + 1).
// unitType sessionAroundRun stopResendsSettings homeDeletesReader listChangeSetsMode listChangeSendsStop
// settingsInOwnBuffer bigKnob panelSmallName panelLargeName
constexpr std::array<FrameRules, units::unitTypeCount> frameRules { {
    { UnitType::zund, false, true, false, false, false, false, true, zund::panelSmallName, zund::panelLargeName },
    { UnitType::drov, true, false, true, true, true, false, true, drov::panelSmallName, drov::panelLargeName },
    { UnitType::mavn, false, false, false, true, false, false, false, mavn::panelSmallName, mavn::panelLargeName },
    { UnitType::tosk, false, true, true, true, true, true, true, tosk::panelSmallName, tosk::panelLargeName },
    { UnitType::pilo, false, true, true, true, true, false, true, pilo::panelSmallName, pilo::panelLargeName },
} };

// A unit type added without its row fails the build here: the row left out
// would be value-initialised, of type 0, and out of code order.
static_assert (
    []
    {
        for (std::size_t i = 0; i < frameRules.size (); ++i)
            if (units::code (frameRules[i].unitType) != (int)i + 1 || frameRules[i].panelSmallName == nullptr
                || frameRules[i].panelLargeName == nullptr)
                return false;
        return true;
    }(),
    "every unit type needs its FrameRules row, in code order");
} // namespace

const FrameRules& rulesFor (units::UnitType unitType)
{
    // Only the unit types have editors; firmware-update mode has none. An
    // editor made for it is a fault of the program, which stops here rather
    // than run on another type's rules.
    jassert (units::isUnitType (units::code (unitType)));
    return frameRules.at ((std::size_t) (units::code (unitType) - 1));
}

juce::String notRespondingText (const juce::String& modelText)
{
    return (modelText.isEmpty () ? juce::String ("Unit") : modelText) + " not responding, recall not started!";
}
} // namespace frame

VorlEditorFrame::VorlEditorFrame (units::UnitType unitType)
    : rules (frame::rulesFor (unitType))
{
    // paint fills the whole editor: what lies under it is never drawn.
    setOpaque (true);
    overlay = std::make_unique<OpenGLComponent> ();
    addAndMakeVisible (*overlay);
    overlay->setBounds (editorlayout::parkedOverlay.toRect ());

    logoMark = orvane::pictures::drawable (orvane::buttonpictures::logoMark.name);
}

VorlEditorFrame::~VorlEditorFrame ()
{
    stopTimer (recall::doneTimerId);
    sizeButton.reset ();
}

void VorlEditorFrame::createToolbar ()
{
    toolbarLook = std::make_unique<VorlButtonToolBar> ();
    auto make = [this] (const char* name, const char* caption)
    {
        auto b = std::make_unique<VorlButtonWithImage> (name, juce::Image ());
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
    startButton = make ("Start", frame::startCaption);
    homeButton = make ("Home", "Home");
    exitButton = make ("Exit", "Exit");
    sizeButton = make ("Size", "Size");
    showToolbarIcons ();

    unitListLook = std::make_unique<UnitListLook> ();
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

    // The panel at its own size, its bottom the layout's margin above the
    // editor's bottom: a plain copy of its pixels (already laid over the
    // background), the same as drawing it as a drawable placed there.
    const bool small = w <= editorlayout::smallPanelUpToWidth, large = w >= editorlayout::largePanelFromWidth;
    const juce::Image* panel = nullptr;
    juce::Rectangle<int> panelArea;
    if (paintsPanel () && (small || large))
    {
        const auto& f = editorlayout::frameOf (large);
        panel = &panelPictureFor (large);
        panelArea = panel->getBounds () + juce::Point<int> (f.panelX, h - f.panelMargin - panel->getHeight ());
    }
    const bool panelShown = panel != nullptr && panel->isValid () && g.clipRegionIntersects (panelArea);

    // The background only where the opaque panel does not cover it.
    {
        const juce::Graphics::ScopedSaveState outside (g);
        if (panelShown)
            g.excludeClipRegion (panelArea);
        g.fillAll (juce::Colour (background));
    }
    if (panelShown)
    {
        // Filled with the picture rather than drawn: the renderer copies it
        // into each rectangle repainted, where drawing it would first clip
        // the picture's area, row by row, against every rectangle repainted.
        const juce::Graphics::ScopedSaveState picture (g);
        g.setFillType (
            juce::FillType (*panel, juce::AffineTransform::translation (panelArea.getPosition ().toFloat ())));
        g.fillRect (g.getClipBounds ().getIntersection (panelArea));
    }

    // The logo mark only when the repaint reaches it: the renderer would
    // clip its turned picture against every rectangle repainted.
    const juce::Rectangle<int> logoArea (w / 50, h - h / 7, w / 20, w / 20);
    if (logoMark != nullptr && g.clipRegionIntersects (logoArea))
        logoMark->drawWithin (g, logoArea.toFloat (), juce::RectanglePlacement::centred, 1.0f);
}

const juce::Image& VorlEditorFrame::panelPictureFor (bool large)
{
    if (!panelPicture.isValid () || panelPictureLarge != large)
    {
        panelPicture = {}; // the other size's goes first
        // Laid over the background once, opaque: each repaint then copies
        // its pixels instead of blending them.
        const auto decoded = orvane::pictures::decodeUncached (panelName (large));
        if (decoded.isValid ())
        {
            panelPicture = juce::Image (juce::Image::RGB, decoded.getWidth (), decoded.getHeight (), false,
                                        juce::SoftwareImageType ());
            juce::Graphics over (panelPicture);
            over.fillAll (juce::Colour (background));
            over.drawImageAt (decoded, 0, 0);
        }
        panelPictureLarge = large;
    }
    return panelPicture;
}

void VorlEditorFrame::showToolbarIcons ()
{
    if (startButton == nullptr)
        return;
    // Through the image cache, so the home screen's toolbar shares what it
    // shows too; a hidden editor holds none.
    const bool shown = isVisible ();
    const auto icon = [shown] (const char* name) { return shown ? orvane::pictures::image (name) : juce::Image (); };
    startButton->icon = icon (isRunning () ? editoricons::stop : editoricons::start);
    homeButton->icon = icon (editoricons::home);
    exitButton->icon = icon (orvane::buttonpictures::toolbarExit.name);
    // Size shows the way it goes from this size.
    sizeButton->icon
        = icon (isLarge ? orvane::buttonpictures::toolbarZoomOut.name : orvane::buttonpictures::toolbarZoomIn.name);
}

void VorlEditorFrame::visibilityChanged ()
{
    showToolbarIcons ();
    // A hidden editor holds no panel picture: most editors are never shown.
    if (!isVisible () && panelPicture.isValid ())
    {
        panelPicture = {};
        orvane::pictures::giveBackFreedMemory ();
    }
}

void VorlEditorFrame::handleSizeChange (int sizeCode)
{
    if (sizeCode != orvane::sizeLarge && sizeCode != orvane::sizeSmall)
    {
        repaint ();
        return;
    }
    const bool large = sizeCode == orvane::sizeLarge;
    const auto& f = editorlayout::frameOf (large);

    sizeButton->setButtonText ("Size");
    setBounds (getX (), getY (), f.width, f.height);
    placeAll (large);
}

void VorlEditorFrame::placeAll (bool large)
{
    const auto& f = editorlayout::frameOf (large);
    isLarge = large;

    VorlButtonWithImage* const buttons[]
        = { startButton.get (), homeButton.get (), sizeButton.get (), exitButton.get () };
    const editorlayout::Box* const places[] = { &f.start, &f.home, &f.size, &f.exit };
    for (int i = 0; i < 4; ++i)
    {
        buttons[i]->setBounds (places[i]->toRect ());
        buttons[i]->fontHeight = f.toolbarFont;
    }
    showToolbarIcons ();
    unitList->setBounds (f.unitList.toRect ());

    layOut (large);
    repaint ();
}

bool VorlEditorFrame::isRunning () const
{
    return startButton != nullptr && startButton->getButtonText () == frame::stopCaption;
}

bool VorlEditorFrame::runActive () const { return host != nullptr && host->getAppMode () == orvane::modeRecallRunning; }

void VorlEditorFrame::showRunCaption (bool running)
{
    startButton->setButtonText (running ? frame::stopCaption : frame::startCaption);
    showToolbarIcons ();
    startButton->repaint ();
}

std::unique_ptr<VorlButton> VorlEditorFrame::makeIndicator (const juce::String& name, int labelId,
                                                            juce::LookAndFeel* look, int displayState)
{
    auto b = std::make_unique<VorlButton> (name, labelId);
    b->displayState = displayState;
    b->setLookAndFeel (look);
    addAndMakeVisible (*b);
    return b;
}

void VorlEditorFrame::placeIndicator (VorlButton& indicator, editorlayout::Box box, juce::LookAndFeel* look)
{
    indicator.setBounds (box.toRect ());
    indicator.setLookAndFeel (look);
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

bool VorlEditorFrame::beginBinding ()
{
    forceRefresh = true;
    recallReported = false;
    completion.begin ();
    return bindModels ();
}

bool VorlEditorFrame::reportSeenSinceStart (int stateReportCount) const
{
    return stateReportCount != reportCountAtStart;
}

void VorlEditorFrame::reportCompletion ()
{
    recallReported = true;
    const int id = unitList->getSelectedId ();
    if (id != 0)
        host->handleComboRecalled (id);
}

bool VorlEditorFrame::tickCompletion (bool allMatch, int stateReportCount)
{
    const auto outcome = completion.tick (allMatch, reportSeenSinceStart (stateReportCount), host->nowMs ());
    if (!allMatch)
    {
        if (isTimerRunning (recall::doneTimerId))
            stopTimer (recall::doneTimerId);
        return false;
    }
    if (!outcome.complete)
        return false; // nothing heard from the unit since Start: nothing to call reset
    if (!isTimerRunning (recall::doneTimerId))
        startTimer (recall::doneTimerId, recall::doneDelayMs);
    return true;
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
    if (r == nullptr || !bindModels ())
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
    unitList->setEnabled (false);
    host->setAppMode (orvane::modeRecallRunning);
    queueSettings (*r);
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
    {
        leaveSequence (*r);
        if (rules.stopResendsSettings && bindModels ())
            queueSettings (*r);
    }
    showStopped ();
    host->setAppMode (orvane::modeRecallStopped);
    showRunCaption (false);
    unitList->setEnabled (true);
    reset ();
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
    if (rules.bigKnob)
    {
        if (graphicsAcceleration)
            overlay->setBounds (editorlayout::parkedOverlay.toRect ());
        overlay->setVisible (false); // parked, it shows nothing
    }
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
    if (rules.bigKnob)
        overlay->setBounds (frame::overlayPlace (getWidth ()));
}

void VorlEditorFrame::timerCallback (int timerId)
{
    if (timerId != recall::doneTimerId)
        return;
    stopTimer (recall::doneTimerId);
    // Every tick since the countdown started found the unit complete: only
    // now does it count as reset, never on a tick that merely passed by.
    if (completion.finish ())
        reportCompletion ();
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
