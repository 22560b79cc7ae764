// The button classes: what owners find after construction, and the rack
// button's pop-up-click flag as the listeners see it.

#include "controls/ButtonPictures.h"
#include "controls/VorlButton.h"
#include "resources/Pictures.h"
#include "support/TestNames.h"
#include "support/Waits.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace
{
// Each button is built with no images, so every check below reads the state the constructor leaves
// behind; the loop covers the five classes through their shared DrawableButton base.
TEST (ButtonClasses, AreDrawnEntirelyByTheirLook)
{
    // The stretched-image style with no images hands all painting to the
    // look; the name doubles as the caption.
    VorlButton sw ("PRE", VorlButton::labelText);
    VorlTextButton text ("OK");
    VorlButtonWithImage tool ("Rescan", {});
    VorlButtonWithImage2 block ("EQ", {});
    VorlButtonWithRack rack ("Rack", {});
    for (juce::DrawableButton* b : std::initializer_list<juce::DrawableButton*> { &sw, &text, &tool, &block, &rack })
    {
        EXPECT_EQ (b->getStyle (), juce::DrawableButton::ImageStretched) << b->getName ();
        EXPECT_EQ (b->getNormalImage (), nullptr);
        // The caption is the name given to the constructor, so each button's text must equal its
        // name.
        EXPECT_EQ (b->getButtonText (), b->getName ());
    }
    EXPECT_EQ (sw.labelId, VorlButton::labelText);
    EXPECT_EQ (sw.displayState, 0);
    EXPECT_FALSE (sw.ledOn);
    EXPECT_EQ (text.fontHeight, 12.0f);
    EXPECT_EQ (tool.buttonMode, 0);
    EXPECT_EQ (tool.fontHeight, 20.0f);
    EXPECT_EQ (tool.boxColour.getARGB (), 0x00000000u);
    EXPECT_FALSE (tool.iconLeft);
    // An untouched router block is a blue box with caption and icon.
    EXPECT_EQ (block.boxColour.getARGB (), 0xff0f00f0u);
    EXPECT_FALSE (block.arrowMode);
    EXPECT_FALSE (block.arrowVertical);
    EXPECT_TRUE (block.arrowFilled);
    EXPECT_FALSE (block.noTint);
    EXPECT_EQ (rack.fontHeight, 20.0f);
    EXPECT_TRUE (rack.rackTitle.isEmpty () && rack.rackLine2.isEmpty () && rack.rackLine3.isEmpty ());
}

// A button keeps the image handle it is given rather than making its own copy.
TEST (ButtonClasses, PictureHandlesShareThePixels)
{
    auto picture = orvane::pictures::image (orvane::buttonpictures::rackFront.name);
    ASSERT_TRUE (picture.isValid ());
    VorlButtonWithRack rack ("Rack", picture);
    // juce::Image equality compares the shared pixel data, so this holds only when the button
    // keeps the very handle it was given.
    EXPECT_TRUE (rack.rackPicture == picture); // same pixel data, not a copy
}

/** Records popupClick at the moment the listeners run. */
struct ClickRecorder : juce::Button::Listener
{
    void buttonClicked (juce::Button* b) override
    {
        ++clicks;
        // The cast assumes the recorder is attached only to rack buttons; it copies the flag at
        // call time, so a flag set after the listeners run would be missed.
        popupSeen = static_cast<VorlButtonWithRack*> (b)->popupClick;
    }
    int clicks = 0;
    bool popupSeen = false;
};

struct ClickCase
{
    const char* what;
    int modifiers;
    bool popup;
};

class RackButtonClicks : public ::testing::TestWithParam<ClickCase>
{
};

TEST_P (RackButtonClicks, PopupFlagIsSetBeforeTheListenersRun)
{
    const auto& c = GetParam ();
    VorlButtonWithRack rack ("Rack", {});
    ClickRecorder recorder;
    rack.addListener (&recorder);
    // Starting from the opposite of the expected value means a click that leaves the flag
    // untouched fails the test.
    rack.popupClick = !c.popup; // the click must overwrite whatever was there

    // A click delivered by the framework, with these modifiers held.
    const auto saved = juce::ModifierKeys::currentModifiers;
    // The modifiers are a global, so the click reads whatever is set here, and the value must be
    // put back for later tests.
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys (c.modifiers);
    rack.triggerClick ();
    // triggerClick is delivered asynchronously, so the test waits for the listener instead of
    // checking at once.
    const auto clicked = testwait::waitUntil ([&] { return recorder.clicks > 0; }, "the click came through");
    // Restoring before the ASSERT means a failed wait cannot leave the fake modifiers in place for
    // the tests that follow.
    juce::ModifierKeys::currentModifiers = saved;
    ASSERT_TRUE (clicked);

    // Exactly one click must arrive; a second delivery would overwrite the recorded flag.
    ASSERT_EQ (recorder.clicks, 1) << c.what;
    EXPECT_EQ (recorder.popupSeen, c.popup) << c.what;
    EXPECT_EQ (rack.popupClick, c.popup) << c.what;
    rack.removeListener (&recorder);
}

using MK = juce::ModifierKeys;
// Right button or Control marks a pop-up click; Shift, Option, Command or no button at all does
// not. Each case's text becomes its test name.
INSTANTIATE_TEST_SUITE_P (
    Modifiers, RackButtonClicks,
    ::testing::Values (ClickCase { "right button", MK::rightButtonModifier, true },
                       ClickCase { "left button with Control", MK::leftButtonModifier | MK::ctrlModifier, true },
                       ClickCase { "right button with Shift", MK::rightButtonModifier | MK::shiftModifier, true },
                       ClickCase { "left button", MK::leftButtonModifier, false },
                       ClickCase { "left button with Shift", MK::leftButtonModifier | MK::shiftModifier, false },
                       ClickCase { "left button with Option", MK::leftButtonModifier | MK::altModifier, false },
                       // the flag macOS uses for its Command key
                       ClickCase { "left button with Command", MK::leftButtonModifier | 8, false },
                       ClickCase { "no modifiers (keyboard)", 0, false }),
    [] (const ::testing::TestParamInfo<ClickCase>& info) { return testnames::word (info.param.what); });

TEST (ButtonPictures, EveryListedPictureIsEmbeddedAtItsSize)
{
    namespace bp = orvane::buttonpictures;
    // Every listed picture descriptor is gathered into one list, then each is checked against the
    // embedded image of the same name.
    std::vector<bp::Named> all;
    for (const auto* set : { bp::smallCaps, bp::largeCaps })
        all.insert (all.end (), set, set + bp::capCount);
    for (const auto* set : { bp::smallLeds, bp::largeLeds })
        all.insert (all.end (), set, set + bp::ledCount);
    for (const auto* set : { bp::smallFaces, bp::largeFaces })
        all.insert (all.end (), set, set + bp::faceCount);
    for (const auto& legend : bp::legends)
    {
        // Legends are square, and only some have a large version, so a null large name is skipped.
        all.push_back ({ legend.small, bp::smallLegendSize, bp::smallLegendSize });
        if (legend.large != nullptr)
            all.push_back ({ legend.large, bp::largeLegendSize, bp::largeLegendSize });
    }
    // Unit type codes run from 1 to 5, so index 0 of unitPictures is not read.
    for (int type = 1; type <= 5; ++type)
        all.push_back (bp::unitPictures[type]);
    for (const auto& named : { bp::rackFront, bp::dialogPicture, bp::toolbarExit, bp::toolbarOpen, bp::toolbarSave,
                               bp::toolbarUsb, bp::toolbarZoomIn, bp::toolbarZoomOut, bp::logoPicture, bp::logoMark })
        all.push_back (named);

    std::set<std::string> names;
    for (const auto& named : all)
    {
        // A name that appears twice fails here and also leaves the set one short of the expected
        // total.
        EXPECT_TRUE (names.insert (named.name).second) << named.name << " listed twice";
        const auto image = orvane::pictures::image (named.name);
        ASSERT_TRUE (image.isValid ()) << named.name;
        EXPECT_EQ (image.getWidth (), named.width) << named.name;
        EXPECT_EQ (image.getHeight (), named.height) << named.name;
        EXPECT_TRUE (image.hasAlphaChannel ()) << named.name;
    }
    // The 5 and the final 10 are the unit pictures and the ten named pictures above; the other
    // terms are the cap, LED, face and legend entries.
    EXPECT_EQ (names.size (), 10u + 10u + 6u + 15u + 5u + 10u);
}

TEST (ButtonPictures, UnitPictureByTypeCode)
{
    using orvane::buttonpictures::unitPicture;
    // Codes 0, 6 and -1 lie outside 1 to 5 and must give a null name rather than a neighbouring
    // picture.
    const std::pair<int, const char*> cases[]
        = { { 1, "unitZund" }, { 2, "unitDrov" }, { 3, "unitMavn" }, { 4, "unitTosk" },
            { 5, "unitPilo" }, { 0, nullptr },    { 6, nullptr },    { -1, nullptr } };
    for (auto [type, name] : cases)
    {
        // A null expected name cannot go through EXPECT_STREQ here, so it is compared as a pointer
        // instead.
        if (name == nullptr)
            EXPECT_EQ (unitPicture (type), nullptr) << type;
        else
            EXPECT_STREQ (unitPicture (type), name) << type;
    }
}
} // namespace
