// The queue of events for the game: those tests put in, delivered first, and
// those translated from SDL's queue. Filled by the translation (Ereignisse.cpp,
// Steuergeraet.cpp) and the test seams, emptied by the window's
// HoleEreignis (Fenster.cpp).
#pragma once

#include <deque>

#include "platform/Ereignisse.h"

namespace win {

struct Ereignisschlange {
  std::deque<Ereignis> eingeschoben;  // queued by tests, delivered first
  std::deque<Ereignis> uebersetzt;    // translated from SDL's queue
};

}  // namespace win
