// galaxy.bmp (250 x 1750): seven tiles of 250 x 250. The round draws the
// tiles at y 0, 250, 500, 750, 1000 as sky pictures far behind the mountains
// (a red emission nebula, a ringed planet, a spiral galaxy, a globular star
// cluster, a blue nebula with young stars), the tile at y 1250 as a
// billboard standing on the ground, and never the tile at y 1500 (black).
//
// All tiles are copied colour keyed: the sky pictures fade out to exact
// black well inside their borders, the billboard is hard edged.
#include <algorithm>
#include <cmath>

#include "Oberflaeche.h"

namespace ob {

namespace {

constexpr int T = 250;

// Fades everything out towards the tile's border.
double Randfenster(double x, double y) {
  const double d = std::min({x, y, T - 1 - x, T - 1 - y});
  return Glatt(6, 40, d);
}

// Light accumulated per pixel, turned into colours with a soft shoulder.
struct Licht {
  std::vector<Farbe> px = std::vector<Farbe>(T * T, Farbe{0, 0, 0});
  Farbe& at(int x, int y) { return px[size_t(y) * T + x]; }
  void Stern(double sx, double sy, double hell, Farbe f, double breite = 0.7) {
    const int r = int(std::ceil(breite * 4 + hell * 3));
    for (int y = int(sy) - r; y <= int(sy) + r; ++y)
      for (int x = int(sx) - r; x <= int(sx) + r; ++x) {
        if (x < 0 || y < 0 || x >= T || y >= T) continue;
        const double dx = x + 0.5 - sx, dy = y + 0.5 - sy, d2 = dx * dx + dy * dy;
        double k = hell * std::exp(-d2 / (2 * breite * breite));
        if (hell > 1.2) {
          // Bright stars get a faint cross of diffraction spikes.
          const double kreuz = std::exp(-std::fabs(dx) * 3) * std::exp(-std::fabs(dy) / (hell * 2.2)) +
                               std::exp(-std::fabs(dy) * 3) * std::exp(-std::fabs(dx) / (hell * 2.2));
          k += 0.35 * hell * kreuz;
        }
        Farbe& p = at(x, y);
        p.r += f.r * k;
        p.g += f.g * k;
        p.b += f.b * k;
      }
  }
  void In(kunst::Bild& b, int y0) {
    for (int y = 0; y < T; ++y)
      for (int x = 0; x < T; ++x) {
        const double w = Randfenster(x, y);
        Farbe f = at(x, y);
        f = {(1 - std::exp(-f.r * 1.3)) * w, (1 - std::exp(-f.g * 1.3)) * w, (1 - std::exp(-f.b * 1.3)) * w};
        Punkt(b, x, y0 + y, f);
      }
  }
};

Farbe Sternfarbe(double t) {
  if (t < 0.25) return Rgb(170, 200, 255);
  if (t < 0.6) return Rgb(255, 255, 255);
  if (t < 0.85) return Rgb(255, 236, 190);
  return Rgb(255, 190, 150);
}

void Streusterne(Licht& l, uint32_t saat, int anzahl, double maxHell) {
  Zufall w(saat);
  for (int i = 0; i < anzahl; ++i) {
    const double x = w() * T, y = w() * T, h = std::pow(w(), 3) * maxHell + 0.15;
    l.Stern(x, y, h, Sternfarbe(w()), 0.55);
  }
}

// The outline of a cloud: 1 in its middle, 0 from radius 1 on, with a
// ragged edge so that it never shows the tile's square.
double Umriss(double x, double y, double cx, double cy, double rx, double ry, uint32_t saat) {
  const double r = std::hypot((x - cx) / rx, (y - cy) / ry) + 0.45 * (Wolke(x / 45.0, y / 45.0, saat, 3) - 0.5);
  return 1 - Glatt(0.35, 1.0, r);
}

// A cloud with folded filaments (domain-warped noise).
double Gefaltet(double x, double y, uint32_t saat) {
  const double qx = Wolke(x, y, saat, 4), qy = Wolke(x + 5.2, y + 1.3, saat + 7, 4);
  return Wolke(x + 3.5 * qx, y + 3.5 * qy, saat + 13, 6);
}

void Emissionsnebel(kunst::Bild& b, int y0) {
  Licht l;
  for (int y = 0; y < T; ++y)
    for (int x = 0; x < T; ++x) {
      const double u = (x - 118) / 95.0, v = (y - 130) / 80.0;
      const double form = Umriss(x, y, 118, 128, 112, 96, 303);
      const double d = Gefaltet(x / 70.0, y / 70.0, 3);
      const double staub = Glatt(0.45, 0.7, Wolke(x / 40.0 + 9, y / 40.0, 77, 5));
      const double dichte = std::pow(std::max(0.0, d - 0.32) * 2.2, 1.6) * form * (1 - 0.85 * staub);
      const double kern = std::exp(-(u * u + v * v) * 6);
      Farbe& p = l.at(x, y);
      p.r += dichte * 1.35 + kern * 0.25;
      p.g += dichte * 0.28 + kern * 0.12 * dichte;
      p.b += dichte * 0.55 + kern * 0.1;
      // A blue rim where the cloud thins out.
      const double rand = std::max(0.0, d - 0.25) * form * (1 - form) * 2.2;
      p.b += rand * 0.6;
      p.g += rand * 0.2;
    }
  Streusterne(l, 31, 90, 1.4);
  l.Stern(110, 125, 2.4, Rgb(255, 255, 255), 0.8);
  l.Stern(138, 140, 1.5, Rgb(200, 220, 255), 0.7);
  l.In(b, y0);
}

void Ringplanet(kunst::Bild& b, int y0) {
  Licht l;
  Streusterne(l, 53, 70, 1.1);
  const double cx = 125, cy = 125, R = 56;
  const double kipp = -0.32, ca = std::cos(kipp), sa = std::sin(kipp);
  const double ringA = 112, ringB = 30;
  for (int y = 0; y < T; ++y)
    for (int x = 0; x < T; ++x) {
      Farbe summe{0, 0, 0};
      const int ss = 3;
      for (int j = 0; j < ss; ++j)
        for (int i = 0; i < ss; ++i) {
          const double px = x + (i + 0.5) / ss - cx, py = y + (j + 0.5) / ss - cy;
          // Coordinates in the frame of the tilted ring.
          const double rx = px * ca + py * sa, ry = -px * sa + py * ca;
          const double rr = std::hypot(rx, ry * ringA / ringB) / ringA;  // 1 = outer edge
          const double d = std::hypot(px, py);
          Farbe f{0, 0, 0};
          bool ring = rr > 0.66 && rr < 1.0;
          double ringDichte = 0;
          if (ring) {
            ringDichte = 0.55 + 0.45 * std::sin(rr * 90) * std::sin(rr * 37);
            if (rr > 0.84 && rr < 0.87) ringDichte *= 0.12;  // the gap
            ringDichte *= Glatt(0.66, 0.70, rr) * (1 - Glatt(0.97, 1.0, rr));
          }
          const bool vorn = ry > 0;
          if (d < R) {
            // The planet: banded clouds, lit from the upper left.
            const double nz = std::sqrt(R * R - d * d) / R;
            const double nx = px / R, ny = py / R;
            const double licht = std::clamp(0.15 + 0.95 * (-0.55 * nx - 0.5 * ny + 0.67 * nz), 0.0, 1.0);
            const double breite = ry / R + 0.08 * Wolke(rx / 18, ry / 6, 91, 4);
            const double band = 0.5 + 0.5 * std::sin(breite * 17);
            Farbe farbe = Mische(Rgb(196, 150, 96), Rgb(240, 222, 176), band);
            farbe = Mische(farbe, Rgb(150, 100, 70), Glatt(0.6, 0.9, Wolke(rx / 10, ry / 4, 17, 3)) * 0.5);
            // The ring's shadow across the planet.
            const double schatten = std::fabs(ry + 10) < 4 && std::fabs(rx) < R ? 0.5 : 1.0;
            f = {farbe.r * licht * schatten, farbe.g * licht * schatten, farbe.b * licht * schatten};
            // Atmosphere at the limb.
            const double saum = std::pow(1 - nz, 3) * 0.7 * std::sqrt(licht);
            f.r += 0.45 * saum;
            f.g += 0.55 * saum;
            f.b += 0.8 * saum;
            if (ring && vorn) {
              const double a = ringDichte * 0.9;
              f = Mische(f, Mische(Rgb(200, 184, 150), Rgb(240, 230, 206), ringDichte), a);
            }
          } else if (ring) {
            // Behind the planet the ring falls into its shadow.
            const double imSchatten = (!vorn && rx > 0 && std::fabs(ry) < R) ? 0.25 : 1.0;
            const Farbe rf = Mische(Rgb(170, 150, 120), Rgb(236, 224, 196), ringDichte);
            f = {rf.r * ringDichte * imSchatten, rf.g * ringDichte * imSchatten, rf.b * ringDichte * imSchatten};
          }
          summe.r += f.r / (ss * ss);
          summe.g += f.g / (ss * ss);
          summe.b += f.b / (ss * ss);
        }
      if (summe.r + summe.g + summe.b > 0) {
        // The planet covers the stars behind it.
        const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
        if (std::hypot(dx, dy) < R + 1) l.at(x, y) = {0, 0, 0};
        Farbe& p = l.at(x, y);
        // Undo the shoulder of Licht::In for solid bodies: map colour c to -ln(1-c)/1.3.
        auto lin = [](double c) { return -std::log(1 - std::min(c, 0.985)) / 1.3; };
        p.r += lin(summe.r);
        p.g += lin(summe.g);
        p.b += lin(summe.b);
      }
    }
  l.In(b, y0);
}

void Spiralgalaxie(kunst::Bild& b, int y0) {
  Licht l;
  Streusterne(l, 71, 60, 1.2);
  const double cx = 125, cy = 122, drehung = 0.5, neigung = 0.5;
  const double ca = std::cos(drehung), sa = std::sin(drehung);
  for (int y = 0; y < T; ++y)
    for (int x = 0; x < T; ++x) {
      const double px = x - cx, py = y - cy;
      const double u = px * ca + py * sa, v = (-px * sa + py * ca) / neigung;
      const double r = std::hypot(u, v) / 95.0, th = std::atan2(v, u);
      if (r > 1.6) continue;
      double arme = 0;
      for (int k = 0; k < 2; ++k) {
        double delta = th - (2.6 * std::log(r + 0.05) + k * 3.14159);
        delta = std::remainder(delta, 2 * 3.14159);
        arme += std::exp(-delta * delta * 5.5);
      }
      const double klumpen = Wolke(u / 9.0, v / 9.0, 5, 4);
      const double scheibe = std::exp(-r * 3.2);
      const double arm = arme * scheibe * (0.5 + klumpen) * 2.1;
      const double kern = std::exp(-r * r * 90) * 2.6 + std::exp(-r * 9) * 0.6;
      const double staub = arme > 0.35 && r > 0.1 ? Glatt(0.55, 0.75, Wolke(u / 6.0, v / 6.0, 9, 3)) * 0.6 : 0;
      Farbe& p = l.at(x, y);
      p.r += (arm * 0.55 + kern * 1.0) * (1 - staub);
      p.g += (arm * 0.65 + kern * 0.92) * (1 - staub);
      p.b += (arm * 1.05 + kern * 0.75) * (1 - staub);
      // Pink star-forming knots along the arms.
      const double knoten = Glatt(0.72, 0.82, Wolke(u / 4.0, v / 4.0, 23, 2)) * arme * scheibe;
      p.r += knoten * 0.9;
      p.b += knoten * 0.4;
    }
  l.In(b, y0);
}

void Kugelhaufen(kunst::Bild& b, int y0) {
  Licht l;
  Streusterne(l, 97, 50, 1.0);
  const double cx = 126, cy = 124;
  for (int y = 0; y < T; ++y)
    for (int x = 0; x < T; ++x) {
      const double r = std::hypot(x - cx, y - cy);
      const double glanz = std::exp(-r / 22.0) * 0.55;
      Farbe& p = l.at(x, y);
      p.r += glanz;
      p.g += glanz * 0.92;
      p.b += glanz * 0.7;
    }
  Zufall w(5);
  for (int i = 0; i < 1100; ++i) {
    // Gaussian positions with a core: the sum of two uniform pairs.
    const double a = w() * 6.28318, rad = 34 * std::sqrt(-2 * std::log(1 - w() * 0.999));
    const double sx = cx + rad * std::cos(a) * 0.9, sy = cy + rad * std::sin(a);
    const double h = std::pow(w(), 5) * 1.3 + 0.18;
    l.Stern(sx, sy, h, w() < 0.75 ? Rgb(255, 238, 200) : Rgb(255, 200, 150), 0.55);
  }
  l.In(b, y0);
}

void BlauerNebel(kunst::Bild& b, int y0) {
  Licht l;
  for (int y = 0; y < T; ++y)
    for (int x = 0; x < T; ++x) {
      const double form = Umriss(x, y, 125, 120, 110, 100, 505);
      const double d = Gefaltet(x / 55.0 + 20, y / 55.0, 61);
      const double schleier = std::pow(std::max(0.0, d - 0.3) * 2.0, 1.8) * form;
      Farbe& p = l.at(x, y);
      p.r += schleier * 0.25;
      p.g += schleier * 0.55;
      p.b += schleier * 1.35;
    }
  Streusterne(l, 113, 80, 1.0);
  // The young bright stars that light the cloud.
  const double sterne[][3] = {{100, 104, 2.6}, {140, 92, 2.1}, {122, 132, 2.9}, {158, 126, 1.7},
                              {88, 142, 1.6},  {132, 160, 1.9}, {112, 84, 1.4}};
  for (auto& s : sterne) l.Stern(s[0], s[1], s[2], Rgb(200, 220, 255), 0.9);
  l.In(b, y0);
}

// The billboard: it stands on the ground (screen y 460 is row 230 of the
// tile, the ground covers the rows below), two posts, lamps on the top.
void Plakatwand(kunst::Bild& b, int y0, Sprache s) {
  kunst::Leinwand l(T, T);
  cairo_t* cr = l.cr;
  const double bx = 14, by = 48, bw = 222, bh = 112;
  // Posts and braces.
  for (double px : {60.0, 176.0}) {
    VerlaufLinear(cr, px - 6, 0, px + 6, 0, {{0, {0.55, 0.58, 0.62}}, {1, {0.22, 0.24, 0.27}}});
    cairo_rectangle(cr, px - 6, by + bh - 4, 12, 238 - (by + bh - 4));
    cairo_fill(cr);
    Quelle(cr, Rgb(70, 74, 80));
    cairo_set_line_width(cr, 2.5);
    cairo_move_to(cr, px - 6, 200);
    cairo_line_to(cr, px - 22, 238);
    cairo_move_to(cr, px + 6, 200);
    cairo_line_to(cr, px + 22, 238);
    cairo_stroke(cr);
    Flaeche(cr, px - 10, 224, 20, 14, Rgb(100, 104, 110));
  }
  Flaeche(cr, 52, 178, 132, 5, Rgb(80, 84, 90));
  // Lamp arms above the board, throwing light down onto it.
  for (double lx : {48.0, 125.0, 202.0}) {
    Quelle(cr, Rgb(90, 94, 100));
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, lx, by);
    cairo_line_to(cr, lx, by - 16);
    cairo_line_to(cr, lx + 8, by - 20);
    cairo_stroke(cr);
    Scheibe(cr, lx + 10, by - 20, 5, Rgb(60, 64, 70));
    Quelle(cr, Rgb(255, 250, 200));
    cairo_arc(cr, lx + 10, by - 17, 2.5, 0, 3.1416);
    cairo_fill(cr);
  }
  // Frame and poster.
  Flaeche(cr, bx - 5, by - 5, bw + 10, bh + 10, Rgb(120, 126, 134));
  Fase(cr, bx - 5, by - 5, bw + 10, bh + 10, 2, Rgb(190, 196, 204), Rgb(50, 54, 60));
  VerlaufLinear(cr, 0, by, 0, by + bh, {{0, {0.10, 0.16, 0.45}}, {0.55, {0.55, 0.30, 0.58}}, {1, {1.0, 0.62, 0.30}}});
  cairo_rectangle(cr, bx, by, bw, bh);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_rectangle(cr, bx, by, bw, bh);
  cairo_clip(cr);
  // The poster's picture: a space hotel on its orbit around a planet.
  Quelle(cr, Rgb(255, 255, 255), 0.85);
  Zufall w(3);
  for (int i = 0; i < 40; ++i) {
    cairo_arc(cr, bx + w() * bw, by + w() * bh * 0.5, 0.6 + w() * 0.6, 0, 6.2832);
    cairo_fill(cr);
  }
  VerlaufRadial(cr, bx + 170, by + 128, 10, bx + 185, by + 150, 80, {{0, {0.55, 0.95, 0.75}}, {1, {0.05, 0.35, 0.35}}});
  cairo_arc(cr, bx + 185, by + 150, 62, 0, 6.2832);
  cairo_fill(cr);
  Quelle(cr, Rgb(255, 240, 200), 0.7);
  cairo_set_line_width(cr, 1.5);
  cairo_save(cr);
  cairo_translate(cr, bx + 178, by + 40);
  cairo_scale(cr, 1, 0.35);
  cairo_arc(cr, 0, 0, 26, 0, 6.2832);
  cairo_restore(cr);
  cairo_stroke(cr);
  Scheibe(cr, bx + 178, by + 40, 8, Rgb(235, 238, 245));
  Flaeche(cr, bx + 160, by + 38, 36, 4, Rgb(120, 180, 255));
  cairo_restore(cr);
  // The slogan, left of the hotel's ring and of the planet.
  ScharfeSchrift(cr);
  const char* zeile1 = Wort(s, "URLAUB", "HOLIDAY");
  const char* zeile2 = Wort(s, "IM ORBIT!", "IN ORBIT!");
  for (const char* t : {zeile1, zeile2}) Passt(t, TextBreite(cr, t, 21, true), 140);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 21);
  cairo_move_to(cr, bx + 10, by + 33);
  cairo_text_path(cr, zeile1);
  cairo_move_to(cr, bx + 10, by + 58);
  cairo_text_path(cr, zeile2);
  Quelle(cr, Rgb(40, 20, 60));
  cairo_set_line_width(cr, 3);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  Quelle(cr, Rgb(255, 226, 90));
  cairo_fill(cr);
  const struct {
    const char* text;
    double y, groesse;
    bool fett;
    Farbe f;
    double platz;  // the planet's edge comes nearer further down
  } zeilen[] = {{Wort(s, "Sonne, Sterne,", "Sun, stars,"), 82, 11, true, Rgb(255, 255, 255), 138},
                {Wort(s, "Schwerelosigkeit.", "weightlessness."), 96, 11, true, Rgb(255, 255, 255), 138},
                {Wort(s, "Jetzt buchen!", "Book now!"), 108, 9, false, Rgb(255, 240, 200), 120}};
  for (const auto& z : zeilen) {
    Passt(z.text, TextBreite(cr, z.text, z.groesse, z.fett, "DejaVu Sans Condensed"), z.platz);
    Text(cr, z.text, bx + 11, by + z.y, z.groesse, z.fett, z.f, 0, "DejaVu Sans Condensed");
  }
  cairo_new_path(cr);
  // Light pools of the lamps on the board.
  for (double lx : {58.0, 135.0, 212.0}) {
    VerlaufRadial(cr, lx, by, 2, lx, by, 70, {{0, {1, 1, 0.85}, 0.28}, {1, {1, 1, 0.85}, 0.0}});
    cairo_rectangle(cr, bx, by, bw, bh);
    cairo_fill(cr);
  }
  kunst::Einsetzen(b, l.AlsBild(), 0, y0);
}

}  // namespace

kunst::Bild ZeichneGalaxie(Sprache s) {
  kunst::Bild b(T, 7 * T);
  Emissionsnebel(b, 0);
  Ringplanet(b, 250);
  Spiralgalaxie(b, 500);
  Kugelhaufen(b, 750);
  BlauerNebel(b, 1000);
  Saeubern(b);
  Plakatwand(b, 1250, s);
  return b;
}

}  // namespace ob
