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
      const double n = (Zufall01(uint32_t(x), uint32_t(y), 7) - 0.5) * 3.0 + (Wolke(x / 40.0, y / 40.0, 3, 3) - 0.5) * 5.0;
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
  VerlaufLinear(cr, 0, 0, 640, 480, {{0, {0.50, 0.54, 0.58}}, {1, {0.30, 0.33, 0.36}}});
  cairo_rectangle(cr, a, a, w, h);
  cairo_rectangle(cr, a + s, a + s, w - 2 * s, h - 2 * s);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // Highlights and shadows of the bevel.
  cairo_set_line_width(cr, 1);
  Quelle(cr, Rgb(196, 204, 210));
  cairo_move_to(cr, a + 0.5, a + h - 0.5);
  cairo_line_to(cr, a + 0.5, a + 0.5);
  cairo_line_to(cr, a + w - 0.5, a + 0.5);
  cairo_stroke(cr);
  Quelle(cr, Rgb(22, 24, 28));
  cairo_move_to(cr, a + w - 0.5, a + 0.5);
  cairo_line_to(cr, a + w - 0.5, a + h - 0.5);
  cairo_line_to(cr, a + 0.5, a + h - 0.5);
  cairo_stroke(cr);
  Quelle(cr, Rgb(24, 26, 30));
  cairo_move_to(cr, a + s - 0.5, a + h - s + 0.5);
  cairo_line_to(cr, a + s - 0.5, a + s - 0.5);
  cairo_line_to(cr, a + w - s + 0.5, a + s - 0.5);
  cairo_stroke(cr);
  Quelle(cr, Rgb(170, 178, 186));
  cairo_move_to(cr, a + w - s + 0.5, a + s - 0.5);
  cairo_line_to(cr, a + w - s + 0.5, a + h - s + 0.5);
  cairo_line_to(cr, a + s - 0.5, a + h - s + 0.5);
  cairo_stroke(cr);
  // A groove along the middle of the band, and screws in the corners and midpoints.
  Quelle(cr, Rgb(60, 64, 70), 0.8);
  cairo_rectangle(cr, 7.5, 7.5, 625, 465);
  cairo_stroke(cr);
  for (double x : {7.5, 320.0, 632.5})
    for (double y : {7.5, 240.0, 472.5})
      if (x != 320.0 || y != 240.0) Schraube(cr, x, y, 3.2);
}

void Titelschild(cairo_t* cr) {
  const double x = TitelX, y = TitelY, w = TitelW, h = TitelH;
  Stahlplatte(cr, x, y, w, h, 6, {{0, Rgb(158, 168, 179)}, {0.5, Rgb(107, 115, 125)}, {1, Rgb(77, 82, 89)}}, false,
              0.6, 0.8);
  // The dark glass inset with the name.
  const double gx = x + 18, gy = y + 10, gw = w - 36, gh = h - 20;
  Quelle(cr, Rgb(12, 30, 18));
  RundRechteck(cr, gx, gy, gw, gh, 4);
  cairo_fill(cr);
  VerlaufLinear(cr, 0, gy, 0, gy + gh, {{0, {0.4, 0.9, 0.5}, 0.18}, {0.45, {0.2, 0.5, 0.3}, 0.05}, {1, {0.1, 0.3, 0.15}, 0.12}});
  RundRechteck(cr, gx, gy, gw, gh, 4);
  cairo_fill(cr);
  Fase(cr, gx - 2, gy - 2, gw + 4, gh + 4, 2, Rgb(40, 44, 48), Rgb(200, 206, 212));
  // Scan lines on the glass.
  for (double yy = gy + 1; yy < gy + gh; yy += 2) {
    Flaeche(cr, gx, yy, gw, 1, Rgb(0, 0, 0), 0.18);
  }
  // The name, glowing: a soft halo, then the letters with a light core.
  const char* name = "QUORVANE";
  const double sperren = 7;  // letter spacing
  double breite = 0, groesse = 40;
  for (;; groesse -= 1) {
    Schrift(cr, groesse, true);
    breite = GesperrtBreite(cr, name, sperren);
    if (breite <= gw - 36) break;
  }
  const double bx = x + (w - breite) / 2, by = y + h / 2 + groesse * 0.36;
  for (int lage = 0; lage < 4; ++lage) {
    GesperrtPfad(cr, name, bx, by, sperren);
    if (lage < 2) {
      Quelle(cr, Rgb(90, 255, 110), lage == 0 ? 0.10 : 0.22);
      cairo_set_line_width(cr, lage == 0 ? 9 : 4);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke(cr);
    } else if (lage == 2) {
      VerlaufLinear(cr, 0, by - 30, 0, by, {{0, {0.85, 1.0, 0.85}}, {0.55, {0.45, 0.95, 0.5}}, {1, {0.25, 0.75, 0.32}}});
      cairo_fill(cr);
    } else {
      Quelle(cr, Rgb(230, 255, 230), 0.5);
      cairo_set_line_width(cr, 0.8);
      cairo_stroke(cr);
    }
  }
  for (double sx : {x + 8.0, x + w - 8.0})
    for (double sy : {y + 9.0, y + h - 9.0}) Schraube(cr, sx, sy, 3);
}

