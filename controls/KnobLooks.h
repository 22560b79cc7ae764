#pragma once

// The picture looks of the display-only knobs. Every look paints a short
// stack of square pictures: fixed layers stretched over the knob's area and
// turning layers rotated about the knob's centre, to the angle of the live
// value (knob, pointer, shadow) or of the stored value (the target marker).
//
// All looks share one pattern, PictureKnobLook: an angle rule plus an ordered
// list of layers. The families below only choose pictures and rule; the named
// classes at the end are the instances the editors create.

#include "controls/KnobTables.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include <optional>
#include <vector>

class VorlKnobBase;

namespace orvane::knobs
{
/** What a layer turns with. */
enum class Turn
{
    none, // stretched over the rectangle the framework gives
    live, // rotated to the angle of liveValue
    stored // rotated to the angle of storedValue (the target marker)
};

struct Layer
{
    juce::Image picture; // a null image draws nothing
    Turn turn = Turn::none;
    float pivotShift = 0.0f; // the shadow turns about a pivot this far right of and below the centre

    /** Panel looks: the picture drawn instead while the knob is highlighted. */
    bool highlightable = false;
    juce::Image highlightedPicture;
};

/** A turning picture cut down to the part that is not transparent, with
    where that part lies in the whole picture. Turning the part about the
    whole picture's pivot draws exactly what turning the whole would, while
    the renderer only resamples the part. */
struct TurningPicture
{
    juce::Image part;
    juce::Point<int> origin;
    float width = 0.0f, height = 0.0f; // the whole picture's size

    static TurningPicture of (const juce::Image& picture);
};

/** How a value becomes an angle. */
struct AngleRule
{
    enum class Kind
    {
        steps, // a step table; steps past its end have no angle
        attackTime, // the attack pot's 300 degree rule
        sweep // the round pots' rule over the knob's spanDegrees
    };

    Kind kind = Kind::sweep;
    StepTable table {};

    std::optional<float> angle (juce::uint8 value, float spanDegrees) const;
};

/** The transform of a rotated layer: a turn of `degrees` clockwise about
    the picture's centre shifted by pivotShift to the right and down. The
    picture's top-left corner lies on the component's origin at 0 degrees. */
juce::AffineTransform rotatedLayerTransform (float width, float height, float degrees, float pivotShift);

/** A picture from the embedded data through the image cache; null when the
    name is null or the picture is missing. */
juce::Image lookPicture (const char* name);
} // namespace orvane::knobs

/** The one pattern of every knob look. */
class PictureKnobLook : public juce::LookAndFeel_V3
{
public:
    PictureKnobLook (orvane::knobs::AngleRule rule, std::vector<orvane::knobs::Layer> layers);
    ~PictureKnobLook () override;

    /** Draws the layers bottom to top from the knob's storedValue, liveValue,
        highlighted and spanDegrees. (x, y, width, height) serve the fixed
        layers only; the slider's own value, range and rotary parameters are
        not read. A slider that is not a VorlKnob or VorlRotary draws nothing. */
    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

    const std::vector<orvane::knobs::Layer>& getLayers () const noexcept { return layers; }
    const orvane::knobs::AngleRule& getRule () const noexcept { return rule; }

private:
    orvane::knobs::AngleRule rule;
    std::vector<orvane::knobs::Layer> layers;
    // The turning layers' pictures (and highlighted forms), cut down once.
    std::vector<orvane::knobs::TurningPicture> turning, turningHighlighted;

    // Each run of consecutive fixed layers, drawn once into one picture at
    // the size last painted: a repaint then blits it instead of drawing
    // (and, for the big knob's legend, rescaling) every layer of the run.
    // Fixed layers with a highlighted form are not cached.
    struct FixedRun
    {
        size_t first = 0, end = 0; // layers [first, end)
        orvane::knobs::TurningPicture picture; // cut to what is not transparent
        bool drawn = false;
    };
    std::vector<FixedRun> fixedRuns;
    int cachedWidth = -1, cachedHeight = -1;
    const FixedRun* fixedRunStartingAt (size_t layer, int width, int height);

    // The big sizes: the whole knob composed into one frame by our own
    // turning code and blitted once (see KnobCompositor.h). Built at the
    // first paint at a size that allows it; null while the size does not.
    struct Composer;
    std::unique_ptr<Composer> composer;
    bool composerTried = false;
    int composerWidth = -1, composerHeight = -1;
    Composer* composerFor (int x, int y, int width, int height);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PictureKnobLook)
};

/** A Drov stepped switch: (legend,) ring, shadow, body, pointer, marker. */
class SteppedSwitchLook : public PictureKnobLook
{
public:
    SteppedSwitchLook (orvane::knobs::DrovControl control, orvane::knobs::LookSize size);
};

