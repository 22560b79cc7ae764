#include "resources/Fonts.h"

#include "resources/ColourScheme.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvane
{
namespace
{
// The default look of every component: maps the font names, and draws the
// framework's own windows (alerts, file chooser, dialogs, menus) in the
// application's light scheme instead of the framework's dark one.
class FontMappingLookAndFeel : public juce::LookAndFeel_V4
{
public:
    FontMappingLookAndFeel () { applyLightScheme (*this); }

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override
    {
        if (font.getTypefaceName ().equalsIgnoreCase ("Arial"))
            return mappedTypeface (font);
        return juce::LookAndFeel_V4::getTypefaceForFont (font);
    }
};
} // namespace

void installFontMapping ()
{
    // Every font lookup goes through the default look-and-feel, whatever
    // look is set on the component, so this is the one place to map names.
    static FontMappingLookAndFeel mapping;
    if (&juce::LookAndFeel::getDefaultLookAndFeel () != &mapping)
        juce::LookAndFeel::setDefaultLookAndFeel (&mapping);
}
} // namespace orvane
