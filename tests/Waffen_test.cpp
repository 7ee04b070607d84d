// The weapons: automatic fire into ten slots, the cannon shell's start and
// direction, the barrel's elevation, re-basing, and the shots' hits with the
// score table (every overlapping target is hit, the rocket only once launched).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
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
#include "game/Waffen.h"
#include "game/Welt.h"

namespace {

constexpr double kGrad = 0.0174532925199433;

// A running round in the truck at x 15000, the station far to the right,
// the rocket on its pad and no plasma ball in flight.
std::unique_ptr<Spielfenster> Runde() {
  auto p = runde::ImTruck(10000, 7);
  Spielfenster& s = *p;
  s.runde.Schritt = 0.9375f;
  s.spieler.AstronautRichtung = 1;
  runde::Gefecht(s, 21000);
  s.station.RaketeX = 20980;
  s.station.RaketeY = 370;
  return p;
}

// A shot in slot m that reaches (x, y) with this frame's flight (15 px per
// unit of Schritt; here Schritt 1, flying right).
void SchussAuf(Spielfenster& s, int m, double x, double y) {
  s.runde.Schritt = 1;
  s.waffen.SchussAktiv[m] = true;
  s.waffen.SchussX[m] = x - 15;
  s.waffen.SchussY[m] = y;
  s.waffen.SchussDx[m] = 1;
  s.waffen.SchussDy[m] = 0;
}

int Aktiv(const Spielfenster& s) {
  int n = 0;
  for (int m = 1; m <= 10; ++m) n += s.waffen.SchussAktiv[m];
  return n;
}

TEST(Waffen, FireRateAndSlotChoice) {
  struct Fall {
    bool imTruck;
    int32_t abstand;
  };
  for (const Fall f : {Fall{true, 100}, Fall{false, 170}}) {
    SCOPED_TRACE(f.imTruck ? "cannon" : "gun");
    auto p = Runde();
    Spielfenster& s = *p;
    s.spieler.ImTruck = f.imTruck;
    s.waffen.NaechsterSchuss = 0;
    s.AutomatischesFeuer();
    ASSERT_TRUE(s.waffen.SchussAktiv[1]);
    EXPECT_EQ(s.waffen.NaechsterSchuss, s.runde.Spielzeit + f.abstand);

    // Exactly at NaechsterSchuss nothing is fired; one millisecond later it is.
    s.runde.Spielzeit = s.waffen.NaechsterSchuss;
    s.AutomatischesFeuer();
    EXPECT_EQ(Aktiv(s), 1);
    s.runde.Spielzeit += 1;
    s.AutomatischesFeuer();
    EXPECT_TRUE(s.waffen.SchussAktiv[2]);

    // Fill all ten; the eleventh attempt fires nothing and leaves the timer.
    while (Aktiv(s) < 10) {
      s.runde.Spielzeit = s.waffen.NaechsterSchuss + 1;
      s.AutomatischesFeuer();
    }
    s.runde.Spielzeit = s.waffen.NaechsterSchuss + 1;
    const int32_t vorher = s.waffen.NaechsterSchuss;
    const double x5 = s.waffen.SchussX[5];
    s.AutomatischesFeuer();
    EXPECT_EQ(s.waffen.NaechsterSchuss, vorher);
    EXPECT_EQ(s.waffen.SchussX[5], x5);

    // A freed slot is the one reused, the lowest free one first.
    s.waffen.SchussAktiv[7] = false;
    s.waffen.SchussAktiv[4] = false;
    s.AutomatischesFeuer();
    EXPECT_TRUE(s.waffen.SchussAktiv[4]);
    EXPECT_FALSE(s.waffen.SchussAktiv[7]);
    EXPECT_EQ(s.waffen.NaechsterSchuss, s.runde.Spielzeit + f.abstand);
  }
}

TEST(Waffen, NoFireWhileDeadOrAfterTheRoundIsLost) {
  for (const bool tot : {true, false}) {
    auto p = Runde();
    Spielfenster& s = *p;
    (tot ? s.gefahren.TodZeit : s.runde.GameOverZeit) = 5000;
    s.AutomatischesFeuer();
    EXPECT_EQ(Aktiv(s), 0);
    EXPECT_EQ(s.waffen.NaechsterSchuss, 0);
  }
}

TEST(Waffen, CannonShellStartsAtTheMuzzleAlongTheBarrel) {
  struct Fall {
    int32_t winkel, richtung, spielzeit;
  };
  // Spielzeit 0 gives no waver; 1000 and 1078 give sin(20) and sin(21.56).
  const std::vector<Fall> faelle = {{0, 1, 0},    {0, -1, 0},    {10, 1, 0},     {10, -1, 0},
                                    {0, 1, 1000}, {10, -1, 1000}, {4, 1, 1078}, {7, -1, 1078}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE("angle step " + std::to_string(f.winkel) + " facing " + std::to_string(f.richtung) + " at " +
                 std::to_string(f.spielzeit));
    auto p = Runde();
    Spielfenster& s = *p;
    s.runde.Spielzeit = f.spielzeit;
    s.waffen.NaechsterSchuss = -1;
    s.waffen.KanonenWinkel = f.winkel;
    s.spieler.TruckRichtung = f.richtung;
    s.AutomatischesFeuer();
    ASSERT_TRUE(s.waffen.SchussAktiv[1]);

    const double a = f.winkel * 5 * kGrad;
    EXPECT_DOUBLE_EQ(s.waffen.SchussDx[1], f.richtung * std::cos(a));
    EXPECT_DOUBLE_EQ(s.waffen.SchussDy[1], -std::sin(a));

    // The pivot is 42 px above the centre line and half the angle step behind
    // the centre; the shell starts 60 px along the barrel, at most 5 px off
    // its line.
    const double px = 15000 - f.winkel * f.richtung / 2.0, py = 430 - 42;
    const double rx = s.waffen.SchussX[1] - px, ry = s.waffen.SchussY[1] - py;
    const double laengs = rx * s.waffen.SchussDx[1] + ry * s.waffen.SchussDy[1];
    const double quer = rx * -s.waffen.SchussDy[1] + ry * s.waffen.SchussDx[1];
    EXPECT_NEAR(laengs, 60, 1e-3);
    EXPECT_NEAR(std::fabs(quer), 5 * std::fabs(std::sin(f.spielzeit / 50.0)), 1e-3);
  }
  // The two named cases in plain numbers.
  EXPECT_NEAR(std::cos(50 * kGrad), 0.643, 5e-4);
  EXPECT_NEAR(-std::sin(50 * kGrad), -0.766, 5e-4);
}

TEST(Waffen, AstronautsGunFiresStraightAheadFrom40Px) {
  for (const int32_t d : {1, -1}) {
    auto p = Runde();
    Spielfenster& s = *p;
    s.spieler.ImTruck = false;
    s.spieler.SpielerY = 250;
    s.spieler.AstronautRichtung = d;
    s.waffen.KanonenWinkel = 10;  // the barrel plays no part outside the truck
    s.AutomatischesFeuer();
    EXPECT_DOUBLE_EQ(s.waffen.SchussX[1], 15000 + 40 * d);
    EXPECT_DOUBLE_EQ(s.waffen.SchussY[1], 250);
    EXPECT_DOUBLE_EQ(s.waffen.SchussDx[1], d);
    EXPECT_DOUBLE_EQ(s.waffen.SchussDy[1], 0);
  }
}

TEST(Waffen, BarrelSinksAndIsLimited) {
  auto p = Runde();
  Spielfenster& s = *p;
  struct Fall {
    float hub;
    int32_t bildZeit;
    float hubDanach;
    int32_t winkel;
  };
  const std::vector<Fall> faelle = {
      {10, 50, 8.7f, 2},    // loses 0.026 degrees per millisecond
      {1, 50, 0, 0},        // not below 0
      {60, 50, 50, 10},     // not above 50
      {12.5f, 0, 12.5f, 2},  // 2.5 rounds to the even 2
      {17.5f, 0, 17.5f, 4},  // 3.5 rounds to the even 4
  };
  for (const Fall& f : faelle) {
    s.waffen.KanonenHub = f.hub;
    s.runde.BildZeit = f.bildZeit;
    s.KanoneSchwenken();
    EXPECT_FLOAT_EQ(s.waffen.KanonenHub, f.hubDanach) << "from " << f.hub;
    EXPECT_EQ(s.waffen.KanonenWinkel, f.winkel) << "from " << f.hub;
  }
}

TEST(Waffen, ShotsAreRebasedWithinHalfARing) {
  auto p = Runde();
  Spielfenster& s = *p;
  struct Fall {
    double abstand, danach;
  };
  for (const Fall f : {Fall{-6401, 6399}, Fall{-6400, -6400}, Fall{6400, 6400}, Fall{6401, -6399}}) {
    s.waffen.SchussAktiv[3] = true;
    s.waffen.SchussX[3] = 15000 + f.abstand;
    s.SchuesseVerschieben();
    EXPECT_DOUBLE_EQ(s.waffen.SchussX[3] - 15000, f.danach) << f.abstand;
  }
}

TEST(Waffen, ShotLeavingTheScreenIsFreed) {
  auto p = Runde();
  Spielfenster& s = *p;
  struct Fall {
    double x, y;  // after the move, x on the screen
    bool bleibt;
  };
  const std::vector<Fall> faelle = {{690, 200, true},  {690.5, 200, false}, {-50, 200, true}, {-50.5, 200, false},
                                    {300, -50, true},  {300, -50.5, false}, {300, 530, true}, {300, 530.5, false}};
  for (const Fall& f : faelle) {
    SchussAuf(s, 1, 14680 + f.x, f.y);
    s.SchuesseFliegen();
    EXPECT_EQ(s.waffen.SchussAktiv[1], f.bleibt) << f.x << ", " << f.y;
  }
}

TEST(Waffen, EachTargetKindScoresAndIsMarked) {
  struct Ziel {
    std::string name;
    int32_t punkte;
    double grenze;  // hit box half-size in x and y
    std::function<void(Spielfenster&, float, float)> setzen;
    std::function<int32_t(Spielfenster&)> getroffen;
  };
  const std::vector<Ziel> ziele = {
      {"fire ball", 10, 20,
       [](Spielfenster& f, float x, float y) {
         f.feinde.FeuerballAnzahl = 1, f.feinde.FeuerballX[1] = x, f.feinde.FeuerballY[1] = y;
       },
       [](Spielfenster& f) { return f.feinde.FeuerballTreffer[1]; }},
      {"meteor", 15, 20,
       [](Spielfenster& f, float x, float y) {
         f.feinde.MeteorAnzahl = 1, f.feinde.MeteorX[1] = x, f.feinde.MeteorY[1] = y;
       },
       [](Spielfenster& f) { return f.feinde.MeteorWeg[1]; }},
      {"spiked disk", 10, 20,
       [](Spielfenster& f, float x, float y) {
         f.feinde.ScheibeAnzahl = 1, f.feinde.ScheibeX[1] = x, f.feinde.ScheibeY[1] = y;
       },
       [](Spielfenster& f) { return f.feinde.ScheibeTreffer[1]; }},
      {"ball cluster", 10, 20,
       [](Spielfenster& f, float x, float y) {
         f.feinde.TraubeAnzahl = 1, f.feinde.TraubeX[1] = x, f.feinde.TraubeY[1] = y;
       },
       [](Spielfenster& f) { return f.feinde.TraubeTreffer[1]; }},
      {"lander at its drawn y", 10, 20,
       [](Spielfenster& f, float x, float y) {
         f.feinde.LanderAnzahl = 1, f.feinde.LanderX[1] = x, f.feinde.LanderY[1] = y, f.feinde.LanderHoehe[1] = y + 300;
       },
       [](Spielfenster& f) { return f.feinde.LanderEinschlag[1]; }},
      {"plasma ball", 5, 10,
       [](Spielfenster& f, float x, float y) {
         f.station.PlasmaWeg[6] = 0, f.station.PlasmaX[6] = x, f.station.PlasmaY[6] = y;
       },
       [](Spielfenster& f) { return f.station.PlasmaWeg[6]; }},
  };
  for (const Ziel& z : ziele) {
    for (const double versatz : {0.0, z.grenze - 0.5, z.grenze}) {
      SCOPED_TRACE(z.name + " " + std::to_string(versatz) + " px off");
      auto p = Runde();
    Spielfenster& s = *p;
      z.setzen(s, 15200, 300);
      SchussAuf(s, 2, 15200 + versatz, 300 - versatz);
      s.SchuesseFliegen();
      const bool trifft = versatz < z.grenze;
      EXPECT_EQ(s.runde.Punkte, trifft ? z.punkte : 0);
      EXPECT_EQ(z.getroffen(s), trifft ? s.runde.Spielzeit : 0);
      EXPECT_EQ(s.waffen.SchussAktiv[2], !trifft);
    }
  }
}

TEST(Waffen, OneShotDestroysEveryTargetItOverlaps) {
  auto p = Runde();
  Spielfenster& s = *p;
  s.feinde.FeuerballAnzahl = 3;
  s.feinde.FeuerballX = {0, 15200, 15210, 15200};
  s.feinde.FeuerballY = {0, 300, 305, 300};
  s.feinde.FeuerballTreffer[3] = 500;  // already hit: neither hit again nor scored
  SchussAuf(s, 1, 15205, 300);
  s.SchuesseFliegen();
  EXPECT_EQ(s.runde.Punkte, 20);
  EXPECT_EQ(s.feinde.FeuerballTreffer[1], s.runde.Spielzeit);
  EXPECT_EQ(s.feinde.FeuerballTreffer[2], s.runde.Spielzeit);
  EXPECT_EQ(s.feinde.FeuerballTreffer[3], 500);
  EXPECT_FALSE(s.waffen.SchussAktiv[1]);
}

TEST(Waffen, TheTestsGoOnAcrossTargetKinds) {
  auto p = Runde();
  Spielfenster& s = *p;
  s.feinde.FeuerballAnzahl = 1, s.feinde.FeuerballX[1] = 15200, s.feinde.FeuerballY[1] = 300;
  s.feinde.MeteorAnzahl = 1, s.feinde.MeteorX[1] = 15200, s.feinde.MeteorY[1] = 300;
  s.station.PlasmaWeg[1] = 0, s.station.PlasmaX[1] = 15200, s.station.PlasmaY[1] = 300;
  SchussAuf(s, 1, 15200, 300);
  s.SchuesseFliegen();
  EXPECT_EQ(s.runde.Punkte, 10 + 15 + 5);
}

TEST(Waffen, TargetsBeyondTheCountAreIgnored) {
  auto p = Runde();
  Spielfenster& s = *p;
  s.feinde.FeuerballAnzahl = 1;
  s.feinde.FeuerballX[2] = 15200, s.feinde.FeuerballY[2] = 300;
  SchussAuf(s, 1, 15200, 300);
  s.SchuesseFliegen();
  EXPECT_EQ(s.runde.Punkte, 0);
  EXPECT_TRUE(s.waffen.SchussAktiv[1]);
}

TEST(Waffen, LaunchedRocketTakesTenHitsAndWinsTheLevel) {
  auto p = Runde();
  Spielfenster& s = *p;
  s.station.StationX = 15700;
  s.station.RaketeX = 15300;
  s.station.RaketeY = 300;
  s.station.CountdownAnzeige[24] = false;  // launched, as the last gauge step left it
  for (int treffer = 1; treffer <= 10; ++treffer) {
    SCOPED_TRACE(treffer);
    s.runde.Spielzeit += 50;
    SchussAuf(s, 1 + treffer % 3, 15300 + 44, 300 + 14);
    s.SchuesseFliegen();
    EXPECT_EQ(s.runde.Punkte, 5 * treffer);
    EXPECT_EQ(s.station.RaketeTreffer, s.runde.Spielzeit);
    EXPECT_EQ(s.station.RaketeLeben, 10 - treffer);
    EXPECT_EQ(s.station.StationZerstoert, treffer == 10 ? s.runde.Spielzeit : 0);
  }
  // The station's site is cratered: under the pad and at both towers.
  for (const int32_t x : {15700 - 25, 15700, 15700 + 25, 15700 - 187, 15700 - 162, 15700 + 163, 15700 + 188})
    EXPECT_EQ(s.welt.Boden[(x % 12800) / 25], -1) << x;

  // Once the level is won, shots pass through the rocket.
  s.runde.Spielzeit += 50;
  SchussAuf(s, 1, 15300, 300);
  s.SchuesseFliegen();
  EXPECT_TRUE(s.waffen.SchussAktiv[1]);
  EXPECT_EQ(s.runde.Punkte, 50);
}

TEST(Waffen, ShotsPassThroughTheRocketOnItsPad) {
  auto p = Runde();
  Spielfenster& s = *p;
  s.station.RaketeX = 15300;
  s.station.RaketeY = 370;
  SchussAuf(s, 1, 15300, 370);
  s.SchuesseFliegen();
  EXPECT_TRUE(s.waffen.SchussAktiv[1]);
  EXPECT_EQ(s.station.RaketeLeben, 10);
  EXPECT_EQ(s.runde.Punkte, 0);
  EXPECT_EQ(s.station.RaketeTreffer, 0);
}

TEST(Waffen, RocketHitBoxIs45By15) {
  struct Fall {
    double dx, dy;
    bool trifft;
  };
  for (const Fall f : {Fall{44.5, 0, true}, Fall{45, 0, false}, Fall{-44.5, 14.5, true}, Fall{0, -15, false}}) {
    auto p = Runde();
    Spielfenster& s = *p;
    s.station.RaketeX = 15300;
    s.station.RaketeY = 300;
    s.station.CountdownAnzeige[24] = false;
    SchussAuf(s, 1, 15300 + f.dx, 300 + f.dy);
    s.SchuesseFliegen();
    EXPECT_EQ(s.station.RaketeLeben, f.trifft ? 9 : 10) << f.dx << ", " << f.dy;
  }
}

TEST(Waffen, ShotsFlyFifteenPxPerStepAlongTheirDirection) {
  auto p = Runde();
  Spielfenster& s = *p;
  s.waffen.SchussAktiv[1] = true;
  s.waffen.SchussX[1] = 15000, s.waffen.SchussY[1] = 300;
  s.waffen.SchussDx[1] = 0.6, s.waffen.SchussDy[1] = -0.8;
  s.runde.Schritt = 2;
  s.runde.GameOverZeit = 1;  // shots in flight go on after the round is lost
  s.SchuesseFliegen();
  EXPECT_DOUBLE_EQ(s.waffen.SchussX[1], 15018);
  EXPECT_DOUBLE_EQ(s.waffen.SchussY[1], 276);
}

}  // namespace
