/*
 * The Mavn unit's editor, on EditorFor with the Mavn model. The constructor builds channel-number
 * and section labels, three rows of direct-out indicators, the cut/solo lamps, the faders, the
 * toolbar and five text toggles; layOut places them all from the small or large Mavn layout table.
 * handleUpdateMavn is the per-tick path: decode the live state, send any armed recall packets
 * while a run is active, then show the faders, completion, lamps and direct outputs from the
 * stored or live model. With graphicsAcceleration set, the faders and lamps are drawn by the
 * overlay through its atomic fields, and their components are hidden. forceRefresh, showFromStore,
 * v2Fader and the two pending flags are shared by all of these steps.
 */
#include "editors/VorlMavnEdit.h"

#include "controls/VorlButton.h"
#include "controls/VorlKnob.h"
#include "controls/buttonLookAndFeel.h"
#include "link/PacketReader.h"
#include "link/Protocol.h"

namespace
{
// The memory order of every load, store and exchange on the overlay's atomic fields in this file.
constexpr auto relaxed = std::memory_order_relaxed;

// Every label, section heading and legend here uses plain Arial at the given height.
juce::Font regular (float height) { return juce::Font ("Arial", height, juce::Font::plain); }

void styleLabel (juce::Label& l, float height)
{
    l.setFont (regular (height));
    l.setJustificationType (juce::Justification::centred);
    l.setEditable (false);
    l.setColour (juce::Label::textColourId, juce::Colours::black);
    l.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
}

juce::String channelNumber (int channel)
{
    // "1 " to "9 " carry a trailing space, "10" to "16" none.
    return channel < 10 ? juce::String (channel) + " " : juce::String (channel);
}

// The headings of panelLabels 16 to 20, in this order; for example, label 18 reads "Direct Output
// Settings".
const char* const sectionTexts[]
    = { "Pre Fader", "Post Fader", "Direct Output Settings", "Cut Active", "Show Settings" };

// Called on every tick, so a component only has its visibility set when that visibility actually
// changes.
void setVisibleIfDiffers (juce::Component& c, bool shown)
{
    if (c.isVisible () != shown)
        c.setVisible (shown);
}

// Only a new face is repainted; with force (forceRefresh) every indicator is redrawn even when its
// face is unchanged.
void showFace (VorlButton& b, int displayState, bool force)
{
    if (force || b.displayState != displayState)
    {
        b.displayState = displayState;
        b.repaint ();
    }
}
} // namespace

