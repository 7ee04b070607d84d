// The program's lines on stderr: each one after the prefix "quorvane: ".
#pragma once

#include <string>

namespace win {

void Protokoll(const std::string& zeile);

}  // namespace win
