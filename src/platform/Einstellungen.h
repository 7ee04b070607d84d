// The settings the game remembers between runs: full screen or a window, the
// window's size and place, the sound volume. A text file of `key = value`
// lines in the user's configuration folder; see the man page for the keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Fenster.h"

namespace win {

struct Einstellungen {
  Fensterform fenster;       // vollbild, fenster_x/_y, fenster_breite/_hoehe
  int32_t lautstaerke = 100;  // percent, 0..100
  bool stumm = false;        // muted with F10 (the volume is kept)
  std::string rangliste;     // the world table's address; empty: no rounds are sent
};

// $XDG_CONFIG_HOME/quorvane/einstellungen, or ~/.config/quorvane/einstellungen
// when that is not set (or not an absolute path); empty when neither exists.
std::string EinstellungsDatei();

// Reads the file. A missing file gives the defaults quietly; an unreadable or
// damaged one (a line that is not `key = value`, a value out of its range)
// gives the defaults with one line on stderr. Unknown keys are skipped, as is
// a byte-order mark. A fresh file that a copy killed while writing left
// beside it is removed first.
Einstellungen LiesEinstellungen(const std::string& pfad);

// Writes the settings into the file the way the table is written: a link's
// target, its owner and mode kept, a read-only file left alone, never half a
// file (a fresh one beside it, under the lock of the folder, flushed and
// renamed over it), the folder made first. Only the keys whose value differs
// from `gelesen` (what this copy read at its start; every key without it)
// are set into the file as it is now: every other line stays, so unknown
// keys and comments are kept and two copies that end one after the other
// keep what each changed. A file that already says it all is not touched.
// A failure leaves the old file whole, says so on stderr and returns false.
bool SchreibeEinstellungen(const std::string& pfad, const Einstellungen& e,
                           const std::optional<Einstellungen>& gelesen = std::nullopt);

}  // namespace win
