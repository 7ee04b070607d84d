// The astronaut's hazards: outside the truck every enemy, plasma ball, the
// station's structures and the rocket kill him; each death costs a life, and
// 1500 ms later he is back in the truck.
#include <algorithm>
#include <cmath>

#include "app/Spielfenster.h"
#include "app/Zahlen.h"

bool Spielfenster::BeruehrtAstronaut(double x, double y, double grenzeX, double grenzeY) const {
  return std::fabs(double(SpielerX) - x) < grenzeX && std::fabs(double(SpielerY) - y) < grenzeY;
}

void Spielfenster::AstronautPruefen() {
  if (TodZeit != 0) {
    if (TickAbstand(Spielzeit, TodZeit) > 1500) {
      SpielerX = TruckX;
      ImTruck = true;
      SpielerY = 430;
      AstronautRichtung = 1;
      TodZeit = 0;
    }
    return;
  }
  if (ImTruck) return;

  // Everything he touches in this frame is marked; the tests go on after a hit.
  FeindeDurchgehen([&](Feindart art, int32_t anzahl, const auto& X, const auto& Y, auto& weg) {
    const bool plasma = art == Feindart::Plasma;
    const int32_t n = Anzahl(anzahl, int32_t(X.size()) - 1);
    for (int32_t e = 1; e <= n; ++e) {
      if (weg[e] == 0 && BeruehrtAstronaut(X[e], Y[e], plasma ? 25 : 35, plasma ? 30 : 40)) {
        TodZeit = Spielzeit;
        weg[e] = Spielzeit;
      }
    }
  });
  if (StationZerstoert == 0) {
    if (BeruehrtAstronaut(StationX - 175, 430, 35, 40)) TodZeit = Spielzeit;  // left tower
    if (BeruehrtAstronaut(StationX, 430, 55, 40)) TodZeit = Spielzeit;        // launch pad
    if (BeruehrtAstronaut(StationX + 175, 430, 35, 40)) TodZeit = Spielzeit;  // right tower
    if (BeruehrtAstronaut(RaketeX, RaketeY, 60, 35)) {
      TodZeit = Spielzeit;
      // Ramming the launched rocket destroys it: the level is won, the
      // ground stays whole.
      if (!CountdownAnzeige[24]) StationZerstoert = Spielzeit;
    }
  }

  if (TodZeit == 0) return;
  SoundSpielen(Klaenge::Sterben, 0);
  Leben -= 1;
  if (Leben < 0) {
    GameOverZeit = Spielzeit;
    if (BombeAufTruck == 3) {
      BombeAufTruck = 0;
      Faellt = 2;
    }
    Leben = 0;
  }
  // What he carries falls with his speed, the bomb from 25 px below him.
  if (Traegt == 1) {
    Loslassen(0);
  } else if (Traegt == 2) {
    Loslassen(0);
    BombeY = static_cast<float>(double(SpielerY) + 25);
  }
}
