// The interface pictures as the build draws them: menu, runner picture,
// font, pointer, start picture, mountains and sky tiles. Each test reads the
// BMP files the build wrote and checks the rules the game relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "Dateien.h"

namespace {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
  bool Schwarz() const { return r == 0 && g == 0 && b == 0; }
  friend void PrintTo(const Rgb& c, std::ostream* o) { *o << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }
  // The pixel value the 16-bit display gives this colour.
  uint16_t R565() const { return uint16_t((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3)); }
  double Hell() const { return (0.3 * r + 0.59 * g + 0.11 * b) / 255.0; }
};

struct Bmp {
  int w = 0, h = 0, bits = 0;
  std::vector<Rgb> px;
  const Rgb& at(int x, int y) const { return px[size_t(y) * w + x]; }
};

Bmp Lade(const std::string& name) {
  const dateien::Bmp roh = dateien::BuildBild(name);
  Bmp b;
  b.bits = roh.bits;
  if (roh.rgb.empty()) return b;
  b.w = roh.w;
  b.h = roh.h;
  b.px.resize(size_t(b.w) * size_t(b.h));
  for (size_t i = 0; i < b.px.size(); ++i) b.px[i] = {roh.rgb[3 * i], roh.rgb[3 * i + 1], roh.rgb[3 * i + 2]};
  return b;
}

// Each sheet is read once for all tests.
const Bmp& Blatt(const std::string& name) {
  static std::map<std::string, Bmp> cache;
  auto it = cache.find(name);
  if (it == cache.end()) it = cache.emplace(name, Lade(name)).first;
  return it->second;
}

struct Flaeche {
  int x, y, w, h;
};

// Counts the pixels of a rectangle for which pred holds.
template <class P>
int Zaehle(const Bmp& b, Flaeche f, P pred) {
  int n = 0;
  for (int y = f.y; y < f.y + f.h; ++y)
    for (int x = f.x; x < f.x + f.w; ++x) n += pred(b.at(x, y)) ? 1 : 0;
  return n;
}

bool Gruen(const Rgb& c) { return c.g > c.r + 15 && c.g > c.b + 15; }

const struct {
  const char* name;
  int w, h;
} Blaetter[] = {{"Menue.bmp", 640, 1480},      {"MenueLaeufer.bmp", 640, 480}, {"pointer.bmp", 246, 25},
                {"SchriftSatz.bmp", 323, 96},  {"temptxt.bmp", 640, 20},       {"start.bmp", 640, 480},
                {"berge.bmp", 640, 480},       {"galaxy.bmp", 250, 1750},
                // the English twins of the sheets with words
                {"en/Menue.bmp", 640, 1480},   {"en/start.bmp", 640, 480},     {"en/galaxy.bmp", 250, 1750}};

TEST(Oberflaeche, SheetsHaveTheirSizesIn24Bit) {
  for (const auto& s : Blaetter) {
    const Bmp& b = Blatt(s.name);
    EXPECT_EQ(b.bits, 24) << s.name;
    EXPECT_EQ(b.w, s.w) << s.name;
    EXPECT_EQ(b.h, s.h) << s.name;
  }
}

// Black is the colour key: a pixel is either exact black (transparent) or a
// colour that stays visible in RGB565.
TEST(Oberflaeche, EveryPixelIsExactBlackOrStaysOffTheKey) {
  for (const auto& s : Blaetter) {
    const Bmp& b = Blatt(s.name);
    ASSERT_EQ(b.w, s.w) << s.name;
    int falsch = 0;
    for (const Rgb& c : b.px) falsch += (!c.Schwarz() && c.R565() == 0) ? 1 : 0;
    EXPECT_EQ(falsch, 0) << s.name;
  }
}

TEST(Oberflaeche, TextLineStartsBlack) {
  const Bmp& b = Blatt("temptxt.bmp");
  ASSERT_EQ(b.w, 640);
  EXPECT_EQ(Zaehle(b, {0, 0, 640, 20}, [](const Rgb& c) { return !c.Schwarz(); }), 0);
}

// ---- font ----

constexpr std::array<int, 30> Buchstaben = {0,   11,  22,  32,  43,  53,  63,  74,  83,  87,  97,  108, 119, 136, 148,
                                            159, 171, 183, 195, 205, 214, 223, 233, 250, 260, 269, 280, 291, 302, 313};
