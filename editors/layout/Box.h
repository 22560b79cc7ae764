#pragma once

// The one rectangle and point of the layout tables, in the editor's pixels.
// The tables are plain data and know no framework: a Box becomes a
// framework rectangle only where it is used.

namespace juce
{
template <typename ValueType> class Rectangle;
}

namespace editorlayout
{
struct Point
{
    int x, y;
};

struct Box
{
    int x, y, w, h;

    /** The box as a framework rectangle: of int for a component's bounds,
        of float for drawing. */
    template <typename Rect = juce::Rectangle<int>> Rect toRect () const { return Rect (x, y, w, h); }
};
} // namespace editorlayout
