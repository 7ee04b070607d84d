// The round's keys as the player binds them (taste_links = Left, A,
// Pad x): each action of a round on one or two keys and a pad button. The
// mapping happens where system keys become the game's key codes, so the
// game sees its usual keys; it applies in a round only, never on the name
// entry or in the menus. Without bindings every key is today's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Einstellungen.h"

namespace win {

// Takes the settings' bindings. A key that has another meaning (Escape,
// Enter, the volume, mute, full-screen and picture keys), one already bound
// or already another action's usual key, a name that is no key or pad
// button, more than two keys or one button: refused with one line on stderr
// naming the file's line (pfad), the rest of the line applies. An action
// left without keys keeps its usual ones. Called again, it starts afresh.
void SetzeBelegung(const std::vector<Tastenzeile>& zeilen, const std::string& pfad);

// The game's key code for a system key going down or up: in a round a bound
// key gives its action's code and an action's usual key that was bound
// away gives none (0); elsewhere, and for every other key, Tastencode's. A
// key going up gives what it gave going down, so no key is left held when
// the round begins or ends between the two.
int32_t BelegteTaste(int32_t systemKeycode, int32_t systemScancode, bool unten, bool runde);

// The pad button (SDL's number) bound to the game's key taste, or -1.
int32_t RundenKnopf(int32_t taste);

}  // namespace win
