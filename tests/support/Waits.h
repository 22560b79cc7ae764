#pragma once

// Waiting in the tests that run in real time: for something to happen,
// never for a fixed time. A machine under load may take any time to get to a
// timer, a reader thread or a window, and a fixed time that is long enough
// on one machine is too short on the next; a condition holds as soon as it
// can, and a deadline far beyond any healthy run keeps a fault from hanging
// the suite. The deadline is the only real time here: nothing is asserted
// about how long anything took.

#include <chrono>
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include <string>

namespace testwait
{
/** How long a condition may take before the test fails: far beyond what
    any healthy run needs, on a machine with every core busy. */
constexpr std::chrono::milliseconds generous { 20000 };
constexpr int generousMs = (int)generous.count ();

/** Runs the message loop in short slices until `done` holds. Fails, naming
    `what`, once `deadline` (real time) has passed without it; use with
    ASSERT_TRUE or EXPECT_TRUE. `done` runs on the message thread between
    two slices. */
template <typename Condition>
[[nodiscard]] ::testing::AssertionResult waitUntil (Condition&& done, const std::string& what,
                                                    std::chrono::milliseconds deadline = generous)
{
    constexpr int sliceMs = 2;
    const auto end = std::chrono::steady_clock::now () + deadline;
    while (!done ())
    {
        if (std::chrono::steady_clock::now () >= end)
            return ::testing::AssertionFailure () << "not within " << deadline.count () << " ms: " << what;
        juce::MessageManager::getInstance ()->runDispatchLoopUntil (sliceMs);
    }
    return ::testing::AssertionSuccess ();
}

/** Delivers every message posted to the message thread before the call
    (asynchronous notifications, posted calls): posts one more and runs the
    message loop until that one arrives, which the queue delivers after
    them. */
[[nodiscard]] inline ::testing::AssertionResult deliverPosted ()
{
    auto delivered = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([delivered] { *delivered = true; });
    return waitUntil ([delivered] { return *delivered; }, "a message posted now was never delivered");
}

/** Clicks a button as the user does (the framework's click goes through a
    posted message) and runs the message loop until the click has been
    handled. */
[[nodiscard]] inline ::testing::AssertionResult clickAndWait (juce::Button& button)
{
    struct Clicked : juce::Button::Listener
    {
        void buttonClicked (juce::Button*) override { handled = true; }
        bool handled = false;
    } clicked;
    const juce::Component::SafePointer<juce::Button> safe (&button);
    const auto name = button.getName ().toStdString ();
    button.addListener (&clicked);
    button.triggerClick ();
    auto result = waitUntil ([&] { return clicked.handled; }, "the click on " + name + " never came through");
    if (safe != nullptr)
        safe->removeListener (&clicked);
    return result;
}
} // namespace testwait
