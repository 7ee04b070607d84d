// The four menu buttons (normal with a grey label, highlighted with a green
// label and a lit lamp) and the knob of the help page's scroll track.
#include <cmath>

#include "Oberflaeche.h"

namespace ob {

kunst::Bild ZeichneKnopf(int i, bool hell) {
  static const char* const namen[5] = {"", "START", "HILFE", "HIGHSCORE", "ENDE"};
  kunst::Leinwand l(135, 43);
  cairo_t* cr = l.cr;
  const double x = 1, y = 1, w = 133, h = 41;
  // Steel plate with rounded corners; the corners stay black so the dark
  // slot shows through them.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.47, 0.50, 0.54);
  cairo_pattern_add_color_stop_rgb(p, 0.5, 0.32, 0.35, 0.38);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.20, 0.22, 0.25);
  cairo_set_source(cr, p);
  RundRechteck(cr, x, y, w, h, 6);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_set_line_width(cr, 1);
  Setze(cr, Rgb(190, 198, 206));
  cairo_move_to(cr, x + 5, y + 0.5);
  cairo_line_to(cr, x + w - 5, y + 0.5);
  cairo_stroke(cr);
  Setze(cr, Rgb(120, 128, 136));
  cairo_move_to(cr, x + 0.5, y + 5);
  cairo_line_to(cr, x + 0.5, y + h - 5);
  cairo_stroke(cr);
  Setze(cr, Rgb(16, 18, 20));
  cairo_move_to(cr, x + 5, y + h - 0.5);
  cairo_line_to(cr, x + w - 5, y + h - 0.5);
  cairo_stroke(cr);
  // The label window: a dark recess across the plate.
  const double fx = 27, fy = 8, fw = 95, fh = 27;
  Setze(cr, hell ? Rgb(14, 40, 20) : Rgb(22, 25, 28));
  RundRechteck(cr, fx, fy, fw, fh, 3);
  cairo_fill(cr);
  Fase(cr, fx - 1, fy - 1, fw + 2, fh + 2, 1, Rgb(24, 26, 30), Rgb(150, 158, 166));
  if (hell) {
    cairo_pattern_t* g = cairo_pattern_create_radial(fx + fw / 2, fy + fh / 2, 4, fx + fw / 2, fy + fh / 2, fw / 2);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.3, 0.9, 0.4, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.3, 0.9, 0.4, 0.0);
    cairo_set_source(cr, g);
    RundRechteck(cr, fx, fy, fw, fh, 3);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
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
    Setze(cr, Rgb(80, 255, 100), 0.25);
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }
  cairo_move_to(cr, tx, ty);
  cairo_text_path(cr, namen[i]);
  Setze(cr, hell ? Rgb(150, 255, 150) : farbe::Grau);
  cairo_fill(cr);
  // The lamp to the left of the label.
  const double lx = 14, ly = 21.5;
  Setze(cr, Rgb(20, 22, 24));
  cairo_arc(cr, lx, ly, 5.5, 0, 6.2832);
  cairo_fill(cr);
  cairo_pattern_t* lp = cairo_pattern_create_radial(lx - 1.3, ly - 1.5, 0.5, lx, ly, 4.2);
  if (hell) {
    cairo_pattern_add_color_stop_rgb(lp, 0, 0.9, 1, 0.9);
    cairo_pattern_add_color_stop_rgb(lp, 0.5, 0.35, 1, 0.4);
    cairo_pattern_add_color_stop_rgb(lp, 1, 0.1, 0.55, 0.15);
  } else {
    cairo_pattern_add_color_stop_rgb(lp, 0, 0.5, 0.58, 0.52);
    cairo_pattern_add_color_stop_rgb(lp, 1, 0.14, 0.2, 0.16);
  }
  cairo_set_source(cr, lp);
  cairo_arc(cr, lx, ly, 4.2, 0, 6.2832);
  cairo_fill(cr);
  cairo_pattern_destroy(lp);
  // Rivets at the right end.
  Schraube(cr, 128.5, 9, 2);
  Schraube(cr, 128.5, 34, 2);
  return l.AlsBild();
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
