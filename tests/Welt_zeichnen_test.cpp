// The world on screen, through the blit log: each kind of enemy's animation
// frame at chosen clock values (halves to even, Mod wrap, the cluster's
// swing back), the lander's frame by height with its limits, explosions and
// their lengths, the drawing order of kinds and members, the rocket's
// images, red flash and exhaust, the station's pieces and explosions, and
// the ground cells' tiles at the ring's ends and at the screen's edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Szene.h"
#include "Testumgebung.h"
#include "app/Spielfenster.h"
#include "display/Katalog.h"
#include "game/Feinde.h"
#include "game/Runde.h"
#include "game/Spieler.h"
#include "game/Station.h"
#include "game/Welt.h"

namespace {

using szene::Kopie;

enum class Art { Meteor, Feuerball, Scheibe, Traube, Lander, Plasma };

const char* Name(Art a) {
  switch (a) {
    case Art::Meteor: return "Meteor";
    case Art::Feuerball: return "Feuerball";
    case Art::Scheibe: return "Scheibe";
    case Art::Traube: return "Traube";
    case Art::Lander: return "Lander";
    case Art::Plasma: return "Plasma";
  }
  return "";
}

class WeltZeichnen : public szene::Test {
 protected:
  // Member i of kind a at world (x, y) with gone-time weg; the kind's count
  // becomes at least i.
  void Setze(Art a, int i, float x, float y, int32_t weg = 0) {
    Spielfenster& g = s();
    switch (a) {
      case Art::Meteor:
        g.feinde.MeteorAnzahl = std::max(g.feinde.MeteorAnzahl, i), g.feinde.MeteorX[i] = x, g.feinde.MeteorY[i] = y,
        g.feinde.MeteorWeg[i] = weg;
        break;
      case Art::Feuerball:
        g.feinde.FeuerballAnzahl = std::max(g.feinde.FeuerballAnzahl, i), g.feinde.FeuerballX[i] = x,
        g.feinde.FeuerballY[i] = y;
        g.feinde.FeuerballTreffer[i] = weg;
        break;
      case Art::Scheibe:
        g.feinde.ScheibeAnzahl = std::max(g.feinde.ScheibeAnzahl, i), g.feinde.ScheibeX[i] = x,
        g.feinde.ScheibeY[i] = y;
        g.feinde.ScheibeTreffer[i] = weg;
        break;
      case Art::Traube:
        g.feinde.TraubeAnzahl = std::max(g.feinde.TraubeAnzahl, i), g.feinde.TraubeX[i] = x, g.feinde.TraubeY[i] = y,
        g.feinde.TraubeTreffer[i] = weg;
        break;
      case Art::Lander:
        g.feinde.LanderAnzahl = std::max(g.feinde.LanderAnzahl, i), g.feinde.LanderX[i] = x, g.feinde.LanderY[i] = y;
        g.feinde.LanderEinschlag[i] = weg;
        break;
      case Art::Plasma: g.station.PlasmaX[i] = x, g.station.PlasmaY[i] = y, g.station.PlasmaWeg[i] = weg; break;
    }
  }
  void Leeren() {
    Spielfenster& g = s();
    g.feinde.MeteorAnzahl = g.feinde.FeuerballAnzahl = g.feinde.ScheibeAnzahl = g.feinde.TraubeAnzahl =
        g.feinde.LanderAnzahl = 0;
    g.station.PlasmaWeg.fill(1);
  }
};

TEST_F(WeltZeichnen, EnemyFramesFollowTheClock) {
  struct Fall {
    Art art;
    int32_t zeit;
    int32_t spalte, frame;
  };
  const std::vector<Fall> faelle = {
      {Art::Meteor, 0, 50, 0},       {Art::Meteor, 150, 50, 2},     {Art::Meteor, 250, 50, 2},
      {Art::Meteor, 850, 50, 8},     {Art::Meteor, 900, 50, 0},     {Art::Feuerball, 225, 0, 2},
      {Art::Feuerball, 375, 0, 2},   {Art::Feuerball, 1200, 0, 8},  {Art::Feuerball, 1350, 0, 0},
      {Art::Scheibe, 20, 150, 0},    {Art::Scheibe, 60, 150, 2},    {Art::Scheibe, 200, 150, 5},
      {Art::Scheibe, 220, 150, 0},   {Art::Traube, 70, 250, 0},     {Art::Traube, 210, 250, 2},
      {Art::Traube, 1400, 250, 10},  {Art::Traube, 1470, 250, 10},  {Art::Traube, 1540, 250, 9},
      {Art::Traube, 1610, 250, 8},   {Art::Traube, 2800, 250, 0},   {Art::Traube, 2940, 250, 0},
      {Art::Plasma, 225, 100, 2},    {Art::Plasma, 1275, 100, 8},   {Art::Plasma, 1350, 100, 0},
  };
  for (const Fall& f : faelle) {
    Leeren();
    Setze(f.art, 1, 12580, 200);  // camera 12480: at (75, 175)
    s().runde.Spielzeit = f.zeit;
    EXPECT_EQ(Von(Bild(), s().katalog.Feind1Bild), (std::vector<Kopie>{{75, 175, 50, 50, f.spalte, 50 * f.frame}}))
        << Name(f.art) << " at " << f.zeit;
  }
}

TEST_F(WeltZeichnen, LanderFrameFollowsItsHeight) {
  struct Fall {
    float y;
    std::vector<Kopie> lander;
  };
  const std::vector<Fall> faelle = {
      {419.6f, {{75, 395, 50, 50, 200, 300}}},  // 420 \ 60 = 7, lowered to 6
      {360, {{75, 335, 50, 50, 200, 300}}},
      {359.4f, {{75, 334, 50, 50, 200, 250}}},  // 359 \ 60 = 5
      {59.5f, {{75, 34, 50, 50, 200, 50}}},     // 60 (even) \ 60 = 1; 34.5 -> 34
      {20, {{75, 0, 50, 45, 200, 5}}},          // frame 0, its top cut off
      {-59, {}},                                // frame 0, above the screen
      {-130, {}},                               // -2 raised to 0, above the screen
  };
  for (const Fall& f : faelle) {
    Leeren();
    Setze(Art::Lander, 1, 12580, f.y);
    const auto log = Bild();
    EXPECT_EQ(Von(log, s().katalog.Feind1Bild), f.lander) << "y " << f.y;
    EXPECT_TRUE(szene::Geflippt(log)) << "y " << f.y;
  }
}

TEST_F(WeltZeichnen, ExplosionsReplaceGoneEnemies) {
  struct Fall {
    Art art;
    int32_t d;
    std::vector<Kopie> explosion;
  };
  const std::vector<Fall> faelle = {
      {Art::Meteor, 0, {{75, 175, 50, 50, 0, 0}}},      {Art::Meteor, 799, {{75, 175, 50, 50, 0, 750}}},
      {Art::Meteor, 800, {}},                           {Art::Feuerball, 50, {{75, 175, 50, 50, 0, 50}}},
      {Art::Feuerball, 800, {}},                        {Art::Scheibe, 799, {{75, 175, 50, 50, 0, 750}}},
      {Art::Traube, 420, {{75, 175, 50, 50, 0, 400}}},  {Art::Traube, 800, {}},
      {Art::Lander, 799, {{75, 175, 50, 50, 0, 750}}},  {Art::Lander, 800, {}},
      {Art::Plasma, 30, {{75, 175, 50, 50, 50, 50}}},   {Art::Plasma, 479, {{75, 175, 50, 50, 50, 750}}},
      {Art::Plasma, 480, {}},
  };
  for (const Fall& f : faelle) {
    Leeren();
    Setze(f.art, 1, 12580, 200, 20000);
    s().runde.Spielzeit = 20000 + f.d;
    const auto log = Bild();
    EXPECT_EQ(Von(log, s().katalog.ExplosionBild), f.explosion) << Name(f.art) << " " << f.d << " ms after";
    EXPECT_TRUE(Von(log, s().katalog.Feind1Bild).empty()) << Name(f.art);
  }
}

TEST_F(WeltZeichnen, KindsAndMembersInTheirOrder) {
  Leeren();
  Setze(Art::Plasma, 3, 12880, 200);
  Setze(Art::Lander, 1, 12830, 200);
  Setze(Art::Traube, 1, 12780, 200);
  Setze(Art::Scheibe, 1, 12730, 200);
  Setze(Art::Feuerball, 1, 12680, 200);
  Setze(Art::Meteor, 2, 12630, 200);
  Setze(Art::Meteor, 1, 12580, 200);
  s().runde.Spielzeit = 100000;
  // frames at 100000 ms: meteor 1000 Mod 9 = 1, fire ball 667 Mod 9 = 1,
  // disk 2500 Mod 6 = 4, cluster 714 Mod 21 = 0, lander 200 \ 60 = 3, plasma 1
  const std::vector<Kopie> erwartet = {
      {75, 175, 50, 50, 50, 50},   {125, 175, 50, 50, 50, 50}, {175, 175, 50, 50, 0, 50},
      {225, 175, 50, 50, 150, 200}, {275, 175, 50, 50, 250, 0}, {325, 175, 50, 50, 200, 150},
      {375, 175, 50, 50, 100, 50},
  };
  EXPECT_EQ(Von(Bild(), s().katalog.Feind1Bild), erwartet);
}

TEST_F(WeltZeichnen, RocketImagesFlashAndExhaust) {
  struct Fall {
    float truck;
    int32_t seitTreffer, zeit;
    bool gestartet;
    std::vector<Kopie> rakete, abgas;
  };
  // RaketeX 13100, RaketeY 200, camera 12800: the rocket at (255, 184)
  const std::vector<Fall> faelle = {
      {12900, 100, 10100, false, {{255, 184, 90, 32, 0, 152}}, {}},  // points left, white
      {12900, 99, 10100, false, {{255, 184, 90, 32, 0, 216}}, {}},   // red for 100 ms after a hit
      {13200, 100, 10100, false, {{255, 184, 90, 32, 0, 120}}, {}},  // points right, white
      {13200, 0, 10100, false, {{255, 184, 90, 32, 0, 184}}, {}},
      {13100, 500, 10100, false, {{255, 184, 90, 32, 0, 120}}, {}},  // truck level with it: right
      {12900, 500, 10100, true, {{255, 184, 90, 32, 0, 152}}, {{345, 193, 30, 15, 30, 45}}},
      {13200, 500, 10100, true, {{255, 184, 90, 32, 0, 120}}, {{225, 193, 30, 15, 30, 30}}},
      {13200, 500, 10150, true, {{255, 184, 90, 32, 0, 120}}, {{225, 193, 30, 15, 60, 30}}},
      {13200, 500, 10050, true, {{255, 184, 90, 32, 0, 120}}, {{225, 193, 30, 15, 0, 30}}},
  };
  for (const Fall& f : faelle) {
    Spielfenster& g = s();
    g.spieler.KameraX = 12800;
    g.station.RaketeX = 13100;
    g.station.RaketeY = 200;
    g.spieler.TruckX = f.truck;
    g.runde.Spielzeit = f.zeit;
    g.station.RaketeTreffer = f.zeit - f.seitTreffer;
    g.station.CountdownAnzeige[24] = !f.gestartet;
    const auto log = Bild();
    EXPECT_EQ(Von(log, g.katalog.StationBild), f.rakete)
        << "truck " << f.truck << " hit " << f.seitTreffer << " ms ago";
    EXPECT_EQ(Von(log, g.katalog.FeuerBild), f.abgas) << "truck " << f.truck << " at " << f.zeit;
  }
}

TEST_F(WeltZeichnen, NoRocketOnceTheRoundIsLost) {
  Spielfenster& g = s();
  g.spieler.KameraX = 12800;
  g.station.RaketeX = 13100;
  g.station.RaketeY = 200;
  g.station.CountdownAnzeige[24] = false;
  g.spieler.TruckX = 16000;  // its explosion well off the screen
  g.runde.GameOverZeit = g.runde.Spielzeit - 10;
  auto log = Bild();
  EXPECT_TRUE(Von(log, g.katalog.StationBild).empty());
  EXPECT_TRUE(Von(log, g.katalog.FeuerBild).empty());
  g.station.StationZerstoert = g.runde.Spielzeit - 10;
  log = Bild();
  EXPECT_TRUE(Von(log, g.katalog.ExplosionBild).empty());
  g.runde.GameOverZeit = 0;
  EXPECT_EQ(Von(Bild(), g.katalog.ExplosionBild), (std::vector<Kopie>{{275, 175, 50, 50, 0, 0}}));
}

TEST_F(WeltZeichnen, StationPieces) {
  struct Fall {
    float truck, kamera;
    std::vector<Kopie> station;
  };
  // StationX 13000
  const std::vector<Fall> faelle = {
      {12999.5f, 12800,
       {{160, 421, 80, 40, 0, 80}, {160, 381, 80, 40, 0, 0}, {5, 397, 40, 64, 90, 0}, {355, 397, 40, 64, 90, 64}}},
      {13000, 12800,
       {{160, 421, 80, 40, 0, 80}, {160, 381, 80, 40, 0, 40}, {5, 397, 40, 64, 90, 0}, {355, 397, 40, 64, 90, 64}}},
      {14000, 12800,
       {{160, 421, 80, 40, 0, 80}, {160, 381, 80, 40, 0, 40}, {5, 397, 40, 64, 90, 0}, {355, 397, 40, 64, 90, 64}}},
      // s = 199.5: 159.5 -> 160, 4.5 -> 4, 354.5 -> 354
      {12000, 12800.5f,
       {{160, 421, 80, 40, 0, 80}, {160, 381, 80, 40, 0, 0}, {4, 397, 40, 64, 90, 0}, {354, 397, 40, 64, 90, 64}}},
  };
  for (const Fall& f : faelle) {
    Spielfenster& g = s();
    g.station.StationX = 13000;
    g.station.RaketeX = 20000;  // the rocket well off the screen
    g.spieler.TruckX = f.truck;
    g.spieler.KameraX = f.kamera;
    EXPECT_EQ(Von(Bild(), g.katalog.StationBild), f.station) << "truck " << f.truck;
  }
}

TEST_F(WeltZeichnen, WonLevelShowsFourExplosionsTogether) {
  Spielfenster& g = s();
  g.spieler.KameraX = 12800;
  g.station.StationX = 13000;
  g.station.RaketeX = 13000;
  g.station.RaketeY = 300;
  g.station.StationZerstoert = 9000;
  for (const auto& [d, frame] : std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {150, 3}, {799, 15}, {800, -1}}) {
    g.runde.Spielzeit = 9000 + d;
    const auto log = Bild();
    EXPECT_TRUE(Von(log, g.katalog.StationBild).empty());
    std::vector<Kopie> erwartet;
    if (frame >= 0)
      erwartet = {{175, 275, 50, 50, 0, 50 * frame},  // the rocket
                  {175, 375, 50, 50, 0, 50 * frame},
                  {0, 405, 50, 50, 0, 50 * frame},
                  {350, 405, 50, 50, 0, 50 * frame}};
    EXPECT_EQ(Von(log, g.katalog.ExplosionBild), erwartet) << d << " ms after";
  }
}

