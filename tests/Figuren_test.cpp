// The sprite sheets the build draws: exact sizes, 24-bit, nothing inside a
// sprite that the 16-bit colour key would swallow, black where nothing is
// drawn, and the pieces that the scene puts together lining up where it
// puts them (wheels in their wells, the cannon on its roof seat and along
// the shells' line, the bomb on the deck, lamps on the gauge's ring, the
// emitters where the plasma leaves, ground tiles that join).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Dateien.h"

namespace {

// A sheet the build drew, with the two questions the rules ask of a pixel.
struct Bmp : dateien::Bmp {
  bool Leer(int x, int y) const {
    const uint8_t* p = at(x, y);
    return p[0] == 0 && p[1] == 0 && p[2] == 0;
  }
  bool Voll(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && !Leer(x, y); }
};

// Each sheet is read once for all tests.
const Bmp& Blatt(const std::string& name) {
  static std::map<std::string, Bmp> gelesen;
  auto it = gelesen.find(name);
  if (it == gelesen.end()) {
    Bmp b;
    static_cast<dateien::Bmp&>(b) = dateien::BuildBild(name);
    if (!b.ok) ADD_FAILURE() << name << " is missing, not a BMP or short";
    it = gelesen.emplace(name, std::move(b)).first;
  }
  return it->second;
}

bool WirdSchwarz(const uint8_t* p) { return p[0] < 8 && p[1] < 4 && p[2] < 8; }

int Rund(double v) { return int(std::nearbyint(v)); }

struct Groesse {
  const char* name;
  int w, h;
};

const Groesse Blaetter[] = {
    {"Astronaut.bmp", 108, 300}, {"auto.bmp", 300, 58},      {"rad1.bmp", 44, 528},
    {"rad2.bmp", 38, 456},       {"kanone.bmp", 128, 528},   {"boden.bmp", 150, 20},
    {"feuer.bmp", 90, 60},       {"bombe.bmp", 100, 50},     {"startion.bmp", 130, 249},
    {"feind1.bmp", 300, 550},    {"explosion.bmp", 100, 800}, {"anzeige.bmp", 507, 103},
    {"en/anzeige.bmp", 507, 103},  // the English twin of the gauge labels
};

TEST(Figuren, EverySheetHasItsSizeIs24BitAndSurvivesTheColourKey) {
  for (const Groesse& g : Blaetter) {
    SCOPED_TRACE(g.name);
    const Bmp& b = Blatt(g.name);
    EXPECT_EQ(b.bits, 24);
    EXPECT_EQ(b.kompression, 0u);
    ASSERT_EQ(b.w, g.w);
    ASSERT_EQ(b.h, g.h);
    int verschluckt = 0, gemalt = 0;
    for (int y = 0; y < b.h; ++y)
      for (int x = 0; x < b.w; ++x) {
        if (b.Leer(x, y)) continue;
        ++gemalt;
        if (WirdSchwarz(b.at(x, y))) ++verschluckt;
      }
    EXPECT_EQ(verschluckt, 0) << "sprite pixels that become 0 in RGB565";
    EXPECT_GT(gemalt, b.w * b.h / 20) << "a sheet with hardly anything drawn";
  }
}

TEST(Figuren, WhatTheSceneNeverCopiesIsBlack) {
  struct Rechteck {
    const char* name;
    int x, y, w, h;
  };
  const Rechteck leer[] = {
      {"feuer.bmp", 45, 0, 45, 30},      // beside the three jet flames
      {"feind1.bmp", 0, 450, 150, 100},  // fire ball, meteor, plasma: 9 frames
      {"feind1.bmp", 150, 300, 50, 250}, // spiked disk: 6 frames
      {"feind1.bmp", 200, 350, 50, 200}, // lander: 7 frames
      {"startion.bmp", 80, 0, 10, 120},  // between the station pieces and the towers
      {"startion.bmp", 90, 128, 40, 121},
      {"anzeige.bmp", 100, 18, 253, 23},  // beside the arrows
      {"anzeige.bmp", 308, 51, 199, 52},  // below the label strips
  };
  for (const Rechteck& r : leer) {
    SCOPED_TRACE(std::string(r.name) + " at " + std::to_string(r.x) + "," + std::to_string(r.y));
    const Bmp& b = Blatt(r.name);
    ASSERT_GE(b.w, r.x + r.w);
    ASSERT_GE(b.h, r.y + r.h);
    int gemalt = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) gemalt += b.Voll(x, y);
    EXPECT_EQ(gemalt, 0);
  }
}

