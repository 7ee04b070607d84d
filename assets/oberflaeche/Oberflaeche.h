// The interface artwork: menu pictures, runner picture, font sheet, pointer,
// start picture and the two background sheets. Shared colours, drawing
// helpers and the circuit-board layout that the menu background and the
// runner picture both follow.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Leinwand.h"

namespace ob {

// A colour with components 0..1.
struct Farbe {
  double r, g, b;
};

inline Farbe Mische(Farbe a, Farbe b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline Farbe Rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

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

// ---- cairo helpers ----
void Setze(cairo_t* cr, Farbe f, double a = 1.0);
void RundRechteck(cairo_t* cr, double x, double y, double w, double h, double r);
// Text in a DejaVu face; ausrichtung 0 left, 1 centred, 2 right at x; y is the baseline.
void Text(cairo_t* cr, const std::string& utf8, double x, double y, double groesse, bool fett, Farbe f,
          int ausrichtung = 0, const char* familie = "DejaVu Sans");
double TextBreite(cairo_t* cr, const std::string& utf8, double groesse, bool fett,
                  const char* familie = "DejaVu Sans");
// Crisp, hinted glyphs for small interface text.
void ScharfeSchrift(cairo_t* cr);
// A bevelled plate: light upper-left edge, dark lower-right edge.
void Fase(cairo_t* cr, double x, double y, double w, double h, double breite, Farbe hell, Farbe dunkel);
// A screw head with a slot.
void Schraube(cairo_t* cr, double x, double y, double r);

// ---- pixel helpers ----
// Every pixel that would become the colour key in RGB565 but is not exact
// black becomes exact black (for pictures on black that fade out softly).
void Saeubern(kunst::Bild& b);
// Copies a picture fully opaque: nothing becomes transparent, near-black is
// lifted off the key.
kunst::Bild Deckend(const kunst::Leinwand& l);
void Punkt(kunst::Bild& b, int x, int y, Farbe f);
Farbe Lies(const kunst::Bild& b, int x, int y);
// Places a picture on a cairo canvas (for composing).
void Malen(cairo_t* cr, const kunst::Bild& b, double x, double y);

// ---- deterministic noise ----
uint32_t Hash(uint32_t a, uint32_t b = 0, uint32_t c = 0);
double Zufall01(uint32_t a, uint32_t b = 0, uint32_t c = 0);  // [0, 1)
// Smooth value noise; with periode > 0 it repeats every periode units in x.
double Rauschen(double x, double y, uint32_t saat, int periode = 0);
double Fbm(double x, double y, uint32_t saat, int oktaven, int periode = 0);

// A small deterministic generator for placing things.
struct Wuerfel {
  uint32_t zustand;
  explicit Wuerfel(uint32_t s) : zustand(s * 2654435761u + 12345u) {}
  double operator()() {
    zustand ^= zustand << 13;
    zustand ^= zustand >> 17;
    zustand ^= zustand << 5;
    return (zustand & 0xffffff) / double(0x1000000);
  }
};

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
kunst::Bild ZeichneSchrift();       // SchriftSatz.bmp 323 x 96
kunst::Bild ZeichneMenue();         // Menue.bmp 640 x 1480
kunst::Bild ZeichneLaeufer();       // MenueLaeufer.bmp 640 x 480
kunst::Bild ZeichneZeiger();        // pointer.bmp 246 x 25
kunst::Bild ZeichneStart();         // start.bmp 640 x 480
kunst::Bild ZeichneBerge();         // berge.bmp 640 x 480
kunst::Bild ZeichneGalaxie();       // galaxy.bmp 250 x 1750

// Pieces of Menue.bmp, drawn by their own files.
kunst::Bild ZeichneHintergrund();   // 640 x 480
kunst::Bild ZeichneKnopf(int i, bool hell);  // 135 x 43, i = 1..4
kunst::Bild ZeichneRegler();        // 10 x 10
kunst::Bild ZeichneHilfeTafel();    // 323 x 276
kunst::Bild ZeichneHighscoreTafel(const kunst::Bild& schrift);
kunst::Bild ZeichneAbspannTafel();
kunst::Bild ZeichneHilfeText();     // 268 x 1000
// Colour of the scroll track's column x (0..9 across the knob's width); the
// knob's square background uses the same colours so it sits in the track.
Farbe SchienenFarbe(int spalte);

// The mountain panorama, 1920 x 160, also used by the start picture.
kunst::Bild BergPanorama();
}  // namespace ob
