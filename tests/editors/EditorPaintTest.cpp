// How the five editors paint themselves: every pixel of their area, so
// nothing under them is drawn.

#include "editors/VorlDrovEdit.h"
#include "editors/VorlMavnEdit.h"
#include "editors/VorlPiloEdit.h"
#include "editors/VorlToskEdit.h"
#include "editors/VorlZundEdit.h"
#include "modes/Modes.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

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

    std::unique_ptr<Editor> editor;
};

} // namespace

TYPED_TEST_SUITE (EditorPaint, PaintedEditors, EditorClassNames);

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