TEST(Figuren, EveryFrameOfEveryAnimationHasSomethingInIt) {
  struct Spalte {
    const char* name;
    int x, w, h, frames;
  };
  const Spalte spalten[] = {
      {"feind1.bmp", 0, 50, 50, 9},    {"feind1.bmp", 50, 50, 50, 9},   {"feind1.bmp", 100, 50, 50, 9},
      {"feind1.bmp", 150, 50, 50, 6},  {"feind1.bmp", 200, 50, 50, 7},  {"feind1.bmp", 250, 50, 50, 11},
      {"explosion.bmp", 0, 50, 50, 16}, {"explosion.bmp", 50, 50, 50, 16}, {"rad1.bmp", 0, 44, 44, 12},
      {"rad2.bmp", 0, 38, 38, 12},     {"kanone.bmp", 0, 64, 48, 11},   {"kanone.bmp", 64, 64, 48, 11},
      {"Astronaut.bmp", 0, 54, 60, 5}, {"Astronaut.bmp", 54, 54, 60, 5},
  };
  for (const Spalte& s : spalten) {
    const Bmp& b = Blatt(s.name);
    ASSERT_GE(b.h, s.h * s.frames);
    std::vector<uint8_t> vorher;
    for (int k = 0; k < s.frames; ++k) {
      SCOPED_TRACE(std::string(s.name) + " column " + std::to_string(s.x) + " frame " + std::to_string(k));
      int gemalt = 0;
      std::vector<uint8_t> jetzt;
      for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
          gemalt += b.Voll(s.x + x, s.h * k + y);
          const uint8_t* p = b.at(s.x + x, s.h * k + y);
          jetzt.insert(jetzt.end(), p, p + 3);
        }
      EXPECT_GT(gemalt, 12);
      if (k > 0) {
        EXPECT_NE(jetzt, vorher) << "two frames alike: the animation would stand still";
      }
      vorher = std::move(jetzt);
    }
  }
}

TEST(Figuren, AstronautStandsOnTheCellBottomAndHisNozzleMeetsTheFlame) {
  const Bmp& a = Blatt("Astronaut.bmp");
  const Bmp& f = Blatt("feuer.bmp");
  ASSERT_EQ(a.w, 108);
  ASSERT_EQ(f.w, 90);
  for (int spalte : {0, 54}) {
    for (int zeile = 0; zeile < 4; ++zeile) {  // standing and walking: feet on the ground line
      int fuss = 0;
      for (int x = 0; x < 54; ++x) fuss += a.Voll(spalte + x, 60 * zeile + 59);
      EXPECT_GT(fuss, 3) << "column " << spalte << " row " << 60 * zeile;
    }
    // The flame is drawn from 16 px above the cell's bottom, at its back
    // edge (x 0..14 facing right, 40..54 facing left): the jet pack's nozzle
    // must end right above the flame's root, in every pose.
    for (int zeile = 0; zeile < 5; ++zeile)
      for (int f0 = 0; f0 < 3; ++f0) {
        const int o = spalte == 0 ? 40 : 0;
        int beruehrt = 0;
        for (int x = 0; x < 15; ++x)
          beruehrt += f.Voll(15 * f0 + x, 0) && a.Voll(spalte + o + x, 60 * zeile + 43);
        EXPECT_GT(beruehrt, 1) << "column " << spalte << " row " << 60 * zeile << " flame " << f0;
      }
  }
}

// Truck pieces at the scene's offsets, relative to the body's left edge L.
struct Stueck {
  int x, y, w, h;
};
Stueck Rad1(int d) { return {d < 0 ? 105 : 1, 416 - 403, 44, 44}; }
Stueck Rad2(int d) { return {d < 0 ? 14 : 98, 422 - 403, 38, 38}; }
Stueck Kanone(int d) { return {d < 0 ? 31 : 55, 355 - 403, 64, 48}; }

