#include "controls/buttonLookAndFeel.h"

#include "controls/ButtonTables.h"
#include "controls/VorlButton.h"
#include "resources/Pictures.h"

namespace bp = orvane::buttonpictures;
namespace bt = orvane::buttontables;

namespace
{
juce::Colour colourOf (bt::argb value) { return juce::Colour (value); }

/** Fills the whole button and, when asked, draws the 1-pixel black frame
    inside its bounds. */
void drawBox (juce::Graphics& g, float w, float h, bt::argb fill, bool frame)
{
    g.setColour (colourOf (fill));
    g.fillRect (juce::Rectangle<float> (w, h));
    if (frame)
    {
        g.setColour (colourOf (bt::frameBlack));
        g.drawRect (juce::Rectangle<float> (w, h), 1.0f);
    }
}

/** While it lives, everything a look draws for a disabled button (or one in
    a disabled parent) goes into a layer laid over the parent at the disabled
    opacity: the button shows, dimmed. An enabled button is drawn as it is. */
class DimmedWhenDisabled
{
public:
    DimmedWhenDisabled (juce::Graphics& graphics, const juce::Component& button)
        : g (graphics)
        , dimmed (!button.isEnabled ())
    {
        if (dimmed)
            g.beginTransparencyLayer (bt::disabledOpacity);
    }

    ~DimmedWhenDisabled ()
    {
        if (dimmed)
            g.endTransparencyLayer ();
    }

private:
    juce::Graphics& g;
    const bool dimmed;

    JUCE_DECLARE_NON_COPYABLE (DimmedWhenDisabled)
};

/** One line of text centred in a box, shortened with an ellipsis when too wide. */
void drawLine (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box, float fontHeight,
               bool bold = false)
{
    if (text.isEmpty ())
        return;
    g.setFont (juce::Font (fontHeight, bold ? juce::Font::bold : juce::Font::plain));
    g.drawText (text, box, juce::Justification::centred, true);
}

/** One line of text whose vertical centre lies on y, centred between x0 and x1. */
void drawLineCentredOn (juce::Graphics& g, const juce::String& text, float x0, float x1, float y, float fontHeight)
{
    // A box of the line's own height centred on y places the text exactly as
    // a box of zero height at y would (which the framework would clip away).
    const float boxHeight = fontHeight * 2.0f;
    drawLine (g, text, { x0, y - boxHeight * 0.5f, x1 - x0, boxHeight }, fontHeight);
}
} // namespace

// ---- Picture looks -----------------------------------------------------------

VorlPictureButtonLnF::~VorlPictureButtonLnF () = default;

void VorlPictureButtonLnF::drawDrawableButton (juce::Graphics& g, juce::DrawableButton& button, bool, bool)
{
    // These looks read the fields of a VorlButton; on any other button they
    // draw nothing rather than read fields it does not have.
    if (auto* vorl = dynamic_cast<VorlButton*> (&button))
    {
        const DimmedWhenDisabled dim (g, button);
        drawVorlButton (g, *vorl, (float)button.getWidth (), (float)button.getHeight ());
    }
}

std::unique_ptr<juce::Drawable> VorlPictureButtonLnF::decode (const char* name)
{
    return name != nullptr ? orvane::pictures::drawable (name) : nullptr;
}

bool VorlPictureButtonLnF::drawStretched (juce::Graphics& g, const juce::Drawable* picture, float w, float h)
{
    if (picture == nullptr)
        return false;
    picture->drawWithin (g, { 0.0f, 0.0f, w, h }, juce::RectanglePlacement::stretchToFit, 1.0f);
    return true;
}

VorlSwitchLnF::VorlSwitchLnF (bool isLarge)
    : large (isLarge)
{
    const auto& capNames = large ? bp::largeCaps : bp::smallCaps;
    for (int i = 0; i < bp::capCount; ++i)
        caps[(size_t)i] = decode (capNames[i].name);
    for (int i = 0; i < bp::legendCount; ++i)
        legends[(size_t)i] = decode (large ? bp::legends[i].large : bp::legends[i].small);
}

