#pragma once

// The editors' own toolbar icons (512 x 512); the exit and size icons are
// the home screen's (controls/ButtonPictures.h).

namespace editoricons
{
constexpr int side = 512;
inline constexpr const char* start = "toolbarStart";
inline constexpr const char* stop = "toolbarStop";
inline constexpr const char* home = "toolbarHome";
} // namespace editoricons
