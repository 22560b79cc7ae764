/*
 * Shows a Tosk unit's routing as draggable blocks joined by connectors, and keeps it in step with
 * the unit. A 500 ms timer calls readFromUnit, which either writes a routing the user changed or
 * re-reads the unit's register image and lays the blocks out again through OrganiseProcs. Dragging
 * moves a block freely; releasing asks router::drop for the new routing, lays it out again and
 * sets routingChanged so the next step writes it. The routing last exchanged is kept in a static
 * that outlives the panel, and the geometry pointer selects the small or large layout from the
 * owner's width.
 */
#include "editors/OrderTosk.h"

#include "controls/VorlButton.h"
#include "controls/buttonLookAndFeel.h"
#include "editors/layout/RouterIcons.h"
#include "link/PacketReader.h"
#include "link/Protocol.h"
#include "resources/Pictures.h"
#include "units/CTosk.h"

namespace
{
// Texts are in row order and pair by index with rowLabels and with the geometry's labels and
// labelFonts.
inline constexpr const char* labelTexts[4]
    = { "Channel Path", "Side Chain", "Bypassed", "Drag blocks to re-order, switch path or bypass" };

constexpr juce::uint32 connectorColour = 0xff0f00f0;
} // namespace

OrderTosk::OrderTosk (EditorHost* o, std::function<int ()> width, int countAtOpen)
    : owner (o)
    , ownerWidth (std::move (width))
    , reportCountAtOpen (countAtOpen)
{
    // These look-and-feel objects are owned here and must outlive every child that uses them; the
    // destructor detaches each child before resetting them.
    textLook = std::make_unique<VorlTextButtonLNF> ();
    blockLook = std::make_unique<VorlButtonToolBar2> ();

    for (int k = 0; k < router::blockCount; ++k)
    {
        auto b = std::make_unique<VorlButtonWithImage2> (router::blockNames[k],
                                                         orvane::pictures::image (routericons::ofBlock[k]));
        b->setButtonText (router::blockNames[k]);
        b->buttonMode = 0;
        b->fontHeight = 12.0f;
        b->arrowMode = false;
        b->arrowFilled = true;
        b->noTint = false;
        b->setLookAndFeel (blockLook.get ());
        b->addListener (this);
        // Registered for nested children too, so a press anywhere inside a block reaches this
        // component's mouse handlers with that part as eventComponent; blockIndexOf maps it back
        // to the block.
        b->addMouseListener (this, true);
        b->setBroughtToFrontOnMouseClick (true);
        // Hidden, with placeholder bounds, until OrganiseProcs shows and places it.
        addChildComponent (*b);
        b->setBounds (100 + 100 * k, 0, 50, 50);
        blocks[(size_t)k] = std::move (b);
    }
    for (auto& c : connectors)
    {
        c = std::make_unique<VorlButtonWithImage2> (" ", orvane::pictures::image (routericons::amplifier));
        c->fontHeight = 20.0f;
        c->boxColour = juce::Colour (connectorColour);
        c->arrowMode = true;
        c->arrowFilled = true;
        c->arrowVertical = false;
        c->setLookAndFeel (blockLook.get ());
        // Connectors take no clicks, so a press on an arrow lying over a block goes to the block
        // underneath.
        c->setInterceptsMouseClicks (false, false);
        addChildComponent (*c);
        c->setBounds (100, 100, 300, 20);
    }
    for (int i = 0; i < 4; ++i)
    {
        // The untranslated text also serves as the label's component name.
        auto l = std::make_unique<juce::Label> (labelTexts[i], juce::translate (labelTexts[i]));
        l->setEditable (false);
        l->setJustificationType (juce::Justification::centred);
        l->setColour (juce::Label::textColourId, juce::Colours::black);
        l->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
        l->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*l);
        rowLabels[(size_t)i] = std::move (l);
    }
    unsentChanges = false;

    closeButton = std::make_unique<VorlTextButton> ("CLOSE");
    closeButton->setButtonText ("CLOSE");
    closeButton->fontHeight = 12.0f;
    closeButton->setLookAndFeel (textLook.get ());
    closeButton->addListener (this);
    addAndMakeVisible (*closeButton);

    // The layout is chosen here from the owner's width; paint switches it later if the width
    // crosses the paint-time threshold. With no width callback the small layout is used.
    const bool large = ownerWidth != nullptr && ownerWidth () > router::largeAboveWidthAtOpen;
    if (large)
        setLarge ();
    else
        setSmall ();
    // The panel's size is set only here, from the geometry chosen at open.
    setSize (geometry->width, geometry->height);

    // The first step runs at once, so the panel shows a routing before the first 500 ms tick.
    readFromUnit ();
    startTimer (stepTimerId, stepMs);
}

