// The verification worker: replays one submitted recording with the game's
// own engine, headless and silent, and prints what it reached as one JSON
// object on stdout. The server runs one of these per submission, in a
// process of its own with CPU-time, memory and file-size limits and a fresh
// temporary folder as its working folder, HOME and TMPDIR, so a hostile
// recording can at worst end its own worker.
//
//   quorvane-rangliste-pruefer AUFNAHME [NAME]     AUFNAHME "-": read from stdin
//
// NAME (UTF-8) stands for the rounds whose session typed no name. Output:
//   {"sitzung":"<sha256>","runden":[{"runde":1,"name":"ANNA","punkte":1234,"level":3},...]}
//   {"fehler":"<reason>"}          the recording does not replay, or NAME is not a name
// Exit status 0 in both cases; anything else means the worker itself failed.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "Pruefsumme.h"
#include "Wiedergabe.h"
#include "app/Spielfenster.h"
#include "platform/DirectSound.h"
#include "platform/System.h"
#include "platform/Zeichensatz.h"

namespace {

using nlohmann::json;

// The longest session of game clock a recording may stand for; its steps
// run out long before for any file of the allowed size played as recorded.
constexpr uint32_t kLaengsteSitzung = 24u * 60u * 60u * 1000u;

// Names the game's font can show: up to eight of its characters. The game's
// own filter decides, so a name typed here is one the game could type.
bool IstName(const std::string& bytes) {
  const auto fenster = std::make_unique<Spielfenster>();
  if (bytes.size() > 8) return false;
  for (unsigned char c : bytes)
    if (!fenster->Erlaubt(c)) return false;
  return true;
}

// The font's characters are ASCII and Latin-1 letters (Ä Ö Ü ä ö ü): in
// UTF-8 a byte from 0xA0 up is the code point itself.
std::string Utf8(const std::string& cp1252) {
  std::string aus;
  for (unsigned char c : cp1252) {
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
      aus += '?';
    } else if (c < 0x80) {
      aus += char(c);
    } else {
      aus += char(0xC0 | (c >> 6));
      aus += char(0x80 | (c & 0x3F));
    }
  }
  return aus;
}

// The session: what the recording starts with, the seed, the table and
// its input and clock up to the end of its first round. A longer recording
// of the same session starts the same (a recording is written as it goes);
// the seed alone (milliseconds since the program's start) and a first
// input would often be the same for different players.
std::string Sitzung(const win::Skript& s, uint32_t ersteRunde) {
  win::Skript kopf;
  kopf.saat = s.saat;
  kopf.hiscore = s.hiscore;
  uint64_t zeit = 0;
  for (size_t i = 0; i < s.uhr.size() && zeit < ersteRunde; ++i) {
    kopf.uhr.push_back(s.uhr[i]);
    zeit += s.uhr[i];
  }
  for (const auto& e : s.eingaben)
    if (e.t <= ersteRunde) kopf.eingaben.push_back(e);
  return rl::Sha256Hex(win::SkriptSchreiben(kopf));
}

json Pruefen(const std::string& text, const std::string& ersatzName) {
  const std::string ersatz = win::Cp1252(ersatzName);
  if (Utf8(ersatz) != ersatzName || !IstName(ersatz))
    return {{"fehler", "Der Name hat mehr als acht Zeichen oder Zeichen, die die Schrift nicht hat."}};
  win::Skript skript;
  try {
    skript = win::SkriptLesen(text);
  } catch (const std::exception& e) {
    return {{"fehler", std::string("Die Aufnahme ist beschädigt: ") + e.what()}};
  }
  if (skript.uhr.empty()) return {{"fehler", "Das ist keine Aufnahme einer Sitzung (sie hat keine Uhr)."}};
  wg::Optionen o;
  o.grenze = kLaengsteSitzung;
  o.hashTeile = 0;    // the state hashes are for comparing builds, not needed here
  o.ohneBild = true;  // nor the pictures: the same game at a quarter of the cost
  const wg::Ergebnis e = wg::Spielen(skript, o);
  if (e.status == -2) return {{"fehler", "Die Aufnahme spielt nicht ab: " + e.fehler}};
  if (e.status == -4) return {{"fehler", "Die Aufnahme läuft länger, als eine Sitzung dauern kann."}};
  if (e.beendeteRunden.empty()) return {{"fehler", "Die Aufnahme enthält keine beendete Runde."}};
  json runden = json::array();
  int nummer = 0;
  for (const auto& r : e.beendeteRunden)
    runden.push_back({{"runde", ++nummer},
                      {"name", Utf8(r.name.empty() ? ersatz : r.name)},
                      {"punkte", r.punkte},
                      {"level", r.level}});
  return {{"sitzung", Sitzung(skript, e.beendeteRunden.front().ende)}, {"runden", runden}};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s AUFNAHME [NAME]\n", argv[0]);
    return 2;
  }
  // Headless and silent: no window system, no sound device, no WAV file.
  win::OhneBildschirm();
  ds::OhneGeraet(true);
  try {
    std::ifstream datei;
    if (std::string(argv[1]) != "-") {
      datei.open(argv[1], std::ios::binary);
      if (!datei) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 3;
      }
    }
    std::istream& ein = datei.is_open() ? datei : std::cin;
    const std::string text{std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
    std::cout << Pruefen(text, argc == 3 ? argv[2] : "").dump() << '\n';
    return std::cout.flush() ? 0 : 3;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "verification failed: %s\n", e.what());
    return 3;
  }
}
