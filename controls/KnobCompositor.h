#pragma once

// Turning a knob picture straight into a frame image, for the big knob whose
// repaints must be cheap. The framework's transformed drawing resamples each
// pixel through a general path; these routines turn a premultiplied ARGB part
// with a bilinear filter on whole 32-bit pixels and blend it in the same pass.
//
// A part is drawn as the looks draw it: turned about a pivot in the whole
// picture's coordinates, its top-left corner at `origin` within the whole
// picture, the whole picture's top-left corner on the frame's origin.

#include <juce_graphics/juce_graphics.h>
#include <optional>
#include <vector>

namespace orvane::knobs::compose
{
/** A turn of the angle whose cosine is c and sine s (clockwise on screen)
    about the pivot (px, py). */
struct Rotation
{
    float c = 1.0f, s = 0.0f;
    float px = 0.0f, py = 0.0f;
};

/** A picture part the routines below can turn: premultiplied ARGB with at
    least one transparent pixel along each edge. */
bool canTurn (const juce::Image& part);

/** The rows of a frame of the given size that a turned part can touch. */
juce::Range<int> rowsTouched (juce::Point<int> partOrigin, juce::Rectangle<int> partSize, const Rotation& turn,
                              juce::Rectangle<int> frame);

/** The columns of row y that a turned part can touch (a superset: the
    resampling leaves what lies outside the part transparent). */
juce::Range<int> columnsTouched (juce::Point<int> partOrigin, juce::Rectangle<int> partSize, const Rotation& turn,
                                 int y, juce::Rectangle<int> frame);

/** Where within a part anything is drawn, when less than all of it: a ring
    about the pivot (distances in pixels) and a rectangle of the part for
    what lies off the ring. */
struct Footprint
{
    float inner = 0.0f, outer = 0.0f; // an empty ring when outer is not above inner
    juce::Rectangle<int> islands; // in the part's own coordinates
};

/** A turning part split into what looks the same at every angle, drawn once
    with the layers that do not turn, and the rest, turned on each repaint. */
struct Split
{
    juce::Image symmetric; // the part's size; transparent where the residual is drawn whole
    juce::Image residual; // the part's size
    Footprint footprint;
};

/** Splits a part turning about `pivot` (in the part's coordinates), or
    nothing when the residual would be most of the part or could not be laid
    over the symmetric rest without a seam. */
std::optional<Split> splitTurning (const juce::Image& part, juce::Point<float> pivot);

/** The columns written on each row of a frame. */
using Written = std::vector<juce::Range<int>>;

/** Draws the turned part over the frame; adds the columns it wrote to
    `written` (one range a row, when given). */
void turnOver (juce::Image& frame, const juce::Image& part, juce::Point<int> origin, const Rotation& turn,
               Written* written = nullptr);

/** Draws the turned part between two layers that do not turn: where it has
    anything to draw the frame becomes above over part over below, elsewhere
    it is left as it is (which must be above over below). `below` and `above`
    have the same size and lie at `cacheOrigin` in the frame; the part must not
    reach beyond them. */
void turnBetween (juce::Image& frame, const juce::Image& part, juce::Point<int> origin, const Rotation& turn,
                  const juce::Image& below, const juce::Image& above, juce::Point<int> cacheOrigin,
                  const Footprint* footprint = nullptr, Written* written = nullptr);

/** A tile grid over a frame marking where anything was drawn, so only those
    tiles are blitted. */
class TileMask
{
public:
    static constexpr int tile = 16;

    void reset (int width, int height);
    void markOpaqueTiles (const juce::Image& image); // every tile holding a pixel that is not transparent
    void markWritten (const Written& written);

    /** The marked tiles as rectangles, a run of tiles on one tile row each. */
    juce::RectangleList<int> rectangles () const;

private:
    int width = 0, height = 0, columns = 0, rows = 0;
    std::vector<juce::uint8> marked;
};
} // namespace orvane::knobs::compose
