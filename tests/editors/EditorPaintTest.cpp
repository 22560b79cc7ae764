// How the five editors paint themselves: every pixel of their area, so
// nothing under them is drawn; the front panel of the size shown exactly as
// the drawable placed at its spot draws it; and its picture decoded only
// while the editor is shown, as are its toolbar's icons.

#include "controls/ButtonPictures.h"
#include "controls/VorlButton.h"
#include "editors/VorlDrovEdit.h"
#include "editors/VorlMavnEdit.h"
#include "editors/VorlPiloEdit.h"
#include "editors/VorlToskEdit.h"
#include "editors/VorlZundEdit.h"
#include "editors/layout/EditorIcons.h"
#include "editors/layout/FrameLayout.h"
#include "modes/Modes.h"
#include "resources/Pictures.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

using PaintedEditors = ::testing::Types<VorlDrovEdit, VorlToskEdit, VorlPiloEdit, VorlMavnEdit, VorlZundEdit>;

struct EditorClassNames
{
    template <class Editor> static std::string GetName (int)
    {
        if constexpr (std::is_same_v<Editor, VorlDrovEdit>)
            return "Drov";
        else if constexpr (std::is_same_v<Editor, VorlToskEdit>)
            return "Tosk";
        else if constexpr (std::is_same_v<Editor, VorlPiloEdit>)
            return "Pilo";
        else if constexpr (std::is_same_v<Editor, VorlMavnEdit>)
            return "Mavn";
        else
            return "Zund";
    }
};

struct SizeCase
{
    const char* name;
    int sizeCode;
    bool large;
};
constexpr SizeCase sizes[] = { { "small", orvane::sizeSmall, false }, { "large", orvane::sizeLarge, true } };

template <class Editor> class EditorPaint : public ::testing::Test
{
protected:
    void SetUp () override
    {
        editor = std::make_unique<Editor> ();
        // The Mavn editor paints its panel only while the overlay is off.
        editor->graphicsAcceleration = false;
    }

    /** What the editor's own paint draws, children left out. */
    juce::Image paintOwn ()
    {
        juce::Image image (juce::Image::ARGB, editor->getWidth (), editor->getHeight (), true,
                           juce::SoftwareImageType ());
        juce::Graphics g (image);
        editor->paint (g);
        return image;
    }

    /** The background, the panel as a drawable placed at the layout's spot
        and the logo mark: the pixels the editor has always painted. */
    juce::Image paintedAsDrawables (bool large)
    {
        const int w = editor->getWidth (), h = editor->getHeight ();
        juce::Image image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType ());
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xfff3f3f3));
        const auto& f = editorlayout::frameOf (large);
        const auto panel = orvane::pictures::drawable (editor->panelName (large));
        EXPECT_NE (panel, nullptr);
        if (panel != nullptr)
        {
            const auto b = panel->getDrawableBounds ();
            const int pw = juce::roundToInt (b.getWidth ()), ph = juce::roundToInt (b.getHeight ());
            panel->drawWithin (
                g, juce::Rectangle<float> ((float)f.panelX, (float)(h - f.panelMargin - ph), (float)pw, (float)ph),
                juce::RectanglePlacement::centred, 1.0f);
        }
        editor->logoMark->drawWithin (
            g, juce::Rectangle<float> ((float)(w / 50), (float)(h - h / 7), (float)(w / 20), (float)(w / 20)),
            juce::RectanglePlacement::centred, 1.0f);
        return image;
    }

    std::unique_ptr<Editor> editor;
};

/** The first pixel where two pictures differ, as text; empty when none. */
std::string firstDifference (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds () != b.getBounds ())
        return "sizes differ";
    for (int y = 0; y < a.getHeight (); ++y)
        for (int x = 0; x < a.getWidth (); ++x)
            if (a.getPixelAt (x, y).getARGB () != b.getPixelAt (x, y).getARGB ())
                return "at " + std::to_string (x) + "," + std::to_string (y) + ": "
                    + a.getPixelAt (x, y).toString ().toStdString () + " against "
                    + b.getPixelAt (x, y).toString ().toStdString ();
    return {};
}
} // namespace

TYPED_TEST_SUITE (EditorPaint, PaintedEditors, EditorClassNames);

TYPED_TEST (EditorPaint, ThePanelIsPaintedPixelForPixelAsTheDrawablePlacedAtItsSpot)
{
    for (const auto& size : sizes)
    {
        SCOPED_TRACE (size.name);
        this->editor->handleSizeChange (size.sizeCode);
        EXPECT_EQ (firstDifference (this->paintOwn (), this->paintedAsDrawables (size.large)), "");
    }
}