VorlMavnEdit::VorlMavnEdit ()
    : EditorFor (units::UnitType::mavn)
{
    graphicsAcceleration = true;
    isPrimary = true;
    v2Fader = false;

    overlay->setBounds (mavn::smallLayout.overlay.toRect ());
    overlay->knobStyle.store (3, relaxed);
    overlay->renderEnabled.store (true, relaxed);
    overlay->overlayMode.store (3, relaxed);

    textLook = std::make_unique<VorlTextButtonLNF> ();
    switchLook = std::make_unique<VorlButtonSmallLnF> ();

    // The first 16 labels are channel numbers 1 to 16; the rest are the section headings. These
    // first positions are replaced by layOut; for example, i = 20 starts at (290, 530).
    for (int i = 0; i < (int)panelLabels.size (); ++i)
    {
        const juce::String text = i < 16 ? channelNumber (i + 1) : juce::String (sectionTexts[i - 16]);
        auto label = std::make_unique<juce::Label> (text, juce::translate (text));
        styleLabel (*label, 15.0f);
        label->setBounds (50 + 60 * (i % 16), 500 + 30 * (i / 16), 24, 24);
        addAndMakeVisible (*label);
        panelLabels[(size_t)i] = std::move (label);
    }

    // Index i runs across three rows of 16: PRE at k, POST at 16 + k and CUT at 32 + k. Their
    // clicks reach VorlEditorFrame::buttonClicked, which matches none of its toolbar buttons.
    auto makeDirectOut = [this] (const char* name, int i)
    {
        auto b = makeIndicator (name, VorlButton::labelText, switchLook.get (), mavn::switchGrey);
        b->addListener (this);
        b->setBounds (50 + 60 * (i % 16), 500 + 30 * (i / 16), 33, 33);
        return b;
    };
    for (int k = 0; k < mavn::channelCount; ++k)
        preIndicators[(size_t)k] = makeDirectOut ("PRE", k);
    for (int k = 0; k < mavn::channelCount; ++k)
        postIndicators[(size_t)k] = makeDirectOut ("POST", 16 + k);
    for (int k = 0; k < mavn::channelCount; ++k)
        cutActiveIndicators[(size_t)k] = makeDirectOut ("CUT", 32 + k);

    // Their look comes with the layout.
    for (int k = 0; k < mavn::channelCount; ++k)
        cutSoloIndicators[(size_t)k] = makeIndicator (
            juce::String ("CutSoloChan") + juce::String (k + 1).paddedLeft ('0', 2), VorlButton::labelNone, nullptr);
    // The master lamp, reached by lamp (i) for i at or past channelCount.
    cutSoloMaster = makeIndicator ("CutSolo", VorlButton::labelNone, nullptr);
    cutSoloMaster->addListener (this);

    setUpSliders ();

    // Both recall packets start unarmed; reset arms them for each binding.
    recallCutSoloPending = recallDirectOutPending = false;
    forceRefresh = true;

    createToolbar ();

    // The button flips its own state when clicked; buttonClicked then sets that state from the
    // editor's flag.
    auto makeToggle = [this] (const char* name, const char* text)
    {
        auto b = std::make_unique<VorlTextButton> (name);
        b->fontHeight = 12.0f;
        b->setLookAndFeel (textLook.get ());
        b->addListener (this);
        b->setButtonText (text);
        b->setClickingTogglesState (true);
        addAndMakeVisible (*b);
        return b;
    };
    recallCutSoloToggle = makeToggle ("CutSoloSnap", "Recall Cut/ Solo Settings");
    recallDirectOutToggle = makeToggle ("CutSoloSnap", "Recall Direct Output Settings");
    fromStoreToggle = makeToggle ("From Store", "From Store");
    fromUnitToggle = makeToggle ("From Unit", "From Unit");
    v2FaderToggle = makeToggle ("V2 Fader", "V2 Fader");
    // Set without notification so that buttonClicked does not run during construction.
    fromStoreToggle->setToggleState (showFromStore, juce::dontSendNotification);
    fromUnitToggle->setToggleState (!showFromStore, juce::dontSendNotification);
    v2FaderToggle->setToggleState (v2Fader, juce::dontSendNotification);

    const juce::String note ("- For V2 Fader Scaling (See User Manual)");
    v2NoteLabel = std::make_unique<juce::Label> (note, note);
    styleLabel (*v2NoteLabel, 15.0f);
    addAndMakeVisible (*v2NoteLabel);

    giantLegend = std::make_unique<LegendLabel> ("giantLegend", recall::unitResetText);
    styleLabel (*giantLegend, 30.0f);
    giantLegend->setLegendFont (regular (30.0f));
    // Added hidden: only showCompletion shows it, once a run is complete, and reset hides it
    // again.
    addChildComponent (*giantLegend);

    setSize (1184, 666);
}

// Out of line: the looks and controls are complete types only here.
VorlMavnEdit::~VorlMavnEdit () = default;

// Guarded by mainLeftFader, so a second call builds no duplicate faders. Every fader has the range
// 22 to 236 in steps of 1.
void VorlMavnEdit::setUpSliders ()
{
    if (mainLeftFader != nullptr)
        return;
    auto make = [this] (const juce::String& name, bool main)
    {
        auto f = std::make_unique<VorlSlider> (name);
        f->setRange (22, 236, 1);
        f->setSliderStyle (juce::Slider::LinearVertical);
        f->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        f->mainFader = main;
        addAndMakeVisible (*f);
        return f;
    };
    for (int k = 0; k < mavn::channelCount; ++k)
        channelFaders[(size_t)k] = make ("Fadr" + juce::String (k + 1).paddedLeft ('0', 2), false);
    mainLeftFader = make ("FadrMainL", true);
    mainRightFader = make ("FadrMainR", true);
}

// k below channelCount is a channel fader; k of 16 is the main left fader, and any other k is the
// main right fader.
VorlSlider& VorlMavnEdit::fader (int k)
{
    if (k < mavn::channelCount)
        return *channelFaders[(size_t)k];
    return k == 16 ? *mainLeftFader : *mainRightFader;
}

VorlButton& VorlMavnEdit::lamp (int i)
{
    return i < mavn::channelCount ? *cutSoloIndicators[(size_t)i] : *cutSoloMaster;
}