void VorlSwitchLnF::drawVorlButton (juce::Graphics& g, const VorlButton& button, float w, float h)
{
    drawStretched (g, caps[(size_t)bt::capForState (button.displayState)].get (), w, h);

    const int legend = bt::legendForLabel (button.labelId, large);
    if (legend >= 0 && drawStretched (g, legends[(size_t)legend].get (), w, h))
        return;

    // No legend picture (or it failed to decode): the small look writes the
    // name instead, in the bold weight of the legend pictures beside it; the
    // large look leaves the cap alone.
    if (!large)
    {
        g.setColour (juce::Colours::black);
        drawLine (g, button.getName (), { 0.0f, 0.0f, w, h }, bt::switchNameFontHeight (w), true);
    }
}

VorlButtonSmallLnF::VorlButtonSmallLnF ()
    : VorlSwitchLnF (false)
{
}
VorlButtonSmallLnF::~VorlButtonSmallLnF () = default;

VorlButtonLargeLnF::VorlButtonLargeLnF ()
    : VorlSwitchLnF (true)
{
}
VorlButtonLargeLnF::~VorlButtonLargeLnF () = default;

VorlLedLnF::VorlLedLnF (bool large)
{
    const auto& names = large ? bp::largeLeds : bp::smallLeds;
    for (int i = 0; i < bp::ledCount; ++i)
        leds[(size_t)i] = decode (names[i].name);
}

void VorlLedLnF::drawVorlButton (juce::Graphics& g, const VorlButton& button, float w, float h)
{
    drawStretched (g, leds[(size_t)bt::ledFor (button.ledOn, button.displayState)].get (), w, h);
}

VorlButtonSmallLedLnF::VorlButtonSmallLedLnF ()
    : VorlLedLnF (false)
{
}
VorlButtonSmallLedLnF::~VorlButtonSmallLedLnF () = default;

VorlButtonLargeLedLnF::VorlButtonLargeLedLnF ()
    : VorlLedLnF (true)
{
}
VorlButtonLargeLedLnF::~VorlButtonLargeLedLnF () = default;

VorlFaceLnF::VorlFaceLnF (bool large)
{
    const auto& names = large ? bp::largeFaces : bp::smallFaces;
    for (int i = 0; i < bp::faceCount; ++i)
        faces[(size_t)i] = decode (names[i].name);
}

void VorlFaceLnF::drawVorlButton (juce::Graphics& g, const VorlButton& button, float w, float h)
{
    drawStretched (g, faces[(size_t)bt::faceForState (button.displayState)].get (), w, h);
}

VorlButtonMavnSmallLnF::VorlButtonMavnSmallLnF ()
    : VorlFaceLnF (false)
{
}
VorlButtonMavnSmallLnF::~VorlButtonMavnSmallLnF () = default;

VorlButtonMavnLargeLnF::VorlButtonMavnLargeLnF ()
    : VorlFaceLnF (true)
{
}
VorlButtonMavnLargeLnF::~VorlButtonMavnLargeLnF () = default;

// ---- Rack buttons ------------------------------------------------------------

VorlButtonRackPresent::VorlButtonRackPresent () = default;
VorlButtonRackPresent::~VorlButtonRackPresent () = default;

bool VorlButtonRackPresent::twoColumns (const juce::String& title, const juce::String& line2, bool excluded)
{
    return title.contains ("Mavn") && (line2.isNotEmpty () || excluded);
}