TEST_F(WeltZeichnen, CraterTilesSeeTheirNeighbours) {
  struct Fall {
    std::vector<std::pair<int, int32_t>> zellen;  // cells that are not intact
    std::vector<std::pair<int32_t, int32_t>> kacheln;  // screen x -> tile x
  };
  // Camera 12800, player 12900: cell 512 is drawn at x 0 (its copy nearest
  // the player), cell 1 at 25, cell i at 25 i.
  const std::vector<Fall> faelle = {
      {{{1, -1}}, {{0, 0}, {25, 25}, {50, 0}}},                          // a lone crater
      {{{1, -1}, {512, -1}}, {{0, 50}, {25, 100}, {50, 0}}},             // across the ring's ends
      {{{1, -1}, {2, -1}, {512, -1}}, {{0, 50}, {25, 75}, {50, 100}}},
      {{{1, -1}, {512, 1}}, {{0, 125}, {25, 100}}},                      // a repaired neighbour is open too
      {{{512, -1}, {511, -1}}, {{0, 100}, {25, 0}}},
      {{{9, 1}, {10, -1}, {11, 1}}, {{225, 125}, {250, 75}, {275, 125}}},  // between repaired cells
      {{{10, -1}, {11, -1}}, {{225, 0}, {250, 50}, {275, 100}, {300, 0}}},
  };
  for (const Fall& f : faelle) {
    Spielfenster& g = s();
    g.spieler.KameraX = 12800;
    g.spieler.SpielerX = 12900;
    g.welt.Boden.fill(0);  // stale ends too: the frame refreshes them
    for (const auto& [i, w] : f.zellen) g.welt.Boden[i] = w;
    const auto kopien = Von(Bild(), g.katalog.BodenBild);
    for (const auto& [spalte, kachel] : f.kacheln) {
      const int32_t x = spalte;  // clang 14 cannot capture a structured binding in a lambda
      const auto it = std::find_if(kopien.begin(), kopien.end(), [&](const Kopie& k) { return k.x == x && k.y == 460; });
      ASSERT_NE(it, kopien.end()) << "x " << x;
      EXPECT_EQ(*it, (Kopie{x, 460, 25, 20, kachel, 0})) << "x " << x;
    }
    EXPECT_EQ(g.welt.Boden[0], g.welt.Boden[512]);
    EXPECT_EQ(g.welt.Boden[513], g.welt.Boden[1]);
  }
}

