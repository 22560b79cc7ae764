#pragma once

// The frame every unit editor shares: the toolbar (unit list, Start/Stop,
// Home, Exit, Size), the painting of the front panel and logo mark, the
// common steps of a layout change, the recall run from Start to Stop with
// every packet the unit gets, the recall-done timer and the way an editor
// is left. What differs between unit types is a small table (FrameRules) and
// a few hooks; the run's decisions live in recall:: (recall/RecallRun.h) and
// the editor only shows them.
//
// An editor is built in three layers: this frame; EditorFor<Model> (its unit
// model type: binding, decoding, the settings packet); and, for the four
// editors with a big knob, BigKnobEditor (the pot panel).
//
// Everything here runs on the message thread. The editor reaches the units
// only through its host's reader slots and reads a reader only through its
// locked accessors.

#include "editors/LegendLabel.h"
#include "editors/UnitEditor.h"
#include "editors/layout/Box.h"
#include "editors/overlay/OpenGLComponent.h"
#include "editors/recall/RecallRun.h"
#include "link/PacketReader.h"
#include "modes/Modes.h"
#include "units/UnitTypes.h"

#include <array>
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include <type_traits>

class VorlButton;
class VorlButtonWithImage;
class VorlButtonToolBar;
class VorlButtonSmallLnF;
class VorlButtonLargeLnF;
class VorlButtonSmallLedLnF;
class VorlButtonLargeLedLnF;

/** One kind of look in the small layout's and in the large layout's size,
    made with the editor and shared by every control of that kind. */
template <class Small, class Large> struct SizedLooks
{
    std::unique_ptr<Small> small = std::make_unique<Small> ();
    std::unique_ptr<Large> large = std::make_unique<Large> ();

    juce::LookAndFeel* forLayout (bool isLarge) const
    {
        return isLarge ? static_cast<juce::LookAndFeel*> (large.get ())
                       : static_cast<juce::LookAndFeel*> (small.get ());
    }
};

/** The switch faces' and the LEDs' looks. */
using SwitchLooks = SizedLooks<VorlButtonSmallLnF, VorlButtonLargeLnF>;
using LedLooks = SizedLooks<VorlButtonSmallLedLnF, VorlButtonLargeLedLnF>;

/** What one unit type's editor does differently in the frame. */
struct FrameRules
{
    units::UnitType unitType;
    bool sessionAroundRun; // ctlSession on at Start (after a pause), off before every stop
    bool stopResendsSettings; // the stored settings go once more at Stop
    bool homeDeletesReader; // Home deletes the reader (single units)
    bool listChangeSetsMode; // a unit-list change sets modeUnitSelected
    bool listChangeSendsStop; // a unit-list change sends cmdStreamStop first
    bool settingsInOwnBuffer; // the settings packet is built apart, not in the reader's buffer
    bool bigKnob; // the overlay shows a big knob: parked at rest, over the big knob at Start and Size
    const char* panelSmallName; // the front-panel pictures of the two layouts
    const char* panelLargeName;
};

namespace frame
{
/** The leave wait: pauses while the reader's send queue is not empty. */
constexpr int leavePauses = 11;
constexpr int leavePauseMs = 25;

/** The Drov's pause between cmdStreamStart and ctlSession on at Start. */
constexpr int sessionPauseMs = 100;

/** Where the overlay covers the big knob, by the editor's width. */
juce::Rectangle<int> overlayPlace (int editorWidth);

/** The rules of each unit type. */
const FrameRules& rulesFor (units::UnitType unitType);

/** The texts of the toolbar and the warning of a unit that cannot start. */
inline constexpr const char* startCaption = "Start";
inline constexpr const char* stopCaption = "Stop";
juce::String notRespondingText (const juce::String& modelText);
} // namespace frame

