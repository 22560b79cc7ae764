#pragma once

#include <array>
#include <cstddef>
#include <juce_core/juce_core.h>

// A unit's state as its reader holds it: 120 bytes. The Drov, Tosk, Pilo and
// Mavn fill the first 60 bytes from their latest state report; the Zund fills
// all 120 from the two halves of its state. The models read it as bytes and
// as 60 little-endian 16-bit words (word k = byte 2k + 256 * byte 2k+1).
using RegisterImage = std::array<juce::uint8, 120>;

constexpr int registerImageBytes = 120;
constexpr int registerImageWords = 60;

// Word k of the image, assembled from its two bytes (low byte first), so the
// result does not depend on the host's byte order or the buffer's alignment.
// A word index outside 0..59 reads as 0.
constexpr juce::uint16 registerWord (const RegisterImage& image, int word) noexcept
{
    if (word < 0 || word >= registerImageWords)
        return 0;

    const auto lo = image[(std::size_t) (2 * word)];
    const auto hi = image[(std::size_t) (2 * word + 1)];
    return (juce::uint16) (lo | (hi << 8));
}

// Writes word k of the image, low byte first (used to build images from known
// control positions). A word index outside 0..59 is ignored.
constexpr void setRegisterWord (RegisterImage& image, int word, juce::uint16 value) noexcept
{
    if (word < 0 || word >= registerImageWords)
        return;

    image[(std::size_t) (2 * word)] = (juce::uint8) (value & 0xFF);
    image[(std::size_t) (2 * word + 1)] = (juce::uint8) (value >> 8);
}

// Bit b (0 = least significant) of image byte n, as 0 or 1.
constexpr juce::uint8 registerBit (const RegisterImage& image, int byte, int bit) noexcept
{
    if (byte < 0 || byte >= registerImageBytes)
        return 0;

    return (juce::uint8) ((image[(std::size_t)byte] >> bit) & 1);
}

// Sets or clears bit b of image byte n.
constexpr void setRegisterBit (RegisterImage& image, int byte, int bit, bool on) noexcept
{
    if (byte < 0 || byte >= registerImageBytes)
        return;

    auto& b = image[(std::size_t)byte];
    b = (juce::uint8) (on ? (b | (1u << bit)) : (b & ~(1u << bit)));
}
