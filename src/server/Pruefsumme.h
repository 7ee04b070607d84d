// SHA-256 in hex: the names of stored recordings and of sessions.
#pragma once

#include <string>
#include <string_view>

namespace rl {

std::string Sha256Hex(std::string_view daten);

}  // namespace rl
