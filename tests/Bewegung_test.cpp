// Movement on the ring: the cell of a world x, writing cells with the 0/512
// mirror, gravity, drag and the height limits, the wrap at the ring's ends
// moving the player, the camera and the enemies together, the re-basing of
// everything else, the truck stopped by craters and by the station, and the
// camera's easing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "Runde.h"
#include "app/Spielfenster.h"
#include "game/Bombe.h"
#include "game/Feinde.h"
#include "game/Runde.h"
#include "game/Spieler.h"
#include "game/Station.h"
#include "game/Welt.h"

namespace {

// A quiet world: the truck at x 15000 on intact ground, the bomb beside it,
// the station far away.
std::unique_ptr<Spielfenster> Welt() {
  auto p = runde::ImTruck(5000);
  Spielfenster& s = *p;
  s.spieler.AstronautRichtung = 1;
  s.station.StationX = 21000;
  s.station.RaketeX = 20980;
  s.bombe.BombeX = 15150;
  s.bombe.BombeY = 435;
  return p;
}

TEST(Bewegung, CellOfAWorldX) {
  struct Fall {
    double x;
    int32_t zelle;
  };
  const Fall faelle[] = {
      {12800, 0},   {12824.4, 0},   {12824.5, 0},  // halves go to the even neighbour: 12824
      {12825.5, 1}, {12849.5, 2},   {12848.5, 1},  // 12850 and 12848
      {12825, 1},   {25599.4, 511}, {25599.6, 0},  // 25600 is the seam: cell 0 again
      {12799.6, 0}, {12799.4, 511}, {19212.5, 256},
  };
  const Spielfenster s;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.x));
    EXPECT_EQ(s.Zelle(f.x), f.zelle);
  }
  // Whole-number positions (the station's) are not rounded.
  EXPECT_EQ(s.Zelle(int32_t{12824}), 0);
  EXPECT_EQ(s.Zelle(int32_t{12825}), 1);
  EXPECT_EQ(s.Zelle(int32_t{25599}), 511);
  EXPECT_EQ(s.Zelle(int32_t{38425}), 1);
}

TEST(Bewegung, CellZeroIsMirroredIntoCell512AndBadCellsAreFaults) {
  auto p = Welt();
  Spielfenster& s = *p;
  s.ZelleSetzen(0, -1);
  EXPECT_EQ(s.welt.Boden[0], -1);
  EXPECT_EQ(s.welt.Boden[512], -1);
  s.ZelleSetzen(511, 1);
  EXPECT_EQ(s.welt.Boden[511], 1);
  EXPECT_EQ(s.welt.Boden[0], -1);

  // Cratering at x: the cells of x - 12 and x + 13, across the ring's seam too.
  s.welt.Boden.fill(0);
  s.Kratern(12800);  // 12788 -> cell 511, 12813 -> cell 0
  EXPECT_EQ(s.welt.Boden[511], -1);
  EXPECT_EQ(s.welt.Boden[0], -1);
  EXPECT_EQ(s.welt.Boden[512], -1);
  int krater = 0;
  for (int c = 1; c <= 511; ++c) krater += s.welt.Boden[c] == -1;
  EXPECT_EQ(krater, 1);

  // A cell number outside 0..513 is an internal fault, never a stray write.
  EXPECT_THROW(s.ZelleSetzen(-1, -1), Fehlschlag);
  EXPECT_THROW(s.ZelleSetzen(514, -1), Fehlschlag);
  EXPECT_THROW(s.Kratern(-500), Fehlschlag);
  s.spieler.SpielerX = -30000;  // far off the ring: the truck's wheel test faults
  EXPECT_THROW(s.TruckBlockieren(), Fehlschlag);
  s.spieler.SpielerX = std::nanf("");
  EXPECT_THROW(s.TruckBlockieren(), Fehlschlag);
}

