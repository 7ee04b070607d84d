// Where the highscore table is kept and whether the file keeps up with it
// (the table itself is module-level, in Spielfenster.h).
#pragma once

#include <string>

#include "platform/Datei.h"

struct Highscoredatei {
  std::string HighscoreOrdner;  // where hiscore.dat lives; empty: win::DatenOrdner()
  // A failed save leaves the table in memory ahead of the file: it stays the
  // table while the file reads as it did then (HighscoreStand).
  bool HighscoreVoraus = false;
  win::Gelesen HighscoreStand;
  bool HighscoreGemeldet = false;  // the player knows the table is not being kept
};
