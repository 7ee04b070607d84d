// The menu screens and the name entry: the page, the buttons, the help
// page's knob and the name being typed.
#pragma once

#include <cstdint>
#include <string>

struct Menuestand {
  int32_t MenueSeite = 0;
  int32_t KnopfMaus = 0;
  int32_t KnopfGedrueckt = 0;
  int32_t ReglerY = 0;
  bool ReglerZiehen = false;
  bool EintragOffen = false;
  std::string EingabeName;        // Windows-1252 bytes, 0..8 characters
  int32_t LetzterKnopfSound = 0;  // static local of Form_MouseMove
  int32_t MenueZeitVorher = 0;    // static local of Zeichne_Menue
};
