// Memory that follows the screen, with real windows: the knob looks that no
// knob on screen uses let go of their pictures, and the overlays share one
// atlas, held only while one of them is on screen.

#include "../controls/KnobTestSupport.h"
#include "../support/TestNames.h"
#include "OverlayTestSupport.h"
#include "editors/overlay/OpenGLComponent.h"
#include "editors/overlay/OverlayAtlas.h"
#include "platform/Platform.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

// ---- The sweep: which looks let go ----------------------------------------------------

namespace
{
/** What happens to a drawn knob (its editor on screen) before the sweep. */
struct SweepCase
{
    const char* name;
    std::function<void (juce::Component& editor, std::unique_ptr<VorlRotary>& knob, PictureKnobLook& other)> change;
    bool keeps; // the knob's first look keeps its pictures
};

class KnobLookSweep : public ::testing::TestWithParam<SweepCase>
{
protected:
    void SetUp () override
    {
        // Windows need the window manager's atoms on a bare X server.
        orvane::platform::ensureWindowManagerAtoms ();
        editor.setBounds (0, 0, 600, 600);
        knob = std::make_unique<VorlRotary> ("pot");
        knobtest::frame (*knob, 540);
        editor.addAndMakeVisible (*knob);
        // A window of its own, never focused, so the knob is on screen.
        editor.addToDesktop (juce::ComponentPeer::windowIsTemporary);
        editor.setVisible (true);
        knob->setLookAndFeel (&shownLook);
        knobtest::paint (*knob);
    }

    void TearDown () override
    {
        if (knob != nullptr)
            knob->setLookAndFeel (nullptr);
        knob.reset ();
        editor.removeFromDesktop ();
    }

    juce::Component editor;
    std::unique_ptr<VorlRotary> knob;
    RedKnobHugeSmallLnF shownLook;
    RedKnobHugeLargeLnF otherLook;
};
} // namespace

TEST_P (KnobLookSweep, OnlyALookThatAKnobOnScreenUsesKeepsItsPictures)
{
    ASSERT_TRUE (knob->isShowing ()) << "the test window did not show";
    ASSERT_TRUE (shownLook.holdsPictures ());
    GetParam ().change (editor, knob, otherLook);
    PictureKnobLook::releaseUnusedLooks ();
    EXPECT_EQ (shownLook.holdsPictures (), GetParam ().keeps);
    EXPECT_EQ (shownLook.isInUse (), GetParam ().keeps);
}

INSTANTIATE_TEST_SUITE_P (
    Sweep, KnobLookSweep,
    ::testing::Values (
        SweepCase { "knob shown", [] (juce::Component&, std::unique_ptr<VorlRotary>&, PictureKnobLook&) {}, true },
        SweepCase { "knob hidden",
                    [] (juce::Component&, std::unique_ptr<VorlRotary>& k, PictureKnobLook&) { k->setVisible (false); },
                    false },
        SweepCase { "editor hidden",
                    [] (juce::Component& e, std::unique_ptr<VorlRotary>&, PictureKnobLook&) { e.setVisible (false); },
                    false },
        SweepCase { "knob given another look",
                    [] (juce::Component&, std::unique_ptr<VorlRotary>& k, PictureKnobLook& other)
                    {
                        k->setLookAndFeel (&other);
                        knobtest::paint (*k);
                    },
                    false },
        SweepCase { "knob deleted",
                    [] (juce::Component&, std::unique_ptr<VorlRotary>& k, PictureKnobLook&)
                    {
                        k->setLookAndFeel (nullptr);
                        k.reset ();
                    },
                    false }),
    [] (const ::testing::TestParamInfo<SweepCase>& info) { return testnames::word (info.param.name); });

TEST_F (KnobLookSweep, TheLookThatTookOverKeepsItsPictures)
{
    ASSERT_TRUE (knob->isShowing ()) << "the test window did not show";
    knob->setLookAndFeel (&otherLook);
    knobtest::paint (*knob);
    PictureKnobLook::releaseUnusedLooks ();
    EXPECT_TRUE (otherLook.holdsPictures ());
    EXPECT_FALSE (shownLook.holdsPictures ());
}

// ---- The overlays' atlas -------------------------------------------------------------

namespace
{
/** An overlay in a window of its own; null when no GL context comes up. */
std::unique_ptr<OpenGLComponent> overlayOnScreen (int x)
{
    auto o = std::make_unique<OpenGLComponent> ();
    return overlaytest::showOnDesktop (*o, { x, 0, 200, 200 }) ? std::move (o) : nullptr;
}

/** Waits until the atlas is held or let go. */
::testing::AssertionResult atlasBecomes (bool held)
{
    return testwait::waitUntil ([held] { return overlay::atlasHeld () == held; },
                                held ? "the atlas was never held" : "the atlas was never let go");
}
} // namespace

TEST (OverlayAtlas, OverlaysOnScreenShareOneAtlasThatGoesWithTheLastOfThem)
{
    orvane::platform::ensureWindowManagerAtoms ();
    ASSERT_TRUE (atlasBecomes (false)) << "an atlas is held before any overlay is on screen";
    const int decodes = overlay::atlasDecodes ();

    auto first = overlayOnScreen (0);
    if (first == nullptr)
        GTEST_SKIP () << "no OpenGL context on this display";
    auto second = overlayOnScreen (220);
    ASSERT_NE (second, nullptr);
    EXPECT_EQ (overlay::atlasDecodes (), decodes + 1) << "each overlay decoded the atlas";
    EXPECT_TRUE (overlay::atlasHeld ());

    // Off screen, an overlay lets go; the atlas stays for the one still shown.
    first->setVisible (false);
    ASSERT_TRUE (testwait::waitUntil ([&] { return !first->isReady (); }, "the hidden overlay's context never closed"));
    EXPECT_TRUE (overlay::atlasHeld ());
    second->setVisible (false);
    EXPECT_TRUE (atlasBecomes (false)) << "no overlay is on screen, yet the atlas is held";

    // Shown again, an overlay draws from the atlas decoded once more.
    second->setVisible (true);
    EXPECT_TRUE (overlaytest::awaitReady (*second));
    EXPECT_EQ (overlay::atlasDecodes (), decodes + 2);
}
