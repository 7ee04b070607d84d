// The enemies: counts per level, the two halves of the disk and cluster
// lists, placing anew at the range edge (and not while the astronaut is
// dead), the meteor's stop, the disks' bounce, and the lander's aim, crater
// and restart.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Runde.h"
#include "app/Spielfenster.h"
#include "game/Feinde.h"
#include "game/Gefahren.h"
#include "game/Runde.h"
#include "game/Spieler.h"
#include "game/Station.h"
#include "game/Welt.h"

namespace {

using runde::kKamera;  // the view shows 14680..15320

std::unique_ptr<Spielfenster> Runde(uint64_t saat = 11) {
  auto p = runde::ImTruck(20000, saat);
  p->runde.Schritt = 1;
  return p;
}

// The first n random numbers a round seeded with saat draws.
std::vector<double> Zufall(uint64_t saat, int n) {
  Spielfenster z;
  z.Randomize(saat);
  std::vector<double> r;
  for (int i = 0; i < n; ++i) r.push_back(z.Rnd());
  return r;
}

TEST(Feinde, CountsPerLevel) {
  struct Fall {
    int32_t level, feuer, meteor, scheibe, traube, lander;
  };
  const std::vector<Fall> faelle = {
      {0, 2, 2, 0, 0, 0},     {1, 2, 2, 0, 0, 0},     {2, 3, 2, 0, 0, 0},     {3, 4, 3, 0, 0, 0},
      {4, 4, 4, 0, 0, 0},     {5, 4, 4, 0, 0, 1},     {6, 5, 4, 1, 0, 1},     {7, 6, 5, 2, 0, 1},
      {8, 6, 6, 2, 0, 1},     {9, 6, 6, 2, 1, 1},     {10, 7, 6, 3, 2, 1},    {20, 12, 12, 8, 6, 1},
      {34, 19, 18, 15, 14, 1}, {35, 20, 19, 16, 14, 1}, {36, 20, 20, 16, 14, 1}, {43, 20, 20, 20, 18, 1},
      {45, 20, 20, 20, 19, 1}, {46, 20, 20, 20, 20, 1}, {500, 20, 20, 20, 20, 1},
  };
  for (const Fall& f : faelle) {
    auto p = Runde();
    Spielfenster& s = *p;
    s.station.Level = f.level - 1;
    s.StationBauen();
    ASSERT_EQ(s.station.Level, f.level);
    EXPECT_EQ(s.feinde.FeuerballAnzahl, f.feuer) << "level " << f.level;
    EXPECT_EQ(s.feinde.MeteorAnzahl, f.meteor) << "level " << f.level;
    EXPECT_EQ(s.feinde.ScheibeAnzahl, f.scheibe) << "level " << f.level;
    EXPECT_EQ(s.feinde.TraubeAnzahl, f.traube) << "level " << f.level;
    EXPECT_EQ(s.feinde.LanderAnzahl, f.lander) << "level " << f.level;
  }
}

TEST(Feinde, DisksAndClustersSplitIntoHalvesRoundedToEven) {
  // +1: the first half, travelling right; -1: the second half, travelling left.
  struct Fall {
    int32_t anzahl;
    std::vector<int> richtung;
  };
  const std::vector<Fall> faelle = {
      {1, {-1}}, {2, {1, -1}}, {3, {1, 1, -1}}, {4, {1, 1, -1, -1}}, {5, {1, 1, -1, -1, -1}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.anzahl) + " of each");
    auto p = Runde();
    Spielfenster& s = *p;
    s.feinde.ScheibeAnzahl = f.anzahl;
    s.feinde.TraubeAnzahl = f.anzahl;
    for (int e = 1; e <= f.anzahl; ++e) {
      s.feinde.ScheibeX[e] = 15000, s.feinde.ScheibeY[e] = 200, s.feinde.ScheibeDy[e] = 1;
      s.feinde.TraubeBasisX[e] = 15000, s.feinde.TraubeBasisY[e] = 200,
      s.feinde.TraubeStart[e] = s.runde.Spielzeit - 1000;
    }
    s.ScheibenBewegen();
    s.TraubenBewegen();
    for (int e = 1; e <= f.anzahl; ++e) {
      const int d = f.richtung[e - 1];
      EXPECT_FLOAT_EQ(s.feinde.ScheibeX[e], d == 1 ? 15002.0f : 14997.2f) << "disk " << e;
      EXPECT_FLOAT_EQ(s.feinde.ScheibeY[e], 202) << "disk " << e;
      // 1000 ms on its path: 50 px of drift plus sin(2) of the circle, the
      // second half mirrored in both x and y.
      EXPECT_NEAR(s.feinde.TraubeX[e], 15000 + d * (50 + std::sin(2.0) * 100), 1e-3) << "cluster " << e;
      EXPECT_NEAR(s.feinde.TraubeY[e], 200 + d * std::cos(2.0) * 100, 1e-3) << "cluster " << e;
    }
  }
}

