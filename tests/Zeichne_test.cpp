// A round's frame as a whole, through the blit log: nothing without a ready
// display, clear first and flip last, the layers in their order (trails
// before the truck in it, after the bomb on foot), the sky tiles, billboard
// and mountain panorama at chosen camera positions, the star field (halves
// to even, column 0 and row 0 left out, the same picture across the ring's
// seam), and a failure that ends the frame without a flip and without
// leaving the back buffer locked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Szene.h"
#include "Testumgebung.h"
#include "app/Spielfenster.h"
#include "app/Zahlen.h"

namespace {

using szene::Kopie;

class Zeichne : public szene::Test {};

TEST_F(Zeichne, NothingWithoutAReadyDisplay) {
  s().DisplayBereit = false;
  EXPECT_TRUE(Bild().empty());
}

TEST_F(Zeichne, ClearsFirstAndFlipsLast) {
  const auto log = Bild();
  ASSERT_GE(log.size(), 2u);
  const auto& erst = log.front();
  EXPECT_EQ(erst.art, dd::BlitEintrag::Art::Fuellung);
  EXPECT_EQ(erst.ziel, s().BackBuffer->Name());
  EXPECT_EQ(std::make_tuple(erst.x, erst.y, erst.w, erst.h, erst.wert), std::make_tuple(0, 0, 640, 480, 0u));
  EXPECT_EQ(log.back().art, dd::BlitEintrag::Art::Flip);
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const auto& e) { return e.art == dd::BlitEintrag::Art::Flip; }),
            1);
}

// The frame reduced to its runs: consecutive records of the same kind,
// target and sheet count once.
std::vector<std::string> Laeufe(const std::vector<dd::BlitEintrag>& log) {
  std::vector<std::string> r;
  for (const auto& e : log) {
    std::string n;
    switch (e.art) {
      case dd::BlitEintrag::Art::Kopie: n = e.quelle + ">" + e.ziel; break;
      case dd::BlitEintrag::Art::Fuellung: n = "fill " + e.ziel; break;
      case dd::BlitEintrag::Art::Pixel: n = "pixels"; break;
      case dd::BlitEintrag::Art::Flip: n = "flip"; break;
    }
    if (r.empty() || r.back() != n) r.push_back(n);
  }
  return r;
}

TEST_F(Zeichne, LayersComeInTheirOrder) {
  Spielfenster& g = s();
  // Everything in view: camera where sky tile 3 and the billboard show, an
  // astronaut flying with the jet pack and carrying plates, a shot, a meteor,
  // the launched rocket, the station, and the launch message.
  g.KameraX = 24400;
  g.SpielerX = g.TruckX = 24700;
  g.SpielerY = 300;
  g.BombeX = 24800;
  g.StationX = 24900;
  g.RaketeX = 24600;
  g.RaketeY = 200;
  g.CountdownAnzeige[24] = false;
  g.RaketeStart = g.Spielzeit - 100;
  g.MeteorAnzahl = 1;
  g.MeteorX[1] = 24500;
  g.MeteorY[1] = 100;
  g.SchussAktiv[3] = true;
  g.SchussX[3] = 24700;
  g.SchussY[3] = 240;
  g.SchussDx[3] = 1;
  g.ImTruck = false;
  g.Schub = true;
  g.Traegt = 1;
  g.PlatteX = 24700;
  g.PlatteY = 330;

  const std::string bb = ">" + g.BackBuffer->Name();
  const auto name = [&](const dd::SurfacePtr& b) { return b->Name() + bb; };
  const std::vector<std::string> zuFuss = {
      "fill " + g.BackBuffer->Name(), name(g.GalaxyBild), "pixels", name(g.BergeBild), name(g.GalaxyBild),
      name(g.AutoBild), name(g.KanoneBild), name(g.Rad1Bild), name(g.Rad2Bild), name(g.BombeBild), "pixels",
      name(g.Feind1Bild), name(g.StationBild), name(g.FeuerBild), name(g.StationBild), name(g.BodenBild),
      name(g.AstronautBild), name(g.BodenBild), name(g.FeuerBild), name(g.AnzeigeBild),
      // the two launch messages, each composed on the text line first
      "fill " + g.TextZeile->Name(), g.SchriftBild->Name() + ">" + g.TextZeile->Name(), name(g.TextZeile),
      "fill " + g.TextZeile->Name(), g.SchriftBild->Name() + ">" + g.TextZeile->Name(), name(g.TextZeile), "flip"};
  EXPECT_EQ(Laeufe(Bild()), zuFuss);

  // In the truck: the short trails come before the truck; no astronaut, no flame.
  g.ImTruck = true;
  g.Traegt = 0;
  const std::vector<std::string> imTruck = {
      "fill " + g.BackBuffer->Name(), name(g.GalaxyBild), "pixels", name(g.BergeBild), name(g.GalaxyBild),
      "pixels", name(g.AutoBild), name(g.KanoneBild), name(g.Rad1Bild), name(g.Rad2Bild), name(g.BombeBild),
      name(g.Feind1Bild), name(g.StationBild), name(g.FeuerBild), name(g.StationBild), name(g.BodenBild),
      name(g.AnzeigeBild),
      "fill " + g.TextZeile->Name(), g.SchriftBild->Name() + ">" + g.TextZeile->Name(), name(g.TextZeile),
      "fill " + g.TextZeile->Name(), g.SchriftBild->Name() + ">" + g.TextZeile->Name(), name(g.TextZeile), "flip"};
  EXPECT_EQ(Laeufe(Bild()), imTruck);
}

