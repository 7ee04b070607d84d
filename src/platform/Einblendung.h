// The window layer's own small display over the presented picture: a line
// of text and, for a volume, a bar of ten steps, shown for kEinblendDauer
// ms after a change of volume, mute, full screen or the playback's controls.
// It is drawn into a copy of the frame on its way to the window, never into
// the game's surfaces, so the game's frames (and a replay's results) stay
// as they are. The game itself never shows it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace win {

constexpr uint32_t kEinblendDauer = 1500;

// Shows text (capitals, digits, space and . : % x - /; others are blank)
// with a bar filled to balken percent (-1: no bar), from now on.
void Einblenden(const std::string& text, int32_t balken = -1);

// While the display is due, the 640 x 480 frame with it drawn over, in
// bild; false (bild untouched) when there is nothing to show.
bool MitEinblendung(const uint16_t* pixel, int32_t abstand, std::vector<uint16_t>& bild);

// The display's text for tests: empty when none is shown.
std::string Eingeblendet();

// A volume one step up (+1) or down (-1), shown: the master volume (which
// also ends muting), the music's or the effects'.
enum class Regler { Gesamt, Musik, Effekte };
void Lautstaerkeschritt(Regler regler, int32_t richtung);
// Muting switched, shown.
void StummUmschalten();

}  // namespace win
