// The ground plate and the bomb: carried, falling, on the truck, exploded.
#pragma once

#include <cstdint>

struct Bombenstand {
  int32_t Traegt = 0;
  int32_t Faellt = 0;
  int32_t BombeAufTruck = 0;
  float PlatteX = 0, PlatteY = 0, PlatteVx = 0, PlatteVy = 0;
  float BombeX = 0, BombeY = 0, BombeVx = 0, BombeVy = 0;
  int32_t BombeExplodiert = 0;
};