TEST_F(Zeichne, SkyTilesAndBillboard) {
  struct Fall {
    float kamera;
    std::vector<Kopie> galaxy;  // sky tiles in their order, then the billboard
  };
  const std::vector<Fall> faelle = {
      // B Mod 12800 = 8960: tiles at 1960, 2600, 3240, 1320, 680; billboard at -3800
      {12800, {}},
      // the seam's other side: everything jumps, still nothing in view
      {25600, {}},
      // B = 19600: tile 1 at -200 (its right 50 columns), tile 2 at 440
      {20000, {{0, 50, 50, 250, 200, 0}, {440, 100, 200, 250, 0, 750}}},
      // B = 20200: tile 1 at 400, tile 4 at -240
      {18000, {{400, 50, 240, 250, 0, 0}, {0, 100, 10, 250, 240, 1000}}},
      // B = 18280: tile 3 at -240; billboard C = 7300 at 300
      {24400, {{0, 100, 10, 250, 240, 250}, {300, 230, 250, 250, 0, 1250}}},
  };
  for (const Fall& f : faelle) {
    s().KameraX = f.kamera;
    EXPECT_EQ(Von(Bild(), s().GalaxyBild), f.galaxy) << "KameraX " << f.kamera;
  }
}

TEST_F(Zeichne, MountainPanorama) {
  struct Fall {
    float kamera;
    std::vector<Kopie> berge;
  };
  const std::vector<Fall> faelle = {
      // M = 16600, r = 1240, f = 600, s = 1: columns 40.. of strip 1, then 0..39 of strip 2
      {20000, {{0, 310, 600, 160, 40, 160}, {600, 310, 40, 160, 0, 320}}},
      // 640 / 0.45 further: exactly one strip on
      {20000 + 640 / 0.45f, {{0, 310, 600, 160, 40, 320}, {600, 310, 40, 160, 0, 0}}},
      // f = 0: the first copy is empty, strip 2 fills the band
      {12800, {{0, 310, 640, 160, 0, 320}}},
      // across the seam M changes by 3 * 1920: the same picture
      {25600, {{0, 310, 640, 160, 0, 320}}},
      // M = 17500, r = 220, s = 2: strip 2, then strip 0
      {18000, {{0, 310, 220, 160, 420, 320}, {220, 310, 420, 160, 0, 0}}},
  };
  for (const Fall& f : faelle) {
    s().KameraX = f.kamera;
    EXPECT_EQ(Von(Bild(), s().BergeBild), f.berge) << "KameraX " << f.kamera;
  }
}

