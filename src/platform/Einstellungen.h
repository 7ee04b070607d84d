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
  bool stumm = false;        // muted with F10 (the volume is kept)
  std::string rangliste;     // the world table's address; empty: no rounds are sent
  std::optional<Sprache> sprache;  // sprache = de|en; unset: the locale decides
  // The lines the game does not know (other versions' keys, typos, the
  // player's comments), written back after its own.
  std::vector<std::string> unbekannt;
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
// kept (unbekannt), with a line. Every other line applies.
Einstellungen LiesEinstellungen(const std::string& pfad);

// Writes the whole file beside itself (a fresh pfad + ".neu.XXXXXX"),
// flushes it and renames it over the old one, creating the folder first; a
// failure leaves the old file whole, says so on stderr and returns false.
bool SchreibeEinstellungen(const std::string& pfad, const Einstellungen& e);

}  // namespace win
