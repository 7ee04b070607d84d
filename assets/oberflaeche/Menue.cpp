// Menue.bmp (640 x 1480), the collection of the menu's parts at the places
// the menu copies them from:
//   (0, 0, 640, 480)            background
//   (0, 437 + 43 i, 135, 43)    button i = 1..4, normal
//   (135, 437 + 43 i, 135, 43)  button i, highlighted
//   (270, 642, 10, 10)          scroll knob
//   (0, 652 / 928 / 1204, 323, 276)  help, highscore and credits panels
//   (324, 480, 268, 1000)       help text
// Everything else, (592, 480, 48, 1000) among it, stays black.
#include "Oberflaeche.h"

namespace ob {

kunst::Bild ZeichneMenue(Sprache s) {
  kunst::Bild b(640, 1480);
  kunst::Einsetzen(b, ZeichneHintergrund(s), 0, 0);
  for (int i = 1; i <= 4; ++i) {
    kunst::Einsetzen(b, ZeichneKnopf(i, false, s), 0, 437 + 43 * i);
    kunst::Einsetzen(b, ZeichneKnopf(i, true, s), 135, 437 + 43 * i);
  }
  kunst::Einsetzen(b, ZeichneRegler(), 270, 642);
  kunst::Einsetzen(b, ZeichneHilfeTafel(s), 0, 652);
  kunst::Einsetzen(b, ZeichneHighscoreTafel(ZeichneSchrift(), s), 0, 928);
  kunst::Einsetzen(b, ZeichneAbspannTafel(s), 0, 1204);
  kunst::Einsetzen(b, ZeichneHilfeText(s), 324, 480);
  return b;
}

}  // namespace ob
