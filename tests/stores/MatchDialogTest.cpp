/*
 * Drives the unit-to-recall-store matching dialog through its own widgets: fill loads a unit
 * column and a snapshot column, the match toggles pair the rows that face each other, the nudgers
 * reorder one column, and OK hands both columns to the owner through takeMatchRows. Layout tests
 * use a bare dialog, and click tests put it in an OnScreen window so its buttons are visible. The
 * OK and Cancel tests run it modally with clicks queued on timers. A matched row holds its row
 * index in matchedRow, and -1 means unmatched.
 */
#include "platform/Platform.h"
#include "stores/UnitsAndSnapshots.h"
#include "support/DesktopRecorder.h"
#include "support/Waits.h"

#include <functional>
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <string>
#include <vector>

namespace
{

// Dialog windows need the window-manager atoms on a bare X server; they must
// exist before the framework connects, so make them before main.
const bool atomsReady = (orvane::platform::ensureWindowManagerAtoms (), true);

// The bracket text copies the name, so labels read model[name], as in Tosk[C], or the plain model
// when the name is empty. sourceIndex names the rack or snapshot behind the row and moves with the
// entry when rows swap.
_UnitSnap entry (const std::string& model, const std::string& name, bool primary = false, int row = -1, int source = 0)
{
    _UnitSnap e;
    e.model = model;
    e.name = name;
    e.primary = primary;
    e.bracketText = name;
    e.matchedRow = row;
    e.sourceIndex = source;
    return e;
}

// Keeps the last columns handed back and counts the hand-overs, so OK (one call) and Cancel (none)
// can be told apart.
struct RecordingOwner : UnitsAndSnapshots::Owner
{
    void takeMatchRows (const std::vector<_UnitSnap>& u, const std::vector<_UnitSnap>& s) override
    {
        units = u;
        snaps = s;
        ++calls;
    }
    std::vector<_UnitSnap> units, snaps;
    int calls = 0;
};

// Clicks a button as the user would (through the button's own click path)
// and runs the message loop until the click has been handled.
void click (juce::Button& button)
{
    // Fails rather than clicking a toggle or nudger the dialog keeps hidden; the button name in
    // the message tells which one.
    ASSERT_TRUE (button.isVisible ()) << button.getName ();
    ASSERT_TRUE (testwait::clickAndWait (button));
}

// "C#-1 B#1 A#-1 " reads as C unmatched in row 0, B matched in row 1 and A unmatched in row 2.
std::string column (const std::vector<_UnitSnap>& rows)
{
    std::string out;
    for (const auto& r : rows)
        out += r.name + "#" + std::to_string (r.matchedRow) + " ";
    return out;
}

// Both colours are checked, so a label that changed only one of them does not pass.
bool looksMatched (const juce::Label& label)
{
    return label.findColour (juce::Label::backgroundColourId) == juce::Colour (0xFF008000)
        && label.findColour (juce::Label::textColourId) == juce::Colour (0xFFFFFFFF);
}

// Unmatched means black text on a fully transparent background.
bool looksUnmatched (const juce::Label& label)
{
    return label.findColour (juce::Label::backgroundColourId) == juce::Colour (0x00000000)
        && label.findColour (juce::Label::textColourId) == juce::Colour (0xFF000000);
}

// The dialog inside a window on screen, as the pairing shows it.
struct OnScreen
{
    // Non-owned because the dialog is a member; true sizes the window to it. The messages that
    // showing the window posts are delivered here, so each test starts from a settled window.
    OnScreen ()
    {
        window.setContentNonOwned (&dialog, true);
        window.setVisible (true);
        EXPECT_TRUE (testwait::deliverPosted ()); // what showing the window posted
    }
    // Runs before either member is destroyed, so the window lets go of the dialog while both still
    // exist.
    ~OnScreen () { window.clearContentComponent (); }

    UnitsAndSnapshots dialog;
    juce::DialogWindow window { "Units And Recall Stores", juce::Colour (0xFF7F7F7F), true, false };
};

// The visible nudgers of one kind as a row list, e.g. "0 2".
std::string visibleRows (const std::array<std::unique_ptr<juce::TextButton>, 16>& nudgers)
{
    std::string out;
    // Indexes are 0-based, unlike the widget names (SD16 is index 15); an empty string means no
    // nudger of that kind shows.
    for (int r = 0; r < 16; ++r)
        if (nudgers[(size_t)r]->isVisible ())
            out += std::to_string (r) + " ";
    return out;
}

} // namespace

