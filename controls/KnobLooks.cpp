#include "controls/KnobLooks.h"

#include "controls/KnobCompositor.h"
#include "controls/VorlKnob.h"
#include "resources/Pictures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace orvane::knobs
{
std::optional<float> AngleRule::angle (juce::uint8 value, float spanDegrees) const
{
    switch (kind)
    {
        case Kind::steps:
            return stepAngle (table, value);
        case Kind::attackTime:
            return attackAngle (value);
        case Kind::sweep:
            return sweepAngle (value, spanDegrees);
    }
    return std::nullopt;
}

namespace
{
constexpr float radiansPerDegree = 0.017453292f;

// The rotation about (px, py) from a cosine and sine worked out once per angle.
juce::AffineTransform rotationAbout (float c, float s, float px, float py)
{
    return { c, -s, px - c * px + s * py, s, c, py - s * px - c * py };
}
} // namespace

juce::AffineTransform rotatedLayerTransform (float width, float height, float degrees, float pivotShift)
{
    const float r = degrees * radiansPerDegree;
    return rotationAbout (std::cos (r), std::sin (r), width * 0.5f + pivotShift, height * 0.5f + pivotShift);
}

TurningPicture TurningPicture::of (const juce::Image& picture)
{
    TurningPicture t;
    if (!picture.isValid ())
        return t;
    t.width = (float)picture.getWidth ();
    t.height = (float)picture.getHeight ();

    int left = picture.getWidth (), right = -1, top = picture.getHeight (), bottom = -1;
    if (picture.getFormat () == juce::Image::RGB)
    {
        left = top = 0;
        right = picture.getWidth () - 1;
        bottom = picture.getHeight () - 1;
    }
    else
    {
        // One pass over the alpha bytes, once per look.
        const juce::Image::BitmapData data (picture, juce::Image::BitmapData::readOnly);
        const int alphaOffset = picture.getFormat () == juce::Image::ARGB ? (int)juce::PixelARGB::indexA : 0;
        for (int y = 0; y < data.height; ++y)
        {
            const juce::uint8* row = data.getLinePointer (y) + alphaOffset;
            int first = -1, last = -1;
            for (int x = 0; x < data.width; ++x)
                if (row[x * data.pixelStride] != 0)
                {
                    first = x;
                    break;
                }
            if (first < 0)
                continue;
            for (int x = data.width - 1; x >= first; --x)
                if (row[x * data.pixelStride] != 0)
                {
                    last = x;
                    break;
                }
            left = juce::jmin (left, first);
            right = juce::jmax (right, last);
            top = juce::jmin (top, y);
            bottom = y;
        }
    }
    if (right < 0)
        return t; // nothing to draw

    // A transparent margin keeps the resampled edge the same as the whole's.
    const auto bounds = juce::Rectangle<int>::leftTopRightBottom (left, top, right + 1, bottom + 1)
                            .expanded (2)
                            .getIntersection (picture.getBounds ());
    t.part = picture.getClippedImage (bounds);
    t.origin = bounds.getPosition ();
    return t;
}

juce::Image lookPicture (const char* name)
{
    if (name == nullptr)
        return {};
    return orvane::pictures::image (name);
}
} // namespace orvane::knobs

using namespace orvane::knobs;

/** Every look that holds pictures, and the splits of the turning pictures
    they use. Message thread. */
class LookRegistry : private juce::Timer
{
public:
    ~LookRegistry () override { stopTimer (); }

    /** The one registry, while any look lives. */
    static std::shared_ptr<LookRegistry> get ()
    {
        static std::weak_ptr<LookRegistry> one;
        auto r = one.lock ();
        if (r == nullptr)
        {
            r = std::make_shared<LookRegistry> ();
            one = r;
        }
        return r;
    }

    /** A look now holds pictures: it is looked at by the sweeps. */
    void holds (PictureKnobLook& look)
    {
        if (std::find (holding.begin (), holding.end (), &look) == holding.end ())
            holding.push_back (&look);
        if (!isTimerRunning ())
            startTimer (PictureKnobLook::sweepPeriodMs);
    }