void Anzeigefeld(cairo_t* cr) {
  const double x = FeldX, y = FeldY, w = FeldW, h = FeldH;
  Stahlplatte(cr, x, y, w, h, 8, {{0, Rgb(148, 158, 168)}, {1, Rgb(66, 71, 79)}}, true);
  // The light-green field, recessed, with a soft glow towards its centre.
  const double fx = x + 8, fy = y + 8, fw = w - 16, fh = h - 16;
  Fase(cr, fx - 2, fy - 2, fw + 4, fh + 4, 2, Rgb(30, 34, 38), Rgb(190, 198, 204));
  VerlaufRadial(cr, fx + fw / 2, fy + fh / 2, 20, fx + fw / 2, fy + fh / 2, fw * 0.7, {{0, farbe::FeldHell}, {1, farbe::FeldDunkel}});
  cairo_rectangle(cr, fx, fy, fw, fh);
  cairo_fill(cr);
  Quelle(cr, farbe::TinteMittel, 0.25);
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
  Scheibe(cr, cx + 3, cy + 3, r, Rgb(16, 18, 22), 0.6);
  VerlaufLinear(cr, cx - r, cy - r, cx + r, cy + r, {{0, {0.70, 0.74, 0.78}}, {1, {0.24, 0.26, 0.29}}});
  cairo_arc(cr, cx, cy, r, 0, 6.2832);
  cairo_fill(cr);
  VerlaufLinear(cr, cx - r, cy - r, cx + r, cy + r, {{0, {0.18, 0.2, 0.22}}, {1, {0.75, 0.78, 0.82}}});
  cairo_arc(cr, cx, cy, r - 6, 0, 6.2832);
  cairo_fill(cr);
  // The green screen with range rings, a cross and a sweep.
  const double s = r - 8;
  VerlaufRadial(cr, cx - 8, cy - 10, 4, cx, cy, s, {{0, farbe::FeldHell}, {1, {farbe::FeldDunkel.r * 0.85, farbe::FeldDunkel.g * 0.85, farbe::FeldDunkel.b * 0.85}}});
  cairo_arc(cr, cx, cy, s, 0, 6.2832);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_arc(cr, cx, cy, s, 0, 6.2832);
  cairo_clip(cr);
  // Sweep: a wedge that fades behind the beam.
  for (int i = 0; i < 24; ++i) {
    const double a0 = -0.9 - i * 0.045;
    Quelle(cr, farbe::TinteMittel, 0.22 * (1 - i / 24.0));
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, s, a0 - 0.045, a0);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  cairo_set_line_width(cr, 1);
  Quelle(cr, farbe::Tinte, 0.55);
  for (double rr : {s * 0.33, s * 0.66}) {
    cairo_arc(cr, cx, cy, rr, 0, 6.2832);
    cairo_stroke(cr);
  }
  cairo_move_to(cr, cx - s, cy + 0.5);
  cairo_line_to(cr, cx + s, cy + 0.5);
  cairo_move_to(cr, cx + 0.5, cy - s);
  cairo_line_to(cr, cx + 0.5, cy + s);
  cairo_stroke(cr);
  Quelle(cr, farbe::Tinte, 0.9);
  cairo_set_line_width(cr, 1.6);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx + s * std::cos(-0.9), cy + s * std::sin(-0.9));
  cairo_stroke(cr);
  // The ring-shaped planet in the middle and a few blips.
  Scheibe(cr, cx, cy, 7, farbe::Tinte);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1, 0.35);
  cairo_set_line_width(cr, 2.2);
  cairo_arc(cr, 0, 0, 13, 0, 6.2832);
  cairo_restore(cr);
  cairo_stroke(cr);
  for (auto [bx, by] : {std::pair{cx + 22.0, cy - 18.0}, std::pair{cx - 27.0, cy + 12.0}, std::pair{cx + 9.0, cy + 29.0}}) {
    Scheibe(cr, bx, by, 2.2, Rgb(230, 255, 220));
    Quelle(cr, farbe::Tinte, 0.5);
    cairo_arc(cr, bx, by, 4, 0, 6.2832);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  // Glass highlight.
  VerlaufLinear(cr, cx - s, cy - s, cx, cy, {{0, {1, 1, 1}, 0.35}, {1, {1, 1, 1}, 0}});
  cairo_arc(cr, cx - 6, cy - 6, s * 0.75, 0, 6.2832);
  cairo_fill(cr);
}