TEST (MatchDialogLayout, BuiltAsSixteenNamedRows)
{
    // Before any fill, all 16 rows are laid out 32 pixels apart from y 56: the toggle of row 3
    // sits at 56 + 3 * 32 = 152, row 15 at 536, and OK and Cancel one step lower at 568.
    UnitsAndSnapshots d;
    EXPECT_EQ (d.getWidth (), 600);
    EXPECT_EQ (d.getHeight (), 600);
    EXPECT_EQ (d.unitLabels[0]->getName (), "UnitLab1");
    EXPECT_EQ (d.snapDownNudgers[15]->getName (), "SD16");
    EXPECT_EQ (d.snapDownNudgers[15]->getBounds (), juce::Rectangle<int> (572, 536, 24, 24));
    EXPECT_EQ (d.matchToggles[3]->getButtonText (), "~Match");
    EXPECT_EQ (d.matchToggles[3]->getBounds (), juce::Rectangle<int> (268, 152, 64, 24));
    EXPECT_EQ (d.unitsHeader->getText (), "Units");
    EXPECT_EQ (d.snapsHeader->getText (), "Recall Stores");
    EXPECT_EQ (d.okButton->getBounds (), juce::Rectangle<int> (50, 568, 64, 24));
    EXPECT_EQ (d.cancelButton->getBounds (), juce::Rectangle<int> (486, 568, 64, 24));
}

TEST (MatchDialogLayout, FillPlacesButtonsBelowTheLongerColumn)
{
    struct Case
    {
        int units, snaps, buttonsY, height, toggles;
    };
    // After fill, the buttons sit at 56 + (rows + 1) * 32 for the longer column and the height is
    // 30 more: 3 rows give 184 and 214, and 16 rows give 600 and 630. Twenty snapshots count as
    // 16, and a toggle shows only where both columns have a row.
    for (const auto& c : { Case { 3, 1, 184, 214, 1 }, Case { 16, 16, 600, 630, 16 }, Case { 2, 20, 600, 630, 2 } })
    {
        SCOPED_TRACE (std::to_string (c.units) + "x" + std::to_string (c.snaps));
        UnitsAndSnapshots d;
        d.fill (std::vector<_UnitSnap> ((size_t)c.units, entry ("Tosk", "")),
                std::vector<_UnitSnap> ((size_t)c.snaps, entry ("Tosk", "")));
        EXPECT_EQ (d.okButton->getY (), c.buttonsY);
        EXPECT_EQ (d.cancelButton->getBounds (), juce::Rectangle<int> (486, c.buttonsY, 64, 24));
        EXPECT_EQ (d.getHeight (), c.height);
        EXPECT_EQ (d.getWidth (), 600);
        EXPECT_LE (d.snapRows.size (), 16u);
        int toggles = 0;
        for (const auto& t : d.matchToggles)
            toggles += t->isVisible () ? 1 : 0;
        EXPECT_EQ (toggles, c.toggles);
    }
}

TEST (MatchDialogLayout, LabelsAndPreMatchedRows)
{
    UnitsAndSnapshots d;
    auto zund = entry ("Zund", "x", true, 0);
    zund.bracketText = "Primary";
    d.fill ({ zund, entry ("Drov/R", "") }, { zund, entry ("Tosk", "B"), entry ("Pilo", "P") });
    EXPECT_EQ (d.unitLabels[0]->getText (), "Zund[Primary]");
    EXPECT_EQ (d.unitLabels[1]->getText (), "Drov/R");
    EXPECT_EQ (d.snapLabels[1]->getText (), "Tosk[B]");
    EXPECT_TRUE (d.snapLabels[2]->isVisible ());
    EXPECT_FALSE (d.unitLabels[2]->isVisible ());
    EXPECT_FALSE (d.matchToggles[2]->isVisible ()); // the unit column ends before row 2
    EXPECT_TRUE (d.matchToggles[0]->getToggleState ());
    EXPECT_EQ (d.matchToggles[0]->getButtonText (), "Match");
    EXPECT_TRUE (looksMatched (*d.unitLabels[0]));
    EXPECT_TRUE (looksMatched (*d.snapLabels[0]));
    EXPECT_TRUE (looksUnmatched (*d.unitLabels[1]));
    // Nudgers show on unmatched rows only, toward an unmatched row, even past matched ones.
    // Snapshot row 1 can go down to row 2 and row 2 up to row 1, but nothing can reach the matched
    // row 0. The unit column's lone unmatched row 1 therefore has none.
    EXPECT_EQ (visibleRows (d.snapUpNudgers), "2 ");
    EXPECT_EQ (visibleRows (d.snapDownNudgers), "1 ");
    EXPECT_EQ (visibleRows (d.unitUpNudgers), "");
}

