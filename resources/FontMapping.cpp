// The font mapping itself, which needs only the framework's graphics: the art
// generator links this without the GUI modules.

#include "resources/Fonts.h"

namespace juce
{
// The framework's own hook through which every font finds its typeface.
using GetTypefaceForFont = Typeface::Ptr (*) (const Font&);
extern GetTypefaceForFont juce_getTypefaceForFont;
} // namespace juce

namespace orvane
{
juce::Typeface::Ptr mappedTypeface (const juce::Font& font)
{
    juce::Font mapped (font);
    if (font.getTypefaceName ().equalsIgnoreCase ("Arial"))
        mapped.setTypefaceName (arialSubstitute ());
    return juce::Font::getDefaultTypefaceForFont (mapped);
}

const char* arialSubstitute () { return "Liberation Sans"; }

void installHeadlessFontMapping () { juce::juce_getTypefaceForFont = mappedTypeface; }
} // namespace orvane
