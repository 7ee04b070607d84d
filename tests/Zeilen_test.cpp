// The row copies and the copies by runs on plain pixel rows, without a
// surface: each kernel (the baseline build and, where the processor has
// it, the AVX2 build) against the definition of a keyed copy, on rows of
// every length up to past two vectors and on sheets whose black lies in
// long stretches, short ones and single pixels.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/Laeufe.h"
#include "platform/Zeilen.h"

namespace {

// The definition: a source pixel inside von..von + breite leaves the target's.
void Definition(uint16_t* z, const uint16_t* q, int32_t n, uint16_t von, uint16_t breite) {
  for (int32_t i = 0; i < n; ++i)
    if (uint16_t(q[i] - von) > breite) z[i] = q[i];
}

// Pixels with black (and other key values) in stretches of 1 to lang.
std::vector<uint16_t> Pixel(std::mt19937& zufall, size_t n, uint32_t lang) {
  std::vector<uint16_t> v(n);
  for (size_t i = 0; i < n;) {
    const bool schwarz = zufall() % 2;
    for (size_t k = 1 + zufall() % lang; k > 0 && i < n; --k, ++i) v[i] = schwarz ? 0 : uint16_t(zufall() | 1);
  }
  return v;
}

class Kerne : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { dd::BreiteZuege(GetParam()); }
  void TearDown() override { dd::BreiteZuege(true); }
  std::mt19937 zufall{20270103};
};

TEST_P(Kerne, RowMergesMatchTheDefinitionAtEveryLength) {
  for (int32_t n = 0; n <= 80; ++n)
    for (const uint32_t lang : {1u, 5u, 40u}) {
      const std::vector<uint16_t> q = Pixel(zufall, size_t(n) + 2, lang);
      std::vector<uint16_t> z = Pixel(zufall, size_t(n) + 2, 3), soll = z;
      dd::ZeileOhneSchwarz(z.data() + 1, q.data() + 1, n);
      Definition(soll.data() + 1, q.data() + 1, n, 0, 0);
      ASSERT_EQ(z, soll) << "black, " << n << " pixels";
      for (const auto& [von, breite] : {std::pair<uint16_t, uint16_t>{0, 0x3FFF}, {0x8000, 0}, {0x1000, 0xEFFF}}) {
        dd::ZeileAusserBereich(z.data() + 1, q.data() + 1, n, von, breite);
        Definition(soll.data() + 1, q.data() + 1, n, von, breite);
        ASSERT_EQ(z, soll) << "key " << von << " + " << breite << ", " << n << " pixels";
      }
    }
}

TEST_P(Kerne, NarrowCopiesOfEveryFixedWidthMatchTheDefinition) {
  constexpr int32_t qa = 61, za = 67, h = 9;
  for (int32_t w = dd::kFestVon; w <= dd::kFestBis; ++w) {
    const std::vector<uint16_t> q = Pixel(zufall, size_t(qa) * h, 6);
    std::vector<uint16_t> z = Pixel(zufall, size_t(za) * h, 4), soll = z;
    dd::FestFuer(w)(z.data() + 2, za, q.data() + 3, qa, h);
    for (int32_t y = 0; y < h; ++y) Definition(soll.data() + 2 + y * za, q.data() + 3 + y * qa, w, 0, 0);
    ASSERT_EQ(z, soll) << w << " pixels wide";
  }
}

// Runs made from a sheet, then copies of rectangles cut from it: whole rows
// and rows cut at any column, sparse rows and dense ones (merged instead).
TEST_P(Kerne, CopiesByRunsMatchTheDefinition) {
  constexpr int32_t w = 300, h = 40;
  for (const uint32_t lang : {2u, 30u, 300u}) {
    const std::vector<uint16_t> blatt = Pixel(zufall, size_t(w) * h, lang);
    for (const auto& [von, bis] : {std::pair<uint16_t, uint16_t>{0, 0}, {0, 0x3FFF}}) {
      dd::Laeufe t;
      dd::LaeufeBeschreiben(t, blatt.data(), w, h, w, von, bis);
      ASSERT_TRUE(t.gueltig) << lang;
      for (int32_t n = 0; n < 200; ++n) {
        const int32_t l = n % 4 == 0 ? 0 : int32_t(zufall() % w);
        const int32_t r = n % 4 == 0 ? w : l + 1 + int32_t(zufall() % uint32_t(w - l));
        const int32_t o = int32_t(zufall() % h), u = o + 1 + int32_t(zufall() % uint32_t(h - o));
        const dd::RECT rect{l, o, r, u};
        std::vector<uint16_t> z = Pixel(zufall, size_t(w) * h, 5), soll = z;
        const uint16_t* q = blatt.data() + o * w + l;
        if (von == 0 && bis == 0)
          dd::KopiereLaeufeOhneSchwarz(t, q, w, z.data(), w, rect);
        else
          dd::KopiereLaeufeAusserBereich(t, q, w, z.data(), w, rect, von, uint16_t(bis - von));
        for (int32_t y = 0; y < u - o; ++y) Definition(soll.data() + y * w, q + y * w, r - l, von, uint16_t(bis - von));
        ASSERT_EQ(z, soll) << "(" << l << ", " << o << ") - (" << r << ", " << u << "), key to " << bis
                           << ", stretches up to " << lang;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Builds, Kerne, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Breit" : "Grundbau"; });

}  // namespace
