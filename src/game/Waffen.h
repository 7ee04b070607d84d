// The shots in flight and the truck's cannon.
#pragma once

#include <array>
#include <cstdint>

struct Waffenstand {
  std::array<bool, 11> SchussAktiv{};
  std::array<double, 11> SchussX{}, SchussY{}, SchussDx{}, SchussDy{};
  int32_t NaechsterSchuss = 0;
  float KanonenHub = 0;
  int32_t KanonenWinkel = 0;
};
