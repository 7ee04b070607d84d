// Ground plates and the bomb: releasing what is carried, the plate repairing
// craters and scoring, the bomb caught by the truck's bed or exploding beside
// it, the bomb destroying the station within 40 px of its centre, the carried
// positions, and the new bomb beside the truck 1500 ms after an explosion.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "Runde.h"
#include "app/Spielfenster.h"
#include "game/Bombe.h"
#include "game/Runde.h"
#include "game/Spieler.h"
#include "game/Station.h"
#include "game/Welt.h"
#include "app/Zahlen.h"

namespace {

// The astronaut outside, standing beside the truck at x 15000; the station far away.
std::unique_ptr<Spielfenster> Welt() {
  auto p = runde::ImTruck(20000);
  Spielfenster& s = *p;
  s.spieler.ImTruck = false;
  s.spieler.AstronautRichtung = 1;
  s.station.StationX = 21000;
  s.bombe.BombeX = 15150;
  s.bombe.BombeY = 435;
  return p;
}

int Krater(const Spielfenster& s) {
  int n = 0;
  for (int c = 1; c <= 512; ++c) n += s.welt.Boden[c] == -1;
  return n;
}

TEST(Bombe, ReleaseStartsTheFallBelowTheAstronaut) {
  struct Fall {
    int32_t traegt;
    double schub;
    float tiefer;
  };
  for (const Fall f : {Fall{1, 0, 25}, Fall{1, 0.039, 25}, Fall{2, 0, 40}, Fall{2, 0.039, 40}}) {
    SCOPED_TRACE(std::to_string(f.traegt) + " " + std::to_string(f.schub));
    auto p = Welt();
    Spielfenster& s = *p;
    s.spieler.SpielerX = 16000.25f;
    s.spieler.SpielerY = 200;
    s.spieler.SpielerVx = 0.3f;
    s.spieler.SpielerVy = -0.1f;
    s.bombe.Traegt = f.traegt;
    s.Loslassen(f.schub);
    EXPECT_EQ(s.bombe.Traegt, 0);
    EXPECT_EQ(s.bombe.Faellt, f.traegt);
    const float vy = static_cast<float>(double(-0.1f) + f.schub);
    if (f.traegt == 1) {
      EXPECT_EQ(s.bombe.PlatteX, 16000.25f);
      EXPECT_EQ(s.bombe.PlatteY, 200 + f.tiefer);
      EXPECT_EQ(s.bombe.PlatteVx, 0.3f);
      EXPECT_EQ(s.bombe.PlatteVy, vy);
      EXPECT_EQ(s.bombe.BombeX, 15150);  // the bomb stays where it lies
    } else {
      EXPECT_EQ(s.bombe.BombeX, 16000.25f);
      EXPECT_EQ(s.bombe.BombeY, 200 + f.tiefer);
      EXPECT_EQ(s.bombe.BombeVx, 0.3f);
      EXPECT_EQ(s.bombe.BombeVy, vy);
    }
  }
  // Nothing carried: nothing starts to fall.
  auto p = Welt();
  p->Loslassen(0.039);
  EXPECT_EQ(p->bombe.Faellt, 0);
}

TEST(Bombe, PlateRepairsTheTwoCellsUnderItAndScoresTheCraters) {
  // Plate x 15012.5 rounds to 15012: cells c(15000) = 88 and c(15025) = 89.
  struct Fall {
    int32_t links, rechts;
    int32_t punkte;
  };
  const Fall faelle[] = {{0, 0, 0}, {-1, 0, 1}, {0, -1, 1}, {-1, -1, 2}, {1, -1, 1}, {1, 1, 0}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.links) + " " + std::to_string(f.rechts));
    auto p = Welt();
    Spielfenster& s = *p;
    s.runde.Punkte = 7;
    s.welt.Boden[88] = f.links;
    s.welt.Boden[89] = f.rechts;
    s.welt.Boden[87] = s.welt.Boden[90] = -1;  // neighbours stay craters
    s.bombe.Faellt = 1;
    s.bombe.PlatteX = 15012.5f;
    s.bombe.PlatteY = 459;
    s.bombe.PlatteVx = 0;
    s.bombe.PlatteVy = 0.1f;
    s.runde.BildZeit = 16;
    s.Fallen();
    EXPECT_EQ(s.bombe.Faellt, 0);
    EXPECT_EQ(s.runde.Punkte, 7 + f.punkte);
    EXPECT_EQ(s.welt.Boden[88], 1);
    EXPECT_EQ(s.welt.Boden[89], 1);
    EXPECT_EQ(s.welt.Boden[87], -1);
    EXPECT_EQ(s.welt.Boden[90], -1);
  }

  // At the ring's seam the repaired cell 0 is mirrored into cell 512.
  auto p = Welt();
  Spielfenster& s = *p;
  s.welt.Boden[511] = s.welt.Boden[0] = s.welt.Boden[512] = -1;
  s.bombe.Faellt = 1;
  s.bombe.PlatteX = 25600;
  s.bombe.PlatteY = 459;
  s.bombe.PlatteVy = 0.1f;
  s.Fallen();
  EXPECT_EQ(s.runde.Punkte, 2);
  EXPECT_EQ(s.welt.Boden[511], 1);
  EXPECT_EQ(s.welt.Boden[0], 1);
  EXPECT_EQ(s.welt.Boden[512], 1);
}

