// The level, the rocket station and its countdown, the rocket and the
// station's plasma balls.
#pragma once

#include <array>
#include <cstdint>

struct Stationsstand {
  int32_t Level = 0;
  int32_t StationX = 0;
  int32_t StationZerstoert = 0;
  int32_t LevelStart = 0;
  int32_t CountdownTakt = 0;
  std::array<bool, 27> CountdownAnzeige{};
  float RaketeX = 0, RaketeY = 0;
  int32_t RaketeStart = 0;
  int32_t RaketeTreffer = 0;
  int32_t RaketeLeben = 0;
  std::array<float, 11> PlasmaX{}, PlasmaY{}, PlasmaVx{}, PlasmaVy{};
  std::array<int32_t, 11> PlasmaWeg{};
};
