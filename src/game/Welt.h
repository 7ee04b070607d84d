// The ground of the ring: 512 cells (and the copies 0 and 513 at its ends).
#pragma once

#include <array>
#include <cstdint>

struct Welt {
  std::array<int32_t, 514> Boden{};
};