// Star pixels only: the frame's first run of pixel writes (in the truck with
// no shot the trails write none).
std::vector<std::pair<int32_t, int32_t>> SternPixel(tu::Umgebung& u, Spielfenster& s) {
  return szene::Pixel(szene::Bild(u, s), s);
}

TEST_F(Zeichne, StarsAreWhiteAndLeaveOutColumnZeroAndRowZero) {
  Spielfenster& g = s();
  g.SternVersatzX.fill(0);
  g.SternVersatzY.fill(0);
  g.KameraX = 12800;  // S = 0: the three layers coincide, x = (256 + gx) Mod 640
  const auto log = szene::Bild(u, g);
  std::multiset<std::pair<int32_t, int32_t>> pixel;
  for (const auto& e : log) {
    if (e.art != dd::BlitEintrag::Art::Pixel) continue;
    EXPECT_EQ(e.wert, dd::Surface::Farbe(255, 255, 255));
    pixel.emplace(e.x, e.y);
  }
  // 11 columns, rows 60..420 (0 and 480 left out), three layers
  EXPECT_EQ(pixel.size(), 3u * 11u * 7u);
  EXPECT_EQ(pixel.count({256, 60}), 3u);
  EXPECT_EQ(pixel.count({36, 420}), 3u);  // gx 420: 676 Mod 640
  EXPECT_EQ(pixel.count({256, 0}), 0u);

  // S = 1000: the layers part, at 576, 586, 596 for their first column
  g.KameraX = 13800;
  g.SternVersatzY.fill(30);
  struct Fall {
    int k, vx, vy;
    std::pair<int32_t, int32_t> pixel;
    bool gezeichnet;
  };
  const std::vector<Fall> faelle = {
      {1, 0, 30, {576, 30}, true},     // layer 1, first cell
      {100, 0, 30, {586, 30}, true},   // layer 2, first cell
      {199, 0, 30, {596, 30}, true},   // layer 3, first cell
      {11, 3, 30, {639, 90}, true},    // layer 1, gx 60, gy 60: 576 + 60 + 3
      {11, 4, 30, {0, 90}, false},     // one more: 640 Mod 640 = 0, not drawn
      {2, 0, 0, {576, 60}, true},      // gy 60
      {1, 0, 0, {576, 0}, false},      // row 0 is not drawn
      {1, 0, 1, {576, 1}, true},
  };
  for (const Fall& f : faelle) {
    g.SternVersatzX.fill(0);
    g.SternVersatzY.fill(30);
    g.SternVersatzX[f.k] = uint8_t(f.vx);
    g.SternVersatzY[f.k] = uint8_t(f.vy);
    const auto p = SternPixel(u, g);
    const bool da = std::find(p.begin(), p.end(), f.pixel) != p.end();
    EXPECT_EQ(da, f.gezeichnet) << "star " << f.k << " at " << f.pixel.first << "," << f.pixel.second;
  }
}

TEST_F(Zeichne, StarRoundingTakesHalvesToEven) {
  Spielfenster& g = s();
  g.SternVersatzX.fill(0);
  g.SternVersatzY.fill(200);
  g.SternVersatzY[1] = 1;
  g.SternVersatzY[100] = 2;
  g.SternVersatzY[199] = 3;
  g.KameraX = 12850;  // S = 50: offsets 16, 15.5, 15
  const auto p = SternPixel(u, g);
  const auto da = [&](int32_t x, int32_t y) { return std::find(p.begin(), p.end(), std::pair{x, y}) != p.end(); };
  EXPECT_TRUE(da(240, 1));
  EXPECT_TRUE(da(240, 2));  // 16777200.5 goes to 16777200
  EXPECT_FALSE(da(241, 2));
  EXPECT_TRUE(da(241, 3));
}

