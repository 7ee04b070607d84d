// Timed input as plain text: the scripts the test driver replays and the
// recordings of a player's session are the same format, read and written
// here.
//
// One entry per line, '#' starts a comment:
//   saat <n>             seed: the tick count the start-up reads (fixes Randomize)
//   wende <ms>           the driver's wrap schedules pass their mark this long after the start
//   ziel <merkmal> ...   paths a test script is meant to reach
//   hiscore <hex>        the bytes of hiscore.dat before the start (else: no file)
//   uhr <ms> <ms> ...    a recorded clock: how far the tick count moved at each
//                        event point where it moves (see Uhrtakt); the lines
//                        follow each other. Without them the driver's schedule runs.
//   <ms> <what> [args]   input, delivered at the first moment the program lets
//                        events run once <ms> have passed since the start:
//     taste <vk>         key down (virtual key code; links rechts oben unten y p
//                        are names for 37 39 38 40 89 80)
//     los <vk>           key up
//     zeichen <c>        a character: a decimal Windows-1252 code, or one
//                        UTF-8 character written as itself ("zeichen ä")
//     maus <x> <y>       pointer moved (the menus' pointer follows it)
//     ab <x> <y>         mouse button pressed (left button)
//     auf <x> <y>        mouse button released
//     fokus weg|da       focus lost / gained
//     fenster weg|da     window hidden (minimised) / shown again
//     schliessen         the window's close button
//     ende               Escape (character 27)
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/Ereignisse.h"

namespace win {

struct Eingabe {
  uint32_t t = 0;  // ms since the start
  Ereignis e;
};

struct Skript {
  uint32_t saat = 1;
  uint32_t wende = 4000;
  std::vector<std::string> ziele;
  std::vector<uint8_t> hiscore;   // hiscore.dat before the start; empty: no file
  std::vector<uint32_t> uhr;      // the recorded clock's steps (each >= 1); empty: none
  std::vector<Eingabe> eingaben;  // in time order
};

// Throws std::runtime_error ("line N: ...") on a malformed line, and on an
// input later than a recorded clock reaches.
Skript SkriptLesen(const std::string& text);
std::string SkriptSchreiben(const Skript& s);
std::string Hex(const std::vector<uint8_t>& b);
// Whether an event has a line of its own (activation and painting have none:
// the window makes them itself, and they change nothing the game keeps).
bool Skriptbar(const Ereignis& e);

// Writes a script as it goes on: the clock's steps gathered into lines of
// up to 20, each written out before the next input, so that every line
// written is final.
class Skriptschreiber {
 public:
  explicit Skriptschreiber(std::ostream& aus) : aus_(aus) {}
  // saat, wende (only without a recorded clock), hiscore, ziel.
  void Kopf(const Skript& s, bool mitUhr);
  void Schritt(uint32_t ms);
  void Eingabe(const win::Eingabe& e);
  // Writes the steps still gathered.
  void Ende();

 private:
  std::ostream& aus_;
  std::vector<uint32_t> schritte_;
};

// Where the clock moves, in the driver's schedules and in a recording alike:
// at an event point after a flip, at every one without the screen, and at
// the second of two event points in a row without a flip (a loop that waits
// on the clock). Everywhere else the game reads the same tick count as at
// the event point before, so those points need no entry.
class Uhrtakt {
 public:
  // flips: since the event point before; exklusiv: the screen is held.
  bool Laeuft(int32_t flips, bool exklusiv) {
    const bool laeuft = flips > 0 || !exklusiv || (!vorFlip_ && vorExklusiv_);
    vorFlip_ = flips > 0;
    vorExklusiv_ = exklusiv;
    return laeuft;
  }

 private:
  bool vorFlip_ = true, vorExklusiv_ = true;
};

}  // namespace win
