#pragma once

// The looks of one editor's pots, created once and shared by every pot they
// draw, found by a pot's look key (PotRow::look) and a size: the Drov's 32
// looks by control, and the twelve round-pot looks by colour.

#include "controls/KnobLooks.h"
#include "editors/layout/Pots.h"

#include <array>
#include <memory>

class PotLookSet
{
public:
    virtual ~PotLookSet () = default;

    /** The look of a pot of this key in this size; null for a key the set
        does not hold. */
    virtual PictureKnobLook* look (int key, orvane::knobs::LookSize size) const = 0;

protected:
    using Four = std::array<std::unique_ptr<PictureKnobLook>, orvane::knobs::lookSizeCount>;

    static PictureKnobLook* in (const Four& four, orvane::knobs::LookSize size)
    {
        return four[(std::size_t)orvane::knobs::indexOf (size)].get ();
    }
};

/** The twelve round-pot looks: one per colour (blue, red, grey, as the
    overlay's potstyle) and size. */
class RoundPotLookSet final : public PotLookSet
{
public:
    RoundPotLookSet ();

    PictureKnobLook* look (int colour, orvane::knobs::LookSize size) const override;

private:
    std::array<Four, 3> looks; // blue, red, grey
};

/** The Drov's 32 looks: one per control (orvane::knobs::DrovControl) and size. */
class DrovLookSet final : public PotLookSet
{
public:
    DrovLookSet ();

    PictureKnobLook* look (int control, orvane::knobs::LookSize size) const override;

private:
    std::array<Four, orvane::knobs::drovControlCount> looks;
};
