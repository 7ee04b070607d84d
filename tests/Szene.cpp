// The scene fixture of the drawing suites; see Szene.h.
#include "Szene.h"
#include "app/Ablauf.h"
#include "display/Katalog.h"
#include "game/Bombe.h"
#include "game/Gefahren.h"
#include "game/Runde.h"
#include "game/Spieler.h"
#include "game/Station.h"

#include <algorithm>
#include <map>
#include <string>

namespace szene {

void PrintTo(const Kopie& k, std::ostream* os) {
  *os << "(" << k.x << "," << k.y << " " << k.w << "x" << k.h << " from " << k.qx << "," << k.qy << ")";
}

// Registers every sheet of the catalogue at its size with a plain non-black
// picture, creates the game with its display and catalogue, fills the glyph
// and gauge tables and puts a quiet round on it: in the truck, camera at
// 12480, nothing exploding, all lamps lit.
std::unique_ptr<Spielfenster> Bereit(tu::Umgebung& u) {
  struct Blatt {
    const char* name;
    int32_t w, h;
  };
  static const Blatt blaetter[] = {
      {"temptxt.bmp", 640, 20},    {"Astronaut.bmp", 108, 300}, {"boden.bmp", 150, 20},
      {"feuer.bmp", 90, 60},       {"auto.bmp", 300, 58},       {"rad1.bmp", 44, 528},
      {"rad2.bmp", 38, 456},       {"kanone.bmp", 128, 528},    {"feind1.bmp", 300, 550},
      {"explosion.bmp", 100, 800}, {"bombe.bmp", 100, 50},      {"startion.bmp", 130, 249},
      {"anzeige.bmp", 507, 103},   {"berge.bmp", 640, 480},     {"Menue.bmp", 640, 1480},
      {"MenueLaeufer.bmp", 640, 480}, {"galaxy.bmp", 250, 1750}, {"pointer.bmp", 246, 25},
      {"SchriftSatz.bmp", 323, 96},
  };
  static std::map<std::string, std::vector<uint8_t>> bytes;
  for (const Blatt& b : blaetter) {
    auto& v = bytes[b.name];
    if (v.empty()) {
      const bool schwarz = std::string(b.name) == "temptxt.bmp";
      v = tu::Bmp24(b.w, b.h, [&](int32_t, int32_t) { return schwarz ? tu::RGB{} : tu::RGB{40, 180, 90}; });
    }
    dd::RegistriereRessource(b.name, v);
  }
  auto p = u.Spiel(true);
  Spielfenster& s = *p;
  s.SchriftTabellen();
  static constexpr int32_t ringX[27] = {0,  31, 37, 41, 46, 48, 50, 50, 48, 45, 41, 37, 32, 25,
                                        18, 14, 9,  7,  5,  5,  6,  9,  14, 18, 23, 23, 38};
  static constexpr int32_t ringY[27] = {0,  5,  7,  10, 14, 18, 23, 30, 37, 42, 45, 48, 49, 49,
                                        48, 46, 42, 37, 32, 24, 19, 14, 9,  7,  5,  25, 25};
  for (int i = 0; i <= 26; ++i) {
    s.ablauf.RingX[i] = ringX[i];
    s.ablauf.RingY[i] = ringY[i];
  }
  s.runde.Spielzeit = 100000;
  s.runde.BildZeit = 16;
  s.spieler.KameraX = 12480;
  s.spieler.SpielerX = 12800;
  s.spieler.SpielerY = 430;
  s.spieler.AstronautRichtung = 1;
  s.spieler.TruckX = 12800;
  s.spieler.TruckRichtung = 1;
  s.spieler.ImTruck = true;
  s.bombe.BombeX = 12950;
  s.bombe.BombeY = 435;
  s.gefahren.Leben = 5;
  s.station.StationX = 20000;
  s.station.RaketeX = 20000;
  s.station.RaketeY = 400;
  s.station.RaketeTreffer = 1;
  for (int i = 1; i <= 10; ++i) s.station.PlasmaWeg[i] = 1;
  for (int i = 1; i <= 26; ++i) s.spieler.TankAnzeige[i] = s.station.CountdownAnzeige[i] = true;
  return p;
}

// One frame of Zeichne, logged.
std::vector<dd::BlitEintrag> Bild(tu::Umgebung& u, Spielfenster& s) {
  u.protokoll.clear();
  u.ProtokollAn();
  s.Zeichne();
  u.ProtokollAus();
  return u.protokoll;
}

// The copies from sheet bild onto the back buffer, in order.
std::vector<Kopie> Kopien(const std::vector<dd::BlitEintrag>& log, const Spielfenster& s,
                          const dd::SurfacePtr& bild) {
  std::vector<Kopie> k;
  for (const auto& e : log)
    if (e.art == dd::BlitEintrag::Art::Kopie && e.ziel == s.katalog.BackBuffer->Name() && e.quelle == bild->Name())
      k.push_back({e.x, e.y, e.w, e.h, e.qx, e.qy});
  return k;
}

// The pixels written onto the back buffer, in order.
std::vector<std::pair<int32_t, int32_t>> Pixel(const std::vector<dd::BlitEintrag>& log, const Spielfenster& s) {
  std::vector<std::pair<int32_t, int32_t>> p;
  for (const auto& e : log)
    if (e.art == dd::BlitEintrag::Art::Pixel && e.ziel == s.katalog.BackBuffer->Name()) p.emplace_back(e.x, e.y);
  return p;
}

bool Geflippt(const std::vector<dd::BlitEintrag>& log) {
  return std::any_of(log.begin(), log.end(), [](const auto& e) { return e.art == dd::BlitEintrag::Art::Flip; });
}

}  // namespace szene
