// The toolbar and audio-router looks: boxes by mode and mouse state, the
// disabled rule, icon and caption placement, the darkened tint and the
// connector arrows.

#include "ButtonTestCanvas.h"
#include "controls/ButtonTables.h"
#include "controls/VorlButton.h"
#include "controls/buttonLookAndFeel.h"
#include "support/TestNames.h"

namespace
{
using namespace buttontest;

// Icons are filled with this one colour, so a pixel check can tell icon ink apart from box fill
// and frame.
const juce::Colour iconGreen (0xff00c000);

// One row of the state table: the mode and mouse flags to paint with, the ARGB expected at the box
// centre, and whether the edge pixels must be black.
struct ToolbarCase
{
    int mode;
    bool highlighted, down;
    // With frame false the edge pixels must equal this fill too, so an unframed box has no border
    // of another colour; 0x00000000 means nothing is drawn.
    juce::uint32 fill;
    bool frame;
};

class ToolbarBox : public ::testing::TestWithParam<ToolbarCase>
{
};

TEST_P (ToolbarBox, FollowsModeAndMouse)
{
    const auto& c = GetParam ();
    VorlButtonToolBar look;
    // The button has no caption and no icon, so every pixel checked belongs to the box.
    VorlButtonWithImage button ({}, {}); // no caption, no icon: only the box
    button.setSize (100, 80);
    button.buttonMode = c.mode;
    // This colour appears in no expected fill, so a toolbar look that painted with boxColour would
    // fail every row.
    button.boxColour = juce::Colour (0xff123456); // never drawn by this look

    const auto image = paintDrawable (look, button, c.highlighted, c.down);
    EXPECT_TRUE (near (image.getPixelAt (50, 40), c.fill));
    // The top edge (50, 0) and the bottom-right corner (99, 79) lie on the frame when there is
    // one.
    EXPECT_TRUE (near (image.getPixelAt (50, 0), c.frame ? 0xff000000 : c.fill));
    EXPECT_TRUE (near (image.getPixelAt (99, 79), c.frame ? 0xff000000 : c.fill));
}

// Mode 0 untouched leaves the box transparent and unframed, highlight alone gives white, and down
// gives the same fill with or without highlight; mode 3 shows that down fill in any mouse state;
// modes 1, -1 and 7 give black with no frame whatever the mouse does.
INSTANTIATE_TEST_SUITE_P (States, ToolbarBox,
                          ::testing::Values (ToolbarCase { 0, false, false, 0x00000000, false },
                                             ToolbarCase { 0, true, false, 0xffffffff, true },
                                             ToolbarCase { 0, true, true, 0xffc4141a, true },
                                             ToolbarCase { 0, false, true, 0xffc4141a, true },
                                             ToolbarCase { 3, false, false, 0xffc4141a, true },
                                             ToolbarCase { 3, true, true, 0xffc4141a, true },
                                             ToolbarCase { 1, true, false, 0xff000000, false },
                                             ToolbarCase { -1, false, false, 0xff000000, false },
                                             ToolbarCase { 7, false, true, 0xff000000, false }),
                          [] (const ::testing::TestParamInfo<ToolbarCase>& info)
                          {
                              const auto& c = info.param;
                              // Names read like Mode3HighlightedDown, with Normal standing in when
                              // neither flag is set.
                              return testnames::numbered ("Mode", c.mode)
                                  + testnames::flags ({ { c.highlighted, "Highlighted" }, { c.down, "Down" } },
                                                      "Normal");
                          });

TEST (ToolbarLook, IconIsASquareOfASixthOfTheWidth)
{
    VorlButtonToolBar look;
    VorlButtonWithImage button ({}, solid (10, 10, iconGreen));
    button.setSize (120, 300); // much taller than wide

    // Square at (W/2 - W/12, H/5) = (50, 60), side W/6 = 20.
    const auto image = paintDrawable (look, button, false, false);
    // The mode-0 idle box stays transparent, so all ink found against transparent black is the
    // icon.
    const auto icon = inkBounds (image, juce::Colours::transparentBlack);
    EXPECT_EQ (icon, juce::Rectangle<int> (50, 60, 20, 20));
    // The centre of the 20-pixel square must carry the icon colour, so the 10 by 10 picture is
    // scaled up to fill it.
    EXPECT_TRUE (near (image.getPixelAt (60, 70), iconGreen.getARGB ()));

    // Icon at the left: (W/11, W/12), same side.
    button.iconLeft = true;
    const auto left = inkBounds (paintDrawable (look, button, false, false), juce::Colours::transparentBlack);
    // W/11 = 120/11, about 10.9; the one-pixel tolerance covers rounding to a whole pixel, and
    // W/12 gives the expected top of 10.
    EXPECT_NEAR (left.getX (), 120 / 11.0f, 1.0f);
    EXPECT_NEAR (left.getY (), 10, 1);
    EXPECT_NEAR (left.getWidth (), 20, 1);
    EXPECT_NEAR (left.getHeight (), 20, 1);
}

TEST (ToolbarLook, CaptionSitsInItsBoxAndIconCoversIt)
{
    VorlButtonToolBar look;
    VorlButtonWithImage button ("Rescan", {});
    button.setSize (120, 120);
    button.fontHeight = 18.0f;

    // Caption box (0, H/2.5, W, H/3) = rows 48 to 88.
    const auto caption = inkBounds (paintDrawable (look, button, false, false), juce::Colours::transparentBlack);
    // An empty bound would make the range checks below meaningless, so the test stops here.
    ASSERT_FALSE (caption.isEmpty ());
    EXPECT_GE (caption.getY (), 48);
    EXPECT_LE (caption.getBottom (), 88);
    // With H = 120 the caption box runs from row 48 to 88, so its centre is 68; horizontally the
    // caption is centred on W/2 = 60.
    EXPECT_NEAR (caption.toFloat ().getCentreX (), 60.0f, 3.0f);
    EXPECT_NEAR (caption.toFloat ().getCentreY (), 68.0f, 4.0f);

    // With iconLeft the caption box is (W/4, H/3, W/1.5, H/3).
    button.iconLeft = true;
    const auto beside = inkBounds (paintDrawable (look, button, false, false), juce::Colours::transparentBlack);
    // W/4 = 30 plus half of W/1.5 = 80 gives 70 across; H/3 = 40 plus half of H/3 gives 60 down.
    EXPECT_NEAR (beside.toFloat ().getCentreX (), 30.0f + 40.0f, 3.0f);
    EXPECT_NEAR (beside.toFloat ().getCentreY (), 60.0f, 4.0f);
}

TEST (ToolbarLook, DisabledButtonShowsOnlyItsBox)
{
    VorlButtonToolBar look;
    juce::Component parent;
    VorlButtonWithImage button ("Load", solid (8, 8, iconGreen));
    parent.addAndMakeVisible (button);
    button.setSize (120, 120);
    // Mode 3 draws an opaque framed box, so the reference picture is more than blank and the
    // compared images must match pixel for pixel.
    button.buttonMode = 3;

    VorlButtonWithImage bare ({}, {});
    bare.setSize (120, 120);
    bare.buttonMode = 3;
    // Same mode and size with no caption and no icon: this picture is the box alone, used as the
    // reference.
    const auto boxOnly = paintDrawable (look, bare, false, false);

    button.setEnabled (false);
    EXPECT_TRUE (sameImage (paintDrawable (look, button, false, false), boxOnly));
    button.setEnabled (true);
    parent.setEnabled (false); // a disabled parent disables the button too
    EXPECT_TRUE (sameImage (paintDrawable (look, button, false, false), boxOnly));
    parent.setEnabled (true);
    // Once parent and button are enabled again, the caption and icon show, so the comparison does
    // notice them when they are drawn.
    EXPECT_FALSE (sameImage (paintDrawable (look, button, false, false), boxOnly));
}

TEST (ToolbarLook, OverlongCaptionStaysOnOneLine)
{
    VorlButtonToolBar look;
    VorlButtonWithImage button ("Show every piece of the USB scan information", {});
    button.setSize (90, 120);
    button.fontHeight = 18.0f;
    const auto caption = inkBounds (paintDrawable (look, button, false, false), juce::Colours::transparentBlack);
    // With an 18-pixel font, a caption wrapped onto two lines would be taller than 20 pixels.
    EXPECT_LE (caption.getHeight (), 20);
    EXPECT_GE (caption.getX (), 0);
    // The ink stays within the 90-pixel width instead of spilling past either side.
    EXPECT_LE (caption.getRight (), 90);
}

// Like ToolbarCase, plus the button's noTint flag, for the router look.
struct RouterCase
{
    int mode;
    bool noTint, highlighted, down;
    juce::uint32 fill;
    bool frame;
};

class RouterBox : public ::testing::TestWithParam<RouterCase>
{
};

TEST_P (RouterBox, FollowsModeMouseAndTint)
{
    const auto& c = GetParam ();
    VorlButtonToolBar2 look;
    VorlButtonWithImage2 block ({}, {});
    block.setSize (90, 60);
    block.buttonMode = c.mode;
    // noTint is a member of the router block; the toolbar rows have no such flag.
    block.noTint = c.noTint;

    const auto image = paintDrawable (look, block, c.highlighted, c.down);
    EXPECT_TRUE (near (image.getPixelAt (45, 30), c.fill));
    // The corner (0, 0) and the middle of the right edge (89, 30) lie on the frame when there is
    // one.
    EXPECT_TRUE (near (image.getPixelAt (0, 0), c.frame ? 0xff000000 : c.fill));
    EXPECT_TRUE (near (image.getPixelAt (89, 30), c.frame ? 0xff000000 : c.fill));
}

// Mode 0 idle shows boxColour and highlight alone darkens it; down gives white with alpha 0x80
// with or without highlight; noTint keeps boxColour in every mouse state; mode 3 matches the
// toolbar's mode-3 fill; modes 2 and 9 give black with no frame.
INSTANTIATE_TEST_SUITE_P (
    States, RouterBox,
    ::testing::Values (
        // The default boxColour 0xff0f00f0, darkened per channel to two thirds: 0xff0a00a0.
        RouterCase { 0, false, false, false, 0xff0f00f0, true }, RouterCase { 0, false, true, false, 0xff0a00a0, true },
        RouterCase { 0, false, true, true, 0x80ffffff, true }, RouterCase { 0, false, false, true, 0x80ffffff, true },
        RouterCase { 0, true, true, false, 0xff0f00f0, true }, RouterCase { 0, true, true, true, 0xff0f00f0, true },
        RouterCase { 3, false, false, false, 0xffc4141a, true }, RouterCase { 3, true, true, true, 0xffc4141a, true },
        RouterCase { 2, false, true, false, 0xff000000, false },
        RouterCase { 9, true, false, true, 0xff000000, false }),
    [] (const ::testing::TestParamInfo<RouterCase>& info)
    {
        const auto& c = info.param;
        return testnames::numbered ("Mode", c.mode)
            + testnames::flags ({ { c.noTint, "NoTint" }, { c.highlighted, "Highlighted" }, { c.down, "Down" } },
                                "Normal");
    });

TEST (RouterLook, DarkeningRoundsEachChannelDownAndKeepsAlpha)
{
    using orvane::buttontables::darkenedTwoThirds;
    // Each channel is multiplied by two thirds and rounded down: 0xf0 = 240 gives 160 = 0xa0, 0xff
    // gives 0xaa, and 0x04 gives 8/3, so 0x02; the alpha byte is copied unchanged.
    const std::pair<juce::uint32, juce::uint32> cases[] = {
        { 0xff0f00f0, 0xff0a00a0 },
        { 0xffffffff, 0xffaaaaaa },
        { 0x80020304, 0x80010202 },
        { 0x00000000, 0x00000000 },
    };
    // On failure the input is printed in hex, so the failing row can be found.
    for (auto [in, out] : cases)
        EXPECT_EQ (darkenedTwoThirds (in), out) << std::hex << in;
}

TEST (RouterLook, CaptionAndIconBoxes)
{
    VorlButtonToolBar2 look;
    VorlButtonWithImage2 block ({}, solid (4, 4, iconGreen));
    block.setSize (100, 90);
    // With a white box, white is the background inkBounds looks past.
    block.boxColour = juce::Colours::white;

    // Icon stretched into (W/10, H/10, W - W/5, H/1.8) = (10, 9, 80, 50).
    const auto iconOnly = paintDrawable (look, block, false, false);
    // The search area leaves out the outermost pixel on each side, where the frame is drawn.
    const auto icon = inkBounds (iconOnly, juce::Colours::white, { 1, 1, 98, 88 });
    // The 4 by 4 picture is stretched to fill the whole 80 by 50 box, not kept square.
    EXPECT_EQ (icon, juce::Rectangle<int> (10, 9, 80, 50));

    // Caption in (0, H/1.6, W, H/3): rows 56 to 86, drawn under the icon.
    block.icon = {};
    // The icon was cleared, so any ink found now is the caption alone.
    block.setButtonText ("Block");
    block.fontHeight = 12.0f;
    const auto caption = inkBounds (paintDrawable (look, block, false, false), juce::Colours::white, { 1, 1, 98, 88 });
    ASSERT_FALSE (caption.isEmpty ());
    EXPECT_GE (caption.getY (), 56);
    // H/1.6 = 56.25 and H/3 = 30, so the box ends at row 86.25; allowing 87 admits the partly
    // covered last row.
    EXPECT_LE (caption.getBottom (), 87);
}

// One connector case: its direction, whether it has a filled head, and its size; the side across
// the arrow is 21 in every row.
struct ArrowCase
{
    bool vertical, filled;
    int w, h;
};

class RouterArrow : public ::testing::TestWithParam<ArrowCase>
{
};

TEST_P (RouterArrow, DrawsOnlyTheConnectorAlsoWhenDisabled)
{
    const auto& c = GetParam ();
    VorlButtonToolBar2 look;
    // A caption and an icon are given, and the button is disabled, so the test shows that arrow
    // mode draws neither and still draws the arrow when disabled.
    VorlButtonWithImage2 connector ("Connector", solid (4, 4, iconGreen));
    connector.setSize (c.w, c.h);
    connector.arrowMode = true;
    connector.arrowVertical = c.vertical;
    connector.arrowFilled = c.filled;
    connector.setEnabled (false);

    // Painted highlighted and down; the ink bounds still hold only the connector, with no box
    // behind it.
    const auto image = paintDrawable (look, connector, true, true);
    const auto ink = inkBounds (image, juce::Colours::transparentBlack);
    // Integer halves: 21 gives 10. A 2-pixel shaft centred on that line, the
    // head (10 wide) only when filled, at the right or top end.
    const int headHalf = c.filled ? 5 : 1;
    // Trace for a 21-pixel side: the centre line is 10, the shaft fills rows 9 and 10, giving
    // bounds 9 to 11 (headHalf 1); a filled head widens the bounds to 5 to 15 (headHalf 5).
    if (!c.vertical)
    {
        EXPECT_EQ (ink.getX (), 0);
        EXPECT_EQ (ink.getRight (), c.w);
        EXPECT_EQ (ink.getY (), 10 - headHalf);
        EXPECT_EQ (ink.getBottom (), 10 + headHalf);
        EXPECT_TRUE (near (image.getPixelAt (c.w / 2, 9), 0xff000000));
        // Pixel (w - 9, 6) is outside the shaft rows but inside the head's span, so it has ink
        // only when the head is filled.
        EXPECT_EQ (image.getPixelAt (c.w - 9, 6).getAlpha () > 0, c.filled); // inside the head
        EXPECT_EQ (image.getPixelAt (4, 6).getAlpha (), 0); // no head at the start
    }
    else
    {
        EXPECT_EQ (ink.getY (), 0);
        // Vertical arrows mirror the horizontal checks, with the head at the top: (6, 8) lies in
        // the head and (6, h - 4) near the far end stays empty.
        EXPECT_EQ (ink.getBottom (), c.h);
        EXPECT_EQ (ink.getX (), 10 - headHalf);
        EXPECT_EQ (ink.getRight (), 10 + headHalf);
        EXPECT_TRUE (near (image.getPixelAt (9, c.h / 2), 0xff000000));
        EXPECT_EQ (image.getPixelAt (6, 8).getAlpha () > 0, c.filled);
        EXPECT_EQ (image.getPixelAt (6, c.h - 4).getAlpha (), 0);
    }
}

// Each direction is tested with and without a filled head, 300 long and 21 across.
INSTANTIATE_TEST_SUITE_P (Connectors, RouterArrow,
                          ::testing::Values (ArrowCase { false, true, 300, 21 }, ArrowCase { false, false, 300, 21 },
                                             ArrowCase { true, true, 21, 300 }, ArrowCase { true, false, 21, 300 }),
                          [] (const ::testing::TestParamInfo<ArrowCase>& info) {
                              return std::string (info.param.vertical ? "Vertical" : "Horizontal")
                                  + (info.param.filled ? "Filled" : "Outline");
                          });

TEST (RouterLook, NoTintLooksTheSameInEveryMouseState)
{
    VorlButtonToolBar2 look;
    // A caption and an icon are drawn as well, so noTint is shown to hold the whole picture
    // steady, not just the box fill.
    VorlButtonWithImage2 block ("Block", solid (4, 4, iconGreen));
    block.setSize (80, 60);
    block.noTint = true;
    const auto idle = paintDrawable (look, block, false, false);
    EXPECT_TRUE (sameImage (paintDrawable (look, block, true, false), idle));
    EXPECT_TRUE (sameImage (paintDrawable (look, block, true, true), idle));
}
} // namespace