TEST(Figuren, TruckWheelsSitInTheirWellsAndTouchTheGround) {
  const Bmp& body = Blatt("auto.bmp");
  ASSERT_EQ(body.w, 300);
  for (int d : {-1, 1}) {
    const int bx = d < 0 ? 0 : 150;
    for (Stueck r : {Rad1(d), Rad2(d)}) {
      const double cx = r.x + r.w / 2.0, cy = r.y + r.h / 2.0, rad = r.w / 2.0;
      SCOPED_TRACE("facing " + std::to_string(d) + ", wheel at x " + std::to_string(r.x));
      // The body leaves a gap round the upper half of the wheel (the well)
      // and arches over it (the fender).
      auto Koerper = [&](double x, double y) { return x >= 0 && x < 150 && body.Voll(bx + int(x), int(y)); };
      int luecke = 0, kotfluegel = 0, n = 0;
      for (int g = 210; g <= 330; g += 10) {
        const double a = g * 3.14159265358979 / 180;
        ++n;
        luecke += !Koerper(cx + std::cos(a) * (rad + 1.2), cy + std::sin(a) * (rad + 1.2));
        bool ueber = false;
        for (double s = rad + 3; s <= rad + 7; s += 0.5) ueber |= Koerper(cx + std::cos(a) * s, cy + std::sin(a) * s);
        kotfluegel += ueber;
      }
      EXPECT_EQ(luecke, n);
      EXPECT_EQ(kotfluegel, n);
      // Inside its circle the body leaves nothing that would peek between spokes.
      int drin = 0;
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
          if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) < rad - 1) drin += body.Voll(bx + x, y);
      EXPECT_EQ(drin, 0);
    }
  }
  // Both wheels reach the ground line (y 460 is the ground's top row) and
  // stay inside their round outline.
  for (const char* name : {"rad1.bmp", "rad2.bmp"}) {
    const Bmp& w = Blatt(name);
    for (int k = 0; k < 12; ++k) {
      int unten = 0, draussen = 0;
      for (int y = 0; y < w.w; ++y)
        for (int x = 0; x < w.w; ++x) {
          if (!w.Voll(x, w.w * k + y)) continue;
          if (y == w.w - 1) ++unten;
          if (std::hypot(x + 0.5 - w.w / 2.0, y + 0.5 - w.w / 2.0) > w.w / 2.0 + 0.5) ++draussen;
        }
      EXPECT_GT(unten, 2) << name << " frame " << k;
      EXPECT_EQ(draussen, 0) << name << " frame " << k;
    }
  }
}

TEST(Figuren, CannonSitsOnTheRoofAndPointsAlongTheShellsLine) {
  const Bmp& body = Blatt("auto.bmp");
  const Bmp& k = Blatt("kanone.bmp");
  ASSERT_EQ(k.h, 528);
  for (int d : {-1, 1}) {
    const int bx = d < 0 ? 0 : 150, kx = d < 0 ? 0 : 64;
    const Stueck c = Kanone(d);
    for (int w = 0; w <= 10; ++w) {
      SCOPED_TRACE("facing " + std::to_string(d) + ", step " + std::to_string(w));
      // Mount: the frame's bottom row rests on the body's top row.
      int sitzt = 0;
      for (int x = 0; x < 64; ++x) sitzt += k.Voll(kx + x, 48 * w + 47) && body.Voll(bx + c.x + x, 0);
      EXPECT_GT(sitzt, 10);
      // Shells leave 60 px along the barrel from a pivot 42 px above the
      // truck's centre line (y 388) and w/2 px behind its centre (L + 75):
      // the barrel covers that line from the pivot out to the muzzle.
      const double a = w * 5 * 0.0174532925199433;
      const double px = 75 - w * d / 2.0 - c.x, py = 388 - 355;
      for (int s = 4; s <= 36; s += 2) {
        const int x = Rund(px + s * d * std::cos(a)), y = Rund(py - s * std::sin(a));
        EXPECT_TRUE(k.Voll(kx + x, 48 * w + y)) << "along the barrel at " << s;
      }
    }
  }
}

