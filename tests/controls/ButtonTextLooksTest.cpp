// The text button looks: VorlTextButtonLNF's fills and frames, and the
// rounded looks' corner sizes, outline widths and caption.

#include "ButtonTestCanvas.h"
#include "controls/VorlButton.h"
#include "controls/buttonLookAndFeel.h"
#include "support/TestNames.h"

namespace
{
using namespace buttontest;

// One text-box row: the toggle and mouse flags, with the expected fill and frame colours.
struct TextBoxCase
{
    bool toggled, highlighted, down;
    juce::uint32 fill, frame;
};

class TextButtonBox : public ::testing::TestWithParam<TextBoxCase>
{
};

TEST_P (TextButtonBox, FillAndFrameFollowPressToggleAndMouse)
{
    const auto& c = GetParam ();
    VorlTextButtonLNF look;
    VorlTextButton button ({});
    button.setSize (80, 24);
    button.setToggleState (c.toggled, juce::dontSendNotification);

    // Pixel (40, 12) is the centre of the 80 × 24 box. Pixels (40, 0) and (79, 23) lie on its top
    // edge and bottom-right corner.
    const auto image = paintDrawable (look, button, c.highlighted, c.down);
    EXPECT_TRUE (near (image.getPixelAt (40, 12), c.fill));
    EXPECT_TRUE (near (image.getPixelAt (40, 0), c.frame));
    EXPECT_TRUE (near (image.getPixelAt (79, 23), c.frame));
}

// Per these rows, pressing overrides the toggle state, giving an e2daa8 fill and a black frame.
// Hover turns only the frame black. A toggled button at rest has an ffef81 fill and a 595959
// frame.
INSTANTIATE_TEST_SUITE_P (States, TextButtonBox,
                          ::testing::Values (TextBoxCase { false, false, false, 0xfff3f3f3, 0xffaaaaaa },
                                             TextBoxCase { false, true, false, 0xfff3f3f3, 0xff000000 },
                                             TextBoxCase { true, false, false, 0xffffef81, 0xff595959 },
                                             TextBoxCase { true, true, false, 0xffffef81, 0xff000000 },
                                             TextBoxCase { true, true, true, 0xffe2daa8, 0xff000000 },
                                             TextBoxCase { false, true, true, 0xffe2daa8, 0xff000000 },
                                             TextBoxCase { false, false, true, 0xffe2daa8, 0xff000000 }),
                          [] (const ::testing::TestParamInfo<TextBoxCase>& info)
                          {
                              const auto& c = info.param;
                              return testnames::flags (
                                  { { c.toggled, "Toggled" }, { c.highlighted, "Highlighted" }, { c.down, "Down" } },
                                  "Normal");
                          });

TEST (TextButtonLook, CaptionIsBlackCentredAndOneLine)
{
    VorlTextButtonLNF look;
    VorlTextButton button ("Firmware Update");
    button.setSize (160, 60);
    button.fontHeight = 12.0f;

    const auto image = paintDrawable (look, button, false, false);
    // Shrinking by 2 px keeps the frame out of the search, so only the caption counts as ink.
    const auto inner = image.getBounds ().reduced (2);
    const auto caption = inkBounds (image, juce::Colour (0xfff3f3f3), inner);
    ASSERT_FALSE (caption.isEmpty ());
    EXPECT_LT (darkest (image, caption), 40);
    // The caption must be centred in the 160 × 60 box, at (80, 30).
    EXPECT_NEAR (caption.toFloat ().getCentreX (), 80.0f, 2.0f);
    EXPECT_NEAR (caption.toFloat ().getCentreY (), 30.0f, 3.0f);

    // Too wide: shortened on one line, never wrapped.
    button.setButtonText ("Show USB Scan Information for every attached rack");
    button.setSize (90, 60);
    const auto shortened = inkBounds (paintDrawable (look, button, false, false), juce::Colour (0xfff3f3f3),
                                      juce::Rectangle<int> (90, 60).reduced (2));
    // At a 12 px font height, 14 px of ink allows a single line only.
    EXPECT_LE (shortened.getHeight (), 14);
}

TEST (TextButtonLook, DisabledButtonIsPaintedDimmed)
{
    VorlTextButtonLNF look;
    VorlTextButton button ("OK");
    button.setSize (80, 24);
    // Toggled, the fill and frame have distinct colours, ffef81 and 595959, that can be checked at
    // half opacity.
    button.setToggleState (true, juce::dontSendNotification);
    const auto enabled = paintDrawable (look, button, false, false);
    button.setEnabled (false);
    const auto disabled = paintDrawable (look, button, false, false);
    EXPECT_FALSE (sameImage (disabled, enabled));
    // The same fill and frame, at half opacity over what lies below.
    EXPECT_TRUE (near (disabled.getPixelAt (40, 4), 0x80ffef81));
    EXPECT_TRUE (near (disabled.getPixelAt (40, 0), 0x80595959));
}

// One row: a button size and the corner size expected for it.
struct CornerCase
{
    int w, h, corner;
};

class RoundedCorners : public ::testing::TestWithParam<CornerCase>
{
};

TEST_P (RoundedCorners, ATenthOfTheSmallerSideRoundedHalfToEven)
{
    const auto& c = GetParam ();
    EXPECT_EQ (VorlRoundedTextButtonLnF::cornerSize (c.w, c.h), c.corner);
}

// The corner is min(w, h) / 10 rounded half to even. For example, 25 gives 2.5 → 2, 35 gives 3.5 →
// 4, 45 gives 4.5 → 4, 55 gives 5.5 → 6, 14 gives 1.4 → 1 and 4 gives 0.4 → 0.
INSTANTIATE_TEST_SUITE_P (Sizes, RoundedCorners,
                          ::testing::Values (CornerCase { 100, 30, 3 }, CornerCase { 120, 30, 3 },
                                             CornerCase { 25, 25, 2 }, CornerCase { 35, 35, 4 },
                                             CornerCase { 45, 200, 4 }, CornerCase { 200, 55, 6 },
                                             CornerCase { 300, 14, 1 }, CornerCase { 4, 4, 0 }),
                          [] (const ::testing::TestParamInfo<CornerCase>& info)
                          { return std::to_string (info.param.w) + "x" + std::to_string (info.param.h); });

/** Both rounded looks must paint the same picture. */
class RoundedLooks : public ::testing::Test
{
protected:
    buttonLookAndFeel full;
    buttonLookAndFeelSimple simple;
    // Each test loops over this array, so every check runs against both looks.
    juce::LookAndFeel* looks[2] = { &full, &simple };
};

TEST_F (RoundedLooks, OutlineIsTwoPixelsInsideAndFourUnderTheMouse)
{
    const juce::Colour red (0xffd02020);
    juce::TextButton button;
    button.setSize (100, 30);

    for (auto* look : looks)
    {
        // The stroke is centred on the edge: 2.0 leaves one pixel inside,
        // 4.0 two. The pressed flag alone changes nothing.
        for (bool down : { false, true })
        {
            // Without the mouse, pixel 0 of the top and left edges is stroke and pixel 1 is
            // already the button colour.
            const auto idle = paintTextButton (*look, button, red, false, down);
            EXPECT_TRUE (near (idle.getPixelAt (50, 0), 0xff000000, 8));
            EXPECT_TRUE (near (idle.getPixelAt (50, 1), red.getARGB (), 8));
            EXPECT_TRUE (near (idle.getPixelAt (0, 15), 0xff000000, 8));
            EXPECT_TRUE (near (idle.getPixelAt (1, 15), red.getARGB (), 8));
        }
        // Under the mouse, the stroke covers two pixels inside: (50, 1) and (98, 15) are black,
        // while (50, 2) and (97, 15) show the fill.
        const auto hover = paintTextButton (*look, button, red, true, false);
        EXPECT_TRUE (near (hover.getPixelAt (50, 1), 0xff000000, 8));
        EXPECT_TRUE (near (hover.getPixelAt (50, 2), red.getARGB (), 8));
        EXPECT_TRUE (near (hover.getPixelAt (98, 15), 0xff000000, 8));
        EXPECT_TRUE (near (hover.getPixelAt (97, 15), red.getARGB (), 8));
    }
}

TEST_F (RoundedLooks, CaptionIsBoldBlackAndHalfTransparentWhenDisabled)
{
    // A parent lets the test disable the button indirectly; the button then reports itself
    // disabled too.
    juce::Component parent;
    juce::TextButton button ("Save");
    parent.addAndMakeVisible (button);
    button.setSize (120, 40);

    for (auto* look : looks)
    {
        // The lambda paints only the caption on a transparent image and returns the highest alpha
        // found, together with the bounds of all non-transparent pixels.
        auto alphaOfCaption = [&]
        {
            // Paint the caption alone to read its alpha.
            auto image = blank (120, 40);
            juce::Graphics g (image);
            look->drawButtonText (g, button, false, false);
            int maxAlpha = 0;
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 120; ++x)
                    maxAlpha = std::max (maxAlpha, (int)image.getPixelAt (x, y).getAlpha ());
            return std::make_pair (maxAlpha, inkBounds (image, juce::Colours::transparentBlack));
        };

        const auto [enabledAlpha, caption] = alphaOfCaption ();
        EXPECT_EQ (enabledAlpha, 255);
        // 0.4 x H = 16 px bold capitals, centred.
        EXPECT_NEAR (caption.toFloat ().getCentreX (), 60.0f, 2.0f);
        EXPECT_NEAR (caption.toFloat ().getCentreY (), 20.0f, 2.0f);
        EXPECT_GE (caption.getHeight (), 10);
        EXPECT_LE (caption.getHeight (), 14);

        parent.setEnabled (false);
        // 128 is half of 255: the caption is drawn at half opacity once the parent is disabled.
        EXPECT_NEAR (alphaOfCaption ().first, 128, 2);
        parent.setEnabled (true);
        button.setEnabled (false);
        // Disabling the button itself must give the same halving.
        EXPECT_NEAR (alphaOfCaption ().first, 128, 2);
        button.setEnabled (true);
    }
}

TEST_F (RoundedLooks, LongCaptionIsSqueezedThenShortenedOnOneLine)
{
    juce::TextButton button ("A caption far too long for this button");
    button.setSize (120, 90); // tall enough for two lines, still gets one

    for (auto* look : looks)
    {
        auto image = blank (120, 90);
        juce::Graphics g (image);
        look->drawButtonText (g, button, false, false);
        const auto caption = inkBounds (image, juce::Colours::transparentBlack);
        // With a 90 px height, 0.4 × H gives a 36 px font, so 36 px of ink is at most one line.
        EXPECT_LE (caption.getHeight (), 36);
        EXPECT_GE (caption.getX (), 0);
        EXPECT_LE (caption.getRight (), 120);
    }
}

// For both highlight states, the two looks must produce identical pixels.
TEST_F (RoundedLooks, BothLooksPaintTheSamePicture)
{
    juce::TextButton button ("Cancel");
    button.setSize (90, 28);
    for (bool highlighted : { false, true })
        EXPECT_TRUE (sameImage (paintTextButton (full, button, juce::Colours::lightblue, highlighted, false),
                                paintTextButton (simple, button, juce::Colours::lightblue, highlighted, false)));
}
} // namespace