TEST(Bewegung, StandingAndCeiling) {
  // A 50 ms frame standing on the ground: gravity pulls him below 430 and he
  // is put back with no vertical speed.
  for (const bool imTruck : {true, false}) {
    auto p = Welt();
    Spielfenster& s = *p;
    s.spieler.ImTruck = imTruck;
    s.runde.BildZeit = 50;
    s.Bewegung();
    EXPECT_EQ(s.spieler.SpielerY, 430);
    EXPECT_EQ(s.spieler.SpielerVy, 0);
  }
  // Flying up against the top: held at 30, the upward speed is lost.
  auto p = Welt();
  Spielfenster& s = *p;
  s.spieler.ImTruck = false;
  s.spieler.SpielerY = 35;
  s.spieler.SpielerVy = -0.5f;
  s.Bewegung();
  EXPECT_EQ(s.spieler.SpielerY, 30);
  EXPECT_EQ(s.spieler.SpielerVy, 0);
  // In the air nothing holds him: one millisecond of gravity and drag.
  s.spieler.SpielerY = 200;
  s.spieler.SpielerVx = 0.5f;
  s.spieler.SpielerVy = 0;
  s.runde.BildZeit = 1;
  s.Bewegung();
  EXPECT_FLOAT_EQ(s.spieler.SpielerVy, static_cast<float>(0.00065 * 0.998));
  EXPECT_FLOAT_EQ(s.spieler.SpielerVx, static_cast<float>(0.5 * 0.998));
  EXPECT_FLOAT_EQ(s.spieler.SpielerX, 15000.499f);
}

TEST(Bewegung, FallingSpeedLevelsOffNear032) {
  auto p = Welt();
  Spielfenster& s = *p;
  s.spieler.ImTruck = false;
  float hoechste = 0;
  for (int bild = 0; bild < 600; ++bild) {  // ten seconds at 60 frames per second
    s.spieler.SpielerY = 100;               // never reaches the ground
    s.runde.BildZeit = bild % 3 == 2 ? 16 : 17;
    s.Bewegung();
    hoechste = std::max(hoechste, s.spieler.SpielerVy);
  }
  EXPECT_NEAR(s.spieler.SpielerVy, 0.324, 0.002);
  EXPECT_LT(hoechste, 0.325f);
}

TEST(Bewegung, WrapMovesPlayerCameraPlateAndEnemiesTogether) {
  struct Fall {
    float x;
    double verschiebung;
  };
  for (const Fall f : {Fall{25600.5f, -12800}, Fall{12799.5f, 12800}, Fall{25600, 0}, Fall{12800, 0}}) {
    SCOPED_TRACE(std::to_string(f.x));
    auto p = Welt();
    Spielfenster& s = *p;
    s.spieler.SpielerX = f.x;
    s.spieler.TruckX = f.x;
    s.spieler.KameraX = f.x - 320;
    s.bombe.PlatteX = f.x + 5;
    s.feinde.FeuerballAnzahl = 3;
    s.feinde.MeteorAnzahl = 2;
    s.feinde.ScheibeAnzahl = 1;
    s.feinde.TraubeAnzahl = 4;
    s.feinde.LanderAnzahl = 1;
    for (int e = 0; e <= 20; ++e) {
      s.feinde.FeuerballX[e] = s.feinde.MeteorX[e] = s.feinde.ScheibeX[e] = s.feinde.TraubeX[e] = f.x + 100 * e;
      s.feinde.TraubeBasisX[e] = f.x;
    }
    s.feinde.LanderX[1] = s.feinde.LanderX[2] = f.x + 7;
    s.RingWickeln();

    const auto um = [&](double v, int e, int anzahl) { return e >= 1 && e <= anzahl ? v + f.verschiebung : v; };
    EXPECT_EQ(s.spieler.SpielerX, f.x + f.verschiebung);
    EXPECT_EQ(s.spieler.KameraX, f.x - 320 + f.verschiebung);
    EXPECT_EQ(s.bombe.PlatteX, f.x + 5 + f.verschiebung);
    EXPECT_EQ(s.spieler.TruckX, s.spieler.SpielerX);  // re-based onto the player's side of the ring
    for (int e = 0; e <= 20; ++e) {
      SCOPED_TRACE(e);
      EXPECT_EQ(s.feinde.FeuerballX[e], um(f.x + 100 * e, e, 3));
      EXPECT_EQ(s.feinde.MeteorX[e], um(f.x + 100 * e, e, 2));
      EXPECT_EQ(s.feinde.ScheibeX[e], um(f.x + 100 * e, e, 1));
      EXPECT_EQ(s.feinde.TraubeX[e], um(f.x + 100 * e, e, 4));
      EXPECT_EQ(s.feinde.TraubeBasisX[e], f.x);  // the clusters' path origins stay
    }
    EXPECT_EQ(s.feinde.LanderX[1], f.x + 7 + f.verschiebung);
    EXPECT_EQ(s.feinde.LanderX[2], f.x + 7);
    EXPECT_GE(s.spieler.SpielerX, 12800);
    EXPECT_LE(s.spieler.SpielerX, 25600);
  }
}