TYPED_TEST (EditorPaint, RepaintingSomeRectanglesDrawsThemAsTheWholePaintDoes)
{
    for (const auto& size : sizes)
    {
        SCOPED_TRACE (size.name);
        this->editor->handleSizeChange (size.sizeCode);
        const auto whole = this->paintOwn ();
        const int w = whole.getWidth (), h = whole.getHeight ();
        // Scattered like the faders' repaints, over the panel and across its
        // edges and the editor's, and through the logo mark.
        for (const auto& group :
             { std::vector<juce::Rectangle<int>> {
                   { w / 3, h / 2, 90, 60 }, { w / 2, h / 4, 17, 3 }, { w - 70, h - 200, 100, 120 } },
               std::vector<juce::Rectangle<int>> {
                   { 10, 10, 50, 40 }, { 0, h - 30, w, 30 }, { w / 50 + w / 40, h - h / 7 + w / 40, 9, 30 } } })
        {
            juce::RectangleList<int> parts;
            for (const auto& r : group)
                parts.add (r);
            auto image = whole.createCopy ();
            {
                juce::Graphics g (image);
                g.reduceClipRegion (parts);
                g.fillAll (juce::Colours::magenta);
                this->editor->paint (g);
            }
            EXPECT_EQ (firstDifference (image, whole), "");
        }
    }
}

TYPED_TEST (EditorPaint, EveryPixelOfTheEditorIsPaintedOpaquely)
{
    // Marked opaque, the editor hides what lies under it from every repaint:
    // its paint must then cover its whole area, in either drawing mode.
    EXPECT_TRUE (this->editor->isOpaque ());
    for (const bool accelerated : { false, true })
        for (const auto& size : sizes)
        {
            SCOPED_TRACE (std::string (size.name) + (accelerated ? " accelerated" : ""));
            this->editor->graphicsAcceleration = accelerated;
            this->editor->handleSizeChange (size.sizeCode);
            const auto image = this->paintOwn ();
            int seeThrough = 0;
            for (int y = 0; y < image.getHeight (); ++y)
                for (int x = 0; x < image.getWidth (); ++x)
                    seeThrough += image.getPixelAt (x, y).getAlpha () != 255 ? 1 : 0;
            EXPECT_EQ (seeThrough, 0);
        }
}

TYPED_TEST (EditorPaint, ThePanelPictureIsDecodedAtTheFirstPaintAndLetGoWhenTheEditorIsHidden)
{
    // Every editor is built at start-up; most are never shown.
    auto& e = *this->editor;
    e.handleSizeChange (orvane::sizeSmall);
    EXPECT_FALSE (e.holdsPanelPicture ());
    e.setVisible (true);
    this->paintOwn ();
    EXPECT_TRUE (e.holdsPanelPicture ());
    e.setVisible (false);
    EXPECT_FALSE (e.holdsPanelPicture ());

    // Shown again, the same pixels come from the picture decoded once more.
    e.setVisible (true);
    EXPECT_EQ (firstDifference (this->paintOwn (), this->paintedAsDrawables (false)), "");
}

TYPED_TEST (EditorPaint, BetweenTheTwoLayoutsNoPanelPictureIsDecoded)
{
    this->editor->setSize (1500, 800);
    this->paintOwn ();
    EXPECT_FALSE (this->editor->holdsPanelPicture ());
}

TYPED_TEST (EditorPaint, TheToolbarIconsAreHeldOnlyWhileTheEditorIsShown)
{
    auto& e = *this->editor;
    const auto buttons = { e.startButton.get (), e.homeButton.get (), e.exitButton.get (), e.sizeButton.get () };
    for (auto* b : buttons)
        EXPECT_FALSE (b->icon.isValid ()) << b->getName ();

    // Shown: each its icon, Size the way it goes from the size shown.
    namespace bp = orvane::buttonpictures;
    const auto same = [] (const juce::Image& icon, const char* name)
    { return icon.isValid () && icon.getPixelData () == orvane::pictures::image (name).getPixelData (); };
    for (const auto& size : sizes)
    {
        SCOPED_TRACE (size.name);
        e.handleSizeChange (size.sizeCode);
        e.setVisible (true);
        EXPECT_TRUE (same (e.startButton->icon, editoricons::start));
        EXPECT_TRUE (same (e.homeButton->icon, editoricons::home));
        EXPECT_TRUE (same (e.exitButton->icon, bp::toolbarExit.name));
        EXPECT_TRUE (same (e.sizeButton->icon, size.large ? bp::toolbarZoomOut.name : bp::toolbarZoomIn.name));
        e.setVisible (false);
        for (auto* b : buttons)
            EXPECT_FALSE (b->icon.isValid ()) << b->getName ();
    }
}
