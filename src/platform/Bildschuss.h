// F12: the 640 x 480 picture as it is (without the layer's display) saved
// as a PNG in the user's pictures folder, named by date and time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace win {

// The pictures folder: XDG_PICTURES_DIR of user-dirs.dirs (in
// $XDG_CONFIG_HOME, else ~/.config), else ~/Pictures; empty without HOME.
std::string BilderOrdner();

// A 640 x 480 RGB565 picture (pitch in pixels) as the bytes of an 8-bit RGB PNG.
std::vector<uint8_t> PngAusBild(const uint16_t* pixel, int32_t abstand);

// Saves it as quorvane-YYYY-MM-DD-HHMMSS.png (-2, -3, ... when taken); the
// file's path, or empty with a line on stderr.
std::string BildSichern(const uint16_t* pixel, int32_t abstand);

}  // namespace win
