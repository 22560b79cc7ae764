// Every button look shows a disabled button as disabled: painted through the
// framework, as a window paints it, a disabled button (or one whose parent is
// disabled) differs from the same button enabled, and where the look dims it,
// it is the enabled picture made fainter, never a darker or different one.

#include "ButtonTestCanvas.h"
#include "controls/VorlButton.h"
#include "controls/buttonLookAndFeel.h"

#include <functional>
#include <memory>
#include <string>

namespace
{
using namespace buttontest;

/** One look with a button of its class in a typical state. */
struct Sample
{
    std::unique_ptr<juce::LookAndFeel> look;
    std::unique_ptr<juce::Button> button;
};

template <typename Look> Sample sample (std::unique_ptr<juce::Button> button, int w, int h)
{
    Sample s { std::make_unique<Look> (), std::move (button) };
    s.button->setSize (w, h);
    s.button->setLookAndFeel (s.look.get ());
    return s;
}

std::unique_ptr<juce::Button> vorlButton (const char* name, int labelId, int displayState, bool ledOn = false)
{
    auto b = std::make_unique<VorlButton> (name, labelId);
    b->displayState = displayState;
    b->ledOn = ledOn;
    return b;
}

struct LookCase
{
    const char* name;
    std::function<Sample ()> make;
    bool dimmed; // drawn whole at a lower opacity (else the look leaves parts out)
};

/** What the button looks like on screen: its whole paint, through the
    framework, over a transparent ground. */
juce::Image snapshot (juce::Component& c) { return c.createComponentSnapshot (c.getLocalBounds (), true, 1.0f); }

class DisabledLook : public ::testing::TestWithParam<LookCase>
{
};

TEST_P (DisabledLook, DiffersFromTheEnabledButton)
{
    const auto& c = GetParam ();
    auto s = c.make ();
    juce::Component parent;
    parent.setSize (400, 300);
    parent.addAndMakeVisible (*s.button);

    const auto enabled = snapshot (*s.button);
    ASSERT_FALSE (isEmpty (enabled)) << "the enabled button draws something";

    s.button->setEnabled (false);
    const auto disabled = snapshot (*s.button);
    EXPECT_FALSE (sameImage (disabled, enabled));

    // A disabled parent disables the button too, with the same picture.
    s.button->setEnabled (true);
    parent.setEnabled (false);
    EXPECT_TRUE (sameImage (snapshot (*s.button), disabled));

    if (!c.dimmed)
        return;
    // Fainter, not another picture: no pixel gains opacity, and wherever the
    // enabled button is opaque the disabled one lets the ground show through.
    bool fainter = false;
    for (int y = 0; y < enabled.getHeight (); ++y)
        for (int x = 0; x < enabled.getWidth (); ++x)
        {
            const int on = enabled.getPixelAt (x, y).getAlpha (), off = disabled.getPixelAt (x, y).getAlpha ();
            ASSERT_LE (off, on) << "(" << x << ", " << y << ")";
            fainter = fainter || (on == 255 && off < 200);
        }
    EXPECT_TRUE (fainter);
}

INSTANTIATE_TEST_SUITE_P (
    Looks, DisabledLook,
    ::testing::Values (
        LookCase { "switchSmall", [] { return sample<VorlButtonSmallLnF> (vorlButton ("", 0, 3), 33, 33); }, true },
        LookCase { "switchSmallWithName", [] { return sample<VorlButtonSmallLnF> (vorlButton ("PRE", 10, 0), 40, 40); },
                   true },
        LookCase { "switchLarge", [] { return sample<VorlButtonLargeLnF> (vorlButton ("", 1, 0), 49, 49); }, true },
        LookCase { "ledSmall", [] { return sample<VorlButtonSmallLedLnF> (vorlButton ("LedMic", 0, 1, true), 14, 14); },
                   true },
        LookCase { "ledLarge", [] { return sample<VorlButtonLargeLedLnF> (vorlButton ("LedMic", 0, 3, true), 20, 20); },
                   true },
        LookCase { "mavnFaceSmall",
                   [] { return sample<VorlButtonMavnSmallLnF> (vorlButton ("CutSolo", 0, 2), 48, 48); }, true },
        LookCase { "mavnFaceLarge",
                   [] { return sample<VorlButtonMavnLargeLnF> (vorlButton ("CutSolo", 0, 0), 72, 72); }, true },
        LookCase { "rack",
                   []
                   {
                       auto b = std::make_unique<VorlButtonWithRack> ("Rack", solid (64, 31, juce::Colours::teal));
                       b->rackTitle = "Tosk [Vocal]";
                       b->rackLine2 = "Firmware 1.16";
                       b->rackLine3 = "USB 2";
                       return sample<VorlButtonRackPresent> (std::move (b), 234, 140);
                   },
                   true },
        LookCase { "toolbar",
                   []
                   {
                       auto b = std::make_unique<VorlButtonWithImage> ("Start", solid (8, 8, juce::Colours::green));
                       b->fontHeight = 18.0f;
                       return sample<VorlButtonToolBar> (std::move (b), 120, 100);
                   },
                   false },
        LookCase { "routerBlock",
                   []
                   {
                       auto b = std::make_unique<VorlButtonWithImage2> ("EQ", solid (8, 8, juce::Colours::green));
                       b->fontHeight = 12.0f;
                       return sample<VorlButtonToolBar2> (std::move (b), 90, 60);
                   },
                   false },
        LookCase { "textButton",
                   []
                   {
                       auto b = std::make_unique<VorlTextButton> ("Copy Ch1 to Ch2");
                       b->fontHeight = 18.0f;
                       return sample<VorlTextButtonLNF> (std::move (b), 140, 30);
                   },
                   true },
        LookCase { "textButtonToggledOn",
                   []
                   {
                       auto b = std::make_unique<VorlTextButton> ("From Unit");
                       b->setToggleState (true, juce::dontSendNotification);
                       return sample<VorlTextButtonLNF> (std::move (b), 75, 24);
                   },
                   true },
        LookCase { "roundedTextButton",
                   [] { return sample<buttonLookAndFeel> (std::make_unique<juce::TextButton> ("OK"), 100, 30); },
                   false },
        LookCase { "roundedTextButtonSimple",
                   []
                   { return sample<buttonLookAndFeelSimple> (std::make_unique<juce::TextButton> ("Cancel"), 100, 30); },
                   false }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (DisabledLook, AnEnabledButtonIsDrawnExactlyAsTheLookDrawsIt)
{
    // The dimming touches only disabled buttons: an enabled one painted by
    // the framework is the look's own drawing, pixel for pixel.
    VorlTextButtonLNF look;
    VorlTextButton button ("Copy Ch2 to Ch1");
    button.setSize (140, 30);
    button.setLookAndFeel (&look);
    EXPECT_TRUE (sameImage (snapshot (button), paintDrawable (look, button, false, false)));
    button.setLookAndFeel (nullptr);
}
} // namespace