    /** A look holds nothing any more (or is going). */
    void forget (PictureKnobLook& look)
    {
        holding.erase (std::remove (holding.begin (), holding.end (), &look), holding.end ());
    }

    int releaseUnused ()
    {
        int released = 0;
        for (auto* look : std::vector<PictureKnobLook*> (holding))
            if (!look->isInUse ())
            {
                look->releasePictures ();
                ++released;
            }
        if (released > 0)
        {
            pruneSplits ();
            // What no look holds any more need not wait for the cache's own
            // timeout, and the memory goes back to the system.
            juce::ImageCache::releaseUnusedImages ();
            orvane::pictures::giveBackFreedMemory ();
        }
        if (holding.empty ())
            stopTimer ();
        return released;
    }

    /** The split of a turning picture about its pivot, shared by every look
        that turns the same picture about the same pivot (the image cache
        hands them all one picture): the split is the costly part of a first
        paint. Null when the picture is not worth splitting. */
    std::shared_ptr<const compose::Split> splitOf (const juce::Image& picture, const TurningPicture& turning,
                                                   float pivotShift)
    {
        for (const auto& e : splits)
            if (e.picture.get () == picture.getPixelData () && e.pivotShift == pivotShift)
                return e.split;
        auto split = compose::splitTurning (turning.part,
                                            { turning.width * 0.5f + pivotShift - (float)turning.origin.x,
                                              turning.height * 0.5f + pivotShift - (float)turning.origin.y });
        splits.push_back ({ picture.getPixelData (), pivotShift,
                            split ? std::make_shared<const compose::Split> (std::move (*split)) : nullptr });
        return splits.back ().split;
    }

    std::size_t splitCount () const noexcept { return splits.size (); }

private:
    void timerCallback () override { releaseUnused (); }

    /** Drops the splits of pictures no look holds any more. */
    void pruneSplits ()
    {
        auto held = [this] (const juce::ImagePixelData* p)
        {
            for (auto* look : holding)
                for (const auto& layer : look->layers)
                    if (layer.picture.getPixelData () == p)
                        return true;
            return false;
        };
        splits.erase (std::remove_if (splits.begin (), splits.end (),
                                      [&] (const SplitEntry& e) { return !held (e.picture.get ()); }),
                      splits.end ());
    }

    struct SplitEntry
    {
        juce::ImagePixelData::Ptr picture; // held, so its address is not reused while listed
        float pivotShift;
        std::shared_ptr<const compose::Split> split; // null: not worth splitting
    };
    std::vector<SplitEntry> splits;
    std::vector<PictureKnobLook*> holding;
};

namespace
{
/** The fixed runs of a list of layers: each run of consecutive fixed layers
    without a highlighted form. */
template <typename Run> std::vector<Run> fixedRunsOf (const std::vector<Layer>& layers)
{
    std::vector<Run> runs;
    auto cacheable = [&layers] (size_t i) { return layers[i].turn == Turn::none && !layers[i].highlightable; };
    for (size_t i = 0; i < layers.size ();)
    {
        if (!cacheable (i))
        {
            ++i;
            continue;
        }
        Run run;
        run.first = i;
        while (i < layers.size () && cacheable (i))
            ++i;
        run.end = i;
        runs.push_back (run);
    }
    return runs;
}
} // namespace

PictureKnobLook::PictureKnobLook (AngleRule ruleToUse, std::vector<Layer> layersToDraw)
    : rule (ruleToUse)
    , layers (std::move (layersToDraw))
    , loaded (true)
    , registry (LookRegistry::get ())
{
    fixedRuns = fixedRunsOf<FixedRun> (layers);
    cutTurningPictures (); // given pictures are cut once, here
}

PictureKnobLook::PictureKnobLook (AngleRule ruleToUse, const std::vector<NamedLayer>& namedLayers)
    : rule (ruleToUse)
    , registry (LookRegistry::get ())
{
    for (const auto& n : namedLayers)
    {
        layers.push_back (n.layer);
        names.push_back ({ n.picture, n.highlighted });
    }
    fixedRuns = fixedRunsOf<FixedRun> (layers);
}

