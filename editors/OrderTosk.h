#pragma once

// The "Audio Router" panel of a Tosk: the unit's signal flow as nine blocks
// on three rows (path, side chain, bypassed) that the user re-routes by
// dragging. Every change is written to the unit at the next half-second
// step; the other steps re-read the unit, so a change made at the unit shows
// here too. The rules (rows, order, layout, unit encoding) are router:: in
// ToskRouter.h; this component only draws them and moves blocks under the
// mouse.
//
// Message thread only. The unit is reached through the owner's current
// reader, read only through its locked accessors; every wait is bounded and
// goes through the owner's clock.

#include "editors/EditorHost.h"
#include "editors/ToskRouter.h"
#include "link/PacketReader.h"

#include <array>
#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

class CTosk;
class VorlButtonWithImage2;
class VorlButtonToolBar2;
class VorlTextButton;
class VorlTextButtonLNF;

class OrderTosk : public juce::Component, public juce::MultiTimer, public juce::Button::Listener
{
public:
    /** `ownerWidth` gives the main component's width (the layout follows
        it); `reportCountAtOpen` is the current reader's state-report count
        when the exchange began: the unit counts as heard once its reader
        has counted more. */
    OrderTosk (EditorHost* owner, std::function<int ()> ownerWidth, int reportCountAtOpen);
    ~OrderTosk () override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized () override { }
    void timerCallback (int timerId) override;
    void buttonClicked (juce::Button*) override;

    /** One step of the exchange with the unit: writes a pending change, or
        else re-reads the unit's routing and lays it out when it changed. */
    void readFromUnit ();

    /** Lays out every block and connector from the routing. */
    void OrganiseProcs ();

    void setSmall ();
    void setLarge ();

    /** What a drag does to a block: moves it to this top-left corner. */
    void moveBlock (int block, juce::Point<int> topLeft);

    /** What a release does: decides the row of the block (or of nothing,
        for -1, the background), lays out and marks the routing to be
        written. */
    void releaseBlock (int block);

    /** The step period (timer id 0). */
    static constexpr int stepTimerId = 0;
    static constexpr int stepMs = 500;

    /** The write's bounded wait for the stop to leave, and its pauses. */
    static constexpr int queuePolls = 11;
    static constexpr int queuePollMs = 25;
    static constexpr int settlePauseMs = 25;

    router::Routing routing;
    bool routingChanged = false;
    bool unsentChanges = false;
    bool firstLoad = true;

    std::array<std::unique_ptr<VorlButtonWithImage2>, router::blockCount> blocks;
    std::array<std::unique_ptr<VorlButtonWithImage2>, router::connectorCount> connectors;
    std::array<std::unique_ptr<juce::Label>, 4> rowLabels;
    std::unique_ptr<VorlTextButton> closeButton;

    /** The geometry in use (small or large). */
    const router::Geometry* geometry = &router::smallGeometry ();

private:
    PacketReader* reader () const;
    CTosk* liveModel () const;
    void writeRouting (PacketReader& r, CTosk& model, const RegisterImage& image);
    void applyGeometry (const router::Geometry& g);
    int blockIndexOf (const juce::Component* c) const;

    EditorHost* owner;
    std::function<int ()> ownerWidth;
    const int reportCountAtOpen;

    std::unique_ptr<VorlTextButtonLNF> textLook;
    std::unique_ptr<VorlButtonToolBar2> blockLook;
    int dragStartX = 0, dragStartY = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrderTosk)
};
