// Lives, and when the astronaut died (0 while he lives).
#pragma once

#include <cstdint>

struct Gefahrenstand {
  int32_t TodZeit = 0;
  int32_t Leben = 0;
};
