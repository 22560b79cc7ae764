/*
 * Builds, lays out and runs the direct-output panel: six text buttons, 48 switch buttons (PRE,
 * POST and CUT for each of 16 channels) and 19 labels. Data flows through two 16-entry flag
 * arrays, postFader and postCut. The load timer fills them once from the pair reader's state
 * report, clicks edit them, refreshFaces turns them into button faces, and SET encodes them into a
 * packet on the same reader. The unsentChanges and loaded flags tie these steps together: SET does
 * nothing useful before a load, and CLOSE asks first while edits are unsent.
 */
#include "editors/PrePostMavn.h"

#include "controls/VorlButton.h"
#include "controls/buttonLookAndFeel.h"
#include "editors/recall/MavnRun.h"
#include "link/PacketReader.h"
#include "link/Protocol.h"
#include "units/CMavn.h"

namespace
{
juce::Rectangle<int> rect (const mavn::Box& b) { return { b.x, b.y, b.w, b.h }; }

// Pads single-digit numbers with a trailing space so all sixteen labels have two characters: 7
// gives "7 ", 12 gives "12".
juce::String channelNumber (int channel)
{
    return channel < 10 ? juce::String (channel) + " " : juce::String (channel);
}

const char* const rowTexts[] = { "Pre Fader", "Post Fader", "Post Cut" };
} // namespace

PrePostMavn::PrePostMavn (DirectOutHost* o)
    : owner (o)
{
    textLook = std::make_unique<VorlTextButtonLNF> ();
    // With no owner the panel starts small. Once its own width is known, resized picks the layout
    // again against mavn::panelLargeFromWidth.
    const bool large = owner != nullptr && owner->ownerWidth () >= 1335;
    const auto& size = large ? mavn::panelLarge : mavn::panelSmall;
    // setSize runs resized before any child exists; the null-button guard there makes that call
    // return at once.
    setSize (size.width, size.height);
    unsentChanges = false;
    switchLook = std::make_unique<VorlButtonSmallLnF> ();

    // Every text button shares textLook and reports clicks to this panel; the caller keeps
    // ownership through the returned pointer.
    auto makeText = [this] (const char* name, const juce::String& text)
    {
        auto b = std::make_unique<VorlTextButton> (name);
        b->setButtonText (text);
        b->fontHeight = 12.0f;
        b->setLookAndFeel (textLook.get ());
        b->addListener (this);
        addAndMakeVisible (*b);
        return b;
    };
    setButton = makeText ("SET", "SET");
    closeButton = makeText ("CLOSE", "CLOSE");
    allPreCutButton = makeText ("CLEARALL", juce::translate ("All Pre Cut  "));
    allPostCutButton = makeText ("SETALL", juce::translate ("All Post Cut"));
    allPostFaderButton = makeText ("SETALLPOST", juce::translate ("All Post Fader"));
    allPreFaderButton = makeText ("SETALLPRE", juce::translate ("All Pre Fader"));
    setButton->setEnabled (false); // until the unit's settings are loaded

    for (int i = 0; i < (int)channelLabels.size (); ++i)
    {
        // Indices 0 to 15 get channel numbers 1 to 16, and 16 to 18 get the row texts; for example
        // i = 17 gives "Post Fader".
        const juce::String text = i < 16 ? channelNumber (i + 1) : juce::String (rowTexts[i - 16]);
        auto l = std::make_unique<juce::Label> (text, juce::translate (text));
        l->setFont (juce::Font ("Arial", 15.0f, juce::Font::plain));
        l->setJustificationType (juce::Justification::centred);
        l->setEditable (false);
        l->setColour (juce::Label::textColourId, juce::Colours::black);
        l->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
        // These are provisional positions; applyLayout replaces them once resized runs at the end
        // of the constructor.
        l->setBounds (50 + 60 * (i % 16), 10 + 30 * (i / 16), 24, 24);
        addAndMakeVisible (*l);
        channelLabels[(size_t)i] = std::move (l);
    }

    for (int i = 0; i < (int)channelButtons.size (); ++i)
    {
        // The index picks both the name and the row: 0 to 15 are PRE, 16 to 31 POST, 32 to 47 CUT.
        // For example i = 37 is the CUT of channel 6.
        const char* name = i < 16 ? "PRE" : (i < 32 ? "POST" : "CUT");
        auto b = std::make_unique<VorlButton> (name, VorlButton::labelText);
        b->setLookAndFeel (switchLook.get ());
        b->addListener (this);
        b->displayState = mavn::switchGrey;
        b->setBounds (50 + 60 * (i % 16), 50 + 30 * (i / 16), 33, 33);
        addAndMakeVisible (*b);
        channelButtons[(size_t)i] = std::move (b);
    }
    // This is the first call that gets past the guard, because all children now exist, so the real
    // layout is applied here.
    resized ();
}

