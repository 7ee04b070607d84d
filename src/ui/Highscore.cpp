// The table of the ten best results and its file hiscore.dat: ten records of
// an 8-byte Windows-1252 name padded with spaces and a little-endian 32-bit
// score, 120 bytes, no header. Writing keeps the bytes after the table (the
// platform's file write says how it keeps the file whole); reading a short
// file takes missing name bytes as spaces and missing score bytes as 0. Other
// copies of the game may share the file: ranking and storing a name read,
// change and write it under the file's lock. A table that cannot be read or
// written is kept in memory, and the player is told once.
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "app/Spielfenster.h"
#include "game/Runde.h"
#include "ui/Highscore.h"
#include "ui/Menue.h"
#include "platform/Datei.h"
#include "platform/Ordner.h"
#include "platform/Rangliste.h"
#include "platform/System.h"
#include "platform/Protokoll.h"
#include "platform/Sprache.h"

std::array<std::string, 11> HighscoreNamen = [] {
  std::array<std::string, 11> n;
  n.fill(std::string(8, ' '));
  return n;
}();
std::array<int32_t, 11> HighscorePunkte{};
int32_t HighscoreRang = 0;

namespace {

constexpr size_t Satz = 12;
constexpr size_t Dateigroesse = 10 * Satz;
const std::string Leer(8, ' ');

std::string Gepolstert(const std::string& name) {
  std::string s = name.substr(0, 8);
  s.resize(8, ' ');
  return s;
}

void Leeren() {
  for (int32_t r = 1; r <= 10; ++r) {
    HighscoreNamen[r] = Leer;
    HighscorePunkte[r] = 0;
  }
}

void Uebernehmen(const std::vector<uint8_t>& gelesen) {
  std::array<uint8_t, Dateigroesse> daten{};
  for (size_t r = 0; r < 10; ++r)
    for (size_t i = 0; i < 8; ++i) daten[r * Satz + i] = ' ';
  std::copy(gelesen.begin(), gelesen.begin() + long(std::min(gelesen.size(), Dateigroesse)), daten.begin());
  for (int32_t r = 1; r <= 10; ++r) {
    const uint8_t* satz = &daten[size_t(r - 1) * Satz];
    HighscoreNamen[r].assign(reinterpret_cast<const char*>(satz), 8);
    HighscorePunkte[r] = static_cast<int32_t>(uint32_t(satz[8]) | uint32_t(satz[9]) << 8 |
                                              uint32_t(satz[10]) << 16 | uint32_t(satz[11]) << 24);
  }
}

// Messages about the table wait until its lock is given back: a box the
// player has to close would otherwise hold up every other copy of the game.
std::vector<std::string> Aufgeschoben;
int Gesperrt = 0;

void Zeigen(const std::string& text) {
  if (Gesperrt > 0)
    Aufgeschoben.push_back(text);
  else
    win::MessageBox(text);
}

// The table's lock for a read-modify-write; the messages of that time are
// shown once it is given back.
class Sperre {
 public:
  explicit Sperre(const std::string& pfad) : sperre_(std::in_place, pfad) { ++Gesperrt; }
  ~Sperre() {
    sperre_.reset();
    if (--Gesperrt > 0) return;
    std::vector<std::string> texte;
    texte.swap(Aufgeschoben);
    for (const std::string& t : texte) win::MessageBox(t);
  }
  Sperre(const Sperre&) = delete;
  Sperre& operator=(const Sperre&) = delete;

 private:
  std::optional<win::DateiSperre> sperre_;
};

// Ranks a score into the table: below every equal score; the old rank 10
// drops out. Returns the rank, 11 when the score does not make the table.
int32_t Einreihen(int32_t score) {
  int32_t i = 10;
  while (i > 0 && HighscorePunkte[i] < score) --i;
  const int32_t rang = i + 1;
  if (rang <= 10) {
    for (int32_t k = 10; k >= rang + 1; --k) {
      HighscoreNamen[k] = HighscoreNamen[k - 1];
      HighscorePunkte[k] = HighscorePunkte[k - 1];
    }
    HighscorePunkte[rang] = score;
    HighscoreNamen[rang] = Leer;
  }
  return rang;
}

}  // namespace

std::string Spielfenster::HighscorePfad() const {
  return (highscore.HighscoreOrdner.empty() ? win::DatenOrdner() : highscore.HighscoreOrdner) + "/hiscore.dat";
}

