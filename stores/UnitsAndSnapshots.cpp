/*
 * Builds the match dialog: a fixed grid of `rows` rows, each with a unit label, a snapshot label,
 * up and down nudgers for both columns and a Match toggle between them. fill copies at most `rows`
 * entries of each column, shows them, sizes the dialog to the longer column and paints the rows
 * already matched. A toggle pairs the unit and the snapshot on its row when their models, and for
 * Zund and Mavn their roles, agree. A nudger swaps an unmatched entry with the nearest unmatched
 * entry above or below it. OK hands both columns to the owner and closes with matchConfirmed;
 * Cancel closes with 0.
 */
#include "stores/UnitsAndSnapshots.h"

#include "platform/DesktopInput.h"
#include "stores/Pairing.h"

const juce::Colour UnitsAndSnapshots::backgroundColour { 0xFFF3F3F3 };
const juce::Colour UnitsAndSnapshots::matchedBackground { 0xFF008000 };
const juce::Colour UnitsAndSnapshots::matchedText { 0xFFFFFFFF };

namespace
{

// Fully transparent, so an unmatched label shows the dialog's background through it.
const juce::Colour unmatchedBackground { 0x00000000 };
const juce::Colour unmatchedText { 0xFF000000 };
const juce::String matchedToggleText ("Match");
const juce::String unmatchedToggleText ("~Match");

// Only these models carry a role that handleMatch compares.
bool isPairModel (const std::string& model) { return model == "Zund" || model == "Mavn"; }

} // namespace

// Every widget of every row is created up front at fixed pixel bounds. fill later hides what the
// columns leave unused, and resized does nothing, so the layout rests entirely on these positions.
UnitsAndSnapshots::UnitsAndSnapshots ()
{
    const auto header = [this] (const char* name, const char* text, int x)
    {
        auto label = std::make_unique<juce::Label> (name, text);
        label->setFont (juce::Font (24.0f, juce::Font::plain).withTypefaceStyle ("Regular"));
        label->setJustificationType (juce::Justification::centred);
        label->setColour (juce::Label::textColourId, juce::Colours::black);
        label->setEditable (false, false, false);
        label->setBounds (x, 10, 120, 36);
        addAndMakeVisible (*label);
        return label;
    };
    unitsHeader = header ("UnitsLabel", "Units", 90);
    snapsHeader = header ("SnapsLabel", "Recall Stores", 390);

    const auto textButton = [this] (const juce::String& name, const juce::String& text, int x, int y, int w)
    {
        auto button = std::make_unique<juce::TextButton> (name);
        button->setButtonText (text);
        button->setBounds (x, y, w, 24);
        button->addListener (this);
        addAndMakeVisible (*button);
        return button;
    };
    const auto rowLabel = [this] (const juce::String& name, int x, int y, juce::Justification justification)
    {
        auto label = std::make_unique<juce::Label> (name, juce::String ());
        label->setFont (juce::Font (15.0f, juce::Font::plain).withTypefaceStyle ("Regular"));
        label->setJustificationType (justification);
        label->setColour (juce::Label::outlineColourId, juce::Colours::black);
        label->setColour (juce::Label::textColourId, unmatchedText);
        label->setColour (juce::Label::backgroundColourId, unmatchedBackground);
        label->setEditable (false, false, false);
        label->setBounds (x, y, 192, 24);
        addAndMakeVisible (*label);
        return label;
    };

    for (int r = 0; r < rows; ++r)
    {
        // Row r sits at firstRowY + rowPitch * r, and its widget names carry r + 1, so row 0 holds
        // UU1, UnitLab1, Match1 and so on.
        const int y = firstRowY + rowPitch * r;
        const auto number = juce::String (r + 1);
        unitUpNudgers[(size_t)r] = textButton ("UU" + number, "^", 4, y, 24);
        unitLabels[(size_t)r] = rowLabel ("UnitLab" + number, 32, y, juce::Justification::centredRight);
        unitDownNudgers[(size_t)r] = textButton ("UD" + number, "v", 230, y, 24);

        auto toggle = textButton ("Match" + number, unmatchedToggleText, 268, y, 64);
        // A click flips the toggle's state before buttonClicked runs, so handleMatch reads the new
        // state and sets it back when it refuses the pair.
        toggle->setClickingTogglesState (true);
        toggle->setColour (juce::TextButton::buttonColourId, juce::Colour (0xFF555555));
        toggle->setColour (juce::TextButton::buttonOnColourId, matchedBackground);
        toggle->setColour (juce::TextButton::textColourOnId, matchedText);
        matchToggles[(size_t)r] = std::move (toggle);

        snapUpNudgers[(size_t)r] = textButton ("SU" + number, "^", 348, y, 24);
        snapLabels[(size_t)r] = rowLabel ("SnapLab" + number, 376, y, juce::Justification::centredLeft);
        snapDownNudgers[(size_t)r] = textButton ("SD" + number, "v", 572, y, 24);
    }
    // These positions are provisional; fill moves both buttons below the longer column.
    okButton = textButton ("OK", "OK", 50, 568, 64);
    cancelButton = textButton ("Cancel", "Cancel", 486, 568, 64);

    setSize (width, 600);
}

