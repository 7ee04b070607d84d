// The station: building a level (place, countdown, rocket), the countdown
// gauge, the plasma balls' launch windows, the rocket's flight and height, the
// round lost to the rocket, and the next level 1500 ms after the station fell.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Runde.h"
#include "app/Spielfenster.h"
#include "game/Bombe.h"
#include "game/Gefahren.h"
#include "game/Runde.h"
#include "game/Spieler.h"
#include "game/Station.h"
#include "app/Zahlen.h"

namespace {

using runde::kKamera;

// Level 0 of a round in the truck, the station right at the player.
std::unique_ptr<Spielfenster> Runde(uint64_t saat = 17) {
  // The clock starts at 30000, so times that the game sets in these tests are compared with 30000
  // unless a test moves Spielzeit.
  auto p = runde::ImTruck(30000, saat);
  Spielfenster& s = *p;
  // With a step of 1 the speeds are plain pixels per call, such as 4.8 for the rocket. Tests that
  // need things to stay put set it to 0.
  s.runde.Schritt = 1;
  s.station.Level = 0;
  runde::Gefecht(s, 15000);
  s.station.CountdownTakt = 3000;
  return p;
}

// A fresh game with the same seed gives the number that StationBauen is expected to draw. This
// works only as long as nothing draws between the seeding in Runde() and the call to StationBauen.
double ErsteZufallszahl(uint64_t saat) {
  Spielfenster z;
  z.Randomize(saat);
  return z.Rnd();
}

// The offset from the player is 640 plus a random share of 11520, so the station lies 640 to 12160
// px ahead and never within 640 px, even across the seam of the ring.
TEST(Station, BuiltAheadOfThePlayerAndRebasedOntoTheRing) {
  for (const float spielerX : {5000.0f, 12800.0f, 19000.0f, 25000.0f, 25600.0f}) {
    for (uint64_t saat = 1; saat <= 40; ++saat) {
      SCOPED_TRACE("player at " + std::to_string(spielerX) + ", seed " + std::to_string(saat));
      auto p = Runde(saat);
      Spielfenster& s = *p;
      s.spieler.SpielerX = spielerX;
      s.station.Level = 3;
      s.StationBauen();

      // With a draw of 0.5, a player at 5000 gives 11400, which moves up to 24200; a player at
      // 25000 gives 31400, which moves down to 18600. One shift by 12800 is enough for the
      // positions tested, and 12800 and 25600 themselves stay as they are.
      int32_t erwartet = Gerundet(double(spielerX) + 640 + ErsteZufallszahl(saat) * 11520);
      if (erwartet < 12800) erwartet += 12800;
      if (erwartet > 25600) erwartet -= 12800;
      ASSERT_EQ(s.station.StationX, erwartet);
      EXPECT_GE(s.station.StationX, 12800);
      EXPECT_LE(s.station.StationX, 25600);
      if (spielerX >= 12800) {
        // The remainder of a negative number is negative in C++, so 12800 is added and the
        // remainder taken again. For a station at 13000 and a player at 25000, -12000 becomes 800,
        // the true distance ahead.
        const int32_t voraus = ((s.station.StationX - static_cast<int32_t>(spielerX)) % 12800 + 12800) % 12800;
        EXPECT_GE(voraus, 640);
        EXPECT_LE(voraus, 12160);
      }
    }
  }
}

TEST(Station, BuildingResetsTheLevelAndPutsTheRocketOnItsPad) {
  auto p = Runde();
  Spielfenster& s = *p;
  s.station.Level = 4;
  // These leftovers of a won level all differ from what is expected below, so a field that
  // StationBauen forgets to reset shows up.
  s.station.StationZerstoert = 29000;
  s.station.RaketeStart = 20000;
  s.station.RaketeLeben = 0;
  s.station.RaketeX = 1, s.station.RaketeY = 1;
  s.StationBauen();
  EXPECT_EQ(s.station.Level, 5);
  EXPECT_EQ(s.station.LevelStart, 30000);
  EXPECT_EQ(s.station.StationZerstoert, 0);
  EXPECT_EQ(s.station.RaketeStart, 0);
  EXPECT_EQ(s.station.RaketeLeben, 10);
  // The rocket stands 20 px from the pad's centre, on the truck's side.
  EXPECT_FLOAT_EQ(s.station.RaketeX, static_cast<float>(s.station.StationX + (15000 >= s.station.StationX ? 20 : -20)));
  EXPECT_FLOAT_EQ(s.station.RaketeY, 370);
}

// The takt is 3000 - 100 * level, but at least 1000. Level 20 reaches the limit exactly, and level
// 30, which would come to 0, stays there.
TEST(Station, CountdownGetsShorterPerLevelDownTo1000) {
  struct Fall {
    int32_t level, takt;
  };
  for (const Fall f : {Fall{0, 3000}, Fall{1, 2900}, Fall{10, 2000}, Fall{19, 1100}, Fall{20, 1000}, Fall{30, 1000}}) {
    auto p = Runde();
    Spielfenster& s = *p;
    // StationBauen raises the level before it works out the takt, so the field starts one lower,
    // at -1 for level 0.
    s.station.Level = f.level - 1;
    s.StationBauen();
    EXPECT_EQ(s.station.CountdownTakt, f.takt) << "level " << f.level;
  }
}

// Until the launch, RaketeBewegen puts the rocket back on the pad on every call, 20 px to the side
// where the truck is. A truck exactly at the centre, 15000, counts as right; 14999.5 counts as
// left.
TEST(Station, RocketStandsOnTheTrucksSideOfThePad) {
  struct Fall {
    float truckX, raketeX;
  };
  for (const Fall f : {Fall{15000, 15020}, Fall{14999.5f, 14980}, Fall{16000, 15020}, Fall{9000, 14980}}) {
    auto p = Runde();
    Spielfenster& s = *p;
    s.spieler.TruckX = f.truckX;
    s.RaketeBewegen();
    EXPECT_FLOAT_EQ(s.station.RaketeX, f.raketeX) << f.truckX;
    EXPECT_FLOAT_EQ(s.station.RaketeY, 370);
    EXPECT_EQ(s.station.RaketeStart, 0);
  }
}

// The dark segments are the whole takts since LevelStart, at most 24: 71999 / 3000 gives 23, 72000
// / 3000 gives 24. They go out from entry 1 upwards, so entry 24 is the last one lit.
TEST(Station, CountdownGaugeDarkensOneSegmentPerTakt) {
  struct Fall {
    int32_t seitStart, takt, dunkel;
  };
  const std::vector<Fall> faelle = {{0, 3000, 0},      {2999, 3000, 0},     {3000, 3000, 1},   {71999, 3000, 23},
                                    {72000, 3000, 24}, {500000, 3000, 24}, {69599, 2900, 23}, {69600, 2900, 24},
                                    {23999, 1000, 23}, {24000, 1000, 24}};
  for (const Fall& f : faelle) {
    auto p = Runde();
    Spielfenster& s = *p;
    // A start other than 0 makes sure that the gauge counts from the level's start and not from
    // the game clock.
    s.station.LevelStart = 1000;
    s.runde.Spielzeit = 1000 + f.seitStart;
    s.station.CountdownTakt = f.takt;
    s.CountdownAnzeigen();
    for (int i = 1; i <= 24; ++i)
      EXPECT_EQ(s.station.CountdownAnzeige[i], i > f.dunkel) << f.seitStart << " segment " << i;
  }
}

// Entry 26 is the right arrow and entry 25 the left one, and exactly one of them is lit. A rocket
// level with the player lights the left one.
TEST(Station, CountdownArrowsPointTowardTheRocket) {
  struct Fall {
    float spielerX, raketeX;
    bool rechts;
  };
  for (const Fall f : {Fall{15000, 15000.5f, true}, Fall{15000, 15000, false}, Fall{15000, 14000, false}}) {
    auto p = Runde();
    Spielfenster& s = *p;
    s.spieler.SpielerX = f.spielerX;
    s.station.RaketeX = f.raketeX;
    s.station.LevelStart = s.runde.Spielzeit;
    s.CountdownAnzeigen();
    EXPECT_EQ(s.station.CountdownAnzeige[26], f.rechts) << f.raketeX;
    EXPECT_EQ(s.station.CountdownAnzeige[25], !f.rechts) << f.raketeX;
  }
}

// RaketeBewegen launches on entry 24 of the gauge, which only CountdownAnzeigen writes. Called in
// this order, the rocket sees the dark segment one frame late, at 72016 instead of 72000.
TEST(Station, RocketLaunchesInTheFrameAfterTheLastSegment) {
  auto p = Runde();
  Spielfenster& s = *p;
  s.station.LevelStart = 0;
  s.runde.Spielzeit = 72000;
  s.spieler.TruckX = 20000;  // far away
  s.RaketeBewegen();  // the gauge of the previous frame still shows entry 24
  EXPECT_EQ(s.station.RaketeStart, 0);
  s.CountdownAnzeigen();
  EXPECT_FALSE(s.station.CountdownAnzeige[24]);
  s.runde.Spielzeit = 72016;
  s.RaketeBewegen();
  EXPECT_EQ(s.station.RaketeStart, 72016);
  // The launching call already moves the rocket: from the pad's right side at 15020 it goes one
  // step of 4.8 px toward the truck.
  EXPECT_FLOAT_EQ(s.station.RaketeX, 15020 + 4.8f);
  s.runde.Spielzeit = 72032;
  s.RaketeBewegen();
  EXPECT_EQ(s.station.RaketeStart, 72016);  // set once
}

// Slot o may launch while Spielzeit Mod 6000 lies in the 100 ms from 600 * (o - 1) on. 17400
// leaves 5400, the start of slot 10's window; 12099 leaves 99, the last ms of slot 1's.
TEST(Station, PlasmaSlotsLaunchInTheirWindows) {
  struct Fall {
    int32_t spielzeit;
    std::set<int> slots;
  };
  const std::vector<Fall> faelle = {
      {0, {1}},      {99, {1}},      {100, {}},      {599, {}},     {600, {2}},     {699, {2}},
      {700, {}},     {1200, {3}},    {5400, {10}},   {5499, {10}},  {5500, {}},     {5999, {}},
      {6000, {1}},   {6650, {2}},    {12099, {1}},   {17400, {10}}, {359999, {}},   {360050, {1}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE("at " + std::to_string(f.spielzeit));
    auto p = Runde();
    Spielfenster& s = *p;
    s.runde.Spielzeit = f.spielzeit;
    s.PlasmaBewegen();
    std::set<int> fliegen;
    // A PlasmaWeg of 0 means the ball is in flight. Any other value means it is not, and after a
    // stop it holds the time of the stop.
    for (int o = 1; o <= 10; ++o)
      if (s.station.PlasmaWeg[o] == 0) fliegen.insert(o);
    EXPECT_EQ(fliegen, f.slots);
    for (const int o : fliegen) {
      // Odd slots from the right tower, even from the left; it moves from the next frame on.
      EXPECT_FLOAT_EQ(s.station.PlasmaX[o], o % 2 == 1 ? 15175 : 14825);
      EXPECT_FLOAT_EQ(s.station.PlasmaY[o], 400);
      // The direction is random but the speed is not, so the length of the velocity is checked,
      // with some room for float rounding.
      EXPECT_NEAR(std::hypot(s.station.PlasmaVx[o], s.station.PlasmaVy[o]), 3, 1e-5);
      EXPECT_LE(s.station.PlasmaVy[o], 0);  // upward, anywhere in the upper half-plane
    }
  }
}

// A ball stops at row 440 or below and beyond the columns -100 to 740, both of which still count
// as in view. There is no limit at the top: it flies on at -5000.
TEST(Station, PlasmaBallFliesAndStopsAtTheGroundOrOutOfView) {
  struct Fall {
    float x, y;  // after the move; x on the screen
    bool fliegt;
  };
  const std::vector<Fall> faelle = {{300, 439.5f, true}, {300, 440, false}, {740, 300, true},
                                    {740.5f, 300, false}, {-100, 300, true}, {-100.5f, 300, false},
                                    {300, -5000, true}};
  for (const Fall& f : faelle) {
    auto p = Runde();
    Spielfenster& s = *p;
    s.runde.Spielzeit = 30150;  // in no slot's window
    s.station.PlasmaWeg[4] = 0;
    s.station.PlasmaVx[4] = 1.5f, s.station.PlasmaVy[4] = -2;
    // The start is set back by one step so that the ball stands exactly on the tested limit after
    // the move, which comes before the check.
    s.station.PlasmaX[4] = kKamera + f.x - 1.5f, s.station.PlasmaY[4] = f.y + 2;
    s.PlasmaBewegen();
    EXPECT_FLOAT_EQ(s.station.PlasmaX[4], kKamera + f.x);
    EXPECT_EQ(s.station.PlasmaWeg[4], f.fliegt ? 0 : 30150) << f.x << ", " << f.y;
  }
}

TEST(Station, PlasmaSlotStillFlyingSkipsItsWindow) {
  auto p = Runde();
  Spielfenster& s = *p;
  s.runde.Spielzeit = 6000;  // slot 1's window
  s.station.PlasmaWeg[1] = 0;
  s.station.PlasmaX[1] = 15300, s.station.PlasmaY[1] = -900, s.station.PlasmaVx[1] = 0, s.station.PlasmaVy[1] = -3;
  s.PlasmaBewegen();
  EXPECT_FLOAT_EQ(s.station.PlasmaX[1], 15300);
  EXPECT_FLOAT_EQ(s.station.PlasmaY[1], -903);
  EXPECT_EQ(s.station.PlasmaWeg[1], 0);
}

// A launch does not look at the view, so the ball flies for one frame even from a tower far off
// the screen. The next call moves it, finds it out of view and stops it, without launching it
// again in that same call.
TEST(Station, PlasmaFromATowerOutOfViewStopsInTheNextFrame) {
  auto p = Runde();
  Spielfenster& s = *p;
  s.station.StationX = 20000;
  s.runde.Spielzeit = 600;
  s.PlasmaBewegen();
  EXPECT_EQ(s.station.PlasmaWeg[2], 0);
  s.runde.Spielzeit = 616;
  s.PlasmaBewegen();
  EXPECT_EQ(s.station.PlasmaWeg[2], 616);
  // Still inside its window, it starts again from the tower.
  s.runde.Spielzeit = 632;
  s.PlasmaBewegen();
  EXPECT_EQ(s.station.PlasmaWeg[2], 0);
  EXPECT_FLOAT_EQ(s.station.PlasmaX[2], 19825);
}

TEST(Station, NoPlasmaOnceTheLevelIsWon) {
  auto p = Runde();
  Spielfenster& s = *p;
  s.station.StationZerstoert = 29000;
  s.station.PlasmaWeg[5] = 0;  // in flight: stopped
  s.station.PlasmaX[5] = 15000, s.station.PlasmaY[5] = 200;
  s.runde.Spielzeit = 600;  // slot 2's window: made ready, not launched
  s.PlasmaBewegen();
  // Stopping a ball in flight writes the current time, as leaving the view does.
  EXPECT_EQ(s.station.PlasmaWeg[5], 600);
  // The 1 only has to differ from 0: the slot is placed on its tower but does not count as flying.
  EXPECT_EQ(s.station.PlasmaWeg[2], 1);
  EXPECT_FLOAT_EQ(s.station.PlasmaX[2], 14825);
  for (int o = 1; o <= 10; ++o) EXPECT_NE(s.station.PlasmaWeg[o], 0) << o;
}

// The rocket climbs 1 px per 3 px away from the station, from 370, and sinks toward the truck in
// the same way, at 440 minus a third of the distance; 240 is the highest it gets. The third is
// rounded with halves to even: 4.5 / 3 = 1.5 goes to 2, giving 368, and 391.5 / 3 = 130.5 goes to
// 130, giving 310.
TEST(Station, LaunchedRocketHeight) {
  struct Fall {
    double vonStation, zumTruck;  // RaketeX - StationX, TruckX - RaketeX
    float y;
  };
  const std::vector<Fall> faelle = {
      {600, 2000, 240},    {-600, -2000, 240}, {1000, 150, 390},   {1000, -150, 390}, {0, 3000, 370},
      {1.5, 3000, 370},    {4.5, 3000, 368},   {100.5, 3000, 336}, {390, 3000, 240},  {393, 3000, 240},
      {30, 3000, 360},     {2000, 120, 400},   {2000, 391.5, 310}, {2000, 610, 240},
  };
  for (const Fall& f : faelle) {
    auto p = Runde();
    Spielfenster& s = *p;
    s.runde.Schritt = 0;  // the rocket stays where it is put
    // A dark entry 24 is what makes RaketeBewegen treat the rocket as launched.
    s.station.CountdownAnzeige[24] = false;
    s.station.StationX = 16000;
    s.station.RaketeX = static_cast<float>(16000 + f.vonStation);
    s.spieler.TruckX = static_cast<float>(s.station.RaketeX + f.zumTruck);
    s.RaketeBewegen();
    EXPECT_FLOAT_EQ(s.station.RaketeY, f.y) << f.vonStation << " from the station, " << f.zumTruck << " to the truck";
    EXPECT_EQ(s.runde.GameOverZeit, 0);
  }
}

// A truck exactly at the rocket's position counts as lying to the right, so the rocket moves by
// 4.8 there as well instead of standing still.
TEST(Station, RocketFliesTowardTheTruck) {
  struct Fall {
    float truckX, raketeX;
  };
  for (const Fall f : {Fall{20000, 16004.8f}, Fall{16000, 16004.8f}, Fall{12000, 15995.2f}}) {
    auto p = Runde();
    Spielfenster& s = *p;
    s.station.CountdownAnzeige[24] = false;
    s.station.StationX = 15000;
    s.station.RaketeX = 16000;
    s.spieler.TruckX = f.truckX;
    s.runde.GameOverZeit = 1;  // keep the contact test out of it
    s.RaketeBewegen();
    EXPECT_FLOAT_EQ(s.station.RaketeX, f.raketeX) << f.truckX;
  }
}

// Contact means less than 100 px on either side; at exactly 100 the round goes on. A station
// already destroyed or a round already over rules the loss out, and the earlier GameOverZeit of
// 28000 is kept.
TEST(Station, RocketReachingTheTruckLosesTheRound) {
  struct Fall {
    double abstand;
    int32_t zerstoert, gameOver;
    bool verloren;
  };
  const std::vector<Fall> faelle = {{99.5, 0, 0, true}, {-99.5, 0, 0, true}, {100, 0, 0, false},
                                    {50, 29000, 0, false}, {50, 0, 28000, false}};
  for (const Fall& f : faelle) {
    auto p = Runde();
    Spielfenster& s = *p;
    s.runde.Schritt = 0;
    s.station.CountdownAnzeige[24] = false;
    s.station.StationX = 17000;
    s.station.RaketeX = 16000;
    s.spieler.TruckX = static_cast<float>(16000 + f.abstand);
    s.station.StationZerstoert = f.zerstoert;
    s.runde.GameOverZeit = f.gameOver;
    // Bombs on the truck let the test see the side effects of the loss: the count drops to 0 and
    // Faellt becomes 2. When the round is not lost, both must stay untouched.
    s.bombe.BombeAufTruck = 3;
    s.RaketeBewegen();
    SCOPED_TRACE(f.abstand);
    EXPECT_EQ(s.runde.GameOverZeit, f.verloren ? 30000 : f.gameOver);
    EXPECT_EQ(s.gefahren.TodZeit, f.verloren ? 30000 : 0);
    EXPECT_EQ(s.gefahren.Leben, 5);  // no life is counted
    EXPECT_EQ(s.bombe.BombeAufTruck, f.verloren ? 0 : 3);
    EXPECT_EQ(s.bombe.Faellt, f.verloren ? 2 : 0);
  }
}

// The wait must be exceeded, not just reached: 30000 - 28500 = 1500 does nothing yet, and 1501
// builds the next level.
TEST(Station, NextLevel1500MsAfterTheStationFell) {
  auto p = Runde();
  Spielfenster& s = *p;
  s.station.StationZerstoert = 28500;
  s.NaechstesLevel();
  EXPECT_EQ(s.station.Level, 0);
  s.runde.Spielzeit = 30001;
  s.NaechstesLevel();
  EXPECT_EQ(s.station.Level, 1);
  // The reset to 0 is what keeps later calls from raising the level again, as the call at 40000
  // shows.
  EXPECT_EQ(s.station.StationZerstoert, 0);
  EXPECT_EQ(s.station.LevelStart, 30001);
  s.runde.Spielzeit = 40000;
  s.NaechstesLevel();  // the level runs: nothing
  EXPECT_EQ(s.station.Level, 1);
}

}  // namespace
