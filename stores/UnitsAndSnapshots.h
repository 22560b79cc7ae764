#pragma once

// The match dialog: connected units on the left, stored snapshots on the
// right, one entry per row and at most 16 rows. The user brings a unit and a
// snapshot into one row with the nudgers ("^", "v") and switches the row's
// Match toggle on; a pair is accepted only for the same model and, for the Zund
// and the Mavn, the same role. OK hands both columns back to the owner and
// ends the modal loop with matchConfirmed; Cancel ends it with 0.

#include "stores/UnitSnap.h"

#include <array>
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include <vector>

class UnitsAndSnapshots : public juce::Component, public juce::Button::Listener
{
public:
    // Receives both columns, in their final order, when the user presses OK.
    class Owner
    {
    public:
        virtual ~Owner () = default;
        virtual void takeMatchRows (const std::vector<_UnitSnap>& units, const std::vector<_UnitSnap>& snaps) = 0;
    };

    static constexpr int rows = 16;
    static constexpr int matchConfirmed = 1234;

    // Row r lies at y = firstRowY + rowPitch * r.
    static constexpr int firstRowY = 56;
    static constexpr int rowPitch = 32;
    static constexpr int width = 600;

    static const juce::Colour backgroundColour; // 0xFFF3F3F3
    static const juce::Colour matchedBackground; // green
    static const juce::Colour matchedText; // white

    UnitsAndSnapshots ();
    ~UnitsAndSnapshots () override;

    void paint (juce::Graphics&) override;
    void resized () override;
    void buttonClicked (juce::Button*) override;

    // Takes the entries (at most `rows` per column; the rest are dropped), moves
    // OK and Cancel below the last used row, shows the labels and the Match
    // toggles of rows with entries in both columns, sets the nudgers and gives
    // pre-matched rows their matched look.
    void fill (const std::vector<_UnitSnap>& units, const std::vector<_UnitSnap>& snaps);

    // Shows each nudger exactly when its entry can move in its direction: the
    // entry is unmatched and an unmatched entry lies that way in its column.
    void sortNudgers ();

    void handleMatch (int row);
    void handleUnitUp (int row);
    void handleUnitDown (int row);
    void handleSnapUp (int row);
    void handleSnapDown (int row);

    // "Model[bracket]" for an entry.
    static juce::String labelFor (const _UnitSnap& entry);

    Owner* owner = nullptr;
    std::vector<_UnitSnap> unitRows, snapRows;

    std::array<std::unique_ptr<juce::Label>, rows> unitLabels, snapLabels;
    std::array<std::unique_ptr<juce::TextButton>, rows> matchToggles;
    std::array<std::unique_ptr<juce::TextButton>, rows> unitUpNudgers, unitDownNudgers, snapUpNudgers, snapDownNudgers;
    std::unique_ptr<juce::Label> unitsHeader, snapsHeader;
    std::unique_ptr<juce::TextButton> okButton, cancelButton;

private:
    enum class Direction
    {
        up,
        down
    };

    // One nudge: exchanges the row's entry with the nearest unmatched entry in
    // the direction, and the two label texts; moves the pointer onto the
    // nudger that moves the same entry one step further, when it is visible.
    void nudge (std::vector<_UnitSnap>& column, std::array<std::unique_ptr<juce::Label>, rows>& labels,
                std::array<std::unique_ptr<juce::TextButton>, rows>& nudgers, int row, Direction direction);

    void setRowLook (int row, bool matched);
    void endModal (int result);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UnitsAndSnapshots)
};
