// The world the player fights in, on screen: the six kinds of enemy with
// their explosions, the rocket with its exhaust and red flash, the station
// and the ring of ground cells with their crater tiles. Enemies animate by
// the round's clock, so all of one kind show the same frame.
#include <algorithm>
#include <array>
#include <cmath>

#include "app/Spielfenster.h"
#include "display/Katalog.h"
#include "game/Feinde.h"
#include "game/Runde.h"
#include "game/Spieler.h"
#include "game/Station.h"
#include "game/Welt.h"
#include "app/Zahlen.h"

namespace {

// Where a kind's pictures stand in Feind1Bild at game time t: its column and
// the frame of the moment, and the column and frame time of its explosion.
struct Bilder {
  int32_t spalte, k, explosionsSpalte, T;
};

Bilder BilderVon(Feindart art, double t) {
  using A = Feindart;
  switch (art) {
    case A::Meteor: return {50, Gerundet(t / 100.0) % 9, 0, 50};
    case A::Feuerball: return {0, Gerundet(t / 150.0) % 9, 0, 50};
    case A::Scheibe: return {150, Gerundet(t / 40.0) % 6, 0, 50};
    case A::Traube: {
      // The cluster swings through its 11 frames forwards and back.
      const int32_t f = Gerundet(t / 140.0) % 21;
      return {250, f <= 10 ? f : 20 - f, 0, 50};
    }
    case A::Lander: return {200, 0, 0, 50};  // the frame follows each one's height
    case A::Plasma: return {100, Gerundet(t / 150.0) % 9, 50, 30};
  }
  return {};
}

}  // namespace

// Each member is 50 x 50, centred on its position; an active one shows the
// kind's frame of the moment, a gone one its explosion.
void Spielfenster::FeindeZeichnen() {
  const double kamera = spieler.KameraX;
  FeindeDurchgehen(feinde, station, [&](Feindart art, int32_t anzahl, const auto& X, const auto& Y, const auto& weg) {
    Bilder b = BilderVon(art, runde.Spielzeit);
    for (int32_t i = 1; i <= anzahl; ++i) {
      // The lander's frame: one more per 60 px it came down.
      if (art == Feindart::Lander) b.k = std::clamp(Gerundet(Eintrag(Y, i)) / 60, 0, 6);
      const int32_t x = Gerundet(double(Eintrag(X, i)) - kamera - 25.0);
      const int32_t y = Gerundet(double(Eintrag(Y, i)) - 25.0);
      const int32_t t0 = Eintrag(weg, i);
      if (t0 == 0)
        ddBitBlt(x, y, 50, 50, katalog.Feind1Bild, b.spalte, 50 * b.k);
      else
        ExplosionZeichnen(t0, b.T, b.explosionsSpalte, x, y);
    }
  });
}

// The rocket points toward the truck and flashes red for 100 ms after a hit;
// once launched, its exhaust burns at the end facing away from the truck.
void Spielfenster::RaketeZeichnen() {
  const double rx = double(station.RaketeX) - double(spieler.KameraX);
  if (station.StationZerstoert != 0) {
    ExplosionZeichnen(station.StationZerstoert, 50, 0, Gerundet(rx - 25.0), Gerundet(double(station.RaketeY) - 25.0));
    return;
  }
  const bool nachLinks = spieler.TruckX < station.RaketeX;
  const bool rot = int64_t(runde.Spielzeit) - int64_t(station.RaketeTreffer) < 100;
  const int32_t zeile = nachLinks ? (rot ? 216 : 152) : (rot ? 184 : 120);
  ddBitBlt(Gerundet(rx - 45.0), Gerundet(double(station.RaketeY) - 16.0), 90, 32, katalog.StationBild, 0, zeile);
  if (!station.CountdownAnzeige[24]) {
    const int32_t f = (runde.Spielzeit / 50) % 3;
    const int32_t y = Gerundet(double(station.RaketeY) - 7.0);
    if (nachLinks)
      ddBitBlt(Gerundet(rx - 45.0 + 90.0), y, 30, 15, katalog.FeuerBild, 30 * f, 45);
    else
      ddBitBlt(Gerundet(rx - 45.0 - 30.0), y, 30, 15, katalog.FeuerBild, 30 * f, 30);
  }
}

