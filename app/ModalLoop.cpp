#include "app/ModalLoop.h"

#include "platform/DesktopInput.h"

namespace juce
{
// The framework's Linux event loop: dispatches one event or message,
// sleeping in poll() until there is one (at most two seconds) when asked not
// to return without one.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace orvane
{
namespace
{
// While a dialog blocks the window under the pointer, each move over that
// window makes the framework look for the pointer every 20 ms (instead of
// every 100 ms) for as long as any global mouse listener exists, and every
// text field is one: an X round trip 50 times a second, long after the
// pointer has come to rest. Once the pointer has been still for a moment,
// taking a listener off and putting it back makes the framework go back to
// its 100 ms pace; the next move speeds it up again.
class PointerRestWatch final : private juce::MouseListener, private juce::Timer
{
public:
    static constexpr int restMs = 250;

    PointerRestWatch () { juce::Desktop::getInstance ().addGlobalMouseListener (this); }
    ~PointerRestWatch () override { juce::Desktop::getInstance ().removeGlobalMouseListener (this); }

private:
    void mouseMove (const juce::MouseEvent&) override { startTimer (restMs); }
    void mouseDrag (const juce::MouseEvent&) override { startTimer (restMs); }

    void timerCallback () override
    {
        stopTimer ();
        auto& desktop = juce::Desktop::getInstance ();
        desktop.removeGlobalMouseListener (this);
        desktop.addGlobalMouseListener (this);
    }
};

// Wakes the message loop when a stretch of it is up, so that it does not
// sleep on past the end waiting for something else to happen.
class WakeAt final : private juce::Timer
{
public:
    explicit WakeAt (juce::uint32 endMs)
        : end (endMs)
    {
        timerCallback ();
    }
    ~WakeAt () override { stopTimer (); }

private:
    void timerCallback () override
    {
        const auto now = juce::Time::getMillisecondCounter ();
        if (now >= end)
            stopTimer ();
        else
            startTimer ((int)(end - now));
    }

    const juce::uint32 end;
};
} // namespace

void runMessageLoopFor (int ms)
{
    JUCE_ASSERT_MESSAGE_THREAD
    const auto end = juce::Time::getMillisecondCounter () + (juce::uint32)juce::jmax (0, ms);
    const WakeAt wake (end);
    auto* messages = juce::MessageManager::getInstance ();
    while (juce::Time::getMillisecondCounter () < end && !messages->hasStopMessageBeenSent ())
        juce::dispatchNextMessageOnSystemQueue (false);
}

int runModalLoop (juce::Component& modal)
{
    JUCE_ASSERT_MESSAGE_THREAD
    const PointerRestWatch pointerRest;

    const juce::Component::SafePointer<juce::Component> lastFocus (juce::Component::getCurrentlyFocusedComponent ());
    int result = 0;
    bool finished = false;
    juce::ModalComponentManager::getInstance ()->attachCallback (&modal,
                                                                 juce::ModalCallbackFunction::create (
                                                                     [&] (int r)
                                                                     {
                                                                         result = r;
                                                                         finished = true;
                                                                     }));

    auto* messages = juce::MessageManager::getInstance ();
    while (!finished && !messages->hasStopMessageBeenSent ())
        juce::dispatchNextMessageOnSystemQueue (false);

    if (lastFocus != nullptr && lastFocus->isShowing () && !lastFocus->isCurrentlyBlockedByAnotherModalComponent ())
        DesktopInput::get ().focus (*lastFocus);
    return result;
}
} // namespace orvane
