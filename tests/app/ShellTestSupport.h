#pragma once

// Helpers for tests of the application shell: a scratch HOME for the
// settings file, a main component with its timers held still, a responder
// that answers the modal dialogs a call opens (the call runs its own nested
// modal loop on this thread, so the responder is a timer of that loop), and
// the ways a test reaches the main component as its collaborators do: the
// editors' host, a click on a rack button, a pause of the shared clock.

#include "app/NameDialog.h"
#include "app/Orvane.h"
#include "controls/VorlButton.h"
#include "editors/VorlZundEdit.h"
#include "link/Clock.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include <vector>

namespace shelltest
{
/** Points HOME at a fresh scratch folder for its lifetime. */
class ScratchHome
{
public:
    ScratchHome ()
    {
        if (const char* old = std::getenv ("HOME"))
            previous = old;
        folder = juce::File::createTempFile ("orvane-home");
        folder.createDirectory ();
        setenv ("HOME", folder.getFullPathName ().toRawUTF8 (), 1);
    }

    ~ScratchHome ()
    {
        if (previous.isNotEmpty ())
            setenv ("HOME", previous.toRawUTF8 (), 1);
        folder.deleteRecursively ();
    }

    juce::File settingsFile () const { return folder.getChildFile (".config/Orvane/Orvane.settings"); }

    juce::File folder;
    juce::String previous;
};

/** Runs the message loop for about `ms` milliseconds. */
inline void pump (int ms) { juce::MessageManager::getInstance ()->runDispatchLoopUntil (ms); }

/** Runs the message loop until `done` holds, at most about `limitMs`
    milliseconds (a loaded machine may be slow to get to a timer); returns
    whether it held. */
template <typename Condition> bool pumpUntil (Condition done, int limitMs = 3000)
{
    for (int waited = 0; !done () && waited < limitMs; waited += 20)
        pump (20);
    return done ();
}

/** A main component whose scan and link timers are stopped, so a test decides
    what happens; its quit request is counted instead of quitting. */
struct Shell
{
    Shell ()
    {
        orvane = std::make_unique<Orvane> (closeRequested);
        orvane->stopTimer (orvane::scanStartTimer);
        orvane->stopTimer (orvane::cutSoloLinkTimer);
        orvane->setQuitHandler ([this] { ++quitRequests; });
    }

    bool closeRequested = false;
    int quitRequests = 0;
    std::unique_ptr<Orvane> orvane;
};

/** The main component as the editors reach it (their host). */
inline EditorHost& editorHostOf (Orvane& o) { return *static_cast<UnitEditor*> (o.zundEditor ())->host; }

/** Sets the application mode as an editor does. */
inline void setMode (Orvane& o, orvane::AppMode mode) { editorHostOf (o).setAppMode (mode); }

/** The reader of a connection slot, as the editors reach it (to send on it
    or to stop its thread). */
inline PacketReader* readerIn (Orvane& o, hid::Slot slot) { return editorHostOf (o).editorReader (slot); }

/** Deletes the reader of a connection slot as an editor leaving its unit does
    (without sending it anything), as when that reader is gone after an
    aborted firmware update. */
inline void dropReader (Orvane& o, hid::Slot slot) { editorHostOf (o).deleteEditorReader (slot); }

/** Clicks rack button `slot` as the framework does: the button records
    whether the click asks for the pop-up menu, then its action runs. */
inline void clickRackButton (Orvane& o, int slot, bool popup)
{
    auto& button = *o.rackButtons ()[(size_t)slot];
    button.clicked (popup ? juce::ModifierKeys (juce::ModifierKeys::popupMenuClickModifier) : juce::ModifierKeys ());
    o.buttonClicked (&button);
}

/** For its lifetime, the first pause the message thread makes on the shared
    clock runs `action` before it passes: code that pauses while it is busy (a
    scan, a rack exchange) lets a test act while it is still busy, without
    reaching into it. Every pause passes as on the clock it stands in for. */
class DuringFirstPause final : public orvane::Clock
{
public:
    explicit DuringFirstPause (std::function<void ()> toRun)
        : action (std::move (toRun))
        , inner (orvane::Clock::get ())
        , scoped (*this)
    {
    }