class VorlEditorFrame : public UnitEditor,
                        public juce::MultiTimer,
                        public juce::ComboBox::Listener,
                        public juce::Button::Listener
{
public:
    ~VorlEditorFrame () override;

    void paint (juce::Graphics&) override;
    void resized () override { }
    void timerCallback (int timerId) override;
    void comboBoxChanged (juce::ComboBox*) override;
    void buttonClicked (juce::Button*) override;

    /** Lays the editor out for sizeLarge (1001) or sizeSmall (2002): the
        Size caption, the editor's size, the toolbar and the unit list, then
        the editor's own controls (layOut); any other code only repaints. */
    void handleSizeChange (int sizeCode) override;

    /** The recall run of the shown unit: Start, Stop and the leave paths. */
    void handleStart ();
    void handleStop ();
    void handleHome ();
    void handleExit ();
    void handleSize ();

    /** True while a recall run is active (the Start button reads "Stop"). */
    bool isRunning () const;

    /** Changes one entry's text in this editor's unit list, by its id, and
        keeps the shown text in step when that entry is selected. */
    void setEntryText (int entryId, const juce::String& text) override;

    juce::ComboBox& unitCombo () override { return *unitList; }

    bool forceRefresh = true;
    bool isLarge = false;

    // Every look is declared before the components that use it, so that the
    // components go first.
    std::unique_ptr<VorlButtonToolBar> toolbarLook;
    std::unique_ptr<UnitListLook> unitListLook;
    std::unique_ptr<juce::ComboBox> unitList;
    std::unique_ptr<VorlButtonWithImage> startButton, homeButton, exitButton, sizeButton;
    std::unique_ptr<OpenGLComponent> overlay;
    std::unique_ptr<juce::Drawable> logoMark;

    /** The front-panel picture of one layout's size; the one shown is
        decoded at the editor's first paint at that size and held only
        while the editor is visible and keeps that size. */
    const char* panelName (bool large) const { return large ? rules.panelLargeName : rules.panelSmallName; }

    /** The editor holds a decoded front-panel picture (of the size shown). */
    bool holdsPanelPicture () const noexcept { return panelPicture.isValid (); }

    /** The completion bookkeeping of the current run. */
    recall::Completion completion;

    /** The completion of the current run has been reported (the entry marked). */
    bool recallReported = false;

    const FrameRules& rules;

protected:
    explicit VorlEditorFrame (units::UnitType unitType);

    /** Builds the toolbar and the unit list (after the editor's own controls). */
    void createToolbar ();

    /** The reader this editor talks to, or null. */
    PacketReader* reader ();
    virtual hid::Slot readerSlot () const { return hid::Slot::defaultSlot; }

    // The unit's models (EditorFor):

    /** Binds the current rack entry's stored and live models; false when
        either is missing or not of the editor's unit type. */
    virtual bool bindModels () = 0;

    /** Queues the stored model's settings packet on `r` (nothing for a unit
        without one). */
    virtual void queueSettings (PacketReader& r) = 0;

    /** The start of a tick: binds the models and decodes the reader's
        newest state into the live model. The count of state reports the
        reader has filed, or -1 (nothing done) without a reader or models. */
    virtual int decodeLive () = 0;

    // What the editor itself shows:

    /** Places the editor's own controls for one layout. */
    virtual void layOut (bool large) = 0;

    /** Places the toolbar, the unit list and the editor's own controls for
        one layout (the editor's size is the caller's). */
    void placeAll (bool large);

    /** Start: shows the run (the big knob or the overlay, the legend). */
    virtual void showForRun () = 0;

    /** Stop, before the editor is reset: takes the run's display away. */
    virtual void showStopped () { }

    /** Whether paint draws the front-panel picture. */
    virtual bool paintsPanel () const { return true; }

    /** The common steps of a binding (reset): a full refresh, nothing
        reported, no countdown, and the entry's models bound. */
    bool beginBinding ();

    /** One tick's completion: a break stops the done timer; a complete tick
        starts the countdown (the done timer reports the run when it fires).
        True when the run is complete (every control matches and the unit has
        been heard). */
    bool tickCompletion (bool allMatch, int stateReportCount);

    /** cmdStreamStop (the Drov: ctlSession off first), then the bounded wait
        for the reader's queue. */
    void leaveSequence (PacketReader& r);

    /** Start/Stop caption and icon. */
    void showRunCaption (bool running);

    /** The toolbar's icons for the run and the size shown, decoded while
        the editor is visible; a hidden editor's buttons hold none. */
    void showToolbarIcons ();

    /** A picture-drawn indicator (a switch face, a lamp or an LED) with its
        look and first face, made a visible child. */
    std::unique_ptr<VorlButton> makeIndicator (const juce::String& name, int labelId, juce::LookAndFeel* look,
                                               int displayState = 0);

    /** Puts an indicator in its place with its look for the layout. */
    static void placeIndicator (VorlButton& indicator, editorlayout::Box box, juce::LookAndFeel* look);

    /** The application mode reads modeRecallRunning. */
    bool runActive () const;

    /** Where the settings packet is built when the unit has its own buffer. */
    std::array<juce::uint8, 32> settingsPacket {};

    void visibilityChanged () override;

private:
    bool reportSeenSinceStart (int stateReportCount) const;

    /** The front-panel picture of a size, decoded now if not held. */
    static constexpr juce::uint32 background = 0xfff3f3f3; // the editor's own area, under the panel
    const juce::Image& panelPictureFor (bool large);
    juce::Image panelPicture;
    bool panelPictureLarge = false;

    /** Reports the completion of the run: the host marks the entry. Only the
        done timer calls it, when the run ends complete. */
    void reportCompletion ();

    int reportCountAtStart = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorlEditorFrame)
};