// Keeps the flag, the toggle and the overlay's scale law in step, then asks the overlay for a new
// frame.
void VorlMavnEdit::setV2Fader (bool on)
{
    v2Fader = on;
    v2FaderToggle->setToggleState (on, juce::dontSendNotification);
    overlay->faderScaleLaw.store (on, relaxed);
    overlay->requestFrame ();
}

// Every position and font comes from the layout table. columns[k] picks each channel's slot in the
// pre, post, cut and number rows, and at() checks that slot's range.
void VorlMavnEdit::layOut (bool large)
{
    const auto& l = large ? mavn::largeLayout : mavn::smallLayout;
    overlay->setBounds (l.overlay.toRect ());
    giantLegend->setBounds (l.legend.toRect ());
    giantLegend->setLegendFont (regular (l.legendFont));

    const std::pair<VorlTextButton*, mavn::Box> toggles[] = { { recallCutSoloToggle.get (), l.recallCutSolo },
                                                              { recallDirectOutToggle.get (), l.recallDirectOut },
                                                              { fromStoreToggle.get (), l.fromStore },
                                                              { fromUnitToggle.get (), l.fromUnit },
                                                              { v2FaderToggle.get (), l.v2Fader } };
    for (const auto& [button, box] : toggles)
    {
        button->setBounds (box.toRect ());
        button->fontHeight = l.toggleFont;
    }
    v2NoteLabel->setBounds (l.v2Note.toRect ());
    v2NoteLabel->setFont (regular (l.v2NoteFont));

    // The lamps receive their look here, because they were made with none.
    for (int i = 0; i < mavn::lampCount; ++i)
        placeIndicator (lamp (i), l.lampBox (i), lampLooks.forLayout (large));
    for (int k = 0; k < mavn::faderCount; ++k)
        fader (k).setBounds (l.faderBox (k).toRect ());
    for (int k = 0; k < mavn::channelCount; ++k)
    {
        const int x = l.columns[k];
        preIndicators[(size_t)k]->setBounds (l.pre.at (x).toRect ());
        postIndicators[(size_t)k]->setBounds (l.post.at (x).toRect ());
        cutActiveIndicators[(size_t)k]->setBounds (l.cut.at (x).toRect ());
        panelLabels[(size_t)k]->setBounds (l.number.at (x).toRect ());
        panelLabels[(size_t)k]->setFont (regular (l.numberFont));
    }
    // In the same order as sectionTexts, for panelLabels 16 to 20.
    const std::pair<mavn::Box, float> sections[] = { { l.preFaderLabel, l.preFaderFont },
                                                     { l.postFaderLabel, l.postFaderFont },
                                                     { l.directOutLabel, l.directOutFont },
                                                     { l.cutActiveLabel, l.cutActiveFont },
                                                     { l.showSettingsLabel, l.showSettingsFont } };
    for (int i = 0; i < 5; ++i)
    {
        panelLabels[(size_t)(16 + i)]->setBounds (sections[i].first.toRect ());
        panelLabels[(size_t)(16 + i)]->setFont (regular (sections[i].second));
    }
}

// Set without notification, so buttonClicked is not entered again.
void VorlMavnEdit::setToggle (VorlTextButton& b, bool on)
{
    b.setToggleState (on, juce::dontSendNotification);
    b.repaint ();
}

// During a run the view toggles are disabled; reset enables them again.
void VorlMavnEdit::showForRun ()
{
    // A run compares against the unit: the view is locked to it.
    showFromStore = false;
    setToggle (*fromUnitToggle, true);
    setToggle (*fromStoreToggle, false);
    fromUnitToggle->setEnabled (false);
    fromStoreToggle->setEnabled (false);
}

// Rebinds the models, arms the recall packets, puts the lamps back to white and the legend away,
// then updates at once and restarts the host's editor updates.
void VorlMavnEdit::reset ()
{
    beginBinding ();

    const auto zundSlot = isPrimary ? hid::Slot::zundPrimary : hid::Slot::zundSecondary;
    // The cut/solo recall is armed according to whether a reader exists in the pair slot (primary
    // or secondary by isPrimary), as mavn::cutSoloArmed decides; the direct-output recall is
    // always armed.
    recallCutSoloPending = mavn::cutSoloArmed (host != nullptr && host->editorReader (zundSlot) != nullptr);
    recallDirectOutPending = true;

    for (auto& b : cutSoloIndicators)
    {
        b->displayState = mavn::lampWhite;
        b->setVisible (true);
        b->repaint ();
    }
    giantLegend->setVisible (false);
    v2NoteLabel->setVisible (true);
    setToggle (*recallCutSoloToggle, recallCutSoloPending);
    setToggle (*recallDirectOutToggle, recallDirectOutPending);
    fromUnitToggle->setEnabled (true);
    fromStoreToggle->setEnabled (true);
    v2FaderToggle->setEnabled (true);
    cutSoloMaster->displayState = mavn::lampWhite;
    cutSoloMaster->setVisible (true);
    cutSoloMaster->repaint ();

    handleUpdateMavn ();
    if (host != nullptr)
        host->startEditorUpdates ();
}