PrePostMavn::~PrePostMavn ()
{
    // Stops the load step so tryLoad cannot run while members are being destroyed.
    stopTimer (loadTimerId);
    // Clears the look pointers of every button that was given textLook or switchLook, before those
    // look objects are destroyed with the panel.
    for (auto* b : { setButton.get (), closeButton.get (), allPreCutButton.get (), allPostCutButton.get (),
                     allPostFaderButton.get (), allPreFaderButton.get () })
        b->setLookAndFeel (nullptr);
    for (auto& b : channelButtons)
        b->setLookAndFeel (nullptr);
    liveModel = nullptr;
    owner = nullptr;
}

void PrePostMavn::paint (juce::Graphics& g) { g.fillAll (juce::Colour (0xfff3f3f3)); }

void PrePostMavn::resized ()
{
    // The last channel button is created last, so a non-null one means every child exists.
    if (setButton == nullptr || channelButtons.back () == nullptr)
        return; // still being built
    const bool large = getWidth () >= mavn::panelLargeFromWidth;
    // Relays out only on the first call and when the width crosses the threshold; other resizes
    // keep the applied bounds.
    if (layoutApplied && large == largeLayoutApplied)
        return;
    applyLayout (large ? mavn::panelLarge : mavn::panelSmall);
    layoutApplied = true;
    largeLayoutApplied = large;
}

void PrePostMavn::applyLayout (const mavn::PanelLayout& l)
{
    // Each of the 16 columns shares one x for its PRE, POST and CUT buttons, and its number label
    // sits numberDx to the side.
    for (int k = 0; k < 16; ++k)
    {
        const int x = l.columns[k];
        channelButtons[(size_t)k]->setBounds (x, l.rowPre, l.buttonSide, l.buttonSide);
        channelButtons[(size_t)(16 + k)]->setBounds (x, l.rowPost, l.buttonSide, l.buttonSide);
        channelButtons[(size_t)(32 + k)]->setBounds (x, l.rowCut, l.buttonSide, l.buttonSide);
        channelLabels[(size_t)k]->setBounds (x + l.numberDx, l.numberY, l.numberSide, l.numberSide);
    }
    const mavn::Box rows[] = { l.preFaderLabel, l.postFaderLabel, l.postCutLabel };
    for (int i = 0; i < 3; ++i)
    {
        channelLabels[(size_t)(16 + i)]->setBounds (rect (rows[i]));
        channelLabels[(size_t)(16 + i)]->setFont (juce::Font ("Arial", l.labelFont, juce::Font::plain));
    }
    const std::pair<VorlTextButton*, mavn::Box> buttons[] = { { allPreFaderButton.get (), l.allPreFader },
                                                              { allPostFaderButton.get (), l.allPostFader },
                                                              { allPreCutButton.get (), l.allPreCut },
                                                              { allPostCutButton.get (), l.allPostCut },
                                                              { closeButton.get (), l.close },
                                                              { setButton.get (), l.set } };
    for (const auto& [b, box] : buttons)
    {
        b->setBounds (rect (box));
        b->fontHeight = l.buttonFont;
    }
}

bool PrePostMavn::tryLoad ()
{
    if (owner == nullptr)
        return false;
    // liveModel is recorded even when the load then fails for lack of a reader.
    liveModel = owner->liveMavn ();
    auto* r = owner->pairReader ();
    // Only the unit's own report counts: a reader that has heard nothing yet
    // holds an empty buffer, and a model that was never decoded holds defaults.
    if (liveModel == nullptr || r == nullptr)
        return false;
    const auto state = r->takeState (); // the image and its count, under the reader's lock
    // A count of zero means the unit has not reported yet, so the timer tries again on its next
    // tick.
    if (state.count == 0)
        return false;
    CMavn unit;
    // Decodes into a local CMavn, so liveModel is not touched; a nonzero Pfl marks post-fader and
    // a nonzero DO marks post-cut.
    unit.fromXilinx (state.image);
    for (int k = 0; k < 16; ++k)
    {
        postFader[(size_t)k] = unit.channels[(size_t)k].Pfl != 0 ? 1 : 0;
        postCut[(size_t)k] = unit.channels[(size_t)k].DO != 0 ? 1 : 0;
    }
    // SET is enabled only after both arrays hold the unit's values.
    loaded = true;
    setButton->setEnabled (true);
    refreshFaces ();
    return true;
}

