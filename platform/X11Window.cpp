// Fixed-size top-level windows under an X window manager.
//
// The framework writes a window's WM_NORMAL_HINTS on every move or resize
// with the position and size only, which drops the minimum and maximum size
// it set for a window that is not resizable; a window manager then offers
// resize handles and maximise. This writes the limits back (minimum and
// maximum both the current size) and takes resize and maximise out of the
// Motif hints, which window managers read to decide what they offer; each
// only when it is not so already, so a window manager that answers every
// write with a configure event is not kept busy.
//
// The framework also rewrites the hints when nothing moved (whenever it makes
// a new drawing buffer for the window, after a few idle seconds), so a second
// connection watches the window's WM_NORMAL_HINTS and puts the limits back
// each time they are lost. The hints are written through the framework's own
// connection, so they reach the server after the framework's own move or
// resize of the same window, never before it (a window manager would
// otherwise hold the window at its old size).
//
// The window manager's answers to the window's resize requests are the
// window's own configure events, which X11ConfigureHook sees as Xlib reads
// them; WindowManagerAnswers keeps the latest for the message thread.

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "platform/FixedWindowSize.h"
#include "platform/Platform.h"
#include "platform/X11ConfigureHook.h"

#include <cstring>
#include <juce_gui_basics/juce_gui_basics.h>
#include <mutex>

namespace orvane::platform
{
namespace
{
constexpr long motifFunctions = 1, motifDecorations = 2;
constexpr long functionResize = 2, functionMaximise = 16;
constexpr long decorationResizeHandles = 4, decorationMaximise = 64;

void dropResizeFromMotifHints (::Display* display, ::Window window)
{
    const ::Atom motif = XInternAtom (display, "_MOTIF_WM_HINTS", True);
    if (motif == None)
        return;

    ::Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long fields[5] = {};
    const bool present = XGetWindowProperty (display, window, motif, 0, 5, False, AnyPropertyType, &type, &format,
                                             &count, &after, &data)
            == Success
        && data != nullptr && format == 32 && count == 5;
    if (present)
        std::memcpy (fields, data, sizeof (fields)); // format 32 arrives as longs
    if (data != nullptr)
        XFree (data);
    if (!present)
        return; // no Motif hints: the size limits alone say it

    long dropped[5];
    std::memcpy (dropped, fields, sizeof (fields));
    if ((fields[0] & motifFunctions) != 0)
        dropped[1] &= ~(functionResize | functionMaximise);
    if ((fields[0] & motifDecorations) != 0)
        dropped[2] &= ~(decorationResizeHandles | decorationMaximise);
    if (std::memcmp (dropped, fields, sizeof (fields)) == 0)
        return; // written only when it changes
    XChangeProperty (display, window, motif, motif, 32, PropModeReplace, reinterpret_cast<unsigned char*> (dropped), 5);
}
bool hintsHoldSize (::Display* display, ::Window window, int width, int height)
{
    XSizeHints* hints = XAllocSizeHints ();
    if (hints == nullptr)
        return true;
    long supplied = 0;
    const bool held = XGetWMNormalHints (display, window, hints, &supplied) != 0
        && (hints->flags & (PMinSize | PMaxSize)) == (PMinSize | PMaxSize) && hints->min_width == width
        && hints->max_width == width && hints->min_height == height && hints->max_height == height;
    XFree (hints);
    return held;
}

void writeSizeHints (::Display* display, ::Window window, int width, int height)
{
    XSizeHints* hints = XAllocSizeHints ();
    if (hints == nullptr)
        return;
    long supplied = 0;
    if (XGetWMNormalHints (display, window, hints, &supplied) == 0)
        hints->flags = 0;
    hints->min_width = hints->max_width = width;
    hints->min_height = hints->max_height = height;
    hints->flags |= PMinSize | PMaxSize;
    XSetWMNormalHints (display, window, hints);
    XFree (hints);
    dropResizeFromMotifHints (display, window);
    XFlush (display);
}

/** The one held window (the main window): its size, and a connection of its
    own on which the window's property changes arrive. */
struct HeldWindow
{
    ::Window window = 0;
    int width = 0, height = 0;
    ::Display* watch = nullptr;

    void hold (::Window w, int newWidth, int newHeight)
    {
        width = newWidth;
        height = newHeight;
        if (w != window)
        {
            window = w;
            startWatching ();
        }
        restore ();
    }

    void restore ()
    {
        auto* system = juce::XWindowSystem::getInstanceWithoutCreating ();
        if (system == nullptr || system->getDisplay () == nullptr || window == 0)
            return;
        juce::XWindowSystemUtilities::ScopedXLock lock;
        if (!hintsHoldSize (system->getDisplay (), window, width, height))
            writeSizeHints (system->getDisplay (), window, width, height);
    }

    void startWatching ()
    {
        if (watch == nullptr)
        {
            watch = XOpenDisplay (nullptr);
            if (watch == nullptr)
                return;
            juce::LinuxEventLoop::registerFdCallback (ConnectionNumber (watch), [this] (int) { readEvents (); });
        }
        XSelectInput (watch, window, PropertyChangeMask);
        XFlush (watch);
    }

    void readEvents ()
    {
        bool hintsChanged = false;
        while (XPending (watch) > 0)
        {
            XEvent event;
            XNextEvent (watch, &event);
            if (event.type == PropertyNotify && event.xproperty.window == window
                && event.xproperty.atom == XA_WM_NORMAL_HINTS)
                hintsChanged = true;
        }
        if (hintsChanged)
            restore ();
    }
};

HeldWindow& heldWindow ()
{
    static HeldWindow held; // lives as long as the process, like the main window
    return held;
}
} // namespace

namespace
{
::Display* frameworkDisplay ()
{
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating ();
    return system != nullptr ? system->getDisplay () : nullptr;
}
} // namespace

struct QueuedWindowEvents::Watch final : private juce::Timer
{
    Watch () { startTimer (checkPeriodMs); }

