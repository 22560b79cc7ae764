#pragma once

// The rules of the button looks as data: which picture a field selects,
// which fill and frame a mouse state gives, where texts and pictures sit.
// Colours are 32-bit ARGB. No framework types here.

#include "controls/ButtonPictures.h"

#include <cstdint>

namespace orvane::buttontables
{
using argb = std::uint32_t;

/** A disabled button (or one in a disabled parent) is drawn whole at this
    opacity, so it shows dimmed, by the switch, LED, face, rack and text
    looks. The toolbar and router looks leave out caption and icon instead,
    and the rounded text looks halve the caption's alpha. */
inline constexpr float disabledOpacity = 0.5f;

// ---- Switch, LED and face looks -------------------------------------------

/** Switch cap by displayState: 0 grey, 3 yellow, 5 red, 6 grey with a bolt,
    any other value green. */
constexpr buttonpictures::Cap capForState (int displayState) noexcept
{
    switch (displayState)
    {
        case 0:
            return buttonpictures::capGrey;
        case 3:
            return buttonpictures::capYellow;
        case 5:
            return buttonpictures::capRed;
        case 6:
            return buttonpictures::capGreyBolt;
        default:
            return buttonpictures::capGreen;
    }
}

/** Legend index (into buttonpictures::legends) by label id, or -1 when the
    look has no legend picture for it. */
constexpr int legendForLabel (int labelId, bool largeLook) noexcept
{
    const int count = largeLook ? buttonpictures::largeLegendCount : buttonpictures::legendCount;
    return labelId >= 1 && labelId <= count ? labelId - 1 : -1;
}

/** Font height of the name written by the small switch look: the width, not
    the height, sets it. */
constexpr float switchNameFontHeight (float width) noexcept { return width / 4.5f; }

/** LED picture: dark unless lit; lit 1 red, 2 blue, 3 green, 4 yellow, any
    other value dark. */
constexpr buttonpictures::Led ledFor (bool ledOn, int displayState) noexcept
{
    if (!ledOn)
        return buttonpictures::ledOff;
    switch (displayState)
    {
        case 1:
            return buttonpictures::ledRed;
        case 2:
            return buttonpictures::ledBlue;
        case 3:
            return buttonpictures::ledGreen;
        case 4:
            return buttonpictures::ledYellow;
        default:
            return buttonpictures::ledOff;
    }
}

/** Mavn lamp face: 0 white, 2 amber, any other value red. */
constexpr buttonpictures::Face faceForState (int displayState) noexcept
{
    return displayState == 0 ? buttonpictures::faceWhite
                             : (displayState == 2 ? buttonpictures::faceAmber : buttonpictures::faceRed);
}

// ---- Boxes -----------------------------------------------------------------

struct Box
{
    argb fill;
    bool frame; // 1-pixel black outline inside the bounds
};

inline constexpr argb frameBlack = 0xff000000;
inline constexpr argb activeRed = 0xffc4141a;

/** VorlButtonToolBar's box. */
constexpr Box toolbarBox (int buttonMode, bool highlighted, bool down) noexcept
{
    if (buttonMode == 3)
        return { activeRed, true };
    if (buttonMode != 0)
        return { 0xff000000, false };
    if (down)
        return { activeRed, true };
    if (highlighted)
        return { 0xffffffff, true };
    return { 0x00000000, false };
}

/** boxColour darkened to two thirds per channel (rounded down), alpha kept. */
constexpr argb darkenedTwoThirds (argb colour) noexcept
{
    const argb a = colour >> 24, r = (colour >> 16) & 0xff, g = (colour >> 8) & 0xff, b = colour & 0xff;
    return (a << 24) | (((r * 2) / 3) << 16) | (((g * 2) / 3) << 8) | ((b * 2) / 3);
}

/** VorlButtonToolBar2's box (not in arrow mode). */
constexpr Box routerBox (int buttonMode, argb boxColour, bool noTint, bool highlighted, bool down) noexcept
{
    if (buttonMode == 3)
        return { activeRed, true };
    if (buttonMode != 0)
        return { 0xff000000, false };
    if (down && !noTint)
        return { 0x80ffffff, true };
    if (highlighted && !noTint)
        return { darkenedTwoThirds (boxColour), true };
    return { boxColour, true };
}

/** VorlButtonRackPresent's box; excluded is the button's toggle state. */
constexpr Box rackBox (bool excluded, bool highlighted, bool down) noexcept
{
    if (excluded)
        return { 0xffe1e1e1, down || highlighted };
    if (down)
        return { 0xfff1f1f1, true };
    if (highlighted)
        return { 0xfffefefe, true };
    return { 0xfff9f9f9, false };
}

struct FilledFrame
{
    argb fill;
    argb frame;
};

/** VorlTextButtonLNF's fill and frame colour (the frame is always drawn). */
constexpr FilledFrame textButtonBox (bool toggledOn, bool highlighted, bool down) noexcept
{
    if (down)
        return { 0xffe2daa8, 0xff000000 };
    if (toggledOn)
        return { 0xffffef81, highlighted ? 0xff000000u : 0xff595959u };
    if (highlighted)
        return { 0xfff3f3f3, 0xff000000 };
    return { 0xfff3f3f3, 0xffaaaaaa };
}

/** Outline of the rounded text-button looks: thicker under the mouse. */
constexpr float roundedOutlineThickness (bool highlighted) noexcept { return highlighted ? 4.0f : 2.0f; }

// ---- Geometry (fractions of the button's width W and height H) -------------

namespace toolbar
{
inline constexpr float captionTop = 2.5f; // caption box (0, H / 2.5, W, H / 3)
inline constexpr float captionHeight = 3.0f; // H / 3
inline constexpr float iconSide = 6.0f; // icon square W / 6 on both sides
inline constexpr float iconTop = 5.0f; // at y = H / 5, centred horizontally
} // namespace toolbar

namespace router
{
inline constexpr float captionTop = 1.6f; // caption box (0, H / 1.6, W, H / 3)
inline constexpr float shaft = 2.0f;
inline constexpr float headWidth = 10.0f;
inline constexpr float headLength = 10.0f;
} // namespace router

namespace rack
{
inline constexpr float photoTop = 0.19f; // photo band from 19 % of the height
inline constexpr float photoHeight = 0.63f; // ... to 82 %
inline constexpr float titleScale = 1.2f; // title and "Excluded" at 1.2 x fontHeight
inline constexpr float line3Scale = 0.8f; // third line at 0.8 x fontHeight
inline constexpr float line2Divisor = 1.42f; // single column: second line centred on H / 1.42
inline constexpr float lowerDivisor = 1.17f; // lower lines centred on H / 1.17
inline constexpr float rightColumn = 2.4f; // two columns: third line from W / 2.4 to W
inline constexpr float excludedOpacity = 0.5f;
} // namespace rack
} // namespace orvane::buttontables