OrderTosk::~OrderTosk ()
{
    // The timer stops first, so no step runs while the children are torn down.
    stopTimer (stepTimerId);
    // A change dropped just before the panel closed still reaches the unit.
    if (routingChanged)
        readFromUnit ();
    // Each child drops its look-and-feel before blockLook and textLook are destroyed below; JUCE
    // expects a look-and-feel to outlive the components that use it.
    for (auto& b : blocks)
        b->setLookAndFeel (nullptr);
    for (auto& c : connectors)
        c->setLookAndFeel (nullptr);
    closeButton->setLookAndFeel (nullptr);
    for (auto& b : blocks)
        b.reset ();
    for (auto& c : connectors)
        c.reset ();
    closeButton.reset ();
    for (int i = 3; i >= 0; --i)
        rowLabels[(size_t)i].reset ();
    blockLook.reset ();
    textLook.reset ();
    owner = nullptr;
}

PacketReader* OrderTosk::reader () const
{
    // Null without an owner; readFromUnit then treats the unit as not heard.
    return owner != nullptr ? owner->editorReader (hid::Slot::defaultSlot) : nullptr;
}

CTosk* OrderTosk::liveModel () const
{
    // Null when there is no owner or the live model is not a CTosk; readFromUnit then does
    // nothing.
    return owner != nullptr ? dynamic_cast<CTosk*> (owner->currentLiveModel ()) : nullptr;
}

namespace
{
// The routing last written to or read from a unit; it outlives the panel,
// so re-opening the panel on an unchanged unit finds nothing new.
router::UnitRouting& remembered ()
{
    static router::UnitRouting r;
    return r;
}
} // namespace

void OrderTosk::writeRouting (PacketReader& r, CTosk& model, const RegisterImage& image)
{
    // The unit's last reported image is decoded into the model first, so the write carries the
    // unit's own switch settings and changes only the routing.
    model.fromXilinx (image);
    const auto unit = router::unitRoutingFor (routing);
    router::applyTo (unit, model);
    // Recorded before sending, so the next read of this same routing counts as unchanged.
    remembered () = unit;

    // The stream is paused around the write. The wait is bounded: at most 11 polls of 25 ms for
    // the queue to drain plus two 25 ms settles, 325 ms in all.
    protocol::queueStreamStop (r);
    for (int i = 0; i < queuePolls && r.getQueueLength () > 0; ++i)
        owner->pauseMs (queuePollMs);
    owner->pauseMs (settlePauseMs);

    model.setXilinx (r.writePacket);
    // The packet length is the settings length from the Tosk unit row.
    r.setWritePacket (units::rowFor (units::UnitType::tosk)->settingsLength, r.writePacket);
    owner->pauseMs (settlePauseMs);

    protocol::queueStreamStart (r);
}

