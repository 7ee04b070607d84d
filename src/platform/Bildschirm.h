// The size of the game's picture: every frame is composed at 640 x 480
// pixels, whatever the size of the window or screen it is shown on.
#pragma once

#include <cstdint>

namespace win {

constexpr int32_t BildBreite = 640;
constexpr int32_t BildHoehe = 480;

}  // namespace win