void PictureKnobLook::cutTurningPictures () const
{
    turning.clear ();
    turningHighlighted.clear ();
    for (const auto& layer : layers)
    {
        const bool turns = layer.turn != Turn::none;
        turning.push_back (turns ? TurningPicture::of (layer.picture) : TurningPicture {});
        turningHighlighted.push_back (turns && layer.highlightable ? TurningPicture::of (layer.highlightedPicture)
                                                                   : TurningPicture {});
    }
}

void PictureKnobLook::loadPictures () const
{
    if (loaded)
        return;
    for (size_t i = 0; i < layers.size (); ++i)
    {
        layers[i].picture = lookPicture (names[i].picture);
        if (layers[i].highlightable)
            layers[i].highlightedPicture = lookPicture (names[i].highlighted);
    }
    cutTurningPictures ();
    loaded = true;
}

const std::vector<Layer>& PictureKnobLook::getLayers () const
{
    loadPictures ();
    return layers;
}

bool PictureKnobLook::holdsPictures () const noexcept
{
    if ((loaded && !names.empty ()) || composer != nullptr)
        return true;
    for (const auto& run : fixedRuns)
        if (run.drawn)
            return true;
    return false;
}

void PictureKnobLook::releasePictures ()
{
    composer.reset ();
    composerTried = false;
    composerWidth = composerHeight = -1;
    for (auto& run : fixedRuns)
        run = { run.first, run.end, {}, false };
    cachedWidth = cachedHeight = -1;
    if (!names.empty ())
    {
        for (auto& layer : layers)
        {
            layer.picture = {};
            layer.highlightedPicture = {};
        }
        turning.clear ();
        turningHighlighted.clear ();
        loaded = false;
    }
    drawnOn.clear ();
    registry->forget (*this);
}

bool PictureKnobLook::isInUse () const
{
    for (const auto& knob : drawnOn)
        if (knob != nullptr && knob->isShowing () && &knob->getLookAndFeel () == this)
            return true;
    return false;
}

void PictureKnobLook::noteDrawnOn (juce::Slider& knob)
{
    for (const auto& k : drawnOn)
        if (k.getComponent () == &knob)
            return;
    drawnOn.erase (std::remove_if (drawnOn.begin (), drawnOn.end (), [] (const auto& k) { return k == nullptr; }),
                   drawnOn.end ());
    drawnOn.emplace_back (&knob);
}

int PictureKnobLook::releaseUnusedLooks () { return LookRegistry::get ()->releaseUnused (); }

const PictureKnobLook::FixedRun* PictureKnobLook::fixedRunStartingAt (size_t layer, int width, int height)
{
    if (width != cachedWidth || height != cachedHeight)
    {
        for (auto& run : fixedRuns)
        {
            run.picture = {};
            run.drawn = false;
        }
        cachedWidth = width;
        cachedHeight = height;
    }
    for (auto& run : fixedRuns)
    {
        if (run.first != layer)
            continue;
        if (!run.drawn && width > 0 && height > 0)
        {
            juce::Image whole (juce::Image::ARGB, width, height, true, juce::SoftwareImageType ());
            {
                juce::Graphics g (whole);
                for (size_t i = run.first; i < run.end; ++i)
                    if (layers[i].picture.isValid ())
                    {
                        const int side = layers[i].picture.getHeight ();
                        g.drawImage (layers[i].picture, 0, 0, width, height, 0, 0, side, side, false);
                    }
            }
            // Only the part that is not transparent is blitted on each repaint.
            run.picture = TurningPicture::of (whole);
            run.drawn = true;
        }
        return &run;
    }
    return nullptr;
}