TEST(Figuren, BombRidesOnTheDeckAndStandsOnTheGround) {
  const Bmp& body = Blatt("auto.bmp");
  const Bmp& bombe = Blatt("bombe.bmp");
  ASSERT_EQ(bombe.w, 100);
  for (int spalte : {0, 50}) {
    int fuss = 0;
    for (int x = 0; x < 50; ++x) fuss += bombe.Voll(spalte + x, 49);
    EXPECT_GT(fuss, 8) << "the bomb's foot is on the cell's bottom row (the ground at 460)";
  }
  // On the bed: centred 40 px behind the truck's centre at y 380, its foot
  // on row 404, which must be the deck.
  for (int d : {-1, 1}) {
    const int bx = d < 0 ? 0 : 150;
    const int links = 75 - d * 40 - 25;
    int steht = 0, fuss = 0;
    for (int x = 0; x < 50; ++x) {
      if (!bombe.Voll(x, 49)) continue;
      ++fuss;
      steht += body.Voll(bx + links + x, 2);
    }
    EXPECT_EQ(steht, fuss) << "facing " << d;
  }
}

TEST(Figuren, GroundTilesJoinAtTheirEdges) {
  const Bmp& b = Blatt("boden.bmp");
  ASSERT_EQ(b.w, 150);
  auto Hoehe = [&](int tile, int x) {
    for (int y = 0; y < 20; ++y)
      if (b.Voll(tile + x, y)) return y;
    return 20;
  };
  // Intact ground and the plate fill their whole tile.
  for (int tile : {0, 125})
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 25; ++x) ASSERT_TRUE(b.Voll(tile + x, y)) << tile << " " << x << "," << y;
  // Pairs that the neighbour rule puts side by side: (left tile, right tile).
  const std::pair<int, int> paare[] = {{0, 25}, {0, 50}, {25, 0}, {100, 0}, {50, 75},
                                       {50, 100}, {75, 75}, {75, 100}};
  for (auto [l, r] : paare) EXPECT_LE(std::abs(Hoehe(l, 24) - Hoehe(r, 0)), 1) << l << " | " << r;
  // A crater is a hole: every crater tile dips well below the surface, and
  // its open edges reach the same depth.
  for (int tile : {25, 50, 75, 100}) {
    int tiefst = 0;
    for (int x = 0; x < 25; ++x) tiefst = std::max(tiefst, Hoehe(tile, x));
    EXPECT_GE(tiefst, 8) << tile;
    EXPECT_LT(tiefst, 20) << tile;
  }
}

TEST(Figuren, GaugeLampsSitOnTheRingAndTheArrowsInsideIt) {
  const int RingX[27] = {0, 31, 37, 41, 46, 48, 50, 50, 48, 45, 41, 37, 32, 25, 18,
                         14, 9, 7, 5, 5, 6, 9, 14, 18, 23, 23, 38};
  const int RingY[27] = {0, 5, 7, 10, 14, 18, 23, 30, 37, 42, 45, 48, 49, 49, 48,
                         46, 42, 37, 32, 24, 19, 14, 9, 7, 5, 25, 25};
  const Bmp& a = Blatt("anzeige.bmp");
  ASSERT_EQ(a.w, 507);
  std::vector<int> besetzt(73 * 73, 0);
  for (int i = 1; i <= 24; ++i) {
    int gemalt = 0, daneben = 0;
    for (int y = 0; y < 18; ++y)
      for (int x = 0; x < 18; ++x) {
        if (!a.Voll(55 + 18 * i + x, y)) continue;
        ++gemalt;
        const int gx = RingX[i] + x, gy = RingY[i] + y;
        if (!a.Voll(gx, gy)) ++daneben;
        // On the ring: between 17 and 29 px from the gauge's middle.
        const double r = std::hypot(gx + 0.5 - 36.5, gy + 0.5 - 36.5);
        if (r < 17 || r > 29) ++daneben;
        ++besetzt[gy * 73 + gx];
      }
    EXPECT_GT(gemalt, 15) << "lamp " << i;
    EXPECT_EQ(daneben, 0) << "lamp " << i;
  }
  int doppelt = 0;
  for (int v : besetzt) doppelt += v > 1;
  EXPECT_EQ(doppelt, 0) << "neighbouring lamps overlap";
  for (int i : {25, 26}) {
    const int qx = i == 25 ? 73 : 88;
    int gemalt = 0, daneben = 0;
    for (int y = 0; y < 25; ++y)
      for (int x = 0; x < 12; ++x) {
        if (!a.Voll(qx + x, 18 + y)) continue;
        ++gemalt;
        const double r = std::hypot(RingX[i] + x + 0.5 - 36.5, RingY[i] + y + 0.5 - 36.5);
        if (r > 19) ++daneben;
      }
    EXPECT_GT(gemalt, 40) << "arrow " << i;
    EXPECT_EQ(daneben, 0) << "arrow " << i << " reaches into the lamp ring";
  }
}

