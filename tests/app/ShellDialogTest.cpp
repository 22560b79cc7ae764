// NameDialog results and layouts, the message-dialog wrappers and the rule
// for the one queued warning.

#include "ShellTestSupport.h"
#include "controls/ButtonPictures.h"
#include "controls/VorlButton.h"
#include "support/DesktopRecorder.h"
#include "support/TestNames.h"

namespace
{
using Answer = shelltest::ModalResponder::Answer;
using shelltest::ModalResponder;
using shelltest::ScratchHome;
using shelltest::Shell;

// Pairs a dialog mode and the responder's answer with the value launch must return.
struct ResultCase
{
    const char* name;
    int mode;
    Answer answer;
    int expected;
};

class DialogResults : public ::testing::TestWithParam<ResultCase>
{
};

// ModalResponder answers each modal dialog with the given answer and records what it saw, so the
// test never waits for input.
TEST_P (DialogResults, LaunchReturnsTheModalResult)
{
    const auto c = GetParam ();
    ModalResponder responder (c.answer);
    juce::String text1 = "Heading", text2 = "Second line";
    // Image -1 means no unit picture; pictureName maps it to dialogPicture.
    EXPECT_EQ (NameDialog::launch ("Title", &text1, &text2, c.mode, -1), c.expected);
    // Exactly one dialog must open for each launch.
    ASSERT_EQ (responder.seen.size (), 1u);
    EXPECT_EQ (responder.seen[0].title, "Title");
    EXPECT_EQ (responder.seen[0].mode, c.mode);
}

// Cancel gives -1, but the close button and Escape both give 0, so callers can tell a dismissal
// apart from a refusal.
INSTANTIATE_TEST_SUITE_P (
    Answers, DialogResults,
    ::testing::Values (ResultCase { "okCancelOk", NameDialog::okCancelMode, Answer::ok, 1 },
                       ResultCase { "okCancelCancel", NameDialog::okCancelMode, Answer::cancel, -1 },
                       ResultCase { "okCancelClose", NameDialog::okCancelMode, Answer::closeButton, 0 },
                       ResultCase { "okCancelEscape", NameDialog::okCancelMode, Answer::escapeKey, 0 },
                       ResultCase { "infoOk", NameDialog::infoMode, Answer::ok, 1 },
                       ResultCase { "infoClose", NameDialog::infoMode, Answer::closeButton, 0 },
                       ResultCase { "nameEntryCancel", NameDialog::nameEntryMode, Answer::cancel, -1 },
                       ResultCase { "firmwareYes", NameDialog::firmwareQuestionMode, Answer::ok, 1 },
                       ResultCase { "firmwareNo", NameDialog::firmwareQuestionMode, Answer::cancel, -1 },
                       ResultCase { "textViewEscape", NameDialog::textViewMode, Answer::escapeKey, 0 }),
    [] (const ::testing::TestParamInfo<ResultCase>& info) { return std::string (info.param.name); });

struct OkCancelCase
{
    const char* name;
    Answer answer;
    bool expected;
};

class OkCancelScreen : public ::testing::TestWithParam<OkCancelCase>
{
};

// Only an OK answer counts as yes; the title and both texts reach the dialog unchanged, in
// okCancelMode.
TEST_P (OkCancelScreen, OnlyOkIsTrue)
{
    ScratchHome home;
    Shell shell;
    ModalResponder responder (GetParam ().answer);
    EXPECT_EQ (shell.orvane->handleOkCancelScreen ("Orvane Info", "Exit anyway ?", "changes not set"),
               GetParam ().expected);
    ASSERT_EQ (responder.seen.size (), 1u);
    EXPECT_EQ (responder.seen[0].title, "Orvane Info");
    EXPECT_EQ (responder.seen[0].text1, "Exit anyway ?");
    EXPECT_EQ (responder.seen[0].text2, "changes not set");
    EXPECT_EQ (responder.seen[0].mode, NameDialog::okCancelMode);
}

INSTANTIATE_TEST_SUITE_P (Answers, OkCancelScreen,
                          ::testing::Values (OkCancelCase { "ok", Answer::ok, true },
                                             OkCancelCase { "cancel", Answer::cancel, false },
                                             OkCancelCase { "closeButton", Answer::closeButton, false },
                                             OkCancelCase { "escape", Answer::escapeKey, false }),
                          [] (const ::testing::TestParamInfo<OkCancelCase>& info)
                          { return std::string (info.param.name); });

// Expected width, height, which controls are visible, and the OK button's bounds for one mode
// number.
struct BodyCase
{
    int mode;
    int w, h;
    bool okShown, cancelShown, nameShown, viewShown;
    juce::Rectangle<int> ok;
};

class DialogBodies : public ::testing::TestWithParam<BodyCase>
{
};

// The dialog is built but never shown, so these are the layout values set by its constructor.
TEST_P (DialogBodies, SizeButtonsAndEmptySecondLine)
{
    const auto c = GetParam ();
    juce::String text1 = "one";
    const juce::String empty;
    // The texts go in by pointer; text1 is not const because name entry writes the typed name back
    // through it.
    NameDialog d (&text1, &empty, c.mode, -1);
    EXPECT_EQ (d.getWidth (), c.w);
    EXPECT_EQ (d.getHeight (), c.h);
    EXPECT_EQ (d.okButton->isVisible (), c.okShown);
    EXPECT_EQ (d.cancelButton->isVisible (), c.cancelShown);
    EXPECT_EQ (d.nameField->isVisible (), c.nameShown);
    EXPECT_EQ (d.textView->isVisible (), c.viewShown);
    EXPECT_EQ (d.okButton->getBounds (), c.ok);
    EXPECT_FALSE (d.label2->isVisible ()); // an empty second text hides label 2 in every mode
}

// When OK is the only button it is centred: (350 − 56) / 2 = 147, and (400 − 56) / 2 = 172.
INSTANTIATE_TEST_SUITE_P (Modes, DialogBodies,
                          ::testing::Values (BodyCase { 0, 350, 180, true, false, false, false, { 147, 144, 56, 24 } },
                                             BodyCase { 1, 450, 180, true, true, false, false, { 153, 144, 56, 24 } },
                                             BodyCase { 2, 200, 128, true, true, true, false, { 16, 96, 56, 24 } },
                                             BodyCase { 3, 400, 650, true, false, false, true, { 172, 615, 56, 24 } },
                                             BodyCase { 4, 450, 320, true, true, false, false, { 153, 256, 56, 24 } }),
                          [] (const ::testing::TestParamInfo<BodyCase>& info)
                          { return testnames::numbered ("Mode", info.param.mode); });

TEST (DialogBody, FirmwareQuestionSaysYesNoAndPicksTheUnitPicture)
{
    juce::String text1 = "Update?";
    const juce::String text2 = "Zund";
    // The last argument picks picture 1, so a unit picture must be loaded.
    NameDialog d (&text1, &text2, NameDialog::firmwareQuestionMode, 1);
    EXPECT_EQ (d.okButton->getButtonText (), "Yes");
    EXPECT_EQ (d.cancelButton->getButtonText (), "No");
    EXPECT_NE (d.picture, nullptr);

    const struct
    {
        int image;
        const char* picture;
    } pictures[] = { { 1, "unitZund" }, { 2, "unitDrov" },       { 3, "unitMavn" },      { 4, "unitTosk" },
                     { 5, "unitPilo" }, { -1, "dialogPicture" }, { 0, "dialogPicture" }, { 6, "dialogPicture" } };
    for (const auto& p : pictures)
        EXPECT_STREQ (NameDialog::pictureName (p.image), p.picture) << p.image;
}

// Shows the text read-only and multi-line in the view, with label 1 hidden.
TEST (DialogBody, TextViewShowsTheScanInfoReadOnly)
{
    juce::String text1 = "[ 0]  1240 (4) Tosk \n";
    const juce::String empty;
    NameDialog d (&text1, &empty, NameDialog::textViewMode, -1);
    EXPECT_TRUE (d.isTimerRunning ()); // the focus timer starts in every mode
    EXPECT_EQ (d.textView->getText (), "[ 0]  1240 (4) Tosk \n");
    EXPECT_TRUE (d.textView->isReadOnly ());
    EXPECT_TRUE (d.textView->isMultiLine ());
    EXPECT_FALSE (d.label1->isVisible ());
}

TEST (DialogBody, NameEntryHandsTheTypedNameBackThroughTextOne)
{
    juce::String typed;
    const juce::String empty;
    ModalResponder responder (Answer::ok);
    // Runs while the dialog is modal, before the answer closes it, so the text typed here is what
    // OK hands back.
    responder.onOpen = [] (juce::Component& modal)
    {
        auto* body = dynamic_cast<NameDialog*> (dynamic_cast<juce::DialogWindow&> (modal).getContentComponent ());
        ASSERT_NE (body, nullptr);
        body->nameField->setText ("Desk 7");
    };
    EXPECT_EQ (NameDialog::launch ("Unit Rename", &typed, &empty, NameDialog::nameEntryMode, -1), 1);
    EXPECT_EQ (typed, "Desk 7");
}

// Here the desktop is the recorder, which gives no focus: the name field asks
// for it at every tick of its focus timer, for a bounded number of ticks.
// (The display may still hand the window the focus by itself, as a bare X
// server does to the window under the pointer; then there is nothing to ask.
// With the real focus, tests/real_input sees the timer stop at once.)
TEST (DialogBody, NameEntryFocusesTheNameFieldOnceShown)
{
    juce::String typed;
    const juce::String empty;
    auto& desktop = testdesktop::recorder ();
    desktop.clear ();
    // Set inside the modal callback and checked after launch returns, because an assertion that
    // fails inside the callback would only end the lambda.
    bool windowFocusedFirst = false, askedForTheField = false, timerStopped = false, onlyTheField = true;
    ModalResponder responder (Answer::cancel);
    responder.onOpen = [&] (juce::Component& modal)
    {
        auto* body = dynamic_cast<NameDialog*> (dynamic_cast<juce::DialogWindow&> (modal).getContentComponent ());
        ASSERT_NE (body, nullptr);
        // Before any tick, the first focus request must be for the modal window itself.
        windowFocusedFirst = !desktop.focusRequests.empty () && desktop.focusRequests.front () == &modal;
        EXPECT_TRUE (body->nameField->getWantsKeyboardFocus ());
        // Clears the record so that only requests made by the timer ticks are counted.
        desktop.clear ();
        body->timerCallback (); // one tick of the 3 ms focus timer
        // Asked for the field, or found it focused already (and stopped).
        askedForTheField = desktop.focusRequests.size () == 1u
            ? desktop.focusRequests[0] == body->nameField.get ()
            : desktop.focusRequests.empty () && !body->isTimerRunning ();
        // Allows at most focusTimerTicks more ticks; the timer must give up within that bound.
        for (int tick = 0; tick < NameDialog::focusTimerTicks && body->isTimerRunning (); ++tick)
            body->timerCallback ();
        timerStopped = !body->isTimerRunning ();
        // Every request recorded, over all ticks, must be for the name field.
        for (const auto* c : desktop.focusRequests)
            onlyTheField = onlyTheField && c == body->nameField.get ();
    };
    NameDialog::launch ("Unit Rename", &typed, &empty, NameDialog::nameEntryMode, -1);
    EXPECT_TRUE (windowFocusedFirst) << "the dialog's window takes the keyboard focus as it opens";
    EXPECT_TRUE (askedForTheField);
    EXPECT_TRUE (timerStopped) << "the focus timer never gives up";
    EXPECT_TRUE (onlyTheField);
}

// Dialogs without a name field stop their timer on its first tick; name entry keeps it running
// while the field is off screen.
TEST (DialogBody, FocusTimerStopsAtItsFirstTickWithoutANameField)
{
    // An open information or question dialog must not wake the message
    // thread every 3 ms for nothing.
    for (int mode :
         { NameDialog::infoMode, NameDialog::okCancelMode, NameDialog::textViewMode, NameDialog::firmwareQuestionMode })
    {
        SCOPED_TRACE (mode);
        juce::String text1 = "one";
        const juce::String text2 = "two";
        NameDialog d (&text1, &text2, mode, -1);
        ASSERT_TRUE (d.isTimerRunning ());
        d.timerCallback ();
        EXPECT_FALSE (d.isTimerRunning ());
    }
    juce::String text1;
    const juce::String empty;
    NameDialog entry (&text1, &empty, NameDialog::nameEntryMode, -1);
    entry.timerCallback (); // not on screen yet: keeps waiting for the field to show
    EXPECT_TRUE (entry.isTimerRunning ());
}

// The tests fire warningTimer themselves; the shell's own warningTimer is held
// still, so on a slow machine it cannot fire inside a dialog's modal loop and
// show a second warning the test did not ask for.
class PendingWarning : public ::testing::Test
{
protected:
    // Stops warningTimer as the fixture is built, after shell has created the component.
    PendingWarning () { o.stopTimer (orvane::warningTimer); }

