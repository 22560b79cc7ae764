// The fader bank drawn for real, by the virtual X server's software OpenGL:
// caps, target markers and lamps probed where the V2 Fader law puts them.

#include "EditorTestSupport.h"
#include "OverlayTestSupport.h"
#include "editors/overlay/FaderBank.h"
#include "editors/overlay/OpenGLComponent.h"
#include "platform/Platform.h"

#include <array>
#include <string>
#include <vector>

namespace
{

class FaderBankFrame : public ::testing::Test
{
protected:
    void SetUp () override
    {
        orvane::platform::ensureWindowManagerAtoms ();
        overlay = std::make_unique<OpenGLComponent> ();
        if (!overlaytest::showOnDesktop (*overlay, { 0, 0, width, height }))
            GTEST_SKIP () << "no OpenGL context on this display";
        overlay->overlayMode = 3;
        overlay->renderEnabled = true;
    }

    void TearDown () override { overlay.reset (); }

    /** The pixel of a point in normalised device coordinates. */
    juce::Colour at (const juce::Image& frame, float x, float y) const
    {
        const int px = juce::jlimit (0, frame.getWidth () - 1, (int)((x + 1.0f) * 0.5f * (float)frame.getWidth ()));
        const int py = juce::jlimit (0, frame.getHeight () - 1, (int)((1.0f - y) * 0.5f * (float)frame.getHeight ()));
        return frame.getPixelAt (px, py);
    }

    static bool isMagenta (juce::Colour c) { return c.getRed () > 180 && c.getGreen () < 90 && c.getBlue () > 160; }
    static bool isDark (juce::Colour c) { return c.getRed () < 90 && c.getGreen () < 90 && c.getBlue () < 90; }
    static bool isLight (juce::Colour c) { return c.getRed () > 150 && c.getGreen () > 150 && c.getBlue () > 150; }
    static bool isRed (juce::Colour c) { return c.getRed () > 170 && c.getGreen () < 110 && c.getBlue () < 110; }

    /** Middle of fader k's marker, and a point on its cap's body left of the slot. */
    static juce::Point<float> markerMiddle (int k, int level, bool law)
    {
        const auto q = overlay::markerQuad (k, level, law);
        return { (q.left + q.right) * 0.5f, (q.top + q.bottom) * 0.5f };
    }
    static juce::Point<float> capBody (int k, int level, bool law)
    {
        const auto q = overlay::capQuad (k, level, law);
        return { (q.left + q.right) * 0.5f - 0.02f, q.top - 0.1f };
    }

