#include "controls/KnobLooks.h"

#include "controls/VorlKnob.h"
#include "resources/Pictures.h"

#include <cmath>

namespace orvane::knobs
{
std::optional<float> AngleRule::angle (juce::uint8 value, float spanDegrees) const
{
    switch (kind)
    {
        case Kind::steps:
            return stepAngle (table, value);
        case Kind::attackTime:
            return attackAngle (value);
        case Kind::sweep:
            return sweepAngle (value, spanDegrees);
    }
    return std::nullopt;
}

namespace
{
constexpr float radiansPerDegree = 0.017453292f;

// The rotation about (px, py) from a cosine and sine worked out once per angle.
juce::AffineTransform rotationAbout (float c, float s, float px, float py)
{
    return { c, -s, px - c * px + s * py, s, c, py - s * px - c * py };
}
} // namespace

juce::AffineTransform rotatedLayerTransform (float width, float height, float degrees, float pivotShift)
{
    const float r = degrees * radiansPerDegree;
    return rotationAbout (std::cos (r), std::sin (r), width * 0.5f + pivotShift, height * 0.5f + pivotShift);
}

juce::Image lookPicture (const char* name)
{
    if (name == nullptr)
        return {};
    return orvane::pictures::image (name);
}
} // namespace orvane::knobs

using namespace orvane::knobs;

PictureKnobLook::PictureKnobLook (AngleRule ruleToUse, std::vector<Layer> layersToDraw)
    : rule (ruleToUse)
    , layers (std::move (layersToDraw))
{
}

PictureKnobLook::~PictureKnobLook() = default;

void PictureKnobLook::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float, float, float,
                                        juce::Slider& slider)
{
    const auto* knob = dynamic_cast<const VorlKnobBase*> (&slider);
    if (knob == nullptr)
        return;

    // Each angle, and its cosine and sine, once per paint; a value with no
    // angle (a step past the end of its table) leaves its layers out.
    struct Turning
    {
        bool drawn = false;
        float c = 1.0f, s = 0.0f;
    };
    auto turningFor = [this, knob] (juce::uint8 value) {
        Turning t;
        if (const auto degrees = rule.angle (value, knob->spanDegrees))
        {
            const float r = *degrees * radiansPerDegree;
            t.drawn = true;
            t.c = std::cos (r);
            t.s = std::sin (r);
        }
        return t;
    };
    const Turning live = turningFor (knob->liveValue);
    const Turning stored = turningFor (knob->storedValue);

    for (const auto& layer : layers)
    {
        const juce::Image& picture
            = (layer.highlightable && knob->highlighted) ? layer.highlightedPicture : layer.picture;
        if (! picture.isValid())
            continue;

        if (layer.turn == Turn::none)
        {
            const int side = picture.getHeight();
            g.drawImage (picture, x, y, width, height, 0, 0, side, side, false);
            continue;
        }

        const Turning& turning = layer.turn == Turn::live ? live : stored;
        if (! turning.drawn)
            continue;
        const float px = (float) picture.getWidth() * 0.5f + layer.pivotShift;
        const float py = (float) picture.getHeight() * 0.5f + layer.pivotShift;
        g.drawImageTransformed (picture, rotationAbout (turning.c, turning.s, px, py), false);
    }
}

namespace
{
Layer turning (const char* name, Turn turn, float pivotShift = 0.0f)
{
    Layer layer;
    layer.picture = lookPicture (name);
    layer.turn = turn;
    layer.pivotShift = pivotShift;
    return layer;
}

Layer fixed (const char* name) { return turning (name, Turn::none); }

Layer marker (const char* target, const char* highlighted, LookSize size)
{
    Layer layer = turning (target, Turn::stored);
    // Only the panel looks show which pot the big knob is showing.
    if (isPanelSize (size))
    {
        layer.highlightable = true;
        layer.highlightedPicture = lookPicture (highlighted);
    }
    return layer;
}

AngleRule ruleFor (DrovControl control)
{
    if (control == DrovControl::fastAttack)
        return { AngleRule::Kind::attackTime, {} };
    return { AngleRule::Kind::steps, infoOf (control).table };
}

std::vector<Layer> steppedLayers (DrovControl control, LookSize size)
{
    const int i = indexOf (size);
    std::vector<Layer> layers;
    if (! isPanelSize (size))
        layers.push_back (fixed (infoOf (control).legendPicture[i]));
    layers.push_back (fixed (names::steppedRing[i]));
    layers.push_back (turning (names::steppedShadow[i], Turn::live, shadowOffset[i]));
    layers.push_back (fixed (names::steppedBody[i]));
    layers.push_back (turning (names::steppedPointer[i], Turn::live));
    layers.push_back (marker (names::steppedTarget[i], names::steppedHighlighted[i], size));
    return layers;
}

std::vector<Layer> potLayers (const char* legend, const char* knob, LookSize size)
{
    const int i = indexOf (size);
    std::vector<Layer> layers;
    if (legend != nullptr)
        layers.push_back (fixed (legend));
    layers.push_back (turning (knob, Turn::live));
    layers.push_back (fixed (names::potOverlay[i]));
    layers.push_back (marker (names::potTarget[i], names::potHighlighted[i], size));
    return layers;
}
} // namespace

SteppedSwitchLook::SteppedSwitchLook (DrovControl control, LookSize size)
    : PictureKnobLook (ruleFor (control), steppedLayers (control, size))
{
}

DrovPotLook::DrovPotLook (DrovControl control, LookSize size)
    : PictureKnobLook (ruleFor (control),
                       potLayers (infoOf (control).legendPicture[indexOf (size)],
                                  infoOf (PotColour::grey).knobPicture[indexOf (size)], size))
{
}

RoundPotLook::RoundPotLook (PotColour colour, LookSize size)
    : PictureKnobLook ({ AngleRule::Kind::sweep, {} },
                       potLayers (nullptr, infoOf (colour).knobPicture[indexOf (size)], size))
{
}
