// What the fuzz targets that play the whole game count as a finding: an
// invariant of the game's state broken after a frame (Invarianten in
// Wiedergabe.h), a failure that escaped the program, and, for a script that
// ends by Escape, not ending within the time limit. A finding aborts with
// one line on stderr, as libFuzzer expects. Included by one target each,
// it also starts the target headless and silent.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "Wiedergabe.h"
#include "app/Spielfenster.h"
#include "game/Runde.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "quorvane_kein_geraet", 1);
  return 0;
}

// The invariants are asked while the game time can still hold them: a
// recorded clock may run a round past 2^31 ms, where the game time wraps.
inline void SpielenUndPruefen(const wg::Skript& s, wg::Optionen o, bool endetMitEscape) {
  wg::Waechter waechter;
  bool gewickelt = false;
  o.nachBild = [&waechter, &gewickelt](wg::Treiber& tr) {
    gewickelt = gewickelt || tr.spiel.runde.Spielzeit < 0;
    if (gewickelt) return;
    const std::string f = waechter(tr.spiel);
    if (f.empty()) return;
    std::fprintf(stderr, "invariant broken after frame %lld (game time %d): %s\n", (long long)tr.bild,
                 tr.spiel.runde.Spielzeit, f.c_str());
    std::abort();
  };
  const wg::Ergebnis e = wg::Spielen(s, o);
  if (e.status == -2) {
    std::fprintf(stderr, "a failure escaped the program: %s\n", e.fehler.c_str());
    std::abort();
  }
  if (e.status == -4 && endetMitEscape) {
    std::fprintf(stderr, "the program did not end by Escape within the time limit\n");
    std::abort();
  }
}
