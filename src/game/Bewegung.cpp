// Movement of the steered body (truck or astronaut) with gravity, drag and
// ground friction; the 12800-pixel ring with its 512 ground cells; the truck
// stopped by craters and by the station; the camera easing after the player.
#include <cmath>
#include <string>

#include "app/Spielfenster.h"
#include "app/Zahlen.h"

namespace {

constexpr double Ring = 12800;
constexpr double HalberRing = 6400;

float Plus(float v, double d) { return static_cast<float>(double(v) + d); }

}  // namespace

int32_t Spielfenster::Zelle(double x) const {
  return (Gerundet(x) % 12800) / 25;
}

int32_t Spielfenster::Zelle(int32_t x) const { return (x % 12800) / 25; }

void Spielfenster::ZelleSetzen(int32_t c, int32_t wert) {
  Eintrag(Boden, c) = wert;
  if (c == 0) Boden[512] = wert;  // cell 512 is the same piece of ground as cell 0
}

void Spielfenster::Kratern(double x) {
  ZelleSetzen(Zelle(x - 12), -1);
  ZelleSetzen(Zelle(x + 13), -1);
}

void Spielfenster::Bewegung() {
  const double reibung = ImTruck ? 0.997 : 0.993;
  for (int32_t ms = 0; ms < BildZeit; ++ms) {
    SpielerVy = static_cast<float>(double(SpielerVy) + 0.00065);
    SpielerVx = static_cast<float>(double(SpielerVx) * 0.998);
    SpielerVy = static_cast<float>(double(SpielerVy) * 0.998);
    if (SpielerY > 429) {  // on the ground
      SpielerVx = static_cast<float>(double(SpielerVx) * reibung);
      SpielerVy = static_cast<float>(double(SpielerVy) * reibung);
    }
    SpielerX = Plus(SpielerX, SpielerVx);
    SpielerY = Plus(SpielerY, SpielerVy);
  }
  if (SpielerY < 30) {
    SpielerY = 30;
    SpielerVy = 0;
  }
  if (SpielerY > 430 || ImTruck) {  // the truck never leaves the ground
    SpielerY = 430;
    SpielerVy = 0;
  }
}

void Spielfenster::RingWickeln() {
  // The player stays between 12800 and 25600; the camera, the plate and the
  // enemies move with him, so the screen does not jump.
  double d = 0;
  if (SpielerX < 12800)
    d = Ring;
  else if (SpielerX > 25600)
    d = -Ring;
  if (d != 0) {
    SpielerX = Plus(SpielerX, d);
    KameraX = Plus(KameraX, d);
    PlatteX = Plus(PlatteX, d);
    for (int32_t e = 1; e <= FeuerballAnzahl; ++e) Eintrag(FeuerballX, e) = Plus(FeuerballX[e], d);
    for (int32_t e = 1; e <= MeteorAnzahl; ++e) Eintrag(MeteorX, e) = Plus(MeteorX[e], d);
    for (int32_t e = 1; e <= ScheibeAnzahl; ++e) Eintrag(ScheibeX, e) = Plus(ScheibeX[e], d);
    for (int32_t e = 1; e <= TraubeAnzahl; ++e) Eintrag(TraubeX, e) = Plus(TraubeX[e], d);
    for (int32_t e = 1; e <= LanderAnzahl; ++e) Eintrag(LanderX, e) = Plus(LanderX[e], d);
  }

  // Everything else is kept within half a ring of the player.
  auto nah = [this](float& v) {
    if (double(v) - SpielerX < -HalberRing) v = Plus(v, Ring);
    if (double(v) - SpielerX > HalberRing) v = Plus(v, -Ring);
  };
  nah(TruckX);
  nah(BombeX);
  if (StationX - double(SpielerX) < -HalberRing) StationX += 12800;
  if (StationX - double(SpielerX) > HalberRing) StationX -= 12800;
  nah(RaketeX);
}

void Spielfenster::TruckBlockieren() {
  if (!ImTruck) return;
  const int32_t d = TruckRichtung;
  auto halt = [this] {
    SpielerX = static_cast<float>(double(SpielerX) - double(SpielerVx) * BildZeit);
    SpielerVx = 0;
  };
  auto krater = [this](double x) { return Eintrag(Boden, Zelle(x)) == -1; };
  if (d == -1 || d == 1) {
    // Front wheel, rear wheel, then the station tower on the side the truck
    // faces; each test looks at the position the previous one left.
    if (krater(double(SpielerX) + 60 * d)) halt();
    if (krater(double(SpielerX) - 35 * d)) halt();
    if (std::fabs(double(SpielerX) - (double(StationX) - 175 * d)) < 105) halt();
  }
  TruckX = SpielerX;
}

void Spielfenster::Kamera() {
  const double k = BildZeit + 1;
  const double g = 222 / k;
  KameraX = static_cast<float>((g * KameraX + double(SpielerX) - 320) / (g + 1));
  KameraX = static_cast<float>((9 * double(KameraX) + double(SpielerX) - 320) / 10);
}