TEST(Feinde, FireBallPlacedAnewOnlyBeyondTheRange) {
  struct Fall {
    int e;          // odd travels right and is placed on the left, even the opposite
    double abstand;  // x - KameraX
    bool tot;
    bool neu;
  };
  const std::vector<Fall> faelle = {
      {2, 1040, false, false}, {2, 1040.5, false, true}, {1, 1040.5, false, true}, {1, -400, false, false},
      {1, -400.5, false, true}, {2, -400.5, false, true}, {2, 1040.5, true, false}, {1, -400.5, true, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE("fire ball " + std::to_string(f.e) + " at " + std::to_string(f.abstand) +
                 (f.tot ? " while dead" : ""));
    auto p = Runde(3);
    Spielfenster& s = *p;
    s.runde.Schritt = 0;  // no motion: the test sees the position as it is
    s.feinde.FeuerballAnzahl = 2;
    for (int e = 1; e <= 2; ++e)
      s.feinde.FeuerballX[e] = kKamera + 300, s.feinde.FeuerballY[e] = 100, s.feinde.FeuerballTreffer[e] = 0;
    s.feinde.FeuerballX[f.e] = static_cast<float>(kKamera + f.abstand);
    s.feinde.FeuerballTreffer[f.e] = 19000;
    if (f.tot) s.gefahren.TodZeit = 19500;
    s.FeuerbaelleBewegen();
    if (!f.neu) {
      EXPECT_FLOAT_EQ(s.feinde.FeuerballX[f.e], static_cast<float>(kKamera + f.abstand));
      EXPECT_EQ(s.feinde.FeuerballTreffer[f.e], 19000);
      continue;
    }
    const std::vector<double> r = Zufall(3, 2);  // x first, then the height
    const double x = f.e % 2 == 1 ? kKamera + r[0] * 400 - 400 : kKamera + r[0] * 400 + 1040;
    EXPECT_FLOAT_EQ(s.feinde.FeuerballX[f.e], static_cast<float>(x));
    EXPECT_FLOAT_EQ(s.feinde.FeuerballY[f.e], static_cast<float>(r[1] * 380 + 40));
    EXPECT_EQ(s.feinde.FeuerballTreffer[f.e], 0);
  }
}

TEST(Feinde, NothingLeavingTheRangeIsPlacedWhileTheAstronautIsDead) {
  auto p = Runde();
  Spielfenster& s = *p;
  s.gefahren.TodZeit = 19000;
  s.feinde.FeuerballAnzahl = 1, s.feinde.FeuerballX[1] = kKamera + 2000;
  s.feinde.MeteorAnzahl = 1, s.feinde.MeteorX[1] = kKamera + 2000, s.feinde.MeteorWeg[1] = 1000;
  s.feinde.ScheibeAnzahl = 1, s.feinde.ScheibeX[1] = kKamera + 2000, s.feinde.ScheibeDy[1] = 1,
  s.feinde.ScheibeY[1] = 100;
  s.feinde.TraubeAnzahl = 1, s.feinde.TraubeBasisX[1] = kKamera + 2000, s.feinde.TraubeStart[1] = 19984;
  s.FeindeBewegen();
  // They fly on out of view; no random number was drawn.
  EXPECT_FLOAT_EQ(s.feinde.FeuerballX[1], kKamera + 2000 + 2.8f);
  EXPECT_FLOAT_EQ(s.feinde.MeteorX[1], kKamera + 2000);
  EXPECT_EQ(s.feinde.MeteorWeg[1], 1000);
  EXPECT_FLOAT_EQ(s.feinde.ScheibeX[1], kKamera + 2000 - 2.8f);
  EXPECT_FLOAT_EQ(s.feinde.TraubeBasisX[1], kKamera + 2000);
  EXPECT_EQ(s.feinde.TraubeStart[1], 19984);
  EXPECT_DOUBLE_EQ(s.Rnd(), Zufall(11, 1)[0]);

  // Back alive, all four come back at once.
  s.gefahren.TodZeit = 0;
  s.FeindeBewegen();
  EXPECT_LT(s.feinde.FeuerballX[1] - kKamera, 0);
  EXPECT_EQ(s.feinde.MeteorWeg[1], 0);
  EXPECT_GE(s.feinde.ScheibeX[1] - kKamera, 1040);
  EXPECT_EQ(s.feinde.TraubeStart[1], s.runde.Spielzeit);
}

TEST(Feinde, MeteorStopsAtTheGroundFor1000Ms) {
  auto p = Runde();
  Spielfenster& s = *p;
  s.feinde.MeteorAnzahl = 1;
  s.feinde.MeteorX[1] = 15000, s.feinde.MeteorY[1] = 439;
  s.FeindeBewegen();
  EXPECT_FLOAT_EQ(s.feinde.MeteorX[1], 15004);  // odd: right, four times as fast as down
  EXPECT_FLOAT_EQ(s.feinde.MeteorY[1], 440);
  const int32_t weg = s.runde.Spielzeit;
  EXPECT_EQ(s.feinde.MeteorWeg[1], weg);

  // It stays where it stopped until more than 1000 ms have passed.
  for (const int32_t dt : {500, 1000}) {
    s.runde.Spielzeit = weg + dt;
    s.FeindeBewegen();
    EXPECT_FLOAT_EQ(s.feinde.MeteorX[1], 15004) << dt;
    EXPECT_EQ(s.feinde.MeteorWeg[1], weg) << dt;
  }
  s.runde.Spielzeit = weg + 1001;
  s.FeindeBewegen();
  EXPECT_EQ(s.feinde.MeteorWeg[1], 0);
  EXPECT_LT(s.feinde.MeteorX[1] - kKamera, 0);
  EXPECT_GE(s.feinde.MeteorY[1], 40);
  EXPECT_LT(s.feinde.MeteorY[1], 420);
}

TEST(Feinde, MeteorLeavingTheRangeStopsFirst) {
  auto p = Runde();
  Spielfenster& s = *p;
  s.feinde.MeteorAnzahl = 2;
  s.feinde.MeteorX[1] = 15000, s.feinde.MeteorY[1] = 100;
  s.feinde.MeteorX[2] = kKamera - 398, s.feinde.MeteorY[2] = 100;  // even: travels left, out past -400
  s.FeindeBewegen();
  EXPECT_EQ(s.feinde.MeteorWeg[1], 0);
  EXPECT_EQ(s.feinde.MeteorWeg[2], s.runde.Spielzeit);
  EXPECT_FLOAT_EQ(s.feinde.MeteorX[2], kKamera - 402);
}

TEST(Feinde, DisksBounceBetween25And440) {
  struct Fall {
    float y, dy, yDanach, dyDanach;
  };
  for (const Fall f : {Fall{26, -1, 25, 1}, Fall{27, -1, 25, -1}, Fall{439, 1, 440, -1}, Fall{438, 1, 440, 1}}) {
    auto p = Runde();
    Spielfenster& s = *p;
    s.feinde.ScheibeAnzahl = 1;
    s.feinde.ScheibeX[1] = 15000, s.feinde.ScheibeY[1] = f.y, s.feinde.ScheibeDy[1] = f.dy;
    s.ScheibenBewegen();
    EXPECT_FLOAT_EQ(s.feinde.ScheibeY[1], f.yDanach) << f.y;
    EXPECT_FLOAT_EQ(s.feinde.ScheibeDy[1], f.dyDanach) << f.y;
  }
}

TEST(Feinde, ClusterHeightIsHeldAndItsPathRestartsWhenPlaced) {
  auto p = Runde(5);
  Spielfenster& s = *p;
  s.feinde.TraubeAnzahl = 2;  // one of each half
  s.feinde.TraubeBasisX[1] = 15000, s.feinde.TraubeBasisY[1] = 400, s.feinde.TraubeStart[1] = s.runde.Spielzeit;
  s.feinde.TraubeBasisX[2] = 15000, s.feinde.TraubeBasisY[2] = 100, s.feinde.TraubeStart[2] = s.runde.Spielzeit;
  s.TraubenBewegen();
  EXPECT_FLOAT_EQ(s.feinde.TraubeY[1], 440);  // 400 + 100, held
  EXPECT_FLOAT_EQ(s.feinde.TraubeY[2], 25);   // 100 - 100, held

  // Out of range: only the origin is placed; the cluster takes it next frame.
  s.feinde.TraubeBasisX[2] = kKamera + 1500;
  s.feinde.TraubeTreffer[2] = 19000;
  s.runde.Spielzeit += 16;
  s.TraubenBewegen();
  const std::vector<double> r = Zufall(5, 2);
  EXPECT_FLOAT_EQ(s.feinde.TraubeBasisX[2], static_cast<float>(kKamera + r[0] * 400 + 1040));
  EXPECT_FLOAT_EQ(s.feinde.TraubeBasisY[2], static_cast<float>(r[1] * 215 + 125));
  EXPECT_EQ(s.feinde.TraubeStart[2], s.runde.Spielzeit);
  EXPECT_EQ(s.feinde.TraubeTreffer[2], 0);
  EXPECT_GT(s.feinde.TraubeX[2], kKamera + 1040);  // still on the old path this frame
}

TEST(Feinde, LanderAimsAtThePlayerWhileAboveTheScreen) {
  auto p = Runde();
  Spielfenster& s = *p;
  s.feinde.LanderAnzahl = 1;
  s.feinde.LanderHoehe[1] = -200;
  s.FeindeBewegen();
  EXPECT_FLOAT_EQ(s.feinde.LanderHoehe[1], -198.5f);
  EXPECT_FLOAT_EQ(s.feinde.LanderY[1], -198.5f);
  EXPECT_GE(s.feinde.LanderX[1], 14900);
  EXPECT_LE(s.feinde.LanderX[1], 15100);

  s.spieler.SpielerX = 18000;  // it follows the player
  s.FeindeBewegen();
  EXPECT_GE(s.feinde.LanderX[1], 17900);
  EXPECT_LE(s.feinde.LanderX[1], 18100);

  // It aims for the last time while its height is still below -50.
  s.spieler.SpielerX = 16000;
  s.feinde.LanderHoehe[1] = -52;
  s.FeindeBewegen();
  EXPECT_FLOAT_EQ(s.feinde.LanderHoehe[1], -50.5f);
  const float x = s.feinde.LanderX[1];
  EXPECT_GE(x, 15900);
  EXPECT_LE(x, 16100);
  s.spieler.SpielerX = 15000;
  s.FeindeBewegen();
  EXPECT_FLOAT_EQ(s.feinde.LanderX[1], x);
  EXPECT_FLOAT_EQ(s.feinde.LanderY[1], -49);
}

// One lander at x 15112, a step above the ground (height 441).
std::unique_ptr<Spielfenster> LanderVorDemBoden() {
  auto p = Runde();
  p->feinde.LanderAnzahl = 1;
  p->feinde.LanderHoehe[1] = 441;
  p->feinde.LanderX[1] = 15112;
  return p;
}

TEST(Feinde, LanderCratersWhereItLandsAndRestartsAbove) {
  auto p = LanderVorDemBoden();
  Spielfenster& s = *p;
  s.gefahren.TodZeit = 19900;  // the lander flies whether or not the astronaut is alive
  s.FeindeBewegen();
  EXPECT_FLOAT_EQ(s.feinde.LanderY[1], 442);
  EXPECT_EQ(s.feinde.LanderEinschlag[1], s.runde.Spielzeit);
  const int links = ((15112 - 12) % 12800) / 25, rechts = ((15112 + 13) % 12800) / 25;
  EXPECT_EQ(s.welt.Boden[links], -1);
  EXPECT_EQ(s.welt.Boden[rechts], -1);
  int krater = 0;
  for (int c = 0; c <= 513; ++c) krater += s.welt.Boden[c] == -1;
  EXPECT_EQ(krater, links == rechts ? 1 : 2);

  // It stays drawn at 442 and craters only once.
  s.welt.Boden.fill(0);
  s.feinde.LanderHoehe[1] = 598;
  s.FeindeBewegen();
  EXPECT_FLOAT_EQ(s.feinde.LanderY[1], 442);
  EXPECT_EQ(s.welt.Boden[links], 0);

  // Past 600 it starts again above the screen.
  s.FeindeBewegen();
  EXPECT_LE(s.feinde.LanderHoehe[1], -100);
  EXPECT_GT(s.feinde.LanderHoehe[1], -1100);
  EXPECT_EQ(s.feinde.LanderEinschlag[1], 0);
}

TEST(Feinde, ShotDownLanderDoesNotCrater) {
  auto p = LanderVorDemBoden();
  Spielfenster& s = *p;
  s.feinde.LanderEinschlag[1] = 19000;
  s.FeindeBewegen();
  EXPECT_FLOAT_EQ(s.feinde.LanderY[1], 442);
  EXPECT_EQ(s.feinde.LanderEinschlag[1], 19000);
  for (int c = 0; c <= 513; ++c) EXPECT_EQ(s.welt.Boden[c], 0) << c;
}

}  // namespace
