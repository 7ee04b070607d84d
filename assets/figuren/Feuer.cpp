// Flames: the jet pack's flame (3 frames of 15 x 30, pointing down from the
// nozzle at the top edge) and the rocket's exhaust (3 frames of 30 x 15 each
// way, its root at the edge that touches the rocket's nozzle).
#include <cmath>

#include "Figuren.h"

namespace figuren {

// A flame from its root at (x, y), blowing in direction richtung (radians,
// 0 = +x), laenge long and breite wide at the root. Layers from the red
// outside to the white-blue core; the seed shapes the flicker.
void Flamme(cairo_t* cr, double x, double y, double richtung, double laenge, double breite,
            uint64_t saat) {
  Zufall z(saat);
  Merke m(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, richtung);
  struct Schicht {
    double l, b;
    Farbe innen, aussen;
  };
  const Schicht schichten[] = {
      {1.00, 1.00, Rgb(255, 120, 30), Rgb(200, 40, 16)},
      {0.78, 0.74, Rgb(255, 200, 70), Rgb(255, 130, 30)},
      {0.52, 0.50, Rgb(255, 250, 200), Rgb(255, 210, 90)},
      {0.24, 0.32, Rgb(230, 245, 255), Rgb(150, 200, 255)},
  };
  const double wackel1 = z.Bereich(-0.22, 0.22), wackel2 = z.Bereich(-0.3, 0.3);
  for (const Schicht& s : schichten) {
    const double L = laenge * s.l, hb = breite / 2 * s.b;
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -hb);
    cairo_curve_to(cr, L * 0.25, -hb * 1.35, L * 0.6, -hb * (0.7 + wackel1), L, hb * wackel2 * 0.8);
    cairo_curve_to(cr, L * 0.6, hb * (0.7 - wackel1), L * 0.25, hb * 1.35, 0, hb);
    cairo_close_path(cr);
    VerlaufLinear(cr, 0, 0, L, 0, {{0, s.innen}, {0.55, Mische(s.innen, s.aussen, 0.5)}, {1, s.aussen}});
    cairo_fill(cr);
  }
  // Sparks beyond the tip.
  for (int i = 0; i < 3; ++i) {
    const double d = laenge * z.Bereich(0.85, 1.08), q = breite * z.Bereich(-0.35, 0.35);
    Scheibe(cr, d, q, z.Bereich(0.55, 0.9), i == 0 ? Rgb(255, 230, 120) : Rgb(255, 140, 40));
  }
}

kunst::Bild ZeichneFeuer() {
  kunst::Leinwand l(90, 60);
  cairo_t* cr = l.cr;
  const double jetLaenge[3] = {24, 28.5, 21};
  const double abgasLaenge[3] = {25, 28.5, 22};
  for (int f = 0; f < 3; ++f) {
    InZelle(cr, 15 * f, 0, 15, 30, [&] { Flamme(cr, 7.5, -0.5, Pi / 2, jetLaenge[f], 7.2, 100 + f); });
    {  // rocket pointing right: the flame leaves its left end, blowing left
      Zelle z(cr, 30 * f, 30, 30, 15);
      Flamme(cr, 30.5, 7.5, Pi, abgasLaenge[f], 9.5, 200 + f);
    }
    {  // rocket pointing left: the flame leaves its right end, blowing right
      Zelle z(cr, 30 * f, 45, 30, 15);
      Flamme(cr, -0.5, 7.5, 0, abgasLaenge[f], 9.5, 200 + f);
    }
  }
  return l.AlsBild();
}

}  // namespace figuren
