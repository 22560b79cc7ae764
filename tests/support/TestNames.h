#pragma once

// Readable, stable names for the cases of parameterised tests. CTest lists
// each case under its name, so `ctest -R` filters and reruns find the same
// case every time; a name generator is given to every INSTANTIATE_TEST_SUITE_P.

#include <cctype>
#include <initializer_list>
#include <string>
#include <utility>

namespace testnames
{

// Any text as one name the test framework accepts: letters and digits kept,
// every run of other characters dropped and the letter after it capitalised;
// a minus sign before a digit reads "Minus".
//   "left button with Shift" -> "LeftButtonWithShift", "-2" -> "Minus2",
//   "" -> "Empty"
inline std::string word (const std::string& text)
{
    std::string out;
    bool capital = true;
    for (size_t i = 0; i < text.size (); ++i)
    {
        const auto c = (unsigned char)text[i];
        if (std::isalnum (c))
        {
            out += capital ? (char)std::toupper (c) : (char)c;
            capital = false;
        }
        else
        {
            if (c == '-' && i + 1 < text.size () && std::isdigit ((unsigned char)text[i + 1]))
                out += "Minus";
            capital = true;
        }
    }
    return out.empty () ? "Empty" : out;
}

inline std::string word (const char* text) { return word (std::string (text != nullptr ? text : "")); }

// A label and a number as one word: ("State", -2) -> "StateMinus2".
inline std::string numbered (const char* label, long long value)
{
    return std::string (label) + (value < 0 ? "Minus" + std::to_string (-value) : std::to_string (value));
}

// The names of the flags that are set, in order, or `none` when none is.
inline std::string flags (std::initializer_list<std::pair<bool, const char*>> named, const char* none)
{
    std::string out;
    for (const auto& [on, name] : named)
        if (on)
            out += name;
    return out.empty () ? none : out;
}

} // namespace testnames
