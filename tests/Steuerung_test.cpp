// The controls in a running round, driven frame by frame on the fake clock
// with key events through the window's handlers: the key flags, the latches
// of Down and Y, fuel use and refill, the fuel gauge, and the top speeds at
// 60 frames per second.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "Runde.h"
#include "Testumgebung.h"
#include "app/Spielfenster.h"
#include "game/Bombe.h"
#include "game/Runde.h"
#include "game/Spieler.h"
#include "game/Station.h"
#include "game/Welt.h"

namespace {

constexpr int32_t Links = 37, Oben = 38, Rechts = 39, Unten = 40, P = 80, Y = 89;

class Steuerung : public tu::Test {
 protected:
  std::unique_ptr<Spielfenster> fenster = std::make_unique<Spielfenster>();
  Spielfenster& f = *fenster;
  int bildNr = 0;

  void SetUp() override {
    f.Randomize(99);
    Starten();
  }
  // A new round (its short wait runs on a clock that moves 1 ms per event
  // point) in a quiet world: no enemies, intact ground, the station far ahead.
  void Starten() {
    runde::Starten(u, f);
    f.welt.Boden.fill(0);
    f.station.RaketeX = f.station.StationX - 20;
  }
  void Taste(int32_t code, bool unten) { u.Jetzt(unten ? tu::Taste(code) : tu::TasteLos(code)); }
  // One frame at 60 frames per second (17, 17, 16 ms).
  void Bild(uint32_t ms = 0) {
    u.Vor(ms != 0 ? ms : (bildNr++ % 3 == 2) ? 16 : 17);
    ASSERT_FALSE(f.Bild());
  }
  void Bilder(int n) {
    for (int i = 0; i < n; ++i) Bild();
  }
  void Aussteigen() {
    Taste(Unten, true);
    Bild();
    Taste(Unten, false);
    Bild();
    ASSERT_FALSE(f.spieler.ImTruck);
  }
};

TEST_F(Steuerung, KeyHandlersSetFlagsAndLatches) {
  struct Fall {
    int32_t code;
    bool Spielerstand::*flag;
  };
  const Fall faelle[] = {{Links, &Spielerstand::TasteLinks},
                         {Oben, &Spielerstand::TasteOben},
                         {Rechts, &Spielerstand::TasteRechts},
                         {Unten, &Spielerstand::TasteUnten},
                         {Y, &Spielerstand::TasteY}};
  for (const Fall& k : faelle) {
    SCOPED_TRACE(k.code);
    f.spieler.UntenFrei = f.spieler.YFrei = false;
    f.Form_KeyDown(k.code, 0);
    EXPECT_TRUE(f.spieler.*k.flag);
    EXPECT_FALSE(f.spieler.UntenFrei);
    EXPECT_FALSE(f.spieler.YFrei);
    f.Form_KeyUp(k.code, 1);
    EXPECT_FALSE(f.spieler.*k.flag);
    EXPECT_EQ(f.spieler.UntenFrei, k.code == Unten);  // releasing arms its latch
    EXPECT_EQ(f.spieler.YFrei, k.code == Y);
  }
  // P toggles on every key-down (and on every repeat), never on key-up.
  f.Form_KeyDown(P, 0);
  EXPECT_TRUE(f.runde.Pause);
  f.Form_KeyUp(P, 0);
  EXPECT_TRUE(f.runde.Pause);
  f.Form_KeyDown(P, 0);
  EXPECT_FALSE(f.runde.Pause);
  // Other keys do nothing here.
  const bool untenFrei = f.spieler.UntenFrei, yFrei = f.spieler.YFrei;
  for (const int32_t code : {0, 27, 32, 65, 88, 90, 13}) {
    f.Form_KeyDown(code, 0);
    f.Form_KeyUp(code, 0);
  }
  EXPECT_EQ(f.spieler.TasteLinks || f.spieler.TasteRechts || f.spieler.TasteOben || f.spieler.TasteUnten ||
                f.spieler.TasteY || f.runde.Pause,
            false);
  EXPECT_EQ(f.spieler.UntenFrei, untenFrei);
  EXPECT_EQ(f.spieler.YFrei, yFrei);
}

TEST_F(Steuerung, DownActsOncePerPressAndTheFirstPressAtOnce) {
  ASSERT_TRUE(f.spieler.ImTruck);
  ASSERT_TRUE(f.spieler.UntenFrei);
  Taste(Unten, true);
  Bild();
  EXPECT_FALSE(f.spieler.ImTruck);  // the first press of a round acts at once
  EXPECT_EQ(f.spieler.SpielerX, f.spieler.TruckX);
  // Getting out shows the astronaut's arrow of the fuel gauge in that frame.
  EXPECT_TRUE(f.spieler.TankAnzeige[25]);
  EXPECT_FALSE(f.spieler.TankAnzeige[26]);
  Taste(Unten, true);  // the key repeats while held
  Bilder(5);
  EXPECT_FALSE(f.spieler.ImTruck);
  Taste(Unten, false);
  Bild();
  EXPECT_TRUE(f.spieler.UntenFrei);
  Taste(Unten, true);
  Bild();
  EXPECT_TRUE(f.spieler.ImTruck);
  EXPECT_TRUE(f.spieler.TankAnzeige[25]);
  EXPECT_TRUE(f.spieler.TankAnzeige[26]);

  // Too far from the truck: nothing happens, and the press is used up.
  Taste(Unten, false);
  Bild();
  Aussteigen();
  f.spieler.SpielerX = f.spieler.TruckX + 30;
  f.spieler.SpielerVx = 0;
  Taste(Unten, true);
  Bild();
  EXPECT_FALSE(f.spieler.ImTruck);
  EXPECT_FALSE(f.spieler.UntenFrei);
  f.spieler.SpielerX = f.spieler.TruckX;  // back at the truck while Down is still held
  Bild();
  EXPECT_FALSE(f.spieler.ImTruck);
  Taste(Unten, false);
  Taste(Unten, true);  // a tap between two frames: only its release counts
  Taste(Unten, false);
  Bild();
  EXPECT_FALSE(f.spieler.ImTruck);
  EXPECT_TRUE(f.spieler.UntenFrei);
  Taste(Unten, true);
  Bild();
  EXPECT_TRUE(f.spieler.ImTruck);
}

TEST_F(Steuerung, FirstYPressOnlyArmsThenEachPressTakesOrDrops) {
  // Y in the truck does nothing, and the latch stays as it was.
  Taste(Y, true);
  Bild();
  EXPECT_EQ(f.bombe.Traegt, 0);
  EXPECT_FALSE(f.spieler.YFrei);
  Taste(Y, false);
  Bild();
  EXPECT_TRUE(f.spieler.YFrei);
  Taste(Y, true);
  Bild();
  EXPECT_EQ(f.bombe.Traegt, 0);
  EXPECT_TRUE(f.spieler.YFrei);
  Taste(Y, false);
  Bild();

  // A new round: the first press of Y only arms the key.
  Starten();
  Aussteigen();
  ASSERT_FALSE(f.spieler.YFrei);
  Taste(Y, true);
  Bild();
  EXPECT_EQ(f.bombe.Traegt, 0);
  Taste(Y, false);
  Bild();
  Taste(Y, true);
  Bild();
  EXPECT_EQ(f.bombe.Traegt, 1);  // a ground plate from the truck
  EXPECT_FALSE(f.spieler.YFrei);
  Bilder(5);  // held: nothing more
  EXPECT_EQ(f.bombe.Traegt, 1);
  EXPECT_EQ(f.bombe.Faellt, 0);
  Taste(Y, false);
  Bild();
  Taste(Y, true);
  Bild();
  EXPECT_EQ(f.bombe.Traegt, 0);  // dropped
  EXPECT_EQ(f.bombe.Faellt, 1);
  Bilder(10);
  EXPECT_EQ(f.bombe.Faellt, 0);  // landed beside the truck
  EXPECT_EQ(f.welt.Boden[f.Zelle(double(f.spieler.TruckX) - 12)], 1);
}

TEST_F(Steuerung, EmptyTankNeitherLiftsNorRefillsWhileUpIsHeld) {
  Aussteigen();
  f.spieler.Treibstoff = 0;
  Taste(Oben, true);
  for (int i = 0; i < 30; ++i) {
    Bild();
    EXPECT_FALSE(f.spieler.Schub);
    EXPECT_EQ(f.spieler.Treibstoff, 0);
    EXPECT_EQ(f.spieler.SpielerY, 430);
  }
  for (int i = 1; i <= 24; ++i) EXPECT_FALSE(f.spieler.TankAnzeige[i]);
  Taste(Oben, false);
  Bild(50);
  EXPECT_NEAR(f.spieler.Treibstoff, 0.5, 1e-9);  // 0.01 per millisecond again

  // A full tank fires: 0.2 used and 0.01 regained per millisecond.
  f.spieler.Treibstoff = 1000;
  Taste(Oben, true);
  Bild(50);
  EXPECT_TRUE(f.spieler.Schub);
  EXPECT_NEAR(f.spieler.Treibstoff, 1000 - 0.2 - 49 * 0.19, 1e-9);
  EXPECT_LT(f.spieler.SpielerY, 430);
  Taste(Oben, false);

  // Back in the truck the tank is full again at the end of the frame.
  f.spieler.SpielerX = f.spieler.TruckX;
  f.spieler.SpielerY = 430;
  f.spieler.SpielerVy = 0;
  Taste(Unten, true);
  Bild();
  EXPECT_TRUE(f.spieler.ImTruck);
  EXPECT_EQ(f.spieler.Treibstoff, 1000);
}

TEST_F(Steuerung, FuelGaugeSegmentsAndArrows) {
  struct Fall {
    double treibstoff;
    int dunkel;
  };
  // n = 24 - fuel * 24 / 1000, halves to the even neighbour.
  const Fall faelle[] = {{1000, 0}, {0, 24}, {500, 12}, {937.5, 2}, {62.5, 22}, {979.2, 0}, {20.8, 24}};
  f.spieler.ImTruck = false;
  for (const Fall& k : faelle) {
    SCOPED_TRACE(k.treibstoff);
    f.spieler.Treibstoff = k.treibstoff;
    f.TankAnzeigen();
    for (int i = 1; i <= 24; ++i) EXPECT_EQ(f.spieler.TankAnzeige[i], i > k.dunkel) << i;
  }
  // Outside, the arrow points toward the truck.
  f.spieler.SpielerX = f.spieler.TruckX - 1;
  f.TankAnzeigen();
  EXPECT_TRUE(f.spieler.TankAnzeige[26]);
  EXPECT_FALSE(f.spieler.TankAnzeige[25]);
  f.spieler.SpielerX = f.spieler.TruckX + 1;
  f.TankAnzeigen();
  EXPECT_TRUE(f.spieler.TankAnzeige[25]);
  EXPECT_FALSE(f.spieler.TankAnzeige[26]);
}

TEST_F(Steuerung, TopSpeedsAtSixtyFramesPerSecond) {
  // The truck.
  Taste(Rechts, true);
  Bilder(180);
  EXPECT_NEAR(f.spieler.SpielerVx, 0.25, 0.005);
  EXPECT_EQ(f.spieler.TruckRichtung, 1);
  Taste(Rechts, false);
  Bilder(180);
  EXPECT_NEAR(f.spieler.SpielerVx, 0, 0.01);

  // The astronaut walking on the ground, to the left.
  Aussteigen();
  Taste(Links, true);
  Bilder(180);
  EXPECT_NEAR(f.spieler.SpielerVx, -0.13, 0.005);
  EXPECT_EQ(f.spieler.AstronautRichtung, -1);
  EXPECT_EQ(f.spieler.TruckRichtung, 1);

  // In the air, held against the ceiling by the jet pack.
  Taste(Links, false);
  Taste(Oben, true);
  Taste(Rechts, true);
  Bilder(270);
  EXPECT_EQ(f.spieler.SpielerY, 30);
  EXPECT_TRUE(f.spieler.Schub);
  EXPECT_NEAR(f.spieler.SpielerVx, 0.64, 0.01);
  EXPECT_EQ(f.spieler.AstronautRichtung, 1);
  EXPECT_GE(f.spieler.SpielerX, 12800);
  EXPECT_LE(f.spieler.SpielerX, 25600);

  // Both directions held: the pushes cancel and he ends up facing right.
  Taste(Links, true);
  Bild();
  EXPECT_EQ(f.spieler.AstronautRichtung, 1);
}

}  // namespace
