// The table of the ten best results and its file hiscore.dat: ten records of
// an 8-byte Windows-1252 name padded with spaces and a little-endian 32-bit
// score, 120 bytes, no header. Writing keeps the bytes after the table and
// replaces the file whole; reading a short file takes missing name bytes as
// spaces and missing score bytes as 0.
#include <array>
#include <filesystem>
#include <fstream>

#include "app/Spielfenster.h"
#include "platform/Ordner.h"

std::array<std::string, 11> HighscoreNamen;
std::array<int32_t, 11> HighscorePunkte{};
int32_t HighscoreRang = 0;

namespace {

constexpr size_t Satz = 12;
constexpr size_t Dateigroesse = 10 * Satz;

std::string Gepolstert(const std::string& name) {
  std::string s = name.substr(0, 8);
  s.resize(8, ' ');
  return s;
}

}  // namespace

std::string Spielfenster::HighscorePfad() const {
  return (HighscoreOrdner.empty() ? win::DatenOrdner() : HighscoreOrdner) + "/hiscore.dat";
}

void Spielfenster::HighscoreLaden() {
  const std::string pfad = HighscorePfad();
  std::error_code fehler;
  if (!std::filesystem::exists(pfad, fehler)) {
    for (int32_t r = 1; r <= 10; ++r) {
      HighscoreNamen[r] = std::string(8, ' ');
      HighscorePunkte[r] = 0;
    }
    HighscoreSpeichern();
    return;
  }
  std::ifstream f(pfad, std::ios::binary);
  if (!f) throw Fehlschlag(Fehlercode::Intern, "cannot read " + pfad);
  std::array<uint8_t, Dateigroesse> daten{};
  for (size_t r = 0; r < 10; ++r)
    for (size_t i = 0; i < 8; ++i) daten[r * Satz + i] = ' ';
  f.read(reinterpret_cast<char*>(daten.data()), Dateigroesse);
  if (f.bad()) throw Fehlschlag(Fehlercode::Intern, "cannot read " + pfad);
  for (int32_t r = 1; r <= 10; ++r) {
    const uint8_t* satz = &daten[size_t(r - 1) * Satz];
    HighscoreNamen[r].assign(reinterpret_cast<const char*>(satz), 8);
    HighscorePunkte[r] = static_cast<int32_t>(uint32_t(satz[8]) | uint32_t(satz[9]) << 8 |
                                              uint32_t(satz[10]) << 16 | uint32_t(satz[11]) << 24);
  }
}

void Spielfenster::HighscoreSpeichern() {
  std::array<char, Dateigroesse> daten{};
  for (int32_t r = 1; r <= 10; ++r) {
    char* satz = &daten[size_t(r - 1) * Satz];
    const std::string name = Gepolstert(HighscoreNamen[r]);
    for (size_t i = 0; i < 8; ++i) satz[i] = name[i];
    const uint32_t p = static_cast<uint32_t>(HighscorePunkte[r]);
    for (size_t i = 0; i < 4; ++i) satz[8 + i] = static_cast<char>(p >> (8 * i));
  }
  const std::string pfad = HighscorePfad();
  namespace fs = std::filesystem;
  std::error_code fehler;
  // An existing table must be writable where it is; bytes after it are kept.
  std::string rest;
  const bool vorhanden = fs::exists(pfad, fehler);
  if (vorhanden) {
    std::fstream alt(pfad, std::ios::in | std::ios::out | std::ios::binary);
    if (!alt.is_open()) throw Fehlschlag(Fehlercode::Intern, "cannot write " + pfad);
    alt.seekg(std::streamoff(Dateigroesse));
    rest.assign(std::istreambuf_iterator<char>(alt), std::istreambuf_iterator<char>());
  }
  // The new file is written beside the old one and then put in its place, so
  // a full disk or a crash leaves the old table whole, never half of the new.
  const std::string neu = pfad + ".neu";
  {
    std::ofstream f(neu, std::ios::out | std::ios::binary | std::ios::trunc);
    f.write(daten.data(), Dateigroesse);
    f.write(rest.data(), std::streamsize(rest.size()));
    f.close();
    if (f.fail()) {
      fs::remove(neu, fehler);
      throw Fehlschlag(Fehlercode::Intern, "cannot write " + pfad);
    }
  }
  if (vorhanden) fs::permissions(neu, fs::status(pfad, fehler).permissions(), fehler);
  fs::rename(neu, pfad, fehler);
  if (fehler) {
    fs::remove(neu, fehler);
    throw Fehlschlag(Fehlercode::Intern, "cannot write " + pfad);
  }
}

void Spielfenster::HighscoreEinfuegen(int32_t score) {
  HighscoreLaden();
  int32_t i = 10;
  while (i > 0 && HighscorePunkte[i] < score) --i;
  const int32_t rang = i + 1;
  HighscoreRang = rang;
  if (rang <= 10) {
    for (int32_t k = 10; k >= rang + 1; --k) {
      HighscoreNamen[k] = HighscoreNamen[k - 1];
      HighscorePunkte[k] = HighscorePunkte[k - 1];
    }
    HighscorePunkte[rang] = score;
    HighscoreNamen[rang] = std::string(8, ' ');
  }
  HighscoreSpeichern();
}