    ScratchHome home;
    Shell shell;
    // Declared after shell, so it binds to a component that already exists.
    Orvane& o = *shell.orvane;
};

// A second tick shows nothing more, because showing the queued text also clears it.
TEST_F (PendingWarning, TimerShowsTheQueuedTextOnceTitledWarning)
{
    // The responder gets the component so it can record the pending text as each dialog opens
    // (pendingAtOpen).
    ModalResponder responder (Answer::ok, &o);
    o.queueWarning ("Zund Unresponsive");
    o.timerCallback (orvane::warningTimer);
    o.timerCallback (orvane::warningTimer);
    ASSERT_EQ (responder.seen.size (), 1u);
    EXPECT_EQ (responder.seen[0].title, "Warning");
    EXPECT_EQ (responder.seen[0].text1, "Zund Unresponsive");
    EXPECT_EQ (responder.seen[0].mode, NameDialog::infoMode);
    EXPECT_TRUE (o.pendingWarning ().isEmpty ());
}

// Only one text is held; queuing again overwrites the one not yet shown.
TEST_F (PendingWarning, NewerTextReplacesAnUnshownOlderOne)
{
    ModalResponder responder (Answer::ok, &o);
    o.queueWarning ("Tosk Unresponsive");
    o.queueWarning ("Pilo Unresponsive");
    o.timerCallback (orvane::warningTimer);
    ASSERT_EQ (responder.seen.size (), 1u);
    EXPECT_EQ (responder.seen[0].text1, "Pilo Unresponsive");
}

// warning shows its dialog at once and clears the queued text before the dialog opens, so the
// timer later finds nothing to show.
TEST_F (PendingWarning, WarningDiscardsThePendingTextBeforeItsDialogOpens)
{
    ModalResponder responder (Answer::ok, &o);
    o.queueWarning ("Multiple Tosk racks with no name, advise naming");
    o.warning ("Rack Reported With Invalid PID!");
    ASSERT_EQ (responder.seen.size (), 1u);
    EXPECT_EQ (responder.seen[0].text1, "Rack Reported With Invalid PID!");
    EXPECT_TRUE (responder.seen[0].pendingAtOpen.isEmpty ());
    o.timerCallback (orvane::warningTimer);
    EXPECT_EQ (responder.seen.size (), 1u); // the discarded text never appears
}

TEST_F (PendingWarning, TextQueuedWhileTheTimersWarningIsOpenIsDiscarded)
{
    ModalResponder responder (Answer::ok, &o);
    // Queues a text while the timer's own warning dialog is open.
    responder.onOpen = [this] (juce::Component&) { o.queueWarning ("Problem with scan results - Rescan required"); };
    o.queueWarning ("Zund present but not powered");
    o.timerCallback (orvane::warningTimer);
    // The text queued during the dialog is gone once it closes, so the next tick shows nothing.
    EXPECT_TRUE (o.pendingWarning ().isEmpty ());
    o.timerCallback (orvane::warningTimer);
    EXPECT_EQ (responder.seen.size (), 1u);
}

// Information and question dialogs neither show nor clear the queued warning.
TEST_F (PendingWarning, InformationAndQuestionsLeaveThePendingTextAlone)
{
    ModalResponder responder (Answer::ok, &o);
    o.queueWarning ("Mavn Unresponsive");
    o.handleInformationScreen ("Orvane Unit Firmware", "Firmware version is 12", {});
    EXPECT_EQ (o.pendingWarning (), "Mavn Unresponsive");
    o.handleOkCancelScreen ("Orvane Info", "Sure?", {});
    EXPECT_EQ (o.pendingWarning (), "Mavn Unresponsive");
    ASSERT_EQ (responder.seen.size (), 2u);
    EXPECT_EQ (responder.seen[0].title, "Orvane Unit Firmware");
    // Passing {} as the second text gives an empty one.
    EXPECT_TRUE (responder.seen[0].text2.isEmpty ());
}
} // namespace
