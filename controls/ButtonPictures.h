#pragma once

// Names and pixel sizes of every embedded picture drawn by the button looks
// or shown by the application shell and its dialogs. The art generator
// registers the pictures under exactly these names; code loads them with
// orvane::pictures::image (name) or orvane::pictures::drawable (name).
//
// Pure data: no framework types, so the art generator and the code share it.

namespace orvane::buttonpictures
{
struct Named
{
    const char* name;
    int width;
    int height;
};

// Switch caps, by role. Small look 33 x 33, large look 49 x 49.
enum Cap
{
    capGrey,
    capYellow,
    capRed,
    capGreen,
    capGreyBolt, // grey cap with a red lightning bolt
    capCount
};

inline constexpr Named smallCaps[capCount] = {
    { "faceGrey33", 33, 33 },  { "faceYellow33", 33, 33 },   { "faceRed33", 33, 33 },
    { "faceGreen33", 33, 33 }, { "faceGreyBolt33", 33, 33 },
};
inline constexpr Named largeCaps[capCount] = {
    { "faceGrey49", 49, 49 },  { "faceYellow49", 49, 49 },   { "faceRed49", 49, 49 },
    { "faceGreen49", 49, 49 }, { "faceGreyBolt49", 49, 49 },
};

// Legends in dark lettering on a transparent ground, drawn over a cap, in
// label-id order (label id n uses entry n - 1). The large look has the first
// largeLegendCount of them.
struct Legend
{
    const char* small; // 33 x 33
    const char* large; // 49 x 49, or nullptr
    const char* text; // lettering; '\n' breaks the line
};

inline constexpr int legendCount = 9;
inline constexpr int largeLegendCount = 6;
inline constexpr Legend legends[legendCount] = {
    { "label2TrMix33", "label2TrMix49", "2TR\nMIX" },
    { "labelHpMon33", "labelHpMon49", "HP\nMON" },
    { "labelInsMix33", "labelInsMix49", "INS\nMIX" },
    { "labelIns33", "labelIns49", "INS" },
    { "labelW33", "labelW49", "<W>" },
    { "labelAltSpk33", "labelAltSpk49", "ALT\nSPK" },
    { "labelPre33", nullptr, "PRE" },
    { "labelPost33", nullptr, "POST" },
    { "labelM33", nullptr, "M" },
};
inline constexpr int smallLegendSize = 33;
inline constexpr int largeLegendSize = 49;

// LEDs, by role. Small look 14 x 14, large look 20 x 20.
enum Led
{
    ledOff,
    ledRed,
    ledBlue,
    ledGreen,
    ledYellow,
    ledCount
};

inline constexpr Named smallLeds[ledCount] = {
    { "ledOff14", 14, 14 },   { "ledRed14", 14, 14 },    { "ledBlue14", 14, 14 },
    { "ledGreen14", 14, 14 }, { "ledYellow14", 14, 14 },
};
inline constexpr Named largeLeds[ledCount] = {
    { "ledOff20", 20, 20 },   { "ledRed20", 20, 20 },    { "ledBlue20", 20, 20 },
    { "ledGreen20", 20, 20 }, { "ledYellow20", 20, 20 },
};

// Mavn cut/solo lamp faces, by role. Small look 48 x 48, large look 72 x 72.
enum Face
{
    faceWhite, // unlit
    faceAmber,
    faceRed,
    faceCount
};

inline constexpr Named smallFaces[faceCount] = {
    { "mavnWhite48", 48, 48 },
    { "mavnAmber48", 48, 48 },
    { "mavnRed48", 48, 48 },
};
inline constexpr Named largeFaces[faceCount] = {
    { "mavnWhite72", 72, 72 },
    { "mavnAmber72", 72, 72 },
    { "mavnRed72", 72, 72 },
};

// The shell's pictures.
inline constexpr Named rackFront { "rackFront", 512, 248 }; // a rack button before the scan fills it

/** Unit pictures (rack buttons, firmware question), indexed by unit type
    code: 1 Zund, 2 Drov, 3 Mavn, 4 Tosk, 5 Pilo. Entry 0 is unused. */
inline constexpr Named unitPictures[6] = {
    { nullptr, 0, 0 },        { "unitZund", 500, 211 }, { "unitDrov", 500, 211 },
    { "unitMavn", 500, 211 }, { "unitTosk", 500, 211 }, { "unitPilo", 500, 211 },
};

/** The unit picture of a type code, or nullptr outside 1 to 5. */
constexpr const char* unitPicture (int typeCode) noexcept
{
    return typeCode >= 1 && typeCode <= 5 ? unitPictures[typeCode].name : nullptr;
}

inline constexpr Named dialogPicture { "dialogPicture", 256, 256 }; // firmware question, no unit type

inline constexpr Named toolbarExit { "toolbarExit", 512, 512 };
inline constexpr Named toolbarOpen { "toolbarOpen", 512, 512 };
inline constexpr Named toolbarSave { "toolbarSave", 512, 512 };
inline constexpr Named toolbarUsb { "toolbarUsb", 512, 512 };
inline constexpr Named toolbarZoomIn { "toolbarZoomIn", 512, 512 };
inline constexpr Named toolbarZoomOut { "toolbarZoomOut", 512, 512 };

// Drawn elsewhere, listed here so the shell finds every name in one place.
inline constexpr Named logoPicture { "logoPicture", 200, 48 };
inline constexpr Named logoMark { "logoMark", 200, 200 };
} // namespace orvane::buttonpictures
