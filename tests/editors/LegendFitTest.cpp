// The legend above the big knob in every editor and both layouts: every text
// it can show is drawn whole on one line within the label, at the layout's
// font height when it fits there and, only when it does not, at the largest
// smaller height that does. The unit list, in the closed box and in the open
// list, draws every entry it can hold whole as well.

#include "editors/LegendLabel.h"
#include "editors/VorlDrovEdit.h"
#include "editors/VorlMavnEdit.h"
#include "editors/VorlPiloEdit.h"
#include "editors/VorlToskEdit.h"
#include "editors/VorlZundEdit.h"
#include "editors/recall/RecallRun.h"
#include "modes/Modes.h"
#include "stores/Pairing.h"
#include "units/UnitTypes.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{
/** The fitted line the framework lays out for `text` in `area`, read back
    glyph by glyph. Whole means every character of the text, nothing
    shortened, on one line inside the area. */
::testing::AssertionResult fittedWhole (const juce::String& text, const juce::Font& font, juce::Rectangle<float> area,
                                        juce::Justification justification, int maxLines, float minimumHorizontalScale)
{
    juce::GlyphArrangement drawn;
    drawn.addFittedText (font, text, area.getX (), area.getY (), area.getWidth (), area.getHeight (), justification,
                         maxLines, minimumHorizontalScale);
    juce::String shown;
    for (int i = 0; i < drawn.getNumGlyphs (); ++i)
    {
        const auto& glyph = drawn.getGlyph (i);
        shown += juce::String::charToString (glyph.getCharacter ());
        if (glyph.getBaselineY () != drawn.getGlyph (0).getBaselineY ())
            return ::testing::AssertionFailure () << "\"" << text << "\" breaks into lines";
        if (!glyph.isWhitespace ()
            && (glyph.getLeft () < area.getX () - 0.5f || glyph.getRight () > area.getRight () + 0.5f))
            return ::testing::AssertionFailure () << "\"" << text << "\" leaves its area";
    }
    if (shown != text.trim ())
        return ::testing::AssertionFailure ()
            << "\"" << text << "\" is drawn as \"" << shown << "\" at " << font.getHeight ();
    return ::testing::AssertionSuccess ();
}

/** What the label's look draws: its text fitted into its text area. */
::testing::AssertionResult drawnWhole (const juce::Label& label)
{
    const auto area = label.getBorderSize ().subtractedFrom (label.getLocalBounds ()).toFloat ();
    const auto font = label.getFont ();
    return fittedWhole (label.getText (), font, area, label.getJustificationType (),
                        juce::jmax (1, (int)(area.getHeight () / font.getHeight ())),
                        label.getMinimumHorizontalScale ());
}

std::vector<juce::String> texts (int first, int last, const std::function<juce::String (int)>& legendOf)
{
    std::vector<juce::String> out;
    for (int i = first; i <= last; ++i)
        out.push_back (legendOf (i));
    return out;
}

/** One editor in one layout: its legend label and every text it can show. */
struct Shown
{
    std::shared_ptr<juce::Component> editor; // keeps the label alive
    LegendLabel* label;
    std::vector<juce::String> texts;
};

template <typename Editor> std::shared_ptr<Editor> laidOut (int sizeCode)
{
    auto e = std::make_shared<Editor> ();
    e->handleSizeChange (sizeCode);
    return e;
}

struct FitCase
{
    const char* name;
    std::function<Shown (int sizeCode)> make;
    int sizeCode;
    float layoutFont; // the font height the layout asks for
};

// Names the case in failure messages.
inline void PrintTo (const FitCase& c, std::ostream* os) { *os << c.name; }

/** A pot panel (Drov, Tosk, Pilo, Zund): "UNIT RESET", every pot's legend
    by its rules and, where switches take part in the completion, "SWITCHES
    CHANGED". */
template <typename Editor, bool showsSwitchesChanged> Shown potPanel (int size)
{
    auto e = laidOut<Editor> (size);
    const auto& rules = e->potRules;
    auto all = texts (-1, rules.potCount - 1, [&rules] (int k) { return juce::String (recall::legendOf (rules, k)); });
    if (showsSwitchesChanged)
        all.push_back (recall::switchesChangedText);
    return { e, e->giantLegend.get (), all };
}

const auto drov = potPanel<VorlDrovEdit, false>;
const auto tosk = potPanel<VorlToskEdit, true>;
const auto pilo = potPanel<VorlPiloEdit, true>;
const auto zund = potPanel<VorlZundEdit, true>;

Shown mavn (int size)
{
    auto e = laidOut<VorlMavnEdit> (size);
    return { e, e->giantLegend.get (), { recall::unitResetText } };
}

class LegendFit : public ::testing::TestWithParam<FitCase>
{
};

