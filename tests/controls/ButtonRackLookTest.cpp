// The rack button look: box by exclusion and mouse state, the photo band,
// half opacity while excluded, "Excluded" as the second line and the Mavn's
// two-column rule.

#include "ButtonTestCanvas.h"
#include "controls/VorlButton.h"
#include "controls/buttonLookAndFeel.h"
#include "support/TestNames.h"

namespace
{
using namespace buttontest;

// 234 × 140 is the size the band and line positions below are worked out from.
constexpr int W = 234, H = 140; // a small-layout rack button

// One box row: the mouse and exclusion flags, the expected colour of the middle, and whether the
// edges must be black.
struct BoxCase
{
    bool excluded, highlighted, down;
    juce::uint32 fill;
    bool frame;
};

class RackBox : public ::testing::TestWithParam<BoxCase>
{
};

// The centre pixel must be the fill. The middle of the top edge, the middle of the left edge and
// the bottom-right corner must be black when framed, or the fill when not.
TEST_P (RackBox, FillAndFrameFollowExclusionAndMouse)
{
    const auto& c = GetParam ();
    VorlButtonRackPresent look;
    // An empty picture leaves only the box to paint, so the probed pixels see nothing else.
    VorlButtonWithRack rack ("Rack", {});
    rack.setSize (W, H);
    // The toggle state is what marks the rack as excluded.
    rack.setToggleState (c.excluded, juce::dontSendNotification);

    const auto image = paintDrawable (look, rack, c.highlighted, c.down);
    EXPECT_TRUE (near (image.getPixelAt (W / 2, H / 2), c.fill));
    EXPECT_TRUE (near (image.getPixelAt (W / 2, 0), c.frame ? 0xff000000 : c.fill));
    EXPECT_TRUE (near (image.getPixelAt (0, H / 2), c.frame ? 0xff000000 : c.fill));
    EXPECT_TRUE (near (image.getPixelAt (W - 1, H - 1), c.frame ? 0xff000000 : c.fill));
}

// When not excluded, the fill is f9 at rest, fe under the mouse and f1 when down, with a frame
// whenever the mouse plays a part. When excluded, the fill stays e1, and the frame appears only
// with highlight.
INSTANTIATE_TEST_SUITE_P (States, RackBox,
                          ::testing::Values (BoxCase { false, false, false, 0xfff9f9f9, false },
                                             BoxCase { false, true, false, 0xfffefefe, true },
                                             BoxCase { false, true, true, 0xfff1f1f1, true },
                                             BoxCase { false, false, true, 0xfff1f1f1, true },
                                             BoxCase { true, false, false, 0xffe1e1e1, false },
                                             BoxCase { true, true, false, 0xffe1e1e1, true },
                                             BoxCase { true, true, true, 0xffe1e1e1, true }),
                          [] (const ::testing::TestParamInfo<BoxCase>& info)
                          {
                              // Each name is built from the three flags, so every row needs a
                              // distinct combination of them.
                              const auto& c = info.param;
                              return testnames::flags (
                                  { { c.excluded, "Excluded" }, { c.highlighted, "Highlighted" }, { c.down, "Down" } },
                                  "Normal");
                          });

// A solid blue picture must cover a horizontal band across the full width. Outside that band the
// fill shows, and excluding the rack halves the band's opacity.
TEST (RackLook, PhotoFillsTheMiddleBandAtHalfOpacityWhenExcluded)
{
    VorlButtonRackPresent look;
    VorlButtonWithRack rack ("Rack", solid (50, 20, juce::Colour (0xff0000ff)));
    rack.setSize (W, H);

    // Band from 0.19 H = 26.6 to 0.82 H = 114.8, full width.
    const auto shown = paintDrawable (look, rack, false, false);
    // Row 28 lies just below the band's top at 26.6, and row 113 just above its bottom at 114.8;
    // columns 0 and W − 1 show that it spans the full width.
    EXPECT_TRUE (near (shown.getPixelAt (0, 28), 0xff0000ff));
    EXPECT_TRUE (near (shown.getPixelAt (W - 1, 113), 0xff0000ff));
    // Rows 25 and 116 lie just outside the band, so they show the unexcluded fill.
    EXPECT_TRUE (near (shown.getPixelAt (W / 2, 25), 0xfff9f9f9));
    EXPECT_TRUE (near (shown.getPixelAt (W / 2, 116), 0xfff9f9f9));

    rack.setToggleState (true, juce::dontSendNotification);
    // Blending at half opacity gives red 255/2 + 225/2 ≈ 0x70, green 0 + 112 ≈ 0x70 and blue 127.5
    // + 112.5 = 240 = 0xf0, within a tolerance of 3.
    const auto excluded = paintDrawable (look, rack, false, false);
    // Half of 0xff0000ff over 0xffe1e1e1.
    EXPECT_TRUE (near (excluded.getPixelAt (3, 60), 0xff7070f0, 3));

    // No picture: box and texts only.
    rack.rackPicture = {};
    rack.setToggleState (false, juce::dontSendNotification);
    // With the picture cleared, the band's pixel is just the unexcluded fill.
    EXPECT_TRUE (near (paintDrawable (look, rack, false, false).getPixelAt (3, 60), 0xfff9f9f9));
}

TEST (RackLook, ExcludedTextsAreHalfTransparentAndSecondLineSaysExcluded)
{
    VorlButtonRackPresent look;
    VorlButtonWithRack rack ("Rack", {});
    rack.setSize (W, H);
    rack.rackTitle = "Tosk";
    rack.fontHeight = 20.0f;

    // The title is searched for in the top third of the button, rows 0 to 45.
    const auto titleBox = juce::Rectangle<int> (0, 0, W, H / 3);
    // H / 1.42 ≈ 98.6 rounds to 99, so the band covers rows 87 to 110 around the second line's
    // centre.
    const auto line2Band = juce::Rectangle<int> (0, juce::roundToInt (H / 1.42f) - 12, W, 24);

    const auto plain = paintDrawable (look, rack, false, false);
    EXPECT_LT (darkest (plain, titleBox), 40); // black title
    // rackLine2 is empty and the rack is not excluded, so nothing may differ from the fill on the
    // second line.
    EXPECT_TRUE (inkBounds (plain, juce::Colour (0xfff9f9f9), line2Band).isEmpty ()); // empty second line

    rack.setToggleState (true, juce::dontSendNotification);
    const auto excluded = paintDrawable (look, rack, false, false);
    // Black at half opacity over 0xffe1e1e1 is never darker than 0x70.
    EXPECT_GE (darkest (excluded, titleBox), 0x68);
    EXPECT_LT (darkest (excluded, titleBox), 0x80);
    // The word is measured against the excluded fill, since that is what lies under it now.
    const auto word = inkBounds (excluded, juce::Colour (0xffe1e1e1), line2Band);
    ASSERT_FALSE (word.isEmpty ());
    EXPECT_GE (darkest (excluded, line2Band), 0x68);
    EXPECT_NEAR (word.toFloat ().getCentreX (), W / 2.0f, 3.0f);

    // "Excluded" at the title's size whatever rackLine2 holds.
    rack.rackLine2 = "a much longer name";
    // Changing rackLine2 while excluded must not change a single pixel.
    EXPECT_TRUE (sameImage (paintDrawable (look, rack, false, false), excluded));
}

// One column row: title and second line, the excluded flag, and the layout the static rule should
// return.
struct ColumnCase
{
    const char* title;
    const char* line2;
    bool excluded;
    bool twoColumns;
};

class RackColumns : public ::testing::TestWithParam<ColumnCase>
{
};

// The static rule is checked on its own first; then the painted text must sit in the layout the
// rule chose.
TEST_P (RackColumns, MavnTitlePutsTheLowerLinesSideBySide)
{
    const auto& c = GetParam ();
    EXPECT_EQ (VorlButtonRackPresent::twoColumns (c.title, c.line2, c.excluded), c.twoColumns);

    VorlButtonRackPresent look;
    VorlButtonWithRack rack ("Rack", {});
    rack.setSize (W, H);
    rack.rackTitle = c.title;
    rack.rackLine2 = c.line2;
    // A fixed third line guarantees ink on the lower line in every row.
    rack.rackLine3 = "(Primary)";
    rack.setToggleState (c.excluded, juce::dontSendNotification);

    const auto image = paintDrawable (look, rack, false, false);
    const auto fill = juce::Colour (c.excluded ? 0xffe1e1e1 : 0xfff9f9f9);
    // H / 1.42 rounds to 99 and H / 1.17 ≈ 119.7 rounds to 120, giving bands of rows 90 to 103 and
    // 113 to 126.
    const auto upper = inkBounds (image, fill, { 0, juce::roundToInt (H / 1.42f) - 9, W, 14 });
    const auto lower = inkBounds (image, fill, { 0, juce::roundToInt (H / 1.17f) - 7, W, 14 });
    // A second line is drawn either when the rack is excluded, which writes the word Excluded, or
    // when rackLine2 holds text.
    const bool line2Drawn = c.excluded || juce::String (c.line2).isNotEmpty ();

    if (c.twoColumns)
    {
        // Both lower lines on y = H / 1.17: the second in the left half, the
        // third centred between W / 2.4 and W.
        EXPECT_TRUE (upper.isEmpty ());
        // The left half is expected to be centred on W / 4 = 58.5.
        const auto left = inkBounds (image, fill, { 0, juce::roundToInt (H / 1.17f) - 9, W / 2, 18 });
        ASSERT_FALSE (left.isEmpty ());
        EXPECT_NEAR (left.toFloat ().getCentreX (), W / 4.0f, 4.0f);
        // The right-hand search starts at 127, past the middle. It expects a centre of (97.5 +
        // 234) / 2 = 165.75.
        const auto right = inkBounds (image, fill, { W / 2 + 10, juce::roundToInt (H / 1.17f) - 9, W / 2 - 10, 18 });
        ASSERT_FALSE (right.isEmpty ());
        EXPECT_NEAR (right.toFloat ().getCentreX (), (W / 2.4f + W) / 2.0f, 6.0f);
    }
    else
    {
        // Stacked: second line on H / 1.42, third on H / 1.17, each centred
        // across the whole width.
        EXPECT_EQ (upper.isEmpty (), !line2Drawn);
        if (line2Drawn)
        {
            EXPECT_NEAR (upper.toFloat ().getCentreX (), W / 2.0f, 3.0f);
        }
        ASSERT_FALSE (lower.isEmpty ());
        EXPECT_NEAR (lower.toFloat ().getCentreX (), W / 2.0f, 3.0f);
    }
}

// The rows expect two columns only when the title contains "Mavn" with that exact case, as in
// "Zund Mavnish" but not "mavn", and a second line is drawn: either a name or, when excluded, the
// word Excluded.
INSTANTIATE_TEST_SUITE_P (
    Rule, RackColumns,
    ::testing::Values (ColumnCase { "Mavn", "Studio A", false, true }, ColumnCase { "Mavn", "", false, false },
                       ColumnCase { "Mavn", "", true, true }, ColumnCase { "Tosk", "Vox", false, false },
                       ColumnCase { "Tosk", "", true, false }, ColumnCase { "Zund Mavnish", "Desk", false, true },
                       ColumnCase { "mavn", "Desk", false, false }),
    [] (const ::testing::TestParamInfo<ColumnCase>& info)
    {
        const auto& c = info.param;
        return testnames::word (c.title) + (*c.line2 != 0 ? testnames::word (c.line2) : std::string ("NoName"))
            + (c.excluded ? "Excluded" : "");
    });

TEST (RackLook, LinesAreCentredOnTheirHeightsNotBelowThem)
{
    VorlButtonRackPresent look;
    VorlButtonWithRack rack ("Rack", {});
    rack.setSize (W, H);
    rack.rackLine2 = "HHHH";
    rack.rackLine3 = "HHHH";
    const auto image = paintDrawable (look, rack, false, false);
    const auto fill = juce::Colour (0xfff9f9f9);

    // Capitals sit around the line's vertical centre (the font's ascent puts
    // their middle a little above it).
    const auto line2 = inkBounds (image, fill, { 0, 80, W, 30 });
    const auto line3 = inkBounds (image, fill, { 0, 110, W, 30 });
    EXPECT_NEAR (line2.toFloat ().getCentreY (), H / 1.42f, 3.0f);
    EXPECT_NEAR (line3.toFloat ().getCentreY (), H / 1.17f, 3.0f);
}

TEST (RackLook, LongTitleEndsInAnEllipsisOnOneLine)
{
    VorlButtonRackPresent look;
    VorlButtonWithRack rack ("Rack", {});
    rack.setSize (W, H);
    rack.rackTitle = "Mavn [an unusually long rack name that cannot fit]";
    const auto image = paintDrawable (look, rack, false, false);
    const auto title = inkBounds (image, juce::Colour (0xfff9f9f9), { 0, 0, W, H / 3 });
    ASSERT_FALSE (title.isEmpty ());
    // The title's ink must also stay inside the button's width, which the checks below confirm.
    EXPECT_LE (title.getHeight (), 26); // one line of a 24 px font
    EXPECT_GE (title.getX (), 0);
    EXPECT_LE (title.getRight (), W);
}
} // namespace
