// Layouts of the main component: the two geometries, the size rule of
// resized, the Size toggle and the screens.

#include "ScanTestSupport.h"
#include "controls/VorlButton.h"
#include "editors/VorlDrovEdit.h"
#include "editors/VorlMavnEdit.h"
#include "editors/VorlPiloEdit.h"
#include "editors/VorlToskEdit.h"
#include "editors/VorlZundEdit.h"
#include "support/FastTime.h"
#include "support/TestNames.h"

namespace
{
using juce::Rectangle;
using shelltest::ScratchHome;

// Expected geometry and font heights of one layout, checked by expectLayout.
struct Expected
{
    const char* layout;
    // Bounds of the five toolbar buttons stacked down the left edge.
    Rectangle<int> rescan, load, save, size, exit;
    // Font height shared by the five toolbar buttons.
    float toolbarText;
    Rectangle<int> scanInfo, firmware, manual;
    float textButtonText;
    Rectangle<int> version;
    float versionFont;
    // Rack slots 0, 3, 4 and 15.
    Rectangle<int> rack0, rack3, rack4, rack15;
    // Font height shared by all sixteen rack buttons.
    float rackText;
};

// clang-format off
const Expected smallLayout { "small",
                             { 0, 0, 120, 100 },   { 0, 100, 120, 100 }, { 0, 200, 120, 100 },
                             { 0, 300, 120, 100 }, { 0, 400, 120, 100 }, 18.0f,
                             { 200, 623, 120, 30 }, { 350, 623, 120, 30 }, { 500, 623, 120, 30 }, 12.0f,
                             { 7, 636, 100, 24 },  12.0f,
                             { 190, 30, 234, 140 }, { 916, 30, 234, 140 }, { 190, 180, 234, 140 },
                             { 916, 480, 234, 140 }, 20.0f };

// Mostly the small layout scaled by 1.5: 120 becomes 180, 623 becomes 934 (rounded down from
// 934.5) and 234 becomes 351. The version label's x stays 7, and its font goes from 12 to 15
// rather than 18.
const Expected largeLayout { "large",
                             { 0, 0, 180, 150 },   { 0, 150, 180, 150 }, { 0, 300, 180, 150 },
                             { 0, 450, 180, 150 }, { 0, 600, 180, 150 }, 27.0f,
                             { 300, 934, 175, 45 }, { 510, 934, 175, 45 }, { 720, 934, 175, 45 }, 18.0f,
                             { 7, 954, 150, 36 },  15.0f,
                             { 285, 45, 351, 210 }, { 1374, 45, 351, 210 }, { 285, 270, 351, 210 },
                             { 1374, 720, 351, 210 }, 30.0f };
// clang-format on

void expectLayout (const Orvane& o, const Expected& e)
{
    SCOPED_TRACE (e.layout);
    EXPECT_EQ (o.rescanButton ()->getBounds (), e.rescan);
    EXPECT_EQ (o.loadButton ()->getBounds (), e.load);
    EXPECT_EQ (o.saveButton ()->getBounds (), e.save);
    EXPECT_EQ (o.sizeButton ()->getBounds (), e.size);
    EXPECT_EQ (o.exitButton ()->getBounds (), e.exit);
    // The toolbar buttons are laid out alike, so they share one font height.
    for (auto* b : { o.rescanButton ().get (), o.loadButton ().get (), o.saveButton ().get (), o.sizeButton ().get (),
                     o.exitButton ().get () })
        EXPECT_EQ (b->fontHeight, e.toolbarText) << b->getName ();
    EXPECT_EQ (o.scanInfoButton ()->getBounds (), e.scanInfo);
    EXPECT_EQ (o.firmwareButton ()->getBounds (), e.firmware);
    EXPECT_EQ (o.userManualButton ()->getBounds (), e.manual);
    for (auto* b : { o.scanInfoButton ().get (), o.firmwareButton ().get (), o.userManualButton ().get () })
        EXPECT_EQ (b->fontHeight, e.textButtonText) << b->getName ();
    EXPECT_EQ (o.versionLabel ()->getBounds (), e.version);
    EXPECT_EQ (o.versionLabel ()->getFont ().getHeight (), e.versionFont);
    // The version label's colour is the same in both layouts.
    EXPECT_EQ (o.versionLabel ()->findColour (juce::Label::textColourId), juce::Colour (0xFF2F4F4F));
    // The rack grid has four slots per row. In the small layout, columns are 242 apart (190 + 3 ×
    // 242 = 916) and rows 150 apart (30 + 3 × 150 = 480), so slot 15 is the last cell.
    EXPECT_EQ (o.rackButtons ()[0]->getBounds (), e.rack0);
    EXPECT_EQ (o.rackButtons ()[3]->getBounds (), e.rack3);
    EXPECT_EQ (o.rackButtons ()[4]->getBounds (), e.rack4);
    EXPECT_EQ (o.rackButtons ()[15]->getBounds (), e.rack15);
    for (auto& rack : o.rackButtons ())
        EXPECT_EQ (rack->fontHeight, e.rackText);
}

// The five editors of o in a fixed order, for checks that cover all of them.
std::vector<juce::Component*> editors (const Orvane& o)
{
    return { o.zundEditor (), o.toskEditor (), o.piloEditor (), o.mavnEditor (), o.drovEditor () };
}

class ShellLayout : public scantest::ShellOnFreshRacks
{
};

TEST_F (ShellLayout, StartsSmallWithTheHomeScreenOnlyAndEditorsHidden)
{
    EXPECT_EQ (o.getWidth (), 1334);
    EXPECT_EQ (o.getHeight (), 666);
    EXPECT_FALSE (o.largeLayout ());
    EXPECT_FALSE (o.editorShown ());
    EXPECT_EQ (o.appMode (), orvane::modeHome);
    EXPECT_EQ (o.currentDevice (), 0);
    // An index of -1 means no rack is selected yet.
    EXPECT_EQ (o.currentIndex (), -1);
    expectLayout (o, smallLayout);
    // Rescan starts in active mode; the Rescan tests show it back at normal once a scan is over.
    EXPECT_EQ (o.rescanButton ()->buttonMode, VorlButtonWithImage::modeActive);
    for (auto* e : editors (o))
    {
        EXPECT_FALSE (e->isVisible ()) << e->getName ();
        // Hidden editors are already sized to cover the whole component.
        EXPECT_EQ (e->getWidth (), 1334) << e->getName ();
        EXPECT_EQ (e->getHeight (), 666) << e->getName ();
    }
    for (auto& rack : o.rackButtons ())
        EXPECT_FALSE (rack->isVisible ());
    EXPECT_TRUE (o.scanInfoButton ()->isVisible ());
    EXPECT_TRUE (o.exitButton ()->isVisible ());
    EXPECT_EQ (o.versionLabel ()->getText (), "v1.16 ");
    EXPECT_EQ (o.firmwareButton ()->getButtonText (), "Firmware Update");
    EXPECT_EQ (o.firmwareButton ()->getName (), "FirmwareUpdate");
    EXPECT_EQ (o.mavnEditor ()->getName (), "EditTosk");
}

// Each unit type's editor is its own and runs on its own type's frame rules;
// the Zund editor lies below the Size button, every other editor above it.
TEST_F (ShellLayout, EveryUnitTypeHasItsOwnEditorOnItsOwnRules)
{
    // By type code.
    const VorlEditorFrame* const typed[]
        = { o.zundEditor (), o.drovEditor (), o.mavnEditor (), o.toskEditor (), o.piloEditor () };
    // There is one editor per row of units::unitTypeRows, so no unit type goes without an editor.
    ASSERT_EQ (std::size (typed), units::unitTypeRows.size ());
    const int sizeAt = o.getIndexOfChildComponent (o.sizeButton ().get ());
    for (const auto& row : units::unitTypeRows)
    {
        SCOPED_TRACE (row.model);
        // Type codes start at 1, so code − 1 indexes typed: code 1 must be the Zund editor.
        const auto* frame = typed[units::code (row.type) - 1];
        ASSERT_NE (frame, nullptr);
        EXPECT_EQ (frame->rules.unitType, row.type);
        // The editor must hold the same rules object that frame::rulesFor returns, not a copy.
        EXPECT_EQ (&frame->rules, &frame::rulesFor (row.type));
        // The child index is the z-order: only the Zund editor comes before the Size button.
        EXPECT_EQ (o.getIndexOfChildComponent (frame) < sizeAt, row.type == units::UnitType::zund);
    }
}

TEST_F (ShellLayout, TimersRunningAfterConstruction)
{
    // A fresh Orvane built under its own scratch home shows the timers started by the constructor,
    // free of the fixture's own scan.
    ScratchHome ownHome;
    bool flag = false;
    Orvane fresh (flag);
    EXPECT_TRUE (fresh.isTimerRunning (orvane::scanStartTimer));
    EXPECT_EQ (fresh.getTimerInterval (orvane::scanStartTimer), 300);
    EXPECT_TRUE (fresh.isTimerRunning (orvane::warningTimer));
    EXPECT_EQ (fresh.getTimerInterval (orvane::warningTimer), 200);
    EXPECT_TRUE (fresh.isTimerRunning (orvane::cutSoloLinkTimer));
    EXPECT_EQ (fresh.getTimerInterval (orvane::cutSoloLinkTimer), 100);
    EXPECT_TRUE (fresh.isTimerRunning (orvane::closePollTimer));
    EXPECT_EQ (fresh.getTimerInterval (orvane::closePollTimer), 100);
    // Editor updates and the post-scan hold start only later.
    EXPECT_FALSE (fresh.isTimerRunning (orvane::editorUpdateTimer));
    EXPECT_FALSE (fresh.isTimerRunning (orvane::postScanHoldTimer));
}

TEST_F (ShellLayout, SizeToggleGoesLargeAndBackRestoringEverything)
{
    // A non-zero position lets the test check that resizing keeps the top-left corner.
    o.setTopLeftPosition (40, 30);
    o.handleSizeChange ();
    EXPECT_TRUE (o.largeLayout ());
    // Going large keeps (40, 30) and sets the size to 2001 by 999. Going back restores 1334 by
    // 666.
    EXPECT_EQ (o.getBounds (), Rectangle<int> (40, 30, 2001, 999));
    expectLayout (o, largeLayout);
    for (auto* e : editors (o))
        EXPECT_EQ (e->getBounds ().getWidth (), 2001) << e->getName ();
    // The button's text stays "Size" in both layouts; only its icon changes.
    EXPECT_EQ (o.sizeButton ()->getButtonText (), "Size");

    o.handleSizeChange ();
    EXPECT_FALSE (o.largeLayout ());
    EXPECT_EQ (o.getBounds (), Rectangle<int> (40, 30, 1334, 666));
    expectLayout (o, smallLayout);
    for (auto* e : editors (o))
        EXPECT_EQ (e->getBounds ().getWidth (), 1334) << e->getName ();
}

TEST_F (ShellLayout, SizeButtonIconFollowsTheLayout)
{
    const auto smallIcon = o.sizeButton ()->icon;
    ASSERT_TRUE (smallIcon.isValid ());
    o.handleSizeChange ();
    ASSERT_TRUE (o.sizeButton ()->icon.isValid ());
    // Compares pixel data pointers: the large layout uses a different image, and going back
    // restores the same small image.
    EXPECT_NE (o.sizeButton ()->icon.getPixelData (), smallIcon.getPixelData ());
    o.handleSizeChange ();
    EXPECT_EQ (o.sizeButton ()->icon.getPixelData (), smallIcon.getPixelData ());
}

// A size passed to setSize, and whether it must switch to the large layout.
struct SizeCase
{
    int w, h;
    bool forcesLarge;
};

class ShellSizeRule : public ShellLayout, public ::testing::WithParamInterface<SizeCase>
{
};

// The cases just above the small size (1334 by 667, 1335 by 666) are kept as given. Sizes at or
// above 2001 by 999 in the cases are forced to exactly 2001 by 999, so 2560 by 1440 also ends at
// 2001 by 999.
TEST_P (ShellSizeRule, OnlyTheLargeSizeAndBeyondForceIt)
{
    const auto c = GetParam ();
    o.setSize (c.w, c.h);
    if (c.forcesLarge)
    {
        EXPECT_TRUE (o.largeLayout ());
        EXPECT_EQ (o.getWidth (), 2001);
        EXPECT_EQ (o.getHeight (), 999);
        expectLayout (o, largeLayout);
    }
    else
    {
        EXPECT_FALSE (o.largeLayout ());
        EXPECT_EQ (o.getWidth (), c.w);
        EXPECT_EQ (o.getHeight (), c.h);
        expectLayout (o, smallLayout);
    }
}

// Cases are named by size, such as "2001x999".
INSTANTIATE_TEST_SUITE_P (Sizes, ShellSizeRule,
                          ::testing::Values (SizeCase { 1334, 667, false }, SizeCase { 1335, 666, false },
                                             SizeCase { 1500, 800, false }, SizeCase { 2001, 999, true },
                                             SizeCase { 800, 400, false }, SizeCase { 2002, 999, true },
                                             SizeCase { 2001, 1000, true }, SizeCase { 2560, 1440, true }),
                          [] (const ::testing::TestParamInfo<SizeCase>& info)
                          { return std::to_string (info.param.w) + "x" + std::to_string (info.param.h); });

TEST_F (ShellLayout, ExactSmallSizeAfterLargeRestoresSmall)
{
    // After going large, setSize with the exact small size returns to the small layout.
    o.handleSizeChange ();
    ASSERT_TRUE (o.largeLayout ());
    o.setSize (1334, 666);
    EXPECT_FALSE (o.largeLayout ());
    expectLayout (o, smallLayout);
}

TEST_F (ShellLayout, EditorScreenAndBackShowsOnlyTitledRacks)
{
    vrack::addRack (scantest::spec (vrack::UnitType::Tosk, "T"));
    vrack::addRack (scantest::spec (vrack::UnitType::Pilo, "P"));
    scan ();
    ASSERT_EQ (o.rackList ().size (), 2u);
    // Shows an editor and hides the home screen, as opening a unit does.
    o.mavnEditor ()->setVisible (true);
    o.hide ();
    EXPECT_TRUE (o.editorShown ());
    for (auto* c : { (juce::Component*)o.scanInfoButton ().get (), (juce::Component*)o.userManualButton ().get (),
                     (juce::Component*)o.firmwareButton ().get (), (juce::Component*)o.sizeButton ().get (),
                     (juce::Component*)o.rescanButton ().get (), (juce::Component*)o.exitButton ().get () })
        EXPECT_FALSE (c->isVisible ()) << c->getName ();
    // Load, Save and the version label stay, covered by the editor.
    EXPECT_TRUE (o.loadButton ()->isVisible ());
    EXPECT_TRUE (o.saveButton ()->isVisible ());
    EXPECT_TRUE (o.versionLabel ()->isVisible ());

    // Sets a running mode and starts the editor timer so handleGoInitial must undo both.
    shelltest::setMode (o, orvane::modeRecallRunning);
    o.startTimer (orvane::editorUpdateTimer, 20);
    o.handleGoInitial ();
    EXPECT_FALSE (o.editorShown ());
    EXPECT_EQ (o.appMode (), orvane::modeHome);
    EXPECT_FALSE (o.isTimerRunning (orvane::editorUpdateTimer));
    for (auto* e : editors (o))
        EXPECT_FALSE (e->isVisible ()) << e->getName ();
    // With two racks titled, only slots 0 and 1 reappear.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (o.rackButtons ()[(size_t)i]->isVisible (), i < 2) << "slot " << i;
    EXPECT_TRUE (o.exitButton ()->isVisible ());

    // The titles decide, not the rack list: a scan message outside the home
    // mode clears the titles and keeps the racks listed.
    shelltest::setMode (o, orvane::modeUnitSelected);
    // In a non-home mode a "Scan" message only clears the titles, which hides every slot on
    // return.
    o.handleMessage (RecallMessage ("Scan"));
    ASSERT_EQ (o.rackList ().size (), 2u);
    o.mavnEditor ()->setVisible (true);
    o.hide ();
    o.handleGoInitial ();
    for (int i = 0; i < 16; ++i)
        EXPECT_FALSE (o.rackButtons ()[(size_t)i]->isVisible ()) << "slot " << i;
}

TEST_F (ShellLayout, PaintDrawsOnlyTheFillWhileAnEditorIsShown)
{
    auto render = [this]
    {
        // The image starts transparent, so any pixel that paint does not draw stays see-through.
        juce::Image image (juce::Image::ARGB, o.getWidth (), o.getHeight (), true);
        juce::Graphics g (image);
        o.paint (g);
        return image;
    };
    // The logo mark sits at (26, 571) with side 66 in the small layout.
    const auto home = render ();
    bool markDrawn = false;
    // Samples every third pixel of the 66-pixel square. Any pixel other than the fill colour
    // proves the mark was drawn.
    for (int y = 571; y < 637 && !markDrawn; y += 3)
        for (int x = 26; x < 92 && !markDrawn; x += 3)
            markDrawn = home.getPixelAt (x, y) != juce::Colour (0xFFF3F3F3);
    EXPECT_TRUE (markDrawn);

    o.hide ();
    const auto editor = render ();
    // With an editor shown, the sampled pixels must all be the plain fill colour.
    for (int y = 0; y < editor.getHeight (); y += 7)
        for (int x = 0; x < editor.getWidth (); x += 7)
            ASSERT_EQ (editor.getPixelAt (x, y), juce::Colour (0xFFF3F3F3)) << x << "," << y;
}
TEST_F (ShellLayout, TheMainComponentIsOpaqueAndItsPaintCoversEveryPixel)
{
    // Marked opaque, its buffer is copied to the window, not blended over
    // what lies under it: its paint must cover it all, in both sizes.
    EXPECT_TRUE (o.isOpaque ());
    // Toggles the layout only when needed, so both layouts are checked in turn.
    for (const bool large : { false, true })
    {
        if (large != o.largeLayout ())
            o.handleSizeChange ();
        juce::Image image (juce::Image::ARGB, o.getWidth (), o.getHeight (), true);
        juce::Graphics g (image);
        o.paint (g);
        int seeThrough = 0;
        // Every pixel is checked, not a sample, because one transparent pixel would show what lies
        // underneath.
        for (int y = 0; y < image.getHeight (); ++y)
            for (int x = 0; x < image.getWidth (); ++x)
                seeThrough += image.getPixelAt (x, y).getAlpha () != 255 ? 1 : 0;
        EXPECT_EQ (seeThrough, 0) << (large ? "large" : "small");
    }
}

TEST_F (ShellLayout, OnlyTheExactScanMessageStartsTheScan)
{
    // Outside the home mode the scan only clears the rack titles, so the
    // titles show whether it ran.
    struct
    {
        const char* text;
        bool scans;
    } cases[] = { { "Scan", true }, { "scan", false }, { "Scan ", false }, { "", false }, { "Rescan", false } };
    vrack::addRack (scantest::spec (vrack::UnitType::Tosk, "T"));
    // The first button titled "Tosk" shows that no scan has cleared the titles.
    const auto titled = [this] { return o.rackButtons ()[0]->rackTitle == "Tosk"; };
    // A scan in the home mode titles the Tosk's button again.
    const auto titleTheRack = [this]
    {
        shelltest::setMode (o, orvane::modeHome);
        scan ();
        shelltest::setMode (o, orvane::modeRackMenu);
    };
    // Lists and titles the Tosk, then leaves the home mode so a later scan only clears the titles.
    titleTheRack ();
    for (const auto& c : cases)
    {
        // The rack is titled again only after a case that cleared the titles.
        if (!titled ())
            titleTheRack ();
        ASSERT_TRUE (titled ());
        o.handleMessage (RecallMessage (c.text));
        EXPECT_EQ (!titled (), c.scans) << "'" << c.text << "'";
        // A message in a non-home mode never leaves a scan running.
        EXPECT_FALSE (o.scanning ());
    }
    if (!titled ())
        titleTheRack ();
    // A plain juce::Message that is not a RecallMessage must also leave the titles alone.
    o.handleMessage (juce::Message ());
    EXPECT_TRUE (titled ());
}
} // namespace
