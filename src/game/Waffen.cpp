// The player's weapons: the truck's cannon and the astronaut's gun fire by
// themselves into ten shared shot slots; the shots fly straight, hit every
// target they overlap and score for each.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/Spielfenster.h"
#include "game/Feinde.h"
#include "game/Gefahren.h"
#include "game/Runde.h"
#include "game/Spieler.h"
#include "game/Station.h"
#include "game/Waffen.h"
#include "app/Zahlen.h"

namespace {

constexpr int32_t kSlots = 10;

bool Beruehrt(double ax, double ay, double bx, double by, double gx, double gy) {
  return std::fabs(ax - bx) < gx && std::fabs(ay - by) < gy;
}

}  // namespace

void Spielfenster::AutomatischesFeuer() {
  if (gefahren.TodZeit != 0 || runde.GameOverZeit != 0) return;
  if (!(waffen.NaechsterSchuss < runde.Spielzeit)) return;
  int32_t m = 0;
  for (int32_t i = 1; i <= kSlots; ++i) {
    if (!waffen.SchussAktiv[i]) {
      m = i;
      break;
    }
  }
  if (m == 0) return;  // all ten in flight: try again next frame
  waffen.SchussAktiv[m] = true;

  if (spieler.ImTruck) {
    // The cannon: the shell leaves 60 px along the barrel from its pivot and
    // wavers up to 5 px across the barrel's line.
    const double a = waffen.KanonenWinkel * 5 * 0.0174532925199433;
    const int32_t d = spieler.TruckRichtung;
    const double w = Sinus(runde.Spielzeit / 50.0);
    const double h = 3.1415 / 2;
    waffen.NaechsterSchuss = TickSumme(runde.Spielzeit, 100);
    waffen.SchussDx[m] = d * Kosinus(a);
    waffen.SchussDy[m] = -Sinus(a);
    const double zurueck = waffen.KanonenWinkel * d / 2.0;
    if (d == 1) {
      waffen.SchussX[m] = Kosinus(a + h) * 5 * w + double(spieler.SpielerX) - zurueck + waffen.SchussDx[m] * 60;
      waffen.SchussY[m] = -Sinus(a + h) * 5 * w + double(spieler.SpielerY) - 42 + waffen.SchussDy[m] * 60;
    } else if (d == -1) {
      waffen.SchussX[m] = Kosinus(a - h) * 5 * w + double(spieler.SpielerX) - zurueck + waffen.SchussDx[m] * 60;
      waffen.SchussY[m] = Sinus(a - h) * 5 * w + double(spieler.SpielerY) - 42 + waffen.SchussDy[m] * 60;
    }
  } else {
    // The astronaut's gun: straight ahead from 40 px in front of him.
    const int32_t d = spieler.AstronautRichtung;
    waffen.NaechsterSchuss = TickSumme(runde.Spielzeit, 170);
    waffen.SchussX[m] = double(spieler.SpielerX) + d * 40;
    waffen.SchussY[m] = spieler.SpielerY;
    waffen.SchussDx[m] = d;
    waffen.SchussDy[m] = 0;
  }
}

void Spielfenster::SchuesseVerschieben() {
  for (int32_t m = 1; m <= kSlots; ++m) {
    if (!waffen.SchussAktiv[m]) continue;
    if (waffen.SchussX[m] - double(spieler.SpielerX) < -6400) waffen.SchussX[m] += 12800;
    if (waffen.SchussX[m] - double(spieler.SpielerX) > 6400) waffen.SchussX[m] -= 12800;
  }
}

void Spielfenster::KanoneSchwenken() {
  double hub = double(waffen.KanonenHub) - runde.BildZeit * 20 * 0.0013;
  if (hub < 0) hub = 0;
  if (hub > 50) hub = 50;
  waffen.KanonenHub = static_cast<float>(hub);
  waffen.KanonenWinkel = Gerundet(double(waffen.KanonenHub) / 5);
}

void Spielfenster::SchuesseFliegen() {
  for (int32_t m = 1; m <= kSlots; ++m) {
    if (!waffen.SchussAktiv[m]) continue;
    waffen.SchussX[m] += waffen.SchussDx[m] * 15 * double(runde.Schritt);
    waffen.SchussY[m] += waffen.SchussDy[m] * 15 * double(runde.Schritt);
    const double x = waffen.SchussX[m], y = waffen.SchussY[m];

    // Every target the shot overlaps is hit; the tests go on after a hit.
    auto treffer = [&](int32_t punkte) {
      runde.Punkte += punkte;
      SoundSpielen(Klaenge::Explosion, 0);
      waffen.SchussAktiv[m] = false;
    };
    // A hit scores the same whichever kind is tested first.
    FeindeDurchgehen(feinde, station, [&](Feindart art, int32_t anzahl, const auto& X, const auto& Y, auto& weg) {
      const bool plasma = art == Feindart::Plasma;
      const double g = plasma ? 10 : 20;
      const int32_t n = Anzahl(anzahl, int32_t(X.size()) - 1);
      for (int32_t e = 1; e <= n; ++e) {
        if (weg[e] == 0 && Beruehrt(x, y, X[e], Y[e], g, g)) {
          weg[e] = runde.Spielzeit;
          treffer(plasma ? 5 : art == Feindart::Meteor ? 15 : 10);
        }
      }
    });
    // The rocket only once launched (entry 24 as the last gauge step left it);
    // on its pad the shots pass through it.
    if (station.StationZerstoert == 0 && !station.CountdownAnzeige[24] &&
        Beruehrt(x, y, station.RaketeX, station.RaketeY, 45, 15)) {
      station.RaketeTreffer = runde.Spielzeit;
      treffer(5);
      station.RaketeLeben -= 1;
      if (station.RaketeLeben <= 0) StationZerstoeren();
    }

    if (waffen.SchussX[m] - double(spieler.KameraX) < -50 || waffen.SchussX[m] - double(spieler.KameraX) > 690 ||
        waffen.SchussY[m] < -50 || waffen.SchussY[m] > 530)
      waffen.SchussAktiv[m] = false;
  }
}
