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

namespace {

constexpr double kGrad = 0.0174532925199433;

// A running round in the truck at x 15000, the station far to the right,
// the rocket on its pad and no plasma ball in flight.
std::unique_ptr<Spielfenster> Runde() {
  auto p = runde::ImTruck(10000, 7);
  Spielfenster& s = *p;
  s.Schritt = 0.9375f;
  s.AstronautRichtung = 1;
  runde::Gefecht(s, 21000);
  s.RaketeX = 20980;
  s.RaketeY = 370;
  return p;
}

// A shot in slot m that reaches (x, y) with this frame's flight (15 px per
// unit of Schritt; here Schritt 1, flying right).
void SchussAuf(Spielfenster& s, int m, double x, double y) {
  s.Schritt = 1;
  s.SchussAktiv[m] = true;
  s.SchussX[m] = x - 15;
  s.SchussY[m] = y;
  s.SchussDx[m] = 1;
  s.SchussDy[m] = 0;
}

int Aktiv(const Spielfenster& s) {
  int n = 0;
  for (int m = 1; m <= 10; ++m) n += s.SchussAktiv[m];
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
    s.ImTruck = f.imTruck;
    s.NaechsterSchuss = 0;
    s.AutomatischesFeuer();
    ASSERT_TRUE(s.SchussAktiv[1]);
    EXPECT_EQ(s.NaechsterSchuss, s.Spielzeit + f.abstand);

    // Exactly at NaechsterSchuss nothing is fired; one millisecond later it is.
    s.Spielzeit = s.NaechsterSchuss;
    s.AutomatischesFeuer();
    EXPECT_EQ(Aktiv(s), 1);
    s.Spielzeit += 1;
    s.AutomatischesFeuer();
    EXPECT_TRUE(s.SchussAktiv[2]);

    // Fill all ten; the eleventh attempt fires nothing and leaves the timer.
    while (Aktiv(s) < 10) {
      s.Spielzeit = s.NaechsterSchuss + 1;
      s.AutomatischesFeuer();
    }
    s.Spielzeit = s.NaechsterSchuss + 1;
    const int32_t vorher = s.NaechsterSchuss;
    const double x5 = s.SchussX[5];
    s.AutomatischesFeuer();
    EXPECT_EQ(s.NaechsterSchuss, vorher);
    EXPECT_EQ(s.SchussX[5], x5);

    // A freed slot is the one reused, the lowest free one first.
    s.SchussAktiv[7] = false;
    s.SchussAktiv[4] = false;
    s.AutomatischesFeuer();
    EXPECT_TRUE(s.SchussAktiv[4]);
    EXPECT_FALSE(s.SchussAktiv[7]);
    EXPECT_EQ(s.NaechsterSchuss, s.Spielzeit + f.abstand);
  }
}

TEST(Waffen, NoFireWhileDeadOrAfterTheRoundIsLost) {
  for (const bool tot : {true, false}) {
    auto p = Runde();
    Spielfenster& s = *p;
    (tot ? s.TodZeit : s.GameOverZeit) = 5000;
    s.AutomatischesFeuer();
    EXPECT_EQ(Aktiv(s), 0);
    EXPECT_EQ(s.NaechsterSchuss, 0);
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
    s.Spielzeit = f.spielzeit;
    s.NaechsterSchuss = -1;
    s.KanonenWinkel = f.winkel;
    s.TruckRichtung = f.richtung;
    s.AutomatischesFeuer();
    ASSERT_TRUE(s.SchussAktiv[1]);

    const double a = f.winkel * 5 * kGrad;
    EXPECT_DOUBLE_EQ(s.SchussDx[1], f.richtung * std::cos(a));
    EXPECT_DOUBLE_EQ(s.SchussDy[1], -std::sin(a));

    // The pivot is 42 px above the centre line and half the angle step behind
    // the centre; the shell starts 60 px along the barrel, at most 5 px off
    // its line.
    const double px = 15000 - f.winkel * f.richtung / 2.0, py = 430 - 42;
    const double rx = s.SchussX[1] - px, ry = s.SchussY[1] - py;
    const double laengs = rx * s.SchussDx[1] + ry * s.SchussDy[1];
    const double quer = rx * -s.SchussDy[1] + ry * s.SchussDx[1];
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
    s.ImTruck = false;
    s.SpielerY = 250;
    s.AstronautRichtung = d;
    s.KanonenWinkel = 10;  // the barrel plays no part outside the truck
    s.AutomatischesFeuer();
    EXPECT_DOUBLE_EQ(s.SchussX[1], 15000 + 40 * d);
    EXPECT_DOUBLE_EQ(s.SchussY[1], 250);
    EXPECT_DOUBLE_EQ(s.SchussDx[1], d);
    EXPECT_DOUBLE_EQ(s.SchussDy[1], 0);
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
    s.KanonenHub = f.hub;
    s.BildZeit = f.bildZeit;
    s.KanoneSchwenken();
    EXPECT_FLOAT_EQ(s.KanonenHub, f.hubDanach) << "from " << f.hub;
    EXPECT_EQ(s.KanonenWinkel, f.winkel) << "from " << f.hub;
  }
}

