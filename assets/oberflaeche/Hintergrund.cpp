// The menu background (the top 640 x 480 of Menue.bmp): a dark circuit board
// in a steel frame, with the title plate, the round scope, the housing with
// the four dark button slots, the bezel of the light-green display field and
// a chip, and the traces that the runner picture follows pixel for pixel.
#include <cmath>
#include <cstdlib>

#include "Oberflaeche.h"

namespace ob {

namespace {

using namespace lage;

// The board itself: grey with a faint grain.
kunst::Bild Grund() {
  kunst::Bild b(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const double n = (Zufall01(uint32_t(x), uint32_t(y), 7) - 0.5) * 3.0 + (Fbm(x / 40.0, y / 40.0, 3, 3) - 0.5) * 5.0;
      Farbe f = farbe::Platine;
      f.r += n / 255;
      f.g += n / 255;
      f.b += n / 255;
      Punkt(b, x, y, f);
    }
  return b;
}

void Rahmen(cairo_t* cr) {
  // A steel band between the frame line on the edge and the ring inside it.
  const double a = 2, w = 636, h = 476, s = 11;
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 640, 480);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.50, 0.54, 0.58);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.30, 0.33, 0.36);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, a, a, w, h);
  cairo_rectangle(cr, a + s, a + s, w - 2 * s, h - 2 * s);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_pattern_destroy(p);
  // Highlights and shadows of the bevel.
  cairo_set_line_width(cr, 1);
  Setze(cr, Rgb(196, 204, 210));
  cairo_move_to(cr, a + 0.5, a + h - 0.5);
  cairo_line_to(cr, a + 0.5, a + 0.5);
  cairo_line_to(cr, a + w - 0.5, a + 0.5);
  cairo_stroke(cr);
  Setze(cr, Rgb(22, 24, 28));
  cairo_move_to(cr, a + w - 0.5, a + 0.5);
  cairo_line_to(cr, a + w - 0.5, a + h - 0.5);
  cairo_line_to(cr, a + 0.5, a + h - 0.5);
  cairo_stroke(cr);
  Setze(cr, Rgb(24, 26, 30));
  cairo_move_to(cr, a + s - 0.5, a + h - s + 0.5);
  cairo_line_to(cr, a + s - 0.5, a + s - 0.5);
  cairo_line_to(cr, a + w - s + 0.5, a + s - 0.5);
  cairo_stroke(cr);
  Setze(cr, Rgb(170, 178, 186));
  cairo_move_to(cr, a + w - s + 0.5, a + s - 0.5);
  cairo_line_to(cr, a + w - s + 0.5, a + h - s + 0.5);
  cairo_line_to(cr, a + s - 0.5, a + h - s + 0.5);
  cairo_stroke(cr);
  // A groove along the middle of the band, and screws in the corners and midpoints.
  Setze(cr, Rgb(60, 64, 70), 0.8);
  cairo_rectangle(cr, 7.5, 7.5, 625, 465);
  cairo_stroke(cr);
  for (double x : {7.5, 320.0, 632.5})
    for (double y : {7.5, 240.0, 472.5})
      if (x != 320.0 || y != 240.0) Schraube(cr, x, y, 3.2);
}

