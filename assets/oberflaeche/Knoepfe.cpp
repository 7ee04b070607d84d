// The four menu buttons (normal with a grey label, highlighted with a green
// label and a lit lamp) and the knob of the help page's scroll track.
#include <cmath>

#include "Oberflaeche.h"

namespace ob {

kunst::Bild ZeichneKnopf(int i, bool hell, Sprache s) {
  const char* const namen[5] = {"", "START", Wort(s, "HILFE", "HELP"), "HIGHSCORE", Wort(s, "ENDE", "END")};
  kunst::Leinwand l(135, 43);
  cairo_t* cr = l.cr;
  const double x = 1, y = 1, w = 133, h = 41;
  // Steel plate with rounded corners; the corners stay black so the dark
  // slot shows through them.
  Stahlplatte(cr, x, y, w, h, 6, {{0, Rgb(120, 128, 138)}, {0.5, Rgb(82, 89, 97)}, {1, Rgb(51, 56, 64)}}, false, 0, 0);
  Linie(cr, x + 5, y + 0.5, x + w - 5, y + 0.5, 1, Rgb(190, 198, 206));
  Linie(cr, x + 0.5, y + 5, x + 0.5, y + h - 5, 1, Rgb(120, 128, 136));
  Linie(cr, x + 5, y + h - 0.5, x + w - 5, y + h - 0.5, 1, Rgb(16, 18, 20));
  // The label window: a dark recess across the plate.
  const double fx = 27, fy = 8, fw = 95, fh = 27;
  Quelle(cr, hell ? Rgb(14, 40, 20) : Rgb(22, 25, 28));
  RundRechteck(cr, fx, fy, fw, fh, 3);
  cairo_fill(cr);
  Fase(cr, fx - 1, fy - 1, fw + 2, fh + 2, 1, Rgb(24, 26, 30), Rgb(150, 158, 166));
  if (hell) {
    VerlaufRadial(cr, fx + fw / 2, fy + fh / 2, 4, fx + fw / 2, fy + fh / 2, fw / 2, {{0, {0.3, 0.9, 0.4}, 0.35}, {1, {0.3, 0.9, 0.4}, 0.0}});
    RundRechteck(cr, fx, fy, fw, fh, 3);
    cairo_fill(cr);
  }
  // The label.
  cairo_select_font_face(cr, "DejaVu Sans Condensed", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  double groesse = 16;
  cairo_text_extents_t e;
  for (;; groesse -= 0.5) {
    cairo_set_font_size(cr, groesse);
    cairo_text_extents(cr, namen[i], &e);
    if (e.width <= fw - 10) break;
  }
  const double tx = std::round(fx + (fw - e.width) / 2 - e.x_bearing);
  const double ty = std::round(fy + (fh - e.height) / 2 - e.y_bearing);
  if (hell) {
    cairo_move_to(cr, tx, ty);
    cairo_text_path(cr, namen[i]);
    Quelle(cr, Rgb(80, 255, 100), 0.25);
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }
  cairo_move_to(cr, tx, ty);
  cairo_text_path(cr, namen[i]);
  Quelle(cr, hell ? Rgb(150, 255, 150) : farbe::Grau);
  cairo_fill(cr);
  // The lamp to the left of the label.
  const double lx = 14, ly = 21.5;
  Scheibe(cr, lx, ly, 5.5, Rgb(20, 22, 24));
  Kreis(cr, lx, ly, 4.2);
  if (hell)
    VerlaufRadial(cr, lx - 1.3, ly - 1.5, 0.5, lx, ly, 4.2, {{0, Rgb(230, 255, 230)}, {0.5, Rgb(89, 255, 102)}, {1, Rgb(26, 140, 38)}});
  else
    VerlaufRadial(cr, lx - 1.3, ly - 1.5, 0.5, lx, ly, 4.2, {{0, Rgb(128, 148, 133)}, {1, Rgb(36, 51, 41)}});
  cairo_fill(cr);
  // Rivets at the right end.
  Schraube(cr, 128.5, 9, 2);
  Schraube(cr, 128.5, 34, 2);
  return l.AlsBild();
}

void Kappe(cairo_t* cr, double x, double y, double w, double h, double r, Farbe oben, Farbe unten,
           bool schatten) {
  if (schatten) {
    RundRechteck(cr, x + 1.5, y + 2, w, h, r);
    Quelle(cr, farbe::Tinte, 0.5);
    cairo_fill(cr);
  }
  RundRechteck(cr, x, y, w, h, r);
  VerlaufLinear(cr, 0, y, 0, y + h, {{0, oben}, {1, unten}});
  cairo_fill(cr);
  RundRechteck(cr, x + 0.5, y + 0.5, w - 1, h - 1, r);
  Quelle(cr, farbe::Tinte);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

Farbe SchienenFarbe(int spalte) {
  // A groove lit from the upper left: its left side in shadow.
  return Mische(Rgb(58, 104, 56), Rgb(96, 150, 88), spalte / 9.0);
}

kunst::Bild ZeichneRegler() {
  kunst::Bild b(10, 10);
  // Supersampled round knob over the track's own colours.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      Farbe summe{0, 0, 0};
      int innen = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          const double px = x + (sx + 0.5) / 4, py = y + (sy + 0.5) / 4;
          const double dx = px - 5, dy = py - 5, r = std::sqrt(dx * dx + dy * dy);
          Farbe f = SchienenFarbe(x);
          if (r < 4.8) {
            ++innen;
            // A domed knob: light towards the upper left, dark rim.
            const double licht = std::fmax(0.0, 1 - std::hypot(dx + 1.6, dy + 1.8) / 5.2);
            f = Mische(Rgb(40, 120, 46), Rgb(230, 255, 220), licht);
            if (r > 4.0) f = Rgb(20, 64, 26);
          }
          summe.r += f.r / 16;
          summe.g += f.g / 16;
          summe.b += f.b / 16;
        }
      Punkt(b, x, y, innen ? summe : SchienenFarbe(x));
    }
  return b;
}

}  // namespace ob
