// The looks keep their fixed layers as one cached picture per size: a
// repaint must look exactly like a paint by a fresh look, whatever was
// painted before and at whatever size.

#include "KnobTestSupport.h"

#include <gtest/gtest.h>

namespace
{
int differingPixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds () != b.getBounds ())
        return -1;
    int n = 0;
    for (int y = 0; y < a.getHeight (); ++y)
        for (int x = 0; x < a.getWidth (); ++x)
            n += a.getPixelAt (x, y) == b.getPixelAt (x, y) ? 0 : 1;
    return n;
}

template <class Look> void expectSameAsAFreshLook (int firstSide, int secondSide)
{
    Look reused;
    VorlKnob knob ("cached");
    knobtest::frame (knob, firstSide);
    knob.liveValue = 2;
    knob.storedValue = 4;
    knobtest::paintWith (reused, knob);

    knobtest::frame (knob, secondSide);
    knob.liveValue = 7;
    knob.storedValue = 3;
    knob.highlighted = true;
    const auto again = knobtest::paintWith (reused, knob);

    Look fresh;
    const auto reference = knobtest::paintWith (fresh, knob);
    EXPECT_EQ (differingPixels (again, reference), 0);
}

TEST (KnobLookCache, ARepaintAtTheSameSizeDrawsWhatAFreshLookDraws)
{
    expectSameAsAFreshLook<VorlKnobGainMakeup_SH_LnF> (540, 540);
    expectSameAsAFreshLook<VorlKnobPotMeter_S_LnF> (58, 58);
}

TEST (KnobLookCache, ARepaintAtAnotherSizeDrawsWhatAFreshLookDraws)
{
    expectSameAsAFreshLook<VorlKnobLimitLevel_SH_LnF> (540, 300);
    expectSameAsAFreshLook<VorlKnobFastAttack_L_LnF> (88, 120);
    expectSameAsAFreshLook<RedKnobLargeLnF> (88, 60);
}
} // namespace