struct PictureKnobLook::Composer
{
    size_t first = 0; // the lowest turning layer
    juce::Image top; // every fixed layer
    // The fixed layers under and over the lowest turning layer, as far as it
    // can reach at any angle, at cacheOrigin in the frame.
    juce::Image below, above;
    juce::Point<int> cacheOrigin;
    // The lowest turning layer's residual, when its symmetric rest is drawn
    // into the caches.
    std::shared_ptr<const compose::Split> split;
    compose::TileMask topTiles, drawn;
    juce::Image frame; // top, with the turning layers of the last repaint
    const juce::Component* composedFor = nullptr; // the knob the frame was last composed for
    compose::Written written; // where the last repaint changed the frame from top

    // What the frame shows: a repaint with the same angles and marker only
    // blits it again.
    struct Shown
    {
        bool composed = false;
        bool liveDrawn = false, storedDrawn = false, highlighted = false;
        float liveC = 0.0f, liveS = 0.0f, storedC = 0.0f, storedS = 0.0f;

        bool operator== (const Shown& o) const noexcept
        {
            return composed == o.composed && liveDrawn == o.liveDrawn && storedDrawn == o.storedDrawn
                && highlighted == o.highlighted && liveC == o.liveC && liveS == o.liveS && storedC == o.storedC
                && storedS == o.storedS;
        }
    } shown;
};

namespace
{
/** Below this side the framework's own drawing is as quick. */
constexpr int composedFromSide = 256;

/** Draws fixed layers stretched over the knob's rectangle. */
void drawFixedLayers (juce::Graphics& g, const std::vector<Layer>& layers, size_t from, size_t to, int width,
                      int height)
{
    for (size_t i = from; i < to; ++i)
        if (layers[i].turn == Turn::none && layers[i].picture.isValid ())
        {
            const int side = layers[i].picture.getHeight ();
            g.drawImage (layers[i].picture, 0, 0, width, height, 0, 0, side, side, false);
        }
}

/** How far from the pivot anything of a turning part lies. */
float reachOf (const TurningPicture& picture, float pivotShift)
{
    const juce::Image::BitmapData data (picture.part, juce::Image::BitmapData::readOnly);
    const float px = picture.width * 0.5f + pivotShift - (float)picture.origin.x - 0.5f;
    const float py = picture.height * 0.5f + pivotShift - (float)picture.origin.y - 0.5f;
    float farthest = 0.0f;
    for (int y = 0; y < data.height; ++y)
    {
        const juce::uint8* row = data.getLinePointer (y) + juce::PixelARGB::indexA;
        for (int x = 0; x < data.width; ++x)
            if (row[x * data.pixelStride] != 0)
                farthest = juce::jmax (farthest, juce::square ((float)x - px) + juce::square ((float)y - py));
    }
    return std::sqrt (farthest);
}
} // namespace

