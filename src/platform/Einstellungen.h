// The settings the game remembers between runs: full screen or a window, the
// window's size and place, the sound volume. A text file of `key = value`
// lines in the user's configuration folder; see the man page for the keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Ereignisse.h"
#include "platform/Fenster.h"
#include "platform/Sprache.h"

namespace win {

// A binding of a round's action (taste_links = Left, A): the line as it
// stands, read by the platform layer, which knows the keys' names.
struct Tastenzeile {
  std::string schluessel, wert;
  int32_t zeile = 0;  // its number in the file, for the line on stderr
};
// The settings' keys of the round's actions and the game's key of each.
inline constexpr std::pair<const char*, int32_t> kTastenSchluessel[] = {
    {"taste_links", Taste::Links}, {"taste_rechts", Taste::Rechts}, {"taste_hoch", Taste::Hoch},
    {"taste_runter", Taste::Runter}, {"taste_nehmen", Taste::Y},    {"taste_pause", Taste::P}};

struct Einstellungen {
  Fensterform fenster;       // vollbild, fenster_x/_y, fenster_breite/_hoehe
  int32_t lautstaerke = 100;  // percent, 0..100
  int32_t musik = 100, effekte = 100;  // the same scale, under lautstaerke
  bool stumm = false;        // muted with F10 (the volume is kept)
  std::string rangliste;     // the world table's address; empty: no rounds are sent
  std::optional<Sprache> sprache;  // sprache = de|en; unset: the locale decides
  std::vector<Tastenzeile> tasten;  // the bindings, in the file's order
};

// $XDG_CONFIG_HOME/quorvane/einstellungen, or ~/.config/quorvane/einstellungen
// when that is not set (or not an absolute path); empty when neither exists.
std::string EinstellungsDatei();

// Reads the file. A missing file gives the defaults quietly, an unreadable
// one (or one too large for settings) the defaults with one line on stderr.
// Line by line: a bad line (not `key = value`, a value that is not one the
// key takes) is skipped with one line on stderr naming its number; a number
// out of its key's range is clamped to it, with a line; an unknown key is
// reported with a line (and stays in the file, which is written by setting
// the game's keys into it). Every other line applies. A byte-order mark is
// skipped; a fresh file that a copy killed while writing left beside it is
// removed first.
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
