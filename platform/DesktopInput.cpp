/*
 * Routes pointer moves and focus changes through the installed DesktopInput: get () returns the
 * innermost scope's override, else a lazily made framework singleton; each ScopedDesktopInput
 * swaps itself in and puts back the one it replaced.
 */
#include "platform/DesktopInput.h"

namespace orvane
{

std::atomic<DesktopInput*> DesktopInput::current { nullptr };

DesktopInput& DesktopInput::get () noexcept
{
    if (auto* input = current.load (std::memory_order_acquire))
        return *input;
    return FrameworkDesktopInput::instance ();
}

void FrameworkDesktopInput::movePointer (juce::Point<int> screenPosition)
{
    juce::Desktop::setMousePosition (screenPosition);
}

void FrameworkDesktopInput::focus (juce::Component& component) { component.grabKeyboardFocus (); }

FrameworkDesktopInput& FrameworkDesktopInput::instance () noexcept
{
    static FrameworkDesktopInput input;
    return input;
}

ScopedDesktopInput::ScopedDesktopInput (DesktopInput& input) noexcept
    : previous (DesktopInput::current.exchange (&input, std::memory_order_acq_rel))
{
}

// Restoring rather than clearing is why scopes must end in reverse order.
ScopedDesktopInput::~ScopedDesktopInput () { DesktopInput::current.store (previous, std::memory_order_release); }

} // namespace orvane