// forceRefresh makes the next update redraw every fader and indicator from the other model, not
// just those that changed.
void VorlMavnEdit::showView (bool fromStore)
{
    showFromStore = fromStore;
    setToggle (*fromStoreToggle, fromStore);
    setToggle (*fromUnitToggle, !fromStore);
    forceRefresh = true;
    handleUpdateMavn ();
}

void VorlMavnEdit::buttonClicked (juce::Button* button)
{
    if (button == recallCutSoloToggle.get ())
    {
        recallCutSoloPending = !recallCutSoloPending;
        setToggle (*recallCutSoloToggle, recallCutSoloPending);
    }
    else if (button == recallDirectOutToggle.get ())
    {
        recallDirectOutPending = !recallDirectOutPending;
        setToggle (*recallDirectOutToggle, recallDirectOutPending);
    }
    else if (button == fromStoreToggle.get ())
        showView (true);
    else if (button == fromUnitToggle.get ())
        showView (false);
    else if (button == v2FaderToggle.get ())
    {
        // Updates the display with the new law before the overlay is told of it.
        v2Fader = !v2Fader;
        setToggle (*v2FaderToggle, v2Fader);
        handleUpdateMavn ();
        overlay->faderScaleLaw.store (v2Fader, relaxed);
        overlay->requestFrame ();
    }
    else
        VorlEditorFrame::buttonClicked (button); // the toolbar; the indicators only show
}

// Runs only while a run is active and after decodeLive has bound storedModel. mavn::packetsDue
// gives the order; each pending packet is written into the reader's write buffer and queued, and
// its flag and toggle are cleared so that later ticks do not send it again.
void VorlMavnEdit::sendArmedPackets (PacketReader& r)
{
    const auto plan = mavn::packetsDue (true, recallCutSoloPending, recallDirectOutPending);
    for (int i = 0; i < plan.count; ++i)
    {
        if (plan.order[i] == mavn::Packet::cutSolo)
        {
            recallCutSoloPending = false;
            setToggle (*recallCutSoloToggle, false);
            storedModel->setXilinxCutSolo (r.writePacket);
            // The cut/solo packet uses the Mavn's settings length; the direct-output packet uses
            // protocol::directOutputsLength.
            r.setWritePacket (units::rowFor (units::UnitType::mavn)->settingsLength, r.writePacket);
        }
        else
        {
            recallDirectOutPending = false;
            setToggle (*recallDirectOutToggle, false);
            mavn::writeDirectOutputPacket (r.writePacket, mavn::directOutMasksOf (*storedModel));
            r.setWritePacket (protocol::directOutputsLength, r.writePacket);
        }
    }
}

// Overlay path: exchange returns the old value, so any change in visibility or level is noticed,
// and a single requestFrame covers all the faders. Component path: each fader's visibility and
// levels are set, and it is repainted only if its levels changed or forceRefresh is set.
void VorlMavnEdit::showFaders (const mavn::FaderPlan& plan)
{
    bool changed = false;
    for (int k = 0; k < mavn::faderCount; ++k)
    {
        const auto& v = plan.faders[(size_t)k];
        if (graphicsAcceleration)
        {
            const auto i = (size_t)k;
            if (overlay->faderMarkerShown[i].exchange (v.shown, relaxed) != v.shown)
                changed = true;
            if (overlay->faderCapShown[i].exchange (v.shown, relaxed) != v.shown)
                changed = true;
            // Levels are compared after mavn::limitLevel, so stored values outside the limits do
            // not count as a change on every tick.
            if (forceRefresh || mavn::limitLevel (overlay->faderStoredLevel[i].load (relaxed)) != v.marker
                || mavn::limitLevel (overlay->faderUnitLevel[i].load (relaxed)) != v.cap)
            {
                overlay->faderStoredLevel[i].store (v.marker, relaxed);
                overlay->faderUnitLevel[i].store (v.cap, relaxed);
                changed = true;
            }
            continue;
        }
        auto& f = fader (k);
        setVisibleIfDiffers (f, v.shown);
        if (forceRefresh || mavn::limitLevel (f.storedLevel) != v.marker || mavn::limitLevel (f.unitLevel) != v.cap)
        {
            f.storedLevel = v.marker;
            f.unitLevel = v.cap;
            f.repaint ();
        }
    }
    if (changed)
        overlay->requestFrame ();
}

