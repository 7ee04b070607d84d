// start.bmp (640 x 480): the title picture shown once before the menu. Deep
// space over the mountains of the ring planet, the round's truck on the
// road and its astronaut with his jet pack (from their sprite sheets), the
// enemy rocket rising in the distance, the name in large letters and START
// at the bottom centre.
#include <algorithm>
#include <cmath>

#include "Oberflaeche.h"

namespace ob {

namespace {

kunst::Bild Himmel() {
  kunst::Bild b(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const double t = std::clamp(y / 340.0, 0.0, 1.0);
      Farbe f = Mische(Rgb(2, 2, 8), Rgb(26, 16, 52), t * t);
      // A faint band of the galaxy across the sky.
      const double band = std::exp(-std::pow((y - 0.35 * x - 60) / 70.0, 2));
      const double wolke = Wolke(x / 90.0, y / 90.0, 202, 6);
      const double n = std::max(0.0, wolke - 0.42) * band * 1.6;
      f.r += n * 0.35;
      f.g += n * 0.22;
      f.b += n * 0.55;
      Punkt(b, x, y, f);
    }
  Zufall w(77);
  for (int i = 0; i < 420; ++i) {
    const int x = int(w() * 640), y = int(w() * 330);
    const double h = std::pow(w(), 3);
    const Farbe f = Mische(Lies(b, x, y), w() < 0.3 ? Rgb(190, 210, 255) : Rgb(255, 250, 235), 0.35 + 0.65 * h);
    Punkt(b, x, y, f);
    if (h > 0.55) {
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
        Punkt(b, x + dx, y + dy, Mische(Lies(b, x + dx, y + dy), f, 0.45));
    }
  }
  return b;
}

// Light of a picture on black added to the sky (planet, nebula).
void Hinzu(kunst::Bild& ziel, const kunst::Bild& q, int qy, int x0, int y0, double staerke) {
  for (int y = 0; y < 250; ++y)
    for (int x = 0; x < 250; ++x) {
      const uint8_t* p = q.at(x, qy + y);
      const int zx = x0 + x, zy = y0 + y;
      if (zx < 0 || zy < 0 || zx >= 640 || zy >= 480) continue;
      uint8_t* z = ziel.at(zx, zy);
      const double hell = (p[0] + p[1] + p[2]) / 765.0;
      const double deck = std::clamp(hell * 3.0, 0.0, 1.0) * staerke;  // solid where bright
      for (int k = 0; k < 3; ++k) z[k] = uint8_t(std::clamp(z[k] * (1 - deck) + p[k] * staerke, 0.0, 255.0));
    }
}

void Boden(kunst::Bild& b) {
  // The plain in front of the mountains, with a few craters.
  for (int y = 392; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const double t = (y - 392) / 88.0;
      const double n = Wolke(x / 30.0, y / 8.0, 404, 5);
      Farbe f = Mische(Rgb(70, 66, 82), Rgb(128, 122, 136), 0.35 + 0.5 * n);
      f = Mische(f, Rgb(52, 48, 60), t * 0.5);
      if (y < 394) f = Mische(f, Rgb(190, 186, 204), 0.5);
      Punkt(b, x, y, f);
    }
  const double krater[][3] = {{300, 420, 26}, {470, 452, 34}, {60, 462, 22}, {390, 402, 12}, {610, 410, 16}};
  for (auto& k : krater) {
    const double cx = k[0], cy = k[1], r = k[2];
    for (int y = int(cy - r * 0.4) - 2; y <= int(cy + r * 0.4) + 2; ++y)
      for (int x = int(cx - r) - 2; x <= int(cx + r) + 2; ++x) {
        if (x < 0 || x >= 640 || y < 392 || y >= 480) continue;
        const double u = (x - cx) / r, v = (y - cy) / (r * 0.36), d = std::hypot(u, v);
        if (d < 0.82) {
          Punkt(b, x, y, Mische(Lies(b, x, y), v < 0 ? Rgb(34, 30, 42) : Rgb(96, 92, 108), 0.6 * (1 - d * 0.6)));
        } else if (d < 1.05) {
          Punkt(b, x, y, Mische(Lies(b, x, y), v > 0 ? Rgb(176, 172, 190) : Rgb(64, 60, 74), 0.55));
        }
      }
  }
}

// The round's own truck, facing right, put together from its sheets as the
// scene puts it together (body, cannon raised at step k, both wheels), with
// the left end of its body at x and the wheels standing on the road at y;
// and the astronaut flying with his jet pack lit, his middle at (x, y).
struct Figuren {
  kunst::Bild aufbau, kanone, rad1, rad2, astronaut, feuer;
  explicit Figuren(const std::string& bilder)
      : aufbau(LeseBmp(bilder + "/auto.bmp")),
        kanone(LeseBmp(bilder + "/kanone.bmp")),
        rad1(LeseBmp(bilder + "/rad1.bmp")),
        rad2(LeseBmp(bilder + "/rad2.bmp")),
        astronaut(LeseBmp(bilder + "/Astronaut.bmp")),
        feuer(LeseBmp(bilder + "/feuer.bmp")) {}

