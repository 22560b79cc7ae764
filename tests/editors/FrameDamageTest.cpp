// Where the accelerated display draws again between two frames, and how it
// spaces the frames it is asked for, as pure functions.

#include "editors/overlay/FrameDamage.h"

#include "editors/overlay/FaderBank.h"
#include "editors/overlay/FramePacer.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using overlay::PixelRect;
using overlay::Vertex;

// The viewport every damage rectangle is measured in; the same 1184 × 434 size the fader bank is
// rendered at for the pixel probes.
constexpr int width = 1184, height = 434;

/** A fader-bank frame as the renderer builds it: every cap and marker shown. */
overlay::FaderBankFrame bank ()
{
    // Stored levels climb by 10 from 20 while unit levels fall by 10 from 200, so on most strips
    // the cap and the marker sit at different heights; at k = 9 both are 110.
    overlay::FaderBankFrame f;
    for (int k = 0; k < overlay::bankFaders; ++k)
    {
        f.storedLevel[(size_t)k] = 20 + 10 * k;
        f.unitLevel[(size_t)k] = 200 - 10 * k;
        f.capShown[(size_t)k] = f.markerShown[(size_t)k] = true;
    }
    return f;
}

std::vector<Vertex> verticesOf (const overlay::FaderBankFrame& f)
{
    // Only the vertices are returned, since damageBetween compares vertex lists; the index list is
    // filled but not used.
    std::vector<Vertex> vertices;
    std::vector<overlay::Indexes> indices;
    overlay::buildFaderBank (f, vertices, indices);
    return vertices;
}

/** The pixel rectangle of one quad on its own. */
PixelRect pixelsOf (const overlay::BufferEntriesNoneRotating& q)
{
    // The quad is committed alone into empty buffers, so it starts at vertex 0, the offset
    // quadPixels reads it from.
    std::vector<Vertex> v;
    std::vector<overlay::Indexes> i;
    overlay::commitQuad (q, v, i);
    return overlay::quadPixels (v, 0, width, height);
}

bool contains (const PixelRect& outer, const PixelRect& inner)
{
    // Edges are half-open: a rectangle whose right or bottom edge equals the outer one's still
    // counts as inside, which lets a full-viewport rectangle contain one touching the edge.
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width
        && inner.y + inner.height <= outer.y + outer.height;
}

bool anyContains (const std::vector<PixelRect>& rects, const PixelRect& inner)
{
    for (const auto& r : rects)
        if (contains (r, inner))
            return true;
    return false;
}

bool anyOverlaps (const std::vector<PixelRect>& rects, const PixelRect& other)
{
    // Strict comparisons: rectangles that only share an edge have no pixel in common and are not
    // counted as overlapping.
    for (const auto& r : rects)
        if (r.x < other.x + other.width && other.x < r.x + r.width && r.y < other.y + other.height
            && other.y < r.y + r.height)
            return true;
    return false;
}

TEST (FrameDamage, TheSameFrameAgainNeedsNothingDrawn)
{
    // Identical vertex lists must give an empty list, meaning nothing is redrawn.
    const auto v = verticesOf (bank ());
    EXPECT_TRUE (overlay::damageBetween (v, v, width, height).empty ());
}

TEST (FrameDamage, AMovedCapRedrawsWhereItWasAndWhereItIsOnly)
{
    auto before = bank (), after = bank ();
    // Only fader 2's cap moves, by 30 levels; its old and new rectangles must each lie wholly
    // inside some damage rectangle.
    after.unitLevel[2] += 30;
    const auto damage = overlay::damageBetween (verticesOf (before), verticesOf (after), width, height);
    ASSERT_FALSE (damage.empty ());
    EXPECT_TRUE (anyContains (damage, pixelsOf (overlay::capQuad (2, before.unitLevel[2], true))));
    EXPECT_TRUE (anyContains (damage, pixelsOf (overlay::capQuad (2, after.unitLevel[2], true))));
    // The neighbours' caps two strips away and the master lamp stay as drawn.
    EXPECT_FALSE (anyOverlaps (damage, pixelsOf (overlay::capQuad (0, before.unitLevel[0], true))));
    EXPECT_FALSE (anyOverlaps (damage, pixelsOf (overlay::capQuad (4, before.unitLevel[4], true))));
    EXPECT_FALSE (anyOverlaps (damage, pixelsOf (overlay::lampQuad (16, 0))));
}

