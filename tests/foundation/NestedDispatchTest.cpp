// The framework's Linux event loop hands out, in one dispatch, every source
// of events that is ready: the message queue, the X connections, any file
// descriptor registered with it. A callback that runs a nested loop (every
// modal dialog and menu does) dispatches again from inside that dispatch.
// The outer dispatch must go on with the sources it found ready itself, and
// skip one that was unregistered in the meantime, whose owner may be gone.
//
// Three pipes a, b and c (in the order the loop hands them out) stand for
// sources; a's callback runs a script of steps, and every callback records
// its call.

#include "support/TestNames.h"

#include <algorithm>
#include <array>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
enum class Step
{
    dispatch, // a nested dispatch, as a modal loop of our own runs it
    frameworkLoop, // one turn of the framework's own modal loop
    unregisterB,
    makeCReadable,
};

struct Case
{
    const char* name;
    std::vector<Step> inA; // what a's callback does after reading its byte
    std::string calls; // the callbacks called, in order
};

void PrintTo (const Case& c, std::ostream* os) { *os << c.name; }

class Source
{
public:
    Source ()
    {
        if (::pipe (ends.data ()) == 0)
            for (const int end : ends)
                ::fcntl (end, F_SETFL, ::fcntl (end, F_GETFL) | O_NONBLOCK);
    }
    ~Source ()
    {
        unregister ();
        for (const int end : ends)
            if (end >= 0)
                ::close (end);
    }

    Source (const Source&) = delete;
    Source& operator= (const Source&) = delete;

    bool valid () const { return ends[0] >= 0 && ends[1] >= 0; }
    int fd () const { return ends[0]; }

    void registerCallback (std::function<void ()> callback)
    {
        juce::LinuxEventLoop::registerFdCallback (fd (), [callback = std::move (callback)] (int) { callback (); });
        registered = true;
    }
    void unregister ()
    {
        if (registered)
            juce::LinuxEventLoop::unregisterFdCallback (fd ());
        registered = false;
    }

    void makeReadable () const
    {
        const char byte = 1;
        ASSERT_EQ (::write (ends[1], &byte, 1), 1);
    }
    void drain () const
    {
        char bytes[16];
        while (::read (ends[0], bytes, sizeof (bytes)) > 0)
        {
        }
    }

private:
    std::array<int, 2> ends { -1, -1 };
    bool registered = false;
};

class NestedDispatch : public ::testing::TestWithParam<Case>
{
};

TEST_P (NestedDispatch, TheOuterDispatchGoesOnWithItsOwnReadySources)
{
    std::array<Source, 3> pipes;
    std::array<Source*, 3> order { &pipes[0], &pipes[1], &pipes[2] };
    for (const auto* source : order)
        ASSERT_TRUE (source->valid ());
    // The loop hands ready sources out in the order of their descriptors.
    std::sort (order.begin (), order.end (), [] (const Source* x, const Source* y) { return x->fd () < y->fd (); });
    Source& a = *order[0];
    Source& b = *order[1];
    Source& c = *order[2];

    std::string calls;
    a.registerCallback (
        [&]
        {
            calls += 'a';
            a.drain ();
            for (const auto step : GetParam ().inA)
                switch (step)
                {
                    case Step::dispatch:
                        juce::dispatchNextMessageOnSystemQueue (true);
                        break;
                    case Step::frameworkLoop:
                        juce::MessageManager::getInstance ()->runDispatchLoopUntil (0);
                        break;
                    case Step::unregisterB:
                        b.unregister ();
                        break;
                    case Step::makeCReadable:
                        c.makeReadable ();
                        break;
                }
        });
    b.registerCallback (
        [&]
        {
            calls += 'b';
            b.drain ();
        });
    c.registerCallback (
        [&]
        {
            calls += 'c';
            c.drain ();
        });

    a.makeReadable ();
    b.makeReadable ();
    juce::dispatchNextMessageOnSystemQueue (true);

    EXPECT_EQ (calls, GetParam ().calls);
}

INSTANTIATE_TEST_SUITE_P (
    EventLoop, NestedDispatch,
    ::testing::Values (
        // b is handed out by the nested dispatch, then goes; c is ready only
        // for the second nested dispatch. The outer one has nothing left.
        Case { "b handed out inside then unregistered, c ready later",
               { Step::dispatch, Step::unregisterB, Step::makeCReadable, Step::dispatch },
               "abc" },
        Case { "the same inside the framework's own modal loop",
               { Step::frameworkLoop, Step::unregisterB, Step::makeCReadable, Step::frameworkLoop },
               "abc" },
        // Without any nesting: b's owner has let go of it.
        Case { "b unregistered by a callback before its turn", { Step::unregisterB }, "a" },
        // The nested dispatch hands out b and c; the outer one goes on with
        // b, which it found ready (there is nothing left to read), and never
        // calls c, which it did not.
        Case { "a nested dispatch that hands out more", { Step::makeCReadable, Step::dispatch }, "abcb" }),
    [] (const ::testing::TestParamInfo<Case>& info) { return testnames::word (info.param.name); });
} // namespace