void Titelschild(cairo_t* cr) {
  const double x = TitelX, y = TitelY, w = TitelW, h = TitelH;
  // Shadow, steel plate, bevel.
  Setze(cr, Rgb(18, 20, 24), 0.6);
  RundRechteck(cr, x + 3, y + 3, w, h, 6);
  cairo_fill(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.62, 0.66, 0.70);
  cairo_pattern_add_color_stop_rgb(p, 0.5, 0.42, 0.45, 0.49);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.30, 0.32, 0.35);
  cairo_set_source(cr, p);
  RundRechteck(cr, x, y, w, h, 6);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  Setze(cr, Rgb(210, 216, 222), 0.8);
  cairo_set_line_width(cr, 1);
  RundRechteck(cr, x + 0.5, y + 0.5, w - 1, h - 1, 6);
  cairo_stroke(cr);
  // The dark glass inset with the name.
  const double gx = x + 18, gy = y + 10, gw = w - 36, gh = h - 20;
  Setze(cr, Rgb(12, 30, 18));
  RundRechteck(cr, gx, gy, gw, gh, 4);
  cairo_fill(cr);
  cairo_pattern_t* glas = cairo_pattern_create_linear(0, gy, 0, gy + gh);
  cairo_pattern_add_color_stop_rgba(glas, 0, 0.4, 0.9, 0.5, 0.18);
  cairo_pattern_add_color_stop_rgba(glas, 0.45, 0.2, 0.5, 0.3, 0.05);
  cairo_pattern_add_color_stop_rgba(glas, 1, 0.1, 0.3, 0.15, 0.12);
  cairo_set_source(cr, glas);
  RundRechteck(cr, gx, gy, gw, gh, 4);
  cairo_fill(cr);
  cairo_pattern_destroy(glas);
  Fase(cr, gx - 2, gy - 2, gw + 4, gh + 4, 2, Rgb(40, 44, 48), Rgb(200, 206, 212));
  // Scan lines on the glass.
  for (double yy = gy + 1; yy < gy + gh; yy += 2) {
    Setze(cr, Rgb(0, 0, 0), 0.18);
    cairo_rectangle(cr, gx, yy, gw, 1);
    cairo_fill(cr);
  }
  // The name, glowing: a soft halo, then the letters with a light core.
  const char* name = "QUORVANE";
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  const double sperren = 7;  // letter spacing
  double breite = 0, groesse = 40;
  for (;; groesse -= 1) {
    cairo_set_font_size(cr, groesse);
    breite = 0;
    for (const char* c = name; *c; ++c) {
      const char s[2] = {*c, 0};
      cairo_text_extents_t e;
      cairo_text_extents(cr, s, &e);
      breite += e.x_advance + (c[1] ? sperren : 0);
    }
    if (breite <= gw - 36) break;
  }
  const double bx = x + (w - breite) / 2, by = y + h / 2 + groesse * 0.36;
  for (int lage = 0; lage < 4; ++lage) {
    double px = bx;
    for (const char* c = name; *c; ++c) {
      const char s[2] = {*c, 0};
      cairo_text_extents_t e;
      cairo_text_extents(cr, s, &e);
      cairo_move_to(cr, px, by);
      cairo_text_path(cr, s);
      px += e.x_advance + sperren;
    }
    if (lage < 2) {
      Setze(cr, Rgb(90, 255, 110), lage == 0 ? 0.10 : 0.22);
      cairo_set_line_width(cr, lage == 0 ? 9 : 4);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke(cr);
    } else if (lage == 2) {
      cairo_pattern_t* g = cairo_pattern_create_linear(0, by - 30, 0, by);
      cairo_pattern_add_color_stop_rgb(g, 0, 0.85, 1.0, 0.85);
      cairo_pattern_add_color_stop_rgb(g, 0.55, 0.45, 0.95, 0.5);
      cairo_pattern_add_color_stop_rgb(g, 1, 0.25, 0.75, 0.32);
      cairo_set_source(cr, g);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
    } else {
      Setze(cr, Rgb(230, 255, 230), 0.5);
      cairo_set_line_width(cr, 0.8);
      cairo_stroke(cr);
    }
  }
  for (double sx : {x + 8.0, x + w - 8.0})
    for (double sy : {y + 9.0, y + h - 9.0}) Schraube(cr, sx, sy, 3);
}