void VorlButtonRackPresent::drawDrawableButton (juce::Graphics& g, juce::DrawableButton& drawable, bool highlighted,
                                                bool down)
{
    auto* button = dynamic_cast<VorlButtonWithRack*> (&drawable);
    if (button == nullptr)
        return;

    namespace r = bt::rack;
    const DimmedWhenDisabled dim (g, *button);
    picture = button->rackPicture;
    const float w = (float)button->getWidth (), h = (float)button->getHeight (), f = button->fontHeight;
    const bool excluded = button->getToggleState ();
    const bool columns = twoColumns (button->rackTitle, button->rackLine2, excluded);

    const auto box = bt::rackBox (excluded, highlighted, down);
    drawBox (g, w, h, box.fill, box.frame);

    // Everything after the box is at half opacity while the rack is excluded.
    g.setColour (juce::Colours::black);
    g.setOpacity (excluded ? r::excludedOpacity : 1.0f);

    if (picture.isValid ())
        g.drawImage (picture, { 0.0f, r::photoTop * h, w, r::photoHeight * h }, juce::RectanglePlacement::stretchToFit);

    drawLine (g, button->rackTitle, { 0.0f, 0.0f, w, h / 3.0f }, r::titleScale * f);

    const juce::String line2 = excluded ? juce::String ("Excluded") : button->rackLine2;
    const float line2Height = excluded ? r::titleScale * f : f;
    if (columns)
    {
        drawLineCentredOn (g, line2, 0.0f, w / 2.0f, h / r::lowerDivisor, line2Height);
        drawLineCentredOn (g, button->rackLine3, w / r::rightColumn, w, h / r::lowerDivisor, r::line3Scale * f);
    }
    else
    {
        drawLineCentredOn (g, line2, 0.0f, w, h / r::line2Divisor, line2Height);
        drawLineCentredOn (g, button->rackLine3, 0.0f, w, h / r::lowerDivisor, r::line3Scale * f);
    }
}

// ---- Toolbar and router buttons ----------------------------------------------

VorlButtonToolBar::VorlButtonToolBar () = default;
VorlButtonToolBar::~VorlButtonToolBar () = default;

void VorlButtonToolBar::drawDrawableButton (juce::Graphics& g, juce::DrawableButton& drawable, bool highlighted,
                                            bool down)
{
    auto* button = dynamic_cast<VorlButtonWithImage*> (&drawable);
    if (button == nullptr)
        return;

    namespace t = bt::toolbar;
    const juce::Image& picture = button->icon; // held by the button only
    const float w = (float)button->getWidth (), h = (float)button->getHeight ();

    const auto box = bt::toolbarBox (button->buttonMode, highlighted, down);
    drawBox (g, w, h, box.fill, box.frame);

    if (!button->isEnabled ()) // also false when a parent is disabled
        return;

    g.setColour (juce::Colours::black);
    const auto caption = button->iconLeft ? juce::Rectangle<float> (w / 4.0f, h / 3.0f, w / 1.5f, h / 3.0f)
                                          : juce::Rectangle<float> (0.0f, h / t::captionTop, w, h / t::captionHeight);
    drawLine (g, button->getButtonText (), caption, button->fontHeight);

    if (picture.isValid ())
    {
        // The width sets both sides of the icon's square.
        const float side = w / t::iconSide;
        const auto at = button->iconLeft ? juce::Point<float> (w / 11.0f, w / 12.0f)
                                         : juce::Point<float> (w / 2.0f - w / 12.0f, h / t::iconTop);
        g.drawImage (picture, { at.x, at.y, side, side }, juce::RectanglePlacement::stretchToFit);
    }
}

VorlButtonToolBar2::VorlButtonToolBar2 () = default;
VorlButtonToolBar2::~VorlButtonToolBar2 () = default;

