// The knob looks' memory follows the screen: a look decodes its pictures
// when it first draws, and a look that lets go of its pictures and of what
// it built for a size draws the same pixels again when it is needed. (Which
// looks let go, by what is on screen: tests/editors/OnScreenMemoryTest.cpp.)

#include "KnobTestSupport.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
struct LookMaker
{
    const char* name;
    int side;
    std::function<std::unique_ptr<PictureKnobLook> ()> make;
};

template <typename Look> LookMaker maker (const char* name, int side)
{
    return { name, side, [] { return std::make_unique<Look> (); } };
}

// One look of each family at each kind of size: panel (framework drawing),
// big knob (the composed frame) and a big knob with a legend.
const LookMaker someLooks[] = {
    maker<RedKnobSmallLnF> ("RedSmall", 58),
    maker<BlueKnobHugeLargeLnF> ("BlueHugeLarge", 810),
    maker<VorlKnobGainMakeup_S_LnF> ("GainMakeupSmall", 74),
    maker<VorlKnobLimitLevel_SH_LnF> ("LimitLevelHugeSmall", 540),
    maker<VorlKnobFastAttack_LH_LnF> ("FastAttackHugeLarge", 810),
};
} // namespace

TEST (KnobLookMemory, ALookHoldsNoPictureUntilItDraws)
{
    for (const auto& m : someLooks)
    {
        SCOPED_TRACE (m.name);
        auto look = m.make ();
        EXPECT_FALSE (look->holdsPictures ());
        VorlKnob knob ("k");
        knobtest::frame (knob, m.side);
        knobtest::paintWith (*look, knob);
        EXPECT_TRUE (look->holdsPictures ());
    }
}

TEST (KnobLookMemory, ALookThatLetGoDrawsTheSamePixelsAgain)
{
    for (const auto& m : someLooks)
    {
        SCOPED_TRACE (m.name);
        auto look = m.make ();
        VorlKnob knob ("k");
        knobtest::frame (knob, m.side);
        knobtest::setValues (knob, 7, 3, true);
        const auto before = knobtest::paintWith (*look, knob);
        look->releasePictures ();
        EXPECT_FALSE (look->holdsPictures ());
        EXPECT_TRUE (knobtest::sameImage (knobtest::paintWith (*look, knob), before));
    }
}

TEST (KnobLookMemory, RepaintsWithTheSameValuesDrawWhatAFreshLookDraws)
{
    // The big knob's frame is composed again only when an angle or the
    // marker changed: every repaint, changed or not, shows the knob's values.
    struct Step
    {
        int live, stored;
    };
    const Step steps[] = { { 2, 4 }, { 2, 4 }, { 9, 4 }, { 9, 4 }, { 9, 1 }, { 2, 4 }, { 2, 4 } };
    VorlKnobGainMakeup_LH_LnF reused;
    VorlKnob knob ("k");
    knobtest::frame (knob, 810);
    for (const auto& s : steps)
    {
        SCOPED_TRACE (testing::Message () << s.live << " / " << s.stored);
        knobtest::setValues (knob, s.live, s.stored);
        const auto again = knobtest::paintWith (reused, knob);
        VorlKnobGainMakeup_LH_LnF fresh;
        EXPECT_TRUE (knobtest::sameImage (again, knobtest::paintWith (fresh, knob)));
    }
}