void Anzeigefeld(cairo_t* cr) {
  const double x = FeldX, y = FeldY, w = FeldW, h = FeldH;
  Setze(cr, Rgb(16, 18, 22), 0.6);
  RundRechteck(cr, x + 3, y + 3, w, h, 8);
  cairo_fill(cr);
  // Steel bezel.
  cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x + w, y + h);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.58, 0.62, 0.66);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.26, 0.28, 0.31);
  cairo_set_source(cr, p);
  RundRechteck(cr, x, y, w, h, 8);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  Setze(cr, Rgb(200, 206, 212), 0.7);
  cairo_set_line_width(cr, 1);
  RundRechteck(cr, x + 0.5, y + 0.5, w - 1, h - 1, 8);
  cairo_stroke(cr);
  // The light-green field, recessed, with a soft glow towards its centre.
  const double fx = x + 8, fy = y + 8, fw = w - 16, fh = h - 16;
  Fase(cr, fx - 2, fy - 2, fw + 4, fh + 4, 2, Rgb(30, 34, 38), Rgb(190, 198, 204));
  cairo_pattern_t* g = cairo_pattern_create_radial(fx + fw / 2, fy + fh / 2, 20, fx + fw / 2, fy + fh / 2, fw * 0.7);
  cairo_pattern_add_color_stop_rgb(g, 0, farbe::FeldHell.r, farbe::FeldHell.g, farbe::FeldHell.b);
  cairo_pattern_add_color_stop_rgb(g, 1, farbe::FeldDunkel.r, farbe::FeldDunkel.g, farbe::FeldDunkel.b);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, fx, fy, fw, fh);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  Setze(cr, farbe::TinteMittel, 0.25);
  for (double gx = fx + 20; gx < fx + fw; gx += 20) {
    cairo_rectangle(cr, gx, fy, 1, fh);
    cairo_fill(cr);
  }
  for (double gy = fy + 20; gy < fy + fh; gy += 20) {
    cairo_rectangle(cr, fx, gy, fw, 1);
    cairo_fill(cr);
  }
  for (double sx : {x + 4.0, x + w - 4.0})
    for (double sy : {y + 4.0, y + h - 4.0}) Schraube(cr, sx, sy, 2.4);
}

void Scope(cairo_t* cr) {
  const double cx = ScopeX, cy = ScopeY, r = ScopeR;
  Setze(cr, Rgb(16, 18, 22), 0.6);
  cairo_arc(cr, cx + 3, cy + 3, r, 0, 6.2832);
  cairo_fill(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.70, 0.74, 0.78);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.24, 0.26, 0.29);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, r, 0, 6.2832);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_pattern_t* q = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
  cairo_pattern_add_color_stop_rgb(q, 0, 0.18, 0.2, 0.22);
  cairo_pattern_add_color_stop_rgb(q, 1, 0.75, 0.78, 0.82);
  cairo_set_source(cr, q);
  cairo_arc(cr, cx, cy, r - 6, 0, 6.2832);
  cairo_fill(cr);
  cairo_pattern_destroy(q);
  // The green screen with range rings, a cross and a sweep.
  const double s = r - 8;
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - 8, cy - 10, 4, cx, cy, s);
  cairo_pattern_add_color_stop_rgb(g, 0, farbe::FeldHell.r, farbe::FeldHell.g, farbe::FeldHell.b);
  cairo_pattern_add_color_stop_rgb(g, 1, farbe::FeldDunkel.r * 0.85, farbe::FeldDunkel.g * 0.85, farbe::FeldDunkel.b * 0.85);
  cairo_set_source(cr, g);
  cairo_arc(cr, cx, cy, s, 0, 6.2832);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_save(cr);
  cairo_arc(cr, cx, cy, s, 0, 6.2832);
  cairo_clip(cr);
  // Sweep: a wedge that fades behind the beam.
  for (int i = 0; i < 24; ++i) {
    const double a0 = -0.9 - i * 0.045;
    Setze(cr, farbe::TinteMittel, 0.22 * (1 - i / 24.0));
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, s, a0 - 0.045, a0);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  cairo_set_line_width(cr, 1);
  Setze(cr, farbe::Tinte, 0.55);
  for (double rr : {s * 0.33, s * 0.66}) {
    cairo_arc(cr, cx, cy, rr, 0, 6.2832);
    cairo_stroke(cr);
  }
  cairo_move_to(cr, cx - s, cy + 0.5);
  cairo_line_to(cr, cx + s, cy + 0.5);
  cairo_move_to(cr, cx + 0.5, cy - s);
  cairo_line_to(cr, cx + 0.5, cy + s);
  cairo_stroke(cr);
  Setze(cr, farbe::Tinte, 0.9);
  cairo_set_line_width(cr, 1.6);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx + s * std::cos(-0.9), cy + s * std::sin(-0.9));
  cairo_stroke(cr);
  // The ring-shaped planet in the middle and a few blips.
  Setze(cr, farbe::Tinte);
  cairo_arc(cr, cx, cy, 7, 0, 6.2832);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1, 0.35);
  cairo_set_line_width(cr, 2.2);
  cairo_arc(cr, 0, 0, 13, 0, 6.2832);
  cairo_restore(cr);
  cairo_stroke(cr);
  for (auto [bx, by] : {std::pair{cx + 22.0, cy - 18.0}, std::pair{cx - 27.0, cy + 12.0}, std::pair{cx + 9.0, cy + 29.0}}) {
    Setze(cr, Rgb(230, 255, 220));
    cairo_arc(cr, bx, by, 2.2, 0, 6.2832);
    cairo_fill(cr);
    Setze(cr, farbe::Tinte, 0.5);
    cairo_arc(cr, bx, by, 4, 0, 6.2832);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  // Glass highlight.
  cairo_pattern_t* h = cairo_pattern_create_linear(cx - s, cy - s, cx, cy);
  cairo_pattern_add_color_stop_rgba(h, 0, 1, 1, 1, 0.35);
  cairo_pattern_add_color_stop_rgba(h, 1, 1, 1, 1, 0);
  cairo_set_source(cr, h);
  cairo_arc(cr, cx - 6, cy - 6, s * 0.75, 0, 6.2832);
  cairo_fill(cr);
  cairo_pattern_destroy(h);
}