constexpr std::array<int, 19> Ziffern = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 116, 122, 128, 135, 141, 147, 154, 164};

struct Strang {
  int zeile;                  // first row relative to the style
  const int* spannen;
  int glyphen;
};
const Strang Straenge[] = {{0, Buchstaben.data(), 29}, {16, Buchstaben.data(), 29}, {32, Ziffern.data(), 18}};

TEST(Oberflaeche, EveryGlyphHasInkInsideItsSpanOnly) {
  const Bmp& b = Blatt("SchriftSatz.bmp");
  ASSERT_EQ(b.w, 323);
  for (int stil : {0, 48})
    for (const Strang& s : Straenge) {
      const int y0 = stil + s.zeile;
      for (int g = 0; g < s.glyphen; ++g) {
        const Flaeche span{s.spannen[g], y0, s.spannen[g + 1] - s.spannen[g], 16};
        EXPECT_GE(Zaehle(b, span, [](const Rgb& c) { return !c.Schwarz(); }), 4)
            << "style " << stil << " row " << s.zeile << " glyph " << g + 1;
      }
      // Nothing beyond the last span.
      const int ende = s.spannen[s.glyphen];
      EXPECT_EQ(Zaehle(b, {ende, y0, 323 - ende, 16}, [](const Rgb& c) { return !c.Schwarz(); }), 0)
          << "style " << stil << " row " << s.zeile;
    }
}

// A capital is copied one column wider than its span, so the first column of
// every letter glyph (and the column after Z, Ä's first) must be empty:
// otherwise a neighbour's ink would show after every capital.
TEST(Oberflaeche, LetterGlyphsLeaveTheirFirstColumnEmpty) {
  const Bmp& b = Blatt("SchriftSatz.bmp");
  ASSERT_EQ(b.w, 323);
  for (int stil : {0, 48})
    for (int zeile : {0, 16})
      for (int g = 0; g < 29; ++g)
        EXPECT_EQ(Zaehle(b, {Buchstaben[g], stil + zeile, 1, 16}, [](const Rgb& c) { return !c.Schwarz(); }), 0)
            << "style " << stil << " glyph " << g + 1;
}

// Letters are copied one column wider than their span and advance by it:
// when every letter's ink runs from the span's second column to its last,
// each meets the next with the same gap (the next glyph's empty first
// column), and no letter, the narrow I or the diagonal X among them, stands
// apart in a word.
TEST(Oberflaeche, LetterInkFillsItsSpanSoWordsAreEvenlySpaced) {
  const Bmp& b = Blatt("SchriftSatz.bmp");
  ASSERT_EQ(b.w, 323);
  for (int stil : {0, 48})
    for (int g = 0; g < 29; ++g) {
      int erste = -1, letzte = -1;
      for (int x = Buchstaben[g]; x < Buchstaben[g + 1]; ++x)
        if (Zaehle(b, {x, stil, 1, 16}, [](const Rgb& c) { return !c.Schwarz(); }) > 0) {
          if (erste < 0) erste = x - Buchstaben[g];
          letzte = x - Buchstaben[g];
        }
      EXPECT_EQ(erste, 1) << "style " << stil << " glyph " << g + 1;
      EXPECT_EQ(letzte, Buchstaben[g + 1] - Buchstaben[g] - 1) << "style " << stil << " glyph " << g + 1;
    }
}

// Every letter with an upright stem on its left (B D E F H I K L M N P R
// U) draws it as wide as the others: in the outlined style two dark
// columns, the narrow I among them (a one-column I reads as a bar between
// its neighbours: "SIE" as "S|E"); without an outline two columns, and
// three for the I, whose one stroke fills its three ink columns. The width
// is the first stroke's in the rows between the glyph's top and bottom
// bars, the most common one over those rows.
TEST(Oberflaeche, LetterStemsHaveTheSameWeight) {
  const Bmp& b = Blatt("SchriftSatz.bmp");
  ASSERT_EQ(b.w, 323);
  const struct {
    int stil, schmalste, breiteste;
  } stile[] = {{0, 2, 2}, {48, 2, 3}};
  for (const auto& st : stile)
    for (const char z : std::string("BDEFHIKLMNPRU")) {
      const int g = z - 'A';
      auto strich = [&](int x, int y) {
        const Rgb& c = b.at(x, st.stil + y);
        return !c.Schwarz() && (st.stil != 0 || c.Hell() < 0.6);  // style 0: the dark ink, not the outline
      };
      int oben = 16, unten = -1;
      for (int y = 0; y < 16; ++y)
        for (int x = Buchstaben[g]; x < Buchstaben[g + 1]; ++x)
          if (strich(x, y)) oben = std::min(oben, y), unten = std::max(unten, y);
      std::map<int, int> breiten;
      for (int y = oben + 2; y <= unten - 2; ++y) {
        int x = Buchstaben[g];
        while (x < Buchstaben[g + 1] && !strich(x, y)) ++x;
        int w = 0;
        while (x + w < Buchstaben[g + 1] && strich(x + w, y)) ++w;
        ++breiten[w];
      }
      int haeufigste = 0;
      for (const auto& [w, n] : breiten)
        if (n > breiten[haeufigste]) haeufigste = w;
      EXPECT_GE(haeufigste, st.schmalste) << "style " << st.stil << " letter " << z;
      EXPECT_LE(haeufigste, st.breiteste) << "style " << st.stil << " letter " << z;
    }
}

