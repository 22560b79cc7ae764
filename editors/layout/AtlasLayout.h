#pragma once

// The sprite atlas of the accelerated display: one 2048 x 2048 picture
// holding every sprite the overlay draws, and where each sprite sits. The
// overlay takes its texture coordinates from these numbers and the art
// generator paints each sprite into exactly this cell, so they cannot drift
// apart.
//
// Texture coordinates: u from the picture's left edge (0) to its right (1),
// v from its bottom edge (0) to its top (1), because the texture is loaded
// bottom row first. Pixel (x, y) from the top-left is (x / 2048, 1 - y / 2048).

namespace atlas
{
constexpr int side = 2048;
constexpr int cellPixels = 256;
constexpr float cell = 0.125f; // one knob cell in texture units
inline constexpr const char* pictureName = "overlayAtlas";

/** A pixel rectangle of the atlas, from its top-left corner. */
struct PixelRect
{
    float x, y, w, h;
};

/** The pixel rectangle of a texture rectangle (u0..u1, v0..v1). */
constexpr PixelRect pixelsOf (float u0, float u1, float v0, float v1)
{
    return { u0 * side, (1.0f - v1) * side, (u1 - u0) * side, (v1 - v0) * side };
}

/** What a big-knob layer turns with. */
enum class Turn
{
    fixed,
    live,
    stored
};

/** What is painted in a knob cell. */
enum class Art
{
    pointerKnobBody, // shaded grey knob body
    pointerKnobSkirt, // narrow grey skirt
    pointerKnobCap, // dark grey pointer knob
    pointerKnobShade, // dark crescent shading
    pointerLine, // white tip, black tail
    targetTickPointer, // pink target tick (style 1)
    shadowDisc, // soft shadow disc
    flutedBlue,
    flutedRed,
    flutedGrey,
    crescentShade, // crescent shading of the fluted knobs
    targetTickRound // pink target tick (styles 2 to 4)
};

struct KnobLayer
{
    float u, v; // the cell's bottom-left texture corner
    Turn turn;
    Art art;
};

/** Style 1 (grey pointer knob): six layers, bottom first. Layer 1 alone is
    moved: its texture starts skirtUShift further right and its centre is
    displaced (see skirtOffset). */
inline constexpr KnobLayer pointerKnobLayers[6] = {
    { 0.0f, 0.75f, Turn::fixed, Art::pointerKnobBody }, { 0.135f, 0.75f, Turn::live, Art::pointerKnobSkirt },
    { 0.25f, 0.75f, Turn::live, Art::pointerKnobCap },  { 0.5f, 0.75f, Turn::fixed, Art::pointerKnobShade },
    { 0.375f, 0.75f, Turn::live, Art::pointerLine },    { 0.625f, 0.75f, Turn::stored, Art::targetTickPointer },
};

/** The skirt layer's cell in the picture starts at 0.135 (276.48 px); its
    painted sprite sits one cell wide from there. */
constexpr float skirtCellU = 0.135f;

/** Styles 2, 3, 4 (blue, red, grey round pot): four layers, bottom first;
    layer 1 is the style's knob body. */
inline constexpr KnobLayer roundPotShadow { 0.625f, 0.625f, Turn::fixed, Art::shadowDisc };
inline constexpr KnobLayer roundPotBodies[3] = {
    { 0.0f, 0.625f, Turn::live, Art::flutedBlue },
    { 0.125f, 0.625f, Turn::live, Art::flutedRed },
    { 0.25f, 0.625f, Turn::live, Art::flutedGrey },
};
inline constexpr KnobLayer roundPotShade { 0.375f, 0.625f, Turn::fixed, Art::crescentShade };
inline constexpr KnobLayer roundPotTarget { 0.5f, 0.625f, Turn::stored, Art::targetTickRound };

// Fader bank sprites (texture rectangles).
struct UvRect
{
    float u0, u1, v0, v1; // v0 bottom, v1 top
};

inline constexpr UvRect faderPanel { 0.0f, 1.0f, 0.0f, 0.36669921875f };
inline constexpr UvRect channelCap { 0.375f, 0.5f, 0.375f, 0.5f };
inline constexpr UvRect mainCap { 0.5f, 0.625f, 0.375f, 0.5f };
inline constexpr UvRect targetMarker { 0.63330078125f, 0.70361328125f, 0.451171875f, 0.45654296875f };
inline constexpr UvRect indicatorFaces[3] = {
    { 0.0f, 0.1f, 0.4f, 0.5f },
    { 0.125f, 0.225f, 0.4f, 0.5f },
    { 0.25f, 0.35f, 0.4f, 0.5f },
};

// Heights in the overlay's coordinates (2 from bottom to top): a fader cap,
// and where a target marker sits below the top of the level it marks.
constexpr float capHeight = 0.39f;
constexpr float markerBelowTop = 0.132f, markerHeight = 0.023f;

/** Where the line across a cap lies, as a share of the cap's height from its
    top: level with the middle of a marker of the same level, so that a fader
    at its stored level shows its marker on the line. The art draws the
    caps' line here. */
constexpr float capLineFromTop = (markerBelowTop + markerHeight * 0.5f) / capHeight;

/** Marker colour of the target ticks, shared with the tests' pixel probes. */
constexpr unsigned int targetPink = 0xffff4fa8;
} // namespace atlas
