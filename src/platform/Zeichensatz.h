// Text typed into the window arrives as UTF-8; the game's font and its
// names are Windows-1252 bytes.
#pragma once

#include <string>

namespace win {

// UTF-8 text as Windows-1252 bytes; characters without a code, invalid and
// overlong sequences are dropped.
std::string Cp1252(const std::string& utf8);

}  // namespace win