TEST_F(WeltZeichnen, GroundCellsAtTheScreenEdges) {
  struct Fall {
    float kamera, spieler;
    size_t anzahl;
    Kopie erste, letzte;
  };
  const std::vector<Fall> faelle = {
      // cell 4 (a crater) at -24 shows its rightmost column; cell 30 at 626
      {12924, 13244, 27, {0, 460, 1, 20, 49, 0}, {626, 460, 14, 20, 0, 0}},
      // cell 4 at -10; cell 30 at 640 draws nothing
      {12910, 13230, 26, {0, 460, 15, 20, 35, 0}, {615, 460, 25, 20, 0, 0}},
      // halves to even: cell 1 at 24.5 -> 24 comes first, cell 26 at 649.5 ->
      // 650 is not drawn, and cell 512 (its copy at 12800) at -0.5 -> 0 last
      {12800.5f, 13120, 26, {24, 460, 25, 20, 0, 0}, {0, 460, 25, 20, 0, 0}},
  };
  for (const Fall& f : faelle) {
    Spielfenster& g = s();
    g.welt.Boden.fill(0);
    g.welt.Boden[4] = -1;
    g.spieler.KameraX = f.kamera;
    g.spieler.SpielerX = f.spieler;
    std::vector<Kopie> kopien;
    for (const Kopie& k : Von(Bild(), g.katalog.BodenBild))
      if (k.y == 460) kopien.push_back(k);
    ASSERT_EQ(kopien.size(), f.anzahl) << "KameraX " << f.kamera;
    EXPECT_EQ(kopien.front(), f.erste) << "KameraX " << f.kamera;
    EXPECT_EQ(kopien.back(), f.letzte) << "KameraX " << f.kamera;
  }
}

