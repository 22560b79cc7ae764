#pragma once

// The few places where Orvane meets the desktop it runs on: where the
// settings file lives, where the support files (user manual, firmware files)
// are installed, how a document is opened with the desktop's default
// application, and what the program's windows are to an X window manager
// (below). Which file choosers open: platform/FileChoosers.h; the pointer
// and the keyboard focus: platform/DesktopInput.h.

#include <cstdint>
#include <functional>
#include <juce_data_structures/juce_data_structures.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include <optional>

namespace orvane::platform
{
/** Storage options of the settings file "Orvane.settings" in the folder
    "Orvane" of the user's configuration folder (~/.config/Orvane), XML,
    saved 3000 ms after a change. */
juce::PropertiesFile::Options settingsOptions ();

/** The folder holding the user manual and the firmware files: "OrvaneSupport"
    in the share folder of the installation prefix (for the default prefix
    /usr/local/share/OrvaneSupport). */
juce::File supportFolder ();

/** "Orvane User Manual.pdf" in the support folder. */
juce::File userManualFile ();

/** The executable `program` found along PATH, or an empty File. */
juce::File findInPath (const juce::String& program);

/** Hands a document to the desktop's default application through xdg-open,
    started directly with an argument list (no shell in between). Returns
    false when xdg-open could not be started. Does not wait for it. */
bool openWithDesktop (const juce::File& document);

/** Creates the window-manager atoms the framework relies on when no window
    manager has created them (bare X servers). Runs by itself before main in
    any program that links the application library; safe to call again. */
void ensureWindowManagerAtoms ();

/** Tells the window manager that a top-level window which is not resizable
    has exactly the size width x height (minimum and maximum, in the
    window's own units), and that it offers neither resizing nor maximising;
    each is written only when it is not so already. The framework loses
    those limits whenever it moves or resizes the window, so call this after
    each move or resize; and once the window is on the desktop, before it is
    shown: a window manager decides how to place a window (floating, or in a
    tile) when it is first shown, and window managers that tile float a
    window whose limits say it has one size. Give the size the window asked
    for, not the size it has: under a window manager the two differ until
    the manager has carried out the request, and limits on the old size would
    keep it. Does nothing for a window that is not on the desktop. */
void holdNativeWindowSize (juce::Component& window, int width, int height);

/** While one lives, the program's top-level windows are what a window
    manager expects (platform/DialogHints.h, platform/WindowRequests.h):
    - Every window it maps besides its main window (its dialogs, the rack
      panels, the match dialog, the firmware update's windows, and the
      framework's own alert windows and file chooser) tells the window
      manager, before it is mapped, that it is a dialog of the window it was
      opened from (the topmost modal window, or the main window), modal
      where it is, of one size where it cannot be resized; pop-up menus,
      which no window manager sees, are left alone. The framework never
      finds such a window iconic, so a window manager that hides it for a
      moment does not end its modal loop.
    - Once the program has mapped a window, the main window included, every
      request to move and resize it goes out as a request to resize it
      alone: where a window goes is the window manager's and the user's
      business. The framework asks for the place of the frame's corner,
      worked out from the frame the manager reports, with every change of
      bounds and whenever it makes a new drawing buffer; a manager that puts
      the window itself there (herbstluftwm) or adds its frame again (twm)
      moved the window by its frame each time. A window that a person drags
      through the program (by its body, where the framework lets them)
      still moves.
    - When a click on a window below modal windows brings them to the
      front, the framework restacks the manager's frames in the wrong order
      (the question a panel asked went below the panel); that restack is
      left to the manager, which keeps each dialog above its owner, and the
      topmost modal window, which the framework activates, is on top.
    It reaches the windows the framework makes as well as ours through the
    framework's table of Xlib functions (mapping, unmapping and destroying a
    window, moving and resizing it, restacking it, writing its size hints,
    reading its WM_STATE). Made with the main window, before it is first
    shown, and gone with it; it decides on the message thread only, and a
    call from any other thread passes through unchanged. */
class TopLevelWindows final
{
public:
    explicit TopLevelWindows (juce::Component& mainWindow);
    ~TopLevelWindows ();

private:
    juce::Component& mainWindow;