// Digits advance two columns less than their span; their last column stays
// empty, so that the following digit's copy never lands on their ink.
TEST(Oberflaeche, DigitsLeaveTheirLastColumnEmpty) {
  const Bmp& b = Blatt("SchriftSatz.bmp");
  ASSERT_EQ(b.w, 323);
  for (int stil : {0, 48})
    for (int d = 0; d < 10; ++d)
      EXPECT_EQ(Zaehle(b, {Ziffern[d] + 9, stil + 32, 1, 16}, [](const Rgb& c) { return !c.Schwarz(); }), 0)
          << "style " << stil << " digit " << d;
}

TEST(Oberflaeche, SmallLettersAreTheCapitalShapes) {
  const Bmp& b = Blatt("SchriftSatz.bmp");
  ASSERT_EQ(b.w, 323);
  for (int stil : {0, 48})
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 323; ++x) ASSERT_EQ(b.at(x, stil + y), b.at(x, stil + 16 + y)) << x << "," << stil + y;
}

// Style 0: dark green glyphs whose edge towards the black is a light
// outline. Style 48: light green glyphs without a dark part.
TEST(Oberflaeche, TheTwoStylesLookAsTheGameUsesThem) {
  const Bmp& b = Blatt("SchriftSatz.bmp");
  ASSERT_EQ(b.w, 323);
  int dunkel = 0, randHell = 0, rand = 0;
  for (int y = 1; y < 47; ++y)
    for (int x = 1; x < 322; ++x) {
      const Rgb& c = b.at(x, y);
      if (c.Schwarz()) continue;
      dunkel += (Gruen(c) && c.Hell() < 0.35) ? 1 : 0;
      // The column after a letter's last is the next letter's empty first
      // one: the I's stem, which fills its span to the end, meets it dark.
      const bool naechste = y % 48 < 32 && std::count(Buchstaben.begin(), Buchstaben.end(), x + 1) > 0;
      const bool amRand = b.at(x - 1, y).Schwarz() || (b.at(x + 1, y).Schwarz() && !naechste) ||
                          b.at(x, y - 1).Schwarz() || b.at(x, y + 1).Schwarz();
      if (amRand) {
        ++rand;
        randHell += c.Hell() > 0.75 ? 1 : 0;
      }
    }
  EXPECT_GT(dunkel, 1500);
  EXPECT_EQ(randHell, rand);
  int tinte = 0, hellGruen = 0;
  for (int y = 48; y < 96; ++y)
    for (int x = 0; x < 323; ++x) {
      const Rgb& c = b.at(x, y);
      if (c.Schwarz()) continue;
      ++tinte;
      hellGruen += (c.g >= 150 && c.g > c.r && c.g > c.b) ? 1 : 0;
    }
  EXPECT_GT(tinte, 1500);
  EXPECT_EQ(hellGruen, tinte);
}

// ---- runner picture ----

struct Wege {
  std::vector<uint8_t> m;
  bool operator()(int x, int y) const { return x >= 0 && y >= 0 && x < 640 && y < 480 && m[size_t(y) * 640 + x]; }
  int Nachbarn(int x, int y) const { return (*this)(x + 1, y) + (*this)(x - 1, y) + (*this)(x, y + 1) + (*this)(x, y - 1); }
};

