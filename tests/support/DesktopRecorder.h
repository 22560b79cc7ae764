#pragma once

// The desktop as the GUI tests see it: every pointer move and focus request
// of the code under test is recorded here and goes no further. The mouse
// pointer and the X input focus belong to the whole display, which the test
// executables share when they run side by side, so only the serial
// real-input area (tests/real_input) lets the code under test touch them.
// The GUI test main installs the recorder for the whole run.

#include "platform/DesktopInput.h"

#include <vector>

namespace testdesktop
{

class Recorder final : public orvane::DesktopInput
{
public:
    void movePointer (juce::Point<int> screenPosition) override { pointerMoves.push_back (screenPosition); }
    void focus (juce::Component& component) override { focusRequests.push_back (&component); }

    void clear ()
    {
        pointerMoves.clear ();
        focusRequests.clear ();
    }

    std::vector<juce::Point<int>> pointerMoves;
    // The components asked for, in order; compare, never dereference (they
    // may be gone).
    std::vector<const juce::Component*> focusRequests;
};

/** The one recorder of the test executable. */
inline Recorder& recorder ()
{
    static Recorder instance;
    return instance;
}

} // namespace testdesktop
