/*
 * Decides from plain flags whether a window's move-and-resize request keeps the window's place,
 * and picks the window that a dialog is transient for.
 */
#include "platform/WindowRequests.h"

namespace orvane
{
MoveResizeSent moveResizeSent (const NativeWindow& window, bool draggedElsewhere)
{
    if (!window.ofComponent || window.unmanaged || !window.shown || draggedElsewhere)
        return MoveResizeSent::asAsked;
    return MoveResizeSent::sizeAlone;
}

unsigned long dialogOwner (unsigned long window, const std::vector<unsigned long>& modalFromTop,
                           unsigned long mainWindow)
{
    // Topmost first, skipping zero handles and the dialog itself: for window 5 and the list {5, 0,
    // 9}, the owner is 9.
    for (const auto modal : modalFromTop)
        if (modal != 0 && modal != window)
            return modal;
    return mainWindow;
}
} // namespace orvane