// The runner paths as the game derives them: pixels equal to (0, 0) in RGB565.
const Wege& Pfade() {
  static const Wege w = [] {
    Wege p;
    const Bmp& b = Blatt("MenueLaeufer.bmp");
    p.m.assign(640 * 480, 0);
    if (b.w != 640) return p;
    const uint16_t farbe = b.at(0, 0).R565();
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) p.m[size_t(y) * 640 + x] = b.at(x, y).R565() == farbe;
    return p;
  }();
  return w;
}

TEST(Oberflaeche, RunnerPathsHaveTheFrameLineAndNoDeadEnds) {
  ASSERT_EQ(Blatt("MenueLaeufer.bmp").w, 640);
  const Wege& p = Pfade();
  for (int x = 0; x < 640; ++x) {
    EXPECT_TRUE(p(x, 0)) << x;
    EXPECT_TRUE(p(x, 479)) << x;
  }
  for (int y = 0; y < 480; ++y) {
    EXPECT_TRUE(p(0, y)) << y;
    EXPECT_TRUE(p(639, y)) << y;
  }
  int sackgassen = 0, breit = 0, kreuzungen = 0, abzweige = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      if (!p(x, y)) continue;
      const int n = p.Nachbarn(x, y);
      sackgassen += n < 2;
      kreuzungen += n == 4;
      abzweige += n == 3;
      breit += p(x + 1, y) && p(x, y + 1) && p(x + 1, y + 1);  // a 2 x 2 block: not a one-pixel trace
    }
  EXPECT_EQ(sackgassen, 0);
  EXPECT_EQ(breit, 0);
  EXPECT_GT(kreuzungen, 2);
  EXPECT_GT(abzweige, 20);
}

// The runners run exactly on the visible traces: in the menu background the
// path pixels, and only they, have the traces' centre colour (the colour of
// (0, 0), which lies on the frame line).
TEST(Oberflaeche, RunnerPathsLieExactlyOnTheMenusTraces) {
  const Bmp& m = Blatt("Menue.bmp");
  ASSERT_EQ(m.w, 640);
  ASSERT_EQ(Blatt("MenueLaeufer.bmp").w, 640);
  const Wege& p = Pfade();
  const Rgb rille = m.at(0, 0);
  int daneben = 0, ohneLaeufer = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const bool spur = m.at(x, y) == rille;
      daneben += p(x, y) && !spur;
      ohneLaeufer += spur && !p(x, y);
    }
  EXPECT_EQ(daneben, 0);
  EXPECT_EQ(ohneLaeufer, 0);
  // The traces are visible: the pixels beside a straight trace differ from it.
  EXPECT_GT(std::abs(m.at(320, 1).Hell() - rille.Hell()), 0.08);
}

// No runner path runs under what the menu draws over the background: the
// page panel and the buttons.
TEST(Oberflaeche, RunnerPathsStayClearOfPanelAndButtons) {
  const Wege& p = Pfade();
  ASSERT_TRUE(p(0, 0));
  for (const Flaeche f : {Flaeche{244, 136, 323, 276}, Flaeche{50, 184, 135, 172}}) {
    int n = 0;
    for (int y = f.y; y < f.y + f.h; ++y)
      for (int x = f.x; x < f.x + f.w; ++x) n += p(x, y);
    EXPECT_EQ(n, 0) << f.x << "," << f.y;
  }
}

// Rows 2, 4, 6, columns 1..64: green, red and blue trails. Shade 1 white,
// shade 2 nearly white, then the full colour, fading to the board grey.
TEST(Oberflaeche, TrailRampsRunFromWhiteThroughTheirColourToTheBoard) {
  const Bmp& l = Blatt("MenueLaeufer.bmp");
  const Bmp& m = Blatt("Menue.bmp");
  ASSERT_EQ(l.w, 640);
  ASSERT_EQ(m.w, 640);
  const uint16_t pfad = l.at(0, 0).R565();
  const Rgb brett = m.at(596, 140);  // plain board between two traces
  for (int f = 0; f < 3; ++f) {
    const int y = 2 + 2 * f;
    EXPECT_EQ(l.at(1, y), (Rgb{255, 255, 255})) << "family " << f + 1;
    const Rgb fast = l.at(2, y);
    EXPECT_GT(std::min({fast.r, fast.g, fast.b}), 200) << "family " << f + 1;
    bool voll = false;
    for (int k = 1; k <= 64; ++k) {
      const Rgb c = l.at(k, y);
      EXPECT_NE(c.R565(), pfad) << "family " << f + 1 << " shade " << k;
      const int haupt = f == 0 ? c.g : f == 1 ? c.r : c.b;
      const int neben = f == 0 ? std::max(c.r, c.b) : f == 1 ? std::max(c.g, c.b) : std::max(c.r, c.g);
      voll = voll || (haupt > 200 && neben < 120);
    }
    EXPECT_TRUE(voll) << "family " << f + 1;
    const Rgb ende = l.at(64, y);
    EXPECT_LE(std::abs(ende.r - brett.r) + std::abs(ende.g - brett.g) + std::abs(ende.b - brett.b), 24)
        << "family " << f + 1;
    // Darker and darker after the full colour.
    for (int k = 20; k < 64; ++k) EXPECT_GE(l.at(k, y).Hell() + 0.01, l.at(k + 1, y).Hell()) << k;
  }
}

