/*
 * Checks that asking for Arial gives Liberation Sans, by typeface name, string width and rendered
 * pixels, and that a label picks up the mapped face. It also checks the embedded picture table:
 * every resource is PNG data, missing names give null or empty results, and each picture's size
 * can be read without decoding it. The two helpers draw text into an image and count its bright
 * pixels, so rendered output can be compared.
 */
#include "BinaryData.h"
#include "resources/Fonts.h"
#include "resources/Pictures.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
// Renders text into an image and returns the image (white on black).
juce::Image renderText (const juce::Font& font, const juce::String& text)
{
    // The cleared image is filled black and the text is drawn white, so a brightness above 0.5
    // marks glyph pixels.
    juce::Image image (juce::Image::RGB, 400, 60, true, juce::SoftwareImageType ());
    juce::Graphics g (image);
    g.fillAll (juce::Colours::black);
    g.setColour (juce::Colours::white);
    g.setFont (font);
    g.drawText (text, 0, 0, 400, 60, juce::Justification::centredLeft, false);
    return image;
}

int litPixels (const juce::Image& image)
{
    int count = 0;
    for (int y = 0; y < image.getHeight (); ++y)
        for (int x = 0; x < image.getWidth (); ++x)
            count += image.getPixelAt (x, y).getBrightness () > 0.5f ? 1 : 0;
    return count;
}
} // namespace

TEST (Fonts, ArialResolvesToLiberationSans)
{
    const juce::Font arial ("Arial", 24.0f, juce::Font::plain);
    auto face = arial.getTypefacePtr ();
    ASSERT_NE (face, nullptr);
    EXPECT_EQ (face->getName (), juce::String (orvane::arialSubstitute ()));
}

TEST (Fonts, LabelInArialDrawsTheSameGlyphsAsLiberationSans)
{
    const juce::String text ("Recall 0123 Orvane");
    const auto viaArial = renderText (juce::Font ("Arial", 24.0f, juce::Font::plain), text);
    const auto direct = renderText (juce::Font ("Liberation Sans", 24.0f, juce::Font::plain), text);

    // Two blank images would also compare equal, so this requires more than 100 lit pixels before
    // the pixel comparison can mean anything.
    ASSERT_GT (litPixels (direct), 100) << "Liberation Sans is not installed (fonts-liberation)";
    EXPECT_EQ (juce::Font ("Arial", 24.0f, juce::Font::plain).getStringWidthFloat (text),
               juce::Font ("Liberation Sans", 24.0f, juce::Font::plain).getStringWidthFloat (text));

    // Counts pixel positions where the two renderings differ; any change in face or hinting makes
    // this non-zero.
    int differing = 0;
    for (int y = 0; y < direct.getHeight (); ++y)
        for (int x = 0; x < direct.getWidth (); ++x)
            differing += direct.getPixelAt (x, y) != viaArial.getPixelAt (x, y) ? 1 : 0;
    EXPECT_EQ (differing, 0);
}

TEST (Fonts, ALabelComponentUsesTheMappedFace)
{
    juce::Label label ("l", "Orvane");
    label.setFont (juce::Font ("Arial", 20.0f, juce::Font::plain));
    // Compares with the literal family name, so a label's font goes through the same mapping as a
    // plain Font.
    EXPECT_EQ (label.getFont ().getTypefacePtr ()->getName (), juce::String ("Liberation Sans"));
}

TEST (Pictures, LogoPicturesLoadByNameAtTheirSizes)
{
    struct Case
    {
        const char* name;
        int w, h;
    };
    for (auto c : { Case { "logoPicture", 200, 48 }, Case { "logoMark", 200, 200 } })
    {
        SCOPED_TRACE (c.name);
        const auto image = orvane::pictures::image (c.name);
        ASSERT_TRUE (image.isValid ());
        EXPECT_EQ (image.getWidth (), c.w);
        EXPECT_EQ (image.getHeight (), c.h);
        EXPECT_TRUE (image.hasAlphaChannel ());
        EXPECT_NE (orvane::pictures::drawable (c.name), nullptr);
    }
}

TEST (Pictures, TableIsConsistentAndMissingNamesAreNull)
{
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        int size = 0;
        const auto* data = BinaryData::getNamedResource (BinaryData::namedResourceList[i], size);
        ASSERT_NE (data, nullptr) << BinaryData::namedResourceList[i];
        ASSERT_GT (size, 8);
        // Each resource must start with the PNG signature.
        EXPECT_EQ (std::memcmp (data, "\x89PNG", 4), 0) << BinaryData::namedResourceList[i];
    }
    // The size starts non-zero so the check below shows that data() writes 0 for a missing name.
    int size = 123;
    EXPECT_EQ (orvane::pictures::data ("noSuchPicture", size), nullptr);
    EXPECT_TRUE (orvane::pictures::sizeOf ("noSuchPicture").isEmpty ());
    EXPECT_EQ (size, 0);
    EXPECT_FALSE (orvane::pictures::image ("noSuchPicture").isValid ());
}

TEST (Pictures, EachPicturesSizeIsReadWithoutDecodingIt)
{
    // Layouts place controls by a picture's size before anything decodes it.
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        const juce::String resource (BinaryData::namedResourceList[i]);
        // Strips the "_png" suffix to get the name the pictures functions take, for example
        // "logoMark_png" becomes "logoMark"; a name without the suffix stays whole.
        const auto name = resource.upToLastOccurrenceOf ("_png", false, false);
        SCOPED_TRACE (name);
        const auto decoded = orvane::pictures::decodeUncached (name.toRawUTF8 ());
        ASSERT_TRUE (decoded.isValid ());
        // The size read from the data must equal the decoded bounds, origin included.
        EXPECT_EQ (orvane::pictures::sizeOf (name.toRawUTF8 ()), decoded.getBounds ());
    }
}