bool Spielfenster::HighscoreAktuell() {
  const win::Gelesen g = win::DateiLesen(HighscorePfad(), Dateigroesse);
  if (highscore.HighscoreVoraus) {
    if (g.art == highscore.HighscoreStand.art && g.daten == highscore.HighscoreStand.daten) return false;
    highscore.HighscoreVoraus = false;  // the file changed by itself: it is the table again
  }
  switch (g.art) {
    case win::Lesen::Gelesen:
      Uebernehmen(g.daten);
      return false;
    case win::Lesen::Fehlt:
      Leeren();
      return true;
    case win::Lesen::Fehler:
      win::Protokoll("Highscore-Liste nicht lesbar: " + g.grund);
      HighscoreMelden(win::Text("Die Highscore-Liste kann nicht gelesen werden; sie gilt nur, solange das Spiel läuft.",
                                "The highscore table cannot be read; it holds only while the game runs."));
      highscore.HighscoreVoraus = true;
      highscore.HighscoreStand = g;
      return false;
  }
  return false;
}

void Spielfenster::HighscoreMelden(const std::string& text) {
  if (!highscore.HighscoreGemeldet) Zeigen(text);
  highscore.HighscoreGemeldet = true;
}

void Spielfenster::HighscoreLaden() {
  if (!HighscoreAktuell()) return;
  // No file: an empty table is written, unless another copy of the game
  // made the file in the meantime.
  Sperre sperre(HighscorePfad());
  if (HighscoreAktuell()) HighscoreSichern(false);
}

void Spielfenster::HighscoreSpeichern() {
  std::array<uint8_t, Dateigroesse> daten{};
  for (int32_t r = 1; r <= 10; ++r) {
    uint8_t* satz = &daten[size_t(r - 1) * Satz];
    const std::string name = Gepolstert(HighscoreNamen[r]);
    for (size_t i = 0; i < 8; ++i) satz[i] = static_cast<uint8_t>(name[i]);
    const uint32_t p = static_cast<uint32_t>(HighscorePunkte[r]);
    for (size_t i = 0; i < 4; ++i) satz[8 + i] = static_cast<uint8_t>(p >> (8 * i));
  }
  const std::string pfad = HighscorePfad();
  std::string grund;
  if (win::DateiSchreiben(pfad, daten, grund)) {
    highscore.HighscoreVoraus = false;
    highscore.HighscoreGemeldet = false;
    return;
  }
  // The table in memory is now ahead of the file, and stays the table for
  // as long as the file reads as it does now.
  highscore.HighscoreVoraus = true;
  highscore.HighscoreStand = win::DateiLesen(pfad, Dateigroesse);
  throw Fehlschlag(Fehlercode::Intern, "Highscore-Liste nicht geschrieben: " + grund);
}

bool Spielfenster::HighscoreSichern(bool gefragt) {
  const bool schonGemeldet = highscore.HighscoreGemeldet;
  try {
    HighscoreSpeichern();
  } catch (const Fehlschlag& f) {
    win::Protokoll(f.what());
    if (gefragt) {
      Zeigen(win::Text("Die Highscore-Liste konnte nicht gespeichert werden.", "The highscore table could not be saved."));
      highscore.HighscoreGemeldet = true;
    } else {
      HighscoreMelden(win::Text("Die Highscore-Liste kann nicht gespeichert werden; sie gilt nur, solange das Spiel läuft.",
                                "The highscore table cannot be saved; it holds only while the game runs."));
    }
    return false;
  }
  if (gefragt && schonGemeldet) Zeigen(win::Text("Die Highscore-Liste wurde gespeichert.", "The highscore table has been saved."));
  return true;
}

void Spielfenster::HighscoreEinfuegen(int32_t score) {
  Sperre sperre(HighscorePfad());
  HighscoreAktuell();
  HighscoreRang = Einreihen(score);
  HighscoreSichern(false);
}

int32_t Spielfenster::HighscoreEigeneZeile() const {
  // While the table in memory is ahead of the file the row is where the
  // round put it; otherwise it is the row with the round's score and a blank
  // name, wherever other copies of the game have moved it since.
  const auto eigen = [&](int32_t r) { return HighscorePunkte[r] == runde.Punkte && HighscoreNamen[r] == Leer; };
  if (HighscoreRang < 1 || HighscoreRang > 10) return 0;
  if (highscore.HighscoreVoraus || eigen(HighscoreRang)) return HighscoreRang;
  for (int32_t r = 1; r <= 10; ++r)
    if (eigen(r)) return r;
  return 0;
}

void Spielfenster::HighscoreNameEintragen(const std::string& name) {
  Sperre sperre(HighscorePfad());
  HighscoreAktuell();
  // The round's row ranked in again when it is gone (the file deleted, or
  // the row pushed out meanwhile).
  int32_t r = HighscoreEigeneZeile();
  if (r == 0) r = Einreihen(runde.Punkte);
  HighscoreRang = r;
  if (r > 10) {  // ten better results came in meanwhile
    menue.EintragOffen = false;
    win::NameEingetragen();
    return;
  }
  HighscoreNamen[r] = Gepolstert(name);
  if (HighscoreSichern(true)) menue.EintragOffen = false;
  if (!menue.EintragOffen) win::NameEingetragen();  // the world table, when taking part
}