// A mismatch hides the legend and shows the V2 note again. A match that is not yet complete
// (nothing heard from the unit since Start) leaves both as they are.
void VorlMavnEdit::showCompletion (bool allMatch, int stateReportCount)
{
    const bool complete = tickCompletion (allMatch, stateReportCount);
    if (!allMatch)
    {
        setVisibleIfDiffers (*giantLegend, false);
        setVisibleIfDiffers (*v2NoteLabel, true);
    }
    else if (complete)
    {
        setVisibleIfDiffers (*giantLegend, true);
        setVisibleIfDiffers (*v2NoteLabel, false);
    }
}

void VorlMavnEdit::showLamps (const CMavn& m)
{
    const auto lamps = mavn::lampsOf (m);
    // Overlay path: the lamp faces go to the overlay, and a frame is requested only if a face
    // changed.
    if (graphicsAcceleration)
    {
        bool changed = false;
        for (int i = 0; i < mavn::lampCount; ++i)
            if (overlay->indicatorFace[(size_t)i].exchange (lamps[(size_t)i].overlayFace, relaxed)
                != lamps[(size_t)i].overlayFace)
                changed = true;
        if (changed)
            overlay->requestFrame ();
        return;
    }
    for (int i = 0; i < mavn::lampCount; ++i)
    {
        setVisibleIfDiffers (lamp (i), true);
        showFace (lamp (i), lamps[(size_t)i].displayState, forceRefresh);
    }
}

// Always drawn as components, even with the overlay on; each channel's three faces come from its
// Pfl and DO flags, and its cut indicator may be hidden.
void VorlMavnEdit::showDirectOuts (const CMavn& m)
{
    for (int k = 0; k < mavn::channelCount; ++k)
    {
        const auto& c = m.channels[(size_t)k];
        const auto face = mavn::directOutFace (c.Pfl != 0, c.DO != 0);
        showFace (*preIndicators[(size_t)k], face.pre, forceRefresh);
        showFace (*postIndicators[(size_t)k], face.post, forceRefresh);
        showFace (*cutActiveIndicators[(size_t)k], face.cut, forceRefresh);
        setVisibleIfDiffers (*cutActiveIndicators[(size_t)k], face.cutShown);
    }
}

void VorlMavnEdit::handleUpdateMavn ()
{
    // A unit without a Mavn's models or without its pair reader (silent or
    // removed) has nothing to show: leave the controls as they are.
    const int reports = decodeLive ();
    if (reports < 0)
        return;

    // With the overlay on, the fader and lamp components are hidden because the overlay draws
    // them.
    if (graphicsAcceleration)
    {
        setVisibleIfDiffers (*overlay, true);
        for (int k = 0; k < mavn::faderCount; ++k)
            setVisibleIfDiffers (fader (k), false);
        for (int i = 0; i < mavn::lampCount; ++i)
            setVisibleIfDiffers (lamp (i), false);
    }
    else
        setVisibleIfDiffers (*overlay, false);

    const bool running = runActive ();
    // decodeLive returned a count only because a reader and models exist, so reader () is not null
    // here.
    if (running)
        sendArmedPackets (*reader ());

    const auto plan
        = mavn::planFaders (mavn::levelsOf (*storedModel), mavn::levelsOf (*liveModel), running, showFromStore);
    showFaders (plan);
    // Completion is only tracked during a run; stateReportCount lets tickCompletion tell whether
    // the unit has been heard since Start.
    if (running)
        showCompletion (plan.allMatch, reports);

    // Outside a run, the view toggles choose between the stored and the live model; showForRun
    // locks the view to the unit.
    const CMavn& shown = showFromStore ? *storedModel : *liveModel;
    showLamps (shown);
    showDirectOuts (shown);
    // Cleared after a full pass, so later ticks redraw only what changed, and decodeLive turns
    // smoothing of the live model back on.
    forceRefresh = false;
}
