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
    if (Spielzeit - TodZeit > 1500) {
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
  const int32_t nFeuer = Anzahl(FeuerballAnzahl, 20);
  const int32_t nMeteor = Anzahl(MeteorAnzahl, 20);
  const int32_t nScheibe = Anzahl(ScheibeAnzahl, 20);
  const int32_t nTraube = Anzahl(TraubeAnzahl, 20);
  const int32_t nLander = Anzahl(LanderAnzahl, 2);
  for (int32_t e = 1; e <= nFeuer; ++e) {
    if (FeuerballTreffer[e] == 0 && BeruehrtAstronaut(FeuerballX[e], FeuerballY[e], 35, 40)) {
      TodZeit = Spielzeit;
      FeuerballTreffer[e] = Spielzeit;
    }
  }
  for (int32_t e = 1; e <= nMeteor; ++e) {
    if (MeteorWeg[e] == 0 && BeruehrtAstronaut(MeteorX[e], MeteorY[e], 35, 40)) {
      TodZeit = Spielzeit;
      MeteorWeg[e] = Spielzeit;
    }
  }
  for (int32_t e = 1; e <= nScheibe; ++e) {
    if (ScheibeTreffer[e] == 0 && BeruehrtAstronaut(ScheibeX[e], ScheibeY[e], 35, 40)) {
      TodZeit = Spielzeit;
      ScheibeTreffer[e] = Spielzeit;
    }
  }
  for (int32_t e = 1; e <= nTraube; ++e) {
    if (TraubeTreffer[e] == 0 && BeruehrtAstronaut(TraubeX[e], TraubeY[e], 35, 40)) {
      TodZeit = Spielzeit;
      TraubeTreffer[e] = Spielzeit;
    }
  }
  for (int32_t e = 1; e <= nLander; ++e) {
    if (LanderEinschlag[e] == 0 && BeruehrtAstronaut(LanderX[e], LanderY[e], 35, 40)) {
      TodZeit = Spielzeit;
      LanderEinschlag[e] = Spielzeit;
    }
  }
  for (int32_t o = 1; o <= 10; ++o) {
    if (PlasmaWeg[o] == 0 && BeruehrtAstronaut(PlasmaX[o], PlasmaY[o], 25, 30)) {
      TodZeit = Spielzeit;
      PlasmaWeg[o] = Spielzeit;
    }
  }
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
  SoundSpielen(10, 0);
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