TEST_P (LegendFit, EveryTextIsDrawnWholeAtTheLargestHeightUpToTheLayouts)
{
    const auto& c = GetParam ();
    const auto shown = c.make (c.sizeCode);
    auto& label = *shown.label;
    ASSERT_FLOAT_EQ (label.legendFont ().getHeight (), c.layoutFont);
    const float squeeze = legend::squeezeLimit (label.getMinimumHorizontalScale ());

    for (const auto& text : shown.texts)
    {
        label.setText (text, juce::dontSendNotification);
        EXPECT_TRUE (drawnWhole (label));
        const float h = label.getFont ().getHeight ();
        EXPECT_LE (h, c.layoutFont) << text;
        if (legend::drawnWhole (label.legendFont (), text, label.textAreaWidth (), squeeze))
        {
            // A text that fits keeps the layout's font: it looks as it always did.
            EXPECT_TRUE (label.getFont () == label.legendFont ()) << text;
            continue;
        }
        EXPECT_FALSE (
            legend::drawnWhole (label.legendFont ().withHeight (h + 0.25f), text, label.textAreaWidth (), squeeze))
            << text << ": " << h << " is not the largest height that fits";
        EXPECT_EQ (label.getFont ().getTypefaceName (), label.legendFont ().getTypefaceName ()) << text;
    }
}

const FitCase everyLayout[] = {
    { "drovSmall", drov, orvane::sizeSmall, 36.0f }, { "drovLarge", drov, orvane::sizeLarge, 48.0f },
    { "toskSmall", tosk, orvane::sizeSmall, 36.0f }, { "toskLarge", tosk, orvane::sizeLarge, 48.0f },
    { "piloSmall", pilo, orvane::sizeSmall, 36.0f }, { "piloLarge", pilo, orvane::sizeLarge, 48.0f },
    { "zundSmall", zund, orvane::sizeSmall, 36.0f }, { "zundLarge", zund, orvane::sizeLarge, 48.0f },
    { "mavnSmall", mavn, orvane::sizeSmall, 30.0f }, { "mavnLarge", mavn, orvane::sizeLarge, 48.0f },
};

INSTANTIATE_TEST_SUITE_P (Layouts, LegendFit, ::testing::ValuesIn (everyLayout),
                          [] (const auto& info) { return std::string (info.param.name); });

// ---- The unit list ------------------------------------------------------------------

/** The longest entry of each unit type: its model text, a name of eight of
    the widest characters a name can hold, the longer role and the reset
    mark, as the unit lists build them. */
std::vector<juce::String> longestEntries ()
{
    std::vector<juce::String> entries;
    for (const auto& row : units::unitTypeRows)
    {
        orvane::stores::RackRow rack;
        rack.type = units::code (row.type);
        rack.liveModel = row.model;
        rack.liveName = "WWWWWWWW";
        rack.liveMaster = 0; // " (Secondary)"
        entries.push_back (orvane::stores::withResetMark (orvane::stores::unitListText (rack)));
    }
    return entries;
}

/** The label in which the closed box shows its entry. */
juce::Label* textBoxOf (juce::ComboBox& box)
{
    for (auto* child : box.getChildren ())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return label;
    return nullptr;
}

/** Whether an open list would draw `text` whole: an item of the list is at
    least as wide as the look's ideal width for its text, and the look draws
    the text in the part of the item that its icon and margins leave. */
::testing::AssertionResult listedWhole (juce::ComboBox& box, juce::Label& textBox, const juce::String& text)
{
    auto& look = box.getLookAndFeel ();
    const auto options = look.getOptionsForComboBoxPopupMenu (box, textBox);
    int width = 0, height = 0;
    look.getIdealPopupMenuItemSize (text, false, options.getStandardItemHeight (), width, height);
    // The item's text area as the look lays it out when it draws the item.
    auto r = juce::Rectangle<int> (width, height).reduced (1);
    r.reduce (juce::jmin (5, width / 20), 0);
    const float maxFontHeight = (float)r.getHeight () / 1.3f;
    auto font = look.getPopupMenuFont ();
    if (font.getHeight () > maxFontHeight)
        font.setHeight (maxFontHeight);
    r.removeFromLeft (juce::roundToInt (maxFontHeight)); // the tick of the selected entry
    r.removeFromRight (3);
    return fittedWhole (text, font, r.toFloat (), juce::Justification::centredLeft, 1, 0.0f);
}

class UnitListFit : public ::testing::TestWithParam<FitCase>
{
};

