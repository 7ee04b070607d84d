// The astronaut's hazards: outside the truck every enemy, plasma ball, the
// station's structures and the rocket kill him; each death costs a life, and
// 1500 ms later he is back in the truck.
#include <algorithm>
#include <cmath>

#include "app/Spielfenster.h"
#include "game/Bombe.h"
#include "game/Feinde.h"
#include "game/Gefahren.h"
#include "game/Runde.h"
#include "game/Spieler.h"
#include "game/Station.h"
#include "app/Zahlen.h"

bool Spielfenster::BeruehrtAstronaut(double x, double y, double grenzeX, double grenzeY) const {
  return std::fabs(double(spieler.SpielerX) - x) < grenzeX && std::fabs(double(spieler.SpielerY) - y) < grenzeY;
}

void Spielfenster::AstronautPruefen() {
  if (gefahren.TodZeit != 0) {
    if (TickAbstand(runde.Spielzeit, gefahren.TodZeit) > 1500) {
      spieler.SpielerX = spieler.TruckX;
      spieler.ImTruck = true;
      spieler.SpielerY = 430;
      spieler.AstronautRichtung = 1;
      gefahren.TodZeit = 0;
    }
    return;
  }
  if (spieler.ImTruck) return;

  // Everything he touches in this frame is marked; the tests go on after a hit.
  FeindeDurchgehen(feinde, station, [&](Feindart art, int32_t anzahl, const auto& X, const auto& Y, auto& weg) {
    const bool plasma = art == Feindart::Plasma;
    const int32_t n = Anzahl(anzahl, int32_t(X.size()) - 1);
    for (int32_t e = 1; e <= n; ++e) {
      if (weg[e] == 0 && BeruehrtAstronaut(X[e], Y[e], plasma ? 25 : 35, plasma ? 30 : 40)) {
        gefahren.TodZeit = runde.Spielzeit;
        weg[e] = runde.Spielzeit;
      }
    }
  });
  if (station.StationZerstoert == 0) {
    if (BeruehrtAstronaut(station.StationX - 175, 430, 35, 40)) gefahren.TodZeit = runde.Spielzeit;  // left tower
    if (BeruehrtAstronaut(station.StationX, 430, 55, 40)) gefahren.TodZeit = runde.Spielzeit;        // launch pad
    if (BeruehrtAstronaut(station.StationX + 175, 430, 35, 40)) gefahren.TodZeit = runde.Spielzeit;  // right tower
    if (BeruehrtAstronaut(station.RaketeX, station.RaketeY, 60, 35)) {
      gefahren.TodZeit = runde.Spielzeit;
      // Ramming the launched rocket destroys it: the level is won, the
      // ground stays whole.
      if (!station.CountdownAnzeige[24]) station.StationZerstoert = runde.Spielzeit;
    }
  }

  if (gefahren.TodZeit == 0) return;
  SoundSpielen(Klaenge::Sterben, 0);
  gefahren.Leben -= 1;
  if (gefahren.Leben < 0) {
    runde.GameOverZeit = runde.Spielzeit;
    if (bombe.BombeAufTruck == 3) {
      bombe.BombeAufTruck = 0;
      bombe.Faellt = 2;
    }
    gefahren.Leben = 0;
  }
  // What he carries falls with his speed, the bomb from 25 px below him.
  if (bombe.Traegt == 1) {
    Loslassen(0);
  } else if (bombe.Traegt == 2) {
    Loslassen(0);
    bombe.BombeY = static_cast<float>(double(spieler.SpielerY) + 25);
  }
}