void Gehaeuse(cairo_t* cr) {
  const double x = GehaeuseX, y = GehaeuseY, w = GehaeuseW, h = GehaeuseH;
  Setze(cr, Rgb(16, 18, 22), 0.6);
  RundRechteck(cr, x + 3, y + 3, w, h, 6);
  cairo_fill(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x + w, y + h);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.60, 0.64, 0.68);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.28, 0.30, 0.33);
  cairo_set_source(cr, p);
  RundRechteck(cr, x, y, w, h, 6);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  Setze(cr, Rgb(200, 206, 212), 0.7);
  cairo_set_line_width(cr, 1);
  RundRechteck(cr, x + 0.5, y + 0.5, w - 1, h - 1, 6);
  cairo_stroke(cr);
  // The four slots exactly where the buttons go: dark, with a deeper shadow
  // on the top and left so that a pressed button (one pixel right and down)
  // looks sunk into its slot.
  for (int i = 1; i <= 4; ++i) {
    const double sx = 50, sy = 141 + 43 * i;
    Setze(cr, farbe::Schacht);
    cairo_rectangle(cr, sx, sy, 135, 43);
    cairo_fill(cr);
    Setze(cr, Rgb(8, 9, 11));
    cairo_rectangle(cr, sx, sy, 135, 1);
    cairo_fill(cr);
    cairo_rectangle(cr, sx, sy, 1, 43);
    cairo_fill(cr);
    Setze(cr, Rgb(34, 38, 42));
    cairo_rectangle(cr, sx + 134, sy + 1, 1, 42);
    cairo_fill(cr);
  }
  Fase(cr, 48, 182, 139, 176, 2, Rgb(36, 40, 44), Rgb(186, 192, 198));
  Schraube(cr, x + 4.5, y + 4.5, 2.2);
  Schraube(cr, x + w - 4.5, y + 4.5, 2.2);
  Schraube(cr, x + 4.5, y + h - 4.5, 2.2);
  Schraube(cr, x + w - 4.5, y + h - 4.5, 2.2);
}

void Chip(cairo_t* cr, double x, double y, double w, double h, int beine, const char* aufdruck) {
  // Legs first, then the body over them.
  const double abstand = w / beine;
  for (int i = 0; i < beine; ++i) {
    const double lx = x + abstand * (i + 0.5) - 1.5;
    Setze(cr, Rgb(170, 176, 180));
    cairo_rectangle(cr, lx, y - 6, 3, h + 12);
    cairo_fill(cr);
    Setze(cr, Rgb(90, 96, 100));
    cairo_rectangle(cr, lx + 2, y - 6, 1, h + 12);
    cairo_fill(cr);
  }
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.16, 0.17, 0.19);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.09, 0.10, 0.11);
  cairo_set_source(cr, p);
  RundRechteck(cr, x, y, w, h, 2);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  Setze(cr, Rgb(70, 74, 80));
  cairo_set_line_width(cr, 1);
  RundRechteck(cr, x + 0.5, y + 0.5, w - 1, h - 1, 2);
  cairo_stroke(cr);
  Setze(cr, Rgb(60, 64, 68));
  cairo_arc(cr, x, y + h / 2, 4, -1.5708, 1.5708);
  cairo_fill(cr);
  Setze(cr, Rgb(80, 86, 92));
  cairo_arc(cr, x + 8, y + h - 8, 2.5, 0, 6.2832);
  cairo_fill(cr);
  ScharfeSchrift(cr);
  Text(cr, aufdruck, x + w / 2 + 2, y + h / 2 + 4, 10, true, Rgb(150, 158, 164), 1, "DejaVu Sans Mono");
}