// ---- menu sheet ----

TEST(Oberflaeche, MenuPiecesAreWhereTheMenuCopiesThem) {
  const Bmp& m = Blatt("Menue.bmp");
  ASSERT_EQ(m.w, 640);
  auto schwarz = [](const Rgb& c) { return c.Schwarz(); };
  // Copied without the key: background, panels and help text are opaque.
  for (const Flaeche f : {Flaeche{0, 0, 640, 480}, Flaeche{0, 652, 323, 276}, Flaeche{0, 928, 323, 276},
                          Flaeche{0, 1204, 323, 276}, Flaeche{324, 480, 268, 1000}, Flaeche{270, 642, 10, 10}})
    EXPECT_EQ(Zaehle(m, f, schwarz), 0) << f.x << "," << f.y;
  // Never copied: black.
  EXPECT_EQ(Zaehle(m, {592, 480, 48, 1000}, [](const Rgb& c) { return !c.Schwarz(); }), 0);
  EXPECT_EQ(Zaehle(m, {270, 480, 54, 162}, [](const Rgb& c) { return !c.Schwarz(); }), 0);
  EXPECT_EQ(Zaehle(m, {280, 642, 44, 10}, [](const Rgb& c) { return !c.Schwarz(); }), 0);
  // Buttons: a plate filling the cell, the highlighted look with a green label.
  for (int i = 1; i <= 4; ++i) {
    const Flaeche normal{0, 437 + 43 * i, 135, 43}, hell{135, 437 + 43 * i, 135, 43};
    EXPECT_GT(Zaehle(m, normal, [](const Rgb& c) { return !c.Schwarz(); }), 135 * 43 * 9 / 10) << i;
    EXPECT_GT(Zaehle(m, hell, [](const Rgb& c) { return !c.Schwarz(); }), 135 * 43 * 9 / 10) << i;
    auto leuchtet = [](const Rgb& c) { return c.g > 180 && c.g > c.r + 50 && c.g > c.b + 50; };
    EXPECT_GT(Zaehle(m, hell, leuchtet), 100) << i;
    EXPECT_EQ(Zaehle(m, normal, leuchtet), 0) << i;
  }
}

TEST(Oberflaeche, MenuBackgroundHasSlotsAndTheLightGreenField) {
  const Bmp& m = Blatt("Menue.bmp");
  ASSERT_EQ(m.w, 640);
  // The button slots are dark where the buttons go.
  EXPECT_EQ(Zaehle(m, {50, 184, 135, 172}, [](const Rgb& c) { return c.Hell() > 0.15; }), 0);
  // The display field around the panel's place is light green.
  for (const Flaeche f : {Flaeche{241, 133, 330, 2}, Flaeche{241, 413, 330, 2}, Flaeche{241, 136, 2, 276},
                          Flaeche{568, 136, 2, 276}})
    EXPECT_EQ(Zaehle(m, f, [](const Rgb& c) { return !(Gruen(c) && c.Hell() > 0.45); }), 0) << f.x << "," << f.y;
}