TEST_F(Zeichne, StarsAndMountainsLookTheSameAcrossTheSeam) {
  Spielfenster& g = s();
  g.Randomize(7);
  for (int k = 0; k <= 2000; ++k) {
    g.SternVersatzX[k] = uint8_t(Gerundet(g.Rnd() * 60.0));
    g.SternVersatzY[k] = uint8_t(Gerundet(g.Rnd() * 60.0));
  }
  for (const float kamera : {13000.4f, 13517.7f, 12800.0f}) {
    g.KameraX = kamera;
    const auto vorher = szene::Bild(u, g);
    g.KameraX = kamera + 12800;
    const auto nachher = szene::Bild(u, g);
    EXPECT_EQ(szene::Pixel(vorher, g), szene::Pixel(nachher, g)) << "KameraX " << kamera;
    EXPECT_EQ(szene::Kopien(vorher, g, g.BergeBild), szene::Kopien(nachher, g, g.BergeBild)) << "KameraX " << kamera;
    EXPECT_FALSE(szene::Pixel(vorher, g).empty());
  }
}

TEST_F(Zeichne, AFailureEndsTheFrameWithoutAFlip) {
  Spielfenster& g = s();
  // An absent enemy sheet: the enemies are the first to need it.
  g.MeteorAnzahl = 1;
  g.MeteorX[1] = 12700;
  g.MeteorY[1] = 200;
  const dd::SurfacePtr feinde = g.Feind1Bild;
  g.Feind1Bild.reset();
  auto log = Bild();
  EXPECT_FALSE(szene::Geflippt(log));
  EXPECT_FALSE(szene::Kopien(log, g, g.BombeBild).empty());      // drawn before
  EXPECT_TRUE(szene::Kopien(log, g, g.BodenBild).empty());       // skipped
  EXPECT_TRUE(szene::Kopien(log, g, g.AnzeigeBild).empty());     // skipped
  g.Feind1Bild = feinde;
  EXPECT_TRUE(szene::Geflippt(Bild()));

  // An index outside an array: too many meteors.
  g.MeteorAnzahl = 21;
  log = Bild();
  EXPECT_FALSE(szene::Geflippt(log));
  EXPECT_TRUE(szene::Kopien(log, g, g.AnzeigeBild).empty());
  g.MeteorAnzahl = 0;

  // An overflow while the back buffer is locked for the trails: the lock is
  // released, the next frame draws and flips.
  g.SchussAktiv[1] = true;
  g.SchussX[1] = 1e12;
  log = Bild();
  EXPECT_FALSE(szene::Geflippt(log));
  EXPECT_TRUE(szene::Kopien(log, g, g.AutoBild).empty());
  const dd::RECT ganz{0, 0, 640, 480};
  ASSERT_EQ(g.BackBuffer->Lock(&ganz, dd::DDLOCK_WRITEONLY), dd::DD_OK);
  ASSERT_EQ(g.BackBuffer->Unlock(), dd::DD_OK);
  g.SchussAktiv[1] = false;
  EXPECT_TRUE(szene::Geflippt(Bild()));
}

TEST_F(Zeichne, ChangesOnlyTheRingEndsOfTheGround) {
  Spielfenster& g = s();
  g.Boden.fill(0);
  g.Boden[1] = -1;
  g.Boden[512] = 1;
  g.Boden[0] = 7;
  g.Boden[513] = 7;
  const float kamera = g.KameraX, truck = g.TruckX, bombe = g.BombeY;
  const int32_t zeit = g.Spielzeit, punkte = g.Punkte;
  Bild();
  EXPECT_EQ(g.Boden[0], 1);
  EXPECT_EQ(g.Boden[513], -1);
  EXPECT_EQ(std::count(g.Boden.begin() + 2, g.Boden.end() - 2, 0), 510);
  EXPECT_EQ(g.KameraX, kamera);
  EXPECT_EQ(g.TruckX, truck);
  EXPECT_EQ(g.BombeY, bombe);
  EXPECT_EQ(g.Spielzeit, zeit);
  EXPECT_EQ(g.Punkte, punkte);
}

}  // namespace
