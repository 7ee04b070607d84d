// Ground tiles of 25 x 20: intact regolith, craters whose edges join in any
// sequence (alone, continuing right, continuing both ways, continuing left)
// and a riveted steel repair plate. Painted pixel by pixel: the texture
// repeats every 25 px, and every crater piece reaches its open edge at the
// same floor depth, so neighbouring tiles join without a seam.
#include <algorithm>
#include <cmath>

#include "Figuren.h"

namespace figuren {
namespace {

constexpr int B = 25, H = 20;
constexpr double Tiefe = 12.5;  // crater floor below the surface

// Surface height (rows below the tile's top) at column x of each tile kind.
double Oberflaeche(int art, double x) {
  switch (art) {
    case 1: {  // a crater with ground on both sides
      const double t = std::abs(x + 0.5 - 12.5) / 10.5;
      return t >= 1 ? 0 : Tiefe * (1 - t * t) * (1 - 0.25 * t * t);
    }
    case 2: return Tiefe * Glatt(2, 15, x + 0.5);        // continues right
    case 3: return Tiefe;                                      // continues both ways
    case 4: return Tiefe * Glatt(2, 15, B - 0.5 - x);    // continues left
    default: return 0;
  }
}

// Pebbles in the regolith (x, y, radius), the same in every tile so the
// texture runs on across tile edges.
struct Stein {
  double x, y, r;
};
const Stein Steine[] = {{4, 6, 1.6}, {11, 11, 1.2}, {18, 5, 1.3}, {22, 14, 1.8}, {7, 16, 1.4},
                        {15, 17, 1.0}, {1, 12, 0.9}, {20, 9, 0.8}, {13, 3.5, 0.8}};

// Regolith at (x, y) of a tile, with d rows below the local surface and the
// slope of the surface there (positive: falling to the right).
Farbe Regolith(int x, int y, double d, double neigung) {
  const Farbe oben = Rgb(200, 192, 176), mitte = Rgb(138, 128, 116), unten = Rgb(82, 76, 74);
  Farbe f = d < 5 ? Mische(oben, mitte, d / 5) : Mische(mitte, unten, std::min(1.0, (d - 5) / 14));
  // Fine grain, periodic in x with the tile width, and faint strata.
  f = Mal(f, 0.88 + 0.24 * Wolke(x / 2.5, y / 2.5, 71, 3, 10));
  f = Mal(f, 0.96 + 0.08 * std::sin(y * 1.9 + std::sin(x * 2 * Pi / 25) * 0.8));
  for (const Stein& st : Steine) {
    for (int w = -1; w <= 1; ++w) {  // the tile's neighbours' pebbles reach in
      const double sx = st.x + 25 * w, dx = x + 0.5 - sx, dy = y + 0.5 - st.y;
      const double q = std::hypot(dx, dy);
      if (q > st.r) continue;
      const double licht = -(dx + dy) / (st.r * 1.41);
      f = Mal(Mische(f, Rgb(176, 168, 156), 0.6), 1.0 + 0.35 * licht);
    }
  }
  // Light from the upper left on the slopes of a crater.
  if (neigung > 0.05) f = Mal(f, 1 - std::min(0.4, neigung * 0.28));
  if (neigung < -0.05) f = Mal(f, 1 + std::min(0.3, -neigung * 0.22));
  return f;
}

void Krater(kunst::Bild& b, int art) {
  const int x0 = 25 * art;
  for (int x = 0; x < B; ++x) {
    const double s = Oberflaeche(art, x);
    const double neigung = Oberflaeche(art, std::min(24, x + 1)) - Oberflaeche(art, std::max(0, x - 1));
    const int top = int(std::floor(s + 0.5));
    for (int y = top; y < H; ++y) {
      const double d = y - s;
      Farbe f = Regolith(x, y, d, neigung);
      if (y == top) f = Mische(f, Rgb(230, 224, 210), top == 0 ? 0.6 : 0.3);  // the lit surface line
      if (y == top + 1 && top == 0) f = Mische(f, Rgb(210, 202, 188), 0.3);
      if (art != 0 && s > 0.5) {
        // Crater floor and walls: shadowed and scorched, darker the deeper.
        f = Mal(f, 0.85 - 0.25 * (s / Tiefe));
        f = Mische(f, Rgb(64, 42, 34), 0.45 * std::max(0.0, 1 - d / 5));
        // Embers still glowing on the floor.
        if (y == top && s > Tiefe - 1 && Rauschen(x * 0.9, 3.3, 611) > 0.72) f = Rgb(255, 130, 50);
      }
      if (art != 0 && s <= 0.5 && top == 0) {
        // Soot on the intact ground right at a crater's rim.
        double abstand = 99;
        for (int xx = 0; xx < B; ++xx)
          if (Oberflaeche(art, xx) > 0.5) abstand = std::min(abstand, double(std::abs(xx - x)));
        if (abstand < 4 && y < 4) f = Mal(f, 0.62 + 0.09 * abstand);
      }
      Setze(b, x0 + x, y, f);
    }
  }
}

void Platte(kunst::Bild& b) {
  const int x0 = 125;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < B; ++x) {
      // Brushed steel, lit from above, with a diamond tread on the top face.
      Farbe f = Mische(Rgb(196, 204, 214), Rgb(98, 106, 122), y / 19.0);
      f = Mal(f, 0.94 + 0.12 * Rauschen(x / 1.5, y / 6.0, 501));
      if (y >= 1 && y <= 4 && ((x + y * 2) % 5 == 0 || (x - y * 2 + 40) % 5 == 0)) f = Mal(f, 1.18);
      // Bevel: bright top and left, dark right and bottom edges; a seam
      // line across under the top face.
      if (y == 0 || x == 0) f = Mische(f, Rgb(236, 240, 246), 0.7);
      if (x == B - 1 || y == H - 1) f = Mal(f, 0.55);
      if (y == 5) f = Mal(f, 0.6);
      if (y == 6) f = Mal(f, 1.15);
      // Hazard stripes on the plate's front face.
      if (y >= 9 && y <= 13 && x >= 2 && x <= 22)
        f = ((x + y) / 3) % 2 == 0 ? Rgb(236, 180, 40) : Rgb(60, 60, 70);
      Setze(b, x0 + x, y, f);
    }
  // Rivets: a lit dot over a dark shadow.
  for (auto [rx, ry] : {std::pair{3, 2}, {21, 2}, {3, 16}, {21, 16}, {12, 16}, {12, 2}}) {
    Setze(b, x0 + rx, ry, Rgb(246, 248, 252));
    Setze(b, x0 + rx + 1, ry + 1, Rgb(70, 76, 90));
    Setze(b, x0 + rx + 1, ry, Rgb(180, 186, 196));
    Setze(b, x0 + rx, ry + 1, Rgb(130, 136, 150));
  }
}

}  // namespace

kunst::Bild ZeichneBoden() {
  kunst::Bild b(150, 20);
  for (int art = 0; art < 5; ++art) Krater(b, art);
  Platte(b);
  return b;
}

}  // namespace figuren
