// What the program tells the window manager of each of its windows, and
// which of its requests to move and resize a window go out as asked, as
// plain code: no window.

#include "WindowPrinting.h"
#include "platform/DialogHints.h"
#include "platform/WindowRequests.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace orvane
{
// Google Test calls this overload to print a `MoveResizeSent` in a failure message, so a wrong
// case shows a word instead of a number; every value other than `sizeAlone` prints as "as asked".
void PrintTo (MoveResizeSent sent, std::ostream* out)
{
    *out << (sent == MoveResizeSent::sizeAlone ? "size alone" : "as asked");
}
} // namespace orvane

namespace
{
using orvane::DialogHints;
using orvane::NativeWindow;
using orvane::SizeHints;

// One native window, the dialog hints `dialogHintsFor` must give it, and what `stateAsRead` must
// make of an iconic WM_STATE for it.
struct HintCase
{
    const char* name;
    NativeWindow window;
    DialogHints hints;
    // In the table, the three dialogs read iconic as `normalState`, so they cannot be minimised;
    // every other window keeps `iconicState`.
    long iconicReadAs; // WM_STATE iconic, as the framework reads it
};

class DialogHintsRule : public ::testing::TestWithParam<HintCase>
{
};

// Each case checks the hints and the iconic reading, and also that `normalState` reads back
// unchanged for every window in the table.
TEST_P (DialogHintsRule, Case)
{
    const auto& c = GetParam ();
    EXPECT_EQ (orvane::dialogHintsFor (c.window), c.hints);
    EXPECT_EQ (orvane::stateAsRead (c.window, orvane::iconicState), c.iconicReadAs);
    EXPECT_EQ (orvane::stateAsRead (c.window, orvane::normalState), orvane::normalState);
}

// The arguments go into `NativeWindow` by brace initialisation in this order, and `shown` keeps
// its default; a case for a window on the screen wraps the call in `shown`.
NativeWindow window (bool ofComponent, bool mainWindow, bool unmanaged, bool resizable, bool modal)
{
    return { ofComponent, mainWindow, unmanaged, resizable, modal };
}

constexpr auto iconic = orvane::iconicState, normal = orvane::normalState;

// The hints read as dialog, modal, one size. Only a window of a component that is neither the main
// window nor unmanaged is a dialog; a resizable one loses only the one-size hint.
const HintCase hintCases[] = {
    { "modal dialog of one size", window (true, false, false, false, true), { true, true, true }, normal },
    { "modal resizable dialog (the framework's file chooser)",
      window (true, false, false, true, true),
      { true, true, false },
      normal },
    { "dialog not modal", window (true, false, false, false, false), { true, false, true }, normal },
    // The main window keeps what it says of itself, and can be minimised.
    { "main window", window (true, true, false, false, false), {}, iconic },
    { "pop-up menu, which no window manager sees", window (true, false, true, false, true), {}, iconic },
    { "child window of a component (OpenGL)", window (false, false, false, false, false), {}, iconic },
};

INSTANTIATE_TEST_SUITE_P (Windows, DialogHintsRule, ::testing::ValuesIn (hintCases),
                          [] (const auto& info) { return testnames::word (info.param.name); });

struct SizeCase
{
    const char* name;
    SizeHints written;
    SizeHints sent;
};

class FixedSizeHints : public ::testing::TestWithParam<SizeCase>
{
};

// The window is 350x180 now. The four limits are compared as one vector so that a failure prints
// them all side by side.
TEST_P (FixedSizeHints, Case)
{
    const auto& c = GetParam ();
    const auto sent = orvane::withFixedSize (c.written, 350, 180); // the window's size now
    EXPECT_EQ (sent.flags, c.sent.flags);
    EXPECT_EQ (sent.width, c.sent.width);
    EXPECT_EQ (sent.height, c.sent.height);
    EXPECT_EQ (std::vector<int> ({ sent.minWidth, sent.minHeight, sent.maxWidth, sent.maxHeight }),
               std::vector<int> ({ c.sent.minWidth, c.sent.minHeight, c.sent.maxWidth, c.sent.maxHeight }));
}

// Bit 0 of the flags, checked only to show that `withFixedSize` leaves it set.
constexpr long userPosition = 1L << 0; // USPosition, passed on as it is
// Both limit flags; `withFixedSize` must add them whenever they are missing.
constexpr long sizes = SizeHints::minSize | SizeHints::maxSize;

// Worked cases: a written size of 352x208 becomes both limits, whether the user or the program
// gave it. With no size written, width and height stay 0 and the limits come from the current
// 350x180. Limits already written (836x428) are kept rather than replaced by 350x180.
const SizeCase sizeCases[] = {
    // What the framework writes at every move or resize.
    { "position and size, as the framework writes them",
      { userPosition | SizeHints::userSize, 352, 208 },
      { userPosition | SizeHints::userSize | sizes, 352, 208, 352, 208, 352, 208 } },
    { "a size the program gives",
      { SizeHints::programSize, 200, 156 },
      { SizeHints::programSize | sizes, 200, 156, 200, 156, 200, 156 } },
    { "no size: the window's own", { userPosition }, { userPosition | sizes, 0, 0, 350, 180, 350, 180 } },
    { "the framework's own limits are kept", { sizes, 0, 0, 836, 428, 836, 428 }, { sizes, 0, 0, 836, 428, 836, 428 } },
};

INSTANTIATE_TEST_SUITE_P (Hints, FixedSizeHints, ::testing::ValuesIn (sizeCases),
                          [] (const auto& info) { return testnames::word (info.param.name); });

// A window, whether a person is dragging it by its body, and which kind of request
// `moveResizeSent` must send for it.
struct MoveResizeCase
{
    const char* name;
    NativeWindow window;
    bool draggedElsewhere;
    orvane::MoveResizeSent sent;
};

class MoveResizeRule : public ::testing::TestWithParam<MoveResizeCase>
{
};

TEST_P (MoveResizeRule, Case)
{
    const auto& c = GetParam ();
    EXPECT_EQ (orvane::moveResizeSent (c.window, c.draggedElsewhere), c.sent);
}

// Takes a copy, so the window from the table is marked as on the screen without changing the
// original.
NativeWindow shown (NativeWindow w)
{
    w.shown = true;
    return w;
}

constexpr auto sizeAlone = orvane::MoveResizeSent::sizeAlone, asAsked = orvane::MoveResizeSent::asAsked;

// Size alone goes out only for a shown window of a component that is managed and not dragged. A
// window not yet shown, one being dragged, a pop-up menu or a child window gets its place as
// asked.
const MoveResizeCase moveResizeCases[] = {
    { "dialog on the screen", shown (window (true, false, false, false, true)), false, sizeAlone },
    { "resizable dialog on the screen (the framework's file chooser)", shown (window (true, false, false, true, true)),
      false, sizeAlone },
    { "main window on the screen", shown (window (true, true, false, false, false)), false, sizeAlone },
    // Where a dialog first opens is the program's to say.
    { "dialog not shown yet", window (true, false, false, false, true), false, asAsked },
    { "main window not shown yet", window (true, true, false, false, false), false, asAsked },
    { "dialog a person drags elsewhere by its body", shown (window (true, false, false, false, true)), true, asAsked },
    // No window manager places these.
    { "pop-up menu", shown (window (true, false, true, false, true)), false, asAsked },
    { "child window of a component (OpenGL)", shown (window (false, false, false, false, false)), false, asAsked },
};

INSTANTIATE_TEST_SUITE_P (Windows, MoveResizeRule, ::testing::ValuesIn (moveResizeCases),
                          [] (const auto& info) { return testnames::word (info.param.name); });

struct OwnerCase
{
    const char* name;
    // `dialogOwner (7, list, 1)` takes the first entry other than 7, else 1. For example, {7, 6,
    // 5} skips 7 and gives 6, {7} gives 1, and {5} gives 5.
    std::vector<unsigned long> modalFromTop; // the dialog itself is window 7; the main window 1
    unsigned long owner;
};

class DialogOwnerRule : public ::testing::TestWithParam<OwnerCase>
{
};

TEST_P (DialogOwnerRule, Case)
{
    const auto& c = GetParam ();
    EXPECT_EQ (orvane::dialogOwner (7, c.modalFromTop, 1), c.owner);
}

const OwnerCase ownerCases[] = {
    { "no modal window: the main window", {}, 1 },
    { "itself alone modal (it enters its modal state first): the main window", { 7 }, 1 },
    { "opened from a panel: the panel", { 7, 5 }, 5 },
    { "opened from a panel's question: the question", { 7, 6, 5 }, 6 },
    { "not yet modal, opened from a panel: the panel", { 5 }, 5 },
};

INSTANTIATE_TEST_SUITE_P (Dialogs, DialogOwnerRule, ::testing::ValuesIn (ownerCases),
                          [] (const auto& info) { return testnames::word (info.param.name); });
} // namespace