/** The Drov meter selector and attack pot: (legend,) grey knob, overlay, marker. */
class DrovPotLook : public PictureKnobLook
{
public:
    DrovPotLook (orvane::knobs::DrovControl control, orvane::knobs::LookSize size);
};

/** A round pot of the Tosk, Pilo and Zund editors: knob, overlay, marker. */
class RoundPotLook : public PictureKnobLook
{
public:
    RoundPotLook (orvane::knobs::PotColour colour, orvane::knobs::LookSize size);
};

// The looks the editors create, one class per control and size:
//   VorlKnob<Kind>_S_LnF, _L_LnF, _SH_LnF, _LH_LnF for Kind LimitLevel, LimitRecovery,
//     CompressRatio, CompressThreshold, GainMakeup, CompressRecovery (stepped switches)
//     and PotMeter, FastAttack (grey pots with a pointer line);
//   <Colour>KnobSmallLnF, LargeLnF, HugeSmallLnF, HugeLargeLnF for Colour Blue, Grey, Red.

#define ORVANE_KNOB_LOOK(ClassName, Family, What, Size)                                                                \
    class ClassName final : public Family                                                                              \
    {                                                                                                                  \
    public:                                                                                                            \
        ClassName ()                                                                                                   \
            : Family (What, orvane::knobs::LookSize::Size)                                                             \
        {                                                                                                              \
        }                                                                                                              \
    };

#define ORVANE_STEPPED_LOOKS(Kind, kind)                                                                               \
    ORVANE_KNOB_LOOK (VorlKnob##Kind##_S_LnF, SteppedSwitchLook, orvane::knobs::DrovControl::kind, small)              \
    ORVANE_KNOB_LOOK (VorlKnob##Kind##_L_LnF, SteppedSwitchLook, orvane::knobs::DrovControl::kind, large)              \
    ORVANE_KNOB_LOOK (VorlKnob##Kind##_SH_LnF, SteppedSwitchLook, orvane::knobs::DrovControl::kind, hugeSmall)         \
    ORVANE_KNOB_LOOK (VorlKnob##Kind##_LH_LnF, SteppedSwitchLook, orvane::knobs::DrovControl::kind, hugeLarge)

#define ORVANE_DROV_POT_LOOKS(Kind, kind)                                                                              \
    ORVANE_KNOB_LOOK (VorlKnob##Kind##_S_LnF, DrovPotLook, orvane::knobs::DrovControl::kind, small)                    \
    ORVANE_KNOB_LOOK (VorlKnob##Kind##_L_LnF, DrovPotLook, orvane::knobs::DrovControl::kind, large)                    \
    ORVANE_KNOB_LOOK (VorlKnob##Kind##_SH_LnF, DrovPotLook, orvane::knobs::DrovControl::kind, hugeSmall)               \
    ORVANE_KNOB_LOOK (VorlKnob##Kind##_LH_LnF, DrovPotLook, orvane::knobs::DrovControl::kind, hugeLarge)

#define ORVANE_ROUND_POT_LOOKS(Colour, colour)                                                                         \
    ORVANE_KNOB_LOOK (Colour##KnobSmallLnF, RoundPotLook, orvane::knobs::PotColour::colour, small)                     \
    ORVANE_KNOB_LOOK (Colour##KnobLargeLnF, RoundPotLook, orvane::knobs::PotColour::colour, large)                     \
    ORVANE_KNOB_LOOK (Colour##KnobHugeSmallLnF, RoundPotLook, orvane::knobs::PotColour::colour, hugeSmall)             \
    ORVANE_KNOB_LOOK (Colour##KnobHugeLargeLnF, RoundPotLook, orvane::knobs::PotColour::colour, hugeLarge)

ORVANE_STEPPED_LOOKS (LimitLevel, limitLevel)
ORVANE_STEPPED_LOOKS (LimitRecovery, limitRecovery)
ORVANE_STEPPED_LOOKS (CompressRatio, compressRatio)
ORVANE_STEPPED_LOOKS (CompressThreshold, compressThreshold)
ORVANE_STEPPED_LOOKS (GainMakeup, gainMakeup)
ORVANE_STEPPED_LOOKS (CompressRecovery, compressRecovery)
ORVANE_DROV_POT_LOOKS (PotMeter, potMeter)
ORVANE_DROV_POT_LOOKS (FastAttack, fastAttack)
ORVANE_ROUND_POT_LOOKS (Blue, blue)
ORVANE_ROUND_POT_LOOKS (Grey, grey)
ORVANE_ROUND_POT_LOOKS (Red, red)

#undef ORVANE_ROUND_POT_LOOKS
#undef ORVANE_DROV_POT_LOOKS
#undef ORVANE_STEPPED_LOOKS
#undef ORVANE_KNOB_LOOK