// The station: base, top (which shows the side facing the truck) and two
// towers; once the level is won, three explosions in their place.
void Spielfenster::StationZeichnen() {
  const double s = double(station.StationX) - double(spieler.KameraX);
  if (station.StationZerstoert == 0) {
    ddBitBlt(Gerundet(s - 40.0), 421, 80, 40, katalog.StationBild, 0, 80);
    ddBitBlt(Gerundet(s - 40.0), 381, 80, 40, katalog.StationBild, 0,
             double(spieler.TruckX) < double(station.StationX) ? 0 : 40);
    ddBitBlt(Gerundet(s - 175.0 - 20.0), 397, 40, 64, katalog.StationBild, 90, 0);
    ddBitBlt(Gerundet(s + 175.0 - 20.0), 397, 40, 64, katalog.StationBild, 90, 64);
  } else {
    ExplosionZeichnen(station.StationZerstoert, 50, 0, Gerundet(s - 25.0), 375);
    ExplosionZeichnen(station.StationZerstoert, 50, 0, Gerundet(s - 175.0 - 25.0), 405);
    ExplosionZeichnen(station.StationZerstoert, 50, 0, Gerundet(s + 175.0 - 25.0), 405);
  }
}

// The 512 ground cells, each drawn at its copy on the ring nearest the
// player. A crater's tile shows which of its neighbours are open ground too.
void Spielfenster::BodenZeichnen() {
  // Cells 512 and 1 are neighbours on the ring.
  welt.Boden[513] = welt.Boden[1];
  welt.Boden[0] = welt.Boden[512];
  const double spielerX = spieler.SpielerX;
  const double kamera = spieler.KameraX;
  const auto zelle = [&](int32_t i) {
    double wx = 12800 + 25 * i;
    const double d = wx - spielerX;
    if (d < -6400)
      wx += 12800;
    else if (d > 6400)
      wx -= 12800;
    const int32_t sx = Gerundet(wx - kamera);
    if (!(sx > -25 && sx < 665)) return;
    int32_t kachel = 0;
    if (welt.Boden[i] == -1) {
      const bool L = welt.Boden[i - 1] != 0, R = welt.Boden[i + 1] != 0;
      kachel = !L ? (!R ? 25 : 50) : (R ? 75 : 100);
    } else if (welt.Boden[i] == 1) {
      kachel = 125;
    }
    ddBitBlt(sx, 460, 25, 20, katalog.BodenBild, kachel, 0);
  };
  // A camera so far out that a cell's place overflows: every cell, so that
  // the first one reports it.
  if (!(std::abs(kamera) < 1e9)) {
    for (int32_t i = 1; i <= 512; ++i) zelle(i);
    return;
  }
  // Only the cells that can reach the screen, in the same order: a cell's x
  // is 25 i plus 0, 12 800 or 25 600, and on screen it lies within -25..665
  // of the camera (two cells to spare). The three ranges lie 512 cells
  // apart, so none overlaps another.
  std::array<std::pair<int32_t, int32_t>, 3> bereiche;
  for (int32_t k = 0; k < 3; ++k) {
    const double a = (kamera - 12800.0 * k) / 25;
    bereiche[size_t(k)] = {int32_t(std::clamp(std::floor(a - 3), 1.0, 513.0)),
                           int32_t(std::clamp(std::ceil(a + 29), 0.0, 512.0))};
  }
  std::sort(bereiche.begin(), bereiche.end());
  for (const auto& [von, bis] : bereiche)
    for (int32_t i = von; i <= bis; ++i) zelle(i);
}