PictureKnobLook::Composer* PictureKnobLook::composerFor (int x, int y, int width, int height)
{
    if (width != composerWidth || height != composerHeight)
    {
        composer.reset ();
        composerTried = false;
        composerWidth = width;
        composerHeight = height;
    }
    if (composerTried)
        return composer.get ();
    composerTried = true;

    // The frame is the turning pictures' own square, and at most one run of
    // fixed layers lies over a turning layer (over the lowest one).
    if (x != 0 || y != 0 || width != height || width < composedFromSide)
        return nullptr;
    std::optional<size_t> first;
    int turningSeen = 0;
    for (size_t i = 0; i < layers.size (); ++i)
    {
        if (layers[i].turn == Turn::none)
        {
            if (layers[i].highlightable || turningSeen >= 2)
                return nullptr;
            continue;
        }
        ++turningSeen;
        if (!first)
            first = i;
        for (const auto* picture : { &turning[i], &turningHighlighted[i] })
            if (picture->part.isValid ()
                && (!compose::canTurn (picture->part) || picture->width != (float)width
                    || picture->height != (float)height))
                return nullptr;
    }
    if (!first)
        return nullptr;

    auto c = std::make_unique<Composer> ();
    c->first = *first;
    const auto& lowest = turning[*first];
    if (!layers[*first].highlightable && lowest.part.isValid ())
        c->split = registry->splitOf (layers[*first].picture, lowest, layers[*first].pivotShift);
    // The fixed layers under the lowest turning layer, with its symmetric
    // rest, drawn once (a legend is rescaled); top is them with the fixed
    // layers over the turning layer drawn on.
    c->top = juce::Image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType ());
    {
        juce::Graphics g (c->top);
        drawFixedLayers (g, layers, 0, *first, width, height);
        if (c->split)
            g.drawImageAt (c->split->symmetric, lowest.origin.x, lowest.origin.y);
    }

    float reach = 0.0f;
    for (const auto* picture : { &turning[*first], &turningHighlighted[*first] })
        if (picture->part.isValid ())
            reach = juce::jmax (reach, reachOf (*picture, layers[*first].pivotShift));
    const float px = (float)width * 0.5f + layers[*first].pivotShift;
    const float py = (float)height * 0.5f + layers[*first].pivotShift;
    const auto area = juce::Rectangle<float> (px - reach, py - reach, reach * 2.0f, reach * 2.0f)
                          .getSmallestIntegerContainer ()
                          .expanded (2)
                          .getIntersection ({ width, height });
    if (!area.isEmpty ())
    {
        c->cacheOrigin = area.getPosition ();
        c->below = c->top.getClippedImage (area).createCopy ();
        c->above
            = juce::Image (juce::Image::ARGB, area.getWidth (), area.getHeight (), true, juce::SoftwareImageType ());
        juce::Graphics over (c->above);
        over.setOrigin (-area.getPosition ());
        drawFixedLayers (over, layers, *first + 1, layers.size (), width, height);
    }
    {
        juce::Graphics g (c->top);
        drawFixedLayers (g, layers, *first + 1, layers.size (), width, height);
    }

    c->topTiles.reset (width, height);
    c->topTiles.markOpaqueTiles (c->top);
    c->frame = c->top.createCopy ();
    c->written.assign ((size_t)height, {});
    composer = std::move (c);
    return composer.get ();
}

PictureKnobLook::~PictureKnobLook () { registry->forget (*this); }

PictureKnobLook::Turning PictureKnobLook::turningFor (juce::uint8 value, float spanDegrees) const
{
    Turning t;
    if (const auto degrees = rule.angle (value, spanDegrees))
    {
        const float r = *degrees * radiansPerDegree;
        t.drawn = true;
        t.c = std::cos (r);
        t.s = std::sin (r);
    }
    return t;
}

