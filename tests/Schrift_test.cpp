// The bitmap font: the glyph copies a line makes on the text line, and the
// one copy of the finished line onto the back buffer.
#include <gtest/gtest.h>

#include <vector>

#include "Testumgebung.h"
#include "ui/Schrift.h"

namespace {

struct Glyphe {
  int32_t qx, qy, w, x;  // source column and row, copy width, pen position
  bool operator==(const Glyphe&) const = default;
};

struct Fall {
  const char* name;
  std::string txt;
  // With OffStY 48, capitals are read from source row 48 and small letters from row 64, instead of
  // 0 and 16. Laenge -1 sets no width limit.
  int32_t OffStY, Laenge, Start, PosX;
  std::vector<Glyphe> glyphen;
  int32_t breite, quelle, zielX;  // the final copy: width, source column, target x (0 width: none)
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Glyphe;
// without it a mismatch prints raw bytes.
void PrintTo(const Glyphe& g, std::ostream* os) { *os << "(" << g.qx << "," << g.qy << " w" << g.w << " @" << g.x << ")"; }

class SchriftTest : public tu::Test, public ::testing::WithParamInterface<Fall> {};

TEST_P(SchriftTest, ComposesTheLineGlyphByGlyph) {
  const Fall& f = GetParam();
  auto spiel = u.Spiel(true);
  // The spans must be filled before SchriftAusgabe looks glyphs up, and logging starts only after
  // that, so entry 0 is the call's own first drawing step.
  spiel->SchriftTabellen();
  u.ProtokollAn();
  spiel->SchriftAusgabe(f.PosX, 100, f.txt, f.Laenge, f.Start, f.OffStY);

  ASSERT_FALSE(u.protokoll.empty());
  EXPECT_EQ(u.protokoll[0].art, dd::BlitEintrag::Art::Fuellung);
  EXPECT_EQ(u.protokoll[0].ziel, "temptxt.bmp");
  std::vector<Glyphe> glyphen;
  std::vector<dd::BlitEintrag> zeile;
  for (size_t i = 1; i < u.protokoll.size(); ++i) {
    const auto& e = u.protokoll[i];
    if (e.ziel == "temptxt.bmp") {
      EXPECT_EQ(e.quelle, "SchriftSatz.bmp");
      EXPECT_TRUE(e.schluessel);
      EXPECT_EQ(e.h, 16);
      glyphen.push_back({e.qx, e.qy, e.w, e.x});
    } else {
      // Whatever does not go to the text line lands here, so a stray copy fails the size check
      // below.
      zeile.push_back(e);
    }
  }
  EXPECT_EQ(glyphen, f.glyphen);
  if (f.breite == 0) {
    EXPECT_TRUE(zeile.empty());
    return;
  }
  ASSERT_EQ(zeile.size(), 1u);
  EXPECT_EQ(zeile[0].ziel, "BackBuffer");
  EXPECT_EQ(zeile[0].quelle, "temptxt.bmp");
  EXPECT_TRUE(zeile[0].schluessel);
  EXPECT_EQ((std::array{zeile[0].w, zeile[0].h, zeile[0].qx, zeile[0].qy, zeile[0].x, zeile[0].y}),
            (std::array{f.breite, 16, f.quelle, 0, f.zielX, 100}));
}

std::vector<Glyphe> LangeZeile() {
  std::vector<Glyphe> g;  // 40 capitals M of 17: the ones from column 640 on leave nothing to copy
  // The last glyph is cut at the edge: for i = 37 the pen is at 629 and 629 + 18 exceeds 640, so
  // 11 columns remain; i = 38 would start at 646 and ends the loop.
  for (int32_t i = 0; i < 40 && 17 * i < 640; ++i) g.push_back({119, 0, 17 * i + 18 > 640 ? 640 - 17 * i : 18, 17 * i});
  return g;
}

// The line width is the sum of the pen steps, not of the copy widths: A and B are copied 12 wide
// but step 11, giving 22, and digits are copied 10 wide but step 8. A space copies nothing and
// steps 6, so "A " is 17 wide; the "!" at OffStY 48 adds neither copy nor width. A target left of
// the screen moves into the source: at -100 the copy starts at column 100, is 540 wide and lands
// at 0.
INSTANTIATE_TEST_SUITE_P(
    Zeilen, SchriftTest,
    ::testing::Values(
        Fall{"AB", "AB", 0, -1, 0, 10, {{0, 0, 12, 0}, {11, 0, 12, 11}}, 22, 0, 10},
        Fall{"Ziffern", "10", 0, -1, 0, 10, {{10, 32, 10, 0}, {0, 32, 10, 8}}, 16, 0, 10},
        Fall{"GameOver", "Game Over", 48, -1, 0, 10,
             {{63, 48, 12, 0}, {0, 64, 11, 11}, {119, 64, 17, 22}, {43, 64, 10, 39}, {148, 48, 12, 55},
              {223, 64, 10, 66}, {43, 64, 10, 76}, {183, 64, 12, 86}},
             98, 0, 10},
        Fall{"OhneAusrufezeichen", "Ra!", 48, -1, 0, 0, {{183, 48, 13, 0}, {0, 64, 11, 12}}, 23, 0, 0},
        Fall{"Umlaute", "\xC4\xE4\xFC", 0, -1, 0, 0, {{280, 0, 11, 0}, {280, 16, 11, 11}, {302, 16, 11, 22}}, 33, 0,
             0},
        Fall{"Zeichen", "@,/", 0, -1, 0, 0, {{100, 32, 16, 0}, {116, 32, 6, 14}, {154, 32, 10, 18}}, 26, 0, 0},
        Fall{"LeerzeichenAmEnde", "A ", 0, -1, 0, 0, {{0, 0, 12, 0}}, 17, 0, 0},
        Fall{"Leer", "", 0, -1, 0, 0, {}, 0, 0, 0},
        Fall{"Breitenbegrenzung", "AB", 0, 20, 0, 0, {{0, 0, 12, 0}, {11, 0, 12, 11}}, 20, 0, 0},
        Fall{"AbSpalte", "AB", 0, 1, 5, 0, {{0, 0, 12, 0}, {11, 0, 12, 11}}, 22, 5, 0},
        Fall{"ZuLang", std::string(40, 'M'), 0, -1, 0, 0, LangeZeile(), 640, 0, 0},
        Fall{"ZuLangLinksVersetzt", std::string(40, 'M'), 0, -1, 0, -100, LangeZeile(), 540, 100, 0}),
    [](const auto& fall) { return std::string(fall.param.name); });

TEST(SchriftTabellen, SpansOfTheThreeStrips) {
  tu::Umgebung u;
  Spielfenster s;
  s.SchriftTabellen();
  EXPECT_EQ(s.schrift.SchriftGross[1], 0);
  // Entry 30 closes the last span: the ü glyph starts at 302 and is 11 wide.
  EXPECT_EQ(s.schrift.SchriftGross[30], 313);
  EXPECT_EQ(s.schrift.SchriftKlein, s.schrift.SchriftGross);
  EXPECT_EQ(s.schrift.SchriftZiffern[11], 100);
  // Likewise the end of the "/" glyph, 154 + 10.
  EXPECT_EQ(s.schrift.SchriftZiffern[19], 164);
}

}  // namespace
