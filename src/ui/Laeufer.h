// The menu's circuit runners: the path and shades read from the runner
// picture, and each runner's trail and direction.
#pragma once

#include <array>
#include <cstdint>

struct Laeuferbahnen {
  // LaeuferMaske covers x -1..641, y -1..481: index [x + 1][y + 1].
  std::array<std::array<bool, 483>, 643> LaeuferMaske{};
  bool Maske(int32_t x, int32_t y) const { return LaeuferMaske[x + 1][y + 1]; }
  std::array<std::array<uint32_t, 4>, 101> LaeuferFarben{};        // [shade][family]
  std::array<std::array<int32_t, 64>, 51> LaeuferX{}, LaeuferY{};  // [runner][trail point]
  std::array<int32_t, 51> LaeuferDX{}, LaeuferDY{};
};