namespace frame
{
/** Whether a unit model writes a settings packet (setXilinx). */
template <class Model, class = void> struct HasSettingsPacket : std::false_type
{
};
template <class Model>
struct HasSettingsPacket<Model, std::void_t<decltype (std::declval<const Model&> ().setXilinx ((juce::uint8*)nullptr))>>
    : std::true_type
{
};
} // namespace frame

/** The frame typed by the unit's model: the stored and live models of the
    current rack entry as that type (checked casts), their decoding at the
    start of a tick, and the unit's settings packet. */
template <class Model, class Base = VorlEditorFrame> class EditorFor : public Base
{
public:
    /** The entry's stored model (borrowed; the editor never frees it). */
    Model* storedModel = nullptr;

    /** The entry's live model, looked up afresh at every tick (borrowed). */
    Model* liveModel = nullptr;

    /** The loaded store is about to go: forget the models bound to the unit. */
    void releaseModels () override
    {
        storedModel = nullptr;
        liveModel = nullptr;
    }

protected:
    using Base::Base;

    bool bindModels () override
    {
        auto* host = this->host;
        storedModel = host != nullptr ? dynamic_cast<Model*> (host->currentStoredModel ()) : nullptr;
        liveModel = host != nullptr ? dynamic_cast<Model*> (host->currentLiveModel ()) : nullptr;
        if (storedModel != nullptr)
            storedModel->m_Smooth = false;
        return storedModel != nullptr && liveModel != nullptr;
    }

    void queueSettings (PacketReader& r) override
    {
        if constexpr (frame::HasSettingsPacket<Model>::value)
        {
            if (storedModel == nullptr)
                return;
            auto* packet = this->rules.settingsInOwnBuffer ? this->settingsPacket.data () : r.writePacket;
            storedModel->setXilinx (packet);
            r.setWritePacket (units::rowFor (this->rules.unitType)->settingsLength, packet);
        }
    }

    int decodeLive () override
    {
        auto* r = this->host != nullptr ? this->reader () : nullptr;
        if (r == nullptr || !bindModels ())
            return -1;
        liveModel->m_Smooth = !this->forceRefresh;
        // One locked copy: the image and the count of the same report.
        const auto state = r->takeState ();
        liveModel->fromXilinx (state.image);
        return state.count;
    }
};