    static constexpr int width = 1184, height = 434;
    std::unique_ptr<OpenGLComponent> overlay;
};

TEST_F (FaderBankFrame, CapsAndMarkersStandWhereTheLawPutsThemAndOnlyWhenShown)
{
    for (bool law : { true, false })
    {
        SCOPED_TRACE (law ? "V2 law" : "linear");
        overlay->faderScaleLaw = law;
        for (int k = 0; k < 18; ++k)
        {
            overlay->faderCapShown[(size_t)k] = false;
            overlay->faderMarkerShown[(size_t)k] = false;
        }
        overlay->faderMarkerShown[2] = true;
        overlay->faderStoredLevel[2] = 98;
        overlay->faderCapShown[5] = true;
        overlay->faderUnitLevel[5] = 10;
        overlay->faderCapShown[16] = true;
        overlay->faderUnitLevel[16] = 120;
        overlay->faderMarkerShown[17] = true;
        overlay->faderStoredLevel[17] = 214;
        const auto frame = overlay->readFrame ();
        ASSERT_TRUE (frame.isValid ());

        const auto m2 = markerMiddle (2, 98, law);
        EXPECT_TRUE (isMagenta (at (frame, m2.x, m2.y))) << at (frame, m2.x, m2.y).toDisplayString (true);
        const auto m17 = markerMiddle (17, 214, law);
        EXPECT_TRUE (isMagenta (at (frame, m17.x, m17.y)));
        // Fader 2 has no cap shown; fader 5 no marker.
        const auto c2 = capBody (2, 98, law);
        EXPECT_FALSE (isDark (at (frame, c2.x, c2.y)));
        const auto c5 = capBody (5, 10, law);
        EXPECT_TRUE (isDark (at (frame, c5.x, c5.y))) << at (frame, c5.x, c5.y).toDisplayString (true);
        const auto m5 = markerMiddle (5, 10, law);
        EXPECT_FALSE (isMagenta (at (frame, m5.x, m5.y)));
        const auto c16 = capBody (16, 120, law);
        EXPECT_TRUE (isDark (at (frame, c16.x, c16.y)));
        // The cap's top edge lies where this law puts level 98 (the two laws
        // put it 0.059 apart): panel just above, cap just below.
        overlay->faderUnitLevel[5] = 98;
        const auto again = overlay->readFrame ();
        const auto edge = overlay::capQuad (5, 98, law);
        const float x = (edge.left + edge.right) * 0.5f - 0.02f;
        EXPECT_FALSE (isDark (at (again, x, edge.top + 0.025f)));
        EXPECT_TRUE (isDark (at (again, x, edge.top - 0.03f)));
    }
}

// A fader brought to its stored level shows its marker on the cap's line:
// drawn without the marker (which covers the line's whole width), the cap
// shows its line (white on a channel, red on a main fader) at the height of
// the marker's middle, and its dark body a little above and below.
TEST_F (FaderBankFrame, AMatchingFadersMarkerSitsOnItsCapsLine)
{
    for (int k = 0; k < 18; ++k)
    {
        overlay->faderCapShown[(size_t)k] = false;
        overlay->faderMarkerShown[(size_t)k] = false;
    }
    const struct
    {
        int fader, level;
    } matched[] = { { 3, 40 }, { 9, 150 }, { 16, 98 } };
    for (const auto& m : matched)
    {
        overlay->faderCapShown[(size_t)m.fader] = true;
        overlay->faderUnitLevel[(size_t)m.fader] = m.level;
    }
    const auto frame = overlay->readFrame ();
    ASSERT_TRUE (frame.isValid ());
    for (const auto& m : matched)
    {
        SCOPED_TRACE ("fader " + std::to_string (m.fader));
        const auto marker = overlay::markerQuad (m.fader, m.level, true);
        const auto cap = overlay::capQuad (m.fader, m.level, true);
        const float y = (marker.top + marker.bottom) * 0.5f;
        const float x = (cap.left + cap.right) * 0.5f;
        const auto line = at (frame, x, y);
        if (m.fader < 16)
            EXPECT_TRUE (isLight (line)) << line.toDisplayString (true);
        else
            EXPECT_TRUE (isRed (line)) << line.toDisplayString (true);
        EXPECT_TRUE (isDark (at (frame, x, y + 0.04f))) << at (frame, x, y + 0.04f).toDisplayString (true);
        EXPECT_TRUE (isDark (at (frame, x, y - 0.04f))) << at (frame, x, y - 0.04f).toDisplayString (true);
    }
}

TEST_F (FaderBankFrame, LampsShowTheirFacesOverThePanel)
{
    overlay->indicatorFace[0] = 2;
    overlay->indicatorFace[1] = 0;
    overlay->indicatorFace[16] = 1;
    const auto frame = overlay->readFrame ();
    ASSERT_TRUE (frame.isValid ());
    auto middle = [] (int i)
    {
        const auto q = overlay::lampQuad (i, 0);
        return juce::Point<float> ((q.left + q.right) * 0.5f, (q.top + q.bottom) * 0.5f);
    };
    const auto red = at (frame, middle (0).x, middle (0).y);
    EXPECT_TRUE (isRed (red)) << red.toDisplayString (true);
    const auto white = at (frame, middle (1).x, middle (1).y);
    EXPECT_TRUE (isLight (white)) << white.toDisplayString (true);
    const auto amber = at (frame, middle (16).x, middle (16).y);
    EXPECT_TRUE (amber.getRed () > 180 && amber.getGreen () > 100 && amber.getBlue () < 120)
        << amber.toDisplayString (true);
    // The panel fills the whole overlay: no background grey at its corners.
    EXPECT_NE (frame.getPixelAt (3, 3).getARGB (), OpenGLComponent::background);
    EXPECT_NE (frame.getPixelAt (width - 4, height - 4).getARGB (), OpenGLComponent::background);
}

/** One state of the fader bank's fields. */
struct BankState
{
    const char* step;
    std::array<int, 18> stored, unit;
    std::array<bool, 18> shown;
    std::array<int, 17> faces;
    bool law;
    int mode = 3; // 3 fader bank, 1 big knob
    int knobStyle = 1, knobLive = 50, knobStored = 50;
};

void apply (OpenGLComponent& o, const BankState& s)
{
    for (size_t k = 0; k < 18; ++k)
    {
        o.faderStoredLevel[k] = s.stored[k];
        o.faderUnitLevel[k] = s.unit[k];
        o.faderCapShown[k] = s.shown[k];
        o.faderMarkerShown[k] = s.shown[k];
    }
    for (size_t i = 0; i < 17; ++i)
        o.indicatorFace[i] = s.faces[i];
    o.faderScaleLaw = s.law;
    o.overlayMode = s.mode;
    o.knobStyle = s.knobStyle;
    o.knobLiveValue = (juce::uint8)s.knobLive;
    o.knobStoredValue = (juce::uint8)s.knobStored;
}

using overlaytest::differences;

TEST_F (FaderBankFrame, FramesDrawnOneAfterAnotherShowExactlyWhatAWholeRedrawShows)
{
    // A second overlay draws every state whole: a frame with rendering off
    // first leaves it nothing to build on.
    auto whole = std::make_unique<OpenGLComponent> ();
    ASSERT_TRUE (overlaytest::showOnDesktop (*whole, { 0, 0, width, height }));
    whole->overlayMode = 3;
    whole->useUnderlay = false;

    BankState s { "start", {}, {}, {}, {}, true };
    for (size_t k = 0; k < 18; ++k)
    {
        s.stored[k] = 12 * (int)k;
        s.unit[k] = 214 - 12 * (int)k;
        s.shown[k] = true;
    }
    std::vector<BankState> steps { s };
    auto next = [&] (const char* step, auto change)
    {
        auto t = steps.back ();
        t.step = step;
        change (t);
        steps.push_back (t);
    };
    next ("oneCapUpOneStep", [] (BankState& t) { t.unit[2] += 1; });
    next ("mainCapDownFar", [] (BankState& t) { t.unit[16] -= 150; });
    next ("nothingChanged", [] (BankState&) {});
    next ("edgeFaderToTheTop", [] (BankState& t) { t.unit[17] = 214; });
    next ("markerAndCapHidden", [] (BankState& t) { t.shown[5] = false; });
    next ("shownAgainElsewhere",
          [] (BankState& t)
          {
              t.shown[5] = true;
              t.stored[5] = 200;
          });
    next ("lampsChangeFace",
          [] (BankState& t)
          {
              t.faces[0] = 2;
              t.faces[16] = 1;
          });
    next ("capUnderALamp", [] (BankState& t) { t.unit[0] = 214; });
    next ("linearLaw", [] (BankState& t) { t.law = false; });
    next ("twoFadersMove",
          [] (BankState& t)
          {
              t.unit[2] -= 9;
              t.unit[16] += 9;
          });

    overlaytest::expectEachFrameAsDrawnWhole (*overlay, *whole, steps, apply);
}

TEST_F (FaderBankFrame, AFrameAskedForTooSoonIsHeldAndThenDrawn)
{
    // The overlay's clock stands still: every frame asked for after the
    // first is held for the whole period, and only the timer can draw it.
    editortest::CountingClock clock;
    orvane::ScopedClock useClock (clock);
    auto waitForFrames = [&] (int count)
    {
        EXPECT_TRUE (testwait::waitUntil ([&] { return overlay->framesDrawn () >= count; }, "a frame was drawn"));
        return overlay->framesDrawn ();
    };
    // Let the frames of showing the window go by. The framework asks for
    // them itself (the context starting, the window shown and exposed) and
    // nothing tells when it has asked for the last, so this is the one wait
    // here for a quiet time: until 150 ms pass without a new frame.
    for (int last = -1; last != overlay->framesDrawn ();)
    {
        last = overlay->framesDrawn ();
        juce::MessageManager::getInstance ()->runDispatchLoopUntil (150);
    }

    const int before = overlay->framesDrawn ();
    overlay->faderUnitLevel[3] = 50;
    overlay->requestFrame ();
    ASSERT_EQ (waitForFrames (before + 1), before + 1);
    // The fader moves on while the frame is held: the held frame draws it.
    overlay->faderUnitLevel[3] = 60;
    overlay->requestFrame ();
    overlay->faderUnitLevel[3] = 70;
    overlay->requestFrame ();
    EXPECT_EQ (waitForFrames (before + 2), before + 2);
}
} // namespace