TEST_P (UnitListFit, TheLongestEntriesAreShownWholeClosedAndOpen)
{
    const auto& c = GetParam ();
    const auto shown = c.make (c.sizeCode);
    auto& box = dynamic_cast<UnitEditor&> (*shown.editor).unitCombo ();
    auto* textBox = textBoxOf (box);
    ASSERT_NE (textBox, nullptr);
    const auto boxFont = box.getLookAndFeel ().getComboBoxFont (box);

    const auto entries = longestEntries ();
    for (int i = 0; i < (int)entries.size (); ++i)
        box.addItem (entries[(size_t)i], i + 1);
    for (int i = 0; i < (int)entries.size (); ++i)
    {
        box.setSelectedId (i + 1, juce::dontSendNotification);
        ASSERT_EQ (textBox->getText (), entries[(size_t)i]);
        EXPECT_TRUE (drawnWhole (*textBox));
        EXPECT_TRUE (listedWhole (box, *textBox, entries[(size_t)i]));
        EXPECT_LE (textBox->getFont ().getHeight (), boxFont.getHeight ());
    }

    // A short entry keeps the box's own font: it looks as it always did.
    box.addItem ("Tosk [A]", 99);
    box.setSelectedId (99, juce::dontSendNotification);
    EXPECT_TRUE (textBox->getFont () == boxFont);

    // The entry shown while the layout changes fits the new box too.
    box.setSelectedId (3, juce::dontSendNotification);
    dynamic_cast<UnitEditor&> (*shown.editor)
        .handleSizeChange (c.sizeCode == orvane::sizeSmall ? orvane::sizeLarge : orvane::sizeSmall);
    EXPECT_TRUE (drawnWhole (*textBox));
}

INSTANTIATE_TEST_SUITE_P (Layouts, UnitListFit, ::testing::ValuesIn (everyLayout),
                          [] (const auto& info) { return std::string (info.param.name); });

// The texts that did not fit before: the small Tosk, Pilo and Zund legend
// (240 x 40 at 36) clipped "SWITCHES CHANGED" to "SWITCHES CHAN...", the
// small Drov legend (280 x 40 at 36) "COMPRESS THRESHOLD". In the large
// layouts the framework's sideways squeeze holds every text.
struct WideCase
{
    const char* name;
    std::function<Shown (int sizeCode)> make;
    int sizeCode;
    const char* text;
};

class WidestLegend : public ::testing::TestWithParam<WideCase>
{
};

TEST_P (WidestLegend, ShrinksUntilItFitsAndFollowsTheLayout)
{
    const auto& c = GetParam ();
    const auto shown = c.make (c.sizeCode);
    auto& label = *shown.label;
    label.setText (c.text, juce::dontSendNotification);
    EXPECT_TRUE (drawnWhole (label));
    EXPECT_LT (label.getFont ().getHeight (), label.legendFont ().getHeight ());

    // Another text in its place takes the layout's font back.
    label.setText (recall::unitResetText, juce::dontSendNotification);
    EXPECT_TRUE (label.getFont () == label.legendFont ());

    // The text shown while the layout changes fits the new label too.
    label.setText (c.text, juce::dontSendNotification);
    const int other = c.sizeCode == orvane::sizeSmall ? orvane::sizeLarge : orvane::sizeSmall;
    if (auto* e = dynamic_cast<UnitEditor*> (shown.editor.get ()))
        e->handleSizeChange (other);
    EXPECT_TRUE (drawnWhole (label));
}

INSTANTIATE_TEST_SUITE_P (
    Texts, WidestLegend,
    ::testing::Values (WideCase { "toskSwitchesChanged", tosk, orvane::sizeSmall, "SWITCHES CHANGED" },
                       WideCase { "piloSwitchesChanged", pilo, orvane::sizeSmall, recall::switchesChangedText },
                       WideCase { "zundSwitchesChanged", zund, orvane::sizeSmall, recall::switchesChangedText },
                       WideCase { "drovCompressThresholdSmall", drov, orvane::sizeSmall, "COMPRESS THRESHOLD" }),
    [] (const auto& info) { return std::string (info.param.name); });

// ---- The fitting rule as plain numbers --------------------------------------------------

TEST (LegendFitRule, KeepsAFittingHeightAndFindsTheLargestQuarterStepOtherwise)
{
    const juce::Font font ("Arial", 36.0f, juce::Font::plain);
    const float squeeze = legend::squeezeLimit (0.0f);
    EXPECT_FLOAT_EQ (squeeze, juce::Font::getDefaultMinimumHorizontalScaleFactor ());
    EXPECT_FLOAT_EQ (legend::fittedHeight (font, "UNIT RESET", 230.0f, squeeze), 36.0f);
    EXPECT_FLOAT_EQ (legend::fittedHeight (font, "", 230.0f, squeeze), 36.0f);

    const float h = legend::fittedHeight (font, "SWITCHES CHANGED", 230.0f, squeeze);
    EXPECT_LT (h, 36.0f);
    EXPECT_FLOAT_EQ (h * 4.0f, std::floor (h * 4.0f));
    EXPECT_TRUE (legend::drawnWhole (font.withHeight (h), "SWITCHES CHANGED", 230.0f, squeeze));
    EXPECT_FALSE (legend::drawnWhole (font.withHeight (h + 0.25f), "SWITCHES CHANGED", 230.0f, squeeze));

    // No room at all: the smallest height, never zero or below.
    EXPECT_FLOAT_EQ (legend::fittedHeight (font, "SWITCHES CHANGED", 1.0f, squeeze), 1.0f);
}
} // namespace
