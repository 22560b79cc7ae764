#pragma once

// How a test failure shows what a window says of itself.

#include "platform/DialogHints.h"

#include <ostream>

namespace orvane
{
inline void PrintTo (const DialogHints& h, std::ostream* out)
{
    *out << (h.dialog ? "dialog" : "no dialog") << (h.modal ? ", modal" : "") << (h.fixedSize ? ", one size" : "");
}
} // namespace orvane