// The knob is copied with its square background onto the track, at x 555
// and any y from 166 to 296: the track's columns there are the same all the
// way down and have the colours of the knob's corners.
TEST(Oberflaeche, KnobSitsInTheHelpPanelsTrack) {
  const Bmp& m = Blatt("Menue.bmp");
  ASSERT_EQ(m.w, 640);
  const int tafelY = 652, kx = 555 - 244;
  for (int i = 0; i < 10; ++i)
    for (int y = 166 - 136; y < 306 - 136; ++y) ASSERT_EQ(m.at(kx + i, tafelY + y), m.at(kx + i, tafelY + 30)) << i << "," << y;
  // The round knob leaves its corners to the track.
  for (int i : {0, 1, 8, 9})
    for (int j : {0, 1, 8, 9})
      if (std::min(i, 9 - i) + std::min(j, 9 - j) <= 1) {
        EXPECT_EQ(m.at(270 + i, 642 + j), m.at(kx + i, tafelY + 30)) << i << "," << j;
      }
  // The knob itself stands out from the track.
  EXPECT_GT(std::abs(m.at(274, 646).Hell() - m.at(270, 642).Hell()), 0.2);
}

// The highscore panel: rank numbers 1..10 in the rows the list uses (screen
// y 194 + 17 r), empty name and score columns.
TEST(Oberflaeche, HighscorePanelHasRankNumbersOnTheListsRows) {
  const Bmp& m = Blatt("Menue.bmp");
  ASSERT_EQ(m.w, 640);
  const int tafelY = 928;
  auto tinte = [](const Rgb& c) { return c.Hell() < 0.36; };
  for (int r = 1; r <= 10; ++r) {
    const int y = tafelY + 194 + 17 * r - 136;
    EXPECT_GT(Zaehle(m, {10, y, 50, 16}, tinte), 15) << r;
    EXPECT_EQ(Zaehle(m, {315 - 244 - 2, y, 323 - (315 - 244 - 2) - 4, 16}, tinte), 0) << r;
  }
  // The result message's line (screen y 150) is free as well.
  EXPECT_EQ(Zaehle(m, {12, tafelY + 14, 300, 16}, tinte), 0);
}

// Where the page writes "OK" (505, 390) the panel has a key cap filling the
// OK button's click area 500 < x < 530, 385 < y < 410, with a dark rim.
TEST(Oberflaeche, HighscorePanelFramesTheOkButton) {
  const Bmp& m = Blatt("Menue.bmp");
  ASSERT_EQ(m.w, 640);
  const int ox = -244, oy = 928 - 136;
  auto tinte = [](const Rgb& c) { return c.Hell() < 0.36; };
  auto hell = [](const Rgb& c) { return Gruen(c) && c.Hell() > 0.75; };
  EXPECT_GT(Zaehle(m, {501 + ox, 386 + oy, 28, 1}, tinte), 20) << "top rim";
  EXPECT_GT(Zaehle(m, {501 + ox, 387 + oy, 1, 21}, tinte), 15) << "left rim";
  EXPECT_GT(Zaehle(m, {504 + ox, 389 + oy, 22, 16}, hell), 22 * 16 * 8 / 10) << "the cap's face";
  EXPECT_GT(Zaehle(m, {528 + ox, 387 + oy, 1, 21}, tinte), 15) << "right rim";
}

// The credits panel's round QUIT button fills the click area 516 < x < 566,
// 360 < y < 410; the area's corners lie outside the round button.
TEST(Oberflaeche, CreditsPanelHasTheRoundQuitButton) {
  const Bmp& m = Blatt("Menue.bmp");
  ASSERT_EQ(m.w, 640);
  const int ox = -244, oy = 1204 - 136;
  auto rot = [](const Rgb& c) { return c.r > c.g + 60 && c.r > c.b + 60; };
  EXPECT_GT(Zaehle(m, {528 + ox, 372 + oy, 26, 26}, rot), 300);
  for (auto [x, y] : {std::pair{517, 361}, std::pair{565, 361}, std::pair{517, 409}, std::pair{565, 409}})
    EXPECT_FALSE(rot(m.at(x + ox, y + oy))) << x << "," << y;
  // The label's arrow points at the button without touching its ring: a
  // band of plain panel lies between them.
  auto tinte = [](const Rgb& c) { return c.Hell() < 0.5; };
  EXPECT_EQ(Zaehle(m, {513 + ox, 378 + oy, 2, 14}, tinte), 0);
}

