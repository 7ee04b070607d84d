// The numeric rules: rounding to the nearest whole number with halves to the
// even neighbour and an overflow failure outside 32 bits, the loop count
// limited to its array, and tick arithmetic modulo 2^32.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "app/Zahlen.h"

namespace {

TEST(Gerundet, NearestWithHalvesToTheEvenNeighbour) {
  struct Fall {
    double v;
    int32_t soll;
  };
  const Fall faelle[] = {
      {0.5, 0},     {1.5, 2},     {2.5, 2},     {3.5, 4},     {-0.5, 0},   {-1.5, -2},  {-2.5, -2},
      {0.49999999999999994, 0},   {2.5000000000000004, 3},    {-2.5000000000000004, -3}, {-0.0, 0},
      {1.4, 1},     {1.6, 2},     {-1.4, -1},   {-1.6, -2},   {42.5, 42},  {85.5, 86},
      {2147483647.0, 2147483647}, {2147483647.4, 2147483647}, {-2147483648.0, -2147483647 - 1},
      {-2147483648.5, -2147483647 - 1},  // the even neighbour is still inside
      {-2147483647.5, -2147483647 - 1}, {2147483646.5, 2147483646},
  };
  for (const Fall& f : faelle) EXPECT_EQ(Gerundet(f.v), f.soll) << f.v;
}

TEST(Gerundet, OutsideThirtyTwoBitsOrNotANumberIsAnOverflow) {
  const double inf = std::numeric_limits<double>::infinity();
  for (const double v : {2147483647.5, 2147483648.0, -2147483648.6, -2147483649.0, 1e300, -1e300, inf, -inf,
                         std::numeric_limits<double>::quiet_NaN()}) {
    try {
      Gerundet(v);
      ADD_FAILURE() << v << " gave a whole number";
    } catch (const Fehlschlag& f) {
      EXPECT_EQ(f.code, Fehlercode::Ueberlauf) << v;
    }
  }
}

TEST(Anzahl, LimitedToTheEntriesOfItsArray) {
  EXPECT_EQ(Anzahl(-5, 20), 0);
  EXPECT_EQ(Anzahl(0, 20), 0);
  EXPECT_EQ(Anzahl(7, 20), 7);
  EXPECT_EQ(Anzahl(20, 20), 20);
  EXPECT_EQ(Anzahl(21, 20), 20);
  EXPECT_EQ(Anzahl(std::numeric_limits<int32_t>::max(), 2), 2);
}

TEST(Tick, IntervalsComeOutRightAcrossTheWrap) {
  const int32_t kurzVorEnde = static_cast<int32_t>(0xFFFFFFF0u);  // 16 ms before the counter wraps
  EXPECT_EQ(TickAbstand(20, kurzVorEnde), 36);
  EXPECT_EQ(TickAbstand(kurzVorEnde, 20), -36);
  EXPECT_EQ(TickSumme(kurzVorEnde, 36), 20);
  // Across 2^31, where the signed reading of the counter turns negative.
  const int32_t vor = std::numeric_limits<int32_t>::max() - 9, nach = std::numeric_limits<int32_t>::min() + 5;
  EXPECT_EQ(TickAbstand(nach, vor), 15);
  EXPECT_EQ(TickSumme(vor, 15), nach);
  EXPECT_EQ(TickSumme(TickSumme(vor, TickAbstand(nach, vor)), -15), vor);
}

TEST(Tick, AnIntervalAtMostAGivenLengthIsNeverNegative) {
  const int32_t min = std::numeric_limits<int32_t>::min(), max = std::numeric_limits<int32_t>::max();
  struct Fall {
    int32_t jetzt, vorher, erwartet;
  } const faelle[] = {
      {5016, 5000, 16},                             // one frame
      {5100, 5000, 100},                            // exactly the most
      {9000, 5000, 100},                            // a stall
      {5000, 5000, 0},                              // no time at all
      {min + 5, max - 9, 15},                       // across 2^31
      {20, static_cast<int32_t>(0xFFFFFFF0u), 36},  // across the wrap
      {static_cast<int32_t>(0xFFFFF000u), 0, 100},  // from tick 0 while the counter reads negative
      {min, 0, 100},                                // ... from its first negative reading on
      {max, 0, 100},
      {4990, 5000, 100},  // 2^32 - 10 ms: long ago, never a step back
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(TickAbstandHoechstens(f.jetzt, f.vorher, 100), f.erwartet) << f.jetzt << " - " << f.vorher;
}

}  // namespace

// Arguments at which glibc's sin and cos are one bit off the nearest double
// (found against 80-digit arithmetic): where the build computes in 113 bits,
// the desktop and the browser give the nearest double for these too.
TEST(SinusKosinus, TheNearestDoubleWhereTheCLibraryIsOneBitOff) {
#if LDBL_MANT_DIG < 113 && !defined(QUORVANE_QUAD)
  GTEST_SKIP() << "no 113-bit sine and cosine in this build";
#endif
  struct Fall {
    double x, soll;
  };
  const Fall sinus[] = {{-0x1.0bebffc434335p+2, 0x1.bac2c3fac75a7p-1}, {-0x1.48bf9d58a47fcp+2, 0x1.d299220998c65p-1},
                        {-0x1.ad6b5c3558bd3p+1, 0x1.b16d02388932bp-3}, {0x1.3e5fabbd5b338p+2, -0x1.ee80381241a2dp-1},
                        {-0x1.6e08893f0f86cp+1, -0x1.1ce9e93621e2dp-2}, {-0x1.b7a3c3c49e762p+1, 0x1.27d9246510781p-2}};
  const Fall kosinus[] = {{0x1.176510160bb4ep+2, -0x1.5c1761b2751e9p-2}, {0x1.3d06a03df4400p+0, 0x1.4e2859e8292c9p-2},
                          {-0x1.1fa20276ebfcbp+2, -0x1.bb2ffb9c5e90bp-3}, {0x1.70e73795d0c14p+2, 0x1.bc8f1fae73a61p-1},
                          {-0x1.1d5a6a7fbdf63p+2, -0x1.010e52f20ca91p-2}, {0x1.bd507771b57e0p+0, -0x1.57e309f501fe1p-3}};
  for (const Fall& f : sinus) EXPECT_EQ(Sinus(f.x), f.soll) << std::hexfloat << f.x;
  for (const Fall& f : kosinus) EXPECT_EQ(Kosinus(f.x), f.soll) << std::hexfloat << f.x;
}
