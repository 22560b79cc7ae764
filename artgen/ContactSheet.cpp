// Renders every embedded picture, then every registered look section, onto
// one PNG for review.

#include "BinaryData.h"
#include "artgen/Sheet.h"
#include "artgen/Style.h"
#include "resources/Fonts.h"

#include <cstdio>

namespace artgen::sheet
{
// The vector is a function-local static, so each static Add in another file finds it constructed
// whatever order the files are initialised in.
std::vector<Section>& sections ()
{
    static std::vector<Section> all;
    return all;
}
} // namespace artgen::sheet

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI gui;
    orvane::installFontMapping ();

    // The first argument is resolved against the working directory; without one, the sheet goes to
    // contact_sheet.png there.
    const juce::File out (argc > 1 ? juce::File::getCurrentWorkingDirectory ().getChildFile (argv[1])
                                   : juce::File::getCurrentWorkingDirectory ().getChildFile ("contact_sheet.png"));

    constexpr int width = 1800, cell = 170, label = 30, margin = 20;
    // Example: (1800 - 40) / 170 gives 10 columns, and 23 resources give (23 + 9) / 10 = 3 rows.
    const int columns = (width - 2 * margin) / cell;
    const int pictureRows = (BinaryData::namedResourceListSize + columns - 1) / columns;

    // Each picture row takes cell + label = 200 px. Each section adds 40 for its title plus its
    // height and a margin, the same steps the drawing loop below takes.
    int height = margin + 40 + pictureRows * (cell + label) + margin;
    for (auto& s : artgen::sheet::sections ())
        height += 40 + s.height + margin;

    juce::Image sheet (juce::Image::ARGB, width, height, true, juce::SoftwareImageType ());
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff3b3d42));
    g.setFont (artgen::style::font (22.0f, true));
    g.setColour (juce::Colours::white);
    g.drawText ("Orvane pictures", margin, margin, width, 30, juce::Justification::left);

    int y = margin + 40;
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        const juce::String name (BinaryData::namedResourceList[i]);
        int size = 0;
        // An entry whose data does not decode gives an invalid image. It is drawn as a bare
        // checkerboard with a 0x0 caption.
        const auto* data = BinaryData::getNamedResource (name.toRawUTF8 (), size);
        const auto image = juce::ImageCache::getFromMemory (data, size);
        const int col = i % columns, row = i / columns;
        auto box = juce::Rectangle<int> (margin + col * cell, y + row * (cell + label), cell - 10, cell - 10);

        // Checkerboard so transparency shows.
        for (int cy = 0; cy < box.getHeight (); cy += 10)
            for (int cx = 0; cx < box.getWidth (); cx += 10)
            {
                // Example: cx 10, cy 0 gives (10 / 10) % 2 = 1, the lighter square; cx 10, cy 10
                // gives 0, the darker one.
                g.setColour (((cx + cy) / 10) % 2 ? juce::Colour (0xff55575c) : juce::Colour (0xff4a4c51));
                g.fillRect (box.getX () + cx, box.getY () + cy, 10, 10);
            }
        if (image.isValid ())
            g.drawImageWithin (image, box.getX (), box.getY (), box.getWidth (), box.getHeight (),
                               juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize);
        g.setColour (juce::Colours::white);
        g.setFont (artgen::style::font (11.0f));
        const auto caption = name.upToLastOccurrenceOf ("_png", false, false) + " " + juce::String (image.getWidth ())
            + "x" + juce::String (image.getHeight ());
        g.drawFittedText (caption, box.getX (), box.getBottom () + 2, box.getWidth (), label - 4,
                          juce::Justification::centredTop, 2);
    }
    y += pictureRows * (cell + label) + margin;

    for (auto& s : artgen::sheet::sections ())
    {
        g.setFont (artgen::style::font (20.0f, true));
        g.setColour (juce::Colours::white);
        g.drawText (s.title, margin, y, width, 30, juce::Justification::left);
        y += 40;
        // The saved state restores the clip on each pass, so every section is limited to its own
        // band.
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (margin, y, width - 2 * margin, s.height);
        s.draw (g, { margin, y, width - 2 * margin, s.height });
        y += s.height + margin;
    }

    // The old file is deleted first because FileOutputStream appends to an existing file.
    out.deleteFile ();
    juce::FileOutputStream stream (out);
    juce::PNGImageFormat png;
    // A stream that cannot open or a failed PNG encode makes the program exit with 1.
    if (!stream.openedOk () || !png.writeImageToStream (sheet, stream))
    {
        std::fprintf (stderr, "cannot write %s\n", out.getFullPathName ().toRawUTF8 ());
        return 1;
    }
    std::printf ("wrote %s\n", out.getFullPathName ().toRawUTF8 ());
    return 0;
}
