// The sprite catalogue: creation order and failure, the runner tables
// derived from the runner picture, and where the runners are placed.
#include <gtest/gtest.h>

#include <cmath>

#include "Testumgebung.h"
#include "app/Zahlen.h"
#include "display/Katalog.h"
#include "ui/Laeufer.h"

namespace {

// These tests paint synthetic pictures, register them under the sheet names and compare what the
// catalogue and the runners make of them. A picture has to be registered before the surfaces are
// created, by u.Spiel(true) or an explicit InitSurfaces, because the path mask, colour table and
// start positions come from it then. GitterPfad and Rampe both paint the picture and supply the
// expected values, so a change to either moves both sides together.
constexpr tu::RGB Pfad{40, 220, 60};
constexpr tu::RGB Grund{50, 50, 50};

// A grid of one-pixel paths: a frame line, rows y % 20 == 10, columns x % 40 == 20
// below row 10 (clear of the colour ramps in rows 2, 4, 6).
bool GitterPfad(int32_t x, int32_t y) {
  return x == 0 || y == 0 || x == 639 || y == 479 || y % 20 == 10 || (x % 40 == 20 && y >= 10);
}

// Row 2 fades green, row 4 red and row 6 blue, from 254 at x = 1 down to 191 at x = 64, with the
// other two channels at 10. Row 2 * f therefore holds the ramp of colour family f.
tu::RGB Rampe(int32_t x, int32_t y) {
  if (x >= 1 && x <= 64 && (y == 2 || y == 4 || y == 6))
    return {uint8_t(y == 4 ? 255 - x : 10), uint8_t(y == 2 ? 255 - x : 10), uint8_t(y == 6 ? 255 - x : 10)};
  return Grund;
}

class KatalogTest : public tu::Test {};

TEST_F(KatalogTest, CreatesEverySheetWithTheBlackKey) {
  auto spiel = u.Spiel(true);
  const dd::SurfacePtr* blaetter[] = {
      &spiel->katalog.TextZeile,     &spiel->katalog.AstronautBild, &spiel->katalog.BodenBild,
      &spiel->katalog.FeuerBild,     &spiel->katalog.AutoBild,      &spiel->katalog.Rad1Bild,
      &spiel->katalog.Rad2Bild,      &spiel->katalog.KanoneBild,    &spiel->katalog.Feind1Bild,
      &spiel->katalog.ExplosionBild, &spiel->katalog.BombeBild,     &spiel->katalog.StationBild,
      &spiel->katalog.AnzeigeBild,   &spiel->katalog.BergeBild,     &spiel->katalog.MenueBild,
      &spiel->katalog.LaeuferBild,   &spiel->katalog.GalaxyBild,    &spiel->katalog.PointerBild,
      &spiel->katalog.SchriftBild};
  for (const auto* b : blaetter) EXPECT_TRUE(*b) << "sheet missing";
  EXPECT_EQ(spiel->katalog.MenueBild->Breite(), 640);
  EXPECT_EQ(spiel->katalog.MenueBild->Hoehe(), 1480);
  EXPECT_EQ(spiel->katalog.SchriftBild->Breite(), 323);
}

TEST_F(KatalogTest, AFailingSheetLeavesTheEarlierOnesUsable) {
  dd::RegistriereRessource("bombe.bmp", {'B', 'M', 0, 0});  // not a picture
  auto spiel = u.Spiel(true);
  EXPECT_TRUE(spiel->katalog.ExplosionBild);
  EXPECT_FALSE(spiel->katalog.BombeBild);
  // The font sheet's own picture is untouched; it stays empty because creation ends at the first
  // sheet that fails.
  EXPECT_FALSE(spiel->katalog.SchriftBild);
  u.ProtokollAn();
  EXPECT_NO_THROW(spiel->ddBitBlt(0, 0, 50, 50, spiel->katalog.ExplosionBild, 0, 0));
  EXPECT_THROW(spiel->ddBitBlt(0, 0, 50, 50, spiel->katalog.BombeBild, 0, 0), Fehlschlag);
}

TEST_F(KatalogTest, RunnerTablesComeFromThePicture) {
  u.Bitmap("MenueLaeufer.bmp", 640, 480,
           [](int32_t x, int32_t y) { return GitterPfad(x, y) ? Pfad : Rampe(x, y); });
  auto spiel = u.Spiel(true);
  // Both loops run one position past each edge, where the mask has to answer false.
  for (int32_t x = -1; x <= 640; ++x)
    for (int32_t y = -1; y <= 480; ++y) {
      // The bounds test is needed because GitterPfad also holds outside the picture, for example
      // at (-1, 10).
      const bool innen = x >= 0 && y >= 0 && x < 640 && y < 480;
      ASSERT_EQ(spiel->laeufer.Maske(x, y), innen && GitterPfad(x, y)) << x << "," << y;
    }
  for (int32_t k = 0; k <= 100; ++k)
    for (int32_t f = 0; f <= 3; ++f) {
      // Column 0, family 0 and shades above 64 have no ramp pixel and must stay 0.
      const bool rampe = k >= 1 && k <= 64 && f >= 1;
      const tu::RGB c = Rampe(k, 2 * f);
      EXPECT_EQ(spiel->laeufer.LaeuferFarben[k][f], rampe ? dd::Surface::Farbe(c.r, c.g, c.b) : 0u) << k << "," << f;
    }
}

// Replays the two random numbers of each runner on a twin with the same seed.
TEST_F(KatalogTest, RunnersDropOntoAPathAndPreferUpThenDownThenLeft) {
  u.Bitmap("MenueLaeufer.bmp", 640, 480, [](int32_t x, int32_t y) { return GitterPfad(x, y) ? Pfad : Grund; });
  // Created without surfaces, so that the seed is set before InitSurfaces draws the runners'
  // random numbers.
  auto spiel = u.Spiel();
  Spielfenster zwilling;
  spiel->Randomize(1234);
  zwilling.Randomize(1234);
  spiel->InitSurfaces();
  for (int32_t k = 1; k <= 50; ++k) {
    const int32_t x = Gerundet(double(zwilling.Rnd()) * 639);
    // x is drawn before y, as the twin must consume the sequence in the same order. The search
    // below ends at row 479 at the latest, which is frame line: (5, 11) drops to (5, 30).
    int32_t y = Gerundet(double(zwilling.Rnd()) * 479);
    while (!GitterPfad(x, y)) ++y;
    // The whole trail starts collapsed onto the head's position.
    for (int32_t t = 0; t <= 63; ++t) {
      ASSERT_EQ(spiel->laeufer.LaeuferX[k][t], x) << "runner " << k;
      ASSERT_EQ(spiel->laeufer.LaeuferY[k][t], y) << "runner " << k;
    }
    // Without the bounds a runner at (0, 0) would seem to have a path above it, since x == 0 alone
    // satisfies GitterPfad.
    auto pfad = [&](int32_t px, int32_t py) { return px >= 0 && py >= 0 && px < 640 && py < 480 && GitterPfad(px, py); };
    // Right is the fallback and is not checked. At (5, 30) neither vertical neighbour is a path,
    // so the runner heads left.
    const std::pair<int32_t, int32_t> richtung = pfad(x, y - 1)   ? std::pair{0, -1}
                                                 : pfad(x, y + 1) ? std::pair{0, 1}
                                                 : pfad(x - 1, y) ? std::pair{-1, 0}
                                                                  : std::pair{1, 0};
    EXPECT_EQ(std::pair(spiel->laeufer.LaeuferDX[k], spiel->laeufer.LaeuferDY[k]), richtung) << "runner " << k;
  }
}

TEST_F(KatalogTest, WithoutAFrameLineARunnerStopsOnTheBottomRow) {
  // Paths only in the left half: runners starting right of them find none.
  u.Bitmap("MenueLaeufer.bmp", 640, 480, [](int32_t x, int32_t y) { return (x < 300 && y % 20 == 0) ? Pfad : Grund; });
  auto spiel = u.Spiel(true);
  int32_t rechts = 0;
  for (int32_t k = 1; k <= 50; ++k) {
    if (spiel->laeufer.LaeuferX[k][0] < 300) {
      // The last path row is 460, so a start below it, say at 465, also runs down to 479.
      EXPECT_TRUE(spiel->laeufer.Maske(spiel->laeufer.LaeuferX[k][0], spiel->laeufer.LaeuferY[k][0]) ||
                  spiel->laeufer.LaeuferY[k][0] == 479);
    } else {
      ++rechts;
      EXPECT_EQ(spiel->laeufer.LaeuferY[k][0], 479);
    }
  }
  // Ensures the branch for runners without a path was exercised at all.
  EXPECT_GT(rechts, 0);
}

}  // namespace
