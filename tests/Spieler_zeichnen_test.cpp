// The player's pieces on screen, through the blit log: the truck facing
// either way (with halves rounded to even), the cannon's frames, the wheels'
// frames, the destroyed truck with its wheels flying apart, the bomb's
// blinking lamps, the astronaut's poses and death, the shot trails of both
// lengths with their colour ramps and the pixels they leave out, the plates
// and the jet flame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Szene.h"
#include "Testumgebung.h"
#include "app/Spielfenster.h"
#include "display/Katalog.h"
#include "game/Bombe.h"
#include "game/Gefahren.h"
#include "game/Runde.h"
#include "game/Spieler.h"
#include "game/Station.h"
#include "game/Waffen.h"
#include "ui/Laeufer.h"

namespace {

using szene::Kopie;

// The tests write the game state straight into s(), draw one frame with Bild() and read the log it
// returns, mostly through Von(), which picks the copies of one sheet. A Kopie reads as screen x
// and y, width and height, then the pixel column and row in the sheet where the copy starts. Whole
// lists are compared, so a copy too many fails as surely as a missing one.
class SpielerZeichnen : public szene::Test {
 protected:
  // An explosion starting at t0 in place of sheet `statt`: at each t0 + d
  // nothing of that sheet, and these copies from the explosion sheet.
  void ErwarteExplosion(int32_t t0, const dd::SurfacePtr& statt,
                        const std::vector<std::pair<int32_t, std::vector<Kopie>>>& bilder) {
    // The entries share one scene and only the clock moves, so d is the age of the explosion in
    // ms. An entry with an empty list stands for a finished explosion, and even then the replaced
    // sheet has to stay away.
    for (const auto& [d, frames] : bilder) {
      s().runde.Spielzeit = t0 + d;
      const auto log = Bild();
      EXPECT_TRUE(Von(log, statt).empty());
      EXPECT_EQ(Von(log, s().katalog.ExplosionBild), frames) << "d " << d;
    }
  }
};

// The body's left edge is L = TruckX - KameraX - 75, here 13120 - 12800 - 75 = 245. The other
// pieces hang at fixed offsets from L that depend on the direction: the cannon at L + 31 facing
// left or L + 55 facing right, wheel 1 at L + 105 or L + 1, wheel 2 at L + 14 or L + 98.
TEST_F(SpielerZeichnen, TruckPiecesFacingEitherWay) {
  // The cannon's frames are 48 px high and picked by KanonenWinkel: 3 starts at row 144, 10 at row
  // 480. The wheels turn with the position alone, wheel 1 by TruckX / 8 and wheel 2 by TruckX / 7,
  // with rows of 44 and 38 px.
  struct Fall {
    int32_t richtung, winkel;
    float truck, kamera;
    Kopie body, cannon, wheel1, wheel2;
  };
  // TruckX 13120: wheel 1 frame 1640 Mod 12 = 8 (y 352), wheel 2 frame
  // round(1874.29) Mod 12 = 2 (y 76). TruckX 13124: 1640.5 -> 1640 (frame 8),
  // round(1874.86) = 1875 (frame 3).
  const std::vector<Fall> faelle = {
      {-1, 3, 13120, 12800,
       {245, 403, 150, 58, 0, 0}, {276, 355, 64, 48, 0, 144}, {350, 416, 44, 44, 0, 352}, {259, 422, 38, 38, 0, 76}},
      {1, 10, 13120, 12800,
       {245, 403, 150, 58, 150, 0}, {300, 355, 64, 48, 64, 480}, {246, 416, 44, 44, 0, 352}, {343, 422, 38, 38, 0, 76}},
      // any direction but -1 faces right
      {0, 0, 13120, 12800,
       {245, 403, 150, 58, 150, 0}, {300, 355, 64, 48, 64, 0}, {246, 416, 44, 44, 0, 352}, {343, 422, 38, 38, 0, 76}},
      // L = 245.5: 245.5 -> 246, 276.5 -> 276, 350.5 -> 350, 259.5 -> 260
      {-1, 10, 13120, 12799.5f,
       {246, 403, 150, 58, 0, 0}, {276, 355, 64, 48, 0, 480}, {350, 416, 44, 44, 0, 352}, {260, 422, 38, 38, 0, 76}},
      {1, 5, 13124, 12804,
       {245, 403, 150, 58, 150, 0}, {300, 355, 64, 48, 64, 240}, {246, 416, 44, 44, 0, 352}, {343, 422, 38, 38, 0, 114}},
  };
  // The scene lives on from case to case, so all four inputs are set again before every frame.
  for (const Fall& f : faelle) {
    Spielfenster& g = s();
    g.spieler.TruckRichtung = f.richtung;
    g.waffen.KanonenWinkel = f.winkel;
    g.spieler.TruckX = f.truck;
    g.spieler.KameraX = f.kamera;
    const auto log = Bild();
    EXPECT_EQ(Von(log, g.katalog.AutoBild), std::vector<Kopie>{f.body}) << "direction " << f.richtung;
    EXPECT_EQ(Von(log, g.katalog.KanoneBild), std::vector<Kopie>{f.cannon}) << "direction " << f.richtung;
    EXPECT_EQ(Von(log, g.katalog.Rad1Bild), std::vector<Kopie>{f.wheel1}) << "direction " << f.richtung;
    EXPECT_EQ(Von(log, g.katalog.Rad2Bild), std::vector<Kopie>{f.wheel2}) << "direction " << f.richtung;
    // The explosion sheet may only show up once the round is lost, as in the next test.
    EXPECT_TRUE(Von(log, g.katalog.ExplosionBild).empty());
  }
}

// The wheels start from the same offsets as on the whole truck and part sideways by d / 10 px. At
// d = 800 facing right, wheel 1 goes from 246 to 166 and wheel 2 from 343 to 423, while the hop
// lifts them from 416 and 422 to 379 and 385.
TEST_F(SpielerZeichnen, DestroyedTruckLosesItsWheels) {
  // The explosion has 16 frames of 50 ms, each 50 px high: d = 799 shows frame 15 at row 750, and
  // d = 800 shows none. The wheels are still drawn after that.
  struct Fall {
    int32_t richtung, d;
    std::vector<Kopie> explosion, wheel1, wheel2;
    bool wheel2First;
  };
  // TruckX 13120, camera 12800: L = 245. At d = 800 the wheels are 80 px out
  // and |sin(8/3)| * 80 = 36.58 px up.
  const std::vector<Fall> faelle = {
      {1, 0, {{295, 415, 50, 50, 0, 0}}, {{246, 416, 44, 44, 0, 176}}, {{343, 422, 38, 38, 0, 152}}, false},
      {1, 799, {{295, 415, 50, 50, 0, 750}}, {{166, 379, 44, 44, 0, 88}}, {{423, 385, 38, 38, 0, 38}}, false},
      {1, 800, {}, {{166, 379, 44, 44, 0, 88}}, {{423, 385, 38, 38, 0, 38}}, false},
      {-1, 0, {{295, 415, 50, 50, 0, 0}}, {{350, 416, 44, 44, 0, 176}}, {{259, 422, 38, 38, 0, 152}}, true},
      {-1, 800, {}, {{430, 379, 44, 44, 0, 264}}, {{179, 385, 38, 38, 0, 266}}, true},
  };
  for (const Fall& f : faelle) {
    Spielfenster& g = s();
    g.spieler.TruckRichtung = f.richtung;
    g.spieler.TruckX = 13120;
    g.spieler.KameraX = 12800;
    // A GameOverZeit other than 0 marks the round as lost and is also the moment from which the
    // explosion and the wheels' flight are timed.
    g.runde.GameOverZeit = 50000;
    g.runde.Spielzeit = 50000 + f.d;
    const auto log = Bild();
    EXPECT_TRUE(Von(log, g.katalog.AutoBild).empty());
    EXPECT_TRUE(Von(log, g.katalog.KanoneBild).empty());
    EXPECT_EQ(Von(log, g.katalog.ExplosionBild), f.explosion) << "d " << f.d;
    EXPECT_EQ(Von(log, g.katalog.Rad1Bild), f.wheel1) << "direction " << f.richtung << " d " << f.d;
    EXPECT_EQ(Von(log, g.katalog.Rad2Bild), f.wheel2) << "direction " << f.richtung << " d " << f.d;
    // the rear wheel first: wheel 2 facing left, wheel 1 facing right
    std::vector<std::string> rad;
    // The log keeps the order of drawing, which separate lists per sheet would lose, so the
    // wheels' sheet names are gathered from it directly.
    for (const auto& e : log)
      if (e.quelle == g.katalog.Rad1Bild->Name() || e.quelle == g.katalog.Rad2Bild->Name()) rad.push_back(e.quelle);
    // This has to stop the test on a failure, since the next line reads rad[0].
    ASSERT_EQ(rad.size(), 2u);
    EXPECT_EQ(rad[0], (f.wheel2First ? g.katalog.Rad2Bild : g.katalog.Rad1Bild)->Name());
  }
}

// The lamps change column every 150 ms: 0 to 149 shows column 0, 150 to 299 column 50, and 300
// column 0 again. From BombeY 435 on, the bomb counts as lying on the ground and keeps column 50
// whatever the time. Both 434.9 and 435 land on screen row 410, so only the lamps tell the two
// states apart.
TEST_F(SpielerZeichnen, BombBlinksWhileCarriedOrFallingAndIsGreenOnTheGround) {
  struct Fall {
    float y;
    int32_t zeit;
    Kopie bombe;
  };
  // BombeX 12900, camera 12800: x 75
  const std::vector<Fall> faelle = {
      {434.9f, 0, {75, 410, 50, 50, 0, 0}},   {434.9f, 149, {75, 410, 50, 50, 0, 0}},
      {434.9f, 150, {75, 410, 50, 50, 50, 0}}, {434.9f, 300, {75, 410, 50, 50, 0, 0}},
      {435, 0, {75, 410, 50, 50, 50, 0}},      {435, 150, {75, 410, 50, 50, 50, 0}},
      {100.5f, 0, {75, 76, 50, 50, 0, 0}},     // 75.5 goes to the even 76
      {101.5f, 0, {75, 76, 50, 50, 0, 0}},     // 76.5 goes to the even 76
  };
  for (const Fall& f : faelle) {
    Spielfenster& g = s();
    g.spieler.KameraX = 12800;
    g.bombe.BombeX = 12900;
    g.bombe.BombeY = f.y;
    g.runde.Spielzeit = f.zeit;
    EXPECT_EQ(Von(Bild(), g.katalog.BombeBild), std::vector<Kopie>{f.bombe}) << "y " << f.y << " at " << f.zeit;
  }
}

// The bomb's sprite and its explosion are both 50 px square and centred on the bomb, hence 100 -
// 25 = 75 and 435 - 25 = 410. Frames last 50 ms: at 349 ms it is frame 6, row 300.
TEST_F(SpielerZeichnen, BombExplosion) {
  Spielfenster& g = s();
  g.spieler.KameraX = 12800;
  g.bombe.BombeX = 12900;
  g.bombe.BombeY = 435;
  g.bombe.BombeExplodiert = 40000;
  ErwarteExplosion(40000, g.katalog.BombeBild,
                   {{0, {{75, 410, 50, 50, 0, 0}}},
                    {349, {{75, 410, 50, 50, 0, 300}}},
                    {799, {{75, 410, 50, 50, 0, 750}}},
                    {800, {}}});
}

// The walking step is SpielerX / 20, rounded with halves to even, Mod 4, and each step is 60 px
// further down the sheet: 12830 / 20 = 641.5 goes to 642, step 2, row 120. Row 240 is the flying
// pose. Column 54 faces right, column 0 left. The sprite starts 27 px left of and 30 px above his
// position.
TEST_F(SpielerZeichnen, AstronautPoses) {
  // The last two speeds lie just either side of 0.1 px of movement in a frame of 16 ms, taken
  // without the sign. Below that he stands, even though his speed is not 0.
  struct Fall {
    float x, y, vx;
    int32_t richtung;
    Kopie zelle;
  };
  // camera 12500, BildZeit 16
  const std::vector<Fall> faelle = {
      {12810, 430, 1, 1, {283, 400, 54, 60, 54, 0}},       // 640.5 -> 640: step 0
      {12830, 430, 1, 1, {303, 400, 54, 60, 54, 120}},     // 641.5 -> 642: step 2
      {12850, 430, -1, -1, {323, 400, 54, 60, 0, 120}},    // 642.5 -> 642: step 2
      {12870, 430, 1, 1, {343, 400, 54, 60, 54, 0}},       // 643.5 -> 644: step 0
      {12890, 430, 1, 1, {363, 400, 54, 60, 54, 0}},       // 644.5 -> 644: step 0
      {12830, 429, 0, -1, {303, 399, 54, 60, 0, 0}},       // on the ground, not moving: standing
      {12830, 428.9f, 0, 1, {303, 399, 54, 60, 54, 240}},  // above 429: flying
      {12830, 430, 0.006f, 1, {303, 400, 54, 60, 54, 0}},  // 0.096 px in the frame: standing
      {12830, 430, -0.0063f, 1, {303, 400, 54, 60, 54, 120}},  // 0.1008 px: walking
  };
  for (const Fall& f : faelle) {
    Spielfenster& g = s();
    g.spieler.ImTruck = false;
    g.spieler.KameraX = 12500;
    g.spieler.SpielerX = f.x;
    g.spieler.SpielerY = f.y;
    g.spieler.SpielerVx = f.vx;
    g.spieler.AstronautRichtung = f.richtung;
    EXPECT_EQ(Von(Bild(), g.katalog.AstronautBild), std::vector<Kopie>{f.zelle}) << "at " << f.x << "," << f.y;
  }
  // The rest of the state is still that of the last walking case, so ImTruck alone must hide him.
  s().spieler.ImTruck = true;
  EXPECT_TRUE(Von(Bild(), s().katalog.AstronautBild).empty());
}

// His explosion is slower than the truck's or the bomb's: 16 frames of 60 ms, over at 960 instead
// of 800. At 959 it is frame 15, row 750. Vertically 300.5 - 25 = 275.5 goes to the even 276.
TEST_F(SpielerZeichnen, AstronautDeath) {
  Spielfenster& g = s();
  g.spieler.ImTruck = false;
  g.spieler.KameraX = 12500;
  g.spieler.SpielerX = 12830;
  g.spieler.SpielerY = 300.5f;
  g.gefahren.TodZeit = 30000;
  // frames of 60 ms from the second column, centred on him
  ErwarteExplosion(30000, g.katalog.AstronautBild,
                   {{0, {{305, 276, 50, 50, 50, 0}}},
                    {59, {{305, 276, 50, 50, 50, 0}}},
                    {60, {{305, 276, 50, 50, 50, 50}}},
                    {959, {{305, 276, 50, 50, 50, 750}}},
                    {960, {}}});
}

// Trail point j lies j steps back along the flight, at 300 - 2 * j, 200 + j for this shot. The
// shot's own position, j = 0, is not part of the trail.
TEST_F(SpielerZeichnen, TrailsShowThirtyTwoPixelsInTheTruckAndSixtyThreeOnFoot) {
  Spielfenster& g = s();
  g.spieler.KameraX = 12800;
  // Each entry gets a value that names its family and its point, so a pixel's colour shows which
  // table entry it came from: 2005 is family 2, point 5.
  for (int j = 0; j <= 100; ++j)
    for (int f = 0; f <= 3; ++f) g.laeufer.LaeuferFarben[j][f] = uint32_t(1000 * f + j);
  // slot i uses family (i Mod 3) + 1
  for (const auto& [slot, familie] : std::vector<std::pair<int, int>>{{1, 2}, {2, 3}, {3, 1}, {4, 2}, {10, 2}}) {
    for (const bool imTruck : {true, false}) {
      // The slot of the previous pass would otherwise leave its own trail in the frame.
      g.waffen.SchussAktiv.fill(false);
      g.waffen.SchussAktiv[slot] = true;
      g.waffen.SchussX[slot] = 13100;
      g.waffen.SchussY[slot] = 200;
      g.waffen.SchussDx[slot] = 2;
      g.waffen.SchussDy[slot] = -1;
      g.spieler.ImTruck = imTruck;
      std::vector<std::tuple<int32_t, int32_t, uint32_t>> pixel, erwartet;
      // White pixels in the frame do not belong to the trail. The table's values stay at 3100 or
      // below, so none of them can be mistaken for white.
      for (const auto& e : Bild())
        if (e.art == dd::BlitEintrag::Art::Pixel && e.wert != dd::Surface::Farbe(255, 255, 255))
          pixel.emplace_back(e.x, e.y, e.wert);
      const int n = imTruck ? 32 : 63;
      // The list is compared in order, so the points must also be drawn from the shot outwards.
      for (int j = 1; j <= n; ++j) erwartet.emplace_back(300 - 2 * j, 200 + j, uint32_t(1000 * familie + j));
      EXPECT_EQ(pixel, erwartet) << "slot " << slot << (imTruck ? " in the truck" : " on foot");
    }
  }
}

// A point is drawn only in columns 1 to 639 and rows 1 to 479, so row 0 and column 0 are left out
// like 640 and 480. On foot the trail has its full 63 points, enough to cross an edge in each
// case.
TEST_F(SpielerZeichnen, TrailPixelsOffTheScreenEdgesAreLeftOut) {
  Spielfenster& g = s();
  g.spieler.KameraX = 12800;
  g.spieler.ImTruck = false;
  // Slot 1 uses family 2, so only that column needs marked colours. The marks 5000 to 5100 pick
  // the trail out of the frame's other pixels below.
  for (int j = 0; j <= 100; ++j) g.laeufer.LaeuferFarben[j][2] = uint32_t(5000 + j);
  struct Fall {
    double x, y, dx, dy;
    std::vector<int> js;  // the trail points drawn
  };
  const auto bis = [](int a, int b) {
    std::vector<int> v;
    for (int j = a; j <= b; ++j) v.push_back(j);
    return v;
  };
  // The third case starts off the screen at column 650 and comes into view at point 11, 650 - 11 =
  // 639. A point outside must therefore be skipped, not end the trail.
  const std::vector<Fall> faelle = {
      {12810, 100, 1, 0, bis(1, 9)},    // point 10 lands on column 0
      {12900, 5, 0, 1, bis(1, 4)},      // point 5 lands on row 0
      {13450, 100, 1, 0, bis(11, 63)},  // points 1..10 at 649..640
      {12900, 470, 0, -1, bis(1, 9)},   // point 10 at row 480
  };
  for (const Fall& f : faelle) {
    g.waffen.SchussAktiv.fill(false);
    g.waffen.SchussAktiv[1] = true;
    g.waffen.SchussX[1] = f.x;
    g.waffen.SchussY[1] = f.y;
    g.waffen.SchussDx[1] = f.dx;
    g.waffen.SchussDy[1] = f.dy;
    std::vector<int> js;
    for (const auto& e : Bild())
      if (e.art == dd::BlitEintrag::Art::Pixel && e.wert >= 5000 && e.wert <= 5100) js.push_back(int(e.wert - 5000));
    EXPECT_EQ(js, f.js) << "shot at " << f.x << "," << f.y;
  }
}

// With whole steps every row stays on a half, so two neighbouring points share an even row and the
// odd rows stay empty: 50, 50, 48, 48. Rounding halves up would give 51, 50, 49, 48 and column
// 101.
TEST_F(SpielerZeichnen, TrailPositionsRoundHalvesToEven) {
  Spielfenster& g = s();
  g.spieler.KameraX = 12800;
  g.spieler.ImTruck = true;
  g.waffen.SchussAktiv[1] = true;
  g.waffen.SchussX[1] = 12900.5;  // 100.5 -> 100 for every point
  g.waffen.SchussY[1] = 51.5;
  g.waffen.SchussDx[1] = 0;
  g.waffen.SchussDy[1] = 1;  // 50.5 -> 50, 49.5 -> 50, 48.5 -> 48, ...
  std::vector<std::pair<int32_t, int32_t>> p;
  for (const auto& e : Bild())
    if (e.art == dd::BlitEintrag::Art::Pixel && e.wert != dd::Surface::Farbe(255, 255, 255)) p.emplace_back(e.x, e.y);
  // The checks below index the first four pixels, so a shorter trail has to end the test here.
  ASSERT_GE(p.size(), 4u);
  EXPECT_EQ(p[0], std::make_pair(100, 50));
  EXPECT_EQ(p[1], std::make_pair(100, 50));
  EXPECT_EQ(p[2], std::make_pair(100, 48));
  EXPECT_EQ(p[3], std::make_pair(100, 48));
}

// The pair is drawn edge to edge around PlatteX, each plate 25 px wide. The halves go to different
// sides here, so the plates overlap by one column at 200.
TEST_F(SpielerZeichnen, PlatesWhileCarriedOrFalling) {
  struct Fall {
    int32_t traegt, faellt;
    bool imTruck;
    std::vector<Kopie> platten;
  };
  // PlatteX 13000.5: 175.5 -> 176 and 200.5 -> 200; PlatteY 300.5 -> 300
  const std::vector<Kopie> zwei = {{176, 300, 25, 20, 125, 0}, {200, 300, 25, 20, 125, 0}};
  // Traegt counts only when it is exactly 1: the case with 2 shows no plates. Falling plates are
  // drawn whether or not the player sits in the truck.
  const std::vector<Fall> faelle = {
      {1, 0, false, zwei}, {0, 1, false, zwei}, {0, 1, true, zwei}, {0, 0, false, {}}, {2, 0, false, {}}};
  for (const Fall& f : faelle) {
    Spielfenster& g = s();
    g.spieler.KameraX = 12800;
    g.bombe.Traegt = f.traegt;
    g.bombe.Faellt = f.faellt;
    g.spieler.ImTruck = f.imTruck;
    g.bombe.PlatteX = 13000.5f;
    g.bombe.PlatteY = 300.5f;
    std::vector<Kopie> platten;
    // The ground is drawn from the same sheet, at row 460. The plates here are at row 300, so the
    // row is enough to separate them.
    for (const Kopie& k : Von(Bild(), g.katalog.BodenBild))
      if (k.y != 460) platten.push_back(k);  // not the ground line
    EXPECT_EQ(platten, f.platten) << "Traegt " << f.traegt << " Faellt " << f.faellt;
  }
}

// Facing right, the flame starts at the sprite's left edge, 330 - 27 = 303; facing left, it starts
// 40 px further right, at 343. It hangs 14 px below SpielerY.
TEST_F(SpielerZeichnen, JetFlameAtTheBackOfTheSprite) {
  // The flame has three frames of 50 ms, 15 px apart in the sheet: 149 still shows the third at
  // column 30, and 150 starts over at column 0.
  struct Fall {
    int32_t richtung, zeit;
    bool schub, imTruck;
    std::vector<Kopie> flamme;
  };
  // SpielerX 12830, camera 12500, SpielerY 400
  const std::vector<Fall> faelle = {
      {1, 0, true, false, {{303, 414, 15, 30, 0, 0}}},    {1, 50, true, false, {{303, 414, 15, 30, 15, 0}}},
      {1, 149, true, false, {{303, 414, 15, 30, 30, 0}}}, {1, 150, true, false, {{303, 414, 15, 30, 0, 0}}},
      {-1, 100, true, false, {{343, 414, 15, 30, 30, 0}}}, {1, 0, false, false, {}},
      {1, 0, true, true, {}},
  };
  for (const Fall& f : faelle) {
    Spielfenster& g = s();
    g.spieler.KameraX = 12500;
    g.spieler.SpielerX = 12830;
    g.spieler.SpielerY = 400;
    g.spieler.AstronautRichtung = f.richtung;
    g.runde.Spielzeit = f.zeit;
    g.spieler.Schub = f.schub;
    g.spieler.ImTruck = f.imTruck;
    g.station.CountdownAnzeige[24] = true;  // no rocket exhaust from the same sheet
    EXPECT_EQ(Von(Bild(), g.katalog.FeuerBild), f.flamme) << "direction " << f.richtung << " at " << f.zeit;
  }
}

}  // namespace