void PrePostMavn::timerCallback (int timerId)
{
    if (timerId != loadTimerId)
        return;
    // Loads once; until the unit has reported, it tries again on the next step.
    if (loaded || tryLoad ())
        stopTimer (loadTimerId);
}

void PrePostMavn::refreshFaces ()
{
    for (int k = 0; k < 16; ++k)
    {
        // directOutFace maps the two flags to the display states of all three buttons and decides
        // whether CUT is shown at all.
        const auto face = mavn::directOutFace (postFader[(size_t)k] != 0, postCut[(size_t)k] != 0);
        auto& pre = *channelButtons[(size_t)k];
        auto& post = *channelButtons[(size_t)(16 + k)];
        auto& cut = *channelButtons[(size_t)(32 + k)];
        pre.displayState = face.pre;
        post.displayState = face.post;
        cut.displayState = face.cut;
        cut.setVisible (face.cutShown);
        pre.repaint ();
        post.repaint ();
        cut.repaint ();
    }
}

void PrePostMavn::edited ()
{
    // Any edit marks the panel as unsent, even one that leaves a flag unchanged, such as PRE on a
    // channel that is already pre-fader.
    unsentChanges = true;
    refreshFaces ();
}

void PrePostMavn::sendSettings ()
{
    auto* r = owner != nullptr ? owner->pairReader () : nullptr;
    // When nothing was loaded or there is no reader, the user is warned and unsentChanges stays
    // set, so CLOSE still asks.
    if (!loaded || r == nullptr)
    {
        // Nothing reaches a unit without its reader: the changes stay unsent.
        if (owner != nullptr)
            owner->warning (notRespondingText);
        return;
    }
    // The masks are built from the 16 flags into the reader's writePacket buffer, which is then
    // handed back with the direct-output length.
    mavn::writeDirectOutputPacket (r->writePacket, mavn::directOutMasksOf (postFader.data (), postCut.data ()));
    r->setWritePacket (protocol::directOutputsLength, r->writePacket);
    unsentChanges = false;
}

void PrePostMavn::close ()
{
    // Cancel keeps the panel open with its edits. With no owner there is nobody to ask, so the
    // panel closes.
    if (unsentChanges && owner != nullptr
        && !owner->askOkCancel ("Orvane Info", juce::translate (closeQuestion), juce::String ()))
        return;
    // closeResult is set even when the panel sits in no DialogWindow.
    closeResult = 1;
    if (auto* dw = findParentComponentOfClass<juce::DialogWindow> ())
        dw->exitModalState (1);
}

void PrePostMavn::buttonClicked (juce::Button* b)
{
    if (b == setButton.get ())
        sendSettings ();
    else if (b == closeButton.get ())
        close ();
    else if (b == allPreFaderButton.get () || b == allPostFaderButton.get ())
    {
        postFader.fill (b == allPostFaderButton.get () ? 1 : 0);
        edited ();
    }
    else if (b == allPreCutButton.get () || b == allPostCutButton.get ())
    {
        postCut.fill (b == allPostCutButton.get () ? 1 : 0);
        edited ();
    }
    else
        for (int i = 0; i < (int)channelButtons.size (); ++i)
            if (b == channelButtons[(size_t)i].get ())
            {
                // The channel is the index modulo 16. PRE clears postFader, POST sets it, and CUT
                // toggles postCut; for example i = 37 toggles postCut[5].
                const auto k = (size_t)(i % 16);
                if (i < 16)
                    postFader[k] = 0;
                else if (i < 32)
                    postFader[k] = 1;
                else
                    postCut[k] = postCut[k] != 0 ? 0 : 1;
                edited ();
                break;
            }
}
