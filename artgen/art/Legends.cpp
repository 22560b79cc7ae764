// Legends of the Drov's big knob: the scale printed around the knob (an arc,
// one tick per step, the step values). The ticks are drawn at the angles of
// the looks' own step tables, so the pointer always stops on a printed mark.
// Transparent, printed in the panel's legend ink; the look shrinks the 600 /
// 900 px legend into the 540 / 810 px knob. The control's name is not
// printed here: the editor's legend label under the knob names it, in both
// drawing paths (the accelerated knob has no legend picture).

#include "artgen/Registry.h"
#include "artgen/Style.h"
#include "controls/KnobTables.h"

#include <memory>
#include <vector>

namespace
{
using namespace artgen;
namespace knobs = orvane::knobs;

float radians (float degrees) { return juce::degreesToRadians (degrees); }

void drawLegend (juce::Graphics& g, int w, int h, const knobs::DrovControlInfo& info)
{
    const float side = (float)w;
    const juce::Point<float> c ((float)w * 0.5f, (float)h * 0.5f);
    const float inner = knobs::legendTickInner * side;
    const float outer = knobs::legendTickOuter * side;
    const auto ink = style::screenPrint;

    // The arc from the first mark to the last, clockwise.
    const float first = knobs::markAngle (info, 0);
    float last = knobs::markAngle (info, info.markCount - 1);
    if (last <= first)
        last += 360.0f;
    juce::Path arc;
    arc.addCentredArc (c.x, c.y, inner, inner, 0.0f, radians (first), radians (last), true);
    g.setColour (ink.withAlpha (0.85f));
    g.strokePath (arc, juce::PathStrokeType (side * 0.004f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));

    // One tick per step, longer and bolder where the step is labelled.
    auto labelFont = style::font (side * (info.markCount > 12 ? 0.036f : 0.042f), true);
    for (int i = 0; i < info.markCount; ++i)
    {
        const float a = radians (knobs::markAngle (info, i));
        const bool labelled = info.marks[i][0] != '\0';
        const float tickOuter = labelled ? outer + side * 0.006f : outer - side * 0.008f;
        g.setColour (ink);
        g.drawLine ({ c.getPointOnCircumference (inner, a), c.getPointOnCircumference (tickOuter, a) },
                    side * (labelled ? 0.007f : 0.0045f));
        if (!labelled)
            continue;

        const juce::String text (info.marks[i]);
        const auto at = c.getPointOnCircumference (knobs::legendLabelRadius * side, a);
        const float boxW = side * 0.16f, boxH = side * 0.06f;
        g.setFont (labelFont);
        g.drawText (text, juce::Rectangle<float> (boxW, boxH).withCentre (at), juce::Justification::centred, false);
    }
}

struct Registrations
{
    std::vector<std::unique_ptr<Add>> all;

    Registrations ()
    {
        for (const auto& info : knobs::drovControls)
            for (const auto size : knobs::allLookSizes)
            {
                const int i = knobs::indexOf (size);
                if (info.legendPicture[i] == nullptr)
                    continue;
                const auto* control = &info;
                all.push_back (std::make_unique<Add> (info.legendPicture[i], knobs::legendSide[i], knobs::legendSide[i],
                                                      [control] (juce::Graphics& g, int w, int h)
                                                      { drawLegend (g, w, h, *control); }));
            }
    }
};

Registrations registrations;
} // namespace
