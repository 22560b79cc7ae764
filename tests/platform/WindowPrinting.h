#pragma once

// How a test failure shows what a window says of itself and a window size.

#include "platform/DialogHints.h"
#include "platform/FixedWindowSize.h"

#include <ostream>

namespace orvane
{
inline void PrintTo (const DialogHints& h, std::ostream* out)
{
    *out << (h.dialog ? "dialog" : "no dialog") << (h.modal ? ", modal" : "") << (h.fixedSize ? ", one size" : "");
}

inline void PrintTo (const WindowSize& size, std::ostream* out) { *out << size.width << "x" << size.height; }
} // namespace orvane