TEST(Waffen, ShotsAreRebasedWithinHalfARing) {
  auto p = Runde();
  Spielfenster& s = *p;
  struct Fall {
    double abstand, danach;
  };
  for (const Fall f : {Fall{-6401, 6399}, Fall{-6400, -6400}, Fall{6400, 6400}, Fall{6401, -6399}}) {
    s.SchussAktiv[3] = true;
    s.SchussX[3] = 15000 + f.abstand;
    s.SchuesseVerschieben();
    EXPECT_DOUBLE_EQ(s.SchussX[3] - 15000, f.danach) << f.abstand;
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
    EXPECT_EQ(s.SchussAktiv[1], f.bleibt) << f.x << ", " << f.y;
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
       [](Spielfenster& f, float x, float y) { f.FeuerballAnzahl = 1, f.FeuerballX[1] = x, f.FeuerballY[1] = y; },
       [](Spielfenster& f) { return f.FeuerballTreffer[1]; }},
      {"meteor", 15, 20,
       [](Spielfenster& f, float x, float y) { f.MeteorAnzahl = 1, f.MeteorX[1] = x, f.MeteorY[1] = y; },
       [](Spielfenster& f) { return f.MeteorWeg[1]; }},
      {"spiked disk", 10, 20,
       [](Spielfenster& f, float x, float y) { f.ScheibeAnzahl = 1, f.ScheibeX[1] = x, f.ScheibeY[1] = y; },
       [](Spielfenster& f) { return f.ScheibeTreffer[1]; }},
      {"ball cluster", 10, 20,
       [](Spielfenster& f, float x, float y) { f.TraubeAnzahl = 1, f.TraubeX[1] = x, f.TraubeY[1] = y; },
       [](Spielfenster& f) { return f.TraubeTreffer[1]; }},
      {"lander at its drawn y", 10, 20,
       [](Spielfenster& f, float x, float y) {
         f.LanderAnzahl = 1, f.LanderX[1] = x, f.LanderY[1] = y, f.LanderHoehe[1] = y + 300;
       },
       [](Spielfenster& f) { return f.LanderEinschlag[1]; }},
      {"plasma ball", 5, 10,
       [](Spielfenster& f, float x, float y) { f.PlasmaWeg[6] = 0, f.PlasmaX[6] = x, f.PlasmaY[6] = y; },
       [](Spielfenster& f) { return f.PlasmaWeg[6]; }},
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
      EXPECT_EQ(s.Punkte, trifft ? z.punkte : 0);
      EXPECT_EQ(z.getroffen(s), trifft ? s.Spielzeit : 0);
      EXPECT_EQ(s.SchussAktiv[2], !trifft);
    }
  }
}

TEST(Waffen, OneShotDestroysEveryTargetItOverlaps) {
  auto p = Runde();
  Spielfenster& s = *p;
  s.FeuerballAnzahl = 3;
  s.FeuerballX = {0, 15200, 15210, 15200};
  s.FeuerballY = {0, 300, 305, 300};
  s.FeuerballTreffer[3] = 500;  // already hit: neither hit again nor scored
  SchussAuf(s, 1, 15205, 300);
  s.SchuesseFliegen();
  EXPECT_EQ(s.Punkte, 20);
  EXPECT_EQ(s.FeuerballTreffer[1], s.Spielzeit);
  EXPECT_EQ(s.FeuerballTreffer[2], s.Spielzeit);
  EXPECT_EQ(s.FeuerballTreffer[3], 500);
  EXPECT_FALSE(s.SchussAktiv[1]);
}

