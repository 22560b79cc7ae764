#include "resources/Fonts.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace juce
{
// The framework's own hook through which every font finds its typeface.
using GetTypefaceForFont = Typeface::Ptr (*) (const Font&);
extern GetTypefaceForFont juce_getTypefaceForFont;
} // namespace juce

namespace orvane
{
namespace
{
juce::Typeface::Ptr mappedTypeface (const juce::Font& font)
{
    juce::Font mapped (font);
    if (font.getTypefaceName ().equalsIgnoreCase ("Arial"))
        mapped.setTypefaceName (arialSubstitute ());
    return juce::Font::getDefaultTypefaceForFont (mapped);
}

class FontMappingLookAndFeel : public juce::LookAndFeel_V4
{
public:
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override
    {
        if (font.getTypefaceName ().equalsIgnoreCase ("Arial"))
            return mappedTypeface (font);
        return juce::LookAndFeel_V4::getTypefaceForFont (font);
    }
};
} // namespace

const char* arialSubstitute () { return "Liberation Sans"; }

void installFontMapping ()
{
    // Every font lookup goes through the default look-and-feel, whatever
    // look is set on the component, so this is the one place to map names.
    static FontMappingLookAndFeel mapping;
    if (&juce::LookAndFeel::getDefaultLookAndFeel () != &mapping)
        juce::LookAndFeel::setDefaultLookAndFeel (&mapping);
}
void installHeadlessFontMapping () { juce::juce_getTypefaceForFont = mappedTypeface; }
} // namespace orvane