void OrderTosk::readFromUnit ()
{
    auto* r = reader ();
    auto* model = liveModel ();
    if (model == nullptr)
        return;

    // Nothing is decided on a buffer the unit has not filled: a write would
    // send switches (48 V, pad, phase) the unit never reported. One locked
    // copy of the state and its count serves the whole step.
    const auto state = r != nullptr ? r->takeState () : StateSnapshot {};
    // Heard means the reader has counted a report since the panel opened: with reportCountAtOpen
    // 7, a count of 7 leaves the unit unheard and 8 makes it heard.
    const bool heard = r != nullptr && state.count != reportCountAtOpen;
    if (routingChanged)
    {
        if (!heard)
            return; // the change waits for the unit
        // Cleared before writing, so a change is written once; a later release sets it again.
        routingChanged = false;
        if (!firstLoad)
        {
            writeRouting (*r, *model, state.image);
            return;
        }
        // The change was made on a routing the unit never reported: it
        // would switch blocks the user did not touch. The unit's own
        // routing is shown instead.
    }

    if (!heard)
    {
        if (firstLoad)
        {
            // Show what is known of the unit until it reports.
            routing = router::routingOf (router::unitRoutingOf (*model));
            OrganiseProcs ();
        }
        return;
    }

    model->fromXilinx (state.image);
    const auto unit = router::unitRoutingOf (*model);
    // After the first load, a routing equal to the remembered one leaves the layout untouched, so
    // blocks are not re-placed while nothing has changed.
    if (unit == remembered () && !firstLoad)
        return;
    // The first heard report always lays out, even when it matches a routing remembered from an
    // earlier panel.
    firstLoad = false;
    routing = router::routingOf (unit);
    remembered () = unit;
    OrganiseProcs ();
}

void OrderTosk::OrganiseProcs ()
{
    // The layout can return an adjusted routing; it replaces the current one, so later drops start
    // from what is shown.
    const auto layout = router::organise (routing, *geometry);
    routing = layout.routing;
    for (int k = 0; k < router::blockCount; ++k)
    {
        auto& b = *blocks[(size_t)k];
        const auto& p = layout.blocks[(size_t)k];
        if (!p.shown)
        {
            b.setVisible (false);
            continue;
        }
        b.setBounds (p.bounds);
        b.boxColour = juce::Colour (p.colour);
        b.noTint = p.noTint;
        b.setVisible (true);
        b.repaint ();
    }
    for (int i = 0; i < router::connectorCount; ++i)
    {
        auto& c = *connectors[(size_t)i];
        const auto& p = layout.connectors[(size_t)i];
        if (!p.shown)
        {
            if (c.isVisible ())
                c.setVisible (false);
            continue;
        }
        c.setBounds (p.bounds);
        c.arrowVertical = p.vertical;
        c.arrowFilled = p.filled;
        c.setVisible (true);
        c.repaint ();
    }
}

void OrderTosk::applyGeometry (const router::Geometry& g)
{
    // Compared by address, since the geometry is one of the two shared objects returned by router.
    const bool changed = geometry != &g;
    geometry = &g;
    closeButton->setBounds (g.close);
    closeButton->fontHeight = g.closeFont;
    for (int i = 0; i < 4; ++i)
    {
        rowLabels[(size_t)i]->setBounds (g.labels[i]);
        rowLabels[(size_t)i]->setFont (juce::Font ("Arial", g.labelFonts[i], juce::Font::plain));
    }
    for (auto& b : blocks)
        b->fontHeight = 12.0f;
    // While firstLoad is set, readFromUnit does the layout; after that, a switch of size re-places
    // the blocks at once.
    if (changed && !firstLoad)
        OrganiseProcs ();
}

void OrderTosk::setSmall () { applyGeometry (router::smallGeometry ()); }

void OrderTosk::setLarge () { applyGeometry (router::largeGeometry ()); }

