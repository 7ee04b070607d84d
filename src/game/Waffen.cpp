// The player's weapons: the truck's cannon and the astronaut's gun fire by
// themselves into ten shared shot slots; the shots fly straight, hit every
// target they overlap and score for each.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/Spielfenster.h"
#include "app/Zahlen.h"

namespace {

constexpr int32_t kSlots = 10;

bool Beruehrt(double ax, double ay, double bx, double by, double gx, double gy) {
  return std::fabs(ax - bx) < gx && std::fabs(ay - by) < gy;
}

}  // namespace

void Spielfenster::AutomatischesFeuer() {
  if (TodZeit != 0 || GameOverZeit != 0) return;
  if (!(NaechsterSchuss < Spielzeit)) return;
  int32_t m = 0;
  for (int32_t i = 1; i <= kSlots; ++i) {
    if (!SchussAktiv[i]) {
      m = i;
      break;
    }
  }
  if (m == 0) return;  // all ten in flight: try again next frame
  SchussAktiv[m] = true;

  if (ImTruck) {
    // The cannon: the shell leaves 60 px along the barrel from its pivot and
    // wavers up to 5 px across the barrel's line.
    const double a = KanonenWinkel * 5 * 0.0174532925199433;
    const int32_t d = TruckRichtung;
    const double w = Sinus(Spielzeit / 50.0);
    const double h = 3.1415 / 2;
    NaechsterSchuss = TickSumme(Spielzeit, 100);
    SchussDx[m] = d * Kosinus(a);
    SchussDy[m] = -Sinus(a);
    const double zurueck = KanonenWinkel * d / 2.0;
    if (d == 1) {
      SchussX[m] = Kosinus(a + h) * 5 * w + double(SpielerX) - zurueck + SchussDx[m] * 60;
      SchussY[m] = -Sinus(a + h) * 5 * w + double(SpielerY) - 42 + SchussDy[m] * 60;
    } else if (d == -1) {
      SchussX[m] = Kosinus(a - h) * 5 * w + double(SpielerX) - zurueck + SchussDx[m] * 60;
      SchussY[m] = Sinus(a - h) * 5 * w + double(SpielerY) - 42 + SchussDy[m] * 60;
    }
  } else {
    // The astronaut's gun: straight ahead from 40 px in front of him.
    const int32_t d = AstronautRichtung;
    NaechsterSchuss = TickSumme(Spielzeit, 170);
    SchussX[m] = double(SpielerX) + d * 40;
    SchussY[m] = SpielerY;
    SchussDx[m] = d;
    SchussDy[m] = 0;
  }
}

void Spielfenster::SchuesseVerschieben() {
  for (int32_t m = 1; m <= kSlots; ++m) {
    if (!SchussAktiv[m]) continue;
    if (SchussX[m] - double(SpielerX) < -6400) SchussX[m] += 12800;
    if (SchussX[m] - double(SpielerX) > 6400) SchussX[m] -= 12800;
  }
}

void Spielfenster::KanoneSchwenken() {
  double hub = double(KanonenHub) - BildZeit * 20 * 0.0013;
  if (hub < 0) hub = 0;
  if (hub > 50) hub = 50;
  KanonenHub = static_cast<float>(hub);
  KanonenWinkel = Gerundet(double(KanonenHub) / 5);
}

void Spielfenster::SchuesseFliegen() {
  for (int32_t m = 1; m <= kSlots; ++m) {
    if (!SchussAktiv[m]) continue;
    SchussX[m] += SchussDx[m] * 15 * double(Schritt);
    SchussY[m] += SchussDy[m] * 15 * double(Schritt);
    const double x = SchussX[m], y = SchussY[m];

    // Every target the shot overlaps is hit; the tests go on after a hit.
    auto treffer = [&](int32_t punkte) {
      Punkte += punkte;
      SoundSpielen(Klaenge::Explosion, 0);
      SchussAktiv[m] = false;
    };
    // A hit scores the same whichever kind is tested first.
    FeindeDurchgehen([&](Feindart art, int32_t anzahl, const auto& X, const auto& Y, auto& weg) {
      const bool plasma = art == Feindart::Plasma;
      const double g = plasma ? 10 : 20;
      const int32_t n = Anzahl(anzahl, int32_t(X.size()) - 1);
      for (int32_t e = 1; e <= n; ++e) {
        if (weg[e] == 0 && Beruehrt(x, y, X[e], Y[e], g, g)) {
          weg[e] = Spielzeit;
          treffer(plasma ? 5 : art == Feindart::Meteor ? 15 : 10);
        }
      }
    });
    // The rocket only once launched (entry 24 as the last gauge step left it);
    // on its pad the shots pass through it.
    if (StationZerstoert == 0 && !CountdownAnzeige[24] && Beruehrt(x, y, RaketeX, RaketeY, 45, 15)) {
      RaketeTreffer = Spielzeit;
      treffer(5);
      RaketeLeben -= 1;
      if (RaketeLeben <= 0) StationZerstoeren();
    }

    if (SchussX[m] - double(KameraX) < -50 || SchussX[m] - double(KameraX) > 690 || SchussY[m] < -50 ||
        SchussY[m] > 530)
      SchussAktiv[m] = false;
  }
}
