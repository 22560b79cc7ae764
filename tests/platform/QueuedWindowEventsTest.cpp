// Window events that Xlib has read into its own queue while a request waited
// for its reply reach their windows, though the X connection's socket never
// turns readable for them.

#include "platform/Platform.h"
#include "support/Waits.h"

#include <X11/Xlib.h>
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
// The framework looks up the window-manager atoms (WM_PROTOCOLS among them)
// once, when it connects, and passes over a close request it has no atom
// for; on a bare X server they must exist before that, as in the
// application.
const bool atomsReady = (orvane::platform::ensureWindowManagerAtoms (), true);

/** A window on the desktop, never shown: nothing is drawn, so no event of
    its own comes in on the framework's connection. */
struct QuietWindow : juce::Component
{
    QuietWindow ()
    {
        setSize (40, 30);
        addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    }
    ~QuietWindow () override { removeFromDesktop (); }

    void userTriedToCloseWindow () override { closeAsked = true; }
    bool closeAsked = false;
};

/** The close request a window manager sends, sent from a connection of the
    test's own; returns once the server has delivered it. */
void sendCloseRequest (unsigned long window)
{
    Display* const display = XOpenDisplay (nullptr);
    ASSERT_NE (display, nullptr) << "no X display";
    XClientMessageEvent request {};
    request.type = ClientMessage;
    request.window = (Window)window;
    request.message_type = XInternAtom (display, "WM_PROTOCOLS", False);
    request.format = 32;
    request.data.l[0] = (long)XInternAtom (display, "WM_DELETE_WINDOW", False);
    request.data.l[1] = CurrentTime;
    XSendEvent (display, (Window)window, False, NoEventMask, reinterpret_cast<XEvent*> (&request));
    XSync (display, False);
    XCloseDisplay (display);
}
} // namespace

TEST (QueuedWindowEvents, AnEventReadWhileWaitingForAReplyReachesItsWindow)
{
    QuietWindow window;
    ASSERT_NE (window.getPeer (), nullptr);
    ASSERT_TRUE (testwait::deliverPosted ()); // what making the window brought in has been read
    const orvane::platform::QueuedWindowEvents delivery;

    sendCloseRequest ((unsigned long)(juce::pointer_sized_uint)window.getPeer ()->getNativeHandle ());
    // A pointer query on the framework's connection, outside its reading of
    // events: Xlib reads the close request into its queue with the reply.
    juce::Desktop::getInstance ().getMainMouseSource ().getScreenPosition ();
    juce::ModifierKeys::getCurrentModifiersRealtime ();

    EXPECT_TRUE (testwait::waitUntil ([&] { return window.closeAsked; }, "the close request reached the window"));
}
