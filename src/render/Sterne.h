// The star field's offsets, drawn anew at the start of every round.
#pragma once

#include <array>
#include <cstdint>

struct Sternfeld {
  std::array<uint8_t, 2001> SternVersatzX{}, SternVersatzY{};
};