TEST(Bewegung, DrivingAcrossTheSeamDoesNotMoveThePicture) {
  auto p = Welt();
  Spielfenster& s = *p;
  s.spieler.SpielerX = s.spieler.TruckX = 25590;
  s.spieler.KameraX = 25590 - 320;
  s.spieler.SpielerVx = 0.25f;
  s.feinde.FeuerballAnzahl = 1;
  s.feinde.FeuerballX[1] = 25800;
  s.station.StationX = 20000;
  bool gewickelt = false;
  for (int bild = 0; bild < 20; ++bild) {
    const double bildschirmVorher = double(s.spieler.SpielerX) - s.spieler.KameraX;
    const double feuerballVorher = double(s.feinde.FeuerballX[1]) - s.spieler.SpielerX;
    s.runde.BildZeit = 16;
    s.Bewegung();
    s.RingWickeln();
    s.TruckBlockieren();
    s.Kamera();
    gewickelt = gewickelt || s.spieler.SpielerX < 20000;
    EXPECT_NEAR(double(s.spieler.SpielerX) - s.spieler.KameraX, bildschirmVorher, 5.0);
    EXPECT_NEAR(double(s.feinde.FeuerballX[1]) - s.spieler.SpielerX, feuerballVorher, 5.0);
    EXPECT_LE(s.spieler.SpielerX, 25600);
    EXPECT_EQ(s.spieler.TruckX, s.spieler.SpielerX);
  }
  EXPECT_TRUE(gewickelt);
  EXPECT_NEAR(s.station.StationX, 20000 - 12800, 0);  // re-based to lie near the player
}

TEST(Bewegung, ReBasingKeepsPositionsWithinHalfARing) {
  struct Fall {
    double abstand;  // value - SpielerX before
    double danach;   // value - SpielerX after
  };
  const Fall faelle[] = {{-6400, -6400}, {-6401, 6399}, {6400, 6400}, {6401, -6399},
                         {0, 0},         {-12000, 800}, {12000, -800}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.abstand));
    auto p = Welt();
    Spielfenster& s = *p;
    s.spieler.SpielerX = 19000;
    s.spieler.TruckX = static_cast<float>(19000 + f.abstand);
    s.bombe.BombeX = static_cast<float>(19000 + f.abstand);
    s.station.RaketeX = static_cast<float>(19000 + f.abstand);
    s.station.StationX = static_cast<int32_t>(19000 + f.abstand);
    s.RingWickeln();
    EXPECT_EQ(s.spieler.SpielerX, 19000);
    EXPECT_EQ(s.spieler.TruckX - 19000, f.danach);
    EXPECT_EQ(s.bombe.BombeX - 19000, f.danach);
    EXPECT_EQ(s.station.RaketeX - 19000, f.danach);
    EXPECT_EQ(s.station.StationX - 19000, f.danach);
  }
}

