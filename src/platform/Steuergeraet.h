// Game controllers: any number, plugged in or out while the game runs. A pad
// produces the events the keyboard and mouse would: in a round the arrow
// keys (d-pad and left stick), Y (A), Down (B) and P (Start); in the menus it
// moves and clicks the pointer; on the name entry it picks letters. Its
// shoulder buttons step the volume; Back and Start held together for a
// second quit like Escape.
#pragma once

#include <cstdint>
#include <span>

namespace win {

// Which input applies now; the shell says so each time it lets events run.
enum class Eingabeart {
  Menue,  // start screen and menus: stick and d-pad move the pointer, A clicks
  Runde,  // a round: the game's keys
  Name,   // a name is being typed: d-pad up/down picks the letter at the cursor,
          // right or A adds it, left or B deletes, Start is Enter
};
// nameLaenge: the characters typed so far (Name only).
void SetzeEingabeart(Eingabeart art, int32_t nameLaenge = 0);
Eingabeart AktuelleEingabeart();

// The pads open now.
int32_t Steuergeraete();

// The round's keys that other buttons hold now (the page's touch buttons),
// held as a pad holds them: a key that two inputs hold is let go only when
// neither holds it any more.
void BeruehrteTasten(std::span<const int32_t> tasten);

// The letters a pad picks from on the name entry, in Windows-1252: every
// character the font draws.
constexpr char kPadZeichen[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ\xC4\xD6\xDC" "0123456789@,.-:;_/";

}  // namespace win