// The help text, German and English: dark on green, over the whole scroll
// range.
TEST(Oberflaeche, HelpTextIsDarkOnGreenAndFillsTheScrollRange) {
  for (const char* name : {"Menue.bmp", "en/Menue.bmp"}) {
    SCOPED_TRACE(name);
    const Bmp& m = Blatt(name);
    ASSERT_EQ(m.w, 640);
    const Flaeche text{324, 480, 268, 1000};
    EXPECT_GT(Zaehle(m, text, [](const Rgb& c) { return Gruen(c) && c.Hell() > 0.5; }), 268 * 1000 * 6 / 10);
    int letzte = 0;
    for (int y = 0; y < 1000; ++y)
      if (Zaehle(m, {324, 480 + y, 268, 1}, [](const Rgb& c) { return c.Hell() < 0.3; }) > 0) letzte = y;
    EXPECT_GT(letzte, 862);  // the window's last position shows text
    EXPECT_GT(Zaehle(m, {324, 480, 268, 133}, [](const Rgb& c) { return c.Hell() < 0.3; }), 500);
  }
}

// The English twins are the German sheets with other words: pixel for pixel
// the same outside the places where words stand (so every frame, colour key
// and runner trace is the same), and different in every one of those
// places.
TEST(Oberflaeche, EnglishTwinsDifferOnlyWhereTheWordsAre) {
  const struct {
    const char* name;
    std::vector<Flaeche> woerter;
  } blaetter[] = {
      {"Menue.bmp",
       {{88, 26, 60, 14},                          // board print above the scope
        {78, 448, 80, 14}, {350, 448, 90, 14}, {476, 448, 44, 14},  // board prints along the bottom
        {26, 444 + 86, 97, 29}, {161, 444 + 86, 97, 29},    // HELP, normal and highlighted
        {26, 444 + 172, 97, 29}, {161, 444 + 172, 97, 29},  // END
        {10, 652 + 8, 300, 20},                    // help panel heading and its rule
        {88, 652 + 183, 225, 80},                  // key legend
        {10, 928 + 50, 60, 18},                    // the rank column's heading
        {0, 1204 + 44, 323, 220},                  // credit lines
        {324, 480, 268, 1000}}},                   // help text
      {"start.bmp", {{100, 132, 440, 22}}},       // the line under the name
      {"galaxy.bmp", {{14, 1250 + 48, 222, 112}}},  // the billboard's poster
      {"anzeige.bmp", {{353, 41, 75, 10}}},       // the fuel gauge's label, both variants
  };
  for (const auto& b : blaetter) {
    SCOPED_TRACE(b.name);
    const Bmp& de = Blatt(b.name);
    const Bmp& en = Blatt(std::string("en/") + b.name);
    ASSERT_GT(de.w, 0);
    ASSERT_EQ(en.w, de.w);
    ASSERT_EQ(en.h, de.h);
    std::vector<int> anders(b.woerter.size(), 0);
    int ausserhalb = 0;
    for (int y = 0; y < de.h; ++y)
      for (int x = 0; x < de.w; ++x) {
        if (de.at(x, y) == en.at(x, y)) continue;
        bool drin = false;
        for (size_t i = 0; i < b.woerter.size(); ++i) {
          const Flaeche& f = b.woerter[i];
          if (x >= f.x && x < f.x + f.w && y >= f.y && y < f.y + f.h) ++anders[i], drin = true;
        }
        if (!drin && ++ausserhalb <= 5) ADD_FAILURE() << "differs outside the words at " << x << "," << y;
      }
    EXPECT_EQ(ausserhalb, 0);
    for (size_t i = 0; i < b.woerter.size(); ++i)
      EXPECT_GT(anders[i], 10) << "the same words at " << b.woerter[i].x << "," << b.woerter[i].y;
  }
}

// ---- pointer, start picture ----

TEST(Oberflaeche, PointerGlovesPointUpFromTheHotSpot) {
  const Bmp& p = Blatt("pointer.bmp");
  ASSERT_EQ(p.w, 246);
  for (int i = 0; i < 6; ++i)
    EXPECT_GT(Zaehle(p, {41 * i, 0, 41, 25}, [](const Rgb& c) { return !c.Schwarz(); }), 150) << i;
  // The menu puts the mouse position at (20, 0) of the first glove: its fingertip.
  EXPECT_FALSE(p.at(20, 1).Schwarz());
  EXPECT_TRUE(p.at(0, 0).Schwarz());
  EXPECT_TRUE(p.at(40, 0).Schwarz());
}

