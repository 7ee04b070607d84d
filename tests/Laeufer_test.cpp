// The menu runners: how many pixels each speed group moves per frame, the
// random walk along the traces (never off a path, never straight back, each
// branch with its chance, the candidates in their fixed order), and the
// trails' colours with the black head.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Testumgebung.h"
#include "app/Spielfenster.h"
#include "app/Ablauf.h"
#include "display/Katalog.h"
#include "ui/Laeufer.h"
#include "ui/Menue.h"

namespace {

void MaskeLeeren(Spielfenster& s) {
  for (auto& spalte : s.laeufer.LaeuferMaske) spalte.fill(false);
}

// Paths drawn with '#', top-left at (x0, y0).
void MaskeZeichnen(Spielfenster& s, const std::vector<std::string>& bild, int32_t x0, int32_t y0) {
  MaskeLeeren(s);
  for (size_t y = 0; y < bild.size(); ++y)
    for (size_t x = 0; x < bild[y].size(); ++x)
      if (bild[y][x] == '#') s.laeufer.LaeuferMaske[x0 + x + 1][y0 + y + 1] = true;
}

// The frame line around the whole picture, the one path every runner
// picture has.
void Rahmen(Spielfenster& s) {
  MaskeLeeren(s);
  for (int32_t x = 0; x < 640; ++x)
    s.laeufer.LaeuferMaske[x + 1][0 + 1] = s.laeufer.LaeuferMaske[x + 1][479 + 1] = true;
  for (int32_t y = 0; y < 480; ++y)
    s.laeufer.LaeuferMaske[0 + 1][y + 1] = s.laeufer.LaeuferMaske[639 + 1][y + 1] = true;
}

void Setze(Spielfenster& s, int32_t j, int32_t x, int32_t y, int32_t dx, int32_t dy) {
  for (int32_t t = 0; t <= 63; ++t) {
    s.laeufer.LaeuferX[j][t] = x;
    s.laeufer.LaeuferY[j][t] = y;
  }
  s.laeufer.LaeuferDX[j] = dx;
  s.laeufer.LaeuferDY[j] = dy;
}

// A small closed circuit: T-junctions at the top, left, right and bottom
// edges and a crossing in the middle (at (4, 3) of the picture).
const std::vector<std::string> kSchaltung = {
    "#########",  //
    "#...#...#",  //
    "#...#...#",  //
    "#########",  //
    "#...#...#",  //
    "#########",  //
};
constexpr int32_t kX0 = 10, kY0 = 20;

struct Schrittzahl {
  int32_t dt, langsam, mittel, schnell;  // runners 1..17, 18..33, 34..50
};

class LaeuferSchritte : public ::testing::TestWithParam<Schrittzahl> {};

TEST_P(LaeuferSchritte, EachGroupMovesByItsRoundedStepCount) {
  const Schrittzahl f = GetParam();
  auto p = std::make_unique<Spielfenster>();
  Spielfenster& s = *p;
  s.Randomize(7);
  Rahmen(s);
  // On the top row of the frame line a runner heading right has one way on.
  for (int32_t j = 1; j <= 50; ++j) Setze(s, j, 100, 0, 1, 0);
  s.LaeuferBewegen(f.dt);
  for (int32_t j = 1; j <= 50; ++j) {
    const int32_t erwartet = j <= 17 ? f.langsam : j <= 33 ? f.mittel : f.schnell;
    EXPECT_EQ(s.laeufer.LaeuferX[j][0] - 100, erwartet) << "runner " << j << ", dt " << f.dt;
    EXPECT_EQ(s.laeufer.LaeuferY[j][0], 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Zeiten, LaeuferSchritte,
                         ::testing::Values(Schrittzahl{100, 17, 20, 25},  // the 100 ms bound
                                           Schrittzahl{3, 0, 1, 1},       // 0.5 rounds to 0
                                           Schrittzahl{0, 0, 0, 0},
                                           Schrittzahl{10, 2, 2, 2},      // 2.5 rounds to 2
                                           Schrittzahl{15, 2, 3, 4},      // 2.5 -> 2, 3.75 -> 4
                                           Schrittzahl{30, 5, 6, 8}));    // 7.5 -> 8

TEST(Laeufer, WalkStaysOnThePathAndNeverTurnsBack) {
  auto p = std::make_unique<Spielfenster>();
  Spielfenster& s = *p;
  s.Randomize(12345);
  MaskeZeichnen(s, kSchaltung, kX0, kY0);
  Setze(s, 1, kX0, kY0, 1, 0);

  // Choices made when arriving at the crossing, by arrival direction.
  std::map<std::pair<int, int>, std::map<std::pair<int, int>, int>> amKreuz;
  for (int n = 0; n < 20000; ++n) {
    const int32_t x = s.laeufer.LaeuferX[1][0], y = s.laeufer.LaeuferY[1][0];
    const int32_t dx = s.laeufer.LaeuferDX[1], dy = s.laeufer.LaeuferDY[1];
    std::array<int32_t, 64> altX = s.laeufer.LaeuferX[1], altY = s.laeufer.LaeuferY[1];
    s.LaeuferSchritt(1);
    const int32_t ndx = s.laeufer.LaeuferDX[1], ndy = s.laeufer.LaeuferDY[1];
    ASSERT_EQ(std::abs(ndx) + std::abs(ndy), 1) << "step " << n;
    ASSERT_FALSE(ndx == -dx && ndy == -dy) << "turned back at (" << x << ", " << y << "), step " << n;
    ASSERT_EQ(s.laeufer.LaeuferX[1][0], x + ndx);
    ASSERT_EQ(s.laeufer.LaeuferY[1][0], y + ndy);
    ASSERT_TRUE(s.laeufer.Maske(s.laeufer.LaeuferX[1][0], s.laeufer.LaeuferY[1][0])) << "left the path, step " << n;
    // The trail moves on by one point; point 1 repeats the head.
    ASSERT_EQ(s.laeufer.LaeuferX[1][1], s.laeufer.LaeuferX[1][0]);
    ASSERT_EQ(s.laeufer.LaeuferY[1][1], s.laeufer.LaeuferY[1][0]);
    for (int t = 2; t <= 63; ++t) {
      ASSERT_EQ(s.laeufer.LaeuferX[1][t], altX[t - 1]);
      ASSERT_EQ(s.laeufer.LaeuferY[1][t], altY[t - 1]);
    }
    if (x == kX0 + 4 && y == kY0 + 3) ++amKreuz[{dx, dy}][{ndx, ndy}];
  }

  // At the crossing each of the three ways on is taken about equally often.
  ASSERT_FALSE(amKreuz.empty());
  for (const auto& [kommt, wahl] : amKreuz) {
    int gesamt = 0;
    for (const auto& [w, n] : wahl) gesamt += n;
    if (gesamt < 60) continue;
    EXPECT_EQ(wahl.size(), 3u) << "arriving " << kommt.first << "," << kommt.second;
    for (const auto& [w, n] : wahl) EXPECT_GT(n, gesamt / 5) << "way " << w.first << "," << w.second;
  }
}

TEST(Laeufer, PicksCandidateIntRTimesKInTheFixedOrder) {
  // (position in the circuit, direction) -> the candidates in the order
  // right, left, down, up, without the way back.
  struct Fall {
    int32_t x, y, dx, dy;
    std::vector<std::pair<int32_t, int32_t>> kandidaten;
  };
  const std::vector<Fall> faelle = {
      {4, 3, 1, 0, {{1, 0}, {0, 1}, {0, -1}}},    // crossing, from the left
      {4, 3, -1, 0, {{-1, 0}, {0, 1}, {0, -1}}},  // crossing, from the right
      {4, 3, 0, 1, {{1, 0}, {-1, 0}, {0, 1}}},    // crossing, from above
      {4, 3, 0, -1, {{1, 0}, {-1, 0}, {0, -1}}},  // crossing, from below
      {4, 0, 1, 0, {{1, 0}, {0, 1}}},             // T at the top edge
      {0, 3, 0, 1, {{1, 0}, {0, 1}}},             // T at the left edge
      {8, 3, 0, -1, {{-1, 0}, {0, -1}}},          // T at the right edge
      {2, 0, 1, 0, {{1, 0}}},                     // straight on
      {0, 0, -1, 0, {{0, 1}}},                    // round the corner
  };
  auto p = std::make_unique<Spielfenster>();
  Spielfenster& s = *p;
  MaskeZeichnen(s, kSchaltung, kX0, kY0);
  for (const Fall& f : faelle) {
    for (uint64_t saat = 1; saat <= 40; ++saat) {
      s.Randomize(saat);
      const uint64_t zustand = s.ablauf.ZufallsZustand;
      const double r = s.Rnd();
      s.ablauf.ZufallsZustand = zustand;
      const auto k = static_cast<int32_t>(f.kandidaten.size());
      const auto erwartet = f.kandidaten[static_cast<size_t>(static_cast<int32_t>(r * k))];
      Setze(s, 2, kX0 + f.x, kY0 + f.y, f.dx, f.dy);
      s.LaeuferSchritt(2);
      EXPECT_EQ(s.laeufer.LaeuferDX[2], erwartet.first) << "at " << f.x << "," << f.y << " r " << r;
      EXPECT_EQ(s.laeufer.LaeuferDY[2], erwartet.second) << "at " << f.x << "," << f.y << " r " << r;
      EXPECT_EQ(s.laeufer.LaeuferX[2][0], kX0 + f.x + erwartet.first);
      EXPECT_EQ(s.laeufer.LaeuferY[2][0], kY0 + f.y + erwartet.second);
    }
  }
}

TEST(Laeufer, PositionsOutsideThePictureAreNeverCandidates) {
  // Along the frame line the border around the picture is no path: the
  // runners go round the corners and stay inside.
  auto p = std::make_unique<Spielfenster>();
  Spielfenster& s = *p;
  s.Randomize(99);
  Rahmen(s);
  Setze(s, 1, 630, 0, 1, 0);
  Setze(s, 34, 0, 470, 0, 1);
  for (int n = 0; n < 3000; ++n) {
    s.LaeuferSchritt(1);
    s.LaeuferSchritt(34);
    for (int j : {1, 34}) {
      ASSERT_GE(s.laeufer.LaeuferX[j][0], 0);
      ASSERT_LE(s.laeufer.LaeuferX[j][0], 639);
      ASSERT_GE(s.laeufer.LaeuferY[j][0], 0);
      ASSERT_LE(s.laeufer.LaeuferY[j][0], 479);
    }
  }
  // 3000 steps along a 2236-pixel loop: both went round at least one corner.
  EXPECT_NE(s.laeufer.LaeuferY[1][0], 0);
  EXPECT_NE(s.laeufer.LaeuferX[34][0], 0);
}

// ---------------------------------------------------------------------------
// Drawing the trails and the frame's timing, on the real display layer.

class LaeuferBild : public tu::Test {};

TEST_F(LaeuferBild, TrailsUseTheRunnersFamilyOldPointsFirstWithABlackHead) {
  auto s = u.Spiel(false);
  ASSERT_TRUE(s->katalog.BackBuffer);
  for (int32_t f = 1; f <= 3; ++f)
    for (int32_t t = 1; t <= 64; ++t) s->laeufer.LaeuferFarben[size_t(t)][size_t(f)] = uint32_t(0x1000 * f + t);
  // Each runner one step after a collapsed start: points 0 and 1 agree.
  for (int32_t j = 1; j <= 50; ++j)
    for (int32_t t = 0; t <= 63; ++t) {
      s->laeufer.LaeuferX[j][t] = 10 * j;
      s->laeufer.LaeuferY[j][t] = 100 + (t == 0 ? 0 : t - 1);
    }
  u.ProtokollAn();
  s->LaeuferZeichnen();
  u.ProtokollAus();
  ASSERT_EQ(u.protokoll.size(), 3200u);
  size_t i = 0;
  for (int32_t j = 1; j <= 50; ++j) {
    const int32_t familie = j % 3 + 1;  // 3, 6, ... green (1); 1, 4, ... red (2); 2, 5, ... blue (3)
    for (int32_t t = 63; t >= 0; --t, ++i) {
      const dd::BlitEintrag& e = u.protokoll[i];
      ASSERT_EQ(e.art, dd::BlitEintrag::Art::Pixel);
      EXPECT_EQ(e.ziel, s->katalog.BackBuffer->Name());
      EXPECT_EQ(e.x, s->laeufer.LaeuferX[j][t]);
      EXPECT_EQ(e.y, s->laeufer.LaeuferY[j][t]);
      EXPECT_EQ(e.wert, t == 0 ? 0u : uint32_t(0x1000 * familie + t)) << "runner " << j << " point " << t;
    }
  }
  EXPECT_EQ(u.protokoll[63 + 64 * 2].wert, 0u);  // runner 3's head
  EXPECT_EQ(u.protokoll[64 * 2].wert, 0x1000u + 63);  // runner 3, family 1
  EXPECT_EQ(u.protokoll[0].wert, 0x2000u + 63);        // runner 1, family 2
  EXPECT_EQ(u.protokoll[64].wert, 0x3000u + 63);       // runner 2, family 3

  // On the back buffer the head is black, point 2 the nearly white shade 2.
  const uint16_t* px = s->katalog.BackBuffer->Pixel();
  const int32_t abstand = s->katalog.BackBuffer->Abstand();
  for (int32_t j : {1, 2, 3}) {
    EXPECT_EQ(px[100 * abstand + 10 * j], 0);
    EXPECT_EQ(px[101 * abstand + 10 * j], 0x1000 * (j % 3 + 1) + 2);
  }
  // The lock is given back.
  const dd::RECT r{0, 0, 4, 4};
  EXPECT_EQ(s->katalog.BackBuffer->BltColorFill(&r, 0), 0);
}

TEST_F(LaeuferBild, AfterTheCatalogueEachRunnerIsOneBlackPixelOnAPath) {
  auto s = u.Spiel(true);
  ASSERT_TRUE(s->katalog.LaeuferBild);
  s->LaeuferZeichnen();
  const uint16_t* px = s->katalog.BackBuffer->Pixel();
  for (int32_t j = 1; j <= 50; ++j) {
    for (int32_t t = 1; t <= 63; ++t) {
      ASSERT_EQ(s->laeufer.LaeuferX[j][t], s->laeufer.LaeuferX[j][0]);
      ASSERT_EQ(s->laeufer.LaeuferY[j][t], s->laeufer.LaeuferY[j][0]);
    }
    EXPECT_TRUE(s->laeufer.Maske(s->laeufer.LaeuferX[j][0], s->laeufer.LaeuferY[j][0])) << "runner " << j;
    EXPECT_EQ(px[s->laeufer.LaeuferY[j][0] * s->katalog.BackBuffer->Abstand() + s->laeufer.LaeuferX[j][0]], 0);
  }
  EXPECT_EQ(s->laeufer.LaeuferFarben[0][1], 0u);
}

TEST_F(LaeuferBild, MenuFramesMoveTheRunnersByTheElapsedTimeAtMost100ms) {
  // The first menu frame measures from tick 0: 100 ms also where the
  // counter reads past 2^31 (after 24.9 days of uptime), never a step back.
  for (const uint32_t start : {5000u, 0x80000000u + 5000u, 0xFFFFF000u}) {
    SCOPED_TRACE(start);
    auto s = u.Spiel(true);
    s->ablauf.Modus = 2;
    s->menue.MenueSeite = 2;
    s->menue.ReglerY = 171;
    s->menue.MenueZeitVorher = 0;
    u.Stelle(start);  // long after the previous frame: counts as 100 ms
    const auto vorherX = s->laeufer.LaeuferX, vorherY = s->laeufer.LaeuferY;
    s->Zeichne_Menue();
    EXPECT_EQ(s->menue.MenueZeitVorher, static_cast<int32_t>(start));
    // After n steps, trail point n + 1 is where the runner stood before.
    for (auto [j, n] : {std::pair{1, 17}, {17, 17}, {18, 20}, {33, 20}, {34, 25}, {50, 25}}) {
      EXPECT_EQ(s->laeufer.LaeuferX[j][n + 1], vorherX[j][0]) << "runner " << j;
      EXPECT_EQ(s->laeufer.LaeuferY[j][n + 1], vorherY[j][0]) << "runner " << j;
      EXPECT_FALSE(s->laeufer.LaeuferX[j][n] == vorherX[j][0] && s->laeufer.LaeuferY[j][n] == vorherY[j][0])
          << "runner " << j;
    }

    // 3 ms later: the slow group stands, the others move one pixel.
    const auto davorX = s->laeufer.LaeuferX, davorY = s->laeufer.LaeuferY;
    u.Stelle(start + 3);
    s->Zeichne_Menue();
    for (int32_t j = 1; j <= 50; ++j) {
      if (j <= 17) {
        EXPECT_EQ(s->laeufer.LaeuferX[j], davorX[j]) << "runner " << j;
        EXPECT_EQ(s->laeufer.LaeuferY[j], davorY[j]) << "runner " << j;
      } else {
        EXPECT_EQ(s->laeufer.LaeuferX[j][2], davorX[j][0]) << "runner " << j;
        EXPECT_EQ(s->laeufer.LaeuferY[j][2], davorY[j][0]) << "runner " << j;
        EXPECT_EQ(
            std::abs(s->laeufer.LaeuferX[j][0] - davorX[j][0]) + std::abs(s->laeufer.LaeuferY[j][0] - davorY[j][0]), 1);
      }
    }
  }
}

}  // namespace