    JUCE_DECLARE_NON_COPYABLE (TopLevelWindows)
};

/** What the window manager answers about one top-level window (the main
    window). A resize request of a window goes to the window manager, which
    resizes the window (the server then sends the window a configure event
    with its new size) or keeps it as it is and says so in a synthetic
    configure event (ICCCM 4.1.5). Either is a configure event of the window
    itself; one of a child window (an OpenGL overlay) is not. Each is
    numbered with the last request of the program's connection that the
    server had handled when it sent it, so it tells which requests it
    answers.

    Xlib reads events whenever anything waits on the connection, on
    whichever thread; each answer is kept here as it is read, before the
    framework handles it, and onAnswer then runs on the message thread. One
    at a time; made after the framework's desktop and gone before it. */
class WindowManagerAnswers final
{
public:
    struct Answer
    {
        std::uint64_t after = 0; // the last request handled when it was sent
        int width = 0, height = 0; // in the window's own units: the size it gives the window (answeredSize)
    };

    explicit WindowManagerAnswers (std::function<void ()> onAnswer);
    ~WindowManagerAnswers ();

    /** Follows the configure events of `window`'s native window from now on;
        does nothing while it has none, or when it follows it already. */
    void follow (juce::Component& window);

    /** The number the next request on the framework's connection will have,
        or nothing when `window` is not on the desktop. */
    std::optional<std::uint64_t> nextRequest (juce::Component& window) const;

    /** The latest answer read so far, if any. */
    std::optional<Answer> latest () const;

private:
    struct Follow;
    std::unique_ptr<Follow> follow_;

    JUCE_DECLARE_NON_COPYABLE (WindowManagerAnswers)
};

/** Keeps a window's drawing buffer while it lives. The framework drops a
    window's drawing buffer after 3 s without drawing and, when it makes a
    new one, sends the window's bounds to the server again as it last read
    them: a size or place that the window manager gave the window just
    before, or a size the framework read back before the manager carried out
    a resize, would be asked for again (i3 put a tiled window back at its
    tile size when it floated it again). A one-pixel repaint every second
    keeps the buffer, so the window's bounds go out only when the window
    itself changes them. Make one once the window has drawn for the first
    time. */
class DrawingBufferKeeper final : private juce::Timer
{
public:
    static constexpr int periodMs = 1000;

    explicit DrawingBufferKeeper (juce::Component& window);
    ~DrawingBufferKeeper () override;

private:
    void timerCallback () override;

    juce::Component& window;

    JUCE_DECLARE_NON_COPYABLE (DrawingBufferKeeper)
};

/** While one lives, window events that Xlib holds in its own queue reach
    their windows. The framework reads the X connection only when its socket
    turns readable; but Xlib also reads the socket whenever a request waits
    for its reply (the framework's own pointer queries and window-bound
    reads, the OpenGL context, the size limits above), and every event that
    arrives meanwhile goes into its queue with the socket left empty. Such an
    event (a click, a key) would wait for the next one to arrive, however
    long that is: on a quiet desktop, for good. Every checkPeriodMs this looks
    at Xlib's queue (without reading the socket) and, when events wait there,
    sends the program an event of its own, which wakes the framework's
    reading, and that hands out everything queued. One per program, made
    after the framework's desktop and gone before it. */
class QueuedWindowEvents final
{
public:
    static constexpr int checkPeriodMs = 50;

    QueuedWindowEvents ();
    ~QueuedWindowEvents ();

private:
    struct Watch;
    std::unique_ptr<Watch> watch;

    JUCE_DECLARE_NON_COPYABLE (QueuedWindowEvents)
};

/** The refresh rate assumed for a display that reports none (virtual and
    remote X servers report 0 Hz): the rate of a common monitor. */
constexpr double assumedRefreshRateHz = 60.0;

/** The refresh rate the windows of a display are drawn at: the rate the
    display reports, or assumedRefreshRateHz when it reports none. */
double refreshRateFor (std::optional<double> reportedHz);

/** Gives every display that reports no refresh rate assumedRefreshRateHz.
    The framework flushes each window's repaints on a timer at its display's
    refresh rate and, where the display reports none, at 100 Hz, which keeps
    an idle window waking the process 100 times a second. Call before the
    first window is created; windows read the rate when they are made.
    Holds until the framework reads the screens again (a change of screen
    or of scale), after which its own fallback applies. */
void fillInUnknownRefreshRates ();
} // namespace orvane::platform
