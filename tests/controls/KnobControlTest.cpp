// The display-only controls: their initial fields, and that no mouse action
// moves a knob (a plain slider set up alike does move, which shows the
// gestures are real).

#include "KnobTestSupport.h"
#include "controls/KnobLooks.h"
#include "controls/SliderLnF.h"
#include "controls/VorlKnob.h"

#include <gtest/gtest.h>

namespace
{
// Builds a left-button event from the main mouse source with the component as both event component
// and originator, one click, and both the event time and the press time set to now; `downPos` is
// where the press began and `dragged` tells the slider whether the pointer has moved since that
// press.
juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> pos, juce::Point<float> downPos, bool dragged)
{
    const auto now = juce::Time::getCurrentTime ();
    return { juce::Desktop::getInstance ().getMainMouseSource (),
             pos,
             juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
             juce::MouseInputSource::defaultPressure,
             juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation,
             juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY,
             &c,
             &c,
             now,
             downPos,
             now,
             1,
             dragged };
}

/** Presses at `from`, drags through `to` and releases. */
void drag (juce::Slider& s, juce::Point<float> from, juce::Point<float> to)
{
    // The press position stays `from` in every later event, so the slider measures the whole
    // gesture from one fixed start point.
    s.mouseDown (mouseAt (s, from, from, false));
    // Passing the midpoint first makes the slider see two separate moves rather than one jump. For
    // the top-to-right drag used below, the midpoint is (64, 24).
    s.mouseDrag (mouseAt (s, (from + to) * 0.5f, from, true));
    s.mouseDrag (mouseAt (s, to, from, true));
    s.mouseUp (mouseAt (s, to, from, true));
}

void wheel (juce::Slider& s, float deltaY)
{
    // Every other wheel field stays zeroed, so only a vertical wheel step of `deltaY` reaches the
    // slider, delivered at its centre.
    juce::MouseWheelDetails details {};
    details.deltaY = deltaY;
    const juce::Point<float> centre ((float)s.getWidth () * 0.5f, (float)s.getHeight () * 0.5f);
    s.mouseWheelMove (mouseAt (s, centre, centre, false), details);
}

/** Set up as the editors set up their knobs. */
void setUpKnob (juce::Slider& s, double min, double max)
{
    // A step of 1.0 restricts the slider to whole values between min and max.
    knobtest::frame (s, 88);
    s.setRange (min, max, 1.0);
}
} // namespace

TEST (KnobControls, FreshFields)
{
    VorlKnob knob ("drov");
    // A fresh knob starts with every byte field at zero and the slider's own value at zero.
    EXPECT_EQ (knob.storedValue, 0);
    EXPECT_EQ (knob.liveValue, 0);
    EXPECT_FALSE (knob.highlighted);
    EXPECT_EQ (knob.spanDegrees, 300.0f); // read by the round-pot looks, so it has a value
    EXPECT_EQ (knob.getValue (), 0.0);
    EXPECT_EQ (knob.getName (), "drov");

    VorlRotary rotary ("tosk");
    // The rotary starts at 132 in both byte fields, and its slider value reports 132 as well.
    EXPECT_EQ (rotary.storedValue, 132);
    EXPECT_EQ (rotary.liveValue, 132);
    EXPECT_FALSE (rotary.highlighted);
    EXPECT_EQ (rotary.spanDegrees, 300.0f);
    EXPECT_EQ (rotary.getValue (), 132.0);

    VorlSlider fader ("mavn");
    EXPECT_EQ (fader.storedLevel, 0);
    EXPECT_EQ (fader.unitLevel, 0);
    EXPECT_FALSE (fader.mainFader);
    // The fader's look must be a SliderLnF installed by the fader itself, not the default look.
    EXPECT_NE (dynamic_cast<SliderLnF*> (&fader.getLookAndFeel ()), nullptr) << "the fader installs its own look";
}

TEST (KnobControls, EachFaderOwnsItsOwnLook)
{
    VorlSlider a ("a"), b ("b");
    // Each fader has a look object of its own, so changing one fader's look cannot alter another
    // fader.
    EXPECT_NE (&a.getLookAndFeel (), &b.getLookAndFeel ());
}

TEST (KnobControls, MouseDragAndWheelMoveAPlainSliderButNoKnob)
{
    juce::Slider plain ("plain");
    VorlKnob knob ("knob");
    VorlRotary rotary ("rotary");
    // All three get the same frame, range and starting value, so the class is the only difference
    // between them.
    setUpKnob (plain, 23.0, 238.0);
    setUpKnob (knob, 23.0, 238.0);
    setUpKnob (rotary, 23.0, 238.0);
    for (juce::Slider* s : { &plain, static_cast<juce::Slider*> (&knob), static_cast<juce::Slider*> (&rotary) })
        s->setValue (100.0, juce::dontSendNotification);

    // On the 88 px frame the centre is (44, 44), and these points lie 4 px in from the top, right
    // and bottom edges. The two drags therefore sweep a quarter turn each, from top to right and
    // then from right to bottom.
    const juce::Point<float> top (44.0f, 4.0f), right (84.0f, 44.0f), bottom (44.0f, 84.0f);
    for (juce::Slider* s : { &plain, static_cast<juce::Slider*> (&knob), static_cast<juce::Slider*> (&rotary) })
    {
        drag (*s, top, right);
        drag (*s, right, bottom);
        wheel (*s, 0.5f);
    }
    // The plain slider is the control case: if it had not moved, the unchanged knobs would prove
    // nothing.
    EXPECT_NE (plain.getValue (), 100.0) << "the gestures would move an ordinary slider";
    EXPECT_EQ (knob.getValue (), 100.0);
    EXPECT_EQ (rotary.getValue (), 100.0);
}

TEST (KnobControls, SnapValueRefusesEveryAttempt)
{
    VorlKnob knob ("knob");
    VorlRotary rotary ("rotary");
    for (VorlKnobBase* k : { static_cast<VorlKnobBase*> (&knob), static_cast<VorlKnobBase*> (&rotary) })
    {
        // snapValue must return the value the knob already holds, whatever the drag mode. This
        // includes targets outside any range, such as -1 and 1e9, so any attempt to set the value
        // lands back where it was.
        const double held = k->getValue ();
        for (const auto mode : { juce::Slider::notDragging, juce::Slider::absoluteDrag, juce::Slider::velocityDrag })
            for (const double attempt : { -1.0, 0.0, 77.0, 255.0, 1.0e9 })
                EXPECT_EQ (k->snapValue (attempt, mode), held);
    }
}

TEST (KnobControls, DraggedKnobLooksTheSame)
{
    BlueKnobLargeLnF look;
    VorlRotary rotary ("rotary");
    setUpKnob (rotary, 23.0, 238.0);
    // The two byte fields are set directly and differ from each other, so the painting depends on
    // both of them and not on the slider value.
    rotary.storedValue = 200;
    rotary.liveValue = 40;
    const auto before = knobtest::paintWith (look, rotary);
    // The drag and the wheel come after the first paint, so any change they made would show up as
    // a different second image.
    drag (rotary, { 44.0f, 4.0f }, { 84.0f, 44.0f });
    wheel (rotary, -0.5f);
    EXPECT_TRUE (knobtest::sameImage (before, knobtest::paintWith (look, rotary)));
}