    ~Watch () override
    {
        stopTimer ();
        auto* display = frameworkDisplay ();
        if (display == nullptr || wakeTarget == 0)
            return;
        juce::XWindowSystemUtilities::ScopedXLock lock;
        XDestroyWindow (display, wakeTarget);
        XFlush (display);
    }

    void timerCallback () override
    {
        auto* display = frameworkDisplay ();
        if (display == nullptr)
            return;
        juce::XWindowSystemUtilities::ScopedXLock lock;
        if (XEventsQueued (display, QueuedAlready) == 0)
            return; // looks at the queue only: no reading, no request
        if (wakeTarget == 0)
            // A window of the framework's connection that it has no
            // component for: the framework passes over its events.
            wakeTarget = XCreateWindow (display, DefaultRootWindow (display), 0, 0, 1, 1, 0, CopyFromParent, InputOnly,
                                        CopyFromParent, 0, nullptr);
        // Sent back to the connection that made the window: the socket turns
        // readable, and the framework reads every event queued before it.
        XClientMessageEvent wake {};
        wake.type = ClientMessage;
        wake.display = display;
        wake.window = wakeTarget;
        wake.message_type = XA_INTEGER;
        wake.format = 32;
        XSendEvent (display, wakeTarget, False, NoEventMask, reinterpret_cast<XEvent*> (&wake));
        XFlush (display);
    }

    ::Window wakeTarget = 0;
};

QueuedWindowEvents::QueuedWindowEvents ()
    : watch (std::make_unique<Watch> ())
{
}

QueuedWindowEvents::~QueuedWindowEvents () = default;

struct WindowManagerAnswers::Follow final : private juce::AsyncUpdater
{
    explicit Follow (std::function<void ()> onAnswerIn)
        : onAnswer (std::move (onAnswerIn))
    {
    }

    ~Follow () override
    {
        auto* display = frameworkDisplay ();
        if (display != nullptr && window != 0)
        {
            juce::XWindowSystemUtilities::ScopedXLock lock;
            x11::stopFollowingConfigures (display, window);
        }
        cancelPendingUpdate ();
    }

    void follow (::Window handle, double scaleFactor)
    {
        auto* display = frameworkDisplay ();
        if (display == nullptr || handle == 0 || handle == window)
            return;
        juce::XWindowSystemUtilities::ScopedXLock lock;
        window = handle;
        {
            const std::lock_guard<std::mutex> guard (answerLock);
            scale = scaleFactor > 0.0 ? scaleFactor : 1.0;
            answer.reset ();
            lastReal.reset ();
        }
        x11::followConfigures (display, handle, [this] (const x11::ConfigureSeen& seen) { note (seen); });
    }

    // On whichever thread Xlib reads the event, with Xlib's lock held.
    void note (const x11::ConfigureSeen& seen)
    {
        {
            const std::lock_guard<std::mutex> guard (answerLock);
            const WindowSize given { juce::roundToInt (seen.width / scale), juce::roundToInt (seen.height / scale) };
            const auto size = answeredSize (given, seen.synthetic, lastReal);
            if (!seen.synthetic)
                lastReal = given;
            answer = Answer { seen.after, size.width, size.height };
        }
        triggerAsyncUpdate (); // posts a message: no Xlib call
    }

    std::optional<Answer> latest () const
    {
        const std::lock_guard<std::mutex> guard (answerLock);
        return answer;
    }

    void handleAsyncUpdate () override
    {
        if (onAnswer)
            onAnswer ();
    }

    const std::function<void ()> onAnswer;
    ::Window window = 0; // message thread only

    mutable std::mutex answerLock; // the answer, the window's last real size and the scale they are read with
    double scale = 1.0;
    std::optional<Answer> answer;
    std::optional<WindowSize> lastReal; // the size of the latest configure event the server sent
};

WindowManagerAnswers::WindowManagerAnswers (std::function<void ()> onAnswer)
    : follow_ (std::make_unique<Follow> (std::move (onAnswer)))
{
}

WindowManagerAnswers::~WindowManagerAnswers () = default;

void WindowManagerAnswers::follow (juce::Component& window)
{
    if (auto* peer = window.getPeer ())
        follow_->follow ((::Window) (juce::pointer_sized_uint)peer->getNativeHandle (),
                         peer->getPlatformScaleFactor ());
}

std::optional<std::uint64_t> WindowManagerAnswers::nextRequest (juce::Component& window) const
{
    auto* display = frameworkDisplay ();
    if (window.getPeer () == nullptr || display == nullptr)
        return std::nullopt;
    juce::XWindowSystemUtilities::ScopedXLock lock;
    return x11::nextRequest (display);
}

std::optional<WindowManagerAnswers::Answer> WindowManagerAnswers::latest () const { return follow_->latest (); }

void holdNativeWindowSize (juce::Component& window, int width, int height)
{
    // Also before the window is shown: the window manager reads the limits
    // when it first maps the window, to decide whether it floats.
    auto* peer = window.getPeer ();
    if (peer == nullptr || juce::XWindowSystem::getInstanceWithoutCreating () == nullptr)
        return;

    const auto scale = peer->getPlatformScaleFactor ();
    const int nativeWidth = juce::roundToInt (width * scale);
    const int nativeHeight = juce::roundToInt (height * scale);
    const auto handle = (::Window) (juce::pointer_sized_uint)peer->getNativeHandle ();
    if (handle == 0 || nativeWidth <= 0 || nativeHeight <= 0)
        return;
    heldWindow ().hold (handle, nativeWidth, nativeHeight);
}
} // namespace orvane::platform
