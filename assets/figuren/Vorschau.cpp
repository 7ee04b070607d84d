/*
 * Lays finished sprite sheets out as one 1280 x 480 game scene and writes it as a PNG, so that
 * sizes, offsets and frame choices can be judged together. SchreibeSzene owns the single Szene and
 * hands it to the helpers, which turn game positions into source and target rectangles. Everything
 * ends in Kopie or Punkt, which overwrite pixels without blending, so the order of calls is the
 * depth order: ground and stars first, the instruments last.
 */
#include "Vorschau.h"

#include <cmath>
#include <stdexcept>

#include "Figuren.h"

namespace figuren {
namespace {

class Szene {
 public:
  Szene(const Blaetter& b, int w, int h) : b_(b), bild(w, h) {}

  // A colour-keyed copy, as the scene makes them: black is transparent.
  void Kopie(const char* blatt, int x, int y, int w, int h, int qx, int qy) {
    // An unknown sheet name throws instead of leaving a gap in the picture. Further down only the
    // target is clipped; the source rectangle is used as given, so callers must keep it inside the
    // sheet.
    auto it = b_.find(blatt);
    if (it == b_.end()) throw std::runtime_error(std::string("no sheet ") + blatt);
    const kunst::Bild& q = it->second;
    for (int yy = 0; yy < h; ++yy)
      for (int xx = 0; xx < w; ++xx) {
        const int tx = x + xx, ty = y + yy;
        if (tx < 0 || ty < 0 || tx >= bild.w || ty >= bild.h) continue;
        const uint8_t* s = q.at(qx + xx, qy + yy);
        // Only exact 0, 0, 0 counts as transparent; a nearly black pixel is still copied.
        if (s[0] == 0 && s[1] == 0 && s[2] == 0) continue;
        uint8_t* d = bild.at(tx, ty);
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
      }
  }
  void Punkt(double x, double y, uint8_t r, uint8_t g, uint8_t bl) {
    const int ix = int(std::nearbyint(x)), iy = int(std::nearbyint(y));
    if (ix <= 0 || iy <= 0 || ix >= bild.w || iy >= bild.h) return;
    uint8_t* d = bild.at(ix, iy);
    d[0] = r;
    d[1] = g;
    d[2] = bl;
  }

