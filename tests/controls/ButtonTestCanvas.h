#pragma once

// Helpers of the button-look tests: paint a look into an image and probe it.

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace buttontest
{
inline juce::Image blank (int w, int h)
{
    return juce::Image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType ());
}

/** What a look's drawDrawableButton paints for the given mouse state. */
inline juce::Image paintDrawable (juce::LookAndFeel& look, juce::DrawableButton& button, bool highlighted, bool down)
{
    auto image = blank (button.getWidth (), button.getHeight ());
    juce::Graphics g (image);
    look.drawDrawableButton (g, button, highlighted, down);
    return image;
}

/** What a framework text button look paints (background, then text). */
inline juce::Image paintTextButton (juce::LookAndFeel& look, juce::TextButton& button, juce::Colour colour,
                                    bool highlighted, bool down)
{
    auto image = blank (button.getWidth (), button.getHeight ());
    juce::Graphics g (image);
    look.drawButtonBackground (g, button, colour, highlighted, down);
    look.drawButtonText (g, button, highlighted, down);
    return image;
}

/** A named picture drawn the way the picture looks draw it: stretched over
    the whole image. */
inline void drawStretched (juce::Image& image, const juce::Drawable* picture)
{
    ASSERT_NE (picture, nullptr);
    juce::Graphics g (image);
    picture->drawWithin (g, image.getBounds ().toFloat (), juce::RectanglePlacement::stretchToFit, 1.0f);
}

inline ::testing::AssertionResult sameImage (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds () != b.getBounds ())
        return ::testing::AssertionFailure () << "sizes differ";
    for (int y = 0; y < a.getHeight (); ++y)
        for (int x = 0; x < a.getWidth (); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return ::testing::AssertionFailure ()
                    << "pixel (" << x << ", " << y << ") is " << a.getPixelAt (x, y).toDisplayString (true)
                    << ", expected " << b.getPixelAt (x, y).toDisplayString (true);
    return ::testing::AssertionSuccess ();
}

inline bool isEmpty (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight (); ++y)
        for (int x = 0; x < image.getWidth (); ++x)
            if (image.getPixelAt (x, y).getAlpha () != 0)
                return false;
    return true;
}

/** Channels of a pixel within a tolerance of an ARGB value (antialiasing and
    premultiplied storage round by a step or two). */
inline ::testing::AssertionResult near (juce::Colour actual, juce::uint32 expected, int tolerance = 2)
{
    const juce::Colour e (expected);
    const bool ok = std::abs (actual.getAlpha () - e.getAlpha ()) <= tolerance
        && std::abs (actual.getRed () - e.getRed ()) <= tolerance
        && std::abs (actual.getGreen () - e.getGreen ()) <= tolerance
        && std::abs (actual.getBlue () - e.getBlue ()) <= tolerance;
    if (ok)
        return ::testing::AssertionSuccess ();
    return ::testing::AssertionFailure () << actual.toDisplayString (true) << " is not " << e.toDisplayString (true);
}

/** The smallest rectangle holding every pixel of `area` that differs from
    `background` by more than a few steps: where the ink is. */
inline juce::Rectangle<int> inkBounds (const juce::Image& image, juce::Colour background,
                                       juce::Rectangle<int> area = {})
{
    if (area.isEmpty ())
        area = image.getBounds ();
    int x0 = area.getRight (), y0 = area.getBottom (), x1 = area.getX () - 1, y1 = area.getY () - 1;
    for (int y = area.getY (); y < area.getBottom (); ++y)
        for (int x = area.getX (); x < area.getRight (); ++x)
        {
            const auto p = image.getPixelAt (x, y);
            const int d = std::abs (p.getRed () - background.getRed ())
                + std::abs (p.getGreen () - background.getGreen ()) + std::abs (p.getBlue () - background.getBlue ())
                + std::abs (p.getAlpha () - background.getAlpha ());
            if (d > 24)
            {
                x0 = std::min (x0, x);
                y0 = std::min (y0, y);
                x1 = std::max (x1, x);
                y1 = std::max (y1, y);
            }
        }
    return x1 < x0 ? juce::Rectangle<int> () : juce::Rectangle<int> (x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

/** The darkest value of the brightest channel over an area: 0 for pure black ink. */
inline int darkest (const juce::Image& image, juce::Rectangle<int> area)
{
    int best = 255;
    for (int y = area.getY (); y < area.getBottom (); ++y)
        for (int x = area.getX (); x < area.getRight (); ++x)
        {
            const auto p = image.getPixelAt (x, y);
            best = std::min (best, (int)std::max ({ p.getRed (), p.getGreen (), p.getBlue () }));
        }
    return best;
}

/** A picture of one solid colour. */
inline juce::Image solid (int w, int h, juce::Colour colour)
{
    juce::Image image (juce::Image::ARGB, w, h, false, juce::SoftwareImageType ());
    image.clear (image.getBounds (), colour);
    return image;
}
} // namespace buttontest
