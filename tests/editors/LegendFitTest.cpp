// The legend above the big knob in every editor and both layouts: every text
// it can show is drawn whole on one line within the label, at the layout's
// font height when it fits there and, only when it does not, at the largest
// smaller height that does.

#include "editors/LegendLabel.h"
#include "editors/VorlDrovEdit.h"
#include "editors/VorlMavnEdit.h"
#include "editors/VorlPiloEdit.h"
#include "editors/VorlToskEdit.h"
#include "editors/VorlZundEdit.h"
#include "editors/recall/RecallRun.h"
#include "modes/Modes.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{
/** What the label's look draws: the same fitted line the framework lays out
    in its text area, read back glyph by glyph. Whole means every character
    of the text, nothing shortened, on one line inside the area. */
::testing::AssertionResult drawnWhole (const juce::Label& label)
{
    const auto area = label.getBorderSize ().subtractedFrom (label.getLocalBounds ()).toFloat ();
    const auto font = label.getFont ();
    juce::GlyphArrangement drawn;
    drawn.addFittedText (font, label.getText (), area.getX (), area.getY (), area.getWidth (), area.getHeight (),
                         label.getJustificationType (), juce::jmax (1, (int)(area.getHeight () / font.getHeight ())),
                         label.getMinimumHorizontalScale ());
    juce::String shown;
    for (int i = 0; i < drawn.getNumGlyphs (); ++i)
    {
        const auto& glyph = drawn.getGlyph (i);
        shown += juce::String::charToString (glyph.getCharacter ());
        if (glyph.getBaselineY () != drawn.getGlyph (0).getBaselineY ())
            return ::testing::AssertionFailure () << "\"" << label.getText () << "\" breaks into lines";
        if (!glyph.isWhitespace ()
            && (glyph.getLeft () < area.getX () - 0.5f || glyph.getRight () > area.getRight () + 0.5f))
            return ::testing::AssertionFailure () << "\"" << label.getText () << "\" leaves the label";
    }
    if (shown != label.getText ().trim ())
        return ::testing::AssertionFailure ()
            << "\"" << label.getText () << "\" is drawn as \"" << shown << "\" at " << font.getHeight ();
    return ::testing::AssertionSuccess ();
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

INSTANTIATE_TEST_SUITE_P (Layouts, LegendFit,
                          ::testing::Values (FitCase { "drovSmall", drov, orvane::sizeSmall, 36.0f },
                                             FitCase { "drovLarge", drov, orvane::sizeLarge, 48.0f },
                                             FitCase { "toskSmall", tosk, orvane::sizeSmall, 36.0f },
                                             FitCase { "toskLarge", tosk, orvane::sizeLarge, 48.0f },
                                             FitCase { "piloSmall", pilo, orvane::sizeSmall, 36.0f },
                                             FitCase { "piloLarge", pilo, orvane::sizeLarge, 48.0f },
                                             FitCase { "zundSmall", zund, orvane::sizeSmall, 36.0f },
                                             FitCase { "zundLarge", zund, orvane::sizeLarge, 48.0f },
                                             FitCase { "mavnSmall", mavn, orvane::sizeSmall, 30.0f },
                                             FitCase { "mavnLarge", mavn, orvane::sizeLarge, 48.0f }),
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
