// How the game's procedures fail: a Fehlschlag thrown to the owner of the
// failure path (a frame not flipped, a round abandoned, a catalogue left
// incomplete), and the program's orderly end.
#pragma once

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

// The codes of the game's own failures; a failing display or sound call
// carries the code that call returned (dd::DDERR_..., ds::DSERR_...).
namespace Fehlercode {
constexpr int32_t Intern = -1;             // an index outside its array, a file not read or written
constexpr int32_t Ueberlauf = 6;           // a whole number outside 32 bits
constexpr int32_t DivisionDurchNull = 11;  // a division by a zero divisor
}  // namespace Fehlercode

// A failing platform call or an internal fault: thrown to the owner of the
// failure path (frame not flipped, round abandoned, catalogue incomplete).
struct Fehlschlag : std::runtime_error {
  int32_t code;
  Fehlschlag(int32_t c, const std::string& was) : std::runtime_error(was), code(c) {}
};

// Thrown by EndIt; main() catches it and ends the process with its status.
struct ProgrammEnde {
  int status = 0;
};

// A failure as a line on stderr says it: what failed and its code.
inline std::string Ursache(const Fehlschlag& f) {
  char code[16];
  std::snprintf(code, sizeof code, "%08X", static_cast<uint32_t>(f.code));
  return std::string(f.what()) + " (Code 0x" + code + ")";
}

// Throws Fehlschlag when a platform call did not return 0.
inline void Pruefe(int32_t hr, const char* was) {
  if (hr != 0) throw Fehlschlag(hr, was);
}
