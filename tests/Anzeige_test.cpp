// The status display and the messages, through the blit log: the whole
// layer's copies in their order, the score's six digits and the level's two,
// the dark gap running round both gauges, the arrows' and labels' blinking,
// lit and dark lives, and when and in which order the messages appear.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Szene.h"
#include "Testumgebung.h"
#include "app/Spielfenster.h"
#include "app/Ablauf.h"
#include "display/Katalog.h"
#include "game/Gefahren.h"
#include "game/Runde.h"
#include "game/Spieler.h"
#include "game/Station.h"

namespace {

using szene::Kopie;

// Checks what a frame copies to the screen by setting game state directly and comparing the logged
// copies with literal coordinates. The fixture narrows a frame's copies to those taken from
// AnzeigeBild, then by size, and Ziffern turns the digit copies back into text. Each of these
// helpers calls Bild() anew, so a test has to set its state before asking for pieces. The message
// test reads the frame's log itself, because its texts come from other surfaces. Expected lists
// are compared as whole vectors, so a changed drawing order fails just as a wrong position does.
class Anzeige : public szene::Test {
 protected:
  std::vector<Kopie> Teile() { return Von(Bild(), p->katalog.AnzeigeBild); }
  // The copies of one size, e.g. 18 x 18 for the lamps.
  std::vector<Kopie> Teile(int32_t w, int32_t h) {
    std::vector<Kopie> r;
    for (const Kopie& k : Teile())
      if (k.w == w && k.h == h) r.push_back(k);
    return r;
  }
  // The digits shown from screen x a to b, as text.
  std::string Ziffern(int32_t a, int32_t b) {
    std::string t;
    // Digit cells are 12 pixels wide and start at source x 93, so 141 gives (141 - 93) / 12 = 4.
    // The text follows the order of the copies, not their x, so digits drawn from right to left
    // would read reversed.
    for (const Kopie& k : Teile(12, 12))
      if (k.x >= a && k.x <= b && k.y == 11 && k.qy == 48) t += char('0' + (k.qx - 93) / 12);
    return t;
  }
};

TEST_F(Anzeige, AllPiecesInTheirOrder) {
  Spielfenster& g = s();
  g.runde.Punkte = 42;
  g.station.Level = 7;
  g.gefahren.Leben = 3;
  g.runde.Spielzeit = 200;  // gap at lamp 5, arrows on, first label variant
  // Both gauges are cleared first, so that just the entries set below can appear in the expected
  // list.
  g.spieler.TankAnzeige.fill(false);
  g.station.CountdownAnzeige.fill(false);
  // Entries 1 to 24 are the lamps, 25 the left arrow and 26 the right one. Lamp 5 is set on both
  // gauges although it must be missing from the result: at 200 the gap covers it.
  g.spieler.TankAnzeige[4] = g.spieler.TankAnzeige[5] = g.spieler.TankAnzeige[6] = g.spieler.TankAnzeige[25] = true;
  g.station.CountdownAnzeige[5] = g.station.CountdownAnzeige[24] = g.station.CountdownAnzeige[26] = true;
  const std::vector<Kopie> erwartet = {
      // score 000042
      {20, 11, 12, 12, 93, 48}, {32, 11, 12, 12, 93, 48}, {44, 11, 12, 12, 93, 48}, {56, 11, 12, 12, 93, 48},
      {68, 11, 12, 12, 141, 48}, {80, 11, 12, 12, 117, 48},
      // left: label, gauge, lamps 4 and 6 (5 is the gap), left arrow
      {20, 110, 75, 5, 353, 41}, {20, 30, 73, 73, 0, 0}, {66, 44, 18, 18, 127, 0}, {70, 53, 18, 18, 163, 0},
      {43, 55, 12, 25, 73, 18},
      // level label and 07
      {500, 4, 95, 27, 213, 41}, {596, 11, 12, 12, 93, 48}, {608, 11, 12, 12, 177, 48},
      // right: label, gauge, lamp 24, right arrow
      {547, 110, 75, 5, 428, 41}, {547, 30, 73, 73, 0, 0}, {570, 35, 18, 18, 487, 0}, {585, 55, 12, 25, 88, 18},
      // three lives lit, two dark
      {222, 14, 36, 30, 0, 73}, {262, 14, 36, 30, 0, 73}, {302, 14, 36, 30, 0, 73}, {342, 14, 36, 30, 36, 73},
      {382, 14, 36, 30, 36, 73},
  };
  EXPECT_EQ(Teile(), erwartet);
}

TEST_F(Anzeige, ScoreAndLevelDigits) {
  struct Fall {
    int32_t punkte, level;
    std::string score, lvl;
  };
  // Numbers too long for their field keep their low digits: 1234567 shows 234567, and level 123
  // shows 23.
  const std::vector<Fall> faelle = {
      {42, 0, "000042", "00"}, {1234567, 7, "234567", "07"}, {0, 123, "000000", "23"},
      {999999, 99, "999999", "99"}, {1000000, 100, "000000", "00"},
  };
  for (const Fall& f : faelle) {
    s().runde.Punkte = f.punkte;
    s().station.Level = f.level;
    EXPECT_EQ(Ziffern(20, 80), f.score) << "Punkte " << f.punkte;
    EXPECT_EQ(Ziffern(596, 608), f.lvl) << "Level " << f.level;
  }
}

TEST_F(Anzeige, DarkGapRunsRoundBothGauges) {
  struct Fall {
    int32_t zeit, luecke;  // 0: no gap
  };
  // The cases follow Spielzeit / 40 % 24, with 0 meaning no gap: 239 gives 5, 240 gives 6, 960
  // gives 24 % 24 = 0 and 1000 gives 1. The pairs 39/40, 239/240 and 959/960 pin the edges of a
  // step.
  const std::vector<Fall> faelle = {{0, 0}, {39, 0}, {40, 1}, {200, 5}, {239, 5}, {240, 6},
                                    {920, 23}, {959, 23}, {960, 0}, {1000, 1}};
  for (const Fall& f : faelle) {
    s().runde.Spielzeit = f.zeit;
    std::vector<int> links, rechts;
    // No lamp is set here, so the test relies on the scene starting with all 24 lit on both
    // gauges.
    for (const Kopie& k : Teile(18, 18)) {
      // Reverses the source position 55 + 18 * lamp: 127 gives lamp 4.
      const int i = (k.qx - 55) / 18;
      // The gauges stand at x 20 and 547, so the middle of the 640-pixel picture separates their
      // lamps.
      if (k.x < 320) {
        EXPECT_EQ(k.x, s().ablauf.RingX[i] + 20);
        EXPECT_EQ(k.y, s().ablauf.RingY[i] + 30);
        links.push_back(i);
      } else {
        EXPECT_EQ(k.x, s().ablauf.RingX[i] + 547);
        EXPECT_EQ(k.y, s().ablauf.RingY[i] + 30);
        rechts.push_back(i);
      }
    }
    std::vector<int> erwartet;
    for (int i = 1; i <= 24; ++i)
      if (i != f.luecke) erwartet.push_back(i);
    EXPECT_EQ(links, erwartet) << "Spielzeit " << f.zeit;
    EXPECT_EQ(rechts, erwartet) << "Spielzeit " << f.zeit;
  }
  // an unlit lamp stays dark
  s().runde.Spielzeit = 0;
  // At time 0 there is no gap, so a missing lamp 7 can be due to this entry alone. The check is
  // limited to the left half because the countdown gauge still shows its own lamp 7.
  s().spieler.TankAnzeige[7] = false;
  for (const Kopie& k : Teile(18, 18)) EXPECT_FALSE(k.x < 320 && k.qx == 55 + 18 * 7);
}

TEST_F(Anzeige, ArrowsBlinkAndLabelsAlternate) {
  struct Fall {
    int32_t zeit;
    bool links, rechts;  // which arrows are set (both gauges alike)
    std::vector<Kopie> pfeile;
    int32_t labelY;
  };
  // Left gauge first, then the right, each with its left arrow before its right one; the cases
  // below pick by these indices.
  const std::vector<Kopie> alle = {
      {43, 55, 12, 25, 73, 18}, {58, 55, 12, 25, 88, 18}, {570, 55, 12, 25, 73, 18}, {585, 55, 12, 25, 88, 18}};
  // Arrows show while Spielzeit % 1000 is below 500, and the label's source row changes every 1000
  // between 41 and 46. So 1499 has arrows with row 46, while 1999 has none but keeps its label.
  const std::vector<Fall> faelle = {
      {0, true, true, alle, 41},    {499, true, true, alle, 41}, {500, true, true, {}, 41},
      {999, true, true, {}, 41},    {1000, true, true, alle, 46}, {1499, true, true, alle, 46},
      {1999, true, true, {}, 46},   {2000, true, true, alle, 41},
      {0, true, false, {alle[0], alle[2]}, 41}, {0, false, true, {alle[1], alle[3]}, 41},
      {0, false, false, {}, 41},
  };
  for (const Fall& f : faelle) {
    Spielfenster& g = s();
    g.runde.Spielzeit = f.zeit;
    g.spieler.TankAnzeige[25] = g.station.CountdownAnzeige[25] = f.links;
    g.spieler.TankAnzeige[26] = g.station.CountdownAnzeige[26] = f.rechts;
    EXPECT_EQ(Teile(12, 25), f.pfeile) << "Spielzeit " << f.zeit;
    EXPECT_EQ(Teile(75, 5), (std::vector<Kopie>{{20, 110, 75, 5, 353, f.labelY}, {547, 110, 75, 5, 428, f.labelY}}))
        << "Spielzeit " << f.zeit;
  }
}

TEST_F(Anzeige, LitAndDarkLives) {
  struct Fall {
    int32_t leben;
    std::vector<std::pair<int32_t, bool>> icons;  // x, lit
  };
  const std::vector<Fall> faelle = {
      {3, {{222, true}, {262, true}, {302, true}, {342, false}, {382, false}}},
      {0, {{222, false}, {262, false}, {302, false}, {342, false}, {382, false}}},
      {5, {{222, true}, {262, true}, {302, true}, {342, true}, {382, true}}},
  };
  for (const Fall& f : faelle) {
    s().gefahren.Leben = f.leben;
    std::vector<Kopie> erwartet;
    // Lit and dark icons differ just in source x, 0 or 36; a lost life is drawn dark, not left
    // out, so five copies are expected in each case.
    for (const auto& [x, an] : f.icons) erwartet.push_back({x, 14, 36, 30, an ? 0 : 36, 73});
    EXPECT_EQ(Teile(36, 30), erwartet) << "Leben " << f.leben;
  }
}

TEST_F(Anzeige, MessagesTimingAndOrder) {
  struct Zeile {
    int32_t x, y, w;
    bool operator==(const Zeile&) const = default;
  };
  const Zeile gameOver{265, 220, 98}, gestartet{235, 200, 160}, gefahr{215, 240, 202};
  struct Fall {
    int32_t seitGameOver, seitStart;  // -1: not set
    std::vector<Zeile> zeilen;
  };
  // The game-over text needs an age above 2500, so 2500 shows nothing and 2501 does. The two start
  // messages come together at age 0 and are gone at 5000.
  const std::vector<Fall> faelle = {
      {-1, -1, {}},
      {2500, -1, {}},
      {2501, -1, {gameOver}},
      {4999, -1, {gameOver}},
      {-1, 0, {gestartet, gefahr}},
      {-1, 4999, {gestartet, gefahr}},
      {-1, 5000, {}},
      {3000, 100, {gameOver, gestartet, gefahr}},
  };
  for (const Fall& f : faelle) {
    Spielfenster& g = s();
    // A large game time keeps the start times computed below away from 0, which stands for "not
    // set": an age of 4999 gives 95001.
    g.runde.Spielzeit = 100000;
    g.runde.GameOverZeit = f.seitGameOver < 0 ? 0 : g.runde.Spielzeit - f.seitGameOver;
    g.station.RaketeStart = f.seitStart < 0 ? 0 : g.runde.Spielzeit - f.seitStart;
    std::vector<Zeile> zeilen;
    for (const auto& e : szene::Bild(u, g)) {
      if (e.art != dd::BlitEintrag::Art::Kopie) continue;
      // Just copies from the text line to the back buffer count as messages. The log holds no
      // wording, so position and width identify each one.
      if (e.quelle == g.katalog.TextZeile->Name() && e.ziel == g.katalog.BackBuffer->Name()) {
        EXPECT_EQ(std::make_tuple(e.h, e.qx, e.qy), std::make_tuple(16, 0, 0));
        zeilen.push_back({e.x, e.y, e.w});
      }
      if (e.quelle == g.katalog.SchriftBild->Name()) {
        EXPECT_GE(e.qy, 48) << "the round's font style";
      }
    }
    // Comparing the counts first prints both numbers on failure; the next check covers positions,
    // widths and order but reports no more than false.
    EXPECT_EQ(zeilen.size(), f.zeilen.size()) << f.seitGameOver << " / " << f.seitStart;
    EXPECT_TRUE(zeilen == f.zeilen) << f.seitGameOver << " / " << f.seitStart;
  }
}

}  // namespace
