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
#include "app/Ablauf.h"
#include "display/Katalog.h"
#include "game/Bombe.h"
#include "game/Feinde.h"
#include "game/Runde.h"
#include "game/Spieler.h"
#include "game/Station.h"
#include "game/Waffen.h"
#include "game/Welt.h"
#include "render/Sterne.h"
#include "app/Zahlen.h"

namespace {

using szene::Kopie;

class Zeichne : public szene::Test {};

TEST_F(Zeichne, NothingWithoutAReadyDisplay) {
  s().ablauf.DisplayBereit = false;
  EXPECT_TRUE(Bild().empty());
}

TEST_F(Zeichne, ClearsFirstAndFlipsLast) {
  const auto log = Bild();
  ASSERT_GE(log.size(), 2u);
  const auto& erst = log.front();
  EXPECT_EQ(erst.art, dd::BlitEintrag::Art::Fuellung);
  EXPECT_EQ(erst.ziel, s().katalog.BackBuffer->Name());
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
  g.spieler.KameraX = 24400;
  g.spieler.SpielerX = g.spieler.TruckX = 24700;
  g.spieler.SpielerY = 300;
  g.bombe.BombeX = 24800;
  g.station.StationX = 24900;
  g.station.RaketeX = 24600;
  g.station.RaketeY = 200;
  g.station.CountdownAnzeige[24] = false;
  g.station.RaketeStart = g.runde.Spielzeit - 100;
  g.feinde.MeteorAnzahl = 1;
  g.feinde.MeteorX[1] = 24500;
  g.feinde.MeteorY[1] = 100;
  g.waffen.SchussAktiv[3] = true;
  g.waffen.SchussX[3] = 24700;
  g.waffen.SchussY[3] = 240;
  g.waffen.SchussDx[3] = 1;
  g.spieler.ImTruck = false;
  g.spieler.Schub = true;
  g.bombe.Traegt = 1;
  g.bombe.PlatteX = 24700;
  g.bombe.PlatteY = 330;

  const std::string bb = ">" + g.katalog.BackBuffer->Name();
  const auto name = [&](const dd::SurfacePtr& b) { return b->Name() + bb; };
  const std::vector<std::string> zuFuss = {
      "fill " + g.katalog.BackBuffer->Name(), name(g.katalog.GalaxyBild), "pixels", name(g.katalog.BergeBild),
      name(g.katalog.GalaxyBild), name(g.katalog.AutoBild), name(g.katalog.KanoneBild), name(g.katalog.Rad1Bild),
      name(g.katalog.Rad2Bild), name(g.katalog.BombeBild), "pixels", name(g.katalog.Feind1Bild),
      name(g.katalog.StationBild), name(g.katalog.FeuerBild), name(g.katalog.StationBild), name(g.katalog.BodenBild),
      name(g.katalog.AstronautBild), name(g.katalog.BodenBild), name(g.katalog.FeuerBild), name(g.katalog.AnzeigeBild),
      // the two launch messages, each composed on the text line first
      "fill " + g.katalog.TextZeile->Name(), g.katalog.SchriftBild->Name() + ">" + g.katalog.TextZeile->Name(),
      name(g.katalog.TextZeile), "fill " + g.katalog.TextZeile->Name(),
      g.katalog.SchriftBild->Name() + ">" + g.katalog.TextZeile->Name(), name(g.katalog.TextZeile), "flip"};
  EXPECT_EQ(Laeufe(Bild()), zuFuss);

  // In the truck: the short trails come before the truck; no astronaut, no flame.
  g.spieler.ImTruck = true;
  g.bombe.Traegt = 0;
  const std::vector<std::string> imTruck = {"fill " + g.katalog.BackBuffer->Name(),
                                            name(g.katalog.GalaxyBild),
                                            "pixels",
                                            name(g.katalog.BergeBild),
                                            name(g.katalog.GalaxyBild),
                                            "pixels",
                                            name(g.katalog.AutoBild),
                                            name(g.katalog.KanoneBild),
                                            name(g.katalog.Rad1Bild),
                                            name(g.katalog.Rad2Bild),
                                            name(g.katalog.BombeBild),
                                            name(g.katalog.Feind1Bild),
                                            name(g.katalog.StationBild),
                                            name(g.katalog.FeuerBild),
                                            name(g.katalog.StationBild),
                                            name(g.katalog.BodenBild),
                                            name(g.katalog.AnzeigeBild),
                                            "fill " + g.katalog.TextZeile->Name(),
                                            g.katalog.SchriftBild->Name() + ">" + g.katalog.TextZeile->Name(),
                                            name(g.katalog.TextZeile),
                                            "fill " + g.katalog.TextZeile->Name(),
                                            g.katalog.SchriftBild->Name() + ">" + g.katalog.TextZeile->Name(),
                                            name(g.katalog.TextZeile),
                                            "flip"};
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
    s().spieler.KameraX = f.kamera;
    EXPECT_EQ(Von(Bild(), s().katalog.GalaxyBild), f.galaxy) << "KameraX " << f.kamera;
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
    s().spieler.KameraX = f.kamera;
    EXPECT_EQ(Von(Bild(), s().katalog.BergeBild), f.berge) << "KameraX " << f.kamera;
  }
}

// Star pixels only: the frame's first run of pixel writes (in the truck with
// no shot the trails write none).
std::vector<std::pair<int32_t, int32_t>> SternPixel(tu::Umgebung& u, Spielfenster& s) {
  return szene::Pixel(szene::Bild(u, s), s);
}

