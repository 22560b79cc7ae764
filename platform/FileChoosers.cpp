#include "platform/FileChoosers.h"

#include <atomic>

namespace orvane
{
namespace
{
std::atomic<bool> frameworkOnly { false };
} // namespace

std::unique_ptr<juce::FileChooser> makeFileChooser (const juce::String& title, const juce::File& startFolder,
                                                    const juce::String& filters)
{
    // With the native flag the framework uses zenity or kdialog when either is
    // installed and falls back to its own chooser otherwise; without it, it
    // does not look for them.
    const bool desktopChooser = !frameworkOnly.load (std::memory_order_relaxed);
    return std::make_unique<juce::FileChooser> (title, startFolder, filters, desktopChooser);
}

void useFrameworkFileChoosersOnly () noexcept { frameworkOnly.store (true, std::memory_order_relaxed); }
} // namespace orvane
