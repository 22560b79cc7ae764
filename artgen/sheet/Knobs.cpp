// Contact-sheet sections for the knob and fader looks: every look drawn by
// its real class on a real control, at a spread of stored and live values,
// on a dark panel like the editors'.

#include "artgen/Sheet.h"
#include "artgen/Style.h"
#include "controls/KnobLooks.h"
#include "controls/KnobTables.h"
#include "controls/VorlKnob.h"

#include <memory>

namespace
{
using namespace artgen;
namespace knobs = orvane::knobs;

// The inputs for one cell: the knob's stored and live values, whether it is highlighted, and a
// caption pointer. The string it points to must outlive the drawRow call.
struct State
{
    int stored;
    int live;
    bool highlighted;
    const char* caption;
};

/** Paints a knob of the given side with the look and values into an image. */
juce::Image renderKnob (juce::LookAndFeel& look, bool rotary, int side, const State& s)
{
    // Both knob types are driven through VorlKnobBase, and rotary selects VorlRotary.
    std::unique_ptr<VorlKnobBase> knob;
    if (rotary)
        knob = std::make_unique<VorlRotary> ("sheet");
    else
        knob = std::make_unique<VorlKnob> ("sheet");
    knob->setSliderStyle (juce::Slider::Rotary);
    // With no text box, the knob fills all of its side × side bounds.
    knob->setTextBoxStyle (juce::Slider::NoTextBox, true, 80, 20);
    knob->setBounds (0, 0, side, side);
    // Values are cast to 8 bits. Every value this file passes lies between 0 and 255.
    knob->storedValue = (juce::uint8)s.stored;
    knob->liveValue = (juce::uint8)s.live;
    knob->highlighted = s.highlighted;
    knob->setLookAndFeel (&look);

    // A transparent ARGB image, so the panel drawn behind it shows through.
    juce::Image image (juce::Image::ARGB, side, side, true, juce::SoftwareImageType ());
    {
        // The Graphics is scoped so it is destroyed before the image is returned.
        juce::Graphics g (image);
        knob->paintEntireComponent (g, false);
    }
    // The look is detached before the knob is destroyed, since the look belongs to the caller.
    knob->setLookAndFeel (nullptr);
    return image;
}

void panelBehind (juce::Graphics& g, juce::Rectangle<int> area)
{
    style::anodisedPanel (g, area.toFloat (), style::panelMid, 6.0f);
}

void caption (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area)
{
    g.setColour (juce::Colours::white.withAlpha (0.85f));
    g.setFont (style::font (11.0f));
    g.drawFittedText (text, area, juce::Justification::centredTop, 2);
}

/** One row: a label, then the look at each state, each cell `cell` wide. */
void drawRow (juce::Graphics& g, juce::Rectangle<int> row, const juce::String& label, juce::LookAndFeel& look,
              bool rotary, int side, const std::vector<State>& states, int cell)
{
    g.setColour (juce::Colours::white);
    g.setFont (style::font (12.0f, true));
    // The first 150 px of the row hold the label.
    g.drawFittedText (label, row.removeFromLeft (150).reduced (4, 0), juce::Justification::centredLeft, 2);
    for (const auto& s : states)
    {
        auto box = row.removeFromLeft (cell);
        // The picture is a square of side + 12 px on a panel, with the knob drawn 6 px in. The
        // rest of the cell below it holds the caption.
        auto picture = box.removeFromTop (side + 12).withSizeKeepingCentre (side + 12, side + 12);
        panelBehind (g, picture);
        g.drawImageAt (renderKnob (look, rotary, side, s), picture.getX () + 6, picture.getY () + 6);
        caption (g, s.caption, box);
    }
}

juce::String stateText (const char* what, int stored, int live)
{
    return juce::String (what) + " s" + juce::String (stored) + " l" + juce::String (live);
}

// ---------------------------------------------------------------------------

void drawSteppedPanel (juce::Graphics& g, juce::Rectangle<int> area)
{
    for (const auto& info : knobs::drovControls)
    {
        // Controls with no steps are skipped, and so is the meter pot, which drawDrovPots shows.
        if (info.table.steps == 0 || info.control == knobs::DrovControl::potMeter)
            continue;
        const int last = info.table.steps - 1;
        for (const auto size : { knobs::LookSize::small, knobs::LookSize::large })
        {
            SteppedSwitchLook look (info.control, size);
            const int side = knobs::steppedSide[knobs::indexOf (size)];
            // With a 12-step table, last is 11. The cells are then (0, 0), (11, 0), (5, 5), (1,
            // 11), (11, 11) highlighted, and stored 200 with live 5.
            const std::vector<State> states {
                { 0, 0, false, "" },    { last, 0, false, "" },   { last / 2, last / 2, false, "" },
                { 1, last, false, "" }, { last, last, true, "" }, { 200, last / 2, false, "" },
            };
            // Every text is built before any pointer is taken from it, so texts never reallocates
            // while captioned points into it.
            std::vector<State> captioned;
            std::vector<juce::String> texts;
            for (const auto& s : states)
                texts.push_back (s.stored == 200 ? juce::String ("stored 200 (no step)")
                                                 : stateText (s.highlighted ? "highlighted" : "", s.stored, s.live));
            for (size_t i = 0; i < states.size (); ++i)
                captioned.push_back (
                    { states[i].stored, states[i].live, states[i].highlighted, texts[i].toRawUTF8 () });
            drawRow (g, area.removeFromTop (side + 12 + 34),
                     juce::String ("VorlKnob") + info.kindName + (size == knobs::LookSize::small ? "_S" : "_L"), look,
                     false, side, captioned, size == knobs::LookSize::small ? 130 : 150);
        }
    }
}

// Six pairs of rows, one small and one large, each row side + 12 + 34 px tall.
int steppedPanelHeight () { return 6 * (knobs::steppedSide[0] + knobs::steppedSide[1] + 2 * (12 + 34)); }

// Big knobs are drawn scaled down so that eight fit a row.
constexpr int bigCell = 215, bigPicture = 200, bigRowHeight = bigPicture + 40;

// Each cell is bigCell wide, with a bigPicture square on a panel and the caption in the 40 px
// under it.
void drawBigRow (juce::Graphics& g, juce::Rectangle<int> row,
                 const std::vector<std::pair<juce::String, juce::Image>>& knobsToShow)
{
    for (const auto& [text, image] : knobsToShow)
    {
        auto box = row.removeFromLeft (bigCell);
        auto picture = box.removeFromTop (bigPicture).withWidth (bigPicture);
        panelBehind (g, picture);
        // The image is scaled into the picture inset by 8 px, a 184 px square, keeping its aspect.
        g.drawImage (image, picture.toFloat ().reduced (8.0f), juce::RectanglePlacement::centred);
        caption (g, text, box);
    }
}

void drawSteppedBig (juce::Graphics& g, juce::Rectangle<int> area)
{
    // Every Drov big-knob look: the small-layout one away from its target,
    // the large-layout one with a stored step its table lacks (no marker),
    // or, for the attack pot, matched.
    std::vector<std::pair<juce::String, juce::Image>> row;
    for (const auto size : { knobs::LookSize::hugeSmall, knobs::LookSize::hugeLarge })
    {
        for (const auto& info : knobs::drovControls)
        {
            const bool attack = info.control == knobs::DrovControl::fastAttack;
            // The meter pot and the attack pot use DrovPotLook, and every other control uses
            // SteppedSwitchLook.
            const bool stepped = info.control != knobs::DrovControl::potMeter && !attack;
            std::unique_ptr<juce::LookAndFeel> look;
            if (stepped)
                look = std::make_unique<SteppedSwitchLook> (info.control, size);
            else
                look = std::make_unique<DrovPotLook> (info.control, size);
            const int side = knobs::steppedSide[knobs::indexOf (size)];
            const bool small = size == knobs::LookSize::hugeSmall;
            // For a 12-step control, last is 11 and live is 3, with stored 11 (small) or 99
            // (large). The attack pot has stored 60 and live 180 when small, and 126 for both when
            // large.
            const int last = attack ? 231 : info.table.steps - 1;
            const int live = attack ? (small ? 180 : 126) : last / 3;
            const int stored = attack ? (small ? 60 : 126) : (small ? last : 99);
            row.push_back ({ juce::String (info.kindName) + (small ? "_SH " : "_LH ") + stateText ("", stored, live),
                             renderKnob (*look, false, side, { stored, live, true, "" }) });
        }
        drawBigRow (g, area.removeFromTop (bigRowHeight), row);
        // Cleared so the second size's row starts empty.
        row.clear ();
    }
}

void drawDrovPots (juce::Graphics& g, juce::Rectangle<int> area)
{
    for (const auto control : { knobs::DrovControl::potMeter, knobs::DrovControl::fastAttack })
    {
        const bool meter = control == knobs::DrovControl::potMeter;
        for (const auto size : { knobs::LookSize::small, knobs::LookSize::large })
        {
            DrovPotLook look (control, size);
            // These looks use potSide rather than steppedSide.
            const int side = knobs::potSide[knobs::indexOf (size)];
            // The meter gets small values, and the attack pot gets values spread up to 255.
            std::vector<std::pair<int, int>> values = meter
                ? std::vector<std::pair<int, int>> { { 0, 0 }, { 2, 0 }, { 1, 1 }, { 0, 2 }, { 9, 1 } }
                : std::vector<std::pair<int, int>> { { 22, 22 }, { 231, 22 }, { 126, 127 }, { 0, 255 }, { 180, 60 } };
            std::vector<juce::String> texts;
            std::vector<State> states;
            for (const auto& [s, l] : values)
                texts.push_back (stateText ("", s, l));
            texts.push_back ("highlighted");
            for (size_t i = 0; i < values.size (); ++i)
                states.push_back ({ values[i].first, values[i].second, false, texts[i].toRawUTF8 () });
            // The highlighted cell repeats values[1] with highlighting on.
            states.push_back ({ values[1].first, values[1].second, true, texts.back ().toRawUTF8 () });
            drawRow (g, area.removeFromTop (side + 12 + 34),
                     juce::String ("VorlKnob") + knobs::infoOf (control).kindName
                         + (size == knobs::LookSize::small ? "_S" : "_L"),
                     look, false, side, states, 130);
        }
    }
}

void drawRoundPots (juce::Graphics& g, juce::Rectangle<int> area)
{
    // Six stored and live pairs, including both extremes (0, 255).
    const std::vector<std::pair<int, int>> values { { 24, 24 },  { 238, 24 }, { 131, 131 },
                                                    { 132, 60 }, { 23, 200 }, { 0, 255 } };
    for (const auto& colour : knobs::potColours)
        for (const auto size : { knobs::LookSize::small, knobs::LookSize::large })
        {
            RoundPotLook look (colour.colour, size);
            const int side = knobs::potSide[knobs::indexOf (size)];
            std::vector<juce::String> texts;
            for (const auto& [s, l] : values)
                texts.push_back (stateText ("", s, l));
            texts.push_back ("highlighted");
            std::vector<State> states;
            for (size_t i = 0; i < values.size (); ++i)
                states.push_back ({ values[i].first, values[i].second, false, texts[i].toRawUTF8 () });
            // The highlighted cell uses stored 200 and live 100.
            states.push_back ({ 200, 100, true, texts.back ().toRawUTF8 () });
            drawRow (g, area.removeFromTop (side + 12 + 34),
                     juce::String (colour.name) + (size == knobs::LookSize::small ? "KnobSmall" : "KnobLarge"), look,
                     true, side, states, 130);
        }

    std::vector<std::pair<juce::String, juce::Image>> row;
    for (const auto& colour : knobs::potColours)
        for (const auto size : { knobs::LookSize::hugeSmall, knobs::LookSize::hugeLarge })
        {
            RoundPotLook look (colour.colour, size);
            const int side = knobs::potSide[knobs::indexOf (size)];
            const bool small = size == knobs::LookSize::hugeSmall;
            // The huge-small look shows stored 200 and live 90; the huge-large look shows 131 for
            // both.
            const int stored = small ? 200 : 131, live = small ? 90 : 131;
            row.push_back (
                { juce::String (colour.name) + (small ? "HugeSmall " : "HugeLarge ") + stateText ("", stored, live),
                  renderKnob (look, true, side, { stored, live, true, "" }) });
        }
    drawBigRow (g, area.removeFromTop (bigRowHeight), row);
}

void drawFaders (juce::Graphics& g, juce::Rectangle<int> area)
{
    struct FaderState
    {
        int stored, unit;
        bool main;
    };
    // Each state gives the stored level, the unit level and whether it is a main fader.
    const std::vector<FaderState> states { { 0, 0, false },     { 214, 214, false }, { 68, 68, true },
                                           { 150, 100, false }, { 100, 150, true },  { 255, 30, false } };
    for (const auto& [w, h] : { std::pair<int, int> { 68, 490 }, std::pair<int, int> { 48, 320 } })
    {
        // Each size takes six cells of w + 40 plus 40 more: 6 × 108 + 40 = 688 px for the 68 px
        // fader.
        auto column = area.removeFromLeft ((int)states.size () * (w + 40) + 40);
        for (const auto& s : states)
        {
            auto box = column.removeFromLeft (w + 40);
            auto slot = box.removeFromTop (h + 12).withSizeKeepingCentre (w + 12, h + 12);
            panelBehind (g, slot);
            VorlSlider fader ("sheet");
            fader.setSliderStyle (juce::Slider::LinearVertical);
            fader.setTextBoxStyle (juce::Slider::NoTextBox, false, 80, 20);
            fader.setBounds (0, 0, w, h);
            fader.storedLevel = s.stored;
            fader.unitLevel = s.unit;
            fader.mainFader = s.main;
            juce::Image image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType ());
            {
                // The slot goes into the image first, so the fader paints over it.
                juce::Graphics fg (image);
                fg.setColour (juce::Colours::black.withAlpha (0.5f));
                fg.fillRect (w / 2 - 2, 10, 4, h - 20); // the fader's slot
                fader.paintEntireComponent (fg, false);
            }
            g.drawImageAt (image, slot.getX () + 6, slot.getY () + 6);
            caption (g, "s" + juce::String (s.stored) + " u" + juce::String (s.unit) + (s.main ? " main" : ""), box);
        }
    }
}

// Each height fits its draw function's rows. For example, the faders need their 490 px height plus
// room for the panel margin and the caption.
sheet::Add steppedPanel ("Stepped switches, panel looks (small, large)", steppedPanelHeight (), drawSteppedPanel);
sheet::Add steppedBig ("Drov big-knob looks (legend, knob, markers)", 2 * bigRowHeight, drawSteppedBig);
sheet::Add drovPots ("Meter selector and attack time, panel looks", 4 * (88 + 46), drawDrovPots);
sheet::Add roundPots ("Round pots (blue, grey, red)", 6 * (88 + 46) + bigRowHeight, drawRoundPots);
sheet::Add faders ("Faders (channel, main) at 68 x 490 and 48 x 320", 490 + 60, drawFaders);
} // namespace
