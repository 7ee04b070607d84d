// The bitmap font's glyph tables, filled at start-up.
#pragma once

#include <array>
#include <cstdint>

struct Schriftsatz {
  std::array<int32_t, 31> SchriftGross{}, SchriftKlein{};
  std::array<int32_t, 21> SchriftZiffern{};
};
