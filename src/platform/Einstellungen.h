// The settings the game remembers between runs: full screen or a window, the
// window's size and place, the sound volume. A text file of `key = value`
// lines in the user's configuration folder; see the man page for the keys.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Fenster.h"

namespace win {

struct Einstellungen {
  Fensterform fenster;       // vollbild, fenster_x/_y, fenster_breite/_hoehe
  int32_t lautstaerke = 100;  // percent, 0..100
  int32_t musik = 100, effekte = 100;  // the same scale, under lautstaerke
  bool stumm = false;        // muted with F10 (the volume is kept)
  std::string rangliste;     // the world table's address; empty: no rounds are sent
};

// $XDG_CONFIG_HOME/quorvane/einstellungen, or ~/.config/quorvane/einstellungen
// when that is not set (or not an absolute path); empty when neither exists.
std::string EinstellungsDatei();

// Reads the file. A missing file gives the defaults quietly; an unreadable or
// damaged one (a line that is not `key = value`, a value out of its range)
// gives the defaults with one line on stderr. Unknown keys are skipped.
Einstellungen LiesEinstellungen(const std::string& pfad);

// Writes the whole file beside itself (a fresh pfad + ".neu.XXXXXX"),
// flushes it and renames it over the old one, creating the folder first; a
// failure leaves the old file whole, says so on stderr and returns false.
bool SchreibeEinstellungen(const std::string& pfad, const Einstellungen& e);

}  // namespace win
