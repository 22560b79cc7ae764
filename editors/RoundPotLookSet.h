#pragma once

// The twelve round-pot looks an editor with coloured pots owns: one per
// colour (blue, red, grey) and size (panel small and large, big knob small
// and large), created once and shared by every pot of that colour.

#include "controls/KnobLooks.h"
#include "editors/layout/Pots.h"

#include <array>
#include <memory>

class RoundPotLookSet
{
public:
    RoundPotLookSet ()
    {
        set (potstyle::blue,
             { std::make_unique<BlueKnobSmallLnF> (), std::make_unique<BlueKnobLargeLnF> (),
               std::make_unique<BlueKnobHugeSmallLnF> (), std::make_unique<BlueKnobHugeLargeLnF> () });
        set (potstyle::red,
             { std::make_unique<RedKnobSmallLnF> (), std::make_unique<RedKnobLargeLnF> (),
               std::make_unique<RedKnobHugeSmallLnF> (), std::make_unique<RedKnobHugeLargeLnF> () });
        set (potstyle::grey,
             { std::make_unique<GreyKnobSmallLnF> (), std::make_unique<GreyKnobLargeLnF> (),
               std::make_unique<GreyKnobHugeSmallLnF> (), std::make_unique<GreyKnobHugeLargeLnF> () });
    }

    /** The panel look of a pot of this style in the small or large layout;
        null for a style that is not one of the three colours. */
    PictureKnobLook* panel (int style, bool large) const { return at (style, large ? 1 : 0); }

    /** The big knob's look of a pot of this style; null for another style. */
    PictureKnobLook* huge (int style, bool large) const { return at (style, large ? 3 : 2); }

private:
    using Four = std::array<std::unique_ptr<PictureKnobLook>, 4>;

    static int slotOf (int style) { return style - potstyle::blue; }

    void set (int style, Four fourLooks) { looks[(size_t)slotOf (style)] = std::move (fourLooks); }

    PictureKnobLook* at (int style, int size) const
    {
        const int slot = slotOf (style);
        return slot >= 0 && slot < 3 ? looks[(size_t)slot][(size_t)size].get () : nullptr;
    }

    std::array<Four, 3> looks;
};