// A resistor or capacitor lying across a gap.
void Bauteil(cairo_t* cr, double x, double y, bool senkrecht, int art, uint32_t saat) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  if (senkrecht) cairo_rotate(cr, 1.5708);
  if (art == 0) {
    // Resistor with colour bands.
    Setze(cr, Rgb(160, 166, 170));
    cairo_rectangle(cr, -10, -0.5, 20, 1.5);
    cairo_fill(cr);
    Setze(cr, Rgb(196, 170, 120));
    RundRechteck(cr, -6, -2.5, 12, 5, 2);
    cairo_fill(cr);
    const Farbe baender[] = {Rgb(150, 40, 30), Rgb(40, 40, 40), Rgb(220, 140, 30), Rgb(200, 170, 60),
                             Rgb(60, 110, 200), Rgb(60, 150, 60)};
    for (int i = 0; i < 3; ++i) {
      Setze(cr, baender[Hash(saat, uint32_t(i)) % 6]);
      cairo_rectangle(cr, -4 + i * 3, -2.5, 1.4, 5);
      cairo_fill(cr);
    }
  } else if (art == 1) {
    // Surface-mounted capacitor.
    Setze(cr, Rgb(190, 196, 200));
    cairo_rectangle(cr, -4, -2, 2, 4);
    cairo_rectangle(cr, 2, -2, 2, 4);
    cairo_fill(cr);
    Setze(cr, Rgb(170, 130, 80));
    cairo_rectangle(cr, -2, -2, 4, 4);
    cairo_fill(cr);
  } else {
    // An LED in its holder.
    const Farbe farben[] = {Rgb(90, 255, 110), Rgb(255, 170, 40), Rgb(255, 70, 60)};
    const Farbe f = farben[saat % 3];
    Setze(cr, Rgb(30, 32, 36));
    cairo_arc(cr, 0, 0, 3.4, 0, 6.2832);
    cairo_fill(cr);
    Setze(cr, f, 0.3);
    cairo_arc(cr, 0, 0, 3.0, 0, 6.2832);
    cairo_fill(cr);
    Setze(cr, f);
    cairo_arc(cr, 0, 0, 1.9, 0, 6.2832);
    cairo_fill(cr);
    Setze(cr, Rgb(255, 255, 255), 0.8);
    cairo_arc(cr, -0.6, -0.7, 0.7, 0, 6.2832);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void Aufdruck(cairo_t* cr, const char* t, double x, double y, int ausrichtung = 0) {
  ScharfeSchrift(cr);
  Text(cr, t, x, y, 8, true, Rgb(112, 130, 122), ausrichtung, "DejaVu Sans Condensed");
}

void Bestueckung(cairo_t* cr) {
  Chip(cr, ChipX, ChipY, ChipW, ChipH, 10, "QV-7400");
  // Small parts in the free places between traces.
  Bauteil(cr, 597, 88, true, 0, 1);
  Bauteil(cr, 615, 110, true, 1, 2);
  Bauteil(cr, 597, 210, true, 0, 3);
  Bauteil(cr, 615, 212, false, 2, 0);
  Bauteil(cr, 615, 224, false, 2, 1);
  Bauteil(cr, 615, 236, false, 2, 0);
  Bauteil(cr, 597, 292, true, 1, 4);
  Bauteil(cr, 615, 292, true, 0, 5);
  Bauteil(cr, 597, 366, true, 0, 6);
  Bauteil(cr, 615, 430, true, 1, 7);
  Bauteil(cr, 204, 100, true, 0, 8);
  Bauteil(cr, 220, 250, true, 1, 9);
  Bauteil(cr, 205, 410, true, 0, 10);
  Bauteil(cr, 35, 100, true, 0, 11);
  Bauteil(cr, 29.5, 290, true, 1, 12);
  Bauteil(cr, 35, 410, true, 2, 0);
  Bauteil(cr, 35, 422, true, 2, 2);
  Bauteil(cr, 252, 440, false, 0, 13);
  Bauteil(cr, 312, 440, false, 1, 14);
  Bauteil(cr, 440, 440, false, 0, 15);
  Bauteil(cr, 498, 440, false, 1, 16);
  Bauteil(cr, 560, 440, false, 0, 17);
  Bauteil(cr, 450, 456, false, 0, 18);
  Bauteil(cr, 520, 456, false, 2, 1);
  Bauteil(cr, 532, 456, false, 2, 1);
  Bauteil(cr, 544, 456, false, 2, 1);
  Bauteil(cr, 40, 456, false, 0, 19);
  Bauteil(cr, 300, 456, false, 1, 20);
  Aufdruck(cr, "ORTUNG", 118, 37, 1);
  Aufdruck(cr, "STEUERPULT MK II", 356, 459);
  Aufdruck(cr, "ENERGIE", 480, 459);
  Aufdruck(cr, "ZENTRALE", 118, 459, 1);
}

// Rails, glow and pads along every path pixel, then the exact groove colour
// on the paths themselves.
void Leiterbahnen(kunst::Bild& b) {
  const Platine& p = DiePlatine();
  const Farbe hell = Rgb(98, 156, 126), dunkel = Rgb(62, 110, 90), pad = Rgb(120, 170, 140),
              padRand = Rgb(84, 128, 106);
  // The glow lies on the bare board only, not on the plates beside a trace.
  auto naheGrund = [&](int x, int y) {
    const Farbe f = Lies(b, x, y);
    const double d = std::fabs(f.r - farbe::Platine.r) + std::fabs(f.g - farbe::Platine.g) +
                     std::fabs(f.b - farbe::Platine.b);
    return d < 30 / 255.0;
  };
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      if (p.Pfad(x, y)) continue;
      int naechste = 9;
      bool unterOderRechts = false;
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
          if (p.Pfad(x + dx, y + dy)) {
            const int d = std::max(std::abs(dx), std::abs(dy));
            if (d < naechste) {
              naechste = d;
              unterOderRechts = dy > 0 || (dy == 0 && dx > 0);
            }
          }
      if (naechste == 1) {
        Punkt(b, x, y, unterOderRechts ? hell : dunkel);
      } else if (naechste == 2 && naheGrund(x, y)) {
        Punkt(b, x, y, Mische(Lies(b, x, y), farbe::SchieneSchein, 0.55));
      }
    }
  for (auto [kx, ky] : p.knoten)
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const int x = kx + dx, y = ky + dy;
        if (x < 0 || y < 0 || x >= 640 || y >= 480 || p.Pfad(x, y)) continue;
        const bool rand = std::max(std::abs(dx), std::abs(dy)) == 2;
        if (rand && (std::abs(dx) == 2 && std::abs(dy) == 2)) continue;  // rounded corners
        Punkt(b, x, y, rand ? padRand : pad);
      }
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      uint8_t* q = b.at(x, y);
      if (p.Pfad(x, y)) {
        q[0] = RillenR;
        q[1] = RillenG;
        q[2] = RillenB;
      } else if (q[0] == RillenR && q[1] == RillenG && q[2] == RillenB) {
        q[2] = RillenB + 1;  // keep the groove colour for the traces alone
      }
    }
}

}  // namespace

kunst::Bild ZeichneHintergrund() {
  kunst::Leinwand l(640, 480);
  cairo_t* cr = l.cr;
  Malen(cr, Grund(), 0, 0);
  Rahmen(cr);
  Bestueckung(cr);
  Titelschild(cr);
  Anzeigefeld(cr);
  Scope(cr);
  Gehaeuse(cr);
  kunst::Bild b = Deckend(l);
  Leiterbahnen(b);
  return b;
}

}  // namespace ob
