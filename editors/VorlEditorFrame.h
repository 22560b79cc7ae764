#pragma once

// The frame every unit editor shares: the toolbar (unit list, Start/Stop,
// Home, Exit, Size), the painting of the front panel and logo mark, the
// recall run from Start to Stop with every packet the unit gets, the
// recall-done timer and the way an editor is left. What differs between unit
// types is a small table (FrameRules) and a few hooks; the run's decisions
// live in recall:: (RecallRun.h) and the editor only shows them.
//
// Everything here runs on the message thread. The editor reaches the units
// only through its host's reader slots and reads a reader only through its
// locked accessors.

#include "editors/UnitEditor.h"
#include "editors/overlay/OpenGLComponent.h"
#include "editors/recall/RecallRun.h"
#include "modes/Modes.h"

#include <array>
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

class VorlButtonWithImage;
class VorlKnobBase;
class VorlButtonToolBar;

/** What one unit type's editor does differently in the frame. */
struct FrameRules
{
    int unitType; // 1 Zund, 2 Drov, 3 Mavn, 4 Tosk, 5 Pilo
    bool sessionAroundRun; // ctlSession on at Start (after a pause), off before every stop
    bool stopResendsSettings; // the stored settings go once more at Stop
    bool homeDeletesReader; // Home deletes the reader (single units)
    bool listChangeSetsMode; // a unit-list change sets modeUnitSelected
    bool listChangeSendsStop; // a unit-list change sends cmdStreamStop first
};

namespace frame
{
/** The leave wait: pauses while the reader's send queue is not empty. */
constexpr int leavePauses = 11;
constexpr int leavePauseMs = 25;

/** The Drov's pause between cmdStreamStart and ctlSession on at Start. */
constexpr int sessionPauseMs = 100;

/** Where the big-knob overlay waits, out of sight, while no run shows it. */
inline const juce::Rectangle<int> parkedOverlay { 820, 1300, 40, 40 };

/** Where the overlay covers the big knob, by the editor's width. */
juce::Rectangle<int> overlayPlace (int editorWidth);

/** The rules of each unit type. */
const FrameRules& rulesFor (int unitType);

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
    int bigKnobIndex = -1;
    int firstMismatch = -1;
    bool isLarge = false;

    std::unique_ptr<juce::ComboBox> unitList;
    std::unique_ptr<juce::LookAndFeel_V4> unitListLook;
    std::unique_ptr<VorlButtonToolBar> toolbarLook;
    std::unique_ptr<VorlButtonWithImage> startButton, homeButton, exitButton, sizeButton;
    std::unique_ptr<OpenGLComponent> overlay;
    std::unique_ptr<juce::Drawable> panelSmall, panelLarge, logoMark;

    /** The completion bookkeeping of the current run. */
    recall::Completion completion;

    const FrameRules& rules;

protected:
    /** Shows one pot's stored and live values on the big knob, by whichever
        drawing path is on (the overlay or the framework knob). Redraws only
        when the stored value changed or the live one moved by more than
        `liveSlack` steps. */
    void showOnBigKnob (VorlKnobBase& knob, int stored, int live, int liveSlack);

    /** Takes the big knob off the screen, on either drawing path. */
    void hideBigKnob (VorlKnobBase& knob);

    VorlEditorFrame (const FrameRules& rules, const char* panelSmallName, const char* panelLargeName);

    /** Builds the toolbar and the unit list (after the editor's own controls). */
    void createToolbar ();

    /** The reader this editor talks to, or null. */
    PacketReader* reader ();
    virtual hid::Slot readerSlot () const { return hid::Slot::defaultSlot; }

    /** The editor's stored and live models are bound and of its type. */
    virtual bool modelsBound () = 0;

    /** Re-binds the stored model (Start). */
    virtual void rebindStored () = 0;

    /** Queues the unit's settings packet of the stored model on `r`. */
    virtual void sendSettings (PacketReader& r) = 0;

    /** The editor's own steps at the end of handleStop (mode, caption, ...). */
    virtual void afterStop () = 0;

    /** Shows the big knob or the overlay for a run (Start). */
    virtual void showForRun () = 0;

    /** Binds to the current rack entry and shows it idle. */
    virtual void reset () = 0;

    /** cmdStreamStop (the Drov: ctlSession off first), then the bounded wait
        for the reader's queue. */
    void leaveSequence (PacketReader& r);

    /** Start/Stop caption and icon. */
    void showRunCaption (bool running);

    /** Puts Start, Home, Size and Exit (with their font) and the unit list
        where an editor's layout table `l` says, and gives Size the picture
        of the way it goes from this size. */
    template <typename Layout> void placeToolbar (const Layout& l, bool large)
    {
        const auto r = [] (const auto& b) { return juce::Rectangle<int> (b.x, b.y, b.w, b.h); };
        placeToolbar ({ r (l.start), r (l.home), r (l.size), r (l.exit) }, l.toolbarFont, r (l.unitList), large);
    }
    void placeToolbar (const std::array<juce::Rectangle<int>, 4>& startHomeSizeExit, float fontHeight,
                       juce::Rectangle<int> list, bool large);

    /** A state report counted since Start (the reader's count now given):
        a run may complete. */
    bool reportSeenSinceStart (int stateReportCount) const;

    /** Reports the completion of the run once: the host marks the entry. */
    void reportCompletion ();

    int reportCountAtStart = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorlEditorFrame)
};
