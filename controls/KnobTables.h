#pragma once

// The numbers of the knob and fader looks: picture sides, shadow offsets, the
// step-angle tables of the Drov's switches, the angle rules of the pots, the
// fader geometry, the picture names and the proportions of the art.
//
// Plain constexpr data with no framework dependency: the look classes draw
// from it and the art generator draws the pictures (scales, ticks, markers)
// from the very same numbers, so a printed scale mark always sits where the
// pointer stops.
//
// Angles are single-precision degrees clockwise from 12 o'clock; a turning
// picture is drawn pointing to 12 o'clock, so angle 0 leaves it as drawn.

#include <cstdint>
#include <optional>

namespace orvane::knobs
{
// ---------------------------------------------------------------------------
// Sizes

/** The four sizes every knob look is drawn for. */
enum class LookSize
{
    small, // panel knob, small layout
    large, // panel knob, large layout
    hugeSmall, // big knob, small layout
    hugeLarge // big knob, large layout
};

constexpr int lookSizeCount = 4;
constexpr LookSize allLookSizes[lookSizeCount]
    = { LookSize::small, LookSize::large, LookSize::hugeSmall, LookSize::hugeLarge };

constexpr int indexOf (LookSize size) { return static_cast<int> (size); }
constexpr bool isPanelSize (LookSize size) { return size == LookSize::small || size == LookSize::large; }

/** Side in px of the ring, shadow, body, pointer and marker pictures of the
    stepped-switch looks. */
constexpr int steppedSide[lookSizeCount] = { 74, 112, 540, 810 };

/** Side in px of the knob, overlay and marker pictures of the pot looks
    (round pots, meter selector, attack time). */
constexpr int potSide[lookSizeCount] = { 58, 88, 540, 810 };

/** Side in px of the big-knob legend pictures (0: the size has no legend).
    A legend is shrunk into the big knob, 600 into 540 and 900 into 810. */
constexpr int legendSide[lookSizeCount] = { 0, 0, 600, 900 };

/** How far right of and below the picture centre the stepped-switch shadow
    turns: the shadow stays down and to the right of the pointer. */
constexpr float shadowOffset[lookSizeCount] = { 7.0f, 10.0f, 35.0f, 50.0f };

// ---------------------------------------------------------------------------
// Step-angle tables: the angle of every step of a stepped control, indexed by
// the step number. Step 0 is the most counter-clockwise position.

namespace LookupDeg
{
constexpr float limitLevel[17] = { 240.0f, 255.0f, 270.0f, 285.0f, 300.0f, 315.0f, 330.0f, 345.0f, 0.0f,
                                   15.0f,  30.0f,  45.0f,  60.0f,  75.0f,  90.0f,  105.0f, 120.0f };
constexpr float recovery[4] = { 315.0f, 345.0f, 15.0f, 45.0f };
constexpr float ratio[5] = { 300.0f, 330.0f, 0.0f, 30.0f, 60.0f };
constexpr float threshold[16] = { 240.0f, 255.0f, 270.0f, 285.0f, 300.0f, 315.0f, 330.0f, 345.0f,
                                  0.0f,   15.0f,  30.0f,  45.0f,  60.0f,  75.0f,  90.0f,  105.0f };
constexpr float gain[11] = { 210.0f, 240.0f, 270.0f, 300.0f, 330.0f, 0.0f, 30.0f, 60.0f, 90.0f, 120.0f, 150.0f };
constexpr float meter[3] = { 330.0f, 0.0f, 30.0f };
} // namespace LookupDeg

/** A step table with its length. */
struct StepTable
{
    const float* degrees = nullptr;
    int steps = 0;
};

template <int N> constexpr StepTable stepTable (const float (&degrees)[N]) { return { degrees, N }; }

/** The angle of a step. Stored steps come from store files and may hold
    any byte: a step past the end of the table stands at the last step
    (nothing is read past the end). Nothing for an empty table. */
constexpr std::optional<float> stepAngle (StepTable table, std::uint8_t step)
{
    if (table.degrees == nullptr || table.steps <= 0)
        return std::nullopt;
    return table.degrees[static_cast<int> (step) < table.steps ? static_cast<int> (step) : table.steps - 1];
}

// ---------------------------------------------------------------------------
// Attack-time pot: a raw byte over a 300 degree sweep. Bytes 22 to 231 cover
// the sweep; smaller and larger bytes run on into the gap at the bottom.

constexpr float attackGain = 1.4285715f; // nearest float to 10/7
constexpr float attackOffset = -31.0f;
constexpr float attackHalfSweep = 150.0f;
constexpr float fullTurn = 360.0f;
constexpr int attackTicks = 11;

constexpr float attackAngle (std::uint8_t value)
{
    float p = static_cast<float> (value) * attackGain;
    p = p + attackOffset;
    float a = p + (-attackHalfSweep);
    if (!(p > attackHalfSweep))
        a = a + fullTurn;
    return a;
}

// ---------------------------------------------------------------------------
// Round pots: linear over 214 steps of the 8-bit value, centred on 12 o'clock.
// Value 24 is the start of the sweep, 24 + 214 = 238 its end.

constexpr int sweepFirstValue = 24;
constexpr float sweepSteps = 214.0f;
constexpr float defaultSpanDegrees = 300.0f;

constexpr float sweepAngle (std::uint8_t value, float spanDegrees)
{
    const float step = spanDegrees / sweepSteps;
    const float half = spanDegrees * 0.5f;
    // The difference is taken modulo 256: values below 24 come out near the
    // end of the byte range, just before the sweep's start.
    const auto d = static_cast<std::uint8_t> (value - sweepFirstValue);
    const float p = static_cast<float> (d) * step;
    if (p > half)
        return p - half;
    return (fullTurn - half) + p;
}

// ---------------------------------------------------------------------------
// The controls: the six stepped switches, the meter selector and the attack
// pot of the Drov, each with its table (or rule) and its legend.

enum class DrovControl
{
    limitLevel,
    limitRecovery,
    compressRatio,
    compressThreshold,
    gainMakeup,
    compressRecovery,
    potMeter,
    fastAttack
};

constexpr int drovControlCount = 8;
constexpr int steppedSwitchCount = 6; // the first six of DrovControl

struct DrovControlInfo
{
    DrovControl control;
    const char* kindName; // as in the look class names: VorlKnob<kindName>_S_LnF
    StepTable table; // empty for the attack pot (it has a rule)
    const char* const* marks; // the legend's label of each step (or tick); "" for none
    int markCount;
    const char* legendPicture[lookSizeCount]; // hugeSmall and hugeLarge only
};

namespace marks
{
constexpr const char* limitLevel[17]
    = { "+4", "", "+6", "", "+8", "", "+10", "", "+12", "", "+14", "", "+16", "", "+18", "", "+20" };
constexpr const char* limitRecovery[4] = { "0.05", "0.2", "0.8", "AUTO" };
constexpr const char* compressRatio[5] = { "1.5", "2", "3", "4", "6" };
constexpr const char* compressThreshold[16]
    = { "-30", "", "", "-24", "", "", "-18", "", "", "-12", "", "", "-6", "", "", "0" };
constexpr const char* gainMakeup[11] = { "0", "2", "4", "6", "8", "10", "12", "14", "16", "18", "20" };
constexpr const char* compressRecovery[4] = { "0.1", "0.4", "1.5", "AUTO" };
constexpr const char* potMeter[3] = { "GR", "IN", "OUT" };
constexpr const char* fastAttack[attackTicks] = { "FAST", "", "", "", "", "", "", "", "", "", "SLOW" };
} // namespace marks

constexpr DrovControlInfo drovControls[drovControlCount] = {
    { DrovControl::limitLevel,
      "LimitLevel",
      stepTable (LookupDeg::limitLevel),
      marks::limitLevel,
      17,
      { nullptr, nullptr, "legendLimitLevel600", "legendLimitLevel900" } },
    { DrovControl::limitRecovery,
      "LimitRecovery",
      stepTable (LookupDeg::recovery),
      marks::limitRecovery,
      4,
      { nullptr, nullptr, "legendLimitRecovery600", "legendLimitRecovery900" } },
    { DrovControl::compressRatio,
      "CompressRatio",
      stepTable (LookupDeg::ratio),
      marks::compressRatio,
      5,
      { nullptr, nullptr, "legendCompressRatio600", "legendCompressRatio900" } },
    { DrovControl::compressThreshold,
      "CompressThreshold",
      stepTable (LookupDeg::threshold),
      marks::compressThreshold,
      16,
      { nullptr, nullptr, "legendCompressThreshold600", "legendCompressThreshold900" } },
    { DrovControl::gainMakeup,
      "GainMakeup",
      stepTable (LookupDeg::gain),
      marks::gainMakeup,
      11,
      { nullptr, nullptr, "legendGainMakeup600", "legendGainMakeup900" } },
    { DrovControl::compressRecovery,
      "CompressRecovery",
      stepTable (LookupDeg::recovery),
      marks::compressRecovery,
      4,
      { nullptr, nullptr, "legendCompressRecovery600", "legendCompressRecovery900" } },
    { DrovControl::potMeter,
      "PotMeter",
      stepTable (LookupDeg::meter),
      marks::potMeter,
      3,
      { nullptr, nullptr, "legendPotMeter600", "legendPotMeter900" } },
    { DrovControl::fastAttack,
      "FastAttack",
      StepTable {},
      marks::fastAttack,
      attackTicks,
      { nullptr, nullptr, "legendFastAttack600", "legendFastAttack900" } },
};

constexpr const DrovControlInfo& infoOf (DrovControl control) { return drovControls[static_cast<int> (control)]; }

/** The angle of the legend's i-th mark (a step, or one of the attack pot's
    eleven ticks, 30 degrees apart from the start of the sweep to its end). */
constexpr float markAngle (const DrovControlInfo& info, int i)
{
    if (info.control == DrovControl::fastAttack)
    {
        const float a = -attackHalfSweep + static_cast<float> (i) * (2.0f * attackHalfSweep / (attackTicks - 1));
        return a < 0.0f ? a + fullTurn : a;
    }
    return info.table.degrees[i];
}

// ---------------------------------------------------------------------------
// Picture names, by size (nullptr where a size has no such picture).

namespace names
{
constexpr const char* steppedRing[lookSizeCount]
    = { "steppedRing74", "steppedRing112", "steppedRing540", "steppedRing810" };
constexpr const char* steppedShadow[lookSizeCount]
    = { "steppedShadow74", "steppedShadow112", "steppedShadow540", "steppedShadow810" };
constexpr const char* steppedBody[lookSizeCount]
    = { "steppedBody74", "steppedBody112", "steppedBody540", "steppedBody810" };
constexpr const char* steppedPointer[lookSizeCount]
    = { "steppedPointer74", "steppedPointer112", "steppedPointer540", "steppedPointer810" };
constexpr const char* steppedTarget[lookSizeCount]
    = { "targetMarker74", "targetMarker112", "targetMarker540", "targetMarker810" };
constexpr const char* steppedHighlighted[lookSizeCount]
    = { "highlightedMarker74", "highlightedMarker112", nullptr, nullptr };

constexpr const char* potTarget[lookSizeCount]
    = { "targetMarker58", "targetMarker88", "targetMarker540", "targetMarker810" };
constexpr const char* potHighlighted[lookSizeCount]
    = { "highlightedMarker58", "highlightedMarker88", nullptr, nullptr };
constexpr const char* potOverlay[lookSizeCount]
    = { "knobOverlay58", "knobOverlay88", "knobOverlay540", "knobOverlay810" };
} // namespace names

/** The three colours of the round pots. */
enum class PotColour
{
    blue,
    grey,
    red
};

constexpr int potColourCount = 3;

struct PotColourInfo
{
    PotColour colour;
    const char* name; // as in the look class names: <name>KnobSmallLnF
    std::uint32_t cap; // ARGB of the knob's plastic
    const char* knobPicture[lookSizeCount];
};

constexpr PotColourInfo potColours[potColourCount] = {
    { PotColour::blue, "Blue", 0xff2f5f9e, { "knobBlue58", "knobBlue88", "knobBlue540", "knobBlue810" } },
    { PotColour::grey, "Grey", 0xff6e7279, { "knobGrey58", "knobGrey88", "knobGrey540", "knobGrey810" } },
    { PotColour::red, "Red", 0xffb02a26, { "knobRed58", "knobRed88", "knobRed540", "knobRed810" } },
};

constexpr const PotColourInfo& infoOf (PotColour colour) { return potColours[static_cast<int> (colour)]; }

// ---------------------------------------------------------------------------
// Proportions of the art, as fractions of a picture's side. The big-knob art
// is drawn smaller within its square than the panel art, to leave room for
// the legend around it: a legend shrunk into the big knob keeps these
// fractions, so its scale lies just outside the ring.

struct KnobProportions
{
    float knobRadius; // stepped: outer edge of the collar ring; pots: the knob's rim
    float bodyRadius; // stepped: the knob body (pots: unused)
    float pointerHalfLength; // stepped: half the two-ended bar
    float pointerHalfWidth; // stepped: half its width
    float markerInner; // the target tick, from this radius ...
    float markerOuter; // ... to this one
    float markerHalfWidth; // half the tick's width
    float highlightRadius; // the highlighted marker's yellow ring
    float highlightHalfWidth; // half its width
};

constexpr KnobProportions panelProportions { 0.40f, 0.29f, 0.345f, 0.045f, 0.405f, 0.482f, 0.032f, 0.447f, 0.020f };
constexpr KnobProportions hugeProportions { 0.30f, 0.215f, 0.255f, 0.030f, 0.305f, 0.350f, 0.010f, 0.0f, 0.0f };

constexpr const KnobProportions& proportionsOf (LookSize size)
{
    return isPanelSize (size) ? panelProportions : hugeProportions;
}

/** The legend's scale: ticks from tickInner to tickOuter, labels centred on
    labelRadius (all fractions of the side). */
constexpr float legendTickInner = 0.362f;
constexpr float legendTickOuter = 0.392f;
constexpr float legendLabelRadius = 0.437f;

/** Marker colours, shared with the tests that look for them. */
constexpr std::uint32_t markerPink = 0xffff4fa8;
constexpr std::uint32_t highlightYellow = 0xfff4d23a;
constexpr std::uint32_t levelMagenta = 0xffe81ee0;

// ---------------------------------------------------------------------------
// Faders

/** The fader's pictures and the two variants of its geometry. */
namespace fader
{
constexpr int largeCapWidth = 62, largeCapHeight = 120;
constexpr int smallCapWidth = 41, smallCapHeight = 79;
constexpr int markerWidth = 25, markerHeight = 12;

/** Columns of the cap body and row(s) of its centre line in each cap picture. */
constexpr int largeBodyLeft = 11, largeBodyRight = 50, largeLineRow = 59, largeLineRows = 2;
constexpr int smallBodyLeft = 7, smallBodyRight = 33, smallLineRow = 39, smallLineRows = 1;

constexpr const char* largeWhiteCap = "faderCapWhite62";
constexpr const char* largeRedCap = "faderCapRed62";
constexpr const char* smallWhiteCap = "faderCapWhite41";
constexpr const char* smallRedCap = "faderCapRed41";
constexpr const char* levelMarker = "faderLevelMarker";

/** Heights from this one up draw the large variant. */
constexpr int largeFromHeight = 401;

struct Variant
{
    bool large;
    double fullScale; // the level that reaches the top of the travel
    float markerOffset; // added to the marker's top
    float markerBar; // the marker's drawn height
    float capLeft; // the cap's left edge
    int capOffset; // added to the cap's top
    int capWidth, capHeight;
};

constexpr Variant largeVariant { true, 232.0, -7.0f, 6.0f, 3.0f, -29, largeCapWidth, largeCapHeight };
constexpr Variant smallVariant { false, 220.0, 1.0f, 4.0f, 5.0f, -11, smallCapWidth, smallCapHeight };

constexpr const Variant& variantFor (int height) { return height >= largeFromHeight ? largeVariant : smallVariant; }

/** Where the level marker and the cap go on a fader of the given drawing
    height (the slider's height less its thumb insets). */
struct Placement
{
    const Variant* variant;
    float markerTop;
    float capTop;
};

constexpr Placement place (int height, int storedLevel, int unitLevel)
{
    const Variant& v = variantFor (height);
    const int travel = height - v.capHeight / 2;
    // The division comes first, in double precision, then the product is
    // truncated toward zero: level 68 on the large variant gives 118, not 119.
    const int t = static_cast<int> ((static_cast<double> (storedLevel) / v.fullScale) * travel);
    const int u = static_cast<int> ((static_cast<double> (unitLevel) / v.fullScale) * travel);
    const int markerTop = v.capHeight / 4 + travel + markerHeight / 2 - t;
    const int capTop = travel + v.capOffset - u;
    return { &v, static_cast<float> (markerTop) + v.markerOffset, static_cast<float> (capTop) };
}
} // namespace fader
} // namespace orvane::knobs