  void Truck(kunst::Bild& b, int x, int y, int k) const {
    Kopiere(b, x, y - 57, aufbau, 150, 0, 150, 58, true);
    Kopiere(b, x + 55, y - 105, kanone, 64, 48 * k, 64, 48, true);
    Kopiere(b, x + 1, y - 44, rad1, 0, 44 * 3, 44, 44, true);
    Kopiere(b, x + 98, y - 38, rad2, 0, 38 * 7, 38, 38, true);
  }
  void Astronaut(kunst::Bild& b, int x, int y) const {
    Kopiere(b, x - 27, y - 30, astronaut, 54, 240, 54, 60, true);
    Kopiere(b, x - 27, y + 14, feuer, 15, 0, 15, 30, true);
  }
};

// The truck's headlight beam from the front of its body (left end at x,
// road at y).
void Scheinwerfer(cairo_t* cr, double x, double y) {
  VerlaufLinear(cr, x + 148, 0, x + 300, 0, {{0, {1, 1, 0.8}, 0.35}, {1, {1, 1, 0.8}, 0}});
  Vieleck(cr, {{x + 147, y - 40}, {x + 300, y - 62}, {x + 300, y - 14}});
  cairo_fill(cr);
}

void Rakete(cairo_t* cr, double x, double y) {
  // A trail of exhaust rising from the station on the horizon.
  for (int i = 0; i < 40; ++i) {
    const double t = i / 40.0;
    const double px = x + 18 * std::sin(t * 2.2) * t, py = y + 12 + t * (392 - y - 12);
    Scheibe(cr, px, py, 3 + t * 14, Rgb(200, 190, 210), 0.10 * (1 - t) + 0.05);
  }
  VerlaufRadial(cr, x, y + 14, 1, x, y + 14, 16, {{0, {1, 1, 0.9}, 1}, {0.4, {1, 0.6, 0.2}, 0.8}, {1, {1, 0.3, 0.1}, 0}});
  cairo_arc(cr, x, y + 14, 16, 0, 6.2832);
  cairo_fill(cr);
  Quelle(cr, Rgb(236, 236, 240));
  cairo_move_to(cr, x, y - 18);
  cairo_curve_to(cr, x + 5, y - 12, x + 5, y - 4, x + 4, y + 10);
  cairo_line_to(cr, x - 4, y + 10);
  cairo_curve_to(cr, x - 5, y - 4, x - 5, y - 12, x, y - 18);
  cairo_fill(cr);
  Quelle(cr, Rgb(210, 40, 36));
  cairo_move_to(cr, x, y - 18);
  cairo_curve_to(cr, x + 3, y - 15, x + 4, y - 12, x + 4.4, y - 10);
  cairo_line_to(cr, x - 4.4, y - 10);
  cairo_curve_to(cr, x - 4, y - 12, x - 3, y - 15, x, y - 18);
  cairo_fill(cr);
  cairo_move_to(cr, x - 4, y + 2);
  cairo_line_to(cr, x - 9, y + 11);
  cairo_line_to(cr, x - 4, y + 10);
  cairo_move_to(cr, x + 4, y + 2);
  cairo_line_to(cr, x + 9, y + 11);
  cairo_line_to(cr, x + 4, y + 10);
  cairo_fill(cr);
}

void Station(cairo_t* cr, double x, double y) {
  Quelle(cr, Rgb(36, 34, 46));
  cairo_rectangle(cr, x - 30, y - 14, 60, 14);
  cairo_rectangle(cr, x - 44, y - 34, 8, 34);
  cairo_rectangle(cr, x + 36, y - 34, 8, 34);
  cairo_fill(cr);
  Quelle(cr, Rgb(255, 80, 60));
  cairo_arc(cr, x - 40, y - 36, 2, 0, 6.2832);
  cairo_arc(cr, x + 40, y - 36, 2, 0, 6.2832);
  cairo_fill(cr);
}

void Titel(cairo_t* cr, Sprache s) {
  const char* name = "QUORVANE";
  Schrift(cr, 76, true);
  const double sperren = 6;
  const double breite = GesperrtBreite(cr, name, sperren);
  const double bx = (640 - breite) / 2, by = 118;
  auto pfad = [&] { GesperrtPfad(cr, name, bx, by, sperren); };
  for (double w : {18.0, 10.0, 5.0}) {
    pfad();
    Quelle(cr, Rgb(60, 255, 100), 0.08);
    cairo_set_line_width(cr, w);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }
  pfad();
  Quelle(cr, Rgb(8, 30, 14));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  pfad();
  VerlaufLinear(cr, 0, by - 56, 0, by, {{0, {0.92, 1.0, 0.90}}, {0.48, {0.55, 0.95, 0.55}}, {0.52, {0.25, 0.70, 0.32}}, {1, {0.45, 0.88, 0.48}}});
  cairo_fill(cr);
  // The line under the name, no wider than the name's glow.
  ScharfeSchrift(cr);
  const char* zeile = Wort(s, "DER KAMPF UM DEN RINGPLANETEN", "THE BATTLE FOR THE RING PLANET");
  Passt(zeile, TextBreite(cr, zeile, 15, true), breite + 18);
  Text(cr, zeile, 320, 148, 15, true, Rgb(190, 240, 190), 1);
}

void StartKnopf(cairo_t* cr) {
  const double w = 170, h = 42, x = (640 - w) / 2, y = 422;
  Stahlplatte(cr, x, y, w, h, 8, {{0, Rgb(158, 168, 179)}, {1, Rgb(66, 71, 79)}}, false, 0.8, 0);
  Kappe(cr, x + 7, y + 6, w - 14, h - 12, 4, farbe::FeldHell, farbe::FeldDunkel, false);
  ScharfeSchrift(cr);
  Text(cr, "START", 320, y + 30, 22, true, farbe::Tinte, 1);
}

}  // namespace

kunst::Bild ZeichneStart(const std::string& bilder, Sprache s) {
  const Figuren figuren(bilder);
  kunst::Bild b = Himmel();
  const kunst::Bild sky = ZeichneGalaxie(s);  // only its sky tiles are used
  Hinzu(b, sky, 250, 400, 150, 1.0);  // the ringed planet
  Hinzu(b, sky, 500, -40, 150, 0.5);  // a galaxy, faint
  // The mountains of the panorama along the horizon.
  const kunst::Bild berge = BergPanorama();
  Kopiere(b, 0, 240, berge, 700, 0, 640, 160, true);
  Boden(b);
  kunst::Leinwand l(640, 480);
  cairo_t* cr = l.cr;
  Malen(cr, b, 0, 0);
  Station(cr, 452, 393);
  Rakete(cr, 436, 206);
  kunst::Bild szene = Deckend(l);
  figuren.Truck(szene, 70, 421, 6);
  figuren.Astronaut(szene, 262, 318);
  Malen(cr, szene, 0, 0);
  Scheinwerfer(cr, 70, 421);
  Titel(cr, s);
  StartKnopf(cr);
  kunst::Bild bild = Deckend(l);
  return bild;
}

}  // namespace ob