bool PictureKnobLook::composeFrame (Composer& composer, const VorlKnobBase& knob, const juce::Component& slider)
{
    // Each angle, and its cosine and sine, once per frame; a value with no
    // angle (a rule without a table) leaves its layers out.
    const Turning live = turningFor (knob.liveValue, knob.spanDegrees);
    const Turning stored = turningFor (knob.storedValue, knob.spanDegrees);
    const bool highlighted = knob.highlighted;
    const Composer::Shown now { true, live.drawn, stored.drawn, highlighted, live.c, live.s, stored.c, stored.s };
    composer.composedFor = &slider;
    if (composer.shown == now)
        return false;
    composer.shown = now;

    // The turning layers turned into the frame, from top.
    auto* c = &composer;
    {
        const juce::Image::BitmapData from (c->top, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData to (c->frame, juce::Image::BitmapData::readWrite);
        for (size_t row = 0; row < c->written.size (); ++row)
        {
            auto& span = c->written[row];
            if (!span.isEmpty ())
                std::memcpy (to.getPixelPointer (span.getStart (), (int)row),
                             from.getPixelPointer (span.getStart (), (int)row),
                             (size_t)span.getLength () * sizeof (juce::uint32));
            span = {};
        }
    }
    c->drawn = c->topTiles;
    for (size_t i = 0; i < layers.size (); ++i)
    {
        const auto& layer = layers[i];
        if (layer.turn == Turn::none)
            continue;
        const Turning& turn = layer.turn == Turn::live ? live : stored;
        const TurningPicture& picture = layer.highlightable && highlighted ? turningHighlighted[i] : turning[i];
        if (!turn.drawn || !picture.part.isValid ())
            continue;
        const compose::Rotation r { turn.c, turn.s, picture.width * 0.5f + layer.pivotShift,
                                    picture.height * 0.5f + layer.pivotShift };
        if (i == c->first && c->split)
            compose::turnBetween (c->frame, c->split->residual, picture.origin, r, c->below, c->above, c->cacheOrigin,
                                  &c->split->footprint, &c->written);
        else if (i == c->first)
            compose::turnBetween (c->frame, picture.part, picture.origin, r, c->below, c->above, c->cacheOrigin,
                                  nullptr, &c->written);
        else
            compose::turnOver (c->frame, picture.part, picture.origin, r, &c->written);
    }
    c->drawn.markWritten (c->written);
    return true;
}

namespace
{
// The smallest rectangle holding every span written into a frame.
juce::Rectangle<int> boundsOf (const compose::Written& written)
{
    int left = std::numeric_limits<int>::max (), right = std::numeric_limits<int>::min ();
    int top = -1, bottom = -1;
    for (size_t row = 0; row < written.size (); ++row)
        if (!written[row].isEmpty ())
        {
            left = std::min (left, written[row].getStart ());
            right = std::max (right, written[row].getEnd ());
            if (top < 0)
                top = (int)row;
            bottom = (int)row + 1;
        }
    return top < 0 ? juce::Rectangle<int> () : juce::Rectangle<int> (left, top, right - left, bottom - top);
}
} // namespace

juce::Rectangle<int> PictureKnobLook::changedArea (juce::Slider& slider)
{
    const auto whole = slider.getLocalBounds ();
    const auto* knob = dynamic_cast<const VorlKnobBase*> (&slider);
    auto* c = composer.get ();
    // The frame held is what the screen shows of this knob only when the
    // knob's last paint composed it at the knob's present size.
    if (knob == nullptr || c == nullptr || c->composedFor != &slider || composerWidth != whole.getWidth ()
        || composerHeight != whole.getHeight ())
        return whole;
    const auto before = boundsOf (c->written);
    if (!composeFrame (*c, *knob, slider))
        return {};
    const auto after = boundsOf (c->written);
    if (before.isEmpty ())
        return after;
    return after.isEmpty () ? before : before.getUnion (after);
}

void repaintChanges (VorlKnobBase& knob)
{
    if (auto* look = dynamic_cast<PictureKnobLook*> (&knob.getLookAndFeel ()))
    {
        const auto area = look->changedArea (knob);
        if (!area.isEmpty ())
            knob.repaint (area);
        return;
    }
    knob.repaint ();
}

void PictureKnobLook::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float, float, float,
                                        juce::Slider& slider)
{
    const auto* knob = dynamic_cast<const VorlKnobBase*> (&slider);
    if (knob == nullptr)
        return;
    noteDrawnOn (slider);
    loadPictures ();
    registry->holds (*this);

    if (auto* c = composerFor (x, y, width, height))
    {
        // The frame is composed again only when what it shows changed.
        composeFrame (*c, *knob, slider);
        // Only the tiles that hold anything are blitted, a run of tiles at a
        // time (one clip rectangle each keeps the renderer on its fast path).
        for (const auto& tiles : c->drawn.rectangles ())
            g.drawImage (c->frame, tiles.getX (), tiles.getY (), tiles.getWidth (), tiles.getHeight (), tiles.getX (),
                         tiles.getY (), tiles.getWidth (), tiles.getHeight ());
        return;
    }

    const Turning live = turningFor (knob->liveValue, knob->spanDegrees);
    const Turning stored = turningFor (knob->storedValue, knob->spanDegrees);
    for (size_t i = 0; i < layers.size (); ++i)
    {
        if (const auto* run = fixedRunStartingAt (i, width, height))
        {
            if (run->picture.part.isValid ())
                g.drawImageAt (run->picture.part, x + run->picture.origin.x, y + run->picture.origin.y, false);
            i = run->end - 1;
            continue;
        }
        const auto& layer = layers[i];
        const bool useHighlighted = layer.highlightable && knob->highlighted;

        if (layer.turn == Turn::none)
        {
            const juce::Image& picture = useHighlighted ? layer.highlightedPicture : layer.picture;
            if (!picture.isValid ())
                continue;
            const int side = picture.getHeight ();
            g.drawImage (picture, x, y, width, height, 0, 0, side, side, false);
            continue;
        }

        const Turning& turn = layer.turn == Turn::live ? live : stored;
        const TurningPicture& picture = useHighlighted ? turningHighlighted[i] : turning[i];
        if (!turn.drawn || !picture.part.isValid ())
            continue;
        const float px = picture.width * 0.5f + layer.pivotShift;
        const float py = picture.height * 0.5f + layer.pivotShift;
        // The part sits at its origin within the whole picture, which turns
        // about its (shifted) centre.
        const auto placeInWhole = juce::AffineTransform::translation ((float)picture.origin.x, (float)picture.origin.y);
        g.drawImageTransformed (picture.part, placeInWhole.followedBy (rotationAbout (turn.c, turn.s, px, py)), false);
    }
}

