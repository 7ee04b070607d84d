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
#include "app/Zahlen.h"

namespace {

// The astronaut outside, standing beside the truck at x 15000; the station far away.
std::unique_ptr<Spielfenster> Welt() {
  auto p = runde::ImTruck(20000);
  Spielfenster& s = *p;
  s.ImTruck = false;
  s.AstronautRichtung = 1;
  s.StationX = 21000;
  s.BombeX = 15150;
  s.BombeY = 435;
  return p;
}

int Krater(const Spielfenster& s) {
  int n = 0;
  for (int c = 1; c <= 512; ++c) n += s.Boden[c] == -1;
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
    s.SpielerX = 16000.25f;
    s.SpielerY = 200;
    s.SpielerVx = 0.3f;
    s.SpielerVy = -0.1f;
    s.Traegt = f.traegt;
    s.Loslassen(f.schub);
    EXPECT_EQ(s.Traegt, 0);
    EXPECT_EQ(s.Faellt, f.traegt);
    const float vy = static_cast<float>(double(-0.1f) + f.schub);
    if (f.traegt == 1) {
      EXPECT_EQ(s.PlatteX, 16000.25f);
      EXPECT_EQ(s.PlatteY, 200 + f.tiefer);
      EXPECT_EQ(s.PlatteVx, 0.3f);
      EXPECT_EQ(s.PlatteVy, vy);
      EXPECT_EQ(s.BombeX, 15150);  // the bomb stays where it lies
    } else {
      EXPECT_EQ(s.BombeX, 16000.25f);
      EXPECT_EQ(s.BombeY, 200 + f.tiefer);
      EXPECT_EQ(s.BombeVx, 0.3f);
      EXPECT_EQ(s.BombeVy, vy);
    }
  }
  // Nothing carried: nothing starts to fall.
  auto p = Welt();
  p->Loslassen(0.039);
  EXPECT_EQ(p->Faellt, 0);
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
    s.Punkte = 7;
    s.Boden[88] = f.links;
    s.Boden[89] = f.rechts;
    s.Boden[87] = s.Boden[90] = -1;  // neighbours stay craters
    s.Faellt = 1;
    s.PlatteX = 15012.5f;
    s.PlatteY = 459;
    s.PlatteVx = 0;
    s.PlatteVy = 0.1f;
    s.BildZeit = 16;
    s.Fallen();
    EXPECT_EQ(s.Faellt, 0);
    EXPECT_EQ(s.Punkte, 7 + f.punkte);
    EXPECT_EQ(s.Boden[88], 1);
    EXPECT_EQ(s.Boden[89], 1);
    EXPECT_EQ(s.Boden[87], -1);
    EXPECT_EQ(s.Boden[90], -1);
  }

  // At the ring's seam the repaired cell 0 is mirrored into cell 512.
  auto p = Welt();
  Spielfenster& s = *p;
  s.Boden[511] = s.Boden[0] = s.Boden[512] = -1;
  s.Faellt = 1;
  s.PlatteX = 25600;
  s.PlatteY = 459;
  s.PlatteVy = 0.1f;
  s.Fallen();
  EXPECT_EQ(s.Punkte, 2);
  EXPECT_EQ(s.Boden[511], 1);
  EXPECT_EQ(s.Boden[0], 1);
  EXPECT_EQ(s.Boden[512], 1);
}

TEST(Bombe, PlateDroppedOnTheGroundLandsWithinATenthOfASecond) {
  auto p = Welt();
  Spielfenster& s = *p;
  s.Boden[88] = -1;  // under x 15012
  s.SpielerX = 15012;
  s.Traegt = 1;
  s.GetragenesFolgt();
  EXPECT_EQ(s.PlatteY, 440);  // carried: 25 px below him, at most 440
  s.YFrei = true;
  s.TasteY = true;
  s.Tragen();  // Y drops it with the downward push
  EXPECT_EQ(s.YFrei, false);
  EXPECT_EQ(s.Faellt, 1);
  EXPECT_EQ(s.PlatteY, 455);
  int ms = 0;
  while (s.Faellt == 1 && ms < 1000) {
    s.BildZeit = 1;
    s.Fallen();
    ++ms;
  }
  EXPECT_GT(ms, 60);
  EXPECT_LT(ms, 130);
  EXPECT_EQ(s.Punkte, 1);
  EXPECT_EQ(s.Boden[88], 1);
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
    s.ImTruck = true;
    s.TruckRichtung = f.richtung;
    s.GameOverZeit = f.gameOver;
    s.Faellt = 2;
    s.BombeX = static_cast<float>(15000 + f.dx);
    s.BombeY = f.y;
    s.BombeVx = 0;
    s.BombeVy = 0.05f;
    s.BildZeit = 16;
    s.Fallen();
    if (f.gefangen) {
      EXPECT_EQ(s.Faellt, 0);
      EXPECT_EQ(s.BombeAufTruck, 3);
      EXPECT_EQ(s.BombeExplodiert, 0);
      // It rides along with the truck.
      s.TruckX = 15500;
      s.GetragenesFolgt();
      EXPECT_EQ(s.BombeX, 15500 - 40 * f.richtung);
      EXPECT_EQ(s.BombeY, 380);
      continue;
    }
    EXPECT_EQ(s.BombeAufTruck, 0);
    // Not caught: it falls on and explodes when it passes y 435.
    for (int bild = 0; bild < 100 && s.Faellt == 2; ++bild) s.Fallen();
    EXPECT_EQ(s.Faellt, 0);
    EXPECT_EQ(s.BombeY, 435);
    EXPECT_EQ(s.BombeExplodiert, s.Spielzeit);
    EXPECT_EQ(s.Boden[s.Zelle(double(s.BombeX) - 12)], -1);
    EXPECT_EQ(s.Boden[s.Zelle(double(s.BombeX) + 13)], -1);
    EXPECT_EQ(Krater(s), 2);
  }
}

