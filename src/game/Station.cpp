// The enemy's station: each level a new one ahead on the ring with a shorter
// countdown; its towers fire plasma balls in turn, and when the countdown has
// run out the rocket flies at the truck.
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

namespace {

// An enemy count of the level: rounded, never more than its array holds.
int32_t FeindZahl(double v) { return std::clamp<int32_t>(Gerundet(v), 0, 20); }

}  // namespace

void Spielfenster::StationBauen() {
  station.Level += 1;

  station.StationX = Gerundet(double(spieler.SpielerX) + 640 + Rnd() * 11520.0);
  if (station.StationX < 12800) station.StationX += 12800;
  if (station.StationX > 25600) station.StationX -= 12800;

  station.LevelStart = runde.Spielzeit;
  station.StationZerstoert = 0;

  station.CountdownTakt = 3000 - 100 * station.Level;
  if (station.CountdownTakt < 1000) station.CountdownTakt = 1000;

  station.RaketeStart = 0;
  station.RaketeLeben = 10;
  RaketeAufsPodest();

  feinde.FeuerballAnzahl = FeindZahl(station.Level / 2.0 + 2);
  feinde.MeteorAnzahl = FeindZahl(station.Level / 2.0 + 1.5);
  feinde.ScheibeAnzahl = FeindZahl(station.Level / 2.0 - 2);
  feinde.TraubeAnzahl = FeindZahl(station.Level / 2.0 - 3.5);
  feinde.LanderAnzahl = station.Level > 4 ? 1 : 0;
}

void Spielfenster::RaketeAufsPodest() {
  // The rocket stands 20 px from the pad's centre on the truck's side.
  station.RaketeX =
      static_cast<float>(double(spieler.TruckX) >= station.StationX ? station.StationX + 20 : station.StationX - 20);
  station.RaketeY = 370;
}

void Spielfenster::StationZerstoeren() {
  station.StationZerstoert = runde.Spielzeit;
  Kratern(station.StationX - 175);  // the towers
  Kratern(station.StationX + 175);
  for (const int32_t d : {-25, 0, 25}) ZelleSetzen(Zelle(station.StationX + d), -1);  // under the pad
}

void Spielfenster::PlasmaBewegen() {
  for (int32_t o = 1; o <= 10; ++o) {
    if (station.StationZerstoert != 0 && station.PlasmaWeg[o] == 0) station.PlasmaWeg[o] = runde.Spielzeit;

    if (station.PlasmaWeg[o] != 0) {
      // Each slot's 100 ms window comes round every 6 s, the next slot's
      // 600 ms later. A ball launched now starts moving in the next frame.
      if ((runde.Spielzeit / 100) % 60 == 6 * (o - 1)) {
        station.PlasmaX[o] = static_cast<float>(o % 2 == 1 ? station.StationX + 175 : station.StationX - 175);
        station.PlasmaY[o] = 400;
        const double a = Rnd() * 62830.0 / 10000;
        station.PlasmaVx[o] = static_cast<float>(Sinus(a) * 3);
        station.PlasmaVy[o] = static_cast<float>(-std::fabs(Kosinus(a)) * 3);
        if (station.StationZerstoert == 0) station.PlasmaWeg[o] = 0;
      }
    } else {
      station.PlasmaX[o] = static_cast<float>(station.PlasmaX[o] + double(station.PlasmaVx[o]) * double(runde.Schritt));
      station.PlasmaY[o] = static_cast<float>(station.PlasmaY[o] + double(station.PlasmaVy[o]) * double(runde.Schritt));
      const double x = double(station.PlasmaX[o]) - double(spieler.KameraX);
      if (station.PlasmaY[o] >= 440 || x > 740 || x < -100) station.PlasmaWeg[o] = runde.Spielzeit;
    }
  }
}

void Spielfenster::RaketeBewegen() {
  if (station.CountdownAnzeige[24]) {
    RaketeAufsPodest();
    return;
  }
  if (station.RaketeStart == 0) station.RaketeStart = runde.Spielzeit;
  if (double(spieler.TruckX) >= double(station.RaketeX))
    station.RaketeX = static_cast<float>(station.RaketeX + 4.8 * double(runde.Schritt));
  else
    station.RaketeX = static_cast<float>(station.RaketeX - 4.8 * double(runde.Schritt));

  // It climbs as it leaves the station, to y 240 at most, and comes down
  // as it nears the truck.
  int32_t y = Max(240, Gerundet(370 - std::fabs(double(station.RaketeX) - station.StationX) / 3));
  y = Max(y, Gerundet(440 - std::fabs(double(station.RaketeX) - double(spieler.TruckX)) / 3));
  station.RaketeY = static_cast<float>(y);

  if (std::fabs(double(station.RaketeX) - double(spieler.TruckX)) < 100 && station.StationZerstoert == 0 &&
      runde.GameOverZeit == 0) {
    // The truck is destroyed and the round is lost, whatever lives are left.
    gefahren.TodZeit = runde.Spielzeit;
    runde.GameOverZeit = runde.Spielzeit;
    if (bombe.BombeAufTruck == 3) {
      bombe.BombeAufTruck = 0;
      bombe.Faellt = 2;
    }
  }
}

void Spielfenster::NaechstesLevel() {
  if (station.StationZerstoert != 0 && TickAbstand(runde.Spielzeit, station.StationZerstoert) > 1500) StationBauen();
}

void Spielfenster::CountdownAnzeigen() {
  const bool rechts = double(spieler.SpielerX) < double(station.RaketeX);
  station.CountdownAnzeige[26] = rechts;
  station.CountdownAnzeige[25] = !rechts;
  if (station.CountdownTakt <= 0) throw Fehlschlag(Fehlercode::DivisionDurchNull, "Countdown-Schritt von 0 ms");
  const int32_t n = Min(24, TickAbstand(runde.Spielzeit, station.LevelStart) / station.CountdownTakt);
  for (int32_t i = 1; i <= 24; ++i) station.CountdownAnzeige[i] = i > n;
}