namespace
{
NamedLayer turning (const char* name, Turn turn, float pivotShift = 0.0f)
{
    NamedLayer n;
    n.picture = name;
    n.layer.turn = turn;
    n.layer.pivotShift = pivotShift;
    return n;
}

NamedLayer fixed (const char* name) { return turning (name, Turn::none); }

NamedLayer marker (const char* target, const char* highlighted, LookSize size)
{
    NamedLayer n = turning (target, Turn::stored);
    // Only the panel looks show which pot the big knob is showing.
    if (isPanelSize (size))
    {
        n.layer.highlightable = true;
        n.highlighted = highlighted;
    }
    return n;
}

AngleRule ruleFor (DrovControl control)
{
    if (control == DrovControl::fastAttack)
        return { AngleRule::Kind::attackTime, {} };
    return { AngleRule::Kind::steps, infoOf (control).table };
}

std::vector<NamedLayer> steppedLayers (DrovControl control, LookSize size)
{
    const int i = indexOf (size);
    std::vector<NamedLayer> layers;
    if (!isPanelSize (size))
        layers.push_back (fixed (infoOf (control).legendPicture[i]));
    layers.push_back (fixed (names::steppedRing[i]));
    layers.push_back (turning (names::steppedShadow[i], Turn::live, shadowOffset[i]));
    layers.push_back (fixed (names::steppedBody[i]));
    layers.push_back (turning (names::steppedPointer[i], Turn::live));
    layers.push_back (marker (names::steppedTarget[i], names::steppedHighlighted[i], size));
    return layers;
}

std::vector<NamedLayer> potLayers (const char* legend, const char* knob, LookSize size)
{
    const int i = indexOf (size);
    std::vector<NamedLayer> layers;
    if (legend != nullptr)
        layers.push_back (fixed (legend));
    layers.push_back (turning (knob, Turn::live));
    layers.push_back (fixed (names::potOverlay[i]));
    layers.push_back (marker (names::potTarget[i], names::potHighlighted[i], size));
    return layers;
}
} // namespace

SteppedSwitchLook::SteppedSwitchLook (DrovControl control, LookSize size)
    : PictureKnobLook (ruleFor (control), steppedLayers (control, size))
{
}

DrovPotLook::DrovPotLook (DrovControl control, LookSize size)
    : PictureKnobLook (ruleFor (control),
                       potLayers (infoOf (control).legendPicture[indexOf (size)],
                                  infoOf (PotColour::grey).knobPicture[indexOf (size)], size))
{
}

RoundPotLook::RoundPotLook (PotColour colour, LookSize size)
    : PictureKnobLook ({ AngleRule::Kind::sweep, {} },
                       potLayers (nullptr, infoOf (colour).knobPicture[indexOf (size)], size))
{
}