TEST(Bombe, PlateDroppedOnTheGroundLandsWithinATenthOfASecond) {
  auto p = Welt();
  Spielfenster& s = *p;
  s.welt.Boden[88] = -1;  // under x 15012
  s.spieler.SpielerX = 15012;
  s.bombe.Traegt = 1;
  s.GetragenesFolgt();
  EXPECT_EQ(s.bombe.PlatteY, 440);  // carried: 25 px below him, at most 440
  s.spieler.YFrei = true;
  s.spieler.TasteY = true;
  s.Tragen();  // Y drops it with the downward push
  EXPECT_EQ(s.spieler.YFrei, false);
  EXPECT_EQ(s.bombe.Faellt, 1);
  EXPECT_EQ(s.bombe.PlatteY, 455);
  int ms = 0;
  while (s.bombe.Faellt == 1 && ms < 1000) {
    s.runde.BildZeit = 1;
    s.Fallen();
    ++ms;
  }
  EXPECT_GT(ms, 60);
  EXPECT_LT(ms, 130);
  EXPECT_EQ(s.runde.Punkte, 1);
  EXPECT_EQ(s.welt.Boden[88], 1);
}

TEST(Bombe, CaughtByTheBedOrExplodingBesideTheTruck) {
  struct Fall {
    const char* was;
    int32_t richtung;
    double dx;  // bomb x minus the truck's x
    float y;
    int32_t gameOver;
    bool gefangen;
  };
  const Fall faelle[] = {
      {"on the bed behind a truck facing right", 1, -40, 370, 0, true},
      {"29 px off the bed", 1, -40 + 29, 370, 0, true},
      {"30 px off the bed", 1, -40 + 30, 370, 0, false},
      {"on the bed behind a truck facing left", -1, 40, 370, 0, true},
      {"in front of a truck facing left", -1, -40, 370, 0, false},
      {"too low, below y 400", 1, -40, 400.5f, 0, false},
      {"the round is lost", 1, -40, 370, 12345, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    auto p = Welt();
    Spielfenster& s = *p;
    s.spieler.ImTruck = true;
    s.spieler.TruckRichtung = f.richtung;
    s.runde.GameOverZeit = f.gameOver;
    s.bombe.Faellt = 2;
    s.bombe.BombeX = static_cast<float>(15000 + f.dx);
    s.bombe.BombeY = f.y;
    s.bombe.BombeVx = 0;
    s.bombe.BombeVy = 0.05f;
    s.runde.BildZeit = 16;
    s.Fallen();
    if (f.gefangen) {
      EXPECT_EQ(s.bombe.Faellt, 0);
      EXPECT_EQ(s.bombe.BombeAufTruck, 3);
      EXPECT_EQ(s.bombe.BombeExplodiert, 0);
      // It rides along with the truck.
      s.spieler.TruckX = 15500;
      s.GetragenesFolgt();
      EXPECT_EQ(s.bombe.BombeX, 15500 - 40 * f.richtung);
      EXPECT_EQ(s.bombe.BombeY, 380);
      continue;
    }
    EXPECT_EQ(s.bombe.BombeAufTruck, 0);
    // Not caught: it falls on and explodes when it passes y 435.
    for (int bild = 0; bild < 100 && s.bombe.Faellt == 2; ++bild) s.Fallen();
    EXPECT_EQ(s.bombe.Faellt, 0);
    EXPECT_EQ(s.bombe.BombeY, 435);
    EXPECT_EQ(s.bombe.BombeExplodiert, s.runde.Spielzeit);
    EXPECT_EQ(s.welt.Boden[s.Zelle(double(s.bombe.BombeX) - 12)], -1);
    EXPECT_EQ(s.welt.Boden[s.Zelle(double(s.bombe.BombeX) + 13)], -1);
    EXPECT_EQ(Krater(s), 2);
  }
}

TEST(Bombe, DroppedWhileStandingExplodesAtHisFeet) {
  auto p = Welt();
  Spielfenster& s = *p;
  s.bombe.BombeX = 15000;
  s.bombe.BombeY = 435;
  s.spieler.YFrei = true;
  s.spieler.TasteY = true;
  s.Tragen();  // takes the bomb (the truck's plate too, but the bomb wins)
  EXPECT_EQ(s.bombe.Traegt, 2);
  s.spieler.TasteY = false;
  s.spieler.YFrei = true;
  s.GetragenesFolgt();
  EXPECT_EQ(s.bombe.BombeY, 435);
  s.spieler.TasteY = true;
  s.Tragen();  // 40 px below him is already below the ground line
  s.Fallen();
  EXPECT_EQ(s.bombe.BombeExplodiert, s.runde.Spielzeit);
  EXPECT_EQ(s.welt.Boden[(15000 - 12 - 12800) / 25], -1);
  EXPECT_EQ(s.welt.Boden[(15000 + 13 - 12800) / 25], -1);
  EXPECT_EQ(s.runde.Punkte, 0);
  // An exploded bomb cannot be taken.
  s.spieler.TasteY = false;
  s.spieler.YFrei = true;
  s.spieler.SpielerX = 15100;  // away from the truck
  s.bombe.BombeX = 15100;
  s.spieler.TasteY = true;
  s.Tragen();
  EXPECT_EQ(s.bombe.Traegt, 0);
}

TEST(Bombe, DestroysTheStationWithin40Px) {
  struct Fall {
    double abstand;
    bool zerstoert;
  };
  for (const Fall f : {Fall{39, true}, Fall{-39, true}, Fall{39.9, true}, Fall{40, false}, Fall{-40, false}}) {
    SCOPED_TRACE(f.abstand);
    auto p = Welt();
    Spielfenster& s = *p;
    s.station.StationX = 20000;
    s.runde.Punkte = 10;
    s.bombe.Faellt = 2;
    s.bombe.BombeX = static_cast<float>(20000 + f.abstand);
    s.bombe.BombeY = 434;
    s.bombe.BombeVy = 0.1f;
    s.Fallen();
    EXPECT_EQ(s.bombe.BombeExplodiert, s.runde.Spielzeit);
    const int32_t x = Gerundet(20000 + f.abstand);
    EXPECT_EQ(s.welt.Boden[s.Zelle(x - 12)], -1);
    EXPECT_EQ(s.welt.Boden[s.Zelle(x + 13)], -1);
    if (f.zerstoert) {
      EXPECT_EQ(s.runde.Punkte, 510);
      EXPECT_EQ(s.station.StationZerstoert, s.runde.Spielzeit);
      for (const int32_t d : {-25, 0, 25, -187, -162, 163, 188}) {
        SCOPED_TRACE(d);
        EXPECT_EQ(s.welt.Boden[s.Zelle(20000 + d)], -1);
      }
      EXPECT_LE(Krater(s), 9);  // the site and the bomb's own two cells, which may overlap
    } else {
      EXPECT_EQ(s.runde.Punkte, 10);
      EXPECT_EQ(s.station.StationZerstoert, 0);
      EXPECT_EQ(Krater(s), 2);
    }
  }

  // A station that has fallen already is not scored twice.
  auto p = Welt();
  Spielfenster& s = *p;
  s.station.StationX = 20000;
  s.station.StationZerstoert = 19000;
  s.bombe.Faellt = 2;
  s.bombe.BombeX = 20000;
  s.bombe.BombeY = 434;
  s.bombe.BombeVy = 0.1f;
  s.Fallen();
  EXPECT_EQ(s.runde.Punkte, 0);
  EXPECT_EQ(s.station.StationZerstoert, 19000);
  EXPECT_EQ(Krater(s), 2);
}

TEST(Bombe, CarriedThingsFollowTheAstronaut) {
  auto p = Welt();
  Spielfenster& s = *p;
  s.spieler.SpielerX = 16000;
  s.spieler.SpielerY = 100;
  s.bombe.Traegt = 1;
  s.GetragenesFolgt();
  EXPECT_EQ(s.bombe.PlatteX, 16000);
  EXPECT_EQ(s.bombe.PlatteY, 125);
  EXPECT_EQ(s.bombe.BombeX, 15150);
  s.bombe.Traegt = 2;
  s.GetragenesFolgt();
  EXPECT_EQ(s.bombe.BombeX, 16000);
  EXPECT_EQ(s.bombe.BombeY, 140);
  s.spieler.SpielerY = 420;
  s.GetragenesFolgt();
  EXPECT_EQ(s.bombe.BombeY, 435);  // never below its ground line
}

TEST(Bombe, NewBombBesideTheTruck1500MsAfterTheExplosion) {
  struct Fall {
    const char* was;
    int32_t stationX;
    double erwartet;  // bomb x minus the truck's x
  };
  const Fall faelle[] = {
      {"150 px right of the truck", 21000, 150},
      {"right place 49 px from the left tower: left of the truck", 15000 + 150 + 175 + 49, -150},
      {"right place 50 px from the left tower: right", 15000 + 150 + 175 + 50, 150},
      {"right place 49 px left of the left tower", 15000 + 150 + 175 - 49, -150},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    auto p = Welt();
    Spielfenster& s = *p;
    s.station.StationX = f.stationX;
    s.bombe.BombeX = 17000;
    s.bombe.BombeY = 435;
    s.bombe.BombeExplodiert = 18500;
    s.runde.Spielzeit = 20000;  // exactly 1500 ms: not yet
    s.NeueBombe();
    EXPECT_EQ(s.bombe.BombeExplodiert, 18500);
    EXPECT_EQ(s.bombe.BombeX, 17000);
    s.runde.Spielzeit = 20001;
    s.NeueBombe();
    EXPECT_EQ(s.bombe.BombeExplodiert, 0);
    EXPECT_EQ(s.bombe.BombeX, 15000 + f.erwartet);
    EXPECT_EQ(s.bombe.BombeY, 435);
  }
}

TEST(Bombe, BoardingWithTheBombDropsItBesideTheTruck) {
  auto p = Welt();
  Spielfenster& s = *p;
  s.spieler.SpielerX = 15010;
  s.bombe.Traegt = 2;
  s.spieler.UntenFrei = true;
  s.spieler.TasteUnten = true;
  s.Einsteigen();
  EXPECT_TRUE(s.spieler.ImTruck);
  EXPECT_EQ(s.spieler.SpielerX, s.spieler.TruckX);
  EXPECT_EQ(s.bombe.Traegt, 0);
  EXPECT_EQ(s.bombe.Faellt, 2);
  EXPECT_EQ(s.bombe.BombeX, 15010);  // released where he stood, 40 px below him
  EXPECT_EQ(s.bombe.BombeY, 470);
  s.Fallen();
  EXPECT_EQ(s.bombe.BombeExplodiert, s.runde.Spielzeit);
  EXPECT_EQ(s.welt.Boden[(15010 - 12 - 12800) / 25], -1);
  EXPECT_EQ(s.welt.Boden[(15010 + 13 - 12800) / 25], -1);
}

}  // namespace
