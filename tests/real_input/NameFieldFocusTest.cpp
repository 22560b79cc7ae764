// The name dialog with the display's real keyboard focus: as its window
// takes the input focus, the focus timer hands it on to the name field and
// stops. Runs alone: the input focus of the X server is shared by every
// program on it. (Elsewhere the desktop is recorded and never gives the
// focus; tests/app checks what the dialog asks for there.)

#include "app/ScanTestSupport.h"

#include <gtest/gtest.h>

namespace
{

TEST (NameFieldFocus, TheFieldGetsTheRealFocusAndTheTimerStops)
{
    scantest::ScanBench bench (shelltest::ModalResponder::Answer::cancel);
    juce::String typed;
    const juce::String empty;
    bool fieldFocused = false, timerStopped = false;
    bench.responder.onOpen = [&] (juce::Component& modal)
    {
        auto* body = dynamic_cast<NameDialog*> (dynamic_cast<juce::DialogWindow&> (modal).getContentComponent ());
        ASSERT_NE (body, nullptr);
        fieldFocused = (bool)shelltest::waitUntil ([&] { return body->nameField->hasKeyboardFocus (false); },
                                                   "the field got the focus");
        timerStopped = (bool)shelltest::waitUntil ([&] { return !body->isTimerRunning (); }, "the focus timer stopped");
    };
    NameDialog::launch ("Unit Rename", &typed, &empty, NameDialog::nameEntryMode, -1);
    EXPECT_TRUE (fieldFocused) << "the name field never got the keyboard";
    EXPECT_TRUE (timerStopped) << "the focus timer ran on after the field had the focus";
}

} // namespace
