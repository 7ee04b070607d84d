// The ground plate and the bomb: releasing what the astronaut carries, the
// fall of the one falling object, the plate repairing craters, the bomb
// caught by the truck's bed or exploding on the ground (and destroying the
// station when it explodes beside it), and the new bomb after an explosion.
#include <algorithm>
#include <cmath>

#include "app/Spielfenster.h"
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
  const int32_t k = Traegt;
  if (k != 1 && k != 2) return;
  Traegt = 0;
  Faellt = k;
  const float vx = SpielerVx;
  const float vy = static_cast<float>(double(SpielerVy) + schubY);
  if (k == 1) {
    PlatteVx = vx;
    PlatteVy = vy;
    PlatteX = SpielerX;
    PlatteY = static_cast<float>(double(SpielerY) + 25);
  } else {
    BombeVx = vx;
    BombeVy = vy;
    BombeX = SpielerX;
    BombeY = static_cast<float>(double(SpielerY) + 40);
  }
}

void Spielfenster::Fallen() {
  if (Faellt == 1) {
    for (int32_t ms = 0; ms < BildZeit; ++ms) FallSchritt(PlatteX, PlatteY, PlatteVx, PlatteVy);
    if (PlatteY > 460) {  // landed: the two cells under it are repaired
      Faellt = 0;
      SoundSpielen(Klaenge::Pflaster, 0);
      const int32_t links = Zelle(double(PlatteX) - 12);
      const int32_t rechts = Zelle(double(PlatteX) + 13);
      if (Eintrag(Boden, links) == -1) Punkte += 1;
      if (Eintrag(Boden, rechts) == -1) Punkte += 1;
      ZelleSetzen(links, 1);
      ZelleSetzen(rechts, 1);
    }
  }

  if (Faellt == 2) {
    for (int32_t ms = 0; ms < BildZeit; ++ms) FallSchritt(BombeX, BombeY, BombeVx, BombeVy);
    // The bed: the 40 px behind the truck's centre, opposite to the way it faces.
    if (std::fabs(double(BombeX) - (double(TruckX) - TruckRichtung * 40)) < 30 &&
        std::fabs(double(BombeY) - 380) < 20 && GameOverZeit == 0) {
      Faellt = 0;
      BombeAufTruck = 3;
    }
    if (BombeY > 435) {
      SoundSpielen(Klaenge::Explosion, 0);
      BombeY = 435;
      Faellt = 0;
      Kratern(BombeX);
      BombeExplodiert = Spielzeit;
      if (StationZerstoert == 0 && std::fabs(double(StationX) - BombeX) < 40) {
        Punkte += 500;
        StationZerstoeren();  // the level is won and the station's site cratered
      }
    }
  }
}

void Spielfenster::GetragenesFolgt() {
  if (Traegt == 1) {
    PlatteX = SpielerX;
    PlatteY = static_cast<float>(std::min(double(SpielerY) + 25, 440.0));
  }
  if (Traegt == 2) {
    BombeX = SpielerX;
    BombeY = static_cast<float>(std::min(double(SpielerY) + 40, 435.0));
  }
  if (BombeAufTruck == 3) {
    BombeX = static_cast<float>(double(TruckX) - TruckRichtung * 40);
    BombeY = 380;
  }
}

void Spielfenster::NeueBombe() {
  if (BombeExplodiert == 0 || !(TickAbstand(Spielzeit, BombeExplodiert) > 1500)) return;
  BombeX = static_cast<float>(double(TruckX) + 150);
  if (std::fabs(double(BombeX) - (StationX - 175)) < 50)  // it would lie at the left tower
    BombeX = static_cast<float>(double(TruckX) - 150);
  BombeY = 435;
  BombeExplodiert = 0;
}
