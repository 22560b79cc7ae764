#pragma once

// SEAM: the progress window the main component holds during a firmware
// update; the firmware update replaces this file.

#include <juce_gui_basics/juce_gui_basics.h>

class VorlProgressBar : public juce::Component
{
};