TEST(Figuren, StationPiecesMeetWhereTheSceneDrawsThem) {
  const Bmp& s = Blatt("startion.bmp");
  const Bmp& f = Blatt("feuer.bmp");
  ASSERT_EQ(s.w, 130);
  // Plasma leaves at y 400 from 175 px beside the centre: the emitter at
  // (20, 3) of each tower (drawn at x - 20, y 397).
  EXPECT_TRUE(s.Voll(90 + 20, 3));
  EXPECT_TRUE(s.Voll(90 + 20, 64 + 3));
  // The rocket's nozzle meets the exhaust: drawn 7 px above its centre
  // line at its tail, the exhaust's root touches the rocket's end.
  for (int zeile : {120, 184}) {  // pointing right: tail at x 0, exhaust root at x 29 of row 30
    int beruehrt = 0;
    for (int y = 0; y < 15; ++y) beruehrt += s.Voll(0, zeile + 9 + y) && f.Voll(29, 30 + y);
    EXPECT_GT(beruehrt, 3) << zeile;
  }
  for (int zeile : {152, 216}) {  // pointing left: tail at x 89, exhaust root at x 0 of row 45
    int beruehrt = 0;
    for (int y = 0; y < 15; ++y) beruehrt += s.Voll(89, zeile + 9 + y) && f.Voll(0, 45 + y);
    EXPECT_GT(beruehrt, 3) << zeile;
  }
  // The base and the top stack without a gap; the towers and the base
  // reach down to the ground line.
  for (int top : {0, 40}) {
    int stapel = 0;
    for (int x = 0; x < 80; ++x) stapel += s.Voll(x, top + 39) && s.Voll(x, 80);
    EXPECT_GT(stapel, 40) << top;
  }
  int fuss = 0;
  for (int x = 0; x < 40; ++x) fuss += s.Voll(90 + x, 63) + s.Voll(90 + x, 127);
  EXPECT_GT(fuss, 40);
  // On its pad (y 370, 20 px beside the centre, toward the truck) the
  // rocket rests on the cradle piece drawn over it at y 381: somewhere its
  // lowest pixels have the cradle right under them.
  for (int seite : {-1, 1}) {
    const int top = seite < 0 ? 0 : 40, zeile = seite < 0 ? 152 : 120;
    const int rx = 40 + seite * 20 - 45;  // rocket's left edge in the top piece
    int stuetzt = 0;
    for (int x = 0; x < 90; ++x) {
      if (rx + x < 0 || rx + x >= 80) continue;
      int unten = -1;
      for (int y = 0; y < 32; ++y)
        if (s.Voll(x, zeile + y)) unten = y;
      const int y = unten + 354 - 381;  // the rocket's lowest pixel, in the top piece's rows
      if (unten >= 0 && y >= -1 && y < 4 && s.Voll(rx + x, top + y + 1)) ++stuetzt;
    }
    EXPECT_GT(stuetzt, 4) << "side " << seite;
  }
}