TEST (MatchDialogClicks, MatchAcceptsSameModelAndRoleOnly)
{
    struct Case
    {
        const char* name;
        _UnitSnap unit, snap;
        bool accepted;
    };
    // Model texts must be equal, case included. Zund and Mavn rows must also share the primary
    // flag, while Tosk ignores it. A refused click leaves the toggle off as ~Match, both rows at
    // -1 and the labels plain.
    const Case cases[] = {
        { "ZundRolesDiffer", entry ("Zund", "a", true), entry ("Zund", "a", false), false },
        { "MavnSameRole", entry ("Mavn", "", false), entry ("Mavn", "", false), true },
        { "ToskRolesAreNotCompared", entry ("Tosk", "a", true), entry ("Tosk", "b", false), true },
        { "ModelTextsDifferInCase", entry ("Tosk", ""), entry ("tosk", ""), false },
        { "DifferentModels", entry ("Tosk", ""), entry ("Pilo", ""), false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        OnScreen s;
        auto& d = s.dialog;
        d.fill ({ c.unit }, { c.snap });
        click (*d.matchToggles[0]);
        EXPECT_EQ (d.matchToggles[0]->getToggleState (), c.accepted);
        EXPECT_EQ (d.matchToggles[0]->getButtonText (), c.accepted ? "Match" : "~Match");
        EXPECT_EQ (d.unitRows[0].matchedRow, c.accepted ? 0 : -1);
        EXPECT_EQ (d.snapRows[0].matchedRow, c.accepted ? 0 : -1);
        EXPECT_EQ (looksMatched (*d.unitLabels[0]), c.accepted);
        EXPECT_EQ (looksUnmatched (*d.snapLabels[0]), !c.accepted);
    }
}

TEST (MatchDialogClicks, SwitchingAPreMatchedRowOffShowsNudgers)
{
    OnScreen s;
    auto& d = s.dialog;
    // Row 0 starts matched on both sides and row 1 has no unmatched row above it, so no nudger
    // shows yet.
    d.fill ({ entry ("Tosk", "A", false, 0), entry ("Tosk", "B") },
            { entry ("Tosk", "A", false, 0), entry ("Tosk", "C") });
    EXPECT_EQ (visibleRows (d.unitDownNudgers), "");
    // Switching off clears matchedRow in both columns and repaints both labels; after that, rows 0
    // and 1 can swap.
    click (*d.matchToggles[0]);
    EXPECT_FALSE (d.matchToggles[0]->getToggleState ());
    EXPECT_EQ (d.matchToggles[0]->getButtonText (), "~Match");
    EXPECT_EQ (column (d.unitRows), "A#-1 B#-1 ");
    EXPECT_EQ (column (d.snapRows), "A#-1 C#-1 ");
    EXPECT_TRUE (looksUnmatched (*d.unitLabels[0]) && looksUnmatched (*d.snapLabels[0]));
    EXPECT_EQ (visibleRows (d.unitDownNudgers), "0 ");
    EXPECT_EQ (visibleRows (d.unitUpNudgers), "1 ");
    EXPECT_EQ (visibleRows (d.snapDownNudgers), "0 ");
    EXPECT_EQ (visibleRows (d.snapUpNudgers), "1 ");
}

TEST (MatchDialogClicks, NudgeJumpsOverAMatchedRow)
{
    OnScreen s;
    auto& d = s.dialog;
    d.fill ({ entry ("Tosk", "A"), entry ("Tosk", "B", false, 1), entry ("Tosk", "C") },
            { entry ("Pilo", "X"), entry ("Tosk", "B", false, 1), entry ("Pilo", "Y") });
    EXPECT_EQ (visibleRows (d.unitUpNudgers), "2 ");
    EXPECT_EQ (visibleRows (d.unitDownNudgers), "0 ");
    auto& desktop = testdesktop::recorder ();
    desktop.clear ();
    // C skips the matched row 1 and trades places with A in row 0.
    click (*d.unitUpNudgers[2]);
    EXPECT_EQ (column (d.unitRows), "C#-1 B#1 A#-1 ");
    EXPECT_EQ (d.unitLabels[0]->getText (), "Tosk[C]");
    EXPECT_EQ (d.unitLabels[2]->getText (), "Tosk[A]");
    EXPECT_EQ (column (d.snapRows), "X#-1 B#1 Y#-1 "); // the other column stays
    // The up nudger of row 0 is hidden, so the pointer stays where it was.
    EXPECT_TRUE (desktop.pointerMoves.empty ());
}

TEST (MatchDialogClicks, NudgeMovesThePointerOntoTheNextNudger)
{
    OnScreen s;
    auto& d = s.dialog;
    d.fill ({ entry ("Tosk", "A"), entry ("Tosk", "B"), entry ("Tosk", "C") }, { entry ("Tosk", "S") });
    auto& desktop = testdesktop::recorder ();
    // Cleared so that only the pointer moves asked for by the next click are counted.
    desktop.clear ();
    click (*d.unitUpNudgers[2]);
    EXPECT_EQ (column (d.unitRows), "A#-1 C#-1 B#-1 ");
    // The pointer is asked onto the nudger that now holds the moved row.
    ASSERT_EQ (desktop.pointerMoves.size (), 1u);
    EXPECT_EQ (desktop.pointerMoves[0], d.unitUpNudgers[1]->getScreenBounds ().getCentre ());
    // The nudgers under the pointer now carry C further up and then back down.
    click (*d.unitUpNudgers[1]);
    EXPECT_EQ (column (d.unitRows), "C#-1 A#-1 B#-1 ");
    click (*d.unitDownNudgers[0]);
    EXPECT_EQ (column (d.unitRows), "A#-1 C#-1 B#-1 ");
}

namespace
{

// Runs the dialog modally in its window; `clicks` runs inside the modal loop.
int runModal (UnitsAndSnapshots& dialog, std::function<void ()> clicks)
{
    juce::DialogWindow::LaunchOptions options;
    options.content.setNonOwned (&dialog);
    options.dialogTitle = "Units And Recall Stores";
    options.dialogBackgroundColour = juce::Colour (0xFF7F7F7F);
    options.escapeKeyTriggersCloseButton = true;
    options.resizable = false;
    // Queued before runModal starts, so the clicks run from inside the modal loop, and the last of
    // them ends it.
    juce::Timer::callAfterDelay (30, clicks);
    return options.runModal ();
}

} // namespace

TEST (MatchDialogClicks, OkHandsBothColumnsBack)
{
    UnitsAndSnapshots d;
    RecordingOwner owner;
    d.owner = &owner;
    d.fill ({ entry ("Tosk", "A", false, -1, 0), entry ("Tosk", "B", false, -1, 1) },
            { entry ("Tosk", "S", false, -1, 0), entry ("Tosk", "T", false, -1, 1) });
    const int result = runModal (d,
                                 [&]
                                 {
                                     // Each click waits 20 ms after the one before, so the dialog
                                     // handles them one at a time. Down on row 0 gives B A, the
                                     // toggle then matches A, now in row 1, with T, and OK closes
                                     // the dialog.
                                     d.unitDownNudgers[0]->triggerClick ();
                                     juce::Timer::callAfterDelay (20,
                                                                  [&]
                                                                  {
                                                                      d.matchToggles[1]->triggerClick ();
                                                                      juce::Timer::callAfterDelay (
                                                                          20, [&] { d.okButton->triggerClick (); });
                                                                  });
                                 });
    // 1234 is the code the OK button leaves the modal loop with; Cancel gives 0.
    EXPECT_EQ (result, 1234);
    EXPECT_EQ (owner.calls, 1);
    EXPECT_EQ (column (owner.units), "B#-1 A#1 ");
    EXPECT_EQ (column (owner.snaps), "S#-1 T#1 ");
    EXPECT_EQ (owner.units[1].sourceIndex, 0); // the entry carries its rack with it
}

TEST (MatchDialogClicks, OkWithNothingMatchedAndCancel)
{
    {
        UnitsAndSnapshots d;
        RecordingOwner owner;
        d.owner = &owner;
        d.fill ({ entry ("Tosk", "A") }, { entry ("Tosk", "S") });
        EXPECT_EQ (runModal (d, [&] { d.okButton->triggerClick (); }), 1234);
        EXPECT_EQ (column (owner.units), "A#-1 ");
        EXPECT_EQ (column (owner.snaps), "S#-1 ");
    }
    {
        UnitsAndSnapshots d;
        RecordingOwner owner;
        d.owner = &owner;
        d.fill ({ entry ("Tosk", "A") }, { entry ("Tosk", "S") });
        const int result = runModal (d,
                                     [&]
                                     {
                                         // The match made before Cancel never reaches the owner.
                                         d.matchToggles[0]->triggerClick ();
                                         juce::Timer::callAfterDelay (20, [&] { d.cancelButton->triggerClick (); });
                                     });
        EXPECT_EQ (result, 0);
        EXPECT_EQ (owner.calls, 0);
    }
}