TEST (FrameDamage, AQuadThatComesOrGoesIsRedrawnAndTheRestIsNot)
{
    auto with = bank (), without = bank ();
    without.markerShown[9] = false;
    // In both directions the damage must be exactly this one rectangle: no padding beyond what
    // quadPixels gives and no merging with the cap shown on the same strip.
    const auto marker = pixelsOf (overlay::markerQuad (9, with.storedLevel[9], true));
    for (bool appearing : { true, false })
    {
        SCOPED_TRACE (appearing ? "appearing" : "going");
        const auto damage = appearing ? overlay::damageBetween (verticesOf (without), verticesOf (with), width, height)
                                      : overlay::damageBetween (verticesOf (with), verticesOf (without), width, height);
        ASSERT_EQ (damage.size (), 1u);
        EXPECT_EQ (damage.front (), marker);
    }
}

TEST (FrameDamage, TwoOverlappingQuadsThatSwapOrderAreRedrawnWhereTheyLie)
{
    // Same quads, other order: where they overlap the top one changes.
    const overlay::BufferEntriesNoneRotating a { -0.5f, 0.1f, 0.5f, -0.1f, 0, 1, 1, 0 };
    const overlay::BufferEntriesNoneRotating b { -0.1f, 0.5f, 0.3f, -0.3f, 0, 0.5f, 0.5f, 0 };
    std::vector<Vertex> first, second;
    std::vector<overlay::Indexes> ignored;
    for (const auto& q : { a, b })
        overlay::commitQuad (q, first, ignored);
    for (const auto& q : { b, a })
        overlay::commitQuad (q, second, ignored);
    const auto damage = overlay::damageBetween (first, second, width, height);
    const auto pa = pixelsOf (a), pb = pixelsOf (b);
    // The overlap is the intersection of the two pixel rectangles; the assertion guards that the
    // quads really overlap before the damage is checked against it.
    const int x0 = std::max (pa.x, pb.x), y0 = std::max (pa.y, pb.y);
    const int x1 = std::min (pa.x + pa.width, pb.x + pb.width), y1 = std::min (pa.y + pa.height, pb.y + pb.height);
    ASSERT_TRUE (x1 > x0 && y1 > y0);
    EXPECT_TRUE (anyContains (damage, { x0, y0, x1 - x0, y1 - y0 }));
}

TEST (FrameDamage, ChangesOverHalfTheViewportRedrawItWhole)
{
    // A turning knob: its turning layers fill the overlay.
    overlay::KnobFrame knob;
    std::vector<Vertex> k0, k1;
    std::vector<overlay::Indexes> ignored;
    overlay::buildBigKnob (knob, k0, ignored);
    knob.liveValue += 5;
    overlay::buildBigKnob (knob, k1, ignored);
    EXPECT_EQ (overlay::damageBetween (k0, k1, 400, 400), (std::vector<PixelRect> { { 0, 0, 400, 400 } }));
}

TEST (FrameDamage, RectanglesStayInsideTheViewportAndApart)
{
    auto before = bank (), after = bank ();
    for (int k = 0; k < overlay::bankFaders; ++k)
    {
        // Every cap travels from the bottom to the top: two bands, each
        // below half the overlay.
        before.unitLevel[(size_t)k] = 0;
        after.unitLevel[(size_t)k] = 214;
    }
    // A lamp face change adds a third change to the two bands of caps.
    after.lampFace[16] = 2;
    const auto damage = overlay::damageBetween (verticesOf (before), verticesOf (after), width, height);
    // At least two rectangles shows the bands were not merged into one full-viewport redraw; each
    // is then checked to lie inside the viewport and not to overlap any later one.
    ASSERT_GE (damage.size (), 2u);
    for (std::size_t i = 0; i < damage.size (); ++i)
    {
        EXPECT_TRUE (contains ({ 0, 0, width, height }, damage[i]));
        for (std::size_t j = i + 1; j < damage.size (); ++j)
            EXPECT_FALSE (anyOverlaps ({ damage[i] }, damage[j])) << i << " and " << j;
    }
}