    TimePoint now () const override { return inner.now (); }

    void pause (orvane::Millis length) override
    {
        if (juce::MessageManager::getInstance ()->isThisTheMessageThread () && action != nullptr)
        {
            const auto toRun = std::move (action);
            action = nullptr;
            toRun ();
        }
        inner.pause (length);
    }

    /** The action has run. */
    bool ran () const { return action == nullptr; }

private:
    std::function<void ()> action;
    orvane::Clock& inner;
    orvane::ScopedClock scoped;
};

/** What one modal dialog showed. */
struct SeenDialog
{
    juce::String title; // window title (NameDialog) or alert title
    juce::String text1; // NameDialog label 1 (or text view), alert message
    juce::String text2; // NameDialog label 2 when visible
    int mode = -1; // NameDialog mode, -1 for other modal components
    bool isAlert = false;
    juce::String pendingAtOpen; // the shell's pendingWarning when the dialog appeared
};

/** Answers every modal component that appears while it lives: records it,
    runs `onOpen` (if any) and ends it with `result` (for a NameDialog, by
    its OK/Cancel button or by closing the window). */
class ModalResponder : private juce::Timer
{
public:
    enum class Answer
    {
        ok,
        cancel,
        closeButton,
        escapeKey
    };

    explicit ModalResponder (Answer a = Answer::ok, Orvane* shellToWatch = nullptr)
        : answer (a)
        , shell (shellToWatch)
    {
        startTimer (5);
    }

    ~ModalResponder () override { stopTimer (); }

    std::vector<SeenDialog> seen;
    std::function<void (juce::Component& modal)> onOpen;

private:
    void timerCallback () override
    {
        auto* manager = juce::ModalComponentManager::getInstance ();
        auto* modal = manager->getModalComponent (0);
        if (modal == nullptr || modal == lastAnswered.getComponent ())
            return;
        lastAnswered = modal;

        SeenDialog d;
        if (shell != nullptr)
            d.pendingAtOpen = shell->pendingWarning ();

        if (auto* window = dynamic_cast<juce::DialogWindow*> (modal))
        {
            d.title = window->getName ();
            if (auto* body = dynamic_cast<NameDialog*> (window->getContentComponent ()))
            {
                d.mode = body->mode;
                d.text1
                    = body->mode == NameDialog::textViewMode ? body->textView->getText () : body->label1->getText ();
                if (body->label2->isVisible ())
                    d.text2 = body->label2->getText ();
            }
        }
        else if (auto* alert = dynamic_cast<juce::AlertWindow*> (modal))
        {
            d.isAlert = true;
            d.title = alert->getName ();
            // The alert keeps its message only in its description, "<title>. <message>".
            d.text1 = alert->getDescription ().fromFirstOccurrenceOf (d.title + ". ", false, false);
        }
        seen.push_back (d);

        if (onOpen)
            onOpen (*modal);

        auto* window = dynamic_cast<juce::DialogWindow*> (modal);
        auto* body = window != nullptr ? dynamic_cast<NameDialog*> (window->getContentComponent ()) : nullptr;
        switch (answer)
        {
            case Answer::ok:
                if (body != nullptr)
                    body->buttonClicked (body->okButton.get ());
                else
                    modal->exitModalState (1);
                break;
            case Answer::cancel:
                if (body != nullptr)
                    body->buttonClicked (body->cancelButton.get ());
                else
                    modal->exitModalState (-1);
                break;
            case Answer::closeButton:
                if (window != nullptr)
                    window->closeButtonPressed ();
                else
                    modal->exitModalState (0);
                break;
            case Answer::escapeKey:
                modal->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
                break;
        }
    }

    Answer answer;
    Orvane* shell;
    juce::Component::SafePointer<juce::Component> lastAnswered;
};
} // namespace shelltest
