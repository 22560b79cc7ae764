#include "app/ModalLoop.h"

namespace juce
{
// The framework's Linux event loop: dispatches one event or message,
// sleeping in poll() until there is one (at most two seconds) when asked not
// to return without one.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace orvane
{
int runModalLoop (juce::Component& modal)
{
    JUCE_ASSERT_MESSAGE_THREAD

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
        lastFocus->grabKeyboardFocus ();
    return result;
}
} // namespace orvane
