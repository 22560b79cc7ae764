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

/** A layer whose pictures are the embedded ones of these names (null for
    none), decoded by the look when it needs them. */
struct NamedLayer
{
    Layer layer; // its pictures are left null
    const char* picture = nullptr;
    const char* highlighted = nullptr; // panel looks: the highlighted form of the marker
};
} // namespace orvane::knobs

class LookRegistry;

/** The one pattern of every knob look.

    Memory follows the screen: a look made from picture names decodes them
    when it first draws (or is asked for its layers), and builds what it
    keeps for a size at the first paint at that size. While no knob on screen
    uses it, it holds neither: every few seconds the looks that no shown knob
    has as its look let go of them (releaseUnusedLooks), and draw exactly the
    same pixels when they are needed again. Message thread only. */
class PictureKnobLook : public juce::LookAndFeel_V3
{
public:
    /** A look of pictures given by the caller; they stay with the look (only
        what it builds from them for a size is let go). */
    PictureKnobLook (orvane::knobs::AngleRule rule, std::vector<orvane::knobs::Layer> layers);
    ~PictureKnobLook () override;

    /** Draws the layers bottom to top from the knob's storedValue, liveValue,
        highlighted and spanDegrees. (x, y, width, height) serve the fixed
        layers only; the slider's own value, range and rotary parameters are
        not read. A slider that is not a VorlKnob or VorlRotary draws nothing. */
    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

    /** The part of the knob that its next paint changes, in the knob's
        coordinates, for the values it holds now. A look that composes the
        knob itself (the big sizes, see KnobCompositor.h) composes the frame
        now and names the area where it differs from the one the knob's last
        paint showed; before a first paint at the knob's size, after another
        knob was painted with this look, or for a smaller look: the whole knob. */
    juce::Rectangle<int> changedArea (juce::Slider& slider);

    /** The layers with their pictures (decoded now when the look has not yet). */
    const std::vector<orvane::knobs::Layer>& getLayers () const;
    const orvane::knobs::AngleRule& getRule () const noexcept { return rule; }

    /** The look holds a picture it decoded itself, or something it built
        from its pictures for a size. */
    bool holdsPictures () const noexcept;

    /** Lets go of every picture the look decoded itself and of everything it
        built for a size; the next paint decodes and builds them again. */
    void releasePictures ();

    /** A knob this look drew is on screen and still has this look. */
    bool isInUse () const;

    /** Lets every look that no knob on screen uses go of its pictures (as
        releasePictures does) and returns how many did. Runs by itself every
        sweepPeriodMs while any look holds pictures. */
    static int releaseUnusedLooks ();
    static constexpr int sweepPeriodMs = 2000;

protected:
    /** A look of the embedded pictures named (one entry per layer), decoded
        when first needed and let go while the look is not in use. */
    PictureKnobLook (orvane::knobs::AngleRule rule, const std::vector<orvane::knobs::NamedLayer>& namedLayers);

private:
    void loadPictures () const;
    void cutTurningPictures () const;
    void noteDrawnOn (juce::Slider& knob);

    orvane::knobs::AngleRule rule;
    struct Names
    {
        const char* picture = nullptr;
        const char* highlighted = nullptr;
    };
    std::vector<Names> names; // empty: the pictures were given
    // The layers, with their pictures once decoded, and the turning layers'
    // pictures (and highlighted forms) cut down to what is not transparent.
    mutable std::vector<orvane::knobs::Layer> layers;
    mutable std::vector<orvane::knobs::TurningPicture> turning, turningHighlighted;
    mutable bool loaded = false;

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
    struct Turning
    {
        bool drawn = false;
        float c = 1.0f, s = 0.0f;
    };
    Turning turningFor (juce::uint8 value, float spanDegrees) const;
    /** Composes the frame for the knob's values; false when it already shows them. */
    bool composeFrame (Composer& composer, const VorlKnobBase& knob, const juce::Component& slider);

    // The knobs this look has drawn, to tell whether it is in use.
    std::vector<juce::Component::SafePointer<juce::Component>> drawnOn;
    std::shared_ptr<LookRegistry> registry;
    friend class LookRegistry;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PictureKnobLook)
};

/** Repaints the part of a knob that a change of its values changes
    (PictureKnobLook::changedArea), the whole knob when its look is not a
    picture look. Editors call it after writing a knob's values. */
void repaintChanges (VorlKnobBase& knob);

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