TEST(Bombe, DroppedWhileStandingExplodesAtHisFeet) {
  auto p = Welt();
  Spielfenster& s = *p;
  s.BombeX = 15000;
  s.BombeY = 435;
  s.YFrei = true;
  s.TasteY = true;
  s.Tragen();  // takes the bomb (the truck's plate too, but the bomb wins)
  EXPECT_EQ(s.Traegt, 2);
  s.TasteY = false;
  s.YFrei = true;
  s.GetragenesFolgt();
  EXPECT_EQ(s.BombeY, 435);
  s.TasteY = true;
  s.Tragen();  // 40 px below him is already below the ground line
  s.Fallen();
  EXPECT_EQ(s.BombeExplodiert, s.Spielzeit);
  EXPECT_EQ(s.Boden[(15000 - 12 - 12800) / 25], -1);
  EXPECT_EQ(s.Boden[(15000 + 13 - 12800) / 25], -1);
  EXPECT_EQ(s.Punkte, 0);
  // An exploded bomb cannot be taken.
  s.TasteY = false;
  s.YFrei = true;
  s.SpielerX = 15100;  // away from the truck
  s.BombeX = 15100;
  s.TasteY = true;
  s.Tragen();
  EXPECT_EQ(s.Traegt, 0);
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
    s.StationX = 20000;
    s.Punkte = 10;
    s.Faellt = 2;
    s.BombeX = static_cast<float>(20000 + f.abstand);
    s.BombeY = 434;
    s.BombeVy = 0.1f;
    s.Fallen();
    EXPECT_EQ(s.BombeExplodiert, s.Spielzeit);
    const int32_t x = Gerundet(20000 + f.abstand);
    EXPECT_EQ(s.Boden[s.Zelle(x - 12)], -1);
    EXPECT_EQ(s.Boden[s.Zelle(x + 13)], -1);
    if (f.zerstoert) {
      EXPECT_EQ(s.Punkte, 510);
      EXPECT_EQ(s.StationZerstoert, s.Spielzeit);
      for (const int32_t d : {-25, 0, 25, -187, -162, 163, 188}) {
        SCOPED_TRACE(d);
        EXPECT_EQ(s.Boden[s.Zelle(20000 + d)], -1);
      }
      EXPECT_LE(Krater(s), 9);  // the site and the bomb's own two cells, which may overlap
    } else {
      EXPECT_EQ(s.Punkte, 10);
      EXPECT_EQ(s.StationZerstoert, 0);
      EXPECT_EQ(Krater(s), 2);
    }
  }

  // A station that has fallen already is not scored twice.
  auto p = Welt();
  Spielfenster& s = *p;
  s.StationX = 20000;
  s.StationZerstoert = 19000;
  s.Faellt = 2;
  s.BombeX = 20000;
  s.BombeY = 434;
  s.BombeVy = 0.1f;
  s.Fallen();
  EXPECT_EQ(s.Punkte, 0);
  EXPECT_EQ(s.StationZerstoert, 19000);
  EXPECT_EQ(Krater(s), 2);
}

TEST(Bombe, CarriedThingsFollowTheAstronaut) {
  auto p = Welt();
  Spielfenster& s = *p;
  s.SpielerX = 16000;
  s.SpielerY = 100;
  s.Traegt = 1;
  s.GetragenesFolgt();
  EXPECT_EQ(s.PlatteX, 16000);
  EXPECT_EQ(s.PlatteY, 125);
  EXPECT_EQ(s.BombeX, 15150);
  s.Traegt = 2;
  s.GetragenesFolgt();
  EXPECT_EQ(s.BombeX, 16000);
  EXPECT_EQ(s.BombeY, 140);
  s.SpielerY = 420;
  s.GetragenesFolgt();
  EXPECT_EQ(s.BombeY, 435);  // never below its ground line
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
    s.StationX = f.stationX;
    s.BombeX = 17000;
    s.BombeY = 435;
    s.BombeExplodiert = 18500;
    s.Spielzeit = 20000;  // exactly 1500 ms: not yet
    s.NeueBombe();
    EXPECT_EQ(s.BombeExplodiert, 18500);
    EXPECT_EQ(s.BombeX, 17000);
    s.Spielzeit = 20001;
    s.NeueBombe();
    EXPECT_EQ(s.BombeExplodiert, 0);
    EXPECT_EQ(s.BombeX, 15000 + f.erwartet);
    EXPECT_EQ(s.BombeY, 435);
  }
}

TEST(Bombe, BoardingWithTheBombDropsItBesideTheTruck) {
  auto p = Welt();
  Spielfenster& s = *p;
  s.SpielerX = 15010;
  s.Traegt = 2;
  s.UntenFrei = true;
  s.TasteUnten = true;
  s.Einsteigen();
  EXPECT_TRUE(s.ImTruck);
  EXPECT_EQ(s.SpielerX, s.TruckX);
  EXPECT_EQ(s.Traegt, 0);
  EXPECT_EQ(s.Faellt, 2);
  EXPECT_EQ(s.BombeX, 15010);  // released where he stood, 40 px below him
  EXPECT_EQ(s.BombeY, 470);
  s.Fallen();
  EXPECT_EQ(s.BombeExplodiert, s.Spielzeit);
  EXPECT_EQ(s.Boden[(15010 - 12 - 12800) / 25], -1);
  EXPECT_EQ(s.Boden[(15010 + 13 - 12800) / 25], -1);
}

}  // namespace