UnitsAndSnapshots::~UnitsAndSnapshots () = default;

void UnitsAndSnapshots::paint (juce::Graphics& g) { g.fillAll (backgroundColour); }

void UnitsAndSnapshots::resized () { }

juce::String UnitsAndSnapshots::labelFor (const _UnitSnap& entry)
{
    return juce::String::fromUTF8 (orvane::stores::labelText (entry).c_str ());
}

void UnitsAndSnapshots::fill (const std::vector<_UnitSnap>& units, const std::vector<_UnitSnap>& snaps)
{
    // Entries past `rows` are dropped, since there are only that many label rows. With N rows, a
    // list of N + 3 entries keeps its first N.
    unitRows.assign (units.begin (), units.begin () + std::min<std::ptrdiff_t> ((std::ptrdiff_t)units.size (), rows));
    snapRows.assign (snaps.begin (), snaps.begin () + std::min<std::ptrdiff_t> ((std::ptrdiff_t)snaps.size (), rows));

    const int shorter = (int)std::min (unitRows.size (), snapRows.size ());
    const int longer = (int)std::max (unitRows.size (), snapRows.size ());

    // One empty row is left under the longer column. With 3 units and 5 snapshots, the buttons sit
    // at firstRowY + 6 * rowPitch and the dialog ends 30 pixels below them.
    const int buttonsY = firstRowY + rowPitch * (longer + 1);
    okButton->setTopLeftPosition (okButton->getX (), buttonsY);
    cancelButton->setTopLeftPosition (cancelButton->getX (), buttonsY);
    setSize (width, buttonsY + 30);

    // Everything is hidden first so widgets left from an earlier, longer fill do not stay on
    // screen. Toggles are shown only on rows where both columns have an entry, since only there
    // can a pair be made.
    for (int r = 0; r < rows; ++r)
    {
        const auto i = (size_t)r;
        const std::initializer_list<juce::Component*> children { unitUpNudgers[i].get (), unitDownNudgers[i].get (),
                                                                 snapUpNudgers[i].get (), snapDownNudgers[i].get (),
                                                                 unitLabels[i].get (),    snapLabels[i].get (),
                                                                 matchToggles[i].get () };
        for (auto* child : children)
            child->setVisible (false);
        matchToggles[(size_t)r]->setVisible (r < shorter);
    }
    for (size_t p = 0; p < unitRows.size (); ++p)
    {
        unitLabels[p]->setText (labelFor (unitRows[p]), juce::dontSendNotification);
        unitLabels[p]->setVisible (true);
    }
    for (size_t p = 0; p < snapRows.size (); ++p)
    {
        snapLabels[p]->setText (labelFor (snapRows[p]), juce::dontSendNotification);
        snapLabels[p]->setVisible (true);
    }
    sortNudgers ();

    // Entries arrive with matchedRow already set from an earlier pairing, and the look is restored
    // from them. The toggle follows the unit column, since a matched unit sits on its pair's row.
    for (size_t p = 0; p < unitRows.size (); ++p)
    {
        if (unitRows[p].matchedRow == -1)
            continue;
        matchToggles[p]->setToggleState (true, juce::dontSendNotification);
        matchToggles[p]->setButtonText (matchedToggleText);
        unitLabels[p]->setColour (juce::Label::backgroundColourId, matchedBackground);
        unitLabels[p]->setColour (juce::Label::textColourId, matchedText);
    }
    for (size_t p = 0; p < snapRows.size (); ++p)
    {
        if (snapRows[p].matchedRow == -1)
            continue;
        snapLabels[p]->setColour (juce::Label::backgroundColourId, matchedBackground);
        snapLabels[p]->setColour (juce::Label::textColourId, matchedText);
    }
}

