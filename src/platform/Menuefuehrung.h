// The menus without a mouse: the keys (and the pad's X and Y) walk the
// buttons by moving the game's pointer onto them and clicking there, as a
// mouse would, so the game's own mouse handlers do the rest and a recording
// holds only the pointer's events.
#pragma once

#include <cstdint>

namespace win {

// What the menus show now; the shell says so each time it lets events run.
enum class Menueseite {
  Keine,     // a round or the name entry: the keys are the game's
  Startbild, // Enter or Space start
  Knoepfe,   // the menu's four buttons
  Hilfe,     // ... and the help text, its knob at reglerY
  Ende,      // ... and the QUIT button
};
void SetzeMenueseite(Menueseite seite, int32_t reglerY = 0);

// Where the keys put the pointer, in 640 x 480 pixels (exposed for tests).
struct Punkt {
  int32_t x = 0, y = 0;
};
Punkt KnopfMitte(int32_t knopf);  // the menu's button 1..4
constexpr Punkt kQuitMitte{541, 385};
constexpr int32_t kReglerX = 560;                    // the help page's track
constexpr int32_t kReglerOben = 171, kReglerUnten = 301;
constexpr int32_t kReglerSchritt = 3;                // a key or wheel step: about 20 rows of text
constexpr int32_t kReglerSeite = 20;                 // a page: the 133 rows shown

}  // namespace win