  // Held by reference, so the caller's sheets must outlive the scene.
  const Blaetter& b_;
  kunst::Bild bild;
};

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
int R(double v) { return int(std::nearbyint(v)); }

// truckX is the middle of the 150 px body, richtung is 1 or -1, and k is the cannon's elevation in
// steps of 5 degrees, which also selects its sheet row.
void ZeigeTruck(Szene& s, double truckX, int richtung, int k) {
  const double L = truckX - 75;
  // Shells where the automatic fire starts them, with their trails (drawn
  // first: in the truck the trails lie under it).
  const double a = k * 5 * 0.0174532925199433, d = richtung;
  const double dx = d * std::cos(a), dy = -std::sin(a);
  // The pivot moves back half a pixel per step and the shell starts 60 px along the barrel. For
  // truckX 170, k 5, facing right: x0 = 170 - 2.5 + 54.4 = 221.9 and y0 = 388 - 25.4 = 362.6.
  const double x0 = truckX - k * d / 2 + dx * 60, y0 = 430 - 42 + dy * 60;
  for (double weg : {0.0, 90.0, 180.0})
    for (int j = 1; j <= 32; ++j)
      s.Punkt(x0 + weg * dx - j * dx, y0 + weg * dy - j * dy, uint8_t(255 - j * 6), 255,
              uint8_t(120 + j * 3));
  if (richtung < 0) {
    // Offsets facing left mirror those facing right within 150 px: the cannon's 55 becomes 150 -
    // 64 - 55 = 31. Change both branches together.
    s.Kopie("auto.bmp", R(L), 403, 150, 58, 0, 0);
    s.Kopie("kanone.bmp", R(L + 31), 355, 64, 48, 0, 48 * k);
    // The wheel frame follows from the position: at truckX 170 this is 21 % 12 = 9, source row
    // 396. A negative position would give a negative row.
    s.Kopie("rad1.bmp", R(L + 105), 416, 44, 44, 0, 44 * (R(truckX / 8) % 12));
    s.Kopie("rad2.bmp", R(L + 14), 422, 38, 38, 0, 38 * (R(truckX / 7) % 12));
  } else {
    s.Kopie("auto.bmp", R(L), 403, 150, 58, 150, 0);
    s.Kopie("kanone.bmp", R(L + 55), 355, 64, 48, 64, 48 * k);
    s.Kopie("rad1.bmp", R(L + 1), 416, 44, 44, 0, 44 * (R(truckX / 8) % 12));
    s.Kopie("rad2.bmp", R(L + 98), 422, 38, 38, 0, 38 * (R(truckX / 7) % 12));
  }
}

void Astronaut(Szene& s, double x, double y, int richtung, int zeile, bool schub) {
  s.Kopie("Astronaut.bmp", R(x - 27), R(y - 30), 54, 60, richtung < 0 ? 0 : 54, zeile);
  if (schub) s.Kopie("feuer.bmp", R(x + (richtung < 0 ? 40 : 0) - 27), R(y + 44 - 30), 15, 30, 15, 0);
  // the gun's bolt starts 40 px ahead at the astronaut's height
  for (int j = 1; j <= 40; ++j) s.Punkt(x + richtung * (70 - j), y, 255, uint8_t(200 - j * 3), 90);
}

void Station(Szene& s, double stationX, double truckX) {
  const double raketeX = truckX >= stationX ? stationX + 20 : stationX - 20;
  // Drawn before the cradle, whose clamps then cover the rail shoes where the two images overlap.
  s.Kopie("startion.bmp", R(raketeX - 45), R(370 - 16), 90, 32, 0, truckX < raketeX ? 152 : 120);
  s.Kopie("startion.bmp", R(stationX - 40), 421, 80, 40, 0, 80);
  s.Kopie("startion.bmp", R(stationX - 40), 381, 80, 40, 0, truckX < stationX ? 0 : 40);
  s.Kopie("startion.bmp", R(stationX - 175 - 20), 397, 40, 64, 90, 0);
  s.Kopie("startion.bmp", R(stationX + 175 - 20), 397, 40, 64, 90, 64);
}

// spalte is a pixel offset in the sheet, while frame is an index multiplied by 50.
void Feind(Szene& s, int spalte, int frame, double x, double y) {
  s.Kopie("feind1.bmp", R(x - 25), R(y - 25), 50, 50, spalte, 50 * frame);
}

void Anzeige(Szene& s, int ox) {
  const int punkte = 4250, level = 7, leben = 3, g = 5;
  for (int n = 0; n < 6; ++n) {
    int p10 = 1;
    for (int i = 0; i < 5 - n; ++i) p10 *= 10;
    // Picks one decimal digit, leading zeros included: 4250 shows as 004250, with n = 2 giving
    // 4250 % 10000 / 1000 = 4.
    const int d = (punkte % (p10 * 10)) / p10;
    s.Kopie("anzeige.bmp", ox + 20 + 12 * n, 11, 12, 12, 93 + 12 * d, 48);
  }
  for (int seite = 0; seite < 2; ++seite) {
    const int gx = ox + (seite ? 547 : 20), gy = 30;
    s.Kopie("anzeige.bmp", gx, 110, 75, 5, seite ? 428 : 353, seite ? 41 : 46);
    s.Kopie("anzeige.bmp", gx, gy, 73, 73, 0, 0);
    // On the right, 16 leaves segments 9 to 24 lit; the left ignores the value and lights all but
    // segment g.
    const int an = seite ? 16 : 24;  // fuel full (minus the running gap), countdown partly run
    for (int i = 1; i <= 24; ++i)
      if (i != g && (seite ? i > 24 - an : true))
        s.Kopie("anzeige.bmp", RingX[i] + gx, RingY[i] + gy, 18, 18, 55 + 18 * i, 0);
    if (seite)
      s.Kopie("anzeige.bmp", RingX[26] + gx, RingY[26] + gy, 12, 25, 88, 18);
    else
      s.Kopie("anzeige.bmp", RingX[25] + gx, RingY[25] + gy, 12, 25, 73, 18);
  }
  s.Kopie("anzeige.bmp", ox + 500, 4, 95, 27, 213, 41);
  s.Kopie("anzeige.bmp", ox + 596, 11, 12, 12, 93 + 12 * ((level % 100) / 10), 48);
  s.Kopie("anzeige.bmp", ox + 608, 11, 12, 12, 93 + 12 * (level % 10), 48);
  for (int i = 1; i <= 5; ++i)
    s.Kopie("anzeige.bmp", ox + 40 * i + 182, 14, 36, 30, i <= leben ? 0 : 36, 73);
}

}  // namespace

void SchreibeSzene(const std::string& pfad, const Blaetter& b) {
  Szene s(b, 1280, 480);
  // Ground: intact road with a lone crater, a run of three, a repaired pair
  // next to a crater, and a crater whose neighbour is a plate.
  const int zellen[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 0, -1, -1, -1, 0, 0, 1, 1, -1, 0,
                        0, 0, -1, -1, 0, 0, 1, -1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const int n = int(sizeof zellen / sizeof zellen[0]);
  for (int i = 0; i < n; ++i) {
    int tile = 0;
    if (zellen[i] == -1) {
      const int l = i > 0 ? zellen[i - 1] : 0, r = i + 1 < n ? zellen[i + 1] : 0;
      // Any neighbour other than 0, plate or crater, counts as open on that side. A run of three
      // craters gives 50, 75, 100, and a lone one 25.
      tile = l == 0 ? (r == 0 ? 25 : 50) : (r == 0 ? 100 : 75);
    } else if (zellen[i] == 1) {
      tile = 125;
    }
    s.Kopie("boden.bmp", 25 * i, 460, 25, 20, tile, 0);
  }
  // Stars, so the sprites are seen against a sky.
  for (int i = 0; i < 400; ++i) s.Punkt((i * 7919) % 1280, (i * 104729) % 300 + 1, 200, 200, 210);

  ZeigeTruck(s, 170, 1, 5);
  s.Kopie("bombe.bmp", R(170 - 40 - 25), 380 - 25, 50, 50, 0, 0);  // on the bed
  Astronaut(s, 300, 430, 1, 0, false);
  Astronaut(s, 360, 430, -1, 60, false);
  Astronaut(s, 410, 430, -1, 120, false);
  Astronaut(s, 460, 430, -1, 180, false);
  Astronaut(s, 520, 260, 1, 240, true);
  Astronaut(s, 600, 200, -1, 240, true);
  s.Kopie("bombe.bmp", R(560 - 25), R(435 - 25), 50, 50, 50, 0);  // lying on the ground
  Astronaut(s, 560, 360, 1, 240, true);                          // carrying a pair of plates
  s.Kopie("boden.bmp", R(560 - 25), R(385), 25, 20, 125, 0);
  s.Kopie("boden.bmp", R(560), R(385), 25, 20, 125, 0);

  Feind(s, 0, 0, 100, 170);
  Feind(s, 50, 3, 180, 200);
  Feind(s, 100, 4, 260, 140);
  Feind(s, 150, 1, 340, 180);
  Feind(s, 250, 5, 430, 130);
  Feind(s, 200, 3, 660, 200);
  Feind(s, 200, 6, 1240, 442);
  // The station, the truck facing left beyond it with the bomb on its bed.
  Station(s, 900, 400);
  Feind(s, 100, 2, 900 + 175, 400);  // plasma leaving the right tower
  Feind(s, 100, 6, 900 - 175, 360);
  ZeigeTruck(s, 1180, -1, 10);
  s.Kopie("bombe.bmp", R(1180 + 40 - 25), 380 - 25, 50, 50, 50, 0);
  // A launched rocket with its exhaust, white and hit-red, both ways.
  s.Kopie("startion.bmp", R(800 - 45), R(250 - 16), 90, 32, 0, 120);
  // The 15 px flame is centred on the rocket's line at y 250 and ends at its tail, x 755.
  s.Kopie("feuer.bmp", R(800 - 45 - 30), R(250 - 7), 30, 15, 30, 30);
  s.Kopie("startion.bmp", R(1000 - 45), R(200 - 16), 90, 32, 0, 216);
  s.Kopie("feuer.bmp", R(1000 - 45 + 90), R(200 - 7), 30, 15, 60, 45);
  // Explosions in the sky.
  s.Kopie("explosion.bmp", 1100 - 25, 100 - 25, 50, 50, 0, 50 * 4);
  s.Kopie("explosion.bmp", 1180 - 25, 100 - 25, 50, 50, 50, 50 * 6);

  Anzeige(s, 0);
  kunst::SchreibePng(pfad, s.bild, 2);
}

}  // namespace figuren
