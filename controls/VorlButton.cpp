#include "controls/VorlButton.h"

namespace
{
// The buttons carry no images: with this style the framework leaves the
// whole of the painting to the look's drawDrawableButton.
constexpr auto pictureDrawn = juce::DrawableButton::ImageStretched;
} // namespace

VorlButton::VorlButton (const juce::String& name, int label)
    : juce::DrawableButton (name, pictureDrawn)
    , labelId (label)
    , buttonName (name)
{
}

VorlButton::~VorlButton () = default;

VorlTextButton::VorlTextButton (const juce::String& name)
    : juce::DrawableButton (name, pictureDrawn)
{
}

VorlTextButton::~VorlTextButton () = default;

VorlButtonWithImage::VorlButtonWithImage (const juce::String& name, const juce::Image& iconPicture)
    : juce::DrawableButton (name, pictureDrawn)
    , icon (iconPicture)
{
}

VorlButtonWithImage::~VorlButtonWithImage () = default;

VorlButtonWithImage2::VorlButtonWithImage2 (const juce::String& name, const juce::Image& iconPicture)
    : juce::DrawableButton (name, pictureDrawn)
    , icon (iconPicture)
{
}

VorlButtonWithImage2::~VorlButtonWithImage2 () = default;

VorlButtonWithRack::VorlButtonWithRack (const juce::String& name, const juce::Image& picture)
    : juce::DrawableButton (name, pictureDrawn)
    , rackPicture (picture)
{
}

VorlButtonWithRack::~VorlButtonWithRack () = default;

bool VorlButtonWithRack::isPopupClick (const juce::ModifierKeys& modifiers) noexcept
{
    // The right button, or a left click with the Control key held. Tested on
    // the raw flags so the rule is the same on every platform (on Linux the
    // framework's command key is the Control key).
    return modifiers.testFlags (juce::ModifierKeys::rightButtonModifier | juce::ModifierKeys::ctrlModifier);
}

void VorlButtonWithRack::clicked (const juce::ModifierKeys& modifiers) { popupClick = isPopupClick (modifiers); }