TEST(Waffen, TheTestsGoOnAcrossTargetKinds) {
  auto p = Runde();
  Spielfenster& s = *p;
  s.FeuerballAnzahl = 1, s.FeuerballX[1] = 15200, s.FeuerballY[1] = 300;
  s.MeteorAnzahl = 1, s.MeteorX[1] = 15200, s.MeteorY[1] = 300;
  s.PlasmaWeg[1] = 0, s.PlasmaX[1] = 15200, s.PlasmaY[1] = 300;
  SchussAuf(s, 1, 15200, 300);
  s.SchuesseFliegen();
  EXPECT_EQ(s.Punkte, 10 + 15 + 5);
}

TEST(Waffen, TargetsBeyondTheCountAreIgnored) {
  auto p = Runde();
  Spielfenster& s = *p;
  s.FeuerballAnzahl = 1;
  s.FeuerballX[2] = 15200, s.FeuerballY[2] = 300;
  SchussAuf(s, 1, 15200, 300);
  s.SchuesseFliegen();
  EXPECT_EQ(s.Punkte, 0);
  EXPECT_TRUE(s.SchussAktiv[1]);
}

TEST(Waffen, LaunchedRocketTakesTenHitsAndWinsTheLevel) {
  auto p = Runde();
  Spielfenster& s = *p;
  s.StationX = 15700;
  s.RaketeX = 15300;
  s.RaketeY = 300;
  s.CountdownAnzeige[24] = false;  // launched, as the last gauge step left it
  for (int treffer = 1; treffer <= 10; ++treffer) {
    SCOPED_TRACE(treffer);
    s.Spielzeit += 50;
    SchussAuf(s, 1 + treffer % 3, 15300 + 44, 300 + 14);
    s.SchuesseFliegen();
    EXPECT_EQ(s.Punkte, 5 * treffer);
    EXPECT_EQ(s.RaketeTreffer, s.Spielzeit);
    EXPECT_EQ(s.RaketeLeben, 10 - treffer);
    EXPECT_EQ(s.StationZerstoert, treffer == 10 ? s.Spielzeit : 0);
  }
  // The station's site is cratered: under the pad and at both towers.
  for (const int32_t x : {15700 - 25, 15700, 15700 + 25, 15700 - 187, 15700 - 162, 15700 + 163, 15700 + 188})
    EXPECT_EQ(s.Boden[(x % 12800) / 25], -1) << x;

  // Once the level is won, shots pass through the rocket.
  s.Spielzeit += 50;
  SchussAuf(s, 1, 15300, 300);
  s.SchuesseFliegen();
  EXPECT_TRUE(s.SchussAktiv[1]);
  EXPECT_EQ(s.Punkte, 50);
}

TEST(Waffen, ShotsPassThroughTheRocketOnItsPad) {
  auto p = Runde();
  Spielfenster& s = *p;
  s.RaketeX = 15300;
  s.RaketeY = 370;
  SchussAuf(s, 1, 15300, 370);
  s.SchuesseFliegen();
  EXPECT_TRUE(s.SchussAktiv[1]);
  EXPECT_EQ(s.RaketeLeben, 10);
  EXPECT_EQ(s.Punkte, 0);
  EXPECT_EQ(s.RaketeTreffer, 0);
}

TEST(Waffen, RocketHitBoxIs45By15) {
  struct Fall {
    double dx, dy;
    bool trifft;
  };
  for (const Fall f : {Fall{44.5, 0, true}, Fall{45, 0, false}, Fall{-44.5, 14.5, true}, Fall{0, -15, false}}) {
    auto p = Runde();
    Spielfenster& s = *p;
    s.RaketeX = 15300;
    s.RaketeY = 300;
    s.CountdownAnzeige[24] = false;
    SchussAuf(s, 1, 15300 + f.dx, 300 + f.dy);
    s.SchuesseFliegen();
    EXPECT_EQ(s.RaketeLeben, f.trifft ? 9 : 10) << f.dx << ", " << f.dy;
  }
}

TEST(Waffen, ShotsFlyFifteenPxPerStepAlongTheirDirection) {
  auto p = Runde();
  Spielfenster& s = *p;
  s.SchussAktiv[1] = true;
  s.SchussX[1] = 15000, s.SchussY[1] = 300;
  s.SchussDx[1] = 0.6, s.SchussDy[1] = -0.8;
  s.Schritt = 2;
  s.GameOverZeit = 1;  // shots in flight go on after the round is lost
  s.SchuesseFliegen();
  EXPECT_DOUBLE_EQ(s.SchussX[1], 15018);
  EXPECT_DOUBLE_EQ(s.SchussY[1], 276);
}

}  // namespace
