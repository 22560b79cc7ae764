#pragma once

// Helpers of the overlay tests: an overlay in a window of its own, and
// comparing what two overlays drew.

#include "editors/overlay/OpenGLComponent.h"
#include "support/Waits.h"

#include <functional>
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <string>
#include <utility>

namespace overlaytest
{
/** Runs the message loop until the overlay's GL context is up: false when
    none comes up (a display without OpenGL). */
[[nodiscard]] inline ::testing::AssertionResult awaitReady (const OpenGLComponent& overlay)
{
    return testwait::waitUntil ([&] { return overlay.isReady (); }, "the overlay's GL context never came up");
}

/** Shows the overlay at `bounds` in a window of its own and waits until its
    GL context is up (false when none comes up). */
[[nodiscard]] inline ::testing::AssertionResult showOnDesktop (OpenGLComponent& overlay, juce::Rectangle<int> bounds)
{
    overlay.setBounds (bounds);
    overlay.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    overlay.setVisible (true);
    return awaitReady (overlay);
}

/** Gives the overlay's window new bounds and waits until the render thread
    has drawn a frame since, and the window's surface has the new size: a
    frame read back fills it to its top right corner (a frame drawn while the
    X server still had the old, smaller window reads back transparent where
    the surface did not reach, however many frames were counted). */
[[nodiscard]] inline ::testing::AssertionResult resize (OpenGLComponent& overlay, juce::Rectangle<int> bounds)
{
    if (overlay.getBounds () == bounds)
        return ::testing::AssertionSuccess ();
    const int before = overlay.framesDrawn ();
    overlay.setBounds (bounds);
    return testwait::waitUntil (
        [&]
        {
            if (overlay.framesDrawn () <= before)
                return false;
            const auto frame = overlay.readFrame ();
            return frame.isValid () && frame.getPixelAt (frame.getWidth () - 1, 0).getAlpha () == 0xff;
        },
        "no frame filled the window's new size");
}

/** Pixels (x, y) where two frames differ, the first few of them; empty when
    every pixel is the same. */
inline std::string differences (const juce::Image& a, const juce::Image& b)
{
    if (a.getWidth () != b.getWidth () || a.getHeight () != b.getHeight ())
        return "sizes differ";
    std::string out;
    int count = 0;
    for (int y = 0; y < a.getHeight (); ++y)
        for (int x = 0; x < a.getWidth (); ++x)
            if (a.getPixelAt (x, y).getARGB () != b.getPixelAt (x, y).getARGB () && ++count <= 5)
                out += " (" + std::to_string (x) + "," + std::to_string (y) + ") "
                    + a.getPixelAt (x, y).toDisplayString (true).toStdString () + "/"
                    + b.getPixelAt (x, y).toDisplayString (true).toStdString ();
    return count == 0 ? std::string () : std::to_string (count) + " pixels differ:" + out;
}

/** Gives both overlays the same fields (`apply`, which turns rendering on)
    and returns the frame `kept` draws over its last one and the frame
    `whole` draws from nothing (a dark frame first leaves it nothing to build
    on). */
inline std::pair<juce::Image, juce::Image> keptAndWholeFrames (OpenGLComponent& kept, OpenGLComponent& whole,
                                                               const std::function<void (OpenGLComponent&)>& apply)
{
    apply (kept);
    auto drawn = kept.readFrame ();
    whole.renderEnabled = false;
    whole.readFrame ();
    whole.renderEnabled = true;
    apply (whole);
    return { drawn, whole.readFrame () };
}

/** For each step in turn (each with a name, `step`), the frame `kept` draws
    over the last one shows exactly the frame `whole` draws from nothing. */
template <typename Steps, typename Apply>
void expectEachFrameAsDrawnWhole (OpenGLComponent& kept, OpenGLComponent& whole, const Steps& steps, Apply apply)
{
    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.step);
        const auto [drawn, expected] = keptAndWholeFrames (kept, whole, [&] (OpenGLComponent& o) { apply (o, step); });
        ASSERT_TRUE (drawn.isValid () && expected.isValid ());
        EXPECT_EQ (differences (drawn, expected), "");
    }
}
} // namespace overlaytest