TEST(Figuren, LanderTouchesDownOnTheGroundLineAndExplosionsFadeOut) {
  const Bmp& e = Blatt("feind1.bmp");
  ASSERT_EQ(e.h, 550);
  // Landed at y 442, frame 6 is drawn from y 417: its lowest pixels on row
  // 42 stand on the ground's top row 460.
  int unterst = -1;
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 50; ++x)
      if (e.Voll(200 + x, 300 + y)) unterst = y;
  EXPECT_EQ(unterst, 42);

  const Bmp& x = Blatt("explosion.bmp");
  ASSERT_EQ(x.h, 800);
  for (int spalte : {0, 50}) {
    std::vector<double> licht;
    for (int k = 0; k < 16; ++k) {
      double summe = 0;
      for (int yy = 0; yy < 50; ++yy)
        for (int xx = 0; xx < 50; ++xx) {
          const uint8_t* p = x.at(spalte + xx, 50 * k + yy);
          summe += p[0] + p[1] + p[2];
        }
      licht.push_back(summe);
    }
    for (int k = 5; k < 16; ++k) EXPECT_LT(licht[k], licht[k - 1]) << "column " << spalte << " frame " << k;
    EXPECT_LT(licht[15], licht[2] / 10) << "column " << spalte;
  }
}

// The score and level digits (12 x 12 cells at (93 + 12 d, 48)): the same
// top and bottom rows for every digit, each centred in its cell within a
// pixel, and a zero that is not an empty box (ink in its middle).
TEST(Figuren, StatusDigitsShareTheirRowsAndSitCentredInTheirCells) {
  const Bmp& a = Blatt("anzeige.bmp");
  ASSERT_EQ(a.w, 507);
  int oben0 = -1, unten0 = -1;
  for (int d = 0; d < 10; ++d) {
    SCOPED_TRACE("digit " + std::to_string(d));
    int links = 12, rechts = -1, oben = 12, unten = -1;
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 12; ++x)
        if (a.Voll(93 + 12 * d + x, 48 + y)) {
          links = std::min(links, x);
          rechts = std::max(rechts, x);
          oben = std::min(oben, y);
          unten = std::max(unten, y);
        }
    ASSERT_GE(rechts, 0);
    if (d == 0) oben0 = oben, unten0 = unten;
    EXPECT_EQ(oben, oben0);
    EXPECT_EQ(unten, unten0);
    EXPECT_LE(std::abs(links - (11 - rechts)), 1) << "ink from column " << links << " to " << rechts;
  }
  int mitte = 0;
  for (int y = 4; y < 8; ++y)
    for (int x = 4; x < 8; ++x) mitte += a.Voll(93 + x, 48 + y);
  EXPECT_GT(mitte, 2) << "the zero reads as an empty box";
}

