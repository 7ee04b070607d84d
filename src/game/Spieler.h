// The player: the keys held, in the truck or on foot, the directions, the
// jet pack's fuel, and where the astronaut, the truck and the camera are.
#pragma once

#include <array>
#include <cstdint>

struct Spielerstand {
  bool TasteLinks = false, TasteRechts = false, TasteOben = false, TasteUnten = false, TasteY = false;
  bool UntenFrei = false;
  bool YFrei = false;
  bool ImTruck = false;
  int32_t AstronautRichtung = 0;
  int32_t TruckRichtung = 0;
  bool Schub = false;
  double Treibstoff = 0;
  std::array<bool, 27> TankAnzeige{};
  float SpielerX = 0, SpielerY = 0;
  float SpielerVx = 0, SpielerVy = 0;
  float TruckX = 0;
  float KameraX = 0;
};