TEST(Oberflaeche, StartPictureShowsStartAtItsBottomCentre) {
  const Bmp& s = Blatt("start.bmp");
  ASSERT_EQ(s.w, 640);
  // A light-green plate with a dark label at the bottom centre.
  EXPECT_GT(Zaehle(s, {250, 425, 140, 40}, [](const Rgb& c) { return Gruen(c) && c.Hell() > 0.55; }), 2000);
  EXPECT_GT(Zaehle(s, {270, 430, 100, 28}, [](const Rgb& c) { return Gruen(c) && c.Hell() < 0.3; }), 150);
}

// ---- mountains, sky ----

int Gratzeile(const Bmp& b, int strip, int x) {
  for (int y = 0; y < 160; ++y)
    if (!b.at(x, 160 * strip + y).Schwarz()) return y;
  return 160;
}

// Strip 0, 1, 2 and again 0 form one panorama: across each seam the ridge
// and the rock go on as they do between any two neighbouring columns.
TEST(Oberflaeche, MountainStripsJoinWithoutASeam) {
  const Bmp& b = Blatt("berge.bmp");
  ASSERT_EQ(b.w, 640);
  auto unterschied = [&](int s1, int x1, int s2, int x2) {
    int d = 0;
    for (int y = 0; y < 160; ++y) {
      const Rgb a = b.at(x1, 160 * s1 + y), c = b.at(x2, 160 * s2 + y);
      d += std::abs(a.r - c.r) + std::abs(a.g - c.g) + std::abs(a.b - c.b);
    }
    return d;
  };
  double innen = 0;
  int n = 0;
  for (int s = 0; s < 3; ++s)
    for (int x = 0; x < 639; x += 7) {
      innen += unterschied(s, x, s, x + 1);
      ++n;
    }
  innen /= n;
  for (int s = 0; s < 3; ++s) {
    const int t = (s + 1) % 3;
    EXPECT_LE(std::abs(Gratzeile(b, s, 639) - Gratzeile(b, t, 0)), 4) << s;
    EXPECT_LE(unterschied(s, 639, t, 0), 3 * innen + 300) << s;
    // The rock reaches down to the ground in every column.
    for (int x = 0; x < 640; ++x) ASSERT_FALSE(b.at(x, 160 * s + 159).Schwarz()) << s << "," << x;
  }
  // Mountains, not a band: the ridge rises and falls.
  int hoch = 160, tief = 0;
  for (int s = 0; s < 3; ++s)
    for (int x = 0; x < 640; ++x) {
      hoch = std::min(hoch, Gratzeile(b, s, x));
      tief = std::max(tief, Gratzeile(b, s, x));
    }
  EXPECT_GT(tief - hoch, 40);
}

TEST(Oberflaeche, SkyTilesFadeOutToBlackInsideTheirBorders) {
  const Bmp& g = Blatt("galaxy.bmp");
  ASSERT_EQ(g.w, 250);
  auto licht = [](const Rgb& c) { return !c.Schwarz(); };
  for (int t = 0; t < 5; ++t) {
    const int y0 = 250 * t;
    EXPECT_EQ(Zaehle(g, {0, y0, 250, 3}, licht) + Zaehle(g, {0, y0 + 247, 250, 3}, licht) +
                  Zaehle(g, {0, y0, 3, 250}, licht) + Zaehle(g, {247, y0, 3, 250}, licht),
              0)
        << "tile " << t;
    EXPECT_GT(Zaehle(g, {0, y0, 250, 250}, [](const Rgb& c) { return c.Hell() > 0.15; }), 1000) << "tile " << t;
  }
  EXPECT_EQ(Zaehle(g, {0, 1500, 250, 250}, licht), 0);
}

// The billboard stands on the ground: drawn at y 230, the ground line (460)
// is its row 230. Around it everything is transparent.
TEST(Oberflaeche, BillboardStandsOnTheGround) {
  const Bmp& g = Blatt("galaxy.bmp");
  ASSERT_EQ(g.w, 250);
  const int y0 = 1250;
  auto licht = [](const Rgb& c) { return !c.Schwarz(); };
  EXPECT_TRUE(g.at(0, y0).Schwarz());
  EXPECT_TRUE(g.at(249, y0 + 249).Schwarz());
  EXPECT_GT(Zaehle(g, {0, y0 + 224, 250, 6}, licht), 10);  // the feet reach the ground line
  EXPECT_EQ(Zaehle(g, {0, y0 + 240, 250, 10}, licht), 0);  // nothing below the ground
  EXPECT_GT(Zaehle(g, {20, y0 + 60, 210, 90}, licht), 210 * 90 * 9 / 10);  // the board
}

}  // namespace