void UnitsAndSnapshots::sortNudgers ()
{
    // An up nudger shows only on an unmatched entry that has an unmatched entry somewhere above
    // it, and a down nudger only on one with an unmatched entry below. This mirrors where nudge
    // can find a target. For example, matched flags [no, yes, no] give row 0 a down nudger and row
    // 2 an up nudger, jumping over row 1.
    const auto sortColumn = [] (const std::vector<_UnitSnap>& column, auto& upNudgers, auto& downNudgers)
    {
        for (size_t i = 0; i < column.size () && i < (size_t)rows; ++i)
        {
            const bool unmatched = column[i].matchedRow < 0;
            bool unmatchedAbove = false, unmatchedBelow = false;
            for (size_t k = 0; k < i; ++k)
                unmatchedAbove = unmatchedAbove || column[k].matchedRow < 0;
            for (size_t k = i + 1; k < column.size (); ++k)
                unmatchedBelow = unmatchedBelow || column[k].matchedRow < 0;
            upNudgers[i]->setVisible (i > 0 && unmatched && unmatchedAbove);
            downNudgers[i]->setVisible (unmatched && unmatchedBelow);
        }
    };
    sortColumn (unitRows, unitUpNudgers, unitDownNudgers);
    sortColumn (snapRows, snapUpNudgers, snapDownNudgers);
}

// Both labels of the row are coloured together, because a match always pairs the unit and the
// snapshot that share that row.
void UnitsAndSnapshots::setRowLook (int row, bool matched)
{
    for (auto* label : { unitLabels[(size_t)row].get (), snapLabels[(size_t)row].get () })
    {
        label->setColour (juce::Label::backgroundColourId, matched ? matchedBackground : unmatchedBackground);
        label->setColour (juce::Label::textColourId, matched ? matchedText : unmatchedText);
    }
}

void UnitsAndSnapshots::handleMatch (int row)
{
    if (row < 0 || row >= rows)
        return;
    auto& toggle = *matchToggles[(size_t)row];
    // A toggle is only shown on rows with an entry in both columns.
    if ((size_t)row >= unitRows.size () || (size_t)row >= snapRows.size ())
    {
        toggle.setToggleState (false, juce::dontSendNotification);
        return;
    }
    auto& unit = unitRows[(size_t)row];
    auto& snap = snapRows[(size_t)row];
    // Roles are compared only when the unit is a Zund or a Mavn. A snapshot of any other model
    // already fails the model comparison below.
    const bool rolesDiffer = isPairModel (unit.model) && snap.primary != unit.primary;

    if (toggle.getToggleState ())
    {
        // A refused pair only turns the toggle back off. The entries stay unmatched and no message
        // is shown.
        if (unit.model != snap.model || rolesDiffer)
            toggle.setToggleState (false, juce::dontSendNotification);
        else
        {
            unit.matchedRow = snap.matchedRow = row;
            toggle.setButtonText (matchedToggleText);
            setRowLook (row, true);
        }
    }
    else
    {
        // Turning a toggle off frees both entries of the row, so they can be nudged again.
        unit.matchedRow = snap.matchedRow = -1;
        toggle.setButtonText (unmatchedToggleText);
        setRowLook (row, false);
    }
    // Matching changes which entries may move, so the nudgers are recomputed.
    sortNudgers ();
}

