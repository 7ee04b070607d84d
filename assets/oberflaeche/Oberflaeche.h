// The interface artwork: menu pictures, runner picture, font sheet, pointer,
// start picture and the two background sheets. The interface's palette and
// the circuit-board layout that the menu background and the
// runner picture both follow.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Leinwand.h"
#include "Malen.h"
#include "Sprache.h"

namespace ob {

using namespace kunst;

// The palette of the whole interface.
namespace farbe {
inline const Farbe Platine = Rgb(40, 44, 50);        // board grey; the runner trails fade into it
inline const Farbe SchieneSchein = Rgb(50, 70, 66);  // soft glow beside a trace
inline const Farbe Schacht = Rgb(16, 19, 22);        // dark button slots
inline const Farbe Feld = Rgb(150, 214, 138);        // the light-green display field
inline const Farbe FeldHell = Rgb(184, 236, 170);
inline const Farbe FeldDunkel = Rgb(104, 170, 96);
inline const Farbe Tinte = Rgb(18, 64, 28);          // dark green ink on the field
inline const Farbe TinteMittel = Rgb(40, 104, 50);
inline const Farbe Grau = Rgb(168, 174, 180);        // grey label
}  // namespace farbe

// The exact colour of every trace's centre line in the menu background. The
// runner paths run on exactly these pixels, and no other background pixel has
// this colour.
inline constexpr uint8_t RillenR = 46, RillenG = 58, RillenB = 57;

// ---- the circuit board of the menu ----
struct Platine {
  static constexpr int W = 640, H = 480;
  std::vector<uint8_t> maske = std::vector<uint8_t>(W * H, 0);
  bool Pfad(int x, int y) const { return x >= 0 && y >= 0 && x < W && y < H && maske[y * W + x]; }
  int Nachbarn(int x, int y) const {
    return Pfad(x + 1, y) + Pfad(x - 1, y) + Pfad(x, y + 1) + Pfad(x, y - 1);
  }
  // Junctions (three or four neighbours) where the visible traces get a pad.
  std::vector<std::pair<int, int>> knoten;
};
const Platine& DiePlatine();

// Screen layout of the menu background.
namespace lage {
inline constexpr int FeldX = 232, FeldY = 124, FeldW = 348, FeldH = 300;     // display field bezel
inline constexpr int TitelX = 232, TitelY = 30, TitelW = 348, TitelH = 76;   // title plate
inline constexpr int GehaeuseX = 42, GehaeuseY = 176, GehaeuseW = 151, GehaeuseH = 188;  // button housing
inline constexpr int ScopeX = 118, ScopeY = 92, ScopeR = 52;                 // round scope, top left
inline constexpr int ChipX = 58, ChipY = 388, ChipW = 120, ChipH = 40;       // chip under the buttons
}  // namespace lage

// ---- the sheets ----
// The sheets with words (menu, start picture, billboard) are drawn in the
// language s.
kunst::Bild ZeichneSchrift();       // SchriftSatz.bmp 323 x 96
kunst::Bild ZeichneMenue(Sprache s);  // Menue.bmp 640 x 1480
kunst::Bild ZeichneLaeufer();       // MenueLaeufer.bmp 640 x 480
kunst::Bild ZeichneZeiger();        // pointer.bmp 246 x 25
// start.bmp 640 x 480, from the round's sheets in bilder
kunst::Bild ZeichneStart(const std::string& bilder, Sprache s);
kunst::Bild ZeichneBerge();         // berge.bmp 640 x 480
kunst::Bild ZeichneGalaxie(Sprache s);  // galaxy.bmp 250 x 1750

// Pieces of Menue.bmp, drawn by their own files.
kunst::Bild ZeichneHintergrund(Sprache s);  // 640 x 480
kunst::Bild ZeichneKnopf(int i, bool hell, Sprache s);  // 135 x 43, i = 1..4
kunst::Bild ZeichneRegler();        // 10 x 10
kunst::Bild ZeichneHilfeTafel(Sprache s);  // 323 x 276
kunst::Bild ZeichneHighscoreTafel(const kunst::Bild& schrift, Sprache s);
kunst::Bild ZeichneAbspannTafel(Sprache s);
kunst::Bild ZeichneHilfeText(Sprache s);  // 268 x 1000
// A light key cap with a dark ink rim, lit from above (the START plate of
// the start picture, the keys of the help legend, the OK of the highscore
// page); with schatten a soft shadow below and right of it.
void Kappe(cairo_t* cr, double x, double y, double w, double h, double r, Farbe oben, Farbe unten,
           bool schatten);
// Colour of the scroll track's column x (0..9 across the knob's width); the
// knob's square background uses the same colours so it sits in the track.
Farbe SchienenFarbe(int spalte);

// The mountain panorama, 1920 x 160, also used by the start picture.
kunst::Bild BergPanorama();
}  // namespace ob
