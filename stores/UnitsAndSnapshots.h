#pragma once

// SEAM: the match dialog's content and row record as the main component holds
// them; the recall stores replace this file.

#include "stores/UnitSnap.h"

#include <juce_gui_basics/juce_gui_basics.h>

class UnitsAndSnapshots : public juce::Component
{
};
