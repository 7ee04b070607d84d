// Movement of the steered body (truck or astronaut) with gravity, drag and
// ground friction; the 12800-pixel ring with its 512 ground cells; the truck
// stopped by craters and by the station; the camera easing after the player.
#include <cmath>
#include <string>

#include "app/Spielfenster.h"
#include "game/Bombe.h"
#include "game/Feinde.h"
#include "game/Runde.h"
#include "game/Spieler.h"
#include "game/Station.h"
#include "game/Welt.h"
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
  Eintrag(welt.Boden, c) = wert;
  if (c == 0) welt.Boden[512] = wert;  // cell 512 is the same piece of ground as cell 0
}

void Spielfenster::Kratern(double x) {
  ZelleSetzen(Zelle(x - 12), -1);
  ZelleSetzen(Zelle(x + 13), -1);
}

void Spielfenster::Bewegung() {
  const double reibung = spieler.ImTruck ? 0.997 : 0.993;
  for (int32_t ms = 0; ms < runde.BildZeit; ++ms) {
    spieler.SpielerVy = static_cast<float>(double(spieler.SpielerVy) + 0.00065);
    spieler.SpielerVx = static_cast<float>(double(spieler.SpielerVx) * 0.998);
    spieler.SpielerVy = static_cast<float>(double(spieler.SpielerVy) * 0.998);
    if (spieler.SpielerY > 429) {  // on the ground
      spieler.SpielerVx = static_cast<float>(double(spieler.SpielerVx) * reibung);
      spieler.SpielerVy = static_cast<float>(double(spieler.SpielerVy) * reibung);
    }
    spieler.SpielerX = Plus(spieler.SpielerX, spieler.SpielerVx);
    spieler.SpielerY = Plus(spieler.SpielerY, spieler.SpielerVy);
  }
  if (spieler.SpielerY < 30) {
    spieler.SpielerY = 30;
    spieler.SpielerVy = 0;
  }
  if (spieler.SpielerY > 430 || spieler.ImTruck) {  // the truck never leaves the ground
    spieler.SpielerY = 430;
    spieler.SpielerVy = 0;
  }
}

void Spielfenster::RingWickeln() {
  // The player stays between 12800 and 25600; the camera, the plate and the
  // enemies move with him, so the screen does not jump.
  double d = 0;
  if (spieler.SpielerX < 12800)
    d = Ring;
  else if (spieler.SpielerX > 25600)
    d = -Ring;
  if (d != 0) {
    spieler.SpielerX = Plus(spieler.SpielerX, d);
    spieler.KameraX = Plus(spieler.KameraX, d);
    bombe.PlatteX = Plus(bombe.PlatteX, d);
    for (int32_t e = 1; e <= feinde.FeuerballAnzahl; ++e) Eintrag(feinde.FeuerballX, e) = Plus(feinde.FeuerballX[e], d);
    for (int32_t e = 1; e <= feinde.MeteorAnzahl; ++e) Eintrag(feinde.MeteorX, e) = Plus(feinde.MeteorX[e], d);
    for (int32_t e = 1; e <= feinde.ScheibeAnzahl; ++e) Eintrag(feinde.ScheibeX, e) = Plus(feinde.ScheibeX[e], d);
    for (int32_t e = 1; e <= feinde.TraubeAnzahl; ++e) Eintrag(feinde.TraubeX, e) = Plus(feinde.TraubeX[e], d);
    for (int32_t e = 1; e <= feinde.LanderAnzahl; ++e) Eintrag(feinde.LanderX, e) = Plus(feinde.LanderX[e], d);
  }

  // Everything else is kept within half a ring of the player.
  auto nah = [this](float& v) {
    if (double(v) - spieler.SpielerX < -HalberRing) v = Plus(v, Ring);
    if (double(v) - spieler.SpielerX > HalberRing) v = Plus(v, -Ring);
  };
  nah(spieler.TruckX);
  nah(bombe.BombeX);
  if (station.StationX - double(spieler.SpielerX) < -HalberRing) station.StationX += 12800;
  if (station.StationX - double(spieler.SpielerX) > HalberRing) station.StationX -= 12800;
  nah(station.RaketeX);
}

void Spielfenster::TruckBlockieren() {
  if (!spieler.ImTruck) return;
  const int32_t d = spieler.TruckRichtung;
  auto halt = [this] {
    spieler.SpielerX = static_cast<float>(double(spieler.SpielerX) - double(spieler.SpielerVx) * runde.BildZeit);
    spieler.SpielerVx = 0;
  };
  auto krater = [this](double x) { return Eintrag(welt.Boden, Zelle(x)) == -1; };
  if (d == -1 || d == 1) {
    // Front wheel, rear wheel, then the station tower on the side the truck
    // faces; each test looks at the position the previous one left.
    if (krater(double(spieler.SpielerX) + 60 * d)) halt();
    if (krater(double(spieler.SpielerX) - 35 * d)) halt();
    if (std::fabs(double(spieler.SpielerX) - (double(station.StationX) - 175 * d)) < 105) halt();
  }
  spieler.TruckX = spieler.SpielerX;
}

void Spielfenster::Kamera() {
  const double k = runde.BildZeit + 1;
  const double g = 222 / k;
  spieler.KameraX = static_cast<float>((g * spieler.KameraX + double(spieler.SpielerX) - 320) / (g + 1));
  spieler.KameraX = static_cast<float>((9 * double(spieler.KameraX) + double(spieler.SpielerX) - 320) / 10);
}
