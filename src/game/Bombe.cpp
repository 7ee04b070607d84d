// The ground plate and the bomb: releasing what the astronaut carries, the
// fall of the one falling object, the plate repairing craters, the bomb
// caught by the truck's bed or exploding on the ground (and destroying the
// station when it explodes beside it), and the new bomb after an explosion.
#include <algorithm>
#include <cmath>

#include "app/Spielfenster.h"
#include "game/Bombe.h"
#include "game/Runde.h"
#include "game/Spieler.h"
#include "game/Station.h"
#include "game/Welt.h"
#include "app/Zahlen.h"

namespace {

// One millisecond of free fall: the player's gravity and drag, no friction.
void FallSchritt(float& x, float& y, float& vx, float& vy) {
  vy = static_cast<float>(double(vy) + 0.00065);
  vx = static_cast<float>(double(vx) * 0.998);
  vy = static_cast<float>(double(vy) * 0.998);
  x = static_cast<float>(double(x) + vx);
  y = static_cast<float>(double(y) + vy);
}

}  // namespace

void Spielfenster::Loslassen(double schubY) {
  const int32_t k = bombe.Traegt;
  if (k != 1 && k != 2) return;
  bombe.Traegt = 0;
  bombe.Faellt = k;
  const float vx = spieler.SpielerVx;
  const float vy = static_cast<float>(double(spieler.SpielerVy) + schubY);
  if (k == 1) {
    bombe.PlatteVx = vx;
    bombe.PlatteVy = vy;
    bombe.PlatteX = spieler.SpielerX;
    bombe.PlatteY = static_cast<float>(double(spieler.SpielerY) + 25);
  } else {
    bombe.BombeVx = vx;
    bombe.BombeVy = vy;
    bombe.BombeX = spieler.SpielerX;
    bombe.BombeY = static_cast<float>(double(spieler.SpielerY) + 40);
  }
}

void Spielfenster::Fallen() {
  if (bombe.Faellt == 1) {
    for (int32_t ms = 0; ms < runde.BildZeit; ++ms)
      FallSchritt(bombe.PlatteX, bombe.PlatteY, bombe.PlatteVx, bombe.PlatteVy);
    if (bombe.PlatteY > 460) {  // landed: the two cells under it are repaired
      bombe.Faellt = 0;
      SoundSpielen(Klaenge::Pflaster, 0);
      const int32_t links = Zelle(double(bombe.PlatteX) - 12);
      const int32_t rechts = Zelle(double(bombe.PlatteX) + 13);
      if (Eintrag(welt.Boden, links) == -1) runde.Punkte += 1;
      if (Eintrag(welt.Boden, rechts) == -1) runde.Punkte += 1;
      ZelleSetzen(links, 1);
      ZelleSetzen(rechts, 1);
    }
  }

  if (bombe.Faellt == 2) {
    for (int32_t ms = 0; ms < runde.BildZeit; ++ms)
      FallSchritt(bombe.BombeX, bombe.BombeY, bombe.BombeVx, bombe.BombeVy);
    // The bed: the 40 px behind the truck's centre, opposite to the way it faces.
    if (std::fabs(double(bombe.BombeX) - (double(spieler.TruckX) - spieler.TruckRichtung * 40)) < 30 &&
        std::fabs(double(bombe.BombeY) - 380) < 20 && runde.GameOverZeit == 0) {
      bombe.Faellt = 0;
      bombe.BombeAufTruck = 3;
    }
    if (bombe.BombeY > 435) {
      SoundSpielen(Klaenge::Explosion, 0);
      bombe.BombeY = 435;
      bombe.Faellt = 0;
      Kratern(bombe.BombeX);
      bombe.BombeExplodiert = runde.Spielzeit;
      if (station.StationZerstoert == 0 && std::fabs(double(station.StationX) - bombe.BombeX) < 40) {
        runde.Punkte += 500;
        StationZerstoeren();  // the level is won and the station's site cratered
      }
    }
  }
}

void Spielfenster::GetragenesFolgt() {
  if (bombe.Traegt == 1) {
    bombe.PlatteX = spieler.SpielerX;
    bombe.PlatteY = static_cast<float>(std::min(double(spieler.SpielerY) + 25, 440.0));
  }
  if (bombe.Traegt == 2) {
    bombe.BombeX = spieler.SpielerX;
    bombe.BombeY = static_cast<float>(std::min(double(spieler.SpielerY) + 40, 435.0));
  }
  if (bombe.BombeAufTruck == 3) {
    bombe.BombeX = static_cast<float>(double(spieler.TruckX) - spieler.TruckRichtung * 40);
    bombe.BombeY = 380;
  }
}

void Spielfenster::NeueBombe() {
  if (bombe.BombeExplodiert == 0 || !(TickAbstand(runde.Spielzeit, bombe.BombeExplodiert) > 1500)) return;
  bombe.BombeX = static_cast<float>(double(spieler.TruckX) + 150);
  if (std::fabs(double(bombe.BombeX) - (station.StationX - 175)) < 50)  // it would lie at the left tower
    bombe.BombeX = static_cast<float>(double(spieler.TruckX) - 150);
  bombe.BombeY = 435;
  bombe.BombeExplodiert = 0;
}