TEST(Bewegung, TruckStoppedByCratersAndTheStation) {
  // The truck at 15000 moved 4 px in this frame (0.25 px/ms for 16 ms).
  struct Fall {
    const char* was;
    int32_t richtung;
    int32_t kraterZelle;  // 0: none
    int32_t wert;
    int32_t stationX;
    bool haelt;
  };
  const int32_t vorne = (15000 + 60 - 12800) / 25;   // cell 90
  const int32_t hinten = (15000 - 35 - 12800) / 25;  // cell 86
  const int32_t links = (15000 - 60 - 12800) / 25;   // cell 85
  const int32_t rechtsHinten = (15000 + 35 - 12800) / 25;  // cell 89
  const Fall faelle[] = {
      {"crater under the front wheel, facing right", 1, vorne, -1, 21000, true},
      {"crater under the rear wheel, facing right", 1, hinten, -1, 21000, true},
      {"the same crater ahead, but facing left: drives away", -1, vorne, -1, 21000, false},
      {"crater ahead facing left", -1, links, -1, 21000, true},
      {"crater behind facing left", -1, rechtsHinten, -1, 21000, true},
      {"a repaired cell does not block", 1, vorne, 1, 21000, false},
      {"station ahead, 104 px before its left tower", 1, 0, 0, 15000 + 175 + 104, true},
      {"station ahead, 105 px before its left tower", 1, 0, 0, 15000 + 175 + 105, false},
      {"station behind a truck facing right", 1, 0, 0, 15000 - 175 - 50, false},
      {"station ahead from the right, 104 px past its right tower", -1, 0, 0, 15000 - 175 - 104, true},
      {"station ahead from the right, 105 px past its right tower", -1, 0, 0, 15000 - 175 - 105, false},
      {"station behind a truck facing left", -1, 0, 0, 15000 + 175 + 50, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    auto p = Welt();
    Spielfenster& s = *p;
    s.spieler.TruckRichtung = f.richtung;
    s.spieler.SpielerVx = 0.25f * f.richtung;
    s.station.StationX = f.stationX;
    if (f.kraterZelle != 0) s.ZelleSetzen(f.kraterZelle, f.wert);
    s.TruckBlockieren();
    if (f.haelt) {
      EXPECT_EQ(s.spieler.SpielerX, 15000 - 4 * f.richtung);
      EXPECT_EQ(s.spieler.SpielerVx, 0);
    } else {
      EXPECT_EQ(s.spieler.SpielerX, 15000);
      EXPECT_EQ(s.spieler.SpielerVx, 0.25f * f.richtung);
    }
    EXPECT_EQ(s.spieler.TruckX, s.spieler.SpielerX);
  }

  // Outside the truck nothing is blocked and the truck stays where it is.
  auto p = Welt();
  Spielfenster& s = *p;
  s.spieler.ImTruck = false;
  s.spieler.SpielerX = 15100;
  s.spieler.SpielerVx = 0.25f;
  s.ZelleSetzen((15100 + 60 - 12800) / 25, -1);
  s.TruckBlockieren();
  EXPECT_EQ(s.spieler.SpielerX, 15100);
  EXPECT_EQ(s.spieler.TruckX, 15000);
}

TEST(Bewegung, TruckDrivingAtTheStationStopsBeforeItsTower) {
  for (const int32_t richtung : {1, -1}) {
    SCOPED_TRACE(richtung);
    auto p = Welt();
    Spielfenster& s = *p;
    s.spieler.TruckRichtung = richtung;
    s.station.StationX = 15000 + richtung * (175 + 400);
    (richtung == 1 ? s.spieler.TasteRechts : s.spieler.TasteLinks) = true;
    for (int bild = 0; bild < 300; ++bild) {
      s.runde.BildZeit = 16;
      s.Steuerung();
      s.Bewegung();
      s.RingWickeln();
      s.TruckBlockieren();
    }
    const double turm = s.station.StationX - 175.0 * richtung;
    // Each blocked frame is set back by the speed at its end, a little less
    // than it moved, so the held truck creeps a few pixels at most.
    EXPECT_LT(std::fabs(double(s.spieler.SpielerX) - turm), 105);
    EXPECT_GT(std::fabs(double(s.spieler.SpielerX) - turm), 100);
    EXPECT_EQ(s.spieler.SpielerX < turm, richtung == 1);
  }
}

TEST(Bewegung, CameraEasesTowardThePlayer) {
  struct Fall {
    int32_t bildZeit;
    double anteil;  // share of the distance closed in one frame
  };
  for (const Fall f : {Fall{16, 1 - 222.0 / 17 / (222.0 / 17 + 1) * 0.9}, Fall{17, 1 - 222.0 / 18 / (222.0 / 18 + 1) * 0.9},
                       Fall{50, 1 - 222.0 / 51 / (222.0 / 51 + 1) * 0.9}}) {
    SCOPED_TRACE(f.bildZeit);
    auto p = Welt();
    Spielfenster& s = *p;
    s.runde.BildZeit = f.bildZeit;
    s.spieler.KameraX = 14680 - 1000;  // 1000 px left of where it centres the player
    s.Kamera();
    EXPECT_NEAR(double(s.spieler.KameraX) - (14680 - 1000), 1000 * f.anteil, 0.01);
  }
  // About a sixth per frame at 60 frames per second, about a quarter at 20.
  EXPECT_NEAR(1 - 222.0 / 17 / (222.0 / 17 + 1) * 0.9, 1.0 / 6, 0.01);
  EXPECT_NEAR(1 - 222.0 / 51 / (222.0 / 51 + 1) * 0.9, 1.0 / 4, 0.02);

  // It settles on the player without overshooting, from either side.
  for (const float start : {10000.0f, 20000.0f}) {
    auto p = Welt();
    Spielfenster& s = *p;
    s.spieler.KameraX = start;
    double vorher = std::fabs(double(s.spieler.KameraX) - 14680);
    for (int bild = 0; bild < 200; ++bild) {
      s.runde.BildZeit = 16;
      s.Kamera();
      const double jetzt = std::fabs(double(s.spieler.KameraX) - 14680);
      EXPECT_LE(jetzt, vorher);
      if (start < 14680)
        EXPECT_LE(s.spieler.KameraX, 14680);
      else
        EXPECT_GE(s.spieler.KameraX, 14680);
      vorher = jetzt;
    }
    EXPECT_NEAR(s.spieler.KameraX, 14680, 0.01);
  }
}

}  // namespace
