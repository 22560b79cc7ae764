#include "app/FixedWindowSize.h"

namespace orvane
{
void FixedWindowSize::ask (WindowSize size, WindowSize current)
{
    if (size == current)
        before.reset (); // no request goes out: nothing can come back late
    else
        before = current;
    wanted = size;
}

bool FixedWindowSize::takes (WindowSize reported) const { return !before.has_value () || reported != *before; }
} // namespace orvane
