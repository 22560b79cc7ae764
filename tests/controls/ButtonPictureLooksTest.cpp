// The switch, LED and face looks: which picture each field value selects, at
// both sizes, and what the small switch look writes when it has no legend.

#include "ButtonTestCanvas.h"
#include "controls/ButtonPictures.h"
#include "controls/VorlButton.h"
#include "controls/buttonLookAndFeel.h"
#include "resources/Pictures.h"
#include "support/TestNames.h"

#include <memory>

namespace
{
namespace bp = orvane::buttonpictures;
using namespace buttontest;

/** The pictures a look should have drawn, one over the other. */
juce::Image expected (int w, int h, std::initializer_list<const char*> names)
{
    // The pictures are painted in list order onto a transparent image, so a later name lands on
    // top of an earlier one: the cap first, then its legend.
    auto image = blank (w, h);
    for (auto* name : names)
    {
        // A name that yields no picture fails the test inside drawStretched, which asserts the
        // pointer is not null before drawing.
        const auto picture = orvane::pictures::drawable (name);
        drawStretched (image, picture.get ());
    }
    return image;
}

// One parameter row: the button size, its displayState and labelId, and the picture names the look
// must draw from them.
struct SwitchCase
{
    bool large;
    int displayState;
    int labelId;
    const char* cap;
    const char* legend; // nullptr: the cap alone (or the name, see below)
};

class SwitchLooks : public ::testing::TestWithParam<SwitchCase>
{
};

TEST_P (SwitchLooks, DrawCapByStateAndLegendByLabel)
{
    const auto& c = GetParam ();
    // Holding either look through the base class lets a single painting path serve both sizes.
    std::unique_ptr<juce::LookAndFeel> look;
    if (c.large)
        look = std::make_unique<VorlButtonLargeLnF> ();
    else
        look = std::make_unique<VorlButtonSmallLnF> ();

    // An empty name: no text is written, so the picture is all there is.
    VorlButton button ({}, c.labelId);
    button.displayState = c.displayState;
    // The sides match the size suffix of the picture names, 33 for the small look and 49 for the
    // large one.
    button.setSize (c.large ? 49 : 33, c.large ? 49 : 33);

    // With a legend, the expectation is the cap with the legend stretched over it; without one, it
    // is the cap alone.
    const auto want = c.legend != nullptr ? expected (button.getWidth (), button.getHeight (), { c.cap, c.legend })
                                          : expected (button.getWidth (), button.getHeight (), { c.cap });
    // Mouse state plays no part.
    for (bool highlighted : { false, true })
        for (bool down : { false, true })
            EXPECT_TRUE (sameImage (paintDrawable (*look, button, highlighted, down), want))
                << "highlighted " << highlighted << " down " << down;
}

// Rows come in three groups: caps chosen by displayState, legends chosen by labelId, and ids that
// have no legend picture at the given size.
INSTANTIATE_TEST_SUITE_P (
    States, SwitchLooks,
    ::testing::Values (
        // caps by displayState; every value but 0, 3, 5 and 6 is green
        SwitchCase { false, 0, 0, "faceGrey33", nullptr }, SwitchCase { false, 3, 0, "faceYellow33", nullptr },
        SwitchCase { false, 5, 0, "faceRed33", nullptr }, SwitchCase { false, 6, 0, "faceGreyBolt33", nullptr },
        SwitchCase { false, 1, 0, "faceGreen33", nullptr }, SwitchCase { false, 2, 0, "faceGreen33", nullptr },
        SwitchCase { false, 4, 0, "faceGreen33", nullptr }, SwitchCase { false, -1, 0, "faceGreen33", nullptr },
        SwitchCase { false, 7, 0, "faceGreen33", nullptr }, SwitchCase { true, 0, 0, "faceGrey49", nullptr },
        SwitchCase { true, 3, 0, "faceYellow49", nullptr }, SwitchCase { true, 5, 0, "faceRed49", nullptr },
        SwitchCase { true, 6, 0, "faceGreyBolt49", nullptr }, SwitchCase { true, 2, 0, "faceGreen49", nullptr },
        SwitchCase { true, -1, 0, "faceGreen49", nullptr },
        // legends by labelId: the small look has 1 to 9, the large one 1 to 6
        SwitchCase { false, 0, 1, "faceGrey33", "label2TrMix33" },
        SwitchCase { false, 0, 2, "faceGrey33", "labelHpMon33" },
        SwitchCase { false, 0, 3, "faceGrey33", "labelInsMix33" },
        SwitchCase { false, 0, 4, "faceGrey33", "labelIns33" }, SwitchCase { false, 0, 5, "faceGrey33", "labelW33" },
        SwitchCase { false, 0, 6, "faceGrey33", "labelAltSpk33" },
        SwitchCase { false, 0, 7, "faceGrey33", "labelPre33" }, SwitchCase { false, 0, 8, "faceGrey33", "labelPost33" },
        SwitchCase { false, 3, 9, "faceYellow33", "labelM33" },
        SwitchCase { true, 0, 1, "faceGrey49", "label2TrMix49" },
        SwitchCase { true, 0, 2, "faceGrey49", "labelHpMon49" },
        SwitchCase { true, 0, 3, "faceGrey49", "labelInsMix49" }, SwitchCase { true, 0, 4, "faceGrey49", "labelIns49" },
        SwitchCase { true, 0, 5, "faceGrey49", "labelW49" }, SwitchCase { true, 5, 6, "faceRed49", "labelAltSpk49" },
        // no picture for these ids
        SwitchCase { true, 0, 7, "faceGrey49", nullptr }, SwitchCase { true, 0, 9, "faceGrey49", nullptr },
        SwitchCase { true, 0, 10, "faceGrey49", nullptr }, SwitchCase { false, 0, 10, "faceGrey33", nullptr },
        SwitchCase { false, 0, -3, "faceGrey33", nullptr }),
    [] (const ::testing::TestParamInfo<SwitchCase>& info)
    {
        // Size, state and label together name each row, so no two rows may share all three values.
        const auto& c = info.param;
        return std::string (c.large ? "Large" : "Small") + testnames::numbered ("State", c.displayState)
            + testnames::numbered ("Label", c.labelId);
    });

// The small look falls back to writing the button's name over the cap. The test finds the text as
// the pixels that differ from the bare cap, then checks how dark, how tall and how centred that
// text is.
TEST (SwitchLooks, SmallLookWritesTheNameWhenThereIsNoLegend)
{
    VorlButtonSmallLnF small;
    VorlButtonLargeLnF large;
    // The button's displayState is never set, so this expectation also requires the button's
    // starting state to select the grey cap.
    const auto cap = expected (45, 45, { "faceGrey33" });

    // Every label id without a small legend picture: none, the text id, and
    // ids outside the table.
    for (int labelId : { (int)VorlButton::labelNone, (int)VorlButton::labelText, 11, -3 })
    {
        // The name "PRE" gives the small look text to write for each of these label ids.
        VorlButton pre ("PRE", labelId);
        pre.setSize (45, 45);
        const auto drawn = paintDrawable (small, pre, false, false);
        // If the result matched the bare cap, nothing was written; asserting here stops the pixel
        // scan from measuring an empty area.
        ASSERT_FALSE (sameImage (drawn, cap)) << labelId;

        // Black lettering, centred, at a font height of W / 4.5 = 10 px:
        // capitals of about 7 px.
        int blackest = 255;
        juce::Rectangle<int> letters;
        // Each pixel whose brightness differs from the cap's by more than 0.25 counts as
        // lettering. Those pixels widen the letters box, and the darkest of their brightest
        // channels is kept in blackest.
        for (int y = 0; y < 45; ++y)
            for (int x = 0; x < 45; ++x)
            {
                const auto p = drawn.getPixelAt (x, y), c = cap.getPixelAt (x, y);
                if (std::abs (p.getBrightness () - c.getBrightness ()) > 0.25f)
                {
                    // The first pixel found starts the box; every later one grows it by union.
                    letters
                        = letters.isEmpty () ? juce::Rectangle<int> (x, y, 1, 1) : letters.getUnion ({ x, y, 1, 1 });
                    blackest = std::min (blackest, (int)std::max ({ p.getRed (), p.getGreen (), p.getBlue () }));
                }
            }
        // A brightest channel below 40 means the lettering is close to black rather than some tint
        // over the cap.
        EXPECT_LT (blackest, 40) << labelId;
        // Heights from 6 to 9 px allow for antialiasing around capitals of about 7 px.
        EXPECT_GE (letters.getHeight (), 6) << labelId;
        EXPECT_LE (letters.getHeight (), 9) << labelId;
        // 22.5 is the centre of a 45 px side; 1.5 px of drift is allowed on each axis.
        EXPECT_NEAR (letters.toFloat ().getCentreX (), 22.5f, 1.5f) << labelId;
        EXPECT_NEAR (letters.toFloat ().getCentreY (), 22.5f, 1.5f) << labelId;

        // The large look never writes the name.
        EXPECT_TRUE (sameImage (paintDrawable (large, pre, false, false), expected (45, 45, { "faceGrey49" })))
            << labelId;
    }
}

// A 99 × 33 button is three times wider than it is tall. The square picture must be stretched
// across that width, not fitted and centred with empty margins.
TEST (SwitchLooks, WideButtonStretchesTheSquarePicturesSideways)
{
    VorlButtonSmallLnF look;
    VorlButton button ({}, VorlButton::labelNone);
    button.setSize (99, 33);
    const auto drawn = paintDrawable (look, button, false, false);
    EXPECT_TRUE (sameImage (drawn, expected (99, 33, { "faceGrey33" })));
    // The bezel reaches both side edges: nothing is left transparent.
    EXPECT_GT (drawn.getPixelAt (1, 16).getAlpha (), 200);
    // Column 97 mirrors column 1 on the right side, and row 16 is the middle of the 33 px height.
    EXPECT_GT (drawn.getPixelAt (97, 16).getAlpha (), 200);
}

// One LED row: the ledOn flag, the displayState and the picture expected at both sizes.
struct LedCase
{
    bool ledOn;
    int displayState;
    // Indexes the smallLeds and largeLeds tables, whose entries carry the picture names.
    bp::Led picture;
};

class LedLooks : public ::testing::TestWithParam<LedCase>
{
};

// The two sizes are painted with opposite mouse flags, yet both must match the same picture
// choice, so mouse state cannot affect the LED.
TEST_P (LedLooks, DrawLitColourOnlyWhenOn)
{
    const auto& c = GetParam ();
    VorlButtonSmallLedLnF small;
    VorlButtonLargeLedLnF large;
    VorlButton led ("led", VorlButton::labelNone);
    led.ledOn = c.ledOn;
    led.displayState = c.displayState;

    led.setSize (14, 14);
    EXPECT_TRUE (
        sameImage (paintDrawable (small, led, true, true), expected (14, 14, { bp::smallLeds[c.picture].name })));
    led.setSize (20, 20);
    EXPECT_TRUE (
        sameImage (paintDrawable (large, led, false, false), expected (20, 20, { bp::largeLeds[c.picture].name })));
}

// With the LED off, every state draws the off picture; with it on, states 1 to 4 select red, blue,
// green and yellow, and any other state draws off.
INSTANTIATE_TEST_SUITE_P (States, LedLooks,
                          ::testing::Values (LedCase { false, 0, bp::ledOff }, LedCase { false, 1, bp::ledOff },
                                             LedCase { false, 3, bp::ledOff }, LedCase { true, 1, bp::ledRed },
                                             LedCase { true, 2, bp::ledBlue }, LedCase { true, 3, bp::ledGreen },
                                             LedCase { true, 4, bp::ledYellow }, LedCase { true, 0, bp::ledOff },
                                             LedCase { true, 5, bp::ledOff }, LedCase { true, -2, bp::ledOff }),
                          [] (const ::testing::TestParamInfo<LedCase>& info) {
                              return std::string (info.param.ledOn ? "On" : "Off")
                                  + testnames::numbered ("State", info.param.displayState);
                          });

// One face row: a displayState and the face picture expected at both sizes.
struct FaceCase
{
    int displayState;
    bp::Face picture;
};

class FaceLooks : public ::testing::TestWithParam<FaceCase>
{
};

// Faces are checked at 48 and 72 px, again with differing mouse flags, against the small and large
// face tables.
TEST_P (FaceLooks, DrawWhiteAmberOrRed)
{
    const auto& c = GetParam ();
    VorlButtonMavnSmallLnF small;
    VorlButtonMavnLargeLnF large;
    VorlButton face ({}, VorlButton::labelNone);
    face.displayState = c.displayState;

    face.setSize (48, 48);
    EXPECT_TRUE (
        sameImage (paintDrawable (small, face, false, true), expected (48, 48, { bp::smallFaces[c.picture].name })));
    face.setSize (72, 72);
    EXPECT_TRUE (
        sameImage (paintDrawable (large, face, true, false), expected (72, 72, { bp::largeFaces[c.picture].name })));
}

// Per these rows, state 0 gives white and 2 gives amber; every other value listed, including -1,
// gives red.
INSTANTIATE_TEST_SUITE_P (States, FaceLooks,
                          ::testing::Values (FaceCase { 0, bp::faceWhite }, FaceCase { 2, bp::faceAmber },
                                             FaceCase { 1, bp::faceRed }, FaceCase { 4, bp::faceRed },
                                             FaceCase { 5, bp::faceRed }, FaceCase { -1, bp::faceRed }),
                          [] (const ::testing::TestParamInfo<FaceCase>& info)
                          { return testnames::numbered ("State", info.param.displayState); });

TEST (ButtonLooks, DrawNothingOnAButtonOfAnotherClass)
{
    // Set by mistake on a button without the fields they read, the looks
    // leave it blank instead of reading memory that is not there.
    VorlButtonSmallLnF switchLook;
    VorlButtonLargeLedLnF ledLook;
    VorlButtonMavnSmallLnF faceLook;
    VorlButtonRackPresent rackLook;
    VorlButtonToolBar toolbarLook;
    VorlButtonToolBar2 routerLook;
    VorlTextButtonLNF textLook;
    juce::DrawableButton plain ("plain", juce::DrawableButton::ImageStretched);
    // VorlTextButton is a DrawableButton from the same family, but it lacks the fields the picture
    // looks read.
    VorlTextButton text ("text"); // a Vorl button, but not the look's own class
    // Every one of the six looks is tried on both buttons, and each paint must leave every pixel
    // fully transparent.
    for (juce::DrawableButton* button : std::initializer_list<juce::DrawableButton*> { &plain, &text })
    {
        button->setSize (40, 40);
        for (juce::LookAndFeel* look : std::initializer_list<juce::LookAndFeel*> {
                 &switchLook, &ledLook, &faceLook, &rackLook, &toolbarLook, &routerLook })
            EXPECT_TRUE (isEmpty (paintDrawable (*look, *button, true, false)));
    }
    // The text look is tried only on the plain button, because VorlTextButton is its own class.
    EXPECT_TRUE (isEmpty (paintDrawable (textLook, plain, true, true)));
}

// Here the look is attached to the button, so painting goes through the component rather than
// calling the look directly, and it must give the same picture.
TEST (PictureLooks, PaintThroughTheButtonItself)
{
    // Set on the button, the look is what the framework paints: the button
    // carries no images of its own.
    VorlButtonSmallLedLnF look;
    VorlButton led ("led", VorlButton::labelNone);
    led.setLookAndFeel (&look);
    led.setSize (14, 14);
    led.ledOn = true;
    // An LED that is on in state 2 selects blue, the same choice the LedLooks row { true, 2,
    // ledBlue } makes.
    led.displayState = 2;

    auto painted = blank (14, 14);
    {
        // The inner block ends the Graphics context before the painted image is compared.
        juce::Graphics g (painted);
        // Passing false means the component's alpha level is not ignored while painting.
        led.paintEntireComponent (g, false);
    }
    EXPECT_TRUE (sameImage (painted, expected (14, 14, { "ledBlue14" })));
    // Detaching the look leaves the button without a pointer to a local look.
    led.setLookAndFeel (nullptr);
}
} // namespace
