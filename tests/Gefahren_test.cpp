// The astronaut's hazards: hit boxes of every hazard, one life per death
// however much he touches, the sixth death losing the round, the respawn
// 1500 ms later, ramming the launched rocket, and what he carries falling.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>


#include "Dateien.h"
#include "Runde.h"
#include "Testumgebung.h"
#include "app/Spielfenster.h"
#include "app/Ablauf.h"
#include "game/Bombe.h"
#include "game/Feinde.h"
#include "game/Gefahren.h"
#include "game/Runde.h"
#include "game/Spieler.h"
#include "game/Station.h"
#include "game/Welt.h"
#include "ui/Highscore.h"

namespace {

// The astronaut outside the truck at (15000, 300); the truck at 14000, the
// station far to the right with its rocket on the pad, no plasma in flight.
std::unique_ptr<Spielfenster> Runde() {
  auto p = runde::ImTruck(40000, 23);
  Spielfenster& s = *p;
  s.runde.Schritt = 1;
  s.spieler.SpielerY = 300;
  s.spieler.TruckX = 14000;
  s.spieler.ImTruck = false;
  s.spieler.AstronautRichtung = -1;
  runde::Gefecht(s, 21000);
  s.station.RaketeX = 20980;
  s.station.RaketeY = 370;
  s.station.CountdownTakt = 3000;
  return p;
}

void FeuerballAuf(Spielfenster& s, int e, double x, double y) {
  s.feinde.FeuerballAnzahl = std::max(s.feinde.FeuerballAnzahl, e);
  s.feinde.FeuerballX[e] = static_cast<float>(x);
  s.feinde.FeuerballY[e] = static_cast<float>(y);
  s.feinde.FeuerballTreffer[e] = 0;
}

TEST(Gefahren, EachDeathCostsALifeAndTheSixthLosesTheRound) {
  auto p = Runde();
  Spielfenster& s = *p;
  for (int tod = 1; tod <= 6; ++tod) {
    SCOPED_TRACE("death " + std::to_string(tod));
    s.spieler.ImTruck = false;
    s.spieler.SpielerX = 15000, s.spieler.SpielerY = 300;
    FeuerballAuf(s, 1, 15000, 300);
    s.AstronautPruefen();
    ASSERT_EQ(s.gefahren.TodZeit, s.runde.Spielzeit);
    EXPECT_EQ(s.gefahren.Leben, tod < 6 ? 5 - tod : 0);
    EXPECT_EQ(s.runde.GameOverZeit, tod < 6 ? 0 : s.runde.Spielzeit);

    // Dead: nothing touches him; 1500 ms later he is still dead, then back in the truck.
    const int32_t todZeit = s.gefahren.TodZeit;
    s.spieler.SpielerX = 15500, s.spieler.SpielerY = 250;
    FeuerballAuf(s, 2, 15500, 250);
    s.runde.Spielzeit = todZeit + 1500;
    s.AstronautPruefen();
    EXPECT_EQ(s.gefahren.TodZeit, todZeit);
    EXPECT_EQ(s.feinde.FeuerballTreffer[2], 0);
    s.runde.Spielzeit = todZeit + 1501;
    s.AstronautPruefen();  // also after the round is lost
    EXPECT_EQ(s.gefahren.TodZeit, 0);
    EXPECT_TRUE(s.spieler.ImTruck);
    EXPECT_FLOAT_EQ(s.spieler.SpielerX, 14000);
    EXPECT_FLOAT_EQ(s.spieler.SpielerY, 430);
    EXPECT_EQ(s.spieler.AstronautRichtung, 1);
    s.feinde.FeuerballAnzahl = 0;
    s.runde.Spielzeit += 100;
  }
}

TEST(Gefahren, TouchingSeveralAtOnceCostsOneLifeAndMarksThemAll) {
  auto p = Runde();
  Spielfenster& s = *p;
  FeuerballAuf(s, 1, 15010, 310);
  FeuerballAuf(s, 2, 14990, 290);
  s.feinde.MeteorAnzahl = 1, s.feinde.MeteorX[1] = 15000, s.feinde.MeteorY[1] = 320;
  s.station.PlasmaWeg[7] = 0, s.station.PlasmaX[7] = 15005, s.station.PlasmaY[7] = 300;
  s.AstronautPruefen();
  EXPECT_EQ(s.gefahren.Leben, 4);
  EXPECT_EQ(s.gefahren.TodZeit, 40000);
  EXPECT_EQ(s.feinde.FeuerballTreffer[1], 40000);
  EXPECT_EQ(s.feinde.FeuerballTreffer[2], 40000);
  EXPECT_EQ(s.feinde.MeteorWeg[1], 40000);
  EXPECT_EQ(s.station.PlasmaWeg[7], 40000);
}

TEST(Gefahren, HitBoxes) {
  // Each hazard is put somewhere and gives back the point its box is centred on.
  struct Gefahr {
    std::string name;
    double grenzeX, grenzeY;
    std::function<std::pair<double, double>(Spielfenster&)> setzen;
    std::function<int32_t(Spielfenster&)> markiert;  // its hit field, where it has one
  };
  const std::vector<Gefahr> gefahren = {
      {"fire ball", 35, 40,
       [](Spielfenster& s) {
         FeuerballAuf(s, 1, 15000, 300);
         return std::pair{15000.0, 300.0};
       },
       [](Spielfenster& s) { return s.feinde.FeuerballTreffer[1]; }},
      {"meteor", 35, 40,
       [](Spielfenster& s) {
         s.feinde.MeteorAnzahl = 1, s.feinde.MeteorX[1] = 15000, s.feinde.MeteorY[1] = 300;
         return std::pair{15000.0, 300.0};
       },
       [](Spielfenster& s) { return s.feinde.MeteorWeg[1]; }},
      {"spiked disk", 35, 40,
       [](Spielfenster& s) {
         s.feinde.ScheibeAnzahl = 1, s.feinde.ScheibeX[1] = 15000, s.feinde.ScheibeY[1] = 300;
         return std::pair{15000.0, 300.0};
       },
       [](Spielfenster& s) { return s.feinde.ScheibeTreffer[1]; }},
      {"ball cluster", 35, 40,
       [](Spielfenster& s) {
         s.feinde.TraubeAnzahl = 1, s.feinde.TraubeX[1] = 15000, s.feinde.TraubeY[1] = 300;
         return std::pair{15000.0, 300.0};
       },
       [](Spielfenster& s) { return s.feinde.TraubeTreffer[1]; }},
      {"lander", 35, 40,
       [](Spielfenster& s) {
         s.feinde.LanderAnzahl = 1, s.feinde.LanderX[1] = 15000, s.feinde.LanderY[1] = 300,
         s.feinde.LanderHoehe[1] = 300;
         return std::pair{15000.0, 300.0};
       },
       [](Spielfenster& s) { return s.feinde.LanderEinschlag[1]; }},
      {"plasma ball", 25, 30,
       [](Spielfenster& s) {
         s.station.PlasmaWeg[10] = 0, s.station.PlasmaX[10] = 15000, s.station.PlasmaY[10] = 300;
         return std::pair{15000.0, 300.0};
       },
       [](Spielfenster& s) { return s.station.PlasmaWeg[10]; }},
      {"left tower", 35, 40,
       [](Spielfenster& s) {
         s.station.StationX = 15000, s.station.RaketeX = 14980;
         return std::pair{14825.0, 430.0};
       },
       nullptr},
      {"launch pad", 55, 40,
       [](Spielfenster& s) {
         s.station.StationX = 15000, s.station.RaketeX = 14980;
         return std::pair{15000.0, 430.0};
       },
       nullptr},
      {"right tower", 35, 40,
       [](Spielfenster& s) {
         s.station.StationX = 15000, s.station.RaketeX = 14980;
         return std::pair{15175.0, 430.0};
       },
       nullptr},
      {"rocket on its pad", 60, 35,
       [](Spielfenster& s) {
         s.station.RaketeX = 15000, s.station.RaketeY = 300;
         return std::pair{15000.0, 300.0};
       },
       nullptr},
  };
  for (const Gefahr& g : gefahren) {
    // Just inside, exactly on, and diagonally inside the box; below the
    // structures' base line so that the rocket on the pad stays out of reach.
    const std::vector<std::pair<std::pair<double, double>, bool>> faelle = {
        {{g.grenzeX - 1, 0}, true},  {{g.grenzeX, 0}, false},  {{-(g.grenzeX - 1), 0}, true},
        {{-g.grenzeX, 0}, false},    {{0, g.grenzeY - 1}, true}, {{0, g.grenzeY}, false},
        {{g.grenzeX - 1, g.grenzeY - 1}, true},
    };
    for (const auto& [d, stirbt] : faelle) {
      SCOPED_TRACE(g.name + " " + std::to_string(d.first) + ", " + std::to_string(d.second));
      auto p = Runde();
      Spielfenster& s = *p;
      const auto [x, y] = g.setzen(s);
      s.spieler.SpielerX = static_cast<float>(x + d.first);
      s.spieler.SpielerY = static_cast<float>(y + d.second);
      s.AstronautPruefen();
      EXPECT_EQ(s.gefahren.TodZeit, stirbt ? 40000 : 0);
      EXPECT_EQ(s.gefahren.Leben, stirbt ? 4 : 5);
      if (g.markiert) {
        EXPECT_EQ(g.markiert(s), stirbt ? 40000 : 0);
      }
      EXPECT_EQ(s.station.StationZerstoert, 0);  // only the launched rocket is destroyed by ramming
    }
  }
}

TEST(Gefahren, HarmlessOnceHitOrOnceTheLevelIsWon) {
  auto p = Runde();
  Spielfenster& s = *p;
  FeuerballAuf(s, 1, 15000, 300);
  s.feinde.FeuerballTreffer[1] = 39000;
  s.feinde.MeteorAnzahl = 1, s.feinde.MeteorX[1] = 15000, s.feinde.MeteorY[1] = 300, s.feinde.MeteorWeg[1] = 39000;
  s.feinde.LanderAnzahl = 1, s.feinde.LanderX[1] = 15000, s.feinde.LanderY[1] = 300,
  s.feinde.LanderEinschlag[1] = 39000;
  s.station.PlasmaX[1] = 15000, s.station.PlasmaY[1] = 300;  // PlasmaWeg 1: not flying
  s.station.StationX = 15000;
  s.station.RaketeX = 15000, s.station.RaketeY = 300;
  s.spieler.SpielerY = 420;
  s.station.StationZerstoert = 39500;
  s.AstronautPruefen();
  EXPECT_EQ(s.gefahren.TodZeit, 0);
  EXPECT_EQ(s.gefahren.Leben, 5);
}

TEST(Gefahren, SafeInTheTruck) {
  auto p = Runde();
  Spielfenster& s = *p;
  s.spieler.ImTruck = true;
  FeuerballAuf(s, 1, 15000, 300);
  s.station.StationX = 15000;
  s.AstronautPruefen();
  EXPECT_EQ(s.gefahren.TodZeit, 0);
  EXPECT_EQ(s.feinde.FeuerballTreffer[1], 0);
}

TEST(Gefahren, FlyingOverTheStation) {
  struct Fall {
    float x, y;
    bool stirbt;
  };
  // The station at 15000 with the rocket standing on its left (the truck is left of it).
  const std::vector<Fall> faelle = {{14825, 390, false}, {15000, 390, true},  {15175, 390, false},
                                    {14980, 335, false}, {14980, 335.5f, true}, {14980, 404.5f, true},
                                    {15054, 391, true},  {15055, 391, false}};
  for (const Fall& f : faelle) {
    auto p = Runde();
    Spielfenster& s = *p;
    s.station.StationX = 15000;
    s.station.RaketeX = 14980;
    s.spieler.SpielerX = f.x, s.spieler.SpielerY = f.y;
    s.AstronautPruefen();
    EXPECT_EQ(s.gefahren.TodZeit != 0, f.stirbt) << f.x << ", " << f.y;
  }
}

TEST(Gefahren, RammingTheLaunchedRocketWithTheLastLife) {
  auto p = Runde();
  Spielfenster& s = *p;
  s.gefahren.Leben = 0;
  s.station.CountdownAnzeige[24] = false;  // launched
  s.station.StationX = 17000;
  s.station.RaketeX = 15030, s.station.RaketeY = 280;
  s.station.RaketeLeben = 1;  // shot nine times before
  s.AstronautPruefen();
  EXPECT_EQ(s.gefahren.TodZeit, 40000);
  EXPECT_EQ(s.station.StationZerstoert, 40000);  // the level is won ...
  EXPECT_EQ(s.runde.GameOverZeit, 40000);        // ... and the round lost, in the same frame
  EXPECT_EQ(s.gefahren.Leben, 0);
  for (int c = 0; c <= 513; ++c) EXPECT_EQ(s.welt.Boden[c], 0) << "ramming craters nothing, cell " << c;
}

TEST(Gefahren, WhatHeCarriesFallsWhenHeDies) {
  struct Fall {
    int32_t traegt;
    float y;  // where it starts: 25 px below him, for the bomb too
  };
  for (const Fall f : {Fall{1, 225}, Fall{2, 225}}) {
    auto p = Runde();
    Spielfenster& s = *p;
    s.spieler.SpielerY = 200;
    s.spieler.SpielerVx = 0.1f, s.spieler.SpielerVy = -0.2f;
    s.bombe.Traegt = f.traegt;
    FeuerballAuf(s, 1, 15000, 200);
    s.AstronautPruefen();
    EXPECT_EQ(s.bombe.Traegt, 0);
    EXPECT_EQ(s.bombe.Faellt, f.traegt);
    if (f.traegt == 1) {
      EXPECT_FLOAT_EQ(s.bombe.PlatteX, 15000);
      EXPECT_FLOAT_EQ(s.bombe.PlatteY, f.y);
      EXPECT_FLOAT_EQ(s.bombe.PlatteVx, 0.1f);
      EXPECT_FLOAT_EQ(s.bombe.PlatteVy, -0.2f);
    } else {
      EXPECT_FLOAT_EQ(s.bombe.BombeX, 15000);
      EXPECT_FLOAT_EQ(s.bombe.BombeY, f.y);
      EXPECT_FLOAT_EQ(s.bombe.BombeVx, 0.1f);
      EXPECT_FLOAT_EQ(s.bombe.BombeVy, -0.2f);
    }
  }
}

TEST(Gefahren, BombDroppedByADyingAstronautCanStillWinTheLevel) {
  auto p = Runde();
  Spielfenster& s = *p;
  s.station.StationX = 15000;
  s.station.RaketeX = 14980;
  s.spieler.SpielerX = 15030, s.spieler.SpielerY = 150;  // above the pad, 30 px from its centre
  s.spieler.SpielerVx = 0, s.spieler.SpielerVy = 0;
  s.bombe.Traegt = 2;
  FeuerballAuf(s, 1, 15030, 150);
  s.AstronautPruefen();
  ASSERT_EQ(s.gefahren.TodZeit, 40000);
  ASSERT_EQ(s.bombe.Faellt, 2);
  EXPECT_FLOAT_EQ(s.bombe.BombeY, 175);
  for (int bild = 0; bild < 200 && s.bombe.Faellt == 2; ++bild) {
    s.runde.Spielzeit += 16;
    s.Fallen();
  }
  EXPECT_NE(s.bombe.BombeExplodiert, 0);
  EXPECT_EQ(s.station.StationZerstoert, s.bombe.BombeExplodiert);
  EXPECT_EQ(s.runde.Punkte, 500);
}

TEST(Gefahren, BombOnTheBedFallsOffOnlyWhenTheRoundIsLost) {
  for (const int32_t leben : {1, 0}) {
    auto p = Runde();
    Spielfenster& s = *p;
    s.gefahren.Leben = leben;
    s.bombe.BombeAufTruck = 3;
    FeuerballAuf(s, 1, 15000, 300);
    s.AstronautPruefen();
    EXPECT_EQ(s.gefahren.Leben, 0);
    EXPECT_EQ(s.runde.GameOverZeit, leben == 0 ? 40000 : 0);
    EXPECT_EQ(s.bombe.BombeAufTruck, leben == 0 ? 0 : 3);
    EXPECT_EQ(s.bombe.Faellt, leben == 0 ? 2 : 0);
  }
}

// The same ramming through whole frames of the round on a fake clock: the
// level is won and the round lost in one frame, the next level still comes
// 1500 ms later, and the round ends 5000 ms after it was lost.
TEST(Gefahren, RammingWithTheLastLifeThroughTheFrames) {
  tu::Umgebung u;
  const dateien::Testordner ordner{"gefahren"};

  auto p = std::make_unique<Spielfenster>();
  Spielfenster& s = *p;
  s.highscore.HighscoreOrdner = ordner.string();
  s.Randomize(99);
  runde::Starten(u, s);  // the set-up's warte(50) sees the clock move

  s.gefahren.Leben = 0;
  s.spieler.ImTruck = false;
  s.spieler.SpielerX = 14000, s.spieler.SpielerY = 300, s.spieler.SpielerVx = 0, s.spieler.SpielerVy = 0;
  s.spieler.AstronautRichtung = -1;
  s.spieler.TruckX = 13500;
  s.station.StationX = 17000;
  s.station.LevelStart = -100000;  // the countdown ran out long ago: launched
  for (int i = 1; i <= 24; ++i) s.station.CountdownAnzeige[i] = false;
  s.station.RaketeStart = 1;
  s.station.RaketeX = 14010;  // height: 440 - 510 / 3 = 270
  const int32_t boden = [&] {
    int n = 0;
    for (int c = 0; c <= 513; ++c) n += s.welt.Boden[c] == -1;
    return n;
  }();

  u.Vor(16);
  ASSERT_FALSE(s.Bild());
  const int32_t t = s.runde.Spielzeit;
  EXPECT_EQ(s.gefahren.TodZeit, t);
  EXPECT_EQ(s.station.StationZerstoert, t);
  EXPECT_EQ(s.runde.GameOverZeit, t);
  EXPECT_EQ(s.gefahren.Leben, 0);
  int krater = 0;
  for (int c = 0; c <= 513; ++c) krater += s.welt.Boden[c] == -1;
  EXPECT_EQ(krater, boden);  // ramming craters nothing

  bool zuEnde = false;
  while (!zuEnde && s.runde.Spielzeit - t <= 6000) {
    u.Vor(16);
    zuEnde = s.Bild();
    if (!zuEnde && s.runde.Spielzeit - t > 1500) {
      EXPECT_EQ(s.station.Level, 1);   // the next level was built, though the round is lost
      EXPECT_TRUE(s.spieler.ImTruck);  // and he is back in the truck
    }
  }
  EXPECT_TRUE(zuEnde);
  EXPECT_GT(s.runde.Spielzeit - t, 5000);
  EXPECT_LE(s.runde.Spielzeit - t, 5016);
  EXPECT_EQ(s.ablauf.Modus, 2);
}

}  // namespace
