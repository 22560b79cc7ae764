#pragma once

// The two things Orvane changes on the desktop beyond drawing its windows:
// where the mouse pointer is, and which component has the keyboard focus
// (under X, giving a component the focus also moves the server's input
// focus to its window). Both are state of the whole display, shared with
// every other program on it, so code asks DesktopInput::get () instead of
// calling the framework: production uses the framework's calls, and a test
// installs a fake with a ScopedDesktopInput that records what was asked and
// leaves the display alone.
//
// Message thread only. Install an override before the code that uses it
// runs and remove it afterwards; scopes must nest.

#include <atomic>
#include <juce_gui_basics/juce_gui_basics.h>

namespace orvane
{

class DesktopInput
{
public:
    virtual ~DesktopInput () = default;

    /** Moves the mouse pointer to `screenPosition` (the framework's screen
        coordinates, as Component::getScreenBounds gives them). */
    virtual void movePointer (juce::Point<int> screenPosition) = 0;

    /** Gives `component` the keyboard focus (Component::grabKeyboardFocus). */
    virtual void focus (juce::Component& component) = 0;

    /** The innermost ScopedDesktopInput's, else the framework's. */
    static DesktopInput& get () noexcept;

private:
    friend class ScopedDesktopInput;
    static std::atomic<DesktopInput*> current;
};

/** The real display, through the framework. */
class FrameworkDesktopInput final : public DesktopInput
{
public:
    void movePointer (juce::Point<int> screenPosition) override;
    void focus (juce::Component& component) override;

    static FrameworkDesktopInput& instance () noexcept;
};

/** Makes `input` the one DesktopInput::get () returns for its lifetime. */
class ScopedDesktopInput
{
public:
    explicit ScopedDesktopInput (DesktopInput& input) noexcept;
    ~ScopedDesktopInput ();

    ScopedDesktopInput (const ScopedDesktopInput&) = delete;
    ScopedDesktopInput& operator= (const ScopedDesktopInput&) = delete;

private:
    DesktopInput* const previous;
};

} // namespace orvane