TEST (FrameDamage, AQuadReachingPastTheEdgeIsClippedAndHasAPixelToSpare)
{
    const overlay::BufferEntriesNoneRotating q { 0.9f, 1.5f, -0.5f, -1.2f, 0, 1, 1, 0 };
    const auto r = pixelsOf (q);
    // The left edge 0.9 maps to (0.9 + 1) / 2 · 1184 = 1124.8, truncated to 1124 and widened by
    // one to 1123; the right side is clipped to 1184 and the top to 0.
    EXPECT_EQ (r.x, (int)(1.9f * 0.5f * width) - 1);
    EXPECT_EQ (r.x + r.width, width);
    EXPECT_EQ (r.y, 0);
    // The lower edge at a quarter of the height, 108.5 px, rounds up to 109 and gains a spare
    // pixel to 110.
    EXPECT_EQ (r.y + r.height, (int)std::ceil (0.5f * 0.5f * height) + 1);
}

// A request step checks the pacer's decision against drawNow and laterMs; a timerRuns step stands
// for the held frame's timer firing, and its drawNow and laterMs are not read.
struct PaceStep
{
    int atMs;
    enum Kind
    {
        request,
        timerRuns
    } kind;
    bool drawNow;
    int laterMs;
};

struct PaceCase
{
    const char* name;
    std::vector<PaceStep> steps;
};

class Pacing : public ::testing::TestWithParam<PaceCase>
{
};

TEST_P (Pacing, DrawsAtOnceOrHoldsOneFrameUntilThePeriodIsUp)
{
    // A 40 ms period: a request draws at once only when at least 40 ms have passed since the last
    // frame drawn, held ones included.
    overlay::FramePacer pacer (40);
    for (const auto& s : GetParam ().steps)
    {
        SCOPED_TRACE ("at " + std::to_string (s.atMs) + " ms");
        if (s.kind == PaceStep::timerRuns)
        {
            // The timer can only fire while a frame is held, so a timer step first requires the
            // pacer to be holding.
            ASSERT_TRUE (pacer.isHolding ());
            pacer.held (s.atMs);
            continue;
        }
        const auto d = pacer.request (s.atMs);
        EXPECT_EQ (d.drawNow, s.drawNow);
        EXPECT_EQ (d.laterMs, s.laterMs);
    }
}

// Traces: at 20 ms, 20 ms after the frame at 0, the frame is held with a timer due 20 ms later, at
// 40; the held draw at 40 restarts the period, so 60 is held again. At 5 ms the timer is due in 35
// ms, and further requests before it fires report 0, no new timer. At 90, 50 ms after the held
// draw, the frame draws at once. A request at exactly 40 ms draws at once, and one whose time is
// earlier than the last frame's also draws at once. Each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P (Frames, Pacing,
                          ::testing::Values (PaceCase { "firstFrameAtOnce", { { 0, PaceStep::request, true, 0 } } },
                                             PaceCase { "framesAPeriodApartAtOnce",
                                                        { { 0, PaceStep::request, true, 0 },
                                                          { 40, PaceStep::request, true, 0 },
                                                          { 95, PaceStep::request, true, 0 } } },
                                             // A tick every 20 ms: every other one is held to the end of the period.
                                             PaceCase { "tickEvery20msHeldToThePeriod",
                                                        { { 0, PaceStep::request, true, 0 },
                                                          { 20, PaceStep::request, false, 20 },
                                                          { 40, PaceStep::timerRuns, false, 0 },
                                                          { 60, PaceStep::request, false, 20 },
                                                          { 80, PaceStep::timerRuns, false, 0 } } },
                                             // While one frame is held, more requests set no second timer: the
                                             // held frame draws the fields as they are when it runs.
                                             PaceCase { "requestsWhileHoldingJoinTheHeldFrame",
                                                        { { 0, PaceStep::request, true, 0 },
                                                          { 5, PaceStep::request, false, 35 },
                                                          { 10, PaceStep::request, false, 0 },
                                                          { 39, PaceStep::request, false, 0 },
                                                          { 40, PaceStep::timerRuns, false, 0 },
                                                          { 90, PaceStep::request, true, 0 } } },
                                             PaceCase { "aClockThatWentBackDrawsAtOnce",
                                                        { { 100, PaceStep::request, true, 0 },
                                                          { 50, PaceStep::request, true, 0 } } }),
                          [] (const auto& info) { return std::string (info.param.name); });
} // namespace
