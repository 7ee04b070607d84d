// Drawing helpers shared by the sprite sheets: colours, gradients, paths,
// cells with their own clip, a reproducible random source and value noise,
// and a few operations on finished pictures (mirroring, copying).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "Leinwand.h"

namespace figuren {

constexpr double Pi = 3.14159265358979323846;
inline double Grad(double g) { return g * Pi / 180.0; }

struct Farbe {
  double r = 0, g = 0, b = 0;  // 0..1
};
// A colour from 0..255 components.
constexpr Farbe F(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }
Farbe Mische(Farbe a, Farbe b, double t);  // t = 0 gives a, 1 gives b
Farbe Mal(Farbe a, double f);              // brightness scaled by f

void Quelle(cairo_t* cr, Farbe f, double a = 1.0);

using Stufen = std::initializer_list<std::pair<double, Farbe>>;
// The colour at t of a ramp of stops (offsets ascending), clamped at its ends.
Farbe Rampe(Stufen s, double t);
void VerlaufLinear(cairo_t* cr, double x0, double y0, double x1, double y1, Stufen s);
void VerlaufRadial(cairo_t* cr, double x0, double y0, double r0, double x1, double y1, double r1,
                   Stufen s);

// Paths (each starts a new sub-path; the caller fills or strokes).
void Kreis(cairo_t* cr, double x, double y, double r);
void Ellipse(cairo_t* cr, double x, double y, double rx, double ry, double winkel = 0);
void RundRechteck(cairo_t* cr, double x, double y, double w, double h, double r);
void Vieleck(cairo_t* cr, std::initializer_list<std::pair<double, double>> punkte);
void Vieleck(cairo_t* cr, const std::vector<std::pair<double, double>>& punkte);

// Strokes a line from (x0, y0) to (x1, y1).
void Linie(cairo_t* cr, double x0, double y0, double x1, double y1, double breite, Farbe f,
           double a = 1.0);

// One cell of a sheet: while it lives, drawing is translated to (x, y) and
// clipped to w x h.
class Zelle {
 public:
  Zelle(cairo_t* cr, double x, double y, double w, double h);
  ~Zelle();
  Zelle(const Zelle&) = delete;
  Zelle& operator=(const Zelle&) = delete;

 private:
  cairo_t* cr_;
};

// Save/restore around a block.
class Merke {
 public:
  explicit Merke(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
  ~Merke() { cairo_restore(cr_); }
  Merke(const Merke&) = delete;
  Merke& operator=(const Merke&) = delete;

 private:
  cairo_t* cr_;
};

// A reproducible random source (splitmix64).
class Zufall {
 public:
  explicit Zufall(uint64_t saat) : s_(saat) {}
  uint64_t Roh();
  double Gleich() { return double(Roh() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
  double Bereich(double a, double b) { return a + (b - a) * Gleich(); }

 private:
  uint64_t s_;
};

// Smooth value noise in [0, 1]; period p (> 0) makes it repeat in x.
double Rauschen(double x, double y, uint64_t saat, int periode = 0);
// Sum of octaves of Rauschen, again in [0, 1].
double Wolke(double x, double y, uint64_t saat, int oktaven, int periode = 0);

// Multiplies the brightness of every opaque pixel of the rectangle by a
// factor from 1 - staerke to 1 + staerke (grain on rock, metal, regolith).
void Koernung(kunst::Leinwand& l, int x, int y, int w, int h, double staerke, uint64_t saat);

// Writes one pixel of a finished picture, lifted off the colour key where
// the colour would turn black in 16 bits.
void Setze(kunst::Bild& b, int x, int y, Farbe f);

// Mirrors the rectangle of a picture left to right, in place.
void Spiegeln(kunst::Bild& b, int x, int y, int w, int h);
// Copies a rectangle from one picture into another.
void Kopiere(kunst::Bild& ziel, int zx, int zy, const kunst::Bild& quelle, int qx, int qy, int w,
             int h);

// Text with the toy font API; (x, y) is the left end of the baseline.
void Text(cairo_t* cr, const char* schrift, bool fett, double groesse, double x, double y,
          const char* s);
// Width of a text in that font.
double TextBreite(cairo_t* cr, const char* schrift, bool fett, double groesse, const char* s);

}  // namespace figuren
