// The enemy's station: each level a new one ahead on the ring with a shorter
// countdown; its towers fire plasma balls in turn, and when the countdown has
// run out the rocket flies at the truck.
#include <algorithm>
#include <cmath>

#include "app/Spielfenster.h"
#include "app/Zahlen.h"

namespace {

// An enemy count of the level: rounded, never more than its array holds.
int32_t FeindZahl(double v) { return std::clamp<int32_t>(Gerundet(v), 0, 20); }

}  // namespace

void Spielfenster::StationBauen() {
  Level += 1;

  StationX = Gerundet(double(SpielerX) + 640 + Rnd() * 11520.0);
  if (StationX < 12800) StationX += 12800;
  if (StationX > 25600) StationX -= 12800;

  LevelStart = Spielzeit;
  StationZerstoert = 0;

  CountdownTakt = 3000 - 100 * Level;
  if (CountdownTakt < 1000) CountdownTakt = 1000;

  RaketeStart = 0;
  RaketeLeben = 10;
  RaketeAufsPodest();

  FeuerballAnzahl = FeindZahl(Level / 2.0 + 2);
  MeteorAnzahl = FeindZahl(Level / 2.0 + 1.5);
  ScheibeAnzahl = FeindZahl(Level / 2.0 - 2);
  TraubeAnzahl = FeindZahl(Level / 2.0 - 3.5);
  LanderAnzahl = Level > 4 ? 1 : 0;
}

void Spielfenster::RaketeAufsPodest() {
  // The rocket stands 20 px from the pad's centre on the truck's side.
  RaketeX = static_cast<float>(double(TruckX) >= StationX ? StationX + 20 : StationX - 20);
  RaketeY = 370;
}

void Spielfenster::StationZerstoeren() {
  StationZerstoert = Spielzeit;
  Kratern(StationX - 175);  // the towers
  Kratern(StationX + 175);
  for (const int32_t d : {-25, 0, 25}) ZelleSetzen(Zelle(StationX + d), -1);  // under the pad
}

void Spielfenster::PlasmaBewegen() {
  for (int32_t o = 1; o <= 10; ++o) {
    if (StationZerstoert != 0 && PlasmaWeg[o] == 0) PlasmaWeg[o] = Spielzeit;

    if (PlasmaWeg[o] != 0) {
      // Each slot's 100 ms window comes round every 6 s, the next slot's
      // 600 ms later. A ball launched now starts moving in the next frame.
      if ((Spielzeit / 100) % 60 == 6 * (o - 1)) {
        PlasmaX[o] = static_cast<float>(o % 2 == 1 ? StationX + 175 : StationX - 175);
        PlasmaY[o] = 400;
        const double a = Rnd() * 62830.0 / 10000;
        PlasmaVx[o] = static_cast<float>(Sinus(a) * 3);
        PlasmaVy[o] = static_cast<float>(-std::fabs(Kosinus(a)) * 3);
        if (StationZerstoert == 0) PlasmaWeg[o] = 0;
      }
    } else {
      PlasmaX[o] = static_cast<float>(PlasmaX[o] + double(PlasmaVx[o]) * double(Schritt));
      PlasmaY[o] = static_cast<float>(PlasmaY[o] + double(PlasmaVy[o]) * double(Schritt));
      const double x = double(PlasmaX[o]) - double(KameraX);
      if (PlasmaY[o] >= 440 || x > 740 || x < -100) PlasmaWeg[o] = Spielzeit;
    }
  }
}

void Spielfenster::RaketeBewegen() {
  if (CountdownAnzeige[24]) {
    RaketeAufsPodest();
    return;
  }
  if (RaketeStart == 0) RaketeStart = Spielzeit;
  if (double(TruckX) >= double(RaketeX))
    RaketeX = static_cast<float>(RaketeX + 4.8 * double(Schritt));
  else
    RaketeX = static_cast<float>(RaketeX - 4.8 * double(Schritt));

  // It climbs as it leaves the station, to y 240 at most, and comes down
  // as it nears the truck.
  int32_t y = Max(240, Gerundet(370 - std::fabs(double(RaketeX) - StationX) / 3));
  y = Max(y, Gerundet(440 - std::fabs(double(RaketeX) - double(TruckX)) / 3));
  RaketeY = static_cast<float>(y);

  if (std::fabs(double(RaketeX) - double(TruckX)) < 100 && StationZerstoert == 0 && GameOverZeit == 0) {
    // The truck is destroyed and the round is lost, whatever lives are left.
    TodZeit = Spielzeit;
    GameOverZeit = Spielzeit;
    if (BombeAufTruck == 3) {
      BombeAufTruck = 0;
      Faellt = 2;
    }
  }
}

void Spielfenster::NaechstesLevel() {
  if (StationZerstoert != 0 && TickAbstand(Spielzeit, StationZerstoert) > 1500) StationBauen();
}

void Spielfenster::CountdownAnzeigen() {
  const bool rechts = double(SpielerX) < double(RaketeX);
  CountdownAnzeige[26] = rechts;
  CountdownAnzeige[25] = !rechts;
  if (CountdownTakt <= 0) throw Fehlschlag(Fehlercode::DivisionDurchNull, "countdown step of 0 ms");
  const int32_t n = Min(24, TickAbstand(Spielzeit, LevelStart) / CountdownTakt);
  for (int32_t i = 1; i <= 24; ++i) CountdownAnzeige[i] = i > n;
}
