// The bomb: a steel sphere on a foot ring with a carrying handle on top and
// a belt of three lamps, once lit red and once lit green. Its foot stands on
// the cell's bottom edge, so it rests on the ground (y 435) and on the
// truck's deck (y 380) alike.
#include <cmath>

#include "Figuren.h"

namespace figuren {
namespace {

void Bombe(cairo_t* cr, Farbe lampe, Farbe lampeHell) {
  const double cx = 25, cy = 30.5, r = 14.5;
  // Foot ring.
  Vieleck(cr, {{16, 49.9}, {34, 49.9}, {31.5, 43}, {18.5, 43}});
  VerlaufLinear(cr, 15, 0, 35, 0, {{0, Rgb(70, 74, 86)}, {0.35, Rgb(150, 156, 170)}, {1, Rgb(56, 60, 72)}});
  cairo_fill(cr);
  // Carrying handle.
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy - r + 1, 6.5, Pi * 1.05, Pi * 1.95);
  cairo_set_line_width(cr, 2.6);
  Quelle(cr, Rgb(180, 186, 198));
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy - r + 1, 6.5, Pi * 1.2, Pi * 1.5);
  cairo_set_line_width(cr, 1);
  Quelle(cr, Rgb(240, 244, 250));
  cairo_stroke(cr);
  // Sphere.
  Kreis(cr, cx, cy, r);
  VerlaufRadial(cr, cx - 6, cy - 7, 1, cx, cy, r,
                {{0, Rgb(170, 178, 160)}, {0.45, Rgb(96, 108, 88)}, {0.85, Rgb(52, 60, 50)}, {1, Rgb(36, 40, 36)}});
  cairo_fill(cr);
  // Hatch with bolts on top.
  Ellipse(cr, cx, cy - r + 3.2, 6, 2.2);
  VerlaufLinear(cr, 0, cy - r + 1, 0, cy - r + 5.5, {{0, Rgb(200, 206, 210)}, {1, Rgb(90, 96, 104)}});
  cairo_fill(cr);
  // Hazard stripes on the lower half, following the sphere's curve.
  {
    Merke m(cr);
    Kreis(cr, cx, cy, r - 0.3);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, cx - r, cy + 5.5, 2 * r, 3.2);
    cairo_clip(cr);
    for (int i = -8; i < 8; ++i) {
      Vieleck(cr, {{cx + i * 4.0, cy + 5.5}, {cx + i * 4.0 + 2, cy + 5.5}, {cx + i * 4.0 + 0.5, cy + 8.7},
                   {cx + i * 4.0 - 1.5, cy + 8.7}});
    }
    Quelle(cr, Rgb(236, 186, 40));
    cairo_paint(cr);
    Quelle(cr, Rgb(40, 40, 46));
    cairo_fill(cr);
    // Shade the stripes with the sphere: lit left, dark right.
    VerlaufLinear(cr, cx - r, 0, cx + r, 0, {{0, {1, 1, 1}, 0.15}, {0.45, {0, 0, 0}, 0.0}, {1, {0, 0, 0}, 0.5}});
    cairo_paint(cr);
  }
  // Lamp belt round the equator.
  {
    Merke m(cr);
    Kreis(cr, cx, cy, r - 0.2);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, cx - r, cy - 3.5, 2 * r, 7);
    VerlaufLinear(cr, 0, cy - 3.5, 0, cy + 3.5, {{0, Rgb(214, 218, 226)}, {0.5, Rgb(150, 156, 168)}, {1, Rgb(80, 84, 96)}});
    cairo_fill(cr);
  }
  for (double lx : {cx - 9, cx, cx + 9}) {
    const double s = lx == cx ? 2.8 : 2.2;  // the side lamps are seen at a slant
    Scheibe(cr, lx, cy, s + 0.9, Rgb(50, 54, 64));
    Kreis(cr, lx, cy, s);
    VerlaufRadial(cr, lx - 0.8, cy - 0.9, 0.2, lx, cy, s, {{0, Rgb(255, 255, 240)}, {0.35, lampeHell}, {1, lampe}});
    cairo_fill(cr);
  }
  // Rim light on the lower right and a gloss spot.
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r - 1.2, Grad(10), Grad(80));
  cairo_set_line_width(cr, 1.2);
  Quelle(cr, Rgb(130, 150, 150), 0.8);
  cairo_stroke(cr);
  Ellipse(cr, cx - 7, cy - 8.5, 3.2, 1.8, Grad(-35));
  Quelle(cr, Rgb(230, 236, 220), 0.85);
  cairo_fill(cr);
}

}  // namespace

kunst::Bild ZeichneBombe() {
  kunst::Leinwand l(100, 50);
  {
    Zelle z(l.cr, 0, 0, 50, 50);
    Bombe(l.cr, Rgb(200, 16, 16), Rgb(255, 90, 70));
  }
  {
    Zelle z(l.cr, 50, 0, 50, 50);
    Bombe(l.cr, Rgb(20, 170, 40), Rgb(120, 255, 120));
  }
  return l.AlsBild();
}

}  // namespace figuren