void UnitsAndSnapshots::nudge (std::vector<_UnitSnap>& column, std::array<std::unique_ptr<juce::Label>, rows>& labels,
                               std::array<std::unique_ptr<juce::TextButton>, rows>& nudgers, int row,
                               Direction direction)
{
    // Only an unmatched entry moves, and only onto the nearest unmatched entry in the given
    // direction, passing over matched ones, so matched pairs keep their rows. The label texts are
    // swapped along with the entries so each label keeps showing its own entry.
    const int size = (int)column.size ();
    if (row < 0 || row >= size || column[(size_t)row].matchedRow >= 0)
        return;
    int target = -1;
    if (direction == Direction::up)
    {
        for (int k = row - 1; k >= 0 && target < 0; --k)
            if (column[(size_t)k].matchedRow < 0)
                target = k;
    }
    else
    {
        for (int k = row + 1; k < size && target < 0; ++k)
            if (column[(size_t)k].matchedRow < 0)
                target = k;
    }
    if (target < 0)
        return;

    auto& a = *labels[(size_t)row];
    auto& b = *labels[(size_t)target];
    const auto textA = a.getText ();
    a.setText (b.getText (), juce::dontSendNotification);
    b.setText (textA, juce::dontSendNotification);
    std::swap (column[(size_t)row], column[(size_t)target]);

    // The pointer moves onto the same-direction nudger of the row the entry landed on, so repeated
    // clicks keep moving that entry. The nudgers need no re-sorting here, since swapping two
    // unmatched entries leaves the pattern of matched rows unchanged.
    auto& next = *nudgers[(size_t)target];
    if (next.isVisible ())
    {
        const auto bounds = next.getScreenBounds ();
        orvane::DesktopInput::get ().movePointer (
            { bounds.getX () + bounds.getWidth () / 2, bounds.getY () + bounds.getHeight () / 2 });
    }
}

// Each handler passes the nudger array of its own direction, so nudge checks that same nudger on
// the target row.
void UnitsAndSnapshots::handleUnitUp (int row) { nudge (unitRows, unitLabels, unitUpNudgers, row, Direction::up); }
void UnitsAndSnapshots::handleUnitDown (int row)
{
    nudge (unitRows, unitLabels, unitDownNudgers, row, Direction::down);
}
void UnitsAndSnapshots::handleSnapUp (int row) { nudge (snapRows, snapLabels, snapUpNudgers, row, Direction::up); }
void UnitsAndSnapshots::handleSnapDown (int row)
{
    nudge (snapRows, snapLabels, snapDownNudgers, row, Direction::down);
}

void UnitsAndSnapshots::endModal (int result)
{
    // The dialog is closed through its enclosing DialogWindow when it has one, otherwise by
    // leaving its own modal state. When it is shown neither way, nothing happens.
    if (auto* window = findParentComponentOfClass<juce::DialogWindow> ())
        window->exitModalState (result);
    else if (isCurrentlyModal ())
        exitModalState (result);
}

void UnitsAndSnapshots::buttonClicked (juce::Button* button)
{
    if (button == okButton.get ())
    {
        // The columns go to the owner with their current order and matchedRow values. Without an
        // owner, the dialog still closes with matchConfirmed.
        if (owner != nullptr)
            owner->takeMatchRows (unitRows, snapRows);
        endModal (matchConfirmed);
        return;
    }
    if (button == cancelButton.get ())
    {
        endModal (0);
        return;
    }
    // Any other button is found by searching the five buttons of each row, and its handler gets
    // that row's index.
    for (int r = 0; r < rows; ++r)
    {
        const auto index = (size_t)r;
        if (button == matchToggles[index].get ())
            return handleMatch (r);
        if (button == unitUpNudgers[index].get ())
            return handleUnitUp (r);
        if (button == unitDownNudgers[index].get ())
            return handleUnitDown (r);
        if (button == snapUpNudgers[index].get ())
            return handleSnapUp (r);
        if (button == snapDownNudgers[index].get ())
            return handleSnapDown (r);
    }
}