void Gehaeuse(cairo_t* cr) {
  const double x = GehaeuseX, y = GehaeuseY, w = GehaeuseW, h = GehaeuseH;
  Stahlplatte(cr, x, y, w, h, 6, {{0, Rgb(153, 163, 173)}, {1, Rgb(71, 77, 84)}}, true);
  // The four slots exactly where the buttons go: dark, with a deeper shadow
  // on the top and left so that a pressed button (one pixel right and down)
  // looks sunk into its slot.
  for (int i = 1; i <= 4; ++i) {
    const double sx = 50, sy = 141 + 43 * i;
    Flaeche(cr, sx, sy, 135, 43, farbe::Schacht);
    Flaeche(cr, sx, sy, 135, 1, Rgb(8, 9, 11));
    cairo_rectangle(cr, sx, sy, 1, 43);
    cairo_fill(cr);
    Flaeche(cr, sx + 134, sy + 1, 1, 42, Rgb(34, 38, 42));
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
    Flaeche(cr, lx, y - 6, 3, h + 12, Rgb(170, 176, 180));
    Flaeche(cr, lx + 2, y - 6, 1, h + 12, Rgb(90, 96, 100));
  }
  VerlaufLinear(cr, 0, y, 0, y + h, {{0, {0.16, 0.17, 0.19}}, {1, {0.09, 0.10, 0.11}}});
  RundRechteck(cr, x, y, w, h, 2);
  cairo_fill(cr);
  Quelle(cr, Rgb(70, 74, 80));
  cairo_set_line_width(cr, 1);
  RundRechteck(cr, x + 0.5, y + 0.5, w - 1, h - 1, 2);
  cairo_stroke(cr);
  Quelle(cr, Rgb(60, 64, 68));
  cairo_arc(cr, x, y + h / 2, 4, -1.5708, 1.5708);
  cairo_fill(cr);
  Scheibe(cr, x + 8, y + h - 8, 2.5, Rgb(80, 86, 92));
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
    Flaeche(cr, -10, -0.5, 20, 1.5, Rgb(160, 166, 170));
    Quelle(cr, Rgb(196, 170, 120));
    RundRechteck(cr, -6, -2.5, 12, 5, 2);
    cairo_fill(cr);
    const Farbe baender[] = {Rgb(150, 40, 30), Rgb(40, 40, 40), Rgb(220, 140, 30), Rgb(200, 170, 60),
                             Rgb(60, 110, 200), Rgb(60, 150, 60)};
    for (int i = 0; i < 3; ++i) {
      Flaeche(cr, -4 + i * 3, -2.5, 1.4, 5, baender[Hash(saat, uint32_t(i)) % 6]);
    }
  } else if (art == 1) {
    // Surface-mounted capacitor.
    Quelle(cr, Rgb(190, 196, 200));
    cairo_rectangle(cr, -4, -2, 2, 4);
    cairo_rectangle(cr, 2, -2, 2, 4);
    cairo_fill(cr);
    Flaeche(cr, -2, -2, 4, 4, Rgb(170, 130, 80));
  } else {
    // An LED in its holder.
    const Farbe farben[] = {Rgb(90, 255, 110), Rgb(255, 170, 40), Rgb(255, 70, 60)};
    const Farbe f = farben[saat % 3];
    Scheibe(cr, 0, 0, 3.4, Rgb(30, 32, 36));
    Scheibe(cr, 0, 0, 3.0, f, 0.3);
    Scheibe(cr, 0, 0, 1.9, f);
    Scheibe(cr, -0.6, -0.7, 0.7, Rgb(255, 255, 255), 0.8);
  }
  cairo_restore(cr);
}

// A label printed on the board in a free place: the English one stays
// within the German one's width, which the place was chosen for.
void Aufdruck(cairo_t* cr, Sprache s, const char* de, const char* en, double x, double y, int ausrichtung = 0) {
  ScharfeSchrift(cr);
  const char* t = Wort(s, de, en);
  Passt(t, TextBreite(cr, t, 8, true, "DejaVu Sans Condensed"), TextBreite(cr, de, 8, true, "DejaVu Sans Condensed"));
  Text(cr, t, x, y, 8, true, Rgb(112, 130, 122), ausrichtung, "DejaVu Sans Condensed");
}

void Bestueckung(cairo_t* cr, Sprache s) {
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
  Aufdruck(cr, s, "ORTUNG", "RADAR", 118, 37, 1);
  Aufdruck(cr, s, "STEUERPULT MK II", "CONSOLE MK II", 356, 459);
  Aufdruck(cr, s, "ENERGIE", "POWER", 480, 459);
  Aufdruck(cr, s, "ZENTRALE", "CONTROL", 118, 459, 1);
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

kunst::Bild ZeichneHintergrund(Sprache s) {
  kunst::Leinwand l(640, 480);
  cairo_t* cr = l.cr;
  Malen(cr, Grund(), 0, 0);
  Rahmen(cr);
  Bestueckung(cr, s);
  Titelschild(cr);
  Anzeigefeld(cr);
  Scope(cr);
  Gehaeuse(cr);
  kunst::Bild b = Deckend(l);
  Leiterbahnen(b);
  return b;
}

}  // namespace ob
