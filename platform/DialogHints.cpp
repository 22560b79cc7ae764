/*
 * Derives window-manager hints for each native window, then adjusts the size hints and read window
 * states to agree; withFixedSize and stateAsRead apply what dialogHintsFor decides.
 */
#include "platform/DialogHints.h"

namespace orvane
{
DialogHints dialogHintsFor (const NativeWindow& window)
{
    if (!window.ofComponent || window.mainWindow || window.unmanaged)
        return {};
    return { true, window.modal, !window.resizable };
}

SizeHints withFixedSize (SizeHints written, int width, int height)
{
    if ((written.flags & (SizeHints::minSize | SizeHints::maxSize)) != 0)
        return written; // limits of the framework's own
    // Example: PSize 400x300 pins both limits at 400x300, whatever `width` and `height` say.
    if ((written.flags & (SizeHints::userSize | SizeHints::programSize)) != 0)
    {
        width = written.width;
        height = written.height;
    }
    if (width <= 0 || height <= 0)
        return written;
    written.minWidth = written.maxWidth = width;
    written.minHeight = written.maxHeight = height;
    written.flags |= SizeHints::minSize | SizeHints::maxSize;
    return written;
}

long stateAsRead (const NativeWindow& window, long state)
{
    // The main window keeps its real state.
    return dialogHintsFor (window).dialog && state == iconicState ? normalState : state;
}
} // namespace orvane