TEST_F(Zeichne, StarsAreWhiteAndLeaveOutColumnZeroAndRowZero) {
  Spielfenster& g = s();
  g.sterne.SternVersatzX.fill(0);
  g.sterne.SternVersatzY.fill(0);
  g.spieler.KameraX = 12800;  // S = 0: the three layers coincide, x = (256 + gx) Mod 640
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
  g.spieler.KameraX = 13800;
  g.sterne.SternVersatzY.fill(30);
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
    g.sterne.SternVersatzX.fill(0);
    g.sterne.SternVersatzY.fill(30);
    g.sterne.SternVersatzX[f.k] = uint8_t(f.vx);
    g.sterne.SternVersatzY[f.k] = uint8_t(f.vy);
    const auto p = SternPixel(u, g);
    const bool da = std::find(p.begin(), p.end(), f.pixel) != p.end();
    EXPECT_EQ(da, f.gezeichnet) << "star " << f.k << " at " << f.pixel.first << "," << f.pixel.second;
  }
}

TEST_F(Zeichne, StarRoundingTakesHalvesToEven) {
  Spielfenster& g = s();
  g.sterne.SternVersatzX.fill(0);
  g.sterne.SternVersatzY.fill(200);
  g.sterne.SternVersatzY[1] = 1;
  g.sterne.SternVersatzY[100] = 2;
  g.sterne.SternVersatzY[199] = 3;
  g.spieler.KameraX = 12850;  // S = 50: offsets 16, 15.5, 15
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
    g.sterne.SternVersatzX[k] = uint8_t(Gerundet(g.Rnd() * 60.0));
    g.sterne.SternVersatzY[k] = uint8_t(Gerundet(g.Rnd() * 60.0));
  }
  for (const float kamera : {13000.4f, 13517.7f, 12800.0f}) {
    g.spieler.KameraX = kamera;
    const auto vorher = szene::Bild(u, g);
    g.spieler.KameraX = kamera + 12800;
    const auto nachher = szene::Bild(u, g);
    EXPECT_EQ(szene::Pixel(vorher, g), szene::Pixel(nachher, g)) << "KameraX " << kamera;
    EXPECT_EQ(szene::Kopien(vorher, g, g.katalog.BergeBild), szene::Kopien(nachher, g, g.katalog.BergeBild))
        << "KameraX " << kamera;
    EXPECT_FALSE(szene::Pixel(vorher, g).empty());
  }
}

TEST_F(Zeichne, AFailureEndsTheFrameWithoutAFlip) {
  Spielfenster& g = s();
  // An absent enemy sheet: the enemies are the first to need it.
  g.feinde.MeteorAnzahl = 1;
  g.feinde.MeteorX[1] = 12700;
  g.feinde.MeteorY[1] = 200;
  const dd::SurfacePtr feinde = g.katalog.Feind1Bild;
  g.katalog.Feind1Bild.reset();
  auto log = Bild();
  EXPECT_FALSE(szene::Geflippt(log));
  EXPECT_FALSE(szene::Kopien(log, g, g.katalog.BombeBild).empty());   // drawn before
  EXPECT_TRUE(szene::Kopien(log, g, g.katalog.BodenBild).empty());    // skipped
  EXPECT_TRUE(szene::Kopien(log, g, g.katalog.AnzeigeBild).empty());  // skipped
  g.katalog.Feind1Bild = feinde;
  EXPECT_TRUE(szene::Geflippt(Bild()));

  // An index outside an array: too many meteors.
  g.feinde.MeteorAnzahl = 21;
  log = Bild();
  EXPECT_FALSE(szene::Geflippt(log));
  EXPECT_TRUE(szene::Kopien(log, g, g.katalog.AnzeigeBild).empty());
  g.feinde.MeteorAnzahl = 0;

  // An overflow while the back buffer is locked for the trails: the lock is
  // released, the next frame draws and flips.
  g.waffen.SchussAktiv[1] = true;
  g.waffen.SchussX[1] = 1e12;
  log = Bild();
  EXPECT_FALSE(szene::Geflippt(log));
  EXPECT_TRUE(szene::Kopien(log, g, g.katalog.AutoBild).empty());
  const dd::RECT ganz{0, 0, 640, 480};
  ASSERT_EQ(g.katalog.BackBuffer->Lock(&ganz, dd::DDLOCK_WRITEONLY), dd::DD_OK);
  ASSERT_EQ(g.katalog.BackBuffer->Unlock(), dd::DD_OK);
  g.waffen.SchussAktiv[1] = false;
  EXPECT_TRUE(szene::Geflippt(Bild()));
}

TEST_F(Zeichne, ChangesOnlyTheRingEndsOfTheGround) {
  Spielfenster& g = s();
  g.welt.Boden.fill(0);
  g.welt.Boden[1] = -1;
  g.welt.Boden[512] = 1;
  g.welt.Boden[0] = 7;
  g.welt.Boden[513] = 7;
  const float kamera = g.spieler.KameraX, truck = g.spieler.TruckX, bombe = g.bombe.BombeY;
  const int32_t zeit = g.runde.Spielzeit, punkte = g.runde.Punkte;
  Bild();
  EXPECT_EQ(g.welt.Boden[0], 1);
  EXPECT_EQ(g.welt.Boden[513], -1);
  EXPECT_EQ(std::count(g.welt.Boden.begin() + 2, g.welt.Boden.end() - 2, 0), 510);
  EXPECT_EQ(g.spieler.KameraX, kamera);
  EXPECT_EQ(g.spieler.TruckX, truck);
  EXPECT_EQ(g.bombe.BombeY, bombe);
  EXPECT_EQ(g.runde.Spielzeit, zeit);
  EXPECT_EQ(g.runde.Punkte, punkte);
}

}  // namespace