// sRGB to linear light, the relative luminance and the CIE lightness L*
// (0 black .. 100 white) of a pixel.
double Linear(int c) {
  const double v = c / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
double Leuchtdichte(const uint8_t* p) { return 0.2126 * Linear(p[0]) + 0.7152 * Linear(p[1]) + 0.0722 * Linear(p[2]); }
double Helligkeit(const uint8_t* p) {
  const double y = Leuchtdichte(p);
  return 116 * (y > 216.0 / 24389 ? std::cbrt(y) : (24389.0 / 27 * y + 16) / 116) - 16;
}
// The contrast ratio of two pixels, 1 : 1 to 21 : 1.
double Kontrast(const uint8_t* a, const uint8_t* b) {
  const double la = Leuchtdichte(a), lb = Leuchtdichte(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The label strips under the gauges are letters 5 pixels high that blink
// between a lit and a dim variant: both read at a contrast of at least
// 4.5 : 1 against the strip behind them, in every row and in every letter
// pixel, and the lit variant is the lighter one; in German and in English.
TEST(Figuren, GaugeLabelsReadAtAContrastOfFourAndAHalf) {
  for (const char* name : {"anzeige.bmp", "en/anzeige.bmp"}) {
    SCOPED_TRACE(name);
    const Bmp& a = Blatt(name);
    ASSERT_EQ(a.w, 507);
    for (const int x0 : {353, 428}) {
      double licht[2] = {0, 0};
      for (const int variante : {0, 1}) {
        const int y0 = 41 + 5 * variante;
        double kleinste = 99;
        int buchstaben = 0;
        for (int y = y0; y < y0 + 5; ++y) {
          const uint8_t* grund = a.at(x0 + 5, y);  // left of every label, right of the end marker
          for (int x = x0 + 5; x < x0 + 70; ++x) {
            const uint8_t* p = a.at(x, y);
            if (std::equal(p, p + 3, grund)) continue;
            ++buchstaben;
            kleinste = std::min(kleinste, Kontrast(p, grund));
            licht[variante] += Leuchtdichte(p);
          }
        }
        SCOPED_TRACE("strip at (" + std::to_string(x0) + ", " + std::to_string(y0) + ")");
        EXPECT_GT(buchstaben, 30);
        EXPECT_GE(kleinste, 4.5);
        licht[variante] /= std::max(buchstaben, 1);
      }
      EXPECT_GT(licht[0], 1.5 * licht[1]) << "strip at x " << x0 << ": the lit variant does not stand out";
    }
  }
}

// The astronaut's death burst (explosion column 50) and the plasma ball
// share the screen and lean to neighbouring hues, ice blue and violet, that
// look alike to players with red-green colour blindness: over their bright
// frames they differ in mean lightness by at least 20 L*, the burst light,
// the ball dark.
TEST(Figuren, DeathBurstAndPlasmaBallDifferInLightness) {
  const Bmp& e = Blatt("feind1.bmp");
  const Bmp& x = Blatt("explosion.bmp");
  ASSERT_EQ(e.h, 550);
  ASSERT_EQ(x.h, 800);
  auto mittel = [](const Bmp& b, int spalte, int frames) {
    double summe = 0;
    int n = 0;
    for (int y = 0; y < 50 * frames; ++y)
      for (int xx = spalte; xx < spalte + 50; ++xx)
        if (b.Voll(xx, y)) summe += Helligkeit(b.at(xx, y)), ++n;
    return summe / std::max(n, 1);
  };
  const double knall = mittel(x, 50, 9), plasma = mittel(e, 100, 9);  // the burst's frames 0..8, before the smoke
  EXPECT_GE(knall - plasma, 20) << "death burst L* " << knall << ", plasma ball L* " << plasma;
}

// The hue (degrees) that the saturated pixels of the frames lean to, or -1
// when they have none.
double Farbton(const Bmp& b, int x0, int y0, int w, int h) {
  double sx = 0, sy = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      const uint8_t* p = b.at(x, y);
      const int hoch = std::max({p[0], p[1], p[2]}), tief = std::min({p[0], p[1], p[2]});
      if (hoch < 70 || hoch - tief < 0.35 * hoch) continue;
      const double r = p[0], g = p[1], bl = p[2], d = hoch - tief;
      double ton = hoch == p[0] ? std::fmod((g - bl) / d + 6, 6) : hoch == p[1] ? (bl - r) / d + 2 : (r - g) / d + 4;
      ton *= 60 * 3.14159265358979 / 180;
      sx += d * std::cos(ton);
      sy += d * std::sin(ton);
    }
  if (sx == 0 && sy == 0) return -1;
  return std::fmod(std::atan2(sy, sx) * 180 / 3.14159265358979 + 360, 360);
}

// A player tells a threat from an explosion at a glance: each explosion
// column, over its fiery frames, leans to a hue at least 30 degrees away
// from that of every enemy that can share the screen with it.
TEST(Figuren, ExplosionsDifferInHueFromEveryEnemy) {
  const Bmp& e = Blatt("feind1.bmp");
  const Bmp& x = Blatt("explosion.bmp");
  ASSERT_EQ(e.h, 550);
  ASSERT_EQ(x.h, 800);
  const struct {
    const char* name;
    int spalte, frames;
  } feinde[] = {{"fire ball", 0, 9}, {"meteor", 50, 9}, {"plasma ball", 100, 9},
                {"spiked disk", 150, 6}, {"lander", 200, 7}, {"ball cluster", 250, 11}};
  for (int spalte : {0, 50}) {
    const double knall = Farbton(x, spalte, 50, 50, 50 * 9);  // frames 1..9
    ASSERT_GE(knall, 0) << "explosion column " << spalte;
    for (const auto& f : feinde) {
      const double ton = Farbton(e, f.spalte, 0, 50, 50 * f.frames);
      ASSERT_GE(ton, 0) << f.name;
      const double abstand = std::min(std::abs(ton - knall), 360 - std::abs(ton - knall));
      EXPECT_GE(abstand, 30) << f.name << " at " << ton << " degrees, explosion column " << spalte << " at " << knall;
    }
  }
}

}  // namespace
