// pointer.bmp (246 x 25): six glove pointers of 41 x 25 side by side. The
// menu uses the first: its fingertip is at (20, 0), where the menu puts the
// mouse position (it draws the pointer at x − 20, y).
#include <cmath>

#include "Oberflaeche.h"

namespace ob {

namespace {

const Farbe Umriss = Rgb(26, 30, 36);
const Farbe Handschuh = Rgb(244, 248, 244);
const Farbe Schatten = Rgb(184, 194, 190);

void Form(cairo_t* cr, double x, double y, double w, double h, double r) {
  RundRechteck(cr, x, y, w, h, r);
}

// Fills the current path with the glove's shading and outlines it.
void Fuellen(cairo_t* cr, double x0, double y0, double x1, double y1) {
  VerlaufLinear(cr, x0, y0, x1, y1, {{0, {Handschuh.r, Handschuh.g, Handschuh.b}}, {1, {Schatten.r, Schatten.g, Schatten.b}}});
  cairo_fill_preserve(cr);
  Quelle(cr, Umriss);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

void Manschette(cairo_t* cr, double x, double y, double w) {
  Form(cr, x, y, w, 4.5, 1.5);
  VerlaufLinear(cr, 0, y, 0, y + 4.5, {{0, {0.66, 0.95, 0.62}}, {1, {0.25, 0.6, 0.3}}});
  cairo_fill_preserve(cr);
  Quelle(cr, Umriss);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

// A hand pointing up with its fingertip at (20, 0.6) of the cell, the
// folded fingers to the right, the thumb to the left; with gebeugt the
// finger is bent (a tap).
void Zeigefinger(cairo_t* cr, bool gebeugt) {
  const double fy = gebeugt ? 3.5 : 0.6;
  // Folded fingers, then the palm over their lower ends.
  const double knoechel[3][3] = {{22.4, 7.6, 4.4}, {26.6, 8.4, 4.2}, {30.6, 9.6, 3.8}};
  for (auto& k : knoechel) {
    Form(cr, k[0], k[1], k[2], 8, 2.0);
    Fuellen(cr, k[0], 0, k[0] + k[2], 0);
  }
  Form(cr, 16.6, 11.0, 18.0, 10.2, 3.2);
  Fuellen(cr, 17, 11, 34, 21);
  // Thumb.
  cairo_save(cr);
  cairo_translate(cr, 16.5, 15.0);
  cairo_rotate(cr, -0.6);
  Form(cr, -7.0, -2.6, 9.5, 5.2, 2.6);
  Fuellen(cr, -7, -3, 2, 3);
  cairo_restore(cr);
  // The index finger.
  Form(cr, 17.4, fy, 5.4, 15.0 - fy, 2.7);
  Fuellen(cr, 17.4, 0, 22.8, 0);
  Manschette(cr, 17.6, 20.0, 16.2);
}

void OffeneHand(cairo_t* cr) {
  for (int i = 0; i < 4; ++i) {
    const double x = 13.4 + i * 4.3, top = i == 1 || i == 2 ? 1.0 : 2.6;
    Form(cr, x, top, 4.4, 12.0, 2.1);
    Fuellen(cr, x, 0, x + 4.4, 0);
  }
  Form(cr, 13.2, 8.8, 17.8, 12.2, 3.5);
  Fuellen(cr, 13, 9, 31, 21);
  Form(cr, 8.6, 10.4, 8.4, 4.8, 2.4);
  Fuellen(cr, 9, 10, 17, 15);
  Manschette(cr, 14.0, 20.0, 16.4);
}

void Faust(cairo_t* cr) {
  Form(cr, 12.6, 5.6, 18.8, 15.4, 4.5);
  Fuellen(cr, 13, 6, 31, 21);
  Quelle(cr, Schatten);
  cairo_set_line_width(cr, 1);
  for (double x : {17.5, 21.5, 25.5}) {
    cairo_move_to(cr, x + 0.5, 6.5);
    cairo_line_to(cr, x + 0.5, 11.5);
    cairo_stroke(cr);
  }
  Form(cr, 11.0, 11.0, 10.0, 5.0, 2.5);
  Fuellen(cr, 11, 11, 21, 16);
  Manschette(cr, 14.0, 20.0, 16.4);
}

// The pointing hand turned to point left or right.
void Seitlich(cairo_t* cr, bool links) {
  cairo_save(cr);
  cairo_translate(cr, 20.5, 12.5);
  if (links) cairo_scale(cr, -1, 1);
  cairo_rotate(cr, 1.5708);
  cairo_scale(cr, 0.9, 0.9);
  cairo_translate(cr, -23.0, -12.5);
  Zeigefinger(cr, false);
  cairo_restore(cr);
}

}  // namespace

kunst::Bild ZeichneZeiger() {
  kunst::Leinwand l(246, 25);
  cairo_t* cr = l.cr;
  for (int i = 0; i < 6; ++i) {
    cairo_save(cr);
    cairo_translate(cr, 41 * i, 0);
    cairo_rectangle(cr, 0, 0, 41, 25);
    cairo_clip(cr);
    switch (i) {
      case 0: Zeigefinger(cr, false); break;
      case 1: Zeigefinger(cr, true); break;
      case 2: OffeneHand(cr); break;
      case 3: Faust(cr); break;
      case 4: Seitlich(cr, true); break;
      case 5: Seitlich(cr, false); break;
    }
    cairo_restore(cr);
  }
  return l.AlsBild();
}

}  // namespace ob
