#pragma once

// The "Direct Output Controls" panel of a Mavn: for each of the sixteen
// channels, whether its direct output is taken before the fader or after it
// and, after it, also after the channel's cut. The panel loads the unit's
// settings once, lets the user edit them (per channel or for all channels at
// once) and sends them only on SET, as one direct-output packet on the
// Mavn's pair reader. CLOSE asks before unsent changes are dropped.
//
// Message thread only. The panel reads the unit through its pair reader's
// locked accessors and loads nothing until the reader has counted a state
// report, so the settings it shows are the unit's, never a model's defaults;
// until then SET stays disabled.

#include "editors/layout/MavnLayout.h"

#include <array>
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

class CMavn;
class PacketReader;
class VorlButton;
class VorlTextButton;
class VorlTextButtonLNF;
class VorlButtonSmallLnF;

/** What the panel needs of the main component, for the rack it was opened
    for. The main component implements it; tests use a small fake. */
class DirectOutHost
{
public:
    virtual ~DirectOutHost () = default;

    /** The rack's live model when it is a Mavn's, else null. */
    virtual CMavn* liveMavn () = 0;

    /** The Mavn reader of the rack's role (Primary or Secondary), or null
        when there is none (a silent or removed unit). */
    virtual PacketReader* pairReader () = 0;

    /** Asks OK/Cancel; true for OK. */
    virtual bool askOkCancel (const juce::String& title, const juce::String& text1, const juce::String& text2) = 0;

    /** Tells the user something went wrong. */
    virtual void warning (const juce::String& text) = 0;

    /** The main component's width, which chooses the panel's layout. */
    virtual int ownerWidth () const = 0;
};

class PrePostMavn : public juce::Component, public juce::MultiTimer, public juce::Button::Listener
{
public:
    explicit PrePostMavn (DirectOutHost* owner);
    ~PrePostMavn () override;

    void paint (juce::Graphics&) override;
    void resized () override;
    void timerCallback (int timerId) override;
    void buttonClicked (juce::Button*) override;

    /** The load step: timer 0, started by the opener. */
    static constexpr int loadTimerId = 0;
    static constexpr int loadPeriodMs = 200;

    /** The texts of the panel. */
    static constexpr const char* closeQuestion = "There are changes that have not been set, exit anyway ?";
    static constexpr const char* notRespondingText = "Mavn not responding to Direct Out Ctrls, settings not sent!";

    /** The unit's settings have been loaded (SET is enabled from then on). */
    bool isLoaded () const noexcept { return loaded; }

    CMavn* liveModel = nullptr;
    DirectOutHost* owner = nullptr;

    std::unique_ptr<VorlTextButtonLNF> textLook;
    std::unique_ptr<VorlButtonSmallLnF> switchLook;
    std::unique_ptr<VorlTextButton> setButton, closeButton, allPreCutButton, allPostCutButton, allPostFaderButton,
        allPreFaderButton;
    /** k: PRE of channel k + 1, 16 + k: POST, 32 + k: CUT. */
    std::array<std::unique_ptr<VorlButton>, 48> channelButtons;
    /** k: the number of channel k + 1, then "Pre Fader", "Post Fader", "Post Cut". */
    std::array<std::unique_ptr<juce::Label>, 19> channelLabels;

    std::array<juce::uint8, 16> postFader {};
    std::array<juce::uint8, 16> postCut {};
    bool unsentChanges = false;

    /** The result the panel asked its dialog to close with (0: not asked). */
    int closeResult = 0;

private:
    bool tryLoad ();
    void refreshFaces ();
    void edited ();
    void sendSettings ();
    void close ();
    void applyLayout (const mavn::PanelLayout& l);

    bool loaded = false;
    bool largeLayoutApplied = false, layoutApplied = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PrePostMavn)
};