void OrderTosk::paint (juce::Graphics& g)
{
    // Checked on every paint against a threshold separate from the one used at open; crossing it
    // switches the geometry, which lays the blocks out again.
    const bool large = ownerWidth != nullptr && ownerWidth () > router::largeAboveWidthAtPaint;
    if (large != (geometry == &router::largeGeometry ()))
    {
        if (large)
            setLarge ();
        else
            setSmall ();
    }

    g.fillAll (juce::Colour (0xfff3f3f3));
    // Each row band is drawn as a filled box with a one-pixel outline.
    for (const auto& band : geometry->bands)
    {
        g.setColour (juce::Colours::white);
        g.fillRect (band);
        g.setColour (juce::Colour (0xff525252));
        g.drawRect (band, 1);
    }
}

void OrderTosk::timerCallback (int timerId)
{
    if (timerId == stepTimerId)
        readFromUnit ();
}

void OrderTosk::buttonClicked (juce::Button* button)
{
    // The blocks share this listener as well; only the close button acts.
    if (button != closeButton.get ())
        return;
    // Closes only when the panel sits in a DialogWindow, giving 1 as the modal result.
    if (auto* window = findParentComponentOfClass<juce::DialogWindow> ())
        window->exitModalState (1);
}

int OrderTosk::blockIndexOf (const juce::Component* c) const
{
    // Matches a block or anything nested inside it; null or any other component gives -1.
    for (int k = 0; k < router::blockCount; ++k)
        if (c != nullptr && (blocks[(size_t)k].get () == c || blocks[(size_t)k]->isParentOf (c)))
            return k;
    return -1;
}

void OrderTosk::mouseDown (const juce::MouseEvent& e)
{
    const int k = blockIndexOf (e.eventComponent);
    if (k < 0)
        return;
    // Where the block stood at the press; each drag position is measured from here rather than
    // from the previous drag event.
    dragStartX = blocks[(size_t)k]->getX ();
    dragStartY = blocks[(size_t)k]->getY ();
}

void OrderTosk::mouseDrag (const juce::MouseEvent& e)
{
    const int k = blockIndexOf (e.eventComponent);
    if (k < 0)
        return;
    const auto offset = e.getOffsetFromDragStart ();
    // The offset from the press is added to the block's start: a drag of (30, -10) on a block that
    // began at (200, 40) puts it at (230, 30).
    moveBlock (k, { dragStartX + offset.x, dragStartY + offset.y });
}

void OrderTosk::mouseUp (const juce::MouseEvent& e)
{
    // A release on the background (this) goes on as block -1, which only lays out again; releases
    // on any other component are ignored.
    if (e.eventComponent != this && blockIndexOf (e.eventComponent) < 0)
        return;
    releaseBlock (blockIndexOf (e.eventComponent));
}

void OrderTosk::moveBlock (int k, juce::Point<int> topLeft)
{
    // Blocks not marked draggable stay put, though their release still lays out and marks a
    // change.
    if (k < 0 || k >= router::blockCount || !router::blockDraggable[k])
        return;
    blocks[(size_t)k]->setTopLeftPosition (topLeft);
}

void OrderTosk::releaseBlock (int k)
{
    if (k >= 0 && k < router::blockCount && router::blockDraggable[k])
    {
        const auto& b = *blocks[(size_t)k];
        router::PathXs xs;
        // Blocks on the path give their current x so drop can order them along it; a block off the
        // path gives 0.
        xs.eq = routing.eqRow == router::rowPath ? blocks[router::blockEq]->getX () : 0;
        xs.dyn = routing.dynRow == router::rowPath ? blocks[router::blockDyn]->getX () : 0;
        xs.ins = routing.insRow == router::rowPath ? blocks[router::blockIns]->getX () : 0;
        // The new row is taken from where the block's top edge ended up.
        routing = router::drop (routing, k, geometry->rowAt (b.getY ()), b.getX (), xs);
    }
    // The layout runs even for -1 or a fixed block, so every block goes back to a laid-out place.
    OrganiseProcs ();
    // Set on every release, so the next step writes the routing even when the drop changed
    // nothing.
    routingChanged = true;
}
