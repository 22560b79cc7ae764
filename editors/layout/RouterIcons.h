#pragma once

// The icons of the audio router's blocks (255 x 140 each): the art generator
// draws them under these names, the router shows them by block. Pure data.

namespace routericons
{
constexpr int width = 255;
constexpr int height = 140;

inline constexpr const char* amplifier = "routerAmplifier"; // IN, DYN, OUT, KEY and the connectors
inline constexpr const char* bell = "routerBell"; // EQ
inline constexpr const char* highPass = "routerHighPass"; // HPF
inline constexpr const char* lowPass = "routerLowPass"; // LPF
inline constexpr const char* insert = "routerInsert"; // INS
inline constexpr const char* corner = "routerCorner"; // SC

/** The icon of each block, in the router's block order: IN, LPF, HPF, EQ,
    DYN, INS, OUT, KEY, SC. */
inline constexpr const char* ofBlock[9]
    = { amplifier, lowPass, highPass, bell, amplifier, insert, amplifier, amplifier, corner };
} // namespace routericons