TEST_F(WeltZeichnen, GroundCellsNearestThePlayerAcrossTheSeam) {
  Spielfenster& g = s();
  g.welt.Boden.fill(0);
  g.welt.Boden[1] = -1;
  g.spieler.KameraX = 25180;
  g.spieler.SpielerX = 25500;
  std::vector<Kopie> kopien;
  for (const Kopie& k : Von(Bild(), g.katalog.BodenBild))
    if (k.x == 420 || k.x == 445) kopien.push_back(k);
  // cell 512 at world 25600, cell 1 drawn one ring further on, at 25625
  EXPECT_EQ(kopien, (std::vector<Kopie>{{445, 460, 25, 20, 25, 0}, {420, 460, 25, 20, 0, 0}}));
}

// The cells drawn are those of a walk over all 512, in its order, wherever
// the camera and the player stand: across the ring's seams, the player far
// from the camera, the camera off the ring.
TEST_F(WeltZeichnen, GroundCellsAreThoseOfAWalkOverEveryCell) {
  Spielfenster& g = s();
  g.welt.Boden.fill(0);
  const auto erwartet = [&](double kamera, double spieler) {
    std::vector<int32_t> xs;
    for (int32_t i = 1; i <= 512; ++i) {
      double wx = 12800 + 25 * i;
      if (wx - spieler < -6400) wx += 12800;
      else if (wx - spieler > 6400) wx -= 12800;
      const int32_t sx = int32_t(std::rint(wx - kamera));
      if (sx > -25 && sx < 640) xs.push_back(sx);  // from 640 on the screen cuts it away
    }
    return xs;
  };
  for (double kamera = -700; kamera < 39000; kamera += 97.3) {
    for (const double abstand : {320.0, -7000.0, 9000.0}) {
      g.spieler.KameraX = float(kamera);
      g.spieler.SpielerX = float(kamera + abstand);
      std::vector<dd::BlitEintrag> log;
      dd::BlitProtokoll(&log);
      g.BodenZeichnen();
      dd::BlitProtokoll(nullptr);
      std::vector<int32_t> xs;  // where each cell starts, before the screen cut it
      for (const Kopie& k : Von(log, g.katalog.BodenBild)) xs.push_back(k.x == 0 ? k.w - 25 : k.x);
      EXPECT_EQ(xs, erwartet(g.spieler.KameraX, g.spieler.SpielerX))
          << "KameraX " << g.spieler.KameraX << " SpielerX " << g.spieler.SpielerX;
    }
  }
}

}  // namespace
