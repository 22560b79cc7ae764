#pragma once

// SEAM: the match dialog's content and row record as the main component holds
// them; the recall stores replace this file.

#include <juce_gui_basics/juce_gui_basics.h>
#include <string>

/** One row of a column of the match dialog: a connected unit or a stored snapshot. */
struct _UnitSnap
{
    std::string model;
    bool primary = false;
    std::string bracketText;
    std::string name;
    int sourceIndex = -1;
    int matchedRow = -1;
};

class UnitsAndSnapshots : public juce::Component
{
};