void VorlButtonToolBar2::drawDrawableButton (juce::Graphics& g, juce::DrawableButton& drawable, bool highlighted,
                                             bool down)
{
    auto* button = dynamic_cast<VorlButtonWithImage2*> (&drawable);
    if (button == nullptr)
        return;

    namespace r = bt::router;
    picture = button->icon;
    const int iw = button->getWidth (), ih = button->getHeight ();
    const float w = (float)iw, h = (float)ih;

    if (button->arrowMode)
    {
        // A connector: a line or arrow across the middle, drawn also when
        // the button is disabled. Integer halves keep it on a pixel row.
        const auto line = button->arrowVertical ? juce::Line<float> ((float)(iw / 2), h, (float)(iw / 2), 0.0f)
                                                : juce::Line<float> (0.0f, (float)(ih / 2), w, (float)(ih / 2));
        g.setColour (juce::Colours::black);
        if (button->arrowFilled)
            g.drawArrow (line, r::shaft, r::headWidth, r::headLength);
        else
            g.drawLine (line, r::shaft);
        return;
    }

    const auto box
        = bt::routerBox (button->buttonMode, button->boxColour.getARGB (), button->noTint, highlighted, down);
    drawBox (g, w, h, box.fill, box.frame);

    if (!button->isEnabled ())
        return;

    g.setColour (juce::Colours::black);
    drawLine (g, button->getButtonText (), { 0.0f, h / r::captionTop, w, h / 3.0f }, button->fontHeight);

    if (picture.isValid ())
        g.drawImage (picture, { w / 10.0f, h / 10.0f, w - w / 5.0f, h / 1.8f }, juce::RectanglePlacement::stretchToFit);
}

// ---- Text buttons --------------------------------------------------------------

VorlTextButtonLNF::VorlTextButtonLNF () = default;
VorlTextButtonLNF::~VorlTextButtonLNF () = default;

void VorlTextButtonLNF::drawDrawableButton (juce::Graphics& g, juce::DrawableButton& drawable, bool highlighted,
                                            bool down)
{
    auto* button = dynamic_cast<VorlTextButton*> (&drawable);
    if (button == nullptr)
        return;

    const DimmedWhenDisabled dim (g, *button);
    const float w = (float)button->getWidth (), h = (float)button->getHeight ();
    const auto colours = bt::textButtonBox (button->getToggleState (), highlighted, down);

    g.setColour (colourOf (colours.fill));
    g.fillRect (juce::Rectangle<float> (w, h));
    g.setColour (colourOf (colours.frame));
    g.drawRect (juce::Rectangle<float> (w, h), 1.0f);

    g.setColour (juce::Colours::black);
    drawLine (g, button->getButtonText (), { 0.0f, 0.0f, w, h }, button->fontHeight);
}

VorlRoundedTextButtonLnF::~VorlRoundedTextButtonLnF () = default;

int VorlRoundedTextButtonLnF::cornerSize (int w, int h)
{
    return juce::jmin (juce::roundToInt (0.1f * (float)w), juce::roundToInt (0.1f * (float)h));
}

void VorlRoundedTextButtonLnF::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                                     const juce::Colour& colour, bool highlighted, bool)
{
    const float w = (float)button.getWidth (), h = (float)button.getHeight ();
    const float corner = (float)cornerSize (button.getWidth (), button.getHeight ());

    juce::Path outline;
    outline.addRoundedRectangle (0.0f, 0.0f, w, h, corner, corner, true, true, true, true);

    g.setColour (colour);
    g.fillPath (outline);

    // The stroke is centred on the edge: only its inner half falls inside.
    g.setColour (juce::Colours::black);
    g.strokePath (outline,
                  juce::PathStrokeType (bt::roundedOutlineThickness (highlighted), juce::PathStrokeType::mitered,
                                        juce::PathStrokeType::butt));
}

void VorlRoundedTextButtonLnF::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const int w = button.getWidth (), h = button.getHeight ();
    g.setFont (juce::Font ("Arial", 0.4f * (float)h, juce::Font::bold));
    g.setColour (juce::Colours::black.withMultipliedAlpha (button.isEnabled () ? 1.0f : 0.5f));
    // Too wide: squeezed to 70 % first (the framework's default for a
    // minimum scale of 0), then shortened. Never wraps.
    g.drawFittedText (button.getButtonText (), 0, 0, w, h, juce::Justification::centred, 1, 0.0f);
}

buttonLookAndFeel::buttonLookAndFeel () = default;
buttonLookAndFeel::~buttonLookAndFeel () = default;

buttonLookAndFeelSimple::buttonLookAndFeelSimple () = default;
buttonLookAndFeelSimple::~buttonLookAndFeelSimple () = default;
