// Drawing helpers of every art tool: colours and ramps, cairo paths,
// gradients and text, the interface's steel plates, cells with their own
// clip, one reproducible random source and one value noise, and pixel
// operations on finished pictures.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "Leinwand.h"

namespace kunst {

constexpr double Pi = 3.14159265358979323846;
inline double Grad(double g) { return g * Pi / 180.0; }

// ---- colours ----

struct Farbe {
  double r = 0, g = 0, b = 0;  // 0..1
};
// A colour from 0..255 components.
constexpr Farbe Rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }
Farbe Mische(Farbe a, Farbe b, double t);  // t = 0 gives a, 1 gives b
Farbe Mal(Farbe a, double f);              // brightness scaled by f, clamped to 0..1

// One stop of a ramp or gradient; a below 1 makes it translucent.
struct Stufe {
  double o;
  Farbe f;
  double a = 1.0;
};
using Stufen = std::initializer_list<Stufe>;
// The colour at t of a ramp of stops (offsets ascending), clamped at its ends.
Farbe Rampe(Stufen s, double t);

// Smooth step of x from a to b: 0 below a, 1 above b.
double Glatt(double a, double b, double x);

// ---- cairo: sources, paths, strokes ----

void Quelle(cairo_t* cr, Farbe f, double a = 1.0);
void VerlaufLinear(cairo_t* cr, double x0, double y0, double x1, double y1, Stufen s);
void VerlaufRadial(cairo_t* cr, double x0, double y0, double r0, double x1, double y1, double r1,
                   Stufen s);

// Paths (each starts a new sub-path; the caller fills or strokes).
void Kreis(cairo_t* cr, double x, double y, double r);
void Ellipse(cairo_t* cr, double x, double y, double rx, double ry, double winkel = 0);
void RundRechteck(cairo_t* cr, double x, double y, double w, double h, double r);
void Vieleck(cairo_t* cr, std::initializer_list<std::pair<double, double>> punkte);
void Vieleck(cairo_t* cr, const std::vector<std::pair<double, double>>& punkte);

// Fills a circle or a rectangle in one colour.
void Scheibe(cairo_t* cr, double x, double y, double r, Farbe f, double a = 1.0);
void Flaeche(cairo_t* cr, double x, double y, double w, double h, Farbe f, double a = 1.0);
// Strokes a line from (x0, y0) to (x1, y1).
void Linie(cairo_t* cr, double x0, double y0, double x1, double y1, double breite, Farbe f,
           double a = 1.0);

// ---- cairo: text in the DejaVu faces ----

// Selects the face and size for the text calls below.
void Schrift(cairo_t* cr, double groesse, bool fett, const char* familie = "DejaVu Sans");
// Crisp, hinted glyphs for small interface text.
void ScharfeSchrift(cairo_t* cr);
double TextBreite(cairo_t* cr, const std::string& utf8, double groesse, bool fett,
                  const char* familie = "DejaVu Sans");
// Text in one colour; ausrichtung 0 left, 1 centred, 2 right at x; y is the baseline.
void Text(cairo_t* cr, const std::string& utf8, double x, double y, double groesse, bool fett, Farbe f,
          int ausrichtung = 0, const char* familie = "DejaVu Sans");
// The text's outline as the current path, for glows and gradients; (x, y)
// is the left end of the baseline.
void TextPfad(cairo_t* cr, const std::string& utf8, double x, double y, double groesse, bool fett,
              const char* familie = "DejaVu Sans");
// A name in spaced capitals in the selected face: its width, and its outline
// as the current path from (x, y).
double GesperrtBreite(cairo_t* cr, const char* name, double sperren);
void GesperrtPfad(cairo_t* cr, const char* name, double x, double y, double sperren);

// ---- the interface's metal ----

// A steel plate with rounded corners: a drop shadow (schatten is its
// opacity, 0 for none), a gradient from the top down or, schraeg, from the
// upper-left corner, and a light rim of opacity rand.
void Stahlplatte(cairo_t* cr, double x, double y, double w, double h, double r, Stufen verlauf,
                 bool schraeg = false, double schatten = 0.6, double rand = 0.7);
// A bevelled frame: light upper-left edge, dark lower-right edge.
void Fase(cairo_t* cr, double x, double y, double w, double h, double breite, Farbe hell, Farbe dunkel);
// A screw head with a slot.
void Schraube(cairo_t* cr, double x, double y, double r);

// ---- cells ----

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

// Draws zeichne() in one cell.
template <class F>
void InZelle(cairo_t* cr, double x, double y, double w, double h, F zeichne) {
  Zelle z(cr, x, y, w, h);
  zeichne();
}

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

// ---- random and noise ----

// A mixed hash of up to three values.
uint64_t Hash(uint64_t a, uint64_t b = 0, uint64_t c = 0);
// A value in [0, 1) fixed by its arguments (per-pixel grain, lattice noise).
double Zufall01(uint64_t a, uint64_t b = 0, uint64_t c = 0);

// A reproducible random source (splitmix64).
class Zufall {
 public:
  explicit Zufall(uint64_t saat) : s_(saat) {}
  uint64_t Roh();
  double Gleich() { return double(Roh() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
  double operator()() { return Gleich(); }
  double Bereich(double a, double b) { return a + (b - a) * Gleich(); }

 private:
  uint64_t s_;
};

// Smooth value noise in [0, 1]; periode > 0 makes it repeat every periode
// units in x.
double Rauschen(double x, double y, uint64_t saat, int periode = 0);
// Sum of octaves of Rauschen, again in [0, 1] (the period doubles with each).
double Wolke(double x, double y, uint64_t saat, int oktaven, int periode = 0);

// ---- pixels of finished pictures ----

// Writes one pixel exactly as given (clipped to the picture).
void Punkt(Bild& b, int x, int y, Farbe f);
// Writes one sprite pixel, lifted off the colour key where the colour would
// turn black in 16 bits.
void Setze(Bild& b, int x, int y, Farbe f);
Farbe Lies(const Bild& b, int x, int y);

// Multiplies the brightness of every opaque pixel of the rectangle by a
// factor from 1 - staerke to 1 + staerke (grain on rock, metal, regolith).
void Koernung(Leinwand& l, int x, int y, int w, int h, double staerke, uint64_t saat);
// Recolours every drawn pixel of the rectangle by its brightness (0..1).
void Umfaerben(Bild& b, int x, int y, int w, int h, const std::function<Farbe(double)>& farbe);
// Mirrors the rectangle of a picture left to right, in place.
void Spiegeln(Bild& b, int x, int y, int w, int h);

}  // namespace kunst
